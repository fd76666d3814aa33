// The traveller's hand panel and "Dealt hands" menu, and its
// "Stratification" menu.
#include "core/safefile.h"
#include "ebu/ui/stratwindows.h"
#include "engine/enginehooks.h"
#include "engine/sessionstate.h"
#include "traveller/stratalist.h"
#include "traveller/travellerhooks.h"
#include "modalscript.h"
#include "travellerwindowtest.h"
#include "windowpixels.h"

#include <QAction>
#include <QCheckBox>
#include <QGroupBox>
#include <QImage>
#include <QScrollBar>
#include <QTableWidget>

namespace {

// Replaces the global traveller hooks with stubs for the length of a test, so the panel gets known
// hands without a hand record file.
class HandPanel : public TravellerWindowTest {
protected:
    void SetUp() override
    {
        TravellerWindowTest::SetUp();
        // Hand records for boards 1 to 16: North holds every spade, East every
        // heart, South every diamond, West every club.
        auto &h = TheTravellerHooks();
        h.boardHand = [](const SessionState &, int board) -> std::optional<BoardHand> {
            if (board > 16)
                return std::nullopt;
            BoardHand hand;
            // Each letter holds two cards: 'a' plus four times the first card's holder plus the
            // second's, with North as 0 and West as 3. Cards 0 to 12 are North's, 13 to 25 East's,
            // and so on. At i = 6 the pair is cards 12 and 13, held by North and East, which gives
            // 'b'; at i = 7 both are East's, which gives 'f'. 26 letters cover the 52 cards.
            for (int i = 0; i < 26; ++i)
                hand.deal += QChar('a' + 4 * ((2 * i) / 13) + (2 * i + 1) / 13);
            // Tricks for the first row of the table, which shows them as the level that can be
            // made: 6 or fewer is "-", 13 is "7" and 9 is "3".
            hand.tricks[0] = {6, 7, 8, 13, 9};
            return hand;
        };
        // Reads the member when the window asks, so a test can still change dd after SetUp.
        h.doubleDummyLoaded = [this](const SessionState &) { return dd; };
        // These session flags use -1 for yes and 0 for no.
        s.HandsLoaded = -1;
        s.ShowHandRecords = 1;
    }
    // The hooks outlive the fixture and one of them captures it, so they must be put back before
    // it is destroyed.
    void TearDown() override
    {
        TheTravellerHooks() = saved;
        TravellerWindowTest::TearDown();
    }
    QAction *action(const char *name) { return w->findChild<QAction *>(name); }

    // Copied when the fixture is constructed, which is before SetUp puts its stubs in.
    TravellerHooks saved = TheTravellerHooks();
    bool dd = true;
};

// Goes through the cases that decide whether the panel shows: a board with a record, one without,
// and the tick box.
TEST_F(HandPanel, ShowsTheBoardShown)
{
    open();
    EXPECT_TRUE(w->chkShowHands->isChecked());
    board(2);
    EXPECT_TRUE(w->chkShowHands->isVisible());
    EXPECT_TRUE(w->fraHand->isVisible());
    EXPECT_EQ(w->lblHandVul->text(), "Dealer East, NS vul");
    // The labels run in fours by player, spades to clubs. Index 0 is North's spades, 1 North's
    // hearts and 7 East's clubs; an empty suit shows as "--".
    EXPECT_EQ(w->lblHand[0]->text(), "S AKQJT98765432");
    EXPECT_EQ(w->lblHand[1]->text(), "H --");
    EXPECT_EQ(w->lblHand[7]->text(), "C --");
    EXPECT_TRUE(w->lvwMake->isVisible());
    EXPECT_EQ(w->lvwMake->item(0, 1)->text(), "-");
    EXPECT_EQ(w->lvwMake->item(0, 4)->text(), "7");
    EXPECT_EQ(w->lvwMake->item(0, 5)->text(), "3");
    // Double-dummy figures widen the frame, which holds them whole.
    EXPECT_GT(w->fraHand->width(), 3000 / 15);
    EXPECT_TRUE(w->fraHand->rect().contains(w->lvwMake->geometry()));

    // Board 17 has no hand record: no diagram.
    w->txtBoard->setFocus();
    // The box still holds the previous number, so it is selected for the typing to replace it.
    w->txtBoard->selectAll();
    TypeKeys("17");
    PressKey(Qt::Key_Return);
    EXPECT_EQ(s.CurBoard, 17);
    EXPECT_FALSE(w->fraHand->isVisible());

    // Unticking hides the panel and is remembered for the next opening.
    w->txtBoard->setFocus();
    w->txtBoard->selectAll();
    TypeKeys("3");
    PressKey(Qt::Key_Return);
    EXPECT_TRUE(w->fraHand->isVisible());
    w->chkShowHands->setChecked(false);
    EXPECT_FALSE(w->fraHand->isVisible());
    EXPECT_EQ(s.ShowHandRecords, 0);
}

// "Show Hand Records": the double-dummy table shows whole. Each of its 20
// figures (North, South, East and West by clubs, diamonds, hearts, spades
// and no trumps) is painted where the scorer sees it: inside the table's
// visible part, and gone from there when the figures are taken away.
TEST_F(HandPanel, TheDoubleDummyTableShowsItsTwentyFiguresWhole)
{
    open();
    board(2);
    QTableWidget *table = w->lvwMake;
    ASSERT_TRUE(table->isVisible());
    // Pending repaints must be finished before the screen is read, or the picture could show an
    // earlier state.
    SettleRepaints();
    const QImage shown = OnScreen(table);
    ASSERT_FALSE(shown.isNull());
    EXPECT_EQ(shown, DrawnAfresh(table)) << "the screen holds what the table draws";

    QString figures[4][6];
    // The figures are kept and then cleared in the cells, which leaves the table's layout alone.
    // Any difference between the two pictures inside a cell is therefore the figure itself.
    for (int r = 0; r < 4; ++r)
        for (int c = 1; c <= 5; ++c) {
            figures[r][c] = table->item(r, c)->text();
            ASSERT_FALSE(figures[r][c].isEmpty()) << r << "," << c;
            table->item(r, c)->setText(QString());
        }
    SettleRepaints();
    const QImage blank = OnScreen(table);
    for (int r = 0; r < 4; ++r)
        for (int c = 1; c <= 5; ++c)
            table->item(r, c)->setText(figures[r][c]);
    SettleRepaints();
    // The pictures are compared pixel by pixel at the same positions, which needs equal sizes.
    ASSERT_EQ(blank.size(), shown.size());

    // Picture pixels for each widget pixel; a table 200 wide that is captured 400 wide gives 2.
    const double scale = double(shown.width()) / table->width();
    const QRect visible = table->viewport()->geometry();
    int painted = 0;
    for (int r = 0; r < 4; ++r)
        for (int c = 1; c <= 5; ++c) {
            // visualItemRect counts from the viewport's corner and the picture from the table's,
            // so the cell is moved by the viewport's offset.
            const QRect cell = table->visualItemRect(table->item(r, c)).translated(visible.topLeft());
            EXPECT_TRUE(visible.contains(cell)) << "row " << r << " column " << c << " lies outside the shown table";
            // Rounds outwards so that no edge pixel of the cell is missed, then cuts to the
            // picture so that no pixel outside it is read.
            const QRect device = QRectF(cell.x() * scale, cell.y() * scale, cell.width() * scale,
                                        cell.height() * scale).toAlignedRect().intersected(shown.rect());
            bool differs = false;
            // One differing pixel is enough, and both loops stop there.
            for (int y = device.top(); y <= device.bottom() && !differs; ++y)
                for (int x = device.left(); x <= device.right() && !differs; ++x)
                    differs = shown.pixel(x, y) != blank.pixel(x, y);
            EXPECT_TRUE(differs) << "the figure " << figures[r][c].toStdString() << " of row " << r << " column " << c
                                 << " is not painted";
            painted += differs ? 1 : 0;
        }
    EXPECT_EQ(painted, 20);
    EXPECT_FALSE(table->horizontalScrollBar()->isVisible());
    EXPECT_FALSE(table->verticalScrollBar()->isVisible());
}

TEST_F(HandPanel, NothingShownBeforeABoardIsAccepted)
{
    // A current board in the session is not enough; the panel waits until a board is entered in
    // this window.
    s.CurBoard = 2;  // kept from an earlier opening
    open();
    EXPECT_FALSE(w->fraHand->isVisible());
    EXPECT_FALSE(w->chkShowHands->isVisible());
    board(2);
    EXPECT_TRUE(w->fraHand->isVisible());
}

// The hand itself still shows when there are no double-dummy figures, but the frame keeps its
// narrow width of 3000 / 15 = 200.
TEST_F(HandPanel, WithoutDoubleDummyTheListStaysHidden)
{
    dd = false;
    open();
    board(1);
    EXPECT_FALSE(w->lvwMake->isVisible());
    EXPECT_EQ(w->fraHand->width(), 3000 / 15);
}

// The count of 1 at the end shows that the refused first attempt never reached the print hook.
TEST_F(HandPanel, PrintBeforeAnyHandRecords)
{
    s.HandsLoaded = 0;
    int printed = 0;
    TheTravellerHooks().printHandRecords = [&](QWidget *) { ++printed; };
    open();
    action("mnuPrintHands")->trigger();
    EXPECT_EQ(app.prompter.lastText(), "Please select the hand records first");
    s.HandsLoaded = -1;
    action("mnuPrintHands")->trigger();
    EXPECT_EQ(printed, 1);
}

TEST_F(HandPanel, ChoosingAHandRecordFile)
{
    QString chosen;
    // Plays the file chooser. An empty name means the user cancelled: the stub then clears the
    // session's file and loaded flag, so keeping the old file is left to the window.
    TheTravellerHooks().chooseHandRecordFile = [&](QWidget *, SessionState &st) {
        if (chosen.isEmpty()) {
            st.HandFile.clear();
            st.HandsLoaded = 0;
            st.Cancelled = -1;
        } else {
            st.HandFile = chosen;
            st.HandsLoaded = -1;
        }
    };
    s.HandFile.clear();
    s.HandsLoaded = 0;
    open();
    board(1);
    // Cancelled with no file in use: nothing asked, no hand display.
    action("mnuDuplimate")->trigger();
    EXPECT_TRUE(app.prompter.texts().isEmpty());
    EXPECT_EQ(s.HandsLoaded, 0);
    EXPECT_FALSE(w->chkShowHands->isVisible());

    chosen = "/hands/club.pbn";
    action("mnuDuplimate")->trigger();
    EXPECT_EQ(s.HandFile, chosen);
    EXPECT_TRUE(w->chkShowHands->isVisible());
    EXPECT_TRUE(w->fraHand->isVisible());
    SessionState t = s;
    ASSERT_TRUE(LoadResultsFile(t));
    EXPECT_EQ(t.HandFile, chosen);

    // Cancelled with a file in use: Yes keeps it.
    chosen.clear();
    app.prompter.answer(Answer::Yes);
    action("mnuDuplimate")->trigger();
    EXPECT_EQ(app.prompter.lastText(), "Do you with to continue using\n the current hand record file? :-\n"
                                       "/hands/club.pbn\n\nYes - keep the current hand record file\n"
                                       "No - don't use a hand record file for this session");
    // The stub had just wiped this name, so finding it here shows that the window remembered it
    // and put it back. After No, the wiped state is what remains.
    EXPECT_EQ(s.HandFile, "/hands/club.pbn");
    EXPECT_EQ(s.HandsLoaded, -1);
    app.prompter.answer(Answer::No);
    action("mnuDuplimate")->trigger();
    EXPECT_EQ(s.HandFile, "");
    EXPECT_EQ(s.HandsLoaded, 0);
    EXPECT_FALSE(w->fraHand->isVisible());
}

// Adds a stratified session to the hand panel's setup: two levels divided by the single code 12,
// with pair 3 as the phantom.
class StrataMenu : public HandPanel {
protected:
    void SetUp() override
    {
        HandPanel::SetUp();
        s.Stratified = -1;
        s.Phantom = 3;
        s.NumStrata = 2;
        s.StratCodes = {QString(), "12", QString(), QString()};
        for (int p = 1; p <= s.NumPairs; ++p) {
            // The first player of pair p is stored at p and the second at p + NumPairs. With 14
            // pairs, pair 1's players are 1 and 15.
            s.PlayerNames(p, 1) = Value(QString("Player %1a").arg(p));
            s.PlayerNames(p + s.NumPairs, 1) = Value(QString("Player %1b").arg(p));
        }
    }
    ModalScript script;
};

TEST_F(StrataMenu, ListAndModify)
{
    open();
    // The list is written as a text file in the data folder and handed to an outside program; the
    // test records that request.
    action("mnuStratList")->trigger();
    EXPECT_EQ(s.SectionStratified[1], -1);
    const QString path = app.dataFolder() + "/QV1.txt";
    EXPECT_EQ(app.outside.opened, QStringList{path});
    const auto bytes = ReadWholeFile(path);
    ASSERT_TRUE(bytes);
    EXPECT_TRUE(bytes->contains("2 levels\r\n"));
    EXPECT_TRUE(bytes->contains("B. Below the rank of 12\r\n"));  // a code without a name
    EXPECT_FALSE(bytes->contains("Player 3a"));                      // the phantom

    // Player 1 of a pair before player 2, pairs in order; the phantom's
    // players and a nameless player left out.
    s.PlayerNames(5 + s.NumPairs, 1) = Value();
    QList<int> listed;
    script.on<StratCategoriesWindow>([&](StratCategoriesWindow *d) {
        // Read while the window is open. The list counts from 1, so entry 0 is skipped.
        listed = s.PlayerListIndex.mid(1, s.PlayerListCount);
        d->reject();
    });
    action("mnuStratModify")->trigger();
    EXPECT_TRUE(script.done());
    // Pairs 1 and 2 in order. Pair 3 would be 3 and 17, both left out as the phantom's, and 19 is
    // pair 5's second player, whose name was cleared above.
    EXPECT_EQ(listed.mid(0, 4), (QList<int>{1, 15, 2, 16}));
    EXPECT_FALSE(listed.contains(3));
    EXPECT_FALSE(listed.contains(17));
    EXPECT_TRUE(listed.contains(5));
    EXPECT_FALSE(listed.contains(19));

    script.on<StratLevelsWindow>([](StratLevelsWindow *d) { d->reject(); });
    action("mnuStratLevels")->trigger();
    EXPECT_TRUE(script.done());
    EXPECT_EQ(s.Cancelled, 0);
}

// Here a real pair has no name for either player, and the list is refused with a message before
// any file is opened. The refusal must not leave the session marked as cancelled.
TEST_F(StrataMenu, NoNamesNoList)
{
    s.PlayerNames(2, 1) = Value();
    s.PlayerNames(2 + s.NumPairs, 1) = Value();
    open();
    action("mnuStratList")->trigger();
    EXPECT_EQ(app.prompter.lastText(), "You must enter names before stratification can be used");
    EXPECT_TRUE(app.outside.opened.isEmpty());
    EXPECT_EQ(s.Cancelled, 0);
}

} // namespace
