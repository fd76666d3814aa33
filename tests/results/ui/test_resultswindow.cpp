// The results window, driven through its named controls.
#include "engine/calculate.h"
#include "engine/contractscore.h"
#include "engine/resultsfile.h"
#include "engine/sessionstate.h"
#include "members/membersfile.h"
#include "results/resultsdisplay.h"
#include "results/ui/resultswindow.h"
#include "results/resultshooks.h"
#include "core/settingsstore.h"
#include "printqstring.h"
#include "testapp.h"

#include <QCheckBox>
#include <QFile>
#include <QGroupBox>
#include <QAction>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <gtest/gtest.h>

namespace {

// A test builds a one-table-a-side match with Match(), changes the session where it needs another
// kind of event, recalculates, and only then opens the window, which reads the session as it
// stands.
struct Window : ::testing::Test {
    TestApp app;
    // Declared after app, because members are initialised in order and this one needs the folder
    // app provides.
    SettingsStore settings{app.settingsFolder()};
    SessionState s;

    void SetUp() override
    {
        // The window reaches its settings through App(), so the fixture's store has to be in place
        // before a test opens one.
        App().settings = &settings;
        settings.setAppName(SettingsStore::AppNameFor(app.dataFolder()));
    }
    // The hooks are shared by all tests, and the functions set here capture a test's locals by
    // reference; one left behind would refer to a counter that is gone.
    void TearDown() override { TheResultsHooks().uploadResults = nullptr; }

    // One team a side over 24 boards: away pairs 1 and 2, home pairs 3 and 4.
    // Table 1 is away 1 (NS) v home 3; table 2 home 4 (NS) v away 2.
    void Match(const std::vector<int> &boardsPlayed)
    {
        s.NumTables = 2;
        s.NumTeams = 1;
        s.NumPairs = 4;
        s.NumSets = 24;
        s.BoardsPerRound = 1;
        s.NumBoards = 24;
        s.TravRows = 2;
        s.NumRounds = 1;
        s.Winners = 2;
        s.TeamsScoring = 2;
        s.ScoreMethod = "Butler";
        s.MovementDesc = "Teams of 4";
        s.T8Captions = {"1 teams of 4", "Teams of 4", "Cross-Imp"};
        s.SessionDate = QDate(2026, 12, 14);
        // The counts are set before this call and the traveller cells filled after it.
        s.DimSessionArrays();
        for (int b = 1; b <= 24; ++b) {
            s.TravPairs(b, 1, 0) = 1;
            s.TravPairs(b, 1, 1) = 1;
            s.TravPairs(b, 1, 2) = 3;
            s.TravPairs(b, 2, 0) = 1;
            s.TravPairs(b, 2, 1) = 4;
            s.TravPairs(b, 2, 2) = 2;
            for (int r = 1; r <= 2; ++r)
                for (int f = 1; f <= 2; ++f)
                    s.TravScore(b, r, f) = Value::null();  // no result yet
        }
        // The away side gains at both tables: pair 1 has 420 North-South at table 1 and pair 2 has
        // 400 East-West at table 2, together 820 on each board played. The two sides of a row are
        // negatives of each other.
        for (int b : boardsPlayed) {
            s.TravScore(b, 1, 1) = Value(420);
            s.TravScore(b, 1, 2) = Value(-420);
            s.TravScore(b, 2, 1) = Value(-400);
            s.TravScore(b, 2, 2) = Value(400);
            s.TravText(b, 1, 0) = "4S";
            s.TravText(b, 2, 0) = "4S";
        }
        BuildResultsFileName(s);
        // Prompts are off for this calculation, as most boards may lack a result, and on again
        // afterwards, so a test can notice a question the window asks.
        s.CalcPrompts = 0;
        CalculateSession(s);
        s.CalcPrompts = -1;
        // Leaves a results file on disk; tests that ask whether the window saves delete it first.
        SaveResultsFile(s);
    }

    template <typename T>
    static T *child(QWidget &w, const QString &name)
    {
        // findChild searches nested children as well, so a control inside a group box is found by
        // its name alone.
        T *c = w.findChild<T *>(name);
        EXPECT_NE(c, nullptr) << name.toStdString();
        return c;
    }
};

TEST_F(Window, SecondHalfResultOpensOnFinalAndOffersTheUpload)
{
    // Board 13 is the first of the second half, as 24 boards split 12 and 12. This single result
    // is enough for the match to count as two halves played.
    Match({13});
    int offered = 0;
    TheResultsHooks().uploadResults = [&](QWidget *) { ++offered; };
    ResultsWindow w(s);
    EXPECT_EQ(child<QLabel>(w, "lblResults")->text(), "Final Results");
    EXPECT_TRUE(child<QRadioButton>(w, "optSess(0)")->isChecked());
    EXPECT_TRUE(child<QRadioButton>(w, "optSess(2)")->isEnabled());
    EXPECT_EQ(s.HalvesPlayed, 2);
    // The net box matches the engine's match total.
    ResultsDisplay d = DisplayResults(s, 2);
    // The expected figure comes from DisplayResults, so this checks that the window shows the
    // engine's result without fixing a number here.
    EXPECT_EQ(child<QLabel>(w, "lblImp(0)")->text(), d.net[0]);
    EXPECT_EQ(child<QLabel>(w, "lblTeam(0)")->text(), "Home team");
    w.close();
    EXPECT_EQ(offered, 1);
}

TEST_F(Window, FirstHalfOnlyOpensOnTheFirstHalf)
{
    std::vector<int> first;
    // Boards 1 to 12 fill the first half exactly and leave the second without a result, so neither
    // the final view nor the second half can be chosen.
    for (int b = 1; b <= 12; ++b)
        first.push_back(b);
    Match(first);
    int offered = 0;
    TheResultsHooks().uploadResults = [&](QWidget *) { ++offered; };
    ResultsWindow w(s);
    EXPECT_EQ(child<QLabel>(w, "lblResults")->text(), "1st Half Results");
    EXPECT_FALSE(child<QRadioButton>(w, "optSess(0)")->isEnabled());
    EXPECT_FALSE(child<QRadioButton>(w, "optSess(2)")->isEnabled());
    auto *flex = child<QTableWidget>(w, "Flex");
    // Two columns come before the boards, so board b stands in column b + 1: board 1 in column 2
    // and board 12 in column 13.
    EXPECT_EQ(flex->horizontalHeaderItem(2)->text(), "1");
    EXPECT_EQ(flex->horizontalHeaderItem(13)->text(), "12");
    w.close();
    EXPECT_EQ(offered, 0);
}

TEST_F(Window, ScoringMethodIsStoredAndSaved)
{
    Match({1, 2, 13});
    ResultsWindow w(s);
    // With the file gone, finding it after the click proves that the click saved the session.
    QFile::remove(ResultsFilePath(s));
    child<QRadioButton>(w, "optScoring(2)")->click();
    EXPECT_EQ(s.T8Scoring, 2);
    EXPECT_EQ(settings.read("KVW", "T8Scoring"), "2");
    EXPECT_TRUE(QFile::exists(ResultsFilePath(s)));
    // The window is never shown in this test, so isVisible() would be false for everything;
    // isVisibleTo() tells whether the control would appear with the window.
    EXPECT_TRUE(child<QCheckBox>(w, "chkXImp")->isVisibleTo(&w));
    EXPECT_FALSE(child<QGroupBox>(w, "fraImpScale")->isVisibleTo(&w));

    child<QRadioButton>(w, "optScoring(1)")->click();
    EXPECT_TRUE(child<QGroupBox>(w, "fraImpScale")->isVisibleTo(&w));
    // Removed again, because the scoring clicks above have already written it.
    QFile::remove(ResultsFilePath(s));
    child<QRadioButton>(w, "optImpScale(1)")->click();
    EXPECT_EQ(s.ImpScale, -1);
    EXPECT_EQ(settings.read("KVW", "ImpScale"), "-1");
    EXPECT_TRUE(QFile::exists(ResultsFilePath(s)));
    child<QRadioButton>(w, "optImpScale(0)")->click();
    EXPECT_EQ(settings.read("KVW", "ImpScale"), "0");
}

TEST_F(Window, PairsScoresRecalculateWithoutSaving)
{
    Match({1, 13});
    ResultsWindow w(s);
    // Here the file has to stay away: choosing the pairs' scoring recalculates but, unlike the
    // match's scoring method, does not save.
    QFile::remove(ResultsFilePath(s));
    child<QRadioButton>(w, "optPairsScores(0)")->click();
    EXPECT_EQ(s.ScoreMethod, "Cross-Imp");
    EXPECT_TRUE(app.prompter.texts().isEmpty());  // no questions although boards lack results
    EXPECT_FALSE(QFile::exists(ResultsFilePath(s)));
    auto *flex = child<QTableWidget>(w, "Flex");
    EXPECT_FALSE(flex->findItems("CROSS IMPS", Qt::MatchExactly).isEmpty());
}

// A teams match shows its pairs by Butler IMPs unless they are scored by
// cross-IMPs: "Pairs" and "Aggregate" turn into "Butler" on opening, scored
// to the Butler method's own precision (an aggregate's step of 10 would round
// the IMPs to tens). A pairs session keeps its method.
TEST_F(Window, OpeningScoresAMatchsPairsByImps)
{
    struct Case {
        bool teams;
        QString method, shown;
        const char *ticked;  // the "Pairs Scores" button selected, if any
    } cases[] = {
        {true, "Pairs", "Butler", "optPairsScores(1)"},     {true, "Aggregate", "Butler", "optPairsScores(1)"},
        {true, "Butler", "Butler", "optPairsScores(1)"},    {true, "Cross-Imp", "Cross-Imp", "optPairsScores(0)"},
        {false, "Pairs", "Pairs", nullptr},                 {false, "Aggregate", "Aggregate", nullptr},
        {false, "Cross-Imp", "Cross-Imp", "optPairsScores(0)"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.method.toStdString() + (c.teams ? " match" : " pairs"));
        Match({1, 13});
        // Match() sets up a teams match; without teams scoring and with another movement, the same
        // boards become a pairs session.
        if (!c.teams) {
            s.TeamsScoring = 0;
            s.MovementDesc = "Howell";
        }
        // The session is scored fully by the case's method, precision included, before the window
        // opens, so a match's change to Butler has to set a new precision and score again.
        s.ScoreMethod = c.method;
        SetMethodPrecision(s);
        s.CalcPrompts = 0;
        CalculateSession(s);
        ResultsWindow w(s);
        EXPECT_EQ(s.ScoreMethod, c.shown);
        // A null entry means neither button may be ticked, which is why it is tested before the
        // names are compared.
        for (const char *button : {"optPairsScores(0)", "optPairsScores(1)"})
            EXPECT_EQ(child<QRadioButton>(w, button)->isChecked(), c.ticked && QString(c.ticked) == button)
                << button;
        if (c.shown == "Butler") {
            // Each pair's total is the sum of its IMPs (9 a board here), not
            // rounded to the step of the method it came from.
            for (int p = 1; p <= s.NumPairs; ++p) {
                double sum = 0;
                for (int b = 1; b <= s.NumBoards; ++b)
                    if (!s.PairBoardResult(b, p).isNull() && !s.PairBoardResult(b, p).isEmpty())
                        sum += s.PairBoardResult(b, p).toDouble();
                // With boards 1 and 13 at 9 IMPs each, a pair's total is 18 or -18; a step of 10
                // left over from an aggregate would turn it into 20 or -20.
                EXPECT_NEAR(s.PairAdjValue(p), sum, 0.001) << p;
                // A sum of zero would agree with a total that was never worked out.
                EXPECT_NE(sum, 0) << p;
            }
            auto *flex = child<QTableWidget>(w, "Flex");
            EXPECT_FALSE(flex->findItems("BUTLER SCORES", Qt::MatchExactly).isEmpty());
        }
    }
}

TEST_F(Window, AwayTeamAndOmitOptions)
{
    Match({1, 13});
    ResultsWindow w(s);
    child<QRadioButton>(w, "optOrder(0)")->click();
    // Side 1 is the away team, whose pairs have the lower numbers, so the grid's first row is pair
    // 1.
    EXPECT_EQ(w.shownSide(), 1);
    auto *flex = child<QTableWidget>(w, "Flex");
    EXPECT_EQ(flex->item(0, 1)->text(), "1");  // the away side's first pair
    child<QCheckBox>(w, "chkSimple")->click();
    EXPECT_EQ(s.OmitOptions[0], -1);
    EXPECT_EQ(settings.read("KVW", "Simple"), "-1");
}

TEST_F(Window, PairsSessionShowsTheRanking)
{
    Match({1, 2});
    // Turning teams scoring off and calculating again makes the match's boards a pairs session;
    // the ranking then takes the first grid and the second is hidden.
    s.TeamsScoring = 0;
    s.ScoreMethod = "Pairs";
    s.CalcPrompts = 0;
    CalculateSession(s);
    ResultsWindow w(s);
    EXPECT_EQ(s.ScoreMethod, "Pairs");
    auto *flex = child<QTableWidget>(w, "Flex");
    EXPECT_EQ(flex->horizontalHeaderItem(0)->text(), "Place");
    EXPECT_GT(flex->rowCount(), 0);
    EXPECT_FALSE(child<QTableWidget>(w, "Flex2")->isVisibleTo(&w));
}

// A pairs session shows none of the match's parts: no caption of a half, no
// Imps and Net headings, no team printouts; compact rows.
TEST_F(Window, PairsSessionLayout)
{
    Match({1, 2});  // first-half boards only, as a match would open on its first half
    s.TeamsScoring = 0;
    s.MovementDesc = "Howell";
    s.ScoreMethod = "Butler";
    s.CalcPrompts = 0;
    CalculateSession(s);
    ResultsWindow w(s);
    for (const char *name : {"lblResults", "Label3", "Label1", "lblImp(0)", "lblGross(0)", "Frame1", "Frame3"})
        EXPECT_FALSE(child<QWidget>(w, name)->isVisibleTo(&w)) << name;
    EXPECT_FALSE(child<QPushButton>(w, "cmdResults(0)")->isVisibleTo(&w));
    EXPECT_FALSE(child<QPushButton>(w, "cmdResults(1)")->isVisibleTo(&w));
    for (const char *name : {"mnuPrint(1)", "mnuPrint(2)"})
        EXPECT_FALSE(child<QAction>(w, name)->isVisible()) << name;
    // Although only first-half boards have results, a pairs session stays on the whole event,
    // which is part 0.
    EXPECT_EQ(s.HalfShown, 0);
    auto *flex = child<QTableWidget>(w, "Flex");
    ASSERT_GT(flex->rowCount(), 0);
    // Allows at most 8 pixels beyond the height of one line of text.
    EXPECT_LE(flex->rowHeight(0), flex->fontMetrics().height() + 8);
    // Under Butler scoring the ranking has no percentage column.
    for (int c = 0; c < flex->columnCount(); ++c)
        EXPECT_NE(flex->horizontalHeaderItem(c)->text(), "%");
}

// Both players' names of a pair read on one line in a row a line high, in
// the pairs' ranking and in the match's grids alike.
TEST_F(Window, NamesReadWholeOnOneLine)
{
    for (bool teams : {false, true}) {
        SCOPED_TRACE(teams ? "match" : "pairs");
        Match({1, 13});
        if (!teams) {
            s.TeamsScoring = 0;
            s.MovementDesc = "Howell";
        }
        const QStringList firsts = {"Bartholomew Featherstonehaugh", "Ann Lee", "Maximilian Cholmondeley-Warner",
                                    "Jo Ng"};
        // The partner of pair p is stored NumPairs places further on: pair 1 has its players at 1
        // and 5, pair 4 at 4 and 8.
        for (int p = 1; p <= 4; ++p) {
            s.PlayerNames(p, 1) = Value(firsts[p - 1]);
            s.PlayerNames(p + 4, 1) = Value("Wilhelmina Throckmorton-Smythe");
        }
        s.CalcPrompts = 0;
        CalculateSession(s);
        ResultsWindow w(s);
        // Shown for real, so that the columns and rows measured below have their final sizes.
        w.show();
        int names = 0;
        for (const char *grid : {"Flex", "Flex2"}) {
            auto *g = child<QTableWidget>(w, grid);
            if (!g->isVisibleTo(&w))
                continue;
            EXPECT_FALSE(g->wordWrap()) << grid;
            for (int r = 0; r < g->rowCount(); ++r)
                for (int c = 0; c < g->columnCount(); ++c) {
                    const QTableWidgetItem *item = g->item(r, c);
                    if (!item || !item->text().contains(" & "))
                        continue;
                    ++names;
                    // Measured in the item's own font, which may differ from the grid's.
                    const QFontMetrics fm(item->font());
                    EXPECT_FALSE(item->text().contains('\n'));
                    EXPECT_GE(g->columnWidth(c), fm.horizontalAdvance(item->text()))
                        << grid << " " << item->text().toStdString();
                    EXPECT_GE(g->rowHeight(r), fm.height()) << grid << " row " << r;
                }
        }
        // Guards against passing with no names found at all, as the checks above run only for
        // cells containing " & ".
        EXPECT_GE(names, 2);
        w.close();
    }
}

// The results page is the page of a match: a pairs session is not offered it.
TEST_F(Window, WebResultsPageOnlyForAMatch)
{
    int written = 0;
    TheResultsHooks().webResults = [&](QWidget *) { ++written; };
    // The match comes first and raises the count to 1; the pairs session's trigger must then leave
    // it at 1.
    for (bool teams : {true, false}) {
        Match({1, 13});
        if (!teams) {
            s.TeamsScoring = 0;
            s.MovementDesc = "Howell";
            s.CalcPrompts = 0;
            CalculateSession(s);
        }
        ResultsWindow w(s);
        QAction *page = child<QAction>(w, "mnuWebResults");
        EXPECT_EQ(page->isVisible() && page->isEnabled(), teams) << teams;
        EXPECT_EQ(w.findChild<QMenu *>("mnuWebPages")->menuAction()->isVisible(), teams) << teams;
        page->trigger();
        EXPECT_EQ(written, 1) << teams;
    }
    // Cleared here because TearDown resets only the upload hook, and this one refers to the local
    // counter.
    TheResultsHooks().webResults = nullptr;
}

TEST_F(Window, EmailListOfMembersWhoPlayed)
{
    Match({1});
    MembersTable &m = TheMembers();
    m.clear(13, 3);
    m.NumMembers = 3;
    // Index 0 is a filler, so member n stands at index n. Members 1 and 3 share a name, and
    // members 1 and 2 share an address.
    m.MemberNames = QStringList({"", "Ann Lee", "Bob Ray", "Ann Lee"});
    m.setCell(9, 1, "ann@example.org");
    m.setCell(9, 2, "ann@example.org");
    m.setCell(9, 3, "other@example.org");
    s.PlayerNames(1, 1) = Value("Ann Lee");
    s.PlayerNames(3, 1) = Value("Bob Ray");
    ResultsWindow w(s);
    w.onEmailMembers();
    // Ann Lee is taken from the first member of that name, so member 3's address is left out, and
    // the address she shares with Bob Ray is listed once.
    EXPECT_EQ(app.outside.clipboard, "ann@example.org");
    EXPECT_EQ(app.prompter.lastText(), "The email addresses have been written to the clipboard");

    // Both members found by name now lack an address. Member 3 still has one, yet it is not used
    // in their place.
    m.setCell(9, 1, "");
    m.setCell(9, 2, "");
    // A marker value shows that the clipboard is left alone when there is nothing to copy.
    app.outside.clipboard = "kept";
    w.onEmailMembers();
    EXPECT_EQ(app.prompter.lastText(), "No email addresses are available for members who played in this event");
    EXPECT_EQ(app.outside.clipboard, "kept");
    // The members table is shared beyond this test, so it is emptied again at the end.
    m.clear(13, 0);
    m.NumMembers = 0;
    m.MemberNames.clear();
}

}  // namespace
