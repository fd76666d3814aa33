// The traveller's "Movement" menu and the pop-up of its pair cells, with the
// terminals' control software running or not.
#include "core/ui/ticklistdialog.h"
#include "engine/resultsfile.h"
#include "engine/sessionstate.h"
#include "modalscript.h"
#include "movements/movementfile.h"
#include "traveller/travellerhooks.h"
#include "traveller/travelupdate.h"
#include "travellerwindowtest.h"

#include <QAction>
#include <QFile>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>

namespace {

// Reads the colour set in the label's palette, not the pixels on the screen, so it shows what the
// window asked for and not what was painted.
QColor Back(QLabel *l)
{
    return l->palette().color(QPalette::Window);
}

const QColor kRed(255, 0, 0);
const QColor kGreen(0, 255, 0);

// Ticks exactly the listed items of the tick list and presses OK.
std::function<void(TickListDialog *)> Tick(QStringList items, QStringList *seen = nullptr,
                                           QString *caption = nullptr)
{
    // The lists are filled only when a dialog runs this handler, and seen and caption are held as
    // plain pointers, so the caller's variables must outlive the command that opens the dialog.
    return [items, seen, caption](TickListDialog *d) {
        for (int i = 0; i < d->lstSett->count(); ++i) {
            QListWidgetItem *it = d->lstSett->item(i);
            // Noted before the tick is changed, so the star tells how the dialog offered the item:
            // "7*" is a round already ticked when the list opened.
            if (seen)
                *seen << it->text() + (it->checkState() == Qt::Checked ? "*" : "");
            // Sets both states, so a tick the dialog came with is cleared unless its item is
            // listed. Tick({}) therefore clears the whole list.
            it->setCheckState(items.contains(it->text()) ? Qt::Checked : Qt::Unchecked);
        }
        if (caption)
            *caption = d->windowTitle();
        d->cmdOK->click();
    };
}

// Fixture for a one-winner session. A test queues dialog answers in script and question answers in
// app.prompter, triggers a menu action, then checks the session s, the labels and what the
// recording hooks noted. The queues must be filled before the trigger, since the dialogs are
// answered while the command is running.
class MovementCommands : public TravellerWindowTest {
protected:
    void SetUp() override
    {
        TravellerWindowTest::SetUp();
        // MakeMitchell sets the session back to two winners, so a test that calls it and still
        // wants one winner has to set this again.
        s.Winners = 1;
        // Comes after Winners is set, so that the lookups are derived from the session as the
        // tests will use it.
        DeriveMovementLookups(s);
    }
    void TearDown() override
    {
        // The hooks are shared by the whole program and the recording ones capture this fixture.
        // Left in place, they would point at a destroyed object in the next test.
        TheTravellerHooks() = saved;
        TravellerWindowTest::TearDown();
    }
    // Gives null for an unknown name, which most callers use without a check.
    QAction *action(const char *name) { return w->findChild<QAction *>(name); }
    // The control software runs; the terminals' calls are recorded.
    void terminalsRunning(bool database = true)
    {
        // Call this before changing single hooks by hand, because it overwrites the ones it sets.
        auto &h = TheTravellerHooks();
        h.isControlSoftwareRunning = [] { return true; };
        h.terminalsDatabaseExists = [database](SessionState &) { return database; };
        h.updateRoundData = [this](SessionState &st) {
            // updates grows by one entry for each call, while boards is emptied first and keeps
            // only the latest call.
            updates << st.BMUpdateFromRound;
            boards.clear();
            // Starts at index 0, so that boards[r] is the count for round r without any shift.
            for (int r = 0; r <= st.RoundBoards.upper(); ++r)
                boards << st.RoundBoards(r);
            st.BMUpdate = 0;
        };
        // Every road back to the terminals hands over the traveller's "Results".
        h.openTerminals = [this](QWidget *, const std::function<void()> &results) {
            ++terminalWindows;
            // Counts only the openings that came with a callable function. Equal values of
            // terminalWindows and resultsHanded mean that no window was opened without one.
            resultsHanded += results ? 1 : 0;
            handedResults = results;
        };
        // The results window records whether the session was worked out and
        // saved before it was shown.
        h.openResults = [this](QWidget *) {
            // Adds one entry per opening, judged at that moment. A calculation or a save that came
            // after the window opened would be recorded as false.
            workedOutWhenShown << (s.CalcOK == -1 && QFile::exists(ResultsFilePath(s)));
        };
    }
    // "Yes - show results" in the terminal window: what the traveller handed
    // over runs. It must be the traveller's own Results, which works the
    // session out and saves it before the results window opens.
    void seeResultsFromTheTerminals()
    {
        // A failed ASSERT here leaves only this helper; the calling test carries on.
        ASSERT_TRUE(handedResults);
        // The old result is marked as not worked out and its file removed, so the check can pass
        // only through work done by the function called below.
        s.CalcOK = 0;
        QFile::remove(ResultsFilePath(s));
        workedOutWhenShown.clear();
        app.prompter.clear();
        handedResults();
        // Comparing with a list of one true also fails if the results window opened twice or not
        // at all. The prompter's texts are printed to show which message stood in the way.
        EXPECT_EQ(workedOutWhenShown, QList<bool>{true}) << qPrintable(app.prompter.texts().join(" | "));
    }
    // i counts rows from 0, while the session counts them from 1: cell("lblRound", 2) belongs to
    // TravPairs(1, 3, ...).
    QLabel *cell(const char *name, int i) { return Child<QLabel>(w.get(), QString("%1_%2").arg(name).arg(i)); }

    // Copied when the fixture is constructed, which is before SetUp and before a test can change a
    // hook.
    TravellerHooks saved = TheTravellerHooks();
    ModalScript script;
    QList<int> updates;
    QList<int> boards;
    int terminalWindows = 0;
    int resultsHanded = 0;
    std::function<void()> handedResults;
    QList<bool> workedOutWhenShown;
};

TEST_F(MovementCommands, EveryNamedCommandIsEnabled)
{
    s.Stratified = -1;
    auto &h = TheTravellerHooks();
    // An empty function is enough: the two hand record commands are enabled by the hook being set,
    // as the next test shows from the other side. Both must be set before open().
    h.chooseHandRecordFile = [](QWidget *, SessionState &) {};
    h.printHandRecords = [](QWidget *) {};
    open();
    for (const char *name : {"mnuArrow", "mnuRoundsPlayed", "mnuBoardsPerRound", "mnuStratLevels", "mnuStratList",
                             "mnuStratModify", "mnuDuplimate", "mnuPrintHands", "mnuHelpScore"})
        EXPECT_TRUE(action(name) && action(name)->isEnabled()) << name;
    EXPECT_TRUE(w->cmdAdjust->isEnabled());
    // With one winner there is nothing to convert, so the command is hidden and not just disabled.
    EXPECT_FALSE(action("mnuConvert")->isVisible());
}

TEST_F(MovementCommands, HandRecordCommandsWaitForTheirSubsystem)
{
    // Empties every hook, including any the base fixture may have set.
    TheTravellerHooks() = TravellerHooks();
    open();
    for (const char *name : {"mnuDuplimate", "mnuPrintHands"})
        EXPECT_FALSE(action(name)->isEnabled()) << name;
    EXPECT_TRUE(action("mnuArrow")->isEnabled());
}

TEST_F(MovementCommands, ArrowSwitchOfARoundAndBack)
{
    // Every table has a stationary pair: no question about the mode.
    ASSERT_EQ(s.ArrowTables, 7);
    open();
    board(1);
    // The last index of TravPairs selects the round (0), the North-South pair (1) or the East-West
    // pair (2).
    const int round = s.TravPairs(1, 3, 0);
    QString caption;
    QStringList seen;
    script.on<TickListDialog>(Tick({QString::number(round)}, &seen, &caption));
    action("mnuArrow")->trigger();
    EXPECT_TRUE(script.done());
    EXPECT_TRUE(app.prompter.texts().isEmpty());
    EXPECT_EQ(caption, "Arrow Switch");
    EXPECT_EQ(seen.size(), 7);
    EXPECT_EQ(s.RoundArrow(round), 1);
    // With 7 tables the stationary pairs are 1 to 7 and the moving ones 8 to 14, so a number above
    // 7 shows that a moving pair now sits North-South.
    EXPECT_GT(s.TravPairs(1, 3, 1), 7);
    EXPECT_EQ(label("lblNS_2"), QString::number(s.TravPairs(1, 3, 1)));
    EXPECT_EQ(Back(cell("lblRound", 2)), kRed);
    // Row 1 is played in another round and must keep the plain grey.
    EXPECT_EQ(Back(cell("lblRound", 0)), QColor(192, 192, 192));
    // Movement is indexed by table, round and side. Stationary pair 3 of table 3 has gone from
    // side 1 to side 2, so the movement changes along with the traveller.
    EXPECT_EQ(s.Movement(3, round, 2), 3);
    EXPECT_EQ(w->focusWidget(), w->txtBoard);

    // Saved: a reloaded section holds the switch.
    SessionState t = s;
    // t starts as a copy that already holds the switch; the load has to succeed for the next check
    // to speak for the file.
    ASSERT_TRUE(LoadResultsFile(t));
    EXPECT_EQ(t.RoundArrow(round), 1);

    // Clearing the tick is how a switch is taken back; the pairs must return to their first sides.
    script.on<TickListDialog>(Tick({}));
    action("mnuArrow")->trigger();
    EXPECT_EQ(s.RoundArrow(round), 0);
    EXPECT_EQ(s.TravPairs(1, 3, 1), 3);
    EXPECT_EQ(s.Movement(3, round, 1), 3);
    EXPECT_EQ(Back(cell("lblRound", 2)), QColor(192, 192, 192));
}

TEST_F(MovementCommands, AHowellAsksNothing)
{
    // Clears the pairs and the tables, index 0 included, so that no stationary entry is left to
    // contradict ArrowTables = 0.
    for (int p = 0; p <= s.NumPairs; ++p)
        s.PairStationary(p) = 0;
    for (int t = 0; t <= s.NumTables; ++t)
        s.TableStationary(t) = 0;
    s.ArrowTables = 0;
    open();
    script.on<TickListDialog>(Tick({"2"}));
    action("mnuArrow")->trigger();
    EXPECT_TRUE(app.prompter.texts().isEmpty());
    // Mode 1 switches at all tables, mode 2 only at those with a stationary pair. The question is
    // asked only when some but not all tables have one, so neither 0 nor 7 of 7 brings it up.
    EXPECT_EQ(s.ArrowMode, 1);
    EXPECT_EQ(s.RoundArrow(2), 1);
}

TEST_F(MovementCommands, OnlyAtTablesWithStationaryPairs)
{
    // Tables 4 to 7 have no stationary pair.
    for (int t = 4; t <= 7; ++t) {
        s.TableStationary(t) = 0;
        s.PairStationary(t) = 0;
    }
    // Kept in step by hand with the loop above, which leaves tables 1 to 3.
    s.ArrowTables = 3;
    open();
    app.prompter.answer(Answer::Yes);
    QString caption;
    script.on<TickListDialog>(Tick({"1"}, nullptr, &caption));
    action("mnuArrow")->trigger();
    EXPECT_EQ(app.prompter.shown.at(0).text,
              "There are 3 tables with stationary pairs\r\nDo you wish to arrow switch at these tables only?");
    EXPECT_EQ(app.prompter.shown.at(0).title, "Arrow switch");
    EXPECT_EQ(caption, "Arrow Switch (only at tables with stationary pairs)");
    EXPECT_EQ(s.ArrowMode, 2);
    // In round 1 table 2 has pair 2 against pair 9 (7 + 2), so 9 on side 1 is the switched order.
    EXPECT_EQ(s.Movement(2, 1, 1), 9);   // table 2: switched
    EXPECT_EQ(s.Movement(5, 1, 1), 5);   // table 5: not
    for (int b = 1; b <= s.NumBoards; ++b)
        for (int r = 1; r <= s.TravRows; ++r) {
            if (s.TravPairs(b, r, 0) == 1) {
                // Each row belongs to the stationary pair of the same number, so in round 1
                // exactly rows 1 to 3 may show a moving pair North-South.
                EXPECT_EQ(s.TravPairs(b, r, 1) > 7, r <= 3) << b << "/" << r;
            }
        }

    // Round 2 follows the same mode without asking.
    app.prompter.clear();
    // Round 1 is listed again because Tick clears what is not named, and that would undo its
    // switch.
    script.on<TickListDialog>(Tick({"1", "2"}));
    action("mnuArrow")->trigger();
    EXPECT_TRUE(app.prompter.texts().isEmpty());
    EXPECT_EQ(s.Movement(5, 2, 1), 5);
    EXPECT_GT(s.Movement(2, 2, 1), 7);
}

TEST_F(MovementCommands, DecliningTheTerminalUpdateChangesNothing)
{
    terminalsRunning();
    open();
    app.prompter.answer(Answer::No);
    script.on<TickListDialog>(Tick({"4"}));
    action("mnuArrow")->trigger();
    EXPECT_EQ(app.prompter.lastText(), "Do you wish to update the Bridgemates with these changes?\n\n"
                                       "If so, the Bridgemates will be updated from round 4 upwards\n");
    // Declining the update drops the switch itself as well, so that the session and the terminals
    // do not come to differ.
    EXPECT_EQ(s.RoundArrow(4), 0);
    EXPECT_TRUE(updates.isEmpty());

    // Agreed: the terminals get the rounds from 4 on, and their window opens again.
    app.prompter.answer(Answer::Yes);
    script.on<TickListDialog>(Tick({"4", "6"}));
    action("mnuArrow")->trigger();
    EXPECT_EQ(s.RoundArrow(6), 1);
    // Rounds 4 and 6 changed, and a single update starts from the lower of them.
    EXPECT_EQ(updates, QList<int>{4});
    // 21 boards over 7 rounds make 3 a round. value() gives 0 when the hook was never called, so
    // the check fails without reading past the end.
    EXPECT_EQ(boards.value(5), 3);
    EXPECT_EQ(terminalWindows, 1);
    EXPECT_EQ(resultsHanded, 1);
    s.TravScore(1, 1, 1) = Value(100);  // a score from the tables, then the results
    seeResultsFromTheTerminals();
}

TEST_F(MovementCommands, ControlSoftwareThatCannotStart)
{
    terminalsRunning();
    // Replaces one hook after terminalsRunning(), so the terminals' database still exists: the
    // session was run with terminals before, but their software is now stopped.
    TheTravellerHooks().isControlSoftwareRunning = [] { return false; };
    TheTravellerHooks().startControlSoftware = [](SessionState &) { return false; };
    open();
    app.prompter.answer(Answer::Yes);
    script.on<TickListDialog>(Tick({"2"}));
    action("mnuArrow")->trigger();
    EXPECT_EQ(app.prompter.texts(),
              (QStringList{"You have previously run this session with Bridgemates\n\nDo you wish to start the "
                           "Bridgemate Control Software so that the Bridgemates can be updated?",
                           "Cannot find the Bridgemate Control Software so Bridgemates cannot be updated"}));
    EXPECT_EQ(s.RoundArrow(2), 1);  // the switch is still made
    EXPECT_TRUE(updates.isEmpty());
}

TEST_F(MovementCommands, OneWinnerArrowAtOpening)
{
    s.OneWinnerArrow = -1;
    QStringList seen;
    // Queued before open(), because the tick list comes up while the window is opening.
    script.on<TickListDialog>(Tick({"7"}, &seen));
    open();
    EXPECT_TRUE(script.done());
    // The last round is offered already ticked.
    EXPECT_TRUE(seen.contains("7*"));
    EXPECT_EQ(s.RoundArrow(7), 1);
    // The request is used up once it has been answered.
    EXPECT_EQ(s.OneWinnerArrow, 0);
    EXPECT_EQ(s.Movement(1, 7, 2), 1);
}

TEST_F(MovementCommands, PopUpArrowSwitchesOneResult)
{
    open();
    board(1);
    // The minus sign is a mark on the stored number and not part of it: menu texts and cells show
    // 4.
    s.TravPairs(1, 2, 1) = -4;
    s.TravPairs(1, 2, 2) = 9;
    // The pairs were written straight into the session, so the window has to be told to draw them.
    w->ShowBoard();
    QTest::mousePress(cell("lblNS", 1), Qt::RightButton);
    ASSERT_TRUE(w->mnuClick->isVisible());
    EXPECT_EQ(w->mnuArrowClickItem->text(), "Arrow switch pairs 4 and 9");
    EXPECT_EQ(w->mnuReplaceClickItem->text(), "Replace Pair 4 with ...");
    w->mnuClick->hide();
    // Triggered with the menu closed: the item acts on the cell remembered from the mouse press.
    w->mnuArrowClickItem->trigger();
    EXPECT_EQ(label("lblNS_1"), "9");
    EXPECT_EQ(label("lblEW_1"), "4");
    // The sign moves with the pair. -4 ends up East-West and is still red, while the unmarked 9,
    // now North-South, is green.
    EXPECT_EQ(Back(cell("lblNS", 1)), kGreen);
    EXPECT_EQ(Back(cell("lblEW", 1)), kRed);
    EXPECT_EQ(s.TravPairs(1, 2, 1), 9);
    EXPECT_EQ(s.TravPairs(1, 2, 2), -4);
}

TEST_F(MovementCommands, PopUpNeedsABoardAndAnEnabledCell)
{
    // Set before open(), so that row 2 is disabled from the start.
    s.RoundNotPlayed(s.TravPairs(1, 2, 0)) = 1;
    open();
    QTest::mousePress(cell("lblNS", 0), Qt::LeftButton);
    EXPECT_FALSE(w->mnuClick->isVisible());
    board(1);
    QTest::mousePress(cell("lblEW", 1), Qt::LeftButton);  // a round not played
    EXPECT_FALSE(w->mnuClick->isVisible());
    QTest::mousePress(cell("lblEW", 0), Qt::LeftButton);
    EXPECT_TRUE(w->mnuClick->isVisible());
    // ClickRow counts from 0, but ClickSide uses the session's numbering, where 2 is East-West.
    EXPECT_EQ(w->ClickRow, 0);
    EXPECT_EQ(w->ClickSide, 2);
    w->mnuClick->hide();
}

TEST_F(MovementCommands, RoundsNotPlayedAreNotOffered)
{
    for (int r = 1; r <= 7; ++r)
        s.RoundNotPlayed(r) = r == 3 ? 0 : 1;
    open();
    QStringList seen;
    script.on<TickListDialog>(Tick({"3"}, &seen));
    action("mnuArrow")->trigger();
    EXPECT_EQ(seen, QStringList{"3"});
    EXPECT_EQ(s.RoundArrow(3), 1);
    for (int r = 1; r <= 7; ++r)
        s.RoundNotPlayed(r) = 1;
    // The first command saved the file; without removing it the last check would find that old
    // copy.
    QFile::remove(savedFile());
    script.on<TickListDialog>(Tick({}, &seen));
    action("mnuArrow")->trigger();
    EXPECT_FALSE(QFile::exists(savedFile()));  // an empty list saves nothing
}

TEST_F(MovementCommands, PopUpWithTerminals)
{
    terminalsRunning();
    open();
    board(1);
    // Takes the row and the side counted from 1, unlike ClickRow, and prepares the menu without
    // showing it.
    w->preparePairMenu(1, 1);
    w->mnuArrowClickItem->trigger();
    EXPECT_EQ(app.prompter.lastText(),
              "You cannot arrow switch until you have received data from the Bridgemates for this score");
    // The refusal above came from the missing score. With one stored, the command goes on to a
    // warning.
    s.TravScore(1, 1, 1) = Value(420);
    s.TravScore(1, 1, 2) = Value(-420);
    w->ShowBoard();
    app.prompter.clear();
    app.prompter.answer(Answer::Cancel);  // Cancel cancels the switch
    w->mnuArrowClickItem->trigger();
    EXPECT_EQ(s.TravPairs(1, 1, 1), 1);
    w->mnuArrowClickItem->trigger();      // warned again, OK this time
    EXPECT_EQ(s.TravPairs(1, 1, 1), 8);
    app.prompter.clear();
    w->mnuArrowClickItem->trigger();      // no warning the second time
    EXPECT_TRUE(app.prompter.texts().isEmpty());
    // Switching twice brings back the first order: 1, then 8, then 1.
    EXPECT_EQ(s.TravPairs(1, 1, 1), 1);

    // The key switch in the score box asks the same and Cancel keeps the row.
    edit("txtScore_0")->setFocus();
    // The OK given in the menu does not cover the key. Had the key not asked, the pair would now
    // be 8.
    app.prompter.answer(Answer::Cancel);
    PressKey(Qt::Key_Right, Qt::ShiftModifier);
    EXPECT_EQ(s.TravPairs(1, 1, 1), 1);
    PressKey(Qt::Key_Right, Qt::ShiftModifier);
    EXPECT_EQ(s.TravPairs(1, 1, 1), 8);
}

TEST_F(MovementCommands, ReplaceAPair)
{
    // 6 tables give pairs 1 to 12, which makes 13 the first number out of range.
    MakeMitchell(s, 6);
    s.Winners = 1;
    open();
    board(1);
    s.TravPairs(1, 1, 1) = 3;
    s.TravPairs(1, 1, 2) = 8;
    // Pair 5 is placed in another row on the other side, so that the replacement has to reach
    // across rows and sides.
    s.TravPairs(1, 4, 1) = 5;
    s.TravPairs(1, 4, 2) = 10;
    w->ShowBoard();
    w->preparePairMenu(1, 2);
    app.prompter.type(QString("13"));  // beyond the pairs: asked again
    app.prompter.type(QString("5"));
    w->mnuReplaceClickItem->trigger();
    EXPECT_EQ(app.prompter.texts(), (QStringList{"Replace Pair 8 with", "Replace Pair 8 with"}));
    // A replacement is an exchange: 5 takes the place of 8, and 8 goes where 5 was on the same
    // board. Both are stored negative, which marks them red.
    EXPECT_EQ(s.TravPairs(1, 1, 2), -5);
    EXPECT_EQ(s.TravPairs(1, 4, 1), -8);
    EXPECT_EQ(label("lblEW_0"), "5");
    EXPECT_EQ(label("lblNS_3"), "8");
    EXPECT_EQ(Back(cell("lblEW", 0)), kRed);
    EXPECT_EQ(Back(cell("lblNS", 3)), kRed);
}

TEST_F(MovementCommands, ReplaceWithTwoWinners)
{
    MakeMitchell(s, 8);
    terminalsRunning();
    open();
    board(1);
    for (int r = 1; r <= 8; ++r) {
        s.TravPairs(1, r, 1) = r;
        s.TravPairs(1, r, 2) = 8 + r;
    }
    // Pair 14 fills the place that 11 leaves, so each pair still occurs once on the board.
    s.TravPairs(1, 3, 2) = 14;
    s.TravPairs(1, 6, 2) = 11;  // East-West 3
    s.TravPairs(1, 5, 2) = 13;  // East-West 5
    w->ShowBoard();
    w->preparePairMenu(6, 2);
    // With two winners East-West pairs are stored as 9 to 16 but named 1 to 8: 11 - 8 = 3.
    EXPECT_EQ(w->mnuReplaceClickItem->text(), "Replace East-West 3 with ...");
    EXPECT_FALSE(w->mnuArrowClickItem->isVisible());
    // The terminal warning: Cancel cancels the replacement.
    app.prompter.answer(Answer::Cancel);
    w->mnuReplaceClickItem->trigger();
    EXPECT_EQ(s.TravPairs(1, 6, 2), 11);
    app.prompter.clear();
    app.prompter.type(QString("9"));  // 8 tables: out of range
    app.prompter.type(QString("5"));
    w->mnuReplaceClickItem->trigger();
    EXPECT_EQ(app.prompter.texts().first().left(40), "Warning - if you change the pair numbers");
    EXPECT_EQ(s.TravPairs(1, 6, 2), -13);
    // The typed 5 means East-West 5, stored as 13, which was in row 5. That row gets 11 in
    // exchange.
    EXPECT_EQ(s.TravPairs(1, 5, 2), -11);
    // North-South 5 sits in the same row and must not be mistaken for the pair typed.
    EXPECT_EQ(s.TravPairs(1, 5, 1), 5);
    EXPECT_EQ(label("lblEW_4"), "3");
    // Warned once until the terminal command has run.
    app.prompter.clear();
    // An empty optional stands for an input box left without a number; only the prompt's text
    // matters here.
    app.prompter.type(std::optional<QString>());
    w->mnuReplaceClickItem->trigger();
    EXPECT_EQ(app.prompter.texts(), QStringList{"Replace East-West 5 with"});
}

TEST_F(MovementCommands, RoundsPlayed)
{
    open();
    board(1);
    // A result in round 4: board 4 row 1.
    ASSERT_EQ(s.TravPairs(10, 1, 0), 4);
    s.TravScore(10, 1, 1) = Value(420);
    s.TravScore(10, 1, 2) = Value(-420);
    // Leaves out rounds 4 and 5. Only round 4 has a result, so it is refused and stays played
    // while round 5 is still taken out.
    script.on<TickListDialog>(Tick({"1", "2", "3", "6", "7"}));
    action("mnuRoundsPlayed")->trigger();
    EXPECT_EQ(app.prompter.lastText(), "You have already entered results for round 4\nYou must delete them first.");
    EXPECT_EQ(s.RoundNotPlayed(4), 0);
    EXPECT_EQ(s.RoundNotPlayed(5), 1);
    // Board 1's row of round 5 is shown disabled.
    for (int r = 1; r <= s.TravRows; ++r)
        EXPECT_EQ(edit(QString("txtScore_%1").arg(r - 1))->isEnabled(), s.TravPairs(1, r, 0) != 5) << r;
    SessionState t = s;
    ASSERT_TRUE(LoadResultsFile(t));
    EXPECT_EQ(t.RoundNotPlayed(5), 1);

    // Cancel changes nothing.
    script.on<TickListDialog>([](TickListDialog *d) { d->cmdCancel->click(); });
    action("mnuRoundsPlayed")->trigger();
    EXPECT_EQ(s.RoundNotPlayed(5), 1);
}

TEST_F(MovementCommands, BoardsPerRound)
{
    open();
    // Tried first with no control software hooks set, which must end in a message.
    action("mnuBoardsPerRound")->trigger();
    EXPECT_EQ(app.prompter.lastText(), "The Bridgemate Control Software must be running to use this feature");

    terminalsRunning();
    // Results up to round 3.
    ASSERT_EQ(s.TravPairs(7, 1, 0), 3);
    s.TravScore(7, 1, 1) = Value(100);
    app.prompter.clear();
    app.prompter.answer(Answer::Yes);
    app.prompter.type(QString("4"));
    app.prompter.type(QString("0"));
    app.prompter.type(QString("2"));
    QStringList seen;
    QString caption;
    script.on<TickListDialog>(Tick({"5", "6", "7"}, &seen, &caption));
    action("mnuBoardsPerRound")->trigger();
    const QStringList texts = app.prompter.texts();
    // One text before the input, then three prompts with two range errors between them, for 4 and
    // 0.
    ASSERT_EQ(texts.size(), 6);
    EXPECT_TRUE(texts[1].endsWith("Results have already been entered up to round 3\r\nso you can make changes from "
                                  "round 4 onwards\r\n\r\nHow many boards per round do you want to play for the "
                                  "rounds you select?"));
    EXPECT_EQ(texts[2], "The number of boards bust be between 1 and 3");
    EXPECT_EQ(texts[4], "The number of boards bust be between 1 and 3");
    EXPECT_EQ(seen, (QStringList{"4*", "5*", "6*", "7*"}));
    EXPECT_EQ(caption, "Boards per round");
    // Round 4 was offered ticked but is cleared by the script, so the update starts at 5.
    EXPECT_EQ(updates, QList<int>{5});
    // Index 0 is recorded too: entries 0 to 4 keep 3 boards, and rounds 5 to 7 have 2.
    EXPECT_EQ(boards, (QList<int>{3, 3, 3, 3, 3, 2, 2, 2}));
    EXPECT_EQ(terminalWindows, 1);
    EXPECT_EQ(resultsHanded, 1);
    seeResultsFromTheTerminals();

    // With results in the last round it refuses.
    s.TravScore(21, 1, 1) = Value(100);
    ASSERT_EQ(s.TravPairs(21, 1, 0), 7);
    action("mnuBoardsPerRound")->trigger();
    EXPECT_EQ(app.prompter.lastText(), "You already have results for every round and so cannot make changes");
}

TEST_F(MovementCommands, ConvertToSingleWinner)
{
    MakeMitchell(s, 8);
    DeriveMovementLookups(s);
    for (int t = 1; t <= 8; ++t)
        for (int r = 1; r <= 8; ++r)
            s.Movement(t, r, 2) -= 8;  // a two-winner table numbers East-West 1 to 8
    open();
    EXPECT_FALSE(action("mnuArrow")->isEnabled());
    ASSERT_TRUE(action("mnuConvert")->isVisible());
    board(1);
    int row = 0;
    // Looks up which row of board 1 has pair 11, so the label checks do not depend on the order of
    // the rows. The traveller keeps 11 although the movement table now holds 3.
    for (int r = 1; r <= 8; ++r)
        if (s.TravPairs(1, r, 2) == 11)
            row = r;
    ASSERT_GT(row, 0);
    EXPECT_EQ(label(QString("lblEW_%1").arg(row - 1)), "3");
    app.prompter.answer(Answer::Yes);
    action("mnuConvert")->trigger();
    EXPECT_EQ(app.prompter.shown.at(0).text,
              "Are you sure you want to change to a single winner?\r\nNote - this cannot be undone");
    // Without scores or terminals the first question is the only one.
    EXPECT_EQ(app.prompter.texts().size(), 1);
    EXPECT_EQ(s.Winners, 1);
    EXPECT_EQ(label(QString("lblEW_%1").arg(row - 1)), "11");
    for (int t = 1; t <= 8; ++t)
        for (int r = 1; r <= 8; ++r)
            EXPECT_GT(s.Movement(t, r, 2), 8);
    EXPECT_FALSE(action("mnuConvert")->isEnabled());
    EXPECT_TRUE(action("mnuArrow")->isEnabled());
    w->preparePairMenu(1, 1);
    EXPECT_TRUE(w->mnuArrowClickItem->isVisible());
    SessionState t = s;
    ASSERT_TRUE(LoadResultsFile(t));
    EXPECT_EQ(t.Winners, 1);
}

TEST_F(MovementCommands, ConvertWithScoresAndTerminals)
{
    MakeMitchell(s, 8);
    terminalsRunning();
    // A stored score adds the "proceed?" question to the conversion, and the running terminals add
    // the update question and the starting round.
    s.TravScore(1, 1, 1) = Value(420);
    open();
    // No to "Do you wish to proceed?": still two winners.
    app.prompter.answer(Answer::Yes);  // sure
    app.prompter.answer(Answer::Yes);  // update the terminals
    app.prompter.answer(Answer::No);   // proceed?
    action("mnuConvert")->trigger();
    // The No comes after two answers of Yes, so nothing may have been changed before the last
    // question.
    EXPECT_EQ(s.Winners, 2);
    EXPECT_TRUE(app.prompter.lastText().startsWith("Some scores have already been entered."));
    app.prompter.clear();
    app.prompter.answer(Answer::Yes);
    app.prompter.answer(Answer::Yes);
    app.prompter.answer(Answer::Yes);
    // 0 is refused and asked again; 3 is accepted and becomes the round the update starts from.
    app.prompter.type(QString("0"));
    app.prompter.type(QString("3"));
    action("mnuConvert")->trigger();
    EXPECT_TRUE(app.prompter.texts().contains("Round must be between 1 and 8"));
    EXPECT_EQ(s.Winners, 1);
    EXPECT_EQ(updates, QList<int>{3});
    EXPECT_EQ(terminalWindows, 1);
    EXPECT_EQ(resultsHanded, 1);
    seeResultsFromTheTerminals();
}

} // namespace
