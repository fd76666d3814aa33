// The traveller's "Movement" menu and the pop-up of its pair cells: the arrow
// switch of rounds and of one result, replacing a pair, the rounds played,
// boards per round and the conversion to a single winner; the question about
// updating the terminals that comes before each change of the movement. Also
// connects the commands of the split-score, adjustments, help, hand-record
// and stratification groups.
#include "core/appcontext.h"
#include "core/prompter.h"
#include "core/settingsstore.h"
#include "core/textutil.h"
#include "core/ui/ticklistdialog.h"
#include "engine/resultsfile.h"
#include "engine/scoreboard.h"
#include "engine/sessionstate.h"
#include "traveller/movementchanges.h"
#include "traveller/travellerhooks.h"
#include "traveller/travelupdate.h"
#include "traveller/ui/travellerwindow.h"

#include <QAction>
#include <QCheckBox>
#include <QCursor>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>

#include <cmath>
#include <cstdlib>

namespace {

// A press on a pair cell reaches the rows' frame, whose filter opens the
// cell's pop-up.
class PairCellFilter : public QObject {
public:
    // The window is the parent and destroys the filter, so the callback may hold on to the window.
    // It gets the row counted from 1, the side as 1 or 2, and the place on the screen.
    PairCellFilter(TravellerWindow *w, const std::function<void(int, int, const QPoint &)> &open)
        : QObject(w), open_(open)
    {
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() != QEvent::MouseButtonPress)
            return false;
        auto *frame = qobject_cast<QWidget *>(watched);
        auto *me = static_cast<QMouseEvent *>(event);
        // The event's position is relative to the frame, as childAt needs it. The result is null
        // where no child lies, and a disabled cell opens nothing.
        QWidget *child = frame ? frame->childAt(me->position().toPoint()) : nullptr;
        if (!child || !child->isEnabled())
            return false;
        const QString name = child->objectName();
        int side = 0;
        if (name.startsWith(QLatin1String("lblNS_")))
            side = 1;
        else if (name.startsWith(QLatin1String("lblEW_")))
            side = 2;
        if (side == 0)
            return false;
        // Both name prefixes have six characters, and the row index behind them counts from 0:
        // "lblEW_4" opens row 5, side 2.
        open_(name.mid(6).toInt() + 1, side, me->globalPosition().toPoint());
        return true;
    }

private:
    std::function<void(int, int, const QPoint &)> open_;
};

// Shows the tick list modally; false when it was cancelled.
bool ShowTickList(QWidget *parent)
{
    TickListDialog dialog(parent);
    dialog.exec();
    // A cancelled dialog is told by a TickCount of 0, not by the result of exec, so callers set
    // TickCount before they call. They read the ticks back from the same shared list.
    return TheTickList().TickCount != 0;
}

// An answer of an input box read as a whole number; nullopt for an empty
// answer or Cancel. A fraction is not a whole number and reads as 0.
std::optional<int> AskWholeNumber(const QString &prompt)
{
    const std::optional<QString> answer = App().prompter->input(prompt);
    if (!answer || answer->isEmpty())
        return std::nullopt;
    const double v = Val(*answer);
    // The callers do not accept 0, so 2.5 makes them ask again, while nullopt makes them give up.
    // The limit keeps the cast within the range of int.
    if (v != std::floor(v) || std::fabs(v) > 1e6)
        return 0;
    return static_cast<int>(v);
}

} // namespace

bool TravellerWindow::controlSoftwareRunning() const
{
    const auto &hook = TheTravellerHooks().isControlSoftwareRunning;
    return hook && hook();
}

void TravellerWindow::reopenTerminals()
{
    // With the terminals opened again, the warning in mnuReplaceClickClick is due once more.
    s_.ReplaceWarned = 0;
    if (TheTravellerHooks().openTerminals)
        TheTravellerHooks().openTerminals(this, [this] { cmdPrintClick(); });
    UpdateBoardLabels();
    txtBoard->setFocus();
}

void TravellerWindow::wireEntryCommands()
{
    auto find = [this](const char *name) { return findChild<QAction *>(name); };
    // Actions are found by object name and a name not found is passed over, so a renamed action
    // stays unconnected without any sign.
    auto wire = [&](const char *name, bool enabled, void (TravellerWindow::*handler)()) {
        QAction *a = find(name);
        if (!a)
            return;
        a->setEnabled(enabled);
        connect(a, &QAction::triggered, this, [this, handler] { guarded(3, [this, handler] { (this->*handler)(); }); });
    };
    const TravellerHooks &h = TheTravellerHooks();
    wire("mnuArrow", true, &TravellerWindow::mnuArrowClick);
    wire("mnuRoundsPlayed", true, &TravellerWindow::mnuRoundsPlayedClick);
    wire("mnuBoardsPerRound", true, &TravellerWindow::mnuBoardsPerRoundClick);
    wire("mnuConvert", true, &TravellerWindow::mnuConvertClick);
    wire("mnuStratLevels", true, &TravellerWindow::mnuStratLevelsClick);
    wire("mnuStratList", true, &TravellerWindow::mnuStratListClick);
    wire("mnuStratModify", true, &TravellerWindow::mnuStratModifyClick);
    // This command and the next are enabled just when their hook is set; the connection is made
    // either way.
    wire("mnuDuplimate", static_cast<bool>(h.chooseHandRecordFile), &TravellerWindow::mnuDuplimateClick);
    wire("mnuPrintHands", static_cast<bool>(h.printHandRecords), &TravellerWindow::mnuPrintHandsClick);
    if (QAction *help = find("mnuHelpScore"))
        help->setEnabled(true);
    cmdAdjust->setEnabled(true);

    // The pop-up is built once for all pair cells; preparePairMenu sets its texts for the cell
    // pressed. The Cancel item is connected to nothing here, as choosing it closes the menu and
    // that is enough.
    mnuClick = new QMenu("ClickMenu", this);
    mnuClick->setObjectName("mnuClick");
    mnuArrowClickItem = mnuClick->addAction("Arrow");
    mnuArrowClickItem->setObjectName("mnuArrowClick");
    mnuReplaceClickItem = mnuClick->addAction("Replace");
    mnuReplaceClickItem->setObjectName("mnuReplaceClick");
    mnuCancelClickItem = mnuClick->addAction("Cancel");
    mnuCancelClickItem->setObjectName("mnuCancelClick");
    connect(mnuArrowClickItem, &QAction::triggered, this, [this] { guarded(4, [this] { mnuArrowClickClick(); }); });
    connect(mnuReplaceClickItem, &QAction::triggered, this,
            [this] { guarded(5, [this] { mnuReplaceClickClick(); }); });
    pairCellFilter_ = new PairCellFilter(this, [this](int row, int side, const QPoint &at) {
        guarded(6, [&] { showPairMenu(row, side, at); });
    });
    fraBlank->installEventFilter(pairCellFilter_);

    buildHandFrame();
    connect(chkShowHands, &QCheckBox::toggled, this, [this] { guarded(7, [this] { chkShowHandsClick(); }); });
}

// ---- The terminals' question ----

bool TravellerWindow::BMsession()
{
    // True tells the caller to drop the change, false to go on, with BMUpdate at -1 if the
    // terminals are to be updated too. Callers set BMUpdateFromRound first, because the question
    // names that round, and ask before they make the change, so that backing out leaves nothing to
    // undo.
    const TravellerHooks &h = TheTravellerHooks();
    const QString t = Options().terminalWord();
    s_.BMUpdate = 0;
    // A session without a terminals database has nothing to update: there is no question, and the
    // change goes on.
    const bool database = h.terminalsDatabaseExists && h.terminalsDatabaseExists(s_);
    if (!database)
        return false;
    if (!controlSoftwareRunning()) {
        const QString q = "You have previously run this session with " + t + "s\n\nDo you wish to start the " + t +
                          " Control Software so that the " + t + "s can be updated?";
        if (App().prompter->message(q, Buttons::YesNo) == Answer::Yes) {
            if (!h.startControlSoftware || !h.startControlSoftware(s_)) {
                App().prompter->message("Cannot find the " + t + " Control Software so " + t +
                                        "s cannot be updated");
                return false;
            }
        }
    }
    // Asked again, since the software may have been started just now. After a No to starting it,
    // the change goes on without an update.
    if (!controlSoftwareRunning())
        return false;
    const QString q = "Do you wish to update the " + t + "s with these changes?\n\nIf so, the " + t +
                      "s will be updated from round " + QString::number(s_.BMUpdateFromRound) + " upwards\n";
    if (App().prompter->message(q, Buttons::YesNo) == Answer::Yes) {
        s_.BMUpdate = -1;
        return false;
    }
    s_.BMUpdate = 0;
    // No to the update gives up the whole change, not just the update.
    return true;
}

// ---- Pair cells ----

void TravellerWindow::showRowPairs(int i)
{
    if (!boardShown() || i < 0 || i >= static_cast<int>(rows_.size()))
        return;
    // The whole board is described but one row's pair cells are drawn, so text being typed in
    // other rows is left alone.
    const BoardView view = DescribeBoard(s_, s_.CurBoard, false);
    applyRowPairs(rows_[static_cast<std::size_t>(i)], view.rows[static_cast<std::size_t>(i)]);
}

void TravellerWindow::refreshRowEnabled()
{
    if (!boardShown())
        return;
    const BoardView view = DescribeBoard(s_, s_.CurBoard, false);
    for (std::size_t k = 0; k < rows_.size() && k < view.rows.size(); ++k)
        enableRow(rows_[k], view.rows[k].enabled);
}

QMenu *TravellerWindow::preparePairMenu(int row, int side)
{
    if (!boardShown())
        return nullptr;
    const int b = s_.CurBoard;
    // The choice comes later, through the menu's actions, so the cell is remembered here. ClickRow
    // counts from 0 as rows_ does, row from 1 as the session does.
    ClickRow = row - 1;
    ClickSide = side;
    const bool one = s_.Winners != 2;
    // With Winners at 2 there is no arrow switch, so the item is hidden. Its text gives the pair
    // numbers without any sign they carry in TravPairs.
    mnuArrowClickItem->setVisible(one);
    if (one)
        mnuArrowClickItem->setText("Arrow switch pairs " + QString::number(std::abs(s_.TravPairs(b, row, 1))) +
                                   " and " + QString::number(std::abs(s_.TravPairs(b, row, 2))));
    const int n = ShownPairNumber(s_, s_.TravPairs(b, row, side), side);
    mnuReplaceClickItem->setText("Replace " + PairSideWord(s_, side) + QString::number(n) + " with ...");
    return mnuClick;
}

void TravellerWindow::showPairMenu(int row, int side, const QPoint &at)
{
    if (QMenu *menu = preparePairMenu(row, side))
        menu->popup(at);
}

void TravellerWindow::mnuArrowClickClick()
{
    if (!boardShown())
        return;
    const int row = ClickRow + 1;
    if (controlSoftwareRunning()) {
        const Row &r = rows_[static_cast<std::size_t>(ClickRow)];
        if (r.nsPlus->text().isEmpty() && r.ewPlus->text().isEmpty()) {
            App().prompter->message("You cannot arrow switch until you have received data from the " +
                                    Options().terminalWord() + "s for this score");
            return;
        }
        if (s_.ArrowWarned == 0) {
            // Cancel on the warning leaves the result as it was.
            if (App().prompter->message("Warning - you will get a warning if you try to reread data from the " +
                                            Options().terminalWord() + "s for this score",
                                        Buttons::OKCancel, Icon::Information) != Answer::OK)
                return;
            // Set after OK alone, so a Cancel brings the warning again next time. Once accepted,
            // it is not repeated while the flag stays set.
            s_.ArrowWarned = -1;
        }
    }
    SwitchOneResult(s_, s_.CurBoard, row);
    showRowPairs(ClickRow);
}

void TravellerWindow::mnuReplaceClickClick()
{
    if (!boardShown())
        return;
    if (s_.ReplaceWarned == 0 && controlSoftwareRunning()) {
        const QString t = Options().terminalWord();
        const QString warning = "Warning - if you change the pair numbers you will get a warning\r\nwhen you read data "
                                "from the " +
                                t + "s for the scores where you have changed the movement\r\n\r\nThis is because the "
                                    "movement will no longer match that in the " +
                                t + "s";
        // Cancel on the warning cancels the replacement.
        if (App().prompter->message(warning, Buttons::OKCancel, Icon::Information) != Answer::OK)
            return;
    }
    // The warning stays away from here on until reopenTerminals clears the flag.
    s_.ReplaceWarned = -1;
    const int row = ClickRow + 1;
    const int side = ClickSide == 2 ? 2 : 1;
    const int b = s_.CurBoard;
    const int shown = ShownPairNumber(s_, s_.TravPairs(b, row, side), side);
    const QString prompt = "Replace " + PairSideWord(s_, side) + QString::number(shown) + " with";
    int typed = 0;
    // An answer out of range asks again, without a message. An empty answer or Cancel ends the
    // command with the pairs as they were.
    for (;;) {
        const std::optional<int> n = AskWholeNumber(prompt);
        if (!n)
            return;
        if (*n > 0 && *n <= ReplaceLimit(s_)) {
            typed = *n;
            break;
        }
    }
    // The replacement can change a second row of the board. otherRow gives it counted from 1, so 5
    // redraws index 4; 0 means that there is none.
    const ReplaceOutcome out = ReplacePair(s_, b, row, side, typed);
    showRowPairs(ClickRow);
    if (out.otherRow > 0)
        showRowPairs(out.otherRow - 1);
}

// ---- Arrow switch of rounds ----

void TravellerWindow::mnuArrowClick()
{
    TickListRequest &tick = TheTickList();
    tick.dim(s_.NumRounds);
    int count = 0;
    int switched = 0;
    for (int i = 1; i <= s_.NumRounds; ++i) {
        // Rounds not played are left out, so a place in the list need not be the round's number:
        // without round 3, the third item is round 4. The round is therefore read back from the
        // item's text below.
        if (s_.RoundNotPlayed.inRange(i) && s_.RoundNotPlayed(i) != 0)
            continue;
        ++count;
        tick.TickItems[count] = QString::number(i);
        tick.Ticked[count] = s_.RoundArrow.inRange(i) && s_.RoundArrow(i) > 0 ? 1 : 0;
        // Rounds marked by the window's opening come ticked but are applied
        // as new switches.
        if (s_.OneWinnerArrow != 0 && s_.RoundArrow.inRange(i))
            s_.RoundArrow(i) = 0;
        // Counted after the reset above, so rounds marked by the window's opening do not count as
        // switched and the question about the tables can still come.
        if (s_.RoundArrow.inRange(i) && s_.RoundArrow(i) > 0)
            ++switched;
    }
    tick.TickCount = count;
    // The mode is chosen while no round is switched; with one already switched it stays as it was.
    // The question makes sense when some tables but not all have stationary pairs; otherwise mode
    // 1 stands.
    if (switched == 0) {
        s_.ArrowMode = 1;
        if (s_.ArrowTables > 0 && s_.ArrowTables < s_.NumTables) {
            const Answer a = App().prompter->message(
                "There are " + QString::number(s_.ArrowTables) +
                    " tables with stationary pairs\r\nDo you wish to arrow switch at these tables only?",
                Buttons::YesNoCancel, Icon::None, "Arrow switch");
            if (a == Answer::Cancel)
                return;
            s_.ArrowMode = a == Answer::Yes ? 2 : 1;
        }
    }
    tick.TickCaption = "Arrow Switch";
    if (s_.ArrowMode == 2)
        tick.TickCaption += " (only at tables with stationary pairs)";
    tick.TickPrompt = "Tick the rounds to be arrow switched";
    if (!ShowTickList(this))
        return;

    QList<int> rounds;
    for (int j = 1; j <= tick.TickCount; ++j) {
        const int r = tick.TickItems[j].toInt();
        // Both sides are brought to 0 or 1 and compared, so the list gets the rounds whose tick
        // was changed, on or off. A round switched and still ticked is 1 and 1 and stays out.
        const int now = s_.RoundArrow.inRange(r) && s_.RoundArrow(r) > 0 ? 1 : 0;
        if (now != (tick.Ticked[j] != 0 ? 1 : 0))
            rounds << r;
    }
    s_.BMUpdateFromRound = 0;
    if (!rounds.isEmpty()) {
        // The rounds are in rising order, so the first is the earliest one the terminals need to
        // hear of. With no change there is no question.
        s_.BMUpdateFromRound = rounds.first();
        if (BMsession())
            return;
    }
    for (int r : rounds)
        SwitchRound(s_, r);
    if (boardShown())
        for (int i = 0; i < static_cast<int>(rows_.size()); ++i)
            showRowPairs(i);
    if (s_.BMUpdate != 0) {
        FillRoundBoards(s_);
        if (TheTravellerHooks().updateRoundData)
            TheTravellerHooks().updateRoundData(s_);
    }
    SaveResultsFile(s_);
    if (s_.OneWinnerArrow != 0)
        return;
    txtBoard->setFocus();
    if (controlSoftwareRunning())
        reopenTerminals();
}

// ---- Rounds played and boards per round ----

void TravellerWindow::mnuRoundsPlayedClick()
{
    FillRoundBoards(s_);
    TickListRequest &tick = TheTickList();
    tick.dim(s_.NumRounds);
    for (int i = 1; i <= s_.NumRounds; ++i) {
        tick.TickItems[i] = QString::number(i);
        // RoundNotPlayed holds 0 or 1 and the tick is its opposite: 0 gives 1, ticked as played. A
        // round outside the array counts as played.
        tick.Ticked[i] = 1 - (s_.RoundNotPlayed.inRange(i) ? s_.RoundNotPlayed(i) : 0);
    }
    tick.TickCount = s_.NumRounds;
    tick.TickCaption = "Rounds Played";
    tick.TickPrompt = "Tick the rounds to be played";
    if (!ShowTickList(this))
        return;
    // The plan sorts the ticks into rounds to change and rounds refused. The rounds are flipped
    // further down, so the question about the terminals still comes before the first change.
    const RoundsPlayedPlan plan = PlanRoundsPlayed(s_, tick.Ticked);
    s_.BMUpdateFromRound = 0;
    if (!plan.changed.isEmpty()) {
        s_.BMUpdateFromRound = plan.changed.first();
        if (BMsession())
            return;
    }
    for (int r : plan.changed)
        s_.RoundNotPlayed(r) = 1 - s_.RoundNotPlayed(r);
    refreshRowEnabled();
    if (!plan.refused.isEmpty())
        App().prompter->message(RoundsRefusedMessage(plan.refused));
    SaveResultsFile(s_);
    if (s_.BMUpdate != 0 && TheTravellerHooks().updateRoundData)
        TheTravellerHooks().updateRoundData(s_);
    if (controlSoftwareRunning())
        reopenTerminals();
}

void TravellerWindow::mnuBoardsPerRoundClick()
{
    const QString t = Options().terminalWord();
    if (!controlSoftwareRunning()) {
        App().prompter->message("The " + t + " Control Software must be running to use this feature");
        return;
    }
    // Rounds up to the last one with a result are closed to changes; at 0 all rounds are open.
    const int last = LastRoundWithResult(s_);
    if (last >= s_.NumRounds) {
        App().prompter->message("You already have results for every round and so cannot make changes");
        return;
    }
    const QString intro = "This option only makes sense for certain types of movement such as \r\n"
                          "American Whist league displacement\r\n"
                          "where you could play 3 boards/round (say) in the first half\r\n"
                          "and 2 boards/round in the second half\r\n\r\nDo you wish to continue?";
    if (App().prompter->message(intro, Buttons::YesNo) != Answer::Yes)
        return;
    const QString most = QString::number(s_.BoardsPerRound);
    QString prompt = "You can set the number of boards per round to be between 1 and " + most;
    if (last > 0)
        prompt += "\r\n\r\nResults have already been entered up to round " + QString::number(last) +
                  "\r\nso you can make changes from round " + QString::number(last + 1) + " onwards";
    prompt += "\r\n\r\nHow many boards per round do you want to play for the rounds you select?";
    int n = 0;
    for (;;) {
        const std::optional<int> answer = AskWholeNumber(prompt);
        if (!answer)
            return;
        if (*answer > 0 && *answer <= s_.BoardsPerRound) {
            n = *answer;
            break;
        }
        App().prompter->message("The number of boards bust be between 1 and " + most);
    }
    TickListRequest &tick = TheTickList();
    // With 9 rounds and results up to round 4 the list has 5 items, rounds 5 to 9, all ticked to
    // start with. Item j stands for round last + j.
    const int count = s_.NumRounds - last;
    tick.dim(count);
    for (int j = 1; j <= count; ++j) {
        tick.TickItems[j] = QString::number(last + j);
        tick.Ticked[j] = 1;
    }
    tick.TickCount = count;
    tick.TickCaption = "Boards per round";
    tick.TickPrompt = "Change to " + QString::number(n) + " boards per round for the selected rounds";
    if (!ShowTickList(this))
        return;
    FillRoundBoards(s_);
    s_.BMUpdateFromRound = 0;
    for (int j = 1; j <= tick.TickCount; ++j) {
        if (tick.Ticked[j] == 0)
            continue;
        const int round = tick.TickItems[j].toInt();
        // Items are in round order, so the first ticked one is the earliest round to update. It
        // stays 0 if nothing is ticked, and the terminals are then not told.
        if (s_.BMUpdateFromRound == 0)
            s_.BMUpdateFromRound = round;
        if (s_.RoundBoards.inRange(round))
            s_.RoundBoards(round) = n;
    }
    SaveResultsFile(s_);
    if (s_.BMUpdateFromRound == 0)
        return;
    if (TheTravellerHooks().updateRoundData)
        TheTravellerHooks().updateRoundData(s_);
    reopenTerminals();
}

// ---- Convert to single winner ----

void TravellerWindow::mnuConvertClick()
{
    if (s_.Winners != 2)
        return;
    if (s_.CurSection != 0 &&
        App().prompter->message("Are you sure you want to change to a single winner?\r\nNote - this cannot be undone",
                                Buttons::YesNo, Icon::Question) != Answer::Yes)
        return;
    s_.BMUpdate = 0;
    if (controlSoftwareRunning()) {
        bool entered = false;
        // CountBoardEntries must run for a board before its BoardEntries is read. The search ends
        // at the first board with an entry, as one is enough to bring the question about rounds.
        for (int b = 1; b <= s_.NumBoards && !entered; ++b) {
            CountBoardEntries(s_, b);
            entered = s_.BoardEntries(b) > 0;
        }
        // Round 1 covers the whole session and stands if nothing has been entered; otherwise the
        // user names the round below. It is set before BMsession, whose question shows it.
        s_.BMUpdateFromRound = 1;
        if (BMsession())
            return;
        if (entered) {
            const QString q = "Some scores have already been entered.\r\n\r\nYou can only update the movement once a "
                              "round is completed\r\nand the next round has not been started.\r\n\r\nDo you wish to "
                              "proceed?";
            if (App().prompter->message(q, Buttons::YesNo) != Answer::Yes)
                return;
            for (;;) {
                const std::optional<QString> answer =
                    App().prompter->input("From which round do you want to update the " + Options().terminalWord() + "s?");
                if (!answer || answer->isEmpty())
                    return;
                const double v = Val(*answer);
                // The answer is rounded to the nearest whole number, so 2.6 becomes 3. A million
                // or more becomes 0 and is refused like 0 itself, which keeps the conversion
                // within range.
                const int round = std::fabs(v) < 1e6 ? static_cast<int>(std::lround(v)) : 0;
                if (round >= 1 && round <= s_.NumRounds) {
                    s_.BMUpdateFromRound = round;
                    break;
                }
                App().prompter->message("Round must be between 1 and " + QString::number(s_.NumRounds));
            }
        }
        s_.BMUpdate = -1;
    }
    // The questions all come before this point, so giving up at any of them leaves the movement
    // with two winners.
    ConvertMovementToSingleWinner(s_);
    // The movement now has one winner: there is nothing left to convert, and arrow switching
    // becomes possible.
    mnuConvert->setEnabled(false);
    mnuArrow->setEnabled(true);
    if (boardShown())
        ShowBoard();
    if (s_.BMUpdate != 0) {
        FillRoundBoards(s_);
        if (TheTravellerHooks().updateRoundData)
            TheTravellerHooks().updateRoundData(s_);
    }
    SaveResultsFile(s_);
    if (controlSoftwareRunning())
        reopenTerminals();
}
