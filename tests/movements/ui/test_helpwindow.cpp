// The movement help window, driven through its named controls.
#include "activewindow.h"
#include "movementtestutil.h"
#include "testapp.h"

#include "engine/sessionstate.h"
#include "movements/movementfile.h"
#include "movements/ui/movementhelpwindow.h"
#include "movements/movementhooks.h"

#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

// The fixture keeps one session that setUp() fills and every window is built on. Changes a test
// makes to s after the window exists still show at the next Display(), so s has to outlive the
// window. Members are built in order, so the TestApp is there before the session and goes after
// it.
struct HelpWindowTest : ::testing::Test {
    TestApp app;
    SessionState s;

    HelpWindowTest() { app.seed("movement"); }

    // A session set up on a movement file as the commit leaves it.
    void setUp(const QString &path, int boardsPerRound, int tables = 0)
    {
        // GoogleTest does not call this helper by itself, as its own hook is spelled SetUp. The
        // movement is loaded twice: the first pass, with no table count, gives NumSets, from which
        // the table and pair counts follow, and the second loads it again with those counts in
        // place.
        s.NumTables = 0;
        ASSERT_TRUE(LoadMovement(s, path));
        // Tables normally equal board sets. A relay movement has more sets than tables, so its
        // test passes the count itself.
        s.NumTables = tables ? tables : s.NumSets;
        s.NumPairs = 2 * s.NumTables;
        ASSERT_TRUE(LoadMovement(s, path));
        s.BoardsPerRound = boardsPerRound;
        s.NumBoards = s.NumSets * boardsPerRound;
        // The arrays are sized here, after the loads have set the round and table counts and
        // before a test writes to RoundArrow or RoundNotPlayed.
        s.DimSessionArrays();
        const bool reloaded = ReloadMovementPairs(s);
        // A failed reload is accepted only when the movement is reported as damaged, which the
        // test with the cut pair table relies on.
        ASSERT_TRUE(reloaded || MovementDamaged(s));
    }
    QString shipped(const QString &name) { return app.dataFolder() + "/movement/" + name; }

    // Rows count from 0 and tables from 1, so "lblNS" with row 6 finds lblNS6, the cell of table
    // 7. The result is null when the window has no such row, and tests use that to check that a
    // row is absent.
    static QLabel *cell(QWidget &w, const char *column, int row)
    {
        return w.findChild<QLabel *>(QString("%1%2").arg(column).arg(row));
    }
    static QStringList summary(QWidget &w)
    {
        QStringList out;
        auto *list = w.findChild<QListWidget *>("lstDetails");
        for (int i = 0; i < list->count(); ++i)
            out << list->item(i)->text();
        return out;
    }
    // The colour comes from the label's palette, not from drawn pixels, so it can be checked on a
    // window that was never shown.
    static QColor background(QLabel *l) { return l->palette().color(QPalette::Window); }
};

}  // namespace

TEST_F(HelpWindowTest, SummaryOfAHalfTableTwoWinnerMitchell)
{
    setUp(shipped("MITCH06H.CTM"), 3);
    MovementHelpWindow w(s);
    EXPECT_EQ(w.windowTitle(), "Movement Help");
    const QStringList lines = summary(w);
    ASSERT_EQ(lines.size(), 4);
    // The shipped description pads a one-digit table count for the list's order.
    EXPECT_EQ(lines[0], QString("6") + QChar(0xBD) + " tables: Mitchell  6" + QChar(0xBD) + " tables : 2 winners");
    EXPECT_EQ(lines[1], "21 boards in play");
    // A pair that sits out misses one round of 3 boards, hence 21 - 3 = 18.
    EXPECT_EQ(lines[2], "7 rounds of 3 boards = 21 boards to be played (18 for sitting out pairs)");
    EXPECT_EQ(lines[3], "Sitout - no pair at table 7 North/South");
    // The sit-out pair's seat is pale yellow in every round.
    for (int round = 1; round <= 7; ++round) {
        w.Display(round);
        EXPECT_EQ(background(cell(w, "lblNS", 6)), QColor(255, 255, 192)) << round;
        EXPECT_NE(background(cell(w, "lblEW", 6)), QColor(255, 255, 192)) << round;
    }
}

TEST_F(HelpWindowTest, SummaryOfAOneWinnerHowellWithArrowSwitches)
{
    setUp(shipped("HOWELL08.CTH"), 3);
    s.RoundArrow(2) = 1;
    s.RoundArrow(4) = 1;
    // Marking round 4 as not played leaves rounds 1 to 3, so the summary counts 3 x 3 = 9 boards.
    // Round 4 is still listed among the arrow switch rounds.
    s.RoundNotPlayed(4) = 1;
    s.ArrowMode = 2;
    s.ArrowTables = 3;
    MovementHelpWindow w(s);
    const QStringList lines = summary(w);
    ASSERT_EQ(lines.size(), 4);
    EXPECT_EQ(lines[0], "4 tables: Howell 4 tables - 8 pairs : 1 winner");
    EXPECT_EQ(lines[2], "3 rounds of 3 boards = 9 boards to be played : no sitout");
    EXPECT_EQ(lines[3], "Arrow switch rounds 2, 4 - at 3 table(s) only");
    // Arrow-switched round, switched at every table: red table cells.
    s.ArrowMode = 1;
    // Display() reads the arrow mode afresh, so the change made after construction takes effect
    // without a new window.
    w.Display(2);
    EXPECT_EQ(background(cell(w, "lblTable", 0)), QColor(255, 0, 0));
    w.Display(1);
    EXPECT_EQ(background(cell(w, "lblTable", 0)), QColor(192, 192, 192));
}

TEST_F(HelpWindowTest, TeamsSummaryHasNoWinners)
{
    setUp(shipped("TEAMS2.CTT"), 6);
    MovementHelpWindow w(s);
    const QStringList lines = summary(w);
    EXPECT_EQ(lines[0], "4 tables: Teams - 2 teams a club, home v away");
    EXPECT_EQ(lines.last(), "No arrow switch (other than built into the movement)");
    // The two tables of a match share their boards.
    EXPECT_EQ(background(cell(w, "lblBoards", 0)), QColor(255, 192, 192));
}

TEST_F(HelpWindowTest, RelayRowsAndRoundSteps)
{
    QDir().mkpath(app.dataFolder() + "/movement");
    QFile::copy(TestApp::testData("movements/relay6.CT7"), shipped("relay6.CT7"));
    // The table count must be given: by default setUp() would take seven tables from the seven
    // sets, and no set would be left to rest on a relay.
    setUp(shipped("relay6.CT7"), 3, 6);  // seven sets on six tables
    MovementHelpWindow w(s);
    w.show();
    // One relay row under table 6 and no other extra row.
    EXPECT_EQ(w.RelaySets[6], 1);
    EXPECT_EQ(cell(w, "lblTable", 6)->text(), "1 relay");
    // Set n holds boards 3(n - 1) + 1 to 3n here, so the resting set 7 is 19-21 and set 6 at table
    // 6 is 16-18.
    EXPECT_EQ(cell(w, "lblBoards", 6)->text(), "19-21");
    EXPECT_EQ(cell(w, "lblTable", 7), nullptr);
    EXPECT_EQ(cell(w, "lblTable", 5)->text(), "6");
    EXPECT_EQ(cell(w, "lblBoards", 5)->text(), "16-18");

    auto *box = w.findChild<QLineEdit *>("txtRound");
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->text(), "1");
    box->setFocus();
    QTest::keyClick(box, Qt::Key_Plus);
    EXPECT_EQ(box->text(), "2");
    // In round 2 set 7 has come into play at table 6 and set 1 rests in its place.
    EXPECT_EQ(cell(w, "lblBoards", 6)->text(), "1-3");
    EXPECT_EQ(cell(w, "lblBoards", 5)->text(), "19-21");
    // "-" on round 1 goes to the last round, "+" on the last to round 1.
    QTest::keyClick(box, Qt::Key_Minus);
    // Two steps back from round 2: the first reaches round 1, the second wraps to round 7.
    QTest::keyClick(box, Qt::Key_Minus);
    EXPECT_EQ(box->text(), "7");
    // The "=" key steps forward just as "+" does.
    QTest::keyClick(box, Qt::Key_Equal);
    EXPECT_EQ(box->text(), "1");
    EXPECT_EQ(app.prompter.beeps, 0);

    // Typed rounds: digits are typed, letters beep, out-of-range beeps.
    struct Case {
        const char *typed;
        int beeps;
        const char *boards;  // table 1's boards after Enter
    } cases[] = {{"3", 0, "7-9"}, {"0", 1, nullptr}, {"8", 1, nullptr}, {"", 1, nullptr}, {"a", 2, nullptr}};
    for (const Case &c : cases) {
        app.prompter.beeps = 0;
        box->selectAll();
        QTest::keyClick(box, Qt::Key_Backspace);
        QTest::keyClicks(box, c.typed);
        QTest::keyClick(box, Qt::Key_Return);
        EXPECT_EQ(app.prompter.beeps, c.beeps) << c.typed;
        if (c.boards) {
            EXPECT_EQ(cell(w, "lblBoards", 0)->text(), c.boards) << c.typed;
        }
    }
    EXPECT_TRUE(box->text().isEmpty());  // the letter was not typed
    EXPECT_TRUE(app.prompter.texts().isEmpty());
}

TEST_F(HelpWindowTest, NoRelayRowsWhenBoardsMoveIrregularly)
{
    setUp(shipped("HOWELL12.CTH"), 2);
    MovementHelpWindow w(s);
    // The bound takes zero and negative entries alike, since only a positive count stands for
    // relay rows.
    for (int t = 1; t <= 6; ++t)
        EXPECT_LE(w.RelaySets[t], 0);
    EXPECT_EQ(cell(w, "lblTable", 5)->text(), "6");
    EXPECT_EQ(cell(w, "lblTable", 6), nullptr);
}

TEST_F(HelpWindowTest, SharedBoardsAtTheSitOutTable)
{
    // Tables 1 and 2 share set 1; table 2 holds the sit-out pair 4.
    SeatTable seats = {{{1, 1, 3}, {2, 1, 4}}, {{1, 4, 2}, {2, 3, 2}}, {{2, 5, 6}, {1, 5, 6}}};
    MovementText m;
    m.sets = 3;
    m.rows = 2;
    m.winners = 1;
    m.rounds = 2;
    m.phantom = 4;
    m.seats = seats;
    // The file's set counts are not those of the table: only the pair table matters here.
    const QString path = WriteMovement(app.dataFolder(), "share.CT3", m.text());
    // The session is filled by hand and LoadMovement() is not called, so the pair table the window
    // shows is exactly the one above.
    s.MovementPath = path;
    s.NumTables = 3;
    s.NumSets = 3;
    s.TravRows = 2;
    s.NumPairs = 6;
    s.NumRounds = 2;
    s.Winners = 1;
    s.Phantom = 4;
    s.BoardsPerRound = 2;
    s.NumBoards = 6;
    s.DimSessionArrays();
    // Tables and rounds are indexed from 1, the last index from 0: 0 is the board set, 1 the
    // North-South pair and 2 the East-West pair.
    s.Movement.redim(3, 2, 2);
    for (int t = 0; t < 3; ++t)
        for (int r = 0; r < 2; ++r)
            for (int k = 0; k < 3; ++k)
                s.Movement(t + 1, r + 1, k) = seats[t][r][k];
    MovementHelpWindow w(s);
    // Pair 4 changes seats, North-South at table 2 and then East-West at table 1, so the summary
    // names the missing pair and gives its seat for round 1 only.
    EXPECT_EQ(summary(w)[3], "Sitout - no pair 4 (round 1 - no pair at table 2 North/South)");
    EXPECT_EQ(cell(w, "lblBoards", 1)->text(), "none");
    // Table 1 shares only with the sit-out table, so it is not marked.
    EXPECT_NE(background(cell(w, "lblBoards", 0)), QColor(255, 192, 192));
    w.Display(2);
    // Round 2: tables 1 and 2 share set 2 and pair 4 sits East-West at table 1.
    EXPECT_EQ(background(cell(w, "lblEW", 0)), QColor(255, 255, 192));
    EXPECT_EQ(cell(w, "lblBoards", 0)->text(), "none");
}

TEST_F(HelpWindowTest, HelpTextByEitherNameWithMarkup)
{
    QDir().mkpath(app.dataFolder() + "/movement/help");
    QFile::copy(TestApp::testData("movements/mitchell3.CT3"), shipped("mitchell3.CT3"));
    struct Case {
        const char *helpName;
        bool drawn;
    } cases[] = {{"mitchell3.CT3", true}, {"hmitchell3.CT3", true}, {"HMITCHELL3.ct3", true}, {nullptr, false}};
    for (const Case &c : cases) {
        // The folder is emptied for each case so that only the name under test can be found, not a
        // copy left by the case before.
        QDir(app.dataFolder() + "/movement/help").removeRecursively();
        QDir().mkpath(app.dataFolder() + "/movement/help");
        if (c.helpName)
            QFile::copy(TestApp::testData("movements/help_mitchell3.txt"),
                        app.dataFolder() + "/movement/help/" + c.helpName);
        SessionState fresh;
        // The whole session is reset, or the MovementHelpPath found in the previous case would
        // carry over.
        s = fresh;
        setUp(shipped("mitchell3.CT3"), 2);
        MovementHelpWindow w(s);
        auto *picture = w.findChild<HelpTextView *>("Picture1");
        ASSERT_NE(picture, nullptr);
        if (!c.drawn) {
            EXPECT_TRUE(picture->lines().empty());
            // With no help file under either name, the path ends as the one with the "h" prefix.
            EXPECT_EQ(s.MovementHelpPath, app.dataFolder() + "/movement/help/hmitchell3.CT3");
            continue;
        }
        if (QString(c.helpName) == "mitchell3.CT3") {
            EXPECT_EQ(s.MovementHelpPath, app.dataFolder() + "/movement/help/mitchell3.CT3");
        }
        const auto &lines = picture->lines();
        ASSERT_EQ(lines.size(), 6u) << c.helpName;
        EXPECT_EQ(lines[0].text, "Light red line");
        EXPECT_EQ(lines[0].colour, QColor(255, 0, 0));
        EXPECT_EQ(lines[0].pointSize, 16);
        EXPECT_EQ(lines[1].text, "Ten point line");
        EXPECT_EQ(lines[1].pointSize, 10);
        EXPECT_EQ(lines[2].text, "Still light red");  // *X skipped, *C99 ignored
        // Colour carries on from line to line until a valid colour code changes it, so the ignored
        // code leaves this line red.
        EXPECT_EQ(lines[2].colour, QColor(255, 0, 0));
        EXPECT_EQ(lines[3].text, "Green line");       // *c3 ignored, "*C 2.5" is colour 2
        EXPECT_EQ(lines[3].colour, QColor(0, 128, 0));
        EXPECT_EQ(lines[4].text, "");
        EXPECT_EQ(lines[5].text, "After a blank");
        w.show();
        // repaint() paints at once, but only a visible widget, hence the show() before it. This
        // runs the drawing code; the picture itself is not compared.
        picture->repaint();
    }
    EXPECT_TRUE(app.prompter.texts().isEmpty());
}

TEST_F(HelpWindowTest, ClosingSetsCancelledUnlessNextWasPressed)
{
    setUp(shipped("MITCH07.CTM"), 3);
    {
        s.Cancelled = 0;
        MovementHelpWindow w(s);
        w.show();
        w.close();
        EXPECT_EQ(s.Cancelled, -1);
    }
    {
        s.Cancelled = 0;
        MovementHelpWindow w(s);
        // exec() blocks until the window closes, so the click is queued beforehand and runs inside
        // its event loop.
        QTimer::singleShot(0, &w, [&w] { w.findChild<QPushButton *>("cmdOK")->click(); });
        w.exec();
        EXPECT_EQ(s.Cancelled, 0);
        EXPECT_EQ(w.NextPressed, -1);
    }
    {
        // The value 5 is neither 0 nor -1, so it shows that the button leaves Cancelled alone and
        // does not reset it.
        s.Cancelled = 5;
        MovementHelpWindow w(s);
        w.findChild<QPushButton *>("cmdOK")->click();
        EXPECT_EQ(s.Cancelled, 5);  // "Next >" leaves it as it was
    }
}

// The round box's check belongs to a living window: destroying the window
// while the box holds the focus and a bad round must not run it.
TEST_F(HelpWindowTest, DestroyingTheWindowChecksNoRound)
{
    setUp(shipped("MITCH07.CTM"), 3);
    // The window is on the heap so that the test can delete it while the box still has the focus.
    auto *w = new MovementHelpWindow(s);
    ASSERT_TRUE(ShowActive(w));
    auto *round = w->findChild<QLineEdit *>("txtRound");
    round->setFocus();
    QApplication::processEvents();
    // Without the focus in the box, deleting the window would cause no loss of focus and the test
    // would prove nothing.
    ASSERT_EQ(QApplication::focusWidget(), round);
    // setText() bypasses the key handling, so the bad round gets in without Enter being pressed.
    // The beep count is cleared afterwards, leaving only what the deletion causes.
    round->setText("99");
    app.prompter.beeps = 0;
    delete w;
    EXPECT_EQ(app.prompter.beeps, 0);
}

TEST_F(HelpWindowTest, OpenedByShowMovementHelp)
{
    setUp(shipped("MITCH05.CTM"), 4);
    // The current context is copied and only its session pointer replaced, so the other entries
    // stay as TestApp left them.
    AppContext ctx = App();
    ctx.session = &s;
    SetApp(ctx);
    bool seen = false;
    // The timer is set before the call because ShowMovementHelp() returns only once the window is
    // closed. It hands out no pointer, so the window is looked up by type among the top-level
    // widgets.
    QTimer::singleShot(0, [&seen] {
        for (QWidget *w : QApplication::topLevelWidgets())
            if (auto *help = qobject_cast<MovementHelpWindow *>(w); help && help->isVisible()) {
                seen = true;
                help->close();
            }
    });
    ShowMovementHelp(nullptr);
    EXPECT_TRUE(seen);
    EXPECT_EQ(s.Cancelled, -1);
}

TEST_F(HelpWindowTest, DamagedPairTableShowsTheSummaryOnly)
{
    QString text = MitchellText(5).text();
    text.chop(12);  // the pair table ends early
    setUp(WriteMovement(app.dataFolder(), "cut.CT5", text), 2);
    ASSERT_TRUE(MovementDamaged(s));
    // A sit-out pair is set by hand so that the summary has one to report even though the pair
    // table is cut short.
    s.Phantom = 5;
    MovementHelpWindow w(s);
    EXPECT_EQ(summary(w).size(), 4);
    EXPECT_TRUE(summary(w)[3].startsWith("Sitout - no pair at table "));
    // The row's label still exists for a damaged table but stays blank, and no message is shown.
    EXPECT_TRUE(cell(w, "lblTable", 0)->text().isEmpty());
    EXPECT_TRUE(app.prompter.texts().isEmpty());
}
