// What the results window shows, worked out without a window.
#include "engine/sessionstate.h"
#include "engine/teamsmatch.h"
#include "results/resultsdisplay.h"
#include "testapp.h"

#include <gtest/gtest.h>

namespace {

// A calculated-looking match of `teams` teams a side over `boards` boards,
// with every figure empty until a test sets it.
SessionState Match(int teams, int boards)
{
    // Every count follows from `teams`: one team a side gives 2 tables and 4 pairs, two give 4
    // tables and 8 pairs. Away pairs take the lower numbers and home pairs the upper, so with 4
    // pairs the home side is pairs 3 and 4.
    SessionState s;
    s.NumTables = 2 * teams;
    s.NumTeams = teams;
    s.NumPairs = 4 * teams;
    s.NumSets = boards;
    s.BoardsPerRound = 1;
    s.NumBoards = boards;
    s.TravRows = s.NumTables;
    s.NumRounds = 1;
    s.TeamsScoring = 2;
    s.MovementDesc = "Teams match";
    s.ScoreMethod = "Butler";
    s.TeamNames[1] = "Away club";
    s.TeamNames[2] = "Home club";
    // The arrays take their sizes from the counts, so these must be set first; the figures a test
    // fills in come after.
    s.DimSessionArrays();
    ScoreTeamsMatch(s);
    s.XImpScores.redim(2, s.NumTables, boards);
    // A pair's second player is stored NumPairs rows below the first: in a match of 4 pairs, pair
    // 3 has rows 3 and 7.
    for (int p = 1; p <= s.NumPairs; ++p) {
        s.PlayerNames(p, 1) = Value(QString("N%1").arg(p));
        s.PlayerNames(p + s.NumPairs, 1) = Value(QString("S%1").arg(p));
    }
    return s;
}

// The session numbers the away side 1 and the home side 2, while the display's arrays put home at
// 0 and away at 1. A home total of -7 is therefore shown as "+7" in the away box alone. A drawn
// match falls to the home box, as "0" without a sign.
TEST(ResultsDisplay, NetBoxBelongsToTheLeader)
{
    struct Case {
        double home;
        QString homeBox, awayBox;
        bool homeShown, awayShown;
    } cases[] = {
        {-7, "", "+7", false, true},
        {0, "0", "", true, false},
        {12, "+12", "", true, false},
    };
    for (const auto &c : cases) {
        SessionState s = Match(1, 4);
        s.T4Total(2, 0) = Value(c.home);
        s.T4Total(1, 0) = Value(-c.home);
        ResultsDisplay d = DisplayResults(s, 2);
        EXPECT_EQ(d.net[0], c.homeBox);
        EXPECT_EQ(d.net[1], c.awayBox);
        EXPECT_EQ(d.netVisible[0], c.homeShown);
        EXPECT_EQ(d.netVisible[1], c.awayShown);
        EXPECT_EQ(d.teamName[0], "Home club");
        EXPECT_EQ(d.teamName[1], "Away club");
    }
}

// Gross IMPs add up what each side won, without netting. Away's 3, -5 and 4 give away 3 + 4 = 7
// and home 5 in the first half. On board 6 just the away figure of -2 is set, and home still gains
// 2, so home's gross comes from the sign of the away figures. Index 0 is the whole match: 5 + 2 =
// 7.
TEST(ResultsDisplay, GrossImpsByHalf)
{
    SessionState s = Match(1, 8);
    const double away[] = {3, -5, 4};
    for (int b = 1; b <= 3; ++b) {
        s.T4Imps(1, b) = Value(away[b - 1]);
        s.T4Imps(2, b) = Value(-away[b - 1]);
    }
    s.T4Imps(1, 6) = Value(-2);
    // Called for what it leaves in the session: the half totals are filled while the display is
    // built.
    DisplayResults(s, 2);
    EXPECT_EQ(s.PrintHalfTotal(1, 1), 7);
    EXPECT_EQ(s.PrintHalfTotal(2, 1), 5);
    EXPECT_EQ(s.PrintHalfTotal(2, 2), 2);
    EXPECT_EQ(s.PrintHalfTotal(2, 0), 7);
}

// The halves split at the number of boards divided by two, rounded down: 24 boards break after
// board 12, and 7 boards into 3 and 4. A null result adds nothing, so pair 1's second half stays
// at -2 and its whole at 3 - 2 = 1.
TEST(ResultsDisplay, ButlerTotalsByHalf)
{
    SessionState s = Match(1, 24);
    s.PairBoardResult(12, 1) = Value(3);
    s.PairBoardResult(13, 1) = Value(-2);
    s.PairBoardResult(14, 1) = Value::null();
    GetButler(s);
    EXPECT_EQ(s.ButlerTotals(1, 1), 3);
    EXPECT_EQ(s.ButlerTotals(1, 2), -2);
    EXPECT_EQ(s.ButlerTotals(1, 0), 1);
    EXPECT_EQ(s.ButlerTotals(2, 0), 0);  // no result anywhere

    SessionState odd = Match(1, 7);
    for (int b = 1; b <= 7; ++b)
        odd.PairBoardResult(b, 1) = Value(1);
    GetButler(odd);
    EXPECT_EQ(odd.ButlerTotals(1, 1), 3);
    EXPECT_EQ(odd.ButlerTotals(1, 2), 4);
}

// With two teams a side, each board has four cross-IMP pairings, numbered in the order of the Imp
// rows: AA, AB, BA, BB. Pairing 2 is thus ImpAB, five rows below "NS A", and the null pairing 3
// shows as "--" in the row after it. Column 2 is board 1, behind the label and the number.
TEST(ResultsDisplay, CrossImpDetailRowsOfTwoTeams)
{
    SessionState s = Match(2, 4);
    s.T8Scoring = 2;
    s.XImpScores(2, 1, 1) = Value(9002);
    s.XImpScores(2, 2, 1) = Value(420);
    s.PairingImps(2, 2, 1) = Value(1.5);
    s.PairingImps(2, 3, 1) = Value::null();
    ResultsDisplay d = DisplayResults(s, 2);
    const auto &g = d.boardGrid;
    int ns = g.find("NS A");
    ASSERT_GE(ns, 0);
    QStringList labels;
    for (int r = ns; r < ns + 8; ++r)
        labels << g.rows[r].cells[0];
    EXPECT_EQ(labels, QStringList({"NS A", "EW A", "NS B", "EW B", "ImpAA", "ImpAB", "ImpBA", "ImpBB"}));
    EXPECT_EQ(g.rows[ns].cells[2], "Ave");          // a detail row drops the blank
    EXPECT_EQ(g.rows[ns + 2].cells[2], "+420");     // entry 2 is NS B
    EXPECT_EQ(g.rows[ns + 5].cells[2], "1.5");
    EXPECT_EQ(g.rows[ns + 6].cells[2], "--");
}

// The same kind of figure is written differently by row. A score of 9002 keeps its trailing blank
// in a pair's row, and a team's 2.5 gets a leading blank where a whole 3 gets none. Pair 3's
// result of 1.5 is rounded to "2" under Butler, but keeps its decimal under Cross-Imp.
TEST(ResultsDisplay, NumberFormats)
{
    SessionState s = Match(1, 4);
    s.PairBoardScore(1, 3) = Value(9002);
    s.PairBoardScore(2, 3) = Value::null();
    s.TeamBoardIMPs(2, 1) = Value(2.5);
    s.TeamBoardIMPs(2, 2) = Value(3);
    s.PairBoardResult(1, 3) = Value(1.5);
    ResultsDisplay d = DisplayResults(s, 2);
    const auto &g = d.boardGrid;
    // Home side: pairs 3 and 4 (base 2), team 2.
    EXPECT_EQ(g.rows[0].cells[1], "3");
    EXPECT_EQ(g.rows[0].cells[2], "Ave ");
    EXPECT_EQ(g.rows[0].cells[3], "--");
    EXPECT_EQ(g.rows[2].cells[0], "Above team of 4");
    EXPECT_EQ(g.rows[2].cells[2], " 2.5");
    EXPECT_EQ(g.rows[2].cells[3], "3");
    EXPECT_EQ(g.rows[2].colour, TeamRowColour);
    int butler = g.find("BUTLER SCORES");
    ASSERT_GE(butler, 0);
    EXPECT_EQ(g.rows[butler + 1].cells[2], "2");

    s.ScoreMethod = "Cross-Imp";
    d = DisplayResults(s, 2);
    int cross = d.boardGrid.find("CROSS IMPS");
    ASSERT_GE(cross, 0);
    EXPECT_EQ(d.boardGrid.rows[cross + 1].cells[2], "1.5");
}

// Each board is worth 1 IMP to the home team, so a half comes to 12 and the match to 24. With the
// second half shown, columns 2 to 13 hold boards 13 to 24, and the H1 and Total cells are blanked
// rather than filled with figures that the visible boards don't explain.
TEST(ResultsDisplay, HalvesShown)
{
    SessionState s = Match(1, 24);
    for (int b = 1; b <= 24; ++b)
        s.TeamBoardIMPs(2, b) = Value(1);
    s.TeamVsTotal(2, 0, 0) = Value(24);
    s.HalfShown = 2;
    ResultsDisplay d = DisplayResults(s, 2);
    EXPECT_EQ(d.boardGrid.headings[2], "13");
    EXPECT_EQ(d.boardGrid.headings[13], "24");
    // Refers into `d`, so it may not be used once `d` is assigned again below.
    const auto &team = d.boardGrid.rows[2].cells;
    const int n = static_cast<int>(team.size());
    EXPECT_EQ(team[n - 3], "");    // H1
    EXPECT_EQ(team[n - 2], "12");  // H2
    EXPECT_EQ(team[n - 1], "");    // Total
    s.HalfShown = 0;
    d = DisplayResults(s, 2);
    const auto &all = d.boardGrid.rows[2].cells;
    EXPECT_EQ(all[all.size() - 3], "12");
    EXPECT_EQ(all[all.size() - 2], "12");
    EXPECT_EQ(all[all.size() - 1], "24");
}

// Omitting the other methods removes their sections but keeps the team row in its place, empty and
// coloured, so the row numbers above the sections don't shift.
TEST(ResultsDisplay, OmitOtherMethods)
{
    SessionState s = Match(2, 4);  // eight pairs: "TEAMS OF 8 SCORING"
    s.T8Scoring = 1;
    s.OmitOptions[0] = -1;
    ResultsDisplay d = DisplayResults(s, 2);
    EXPECT_EQ(d.boardGrid.find("TEAMS OF 4 SCORING"), -1);
    EXPECT_EQ(d.boardGrid.find("CROSS-IMP SCORING"), -1);
    EXPECT_GE(d.boardGrid.find("TEAMS OF 8 SCORING"), 0);
    EXPECT_EQ(d.boardGrid.rows[2].cells[0], "");  // an empty yellow team row
    EXPECT_EQ(d.boardGrid.rows[2].colour, TeamRowColour);
    EXPECT_FALSE(d.teamTableShown);

    s.OmitOptions[0] = 0;
    d = DisplayResults(s, 2);
    const auto &g = d.boardGrid;
    int t4 = g.find("TEAMS OF 4 SCORING");
    int t8 = g.find("TEAMS OF 8 SCORING");
    ASSERT_GE(t4, 0);
    ASSERT_GE(t8, 0);
    EXPECT_GE(g.find("CROSS-IMP SCORING"), 0);
    // Only the method in use has a pink row.
    EXPECT_FALSE(g.rows[t4 + 1].colour.isValid());
    EXPECT_EQ(g.rows[t8 + 1].colour, MethodRowColour);
    // Counts over the whole grid, so a pink row in a section not looked up above would be noticed
    // too.
    int pink = 0;
    for (const auto &r : g.rows)
        pink += r.colour == MethodRowColour;
    EXPECT_EQ(pink, 1);
}

// TeamsScoring is left unset, which makes this a pairs session and turns the grid into a ranking.
// The totals 3, 5, 1 and 4 put the pairs in the order 2, 4, 1, 3, and the percentage is ten times
// the total: pair 2's 5 shows as 50.00.
TEST(ResultsDisplay, PairsSessionShowsTheRanking)
{
    SessionState s;
    s.NumTables = 2;
    s.NumPairs = 4;
    s.NumSets = 2;
    s.BoardsPerRound = 1;
    s.NumBoards = 2;
    s.TravRows = 2;
    s.NumRounds = 2;
    s.Winners = 1;
    s.DimSessionArrays();
    const float scores[] = {0, 3, 5, 1, 4};
    const char *places[] = {"", "3rd", "1st", "4th", "2nd"};
    for (int p = 1; p <= 4; ++p) {
        s.PairScore(p) = scores[p];
        s.PairPercent(p) = scores[p] * 10;
        s.PairPosition(p) = places[p];
        s.PlayerNames(p, 1) = Value(QString("A%1").arg(p));
        s.PlayerNames(p + 4, 1) = Value(QString("B%1").arg(p));
    }
    ResultsDisplay d = DisplayResults(s, 2);
    EXPECT_FALSE(d.teamsMatch);
    ASSERT_EQ(d.boardGrid.rows.size(), 4u);
    EXPECT_EQ(d.boardGrid.rows[0].cells, QStringList({"1st", "2", "A2 & B2", "5.00", "50.00"}));
    EXPECT_EQ(d.boardGrid.rows[3].cells[1], "3");
}

// Pairs without names show no lone "&", in the ranking and in the match
// grid; a pair with one name shows that name.
TEST(ResultsDisplay, MissingNamesLeaveNoAmpersand)
{
    // Both players' rows are overwritten with an empty text, since Match names everybody.
    SessionState s = Match(1, 2);
    for (int row = 1; row <= 2 * s.NumPairs; ++row)
        s.PlayerNames(row, 1) = Value(QString());
    s.PlayerNames(3, 1) = Value(QString("Ann"));  // pair 3's first player only
    const ResultsDisplay d = DisplayResults(s, 2);
    for (const GridRow &r : d.boardGrid.rows)
        EXPECT_FALSE(!r.cells.isEmpty() && r.cells[0].contains("&")) << r.cells[0].toStdString();
    const int pair3 = d.boardGrid.find("Ann");
    ASSERT_GE(pair3, 0);
    EXPECT_EQ(d.boardGrid.rows[pair3].cells[1], "3");
    for (const GridRow &r : d.teamTable.rows)
        EXPECT_FALSE(!r.cells.isEmpty() && (r.cells[0].contains("&") || r.cells[0].startsWith(",")))
            << r.cells[0].toStdString();

    // The same names are now listed as a pairs session. The ranking has the names in column 2, not
    // column 0, so the check below would look at the wrong cells if this still counted as a match.
    s.TeamsScoring = 0;
    s.MovementDesc = "Howell";
    const ResultsDisplay pairs = DisplayResults(s, 2);
    ASSERT_FALSE(pairs.teamsMatch);
    for (const GridRow &r : pairs.boardGrid.rows)
        EXPECT_FALSE(r.cells.value(2).contains("&")) << r.cells.value(2).toStdString();
}

// A pairs session scored by IMPs or aggregate has no percentages: no column
// of 0.00 for them.
TEST(ResultsDisplay, PercentColumnOnlyWhenThereArePercentages)
{
    // A match becomes a pairs session once TeamsScoring is 0 and the movement is no teams
    // movement; the method alone then decides about the percentage column.
    SessionState s = Match(1, 2);
    s.TeamsScoring = 0;
    s.MovementDesc = "Howell";
    for (const char *method : {"Butler", "Cross-Imp", "Aggregate"}) {
        s.ScoreMethod = method;
        EXPECT_FALSE(DisplayResults(s, 2).boardGrid.headings.contains("%")) << method;
    }
    s.ScoreMethod = "Pairs";
    EXPECT_TRUE(DisplayResults(s, 2).boardGrid.headings.contains("%"));
}

}  // namespace
