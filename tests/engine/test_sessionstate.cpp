// The session state's arrays and their shaping.
#include "engine/sessionstate.h"

#include "testapp.h"

#include <gtest/gtest.h>

namespace {

SessionState Counted(int sets, int perRound, int rows, int tables, int rounds)
{
    SessionState s;
    s.NumSets = sets;
    s.BoardsPerRound = perRound;
    s.NumBoards = sets * perRound;
    s.TravRows = rows;
    s.NumTables = tables;
    s.NumPairs = 2 * tables;
    s.NumRounds = rounds;
    return s;
}

}  // namespace

TEST(SessionArray, IndexesFromZeroToTheUpperBound)
{
    Array3<int> a;
    EXPECT_EQ(a.dims()[0], -1);
    a.redim(2, 3, 2);
    EXPECT_EQ(a.dims(), (std::array<int, 3>{2, 3, 2}));
    a(2, 3, 2) = 7;
    a(0, 0, 0) = 1;
    EXPECT_EQ(a(2, 3, 2), 7);
    EXPECT_EQ(a(1, 1, 1), 0);
    EXPECT_THROW(a(3, 0, 0), std::out_of_range);
    EXPECT_THROW(a(0, -1, 0), std::out_of_range);
    EXPECT_TRUE(a.inRange(2, 3, 2));
    EXPECT_FALSE(a.inRange(2, 4, 2));
    a.redim(1, 1, 1);
    EXPECT_EQ(a(1, 1, 1), 0) << "re-dimensioning clears the contents";
}

TEST(SessionArray, NegativeBoundLeavesNoElements)
{
    Array1<Value> a;
    a.redim(3);
    EXPECT_THROW(a.redim(-1), std::length_error);
    EXPECT_TRUE(a.empty());
    EXPECT_THROW(a(0), std::out_of_range);
}

TEST(SessionState, StartsAsStartUpLeavesIt)
{
    SessionState s;
    EXPECT_EQ(s.CurSection, 1);
    EXPECT_EQ(s.NumSections, 1);
    EXPECT_EQ(s.ScoreMethod, "Pairs");
    EXPECT_EQ(s.CalcPrompts, -1);
    EXPECT_EQ(s.SectionName[0], "combined");
    EXPECT_TRUE(s.TravScore.empty()) << "no arrays before the first dimensioning";
}

TEST(SessionState, DimensionsEveryArrayFromTheCounts)
{
    TestApp app;
    SessionState s = Counted(3, 2, 7, 7, 6);
    s.DimSessionArrays();
    struct Case {
        const char *name;
        std::vector<int> got;
        std::vector<int> want;
    };
    auto v = [](const auto &arr) {
        return std::vector<int>(arr.dims().begin(), arr.dims().end());
    };
    const Case cases[] = {
        {"TravScore", v(s.TravScore), {6, 7, 2}},
        {"TravText", v(s.TravText), {6, 7, 3}},
        {"TravPoints", v(s.TravPoints), {6, 7, 2}},
        {"PairBoardResult", v(s.PairBoardResult), {6, 14}},
        {"BoardEntries", v(s.BoardEntries), {6}},
        {"RoundNotPlayed", v(s.RoundNotPlayed), {6}},
        {"PairAdjValue", v(s.PairAdjValue), {14}},
        {"TravPairs", v(s.TravPairs), {6, 7, 2}},
        {"BoardRowOrder", v(s.BoardRowOrder), {7}},
        {"MPGroupCount", v(s.MPGroupCount), {2, 35}},
        {"MPEntryGroup", v(s.MPEntryGroup), {35}},
        {"PlayerNames", v(s.PlayerNames), {28, 2}},
        {"PlayerEBU", v(s.PlayerEBU), {28}},
        {"LineAverage", v(s.LineAverage), {2}},
        {"ButlerDatum", v(s.ButlerDatum), {6, 2}},
        {"Movement", v(s.Movement), {7, 6, 2}},
        {"TableStationary", v(s.TableStationary), {7}},
        {"TeamVsIMPs", v(s.TeamVsIMPs), {7, 7, 2}},
        {"TeamBoardIMPs", v(s.TeamBoardIMPs), {7, 6}},
        {"T4Imps", v(s.T4Imps), {2, 6}},
        {"T4Total", v(s.T4Total), {2, 2}},
        {"MatchVPs", v(s.MatchVPs), {2}},
        {"AddTotal", v(s.AddTotal), {2, 2}},
    };
    for (const auto &c : cases)
        EXPECT_EQ(c.got, c.want) << c.name;
    EXPECT_TRUE(s.TravScore(6, 7, 2).isEmpty()) << "Empty, not Null, until the set-up fills Null";
    EXPECT_FALSE(s.TravScore(1, 1, 1).isNull());
    EXPECT_EQ(s.TravText(1, 1, 0), "");
    EXPECT_TRUE(app.prompter.texts().isEmpty());
}

TEST(SessionState, NoMovementGivesSingleBoardIndex)
{
    TestApp app;
    SessionState s = Counted(0, 0, 0, 0, 0);
    s.DimSessionArrays();
    EXPECT_EQ(s.TravScore.dims(), (std::array<int, 3>{0, 0, 2}));
    EXPECT_EQ(s.BoardEntries.upper(), 0);
    EXPECT_TRUE(app.prompter.texts().isEmpty());
}

TEST(SessionState, SessionAndTeamsArraysOnlyWhenNeeded)
{
    TestApp app;
    struct Case {
        int session;
        int teams;
        bool withdrawnShaped;
        bool teamWinsShaped;
    };
    const Case cases[] = {{1, 0, false, false}, {2, 0, true, false}, {1, 2, false, true}, {2, 3, true, true}};
    for (const auto &c : cases) {
        SessionState s = Counted(2, 2, 4, 4, 2);
        s.Sess2Withdrawn.redim(1);
        s.Sess2Withdrawn(1) = 1;
        s.TeamWins.redim(1);
        s.TeamWins(1) = 5;
        s.CurSession = c.session;
        s.TeamsScoring = c.teams;
        s.DimSessionArrays();
        EXPECT_EQ(s.Sess2Withdrawn.upper(), c.withdrawnShaped ? 8 : 1) << c.session;
        EXPECT_EQ(s.Sess2Withdrawn(1), c.withdrawnShaped ? 0 : 1) << c.session;
        EXPECT_EQ(s.TeamWins.upper(), c.teamWinsShaped ? 4 : 1) << c.teams;
        EXPECT_EQ(s.TeamWins(1), c.teamWinsShaped ? 0 : 5) << c.teams;
        EXPECT_EQ(s.TeamVsTotal.dims()[0], 4) << "the other teams arrays are always shaped";
    }
}

TEST(SessionState, BadBoundIsReportedAndTheOthersStillShaped)
{
    TestApp app;
    SessionState s = Counted(2, 2, 4, 4, 2);
    s.NumRounds = -3;
    s.DimSessionArrays();
    // RoundNotPlayed, RoundArrow and Movement fail; each is reported.
    EXPECT_EQ(app.prompter.texts().size(), 3);
    EXPECT_TRUE(app.prompter.texts().front().startsWith("ModTalvidor\r\nSubscript out of range"));
    EXPECT_EQ(s.PairScore.upper(), 8);
    EXPECT_EQ(s.AddTotal.upper(), 2);
    EXPECT_TRUE(s.RoundNotPlayed.empty());
}
