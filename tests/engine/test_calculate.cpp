// The session calculation: completeness questions, pair totals, own averages,
// factoring, lines, the sit-out pair, and the calls it makes around itself.
#include "engine/calculate.h"
#include "engine/contractscore.h"
#include "engine/impvp.h"
#include "engine/sessionstate.h"
#include "engine/enginehooks.h"
#include "testapp.h"

#include <gtest/gtest.h>

#include <QMap>

namespace {

// A section where every board is played by the same rows: row r is North-South
// pair r against East-West pair tables + r. Every score starts as no result.
SessionState PairsState(int tables, int boards, int winners = 1)
{
    SessionState s;
    s.NumTables = tables;
    s.NumPairs = 2 * tables;
    s.NumTeams = tables / 2;
    s.NumSets = boards;
    s.BoardsPerRound = 1;
    s.NumBoards = boards;
    s.TravRows = tables;
    s.NumRounds = boards;
    s.Winners = winners;
    s.ScoreMethod = "Pairs";
    s.DimSessionArrays();
    for (int b = 1; b <= boards; ++b)
        for (int r = 1; r <= tables; ++r) {
            s.TravPairs(b, r, 0) = b;
            s.TravPairs(b, r, 1) = r;
            s.TravPairs(b, r, 2) = tables + r;
            s.TravScore(b, r, 1) = Value::null();
            s.TravScore(b, r, 2) = Value::null();
        }
    SetMethodPrecision(s);
    SetImpTable(s);
    return s;
}

void Result(SessionState &s, int b, int r, int ns)
{
    s.TravScore(b, r, 1) = Value(ns);
    s.TravScore(b, r, 2) = Value(-ns);
}

// Every row of every board played, each with its own score.
void PlayAll(SessionState &s)
{
    for (int b = 1; b <= s.NumBoards; ++b)
        for (int r = 1; r <= s.TravRows; ++r)
            Result(s, b, r, 10 * r + b);
}

struct HookGuard {
    EngineHooks saved = TheEngineHooks();
    ~HookGuard() { TheEngineHooks() = saved; }
};

const QString MostText = QStringLiteral(
    "Most travellers have %1 entries\nSome travellers have a different number of entries.\nIs that OK?");

TEST(CalculateSession, CompleteSessionAsksNothing)
{
    TestApp app;
    SessionState s = PairsState(4, 3);
    PlayAll(s);
    CalculateSession(s);
    EXPECT_EQ(s.CalcOK, -1);
    EXPECT_TRUE(app.prompter.texts().isEmpty());
    EXPECT_EQ(s.MatchpointTop, 6);
    // Row 4 has the best North-South score, row 1 the worst: in one line its
    // North-South pair and row 1's East-West pair share first place.
    EXPECT_EQ(s.PairPosition(4), "   1st=");
    EXPECT_EQ(s.PairPosition(5), "   1st=");
}

TEST(CalculateSession, CompletenessQuestions)
{
    struct Case {
        const char *name;
        int boardsFull, boardsShort;  // boards with 8 results and with 7
        int emptyBoards;
        int prompts;
        int session, sessions;
        Answer answer;
        QString expected;  // the last question; empty for none
        int calcOK;
    };
    const Case cases[] = {
        {"ten of 8, two of 7", 10, 2, 0, -1, 1, 1, Answer::Yes, MostText.arg(8), -1},
        {"answered No", 10, 2, 0, -1, 1, 1, Answer::No, MostText.arg(8), 0},
        {"six of each", 6, 6, 0, -1, 1, 1, Answer::Yes, MostText.arg(7), -1},
        {"quiet", 10, 2, 0, 0, 1, 1, Answer::No, QString(), -1},
        {"empty board, No", 11, 0, 1, -1, 1, 1, Answer::No, "Some boards have no results, is that ok?", 0},
        {"empty board, Yes", 11, 0, 1, -1, 1, 1, Answer::Yes, "Some boards have no results, is that ok?", -1},
        {"session prefix", 11, 0, 1, -1, 2, 2, Answer::No,
         "Session 2\nSome boards have no results, is that ok?", 0},
        {"nothing entered", 0, 0, 12, -1, 1, 1, Answer::OK, "No results have been entered", 0},
        {"nothing entered, quiet", 0, 0, 12, 0, 1, 1, Answer::OK, QString(), 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        TestApp app;
        SessionState s = PairsState(8, c.boardsFull + c.boardsShort + c.emptyBoards);
        s.CurSession = c.session;
        s.NumSessions = c.sessions;
        s.CalcPrompts = c.prompts;
        int b = 1;
        for (int i = 0; i < c.boardsFull; ++i, ++b)
            for (int r = 1; r <= 8; ++r)
                Result(s, b, r, 10 * r);
        for (int i = 0; i < c.boardsShort; ++i, ++b)
            for (int r = 1; r <= 7; ++r)
                Result(s, b, r, 10 * r);
        app.prompter.answer(c.answer);
        CalculateSession(s);
        EXPECT_EQ(s.CalcOK, c.calcOK);
        if (c.expected.isEmpty()) {
            EXPECT_TRUE(app.prompter.texts().isEmpty());
        } else {
            EXPECT_EQ(app.prompter.lastText(), c.expected);
        }
        if (c.calcOK == 0) {
            EXPECT_TRUE(s.PairPosition(1).isEmpty()) << "nothing ranked";
        }
    }
}

TEST(CalculateSession, BoardsThatCountByMethod)
{
    // Board 2 has a single result (pair 1 v pair 4). It counts for no pair
    // under "Pairs"; under the other methods it counts wherever the method
    // gives a row a value (Aggregate values the empty rows at the average,
    // Butler gives a lone result no datum).
    struct Case {
        const char *method;
        int played1, played2, round2;
    };
    const Case cases[] = {{"Pairs", 1, 1, 0}, {"Aggregate", 2, 2, 1}, {"Butler", 1, 1, 1}, {"Cross-Imp", 2, 1, 1}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.method);
        TestApp app;
        SessionState s = PairsState(3, 2);
        s.ScoreMethod = c.method;
        SetMethodPrecision(s);
        s.CalcPrompts = 0;
        for (int r = 1; r <= 3; ++r)
            Result(s, 1, r, 100 * r);
        Result(s, 2, 1, 420);
        CalculateSession(s);
        EXPECT_EQ(s.CalcOK, -1);
        EXPECT_EQ(s.PairBoardsPlayed(1), c.played1);
        EXPECT_EQ(s.PairBoardsPlayed(2), c.played2);
        EXPECT_EQ(s.RoundEntries(2), c.round2);
        if (QString(c.method) != "Pairs") {
            EXPECT_EQ(s.PairPercent(1), 0);
        }
    }
}

// 27 boards, six tables: pair 1 (row 1) sits out boards 25 to 27 and wins
// 13 boards outright and loses 11: 130 match points on a top of 10.
TEST(CalculateSession, PairFactoredToTheBoardsOfItsLine)
{
    TestApp app;
    SessionState s = PairsState(6, 27);
    s.CalcPrompts = 0;
    PlayAll(s);
    for (int b = 1; b <= 27; ++b) {
        if (b <= 13)
            Result(s, b, 1, 1000);
        else if (b <= 24)
            Result(s, b, 1, -1000);
        else
            s.TravScore(b, 1, 1) = s.TravScore(b, 1, 2) = Value::null();
    }
    CalculateSession(s);
    ASSERT_EQ(s.CalcOK, -1);
    EXPECT_EQ(s.MatchpointTop, 10);
    EXPECT_EQ(s.PairBoardsPlayed(1), 24);
    EXPECT_FLOAT_EQ(s.PairAdjValue(1), 130);
    EXPECT_FLOAT_EQ(s.PairScore(1), 146.25f);           // 130 x 27 / 24
    EXPECT_FLOAT_EQ(s.PairPercent(1), 54.17f);          // 146.25 / (10 x 27)
    EXPECT_EQ(s.BoardsPlayed, 27);
}

// Six tables, five boards; pair 1's regular boards give it the match points
// listed; on board 5 it has an Ave+ (or an Ave-).
struct OwnAverageCase {
    const char *name;
    int mps[4];
    int code;        // pair 1's score on board 5
    QString adjust;  // pair 1's adjustment as entered
    float boardFive; // pair 1's result on board 5
    float total;
};

TEST(CalculateSession, OwnAverageOnAveragePlusAndMinus)
{
    // Match points of pair 1 from its North-South score against rows 2 to 6
    // scoring 100 to 500.
    auto scoreFor = [](int mp) { return QMap<int, int>{{10, 600}, {8, 450}, {6, 350}, {4, 250}, {2, 150}, {0, 50}}[mp]; };
    const OwnAverageCase cases[] = {
        {"65% with Ave+", {10, 10, 6, 0}, 9003, "", 6.5f, 32.5f},
        {"55% with Ave+ keeps 60%", {10, 8, 4, 0}, 9003, "", 6.0f, 28.0f},
        {"35% with Ave-", {8, 4, 2, 0}, 9001, "", 3.5f, 17.5f},
        {"65% with Ave+ and an adjustment", {10, 10, 6, 0}, 9003, "-1", 6.5f, 31.5f},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        TestApp app;
        SessionState s = PairsState(6, 5);
        s.CalcPrompts = 0;
        for (int b = 1; b <= 5; ++b)
            for (int r = 2; r <= 6; ++r)
                Result(s, b, r, 100 * (r - 1));
        for (int b = 1; b <= 4; ++b)
            Result(s, b, 1, scoreFor(c.mps[b - 1]));
        s.TravScore(5, 1, 1) = Value(c.code);
        s.TravScore(5, 1, 2) = Value(c.code == 9003 ? 9001 : 9003);
        if (!c.adjust.isEmpty())
            s.PairAdjust(1) = Value(c.adjust);
        CalculateSession(s);
        ASSERT_EQ(s.CalcOK, -1);
        EXPECT_FLOAT_EQ(float(s.PairBoardResult(5, 1).toDouble()), c.boardFive);
        EXPECT_FLOAT_EQ(s.PairAdjValue(1), c.total);
        EXPECT_EQ(s.PairBoardsPlayed(1), 5);
    }
}

TEST(CalculateSession, TwoWinnersAreFactoredAndRankedApart)
{
    TestApp app;
    SessionState s = PairsState(3, 4, 2);
    s.CalcPrompts = 0;
    PlayAll(s);
    s.TravScore(4, 3, 1) = s.TravScore(4, 3, 2) = Value::null();  // pairs 3 and 6 miss board 4
    CalculateSession(s);
    ASSERT_EQ(s.CalcOK, -1);
    // Row 3 has the best North-South score: 3 boards of top 4 = 12, factored to 16.
    EXPECT_FLOAT_EQ(s.PairAdjValue(3), 12);
    EXPECT_FLOAT_EQ(s.PairScore(3), 16);
    EXPECT_FLOAT_EQ(s.PairScore(6), 0);
    EXPECT_EQ(s.PairPosition(3), "   1st ");
    EXPECT_EQ(s.PairPosition(4), "   1st ");  // East-West against the worst North-South row
    EXPECT_EQ(s.PairOrder(1), 3);
    EXPECT_EQ(s.PairOrder(4), 4);
    for (int i = 1; i <= 3; ++i)
        EXPECT_LE(s.PairOrder(i), 3) << "North-South line";
    for (int i = 4; i <= 6; ++i)
        EXPECT_GE(s.PairOrder(i), 4) << "East-West line";
    EXPECT_EQ(s.BoardsPlayed, 4);
}

TEST(CalculateSession, SitOutPairAndPairWithoutBoardsRankLast)
{
    TestApp app;
    SessionState s = PairsState(4, 3);
    s.CalcPrompts = 0;
    PlayAll(s);
    // Row 4 (pairs 4 and 8) never played; pair 8 is the sit-out pair.
    for (int b = 1; b <= 3; ++b)
        s.TravScore(b, 4, 1) = s.TravScore(b, 4, 2) = Value::null();
    s.Phantom = 8;
    CalculateSession(s);
    ASSERT_EQ(s.CalcOK, -1);
    EXPECT_FLOAT_EQ(s.PairScore(4), -999999);
    EXPECT_FLOAT_EQ(s.PairScore(8), -999999);
    EXPECT_EQ(s.PairPosition(4), "   7th=");
    EXPECT_EQ(s.PairPosition(8), "   7th=");
    const QList<int> last = {s.PairOrder(7), s.PairOrder(8)};
    EXPECT_TRUE(last.contains(4) && last.contains(8));
}

TEST(CalculateSession, RoundsCheckAndSuspiciousScores)
{
    struct Case {
        const char *name;
        int prompts;
        bool roundsAnswer;
        int section;
        bool roundsShown;
        int calcOK;
    };
    const Case cases[] = {
        {"Yes", -1, true, 1, true, -1},
        {"No", -1, false, 1, true, 0},
        {"quiet", 0, false, 1, false, -1},
        {"section 0", -1, false, 0, false, -1},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        TestApp app;
        HookGuard guard;
        int roundsShown = 0;
        int reports = 0;
        TheEngineHooks().checkRounds = [&](SessionState &) { ++roundsShown; return c.roundsAnswer; };
        TheEngineHooks().suspiciousScores = [&](SessionState &) { ++reports; };
        SessionState s = PairsState(3, 3);
        PlayAll(s);
        s.TravScore(3, 3, 1) = s.TravScore(3, 3, 2) = Value::null();  // round 3 has 2 results
        s.CalcPrompts = c.prompts;
        s.CurSection = c.section;
        s.SuspicOpt[1] = -1;
        app.prompter.answer(Answer::Yes);  // "Most travellers have 3 entries"
        CalculateSession(s);
        EXPECT_EQ(roundsShown, c.roundsShown ? 1 : 0);
        EXPECT_EQ(s.CalcOK, c.calcOK);
        EXPECT_EQ(reports, c.calcOK == -1 && c.prompts ? 1 : 0);
    }
}

// Rounds of more than 999 results each (the field of 26 sections of 15
// tables, 3 boards a round) are compared with each other: equal rounds ask
// nothing, a round with one result less asks.
TEST(CalculateSession, RoundsOfOverAThousandResultsAreComparedWithEachOther)
{
    const struct {
        const char *name;
        bool oneMissing;
        bool asked;
    } cases[] = {{"every round 1170", false, false}, {"round 1 of 1169", true, true}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        TestApp app;
        HookGuard guard;
        int asked = 0;
        TheEngineHooks().checkRounds = [&asked](SessionState &) {
            ++asked;
            return true;
        };
        SessionState s = PairsState(390, 30);
        s.NumRounds = 10;
        for (int b = 1; b <= 30; ++b)
            for (int r = 1; r <= 390; ++r)
                s.TravPairs(b, r, 0) = (b - 1) / 3 + 1;
        PlayAll(s);
        if (c.oneMissing)
            s.TravScore(1, 1, 1) = s.TravScore(1, 1, 2) = Value::null();
        CalculateSession(s);
        EXPECT_EQ(s.CalcOK, -1);
        EXPECT_EQ(asked, c.asked ? 1 : 0);
        EXPECT_EQ(s.RoundEntries(10), 1170);
        EXPECT_EQ(s.RoundEntries(1), c.oneMissing ? 1169 : 1170);
    }
}

// The first session a final carries forward: top 12 on 2 boards, pair q of
// four brought 6q match points.
void CarryFirstSessionOfFourPairs(SessionState &st)
{
    st.Sess1Top = 12;
    st.Sess1Boards = 2;
    st.Sess1AdjValue.redim(4);
    st.Sess1BoardsPlayed.redim(4);
    for (int q = 1; q <= 4; ++q) {
        st.Sess1AdjValue(q) = 6.0f * q;
        st.Sess1BoardsPlayed(q) = 2;
    }
    st.CalcOK = -1;
}

TEST(CalculateSession, FinalCarriesTheFirstSessionForward)
{
    struct Case {
        int section;
        float factor;
    };
    for (const Case c : {Case{1, 0.5f * 4 / 12}, Case{2, 0}}) {
        SCOPED_TRACE(c.section);
        TestApp app;
        HookGuard guard;
        int carried = 0;
        TheEngineHooks().carryForward = [&](SessionState &st) {
            ++carried;
            CarryFirstSessionOfFourPairs(st);
        };
        SessionState s = PairsState(3, 2);  // top 4
        s.CalcPrompts = 0;
        PlayAll(s);
        s.QualiFinal = -1;
        SetMethodPrecision(s);
        s.CurSession = 2;
        s.NumSessions = 2;
        s.NumSections = 3;
        s.CurSection = c.section;
        for (int p = 1; p <= 6; ++p)
            s.Sess2Pair(p) = Value(p <= 4 ? p : 0);
        CalculateSession(s);
        ASSERT_EQ(s.CalcOK, -1);
        EXPECT_EQ(carried, c.section == 1 ? 1 : 0);
        EXPECT_EQ(s.InFinal, c.section == 1 ? -1 : 0);
        if (c.section != 1)
            continue;
        // Pair 1: 0 match points now (worst North-South row), 6 then.
        const float own = s.Sess2AdjValue(1);
        EXPECT_FLOAT_EQ(own, 0);
        const float total = c.factor * 6 + own;
        EXPECT_FLOAT_EQ(s.PairAdjValue(1), total);
        const float fraction = total / (2 * 12 * c.factor + 2 * 4);
        EXPECT_NEAR(s.PairPercent(1), fraction * 100, 0.006);
        EXPECT_NEAR(s.PairScore(1), fraction * (2 * 12 * c.factor + 2 * 4), 1e-4);
    }
}

// A pair of the final that played no board has no place, as in any other
// session, whatever it brings from the first session: it ranks below every
// pair that played.
TEST(CalculateSession, AFinalPairThatPlayedNoBoardCannotBePlaced)
{
    TestApp app;
    HookGuard guard;
    TheEngineHooks().carryForward = CarryFirstSessionOfFourPairs;
    SessionState s = PairsState(3, 2);
    s.CalcPrompts = 0;
    PlayAll(s);
    for (int b = 1; b <= 2; ++b)  // table 3 never played: pairs 3 and 6
        s.TravScore(b, 3, 1) = s.TravScore(b, 3, 2) = Value::null();
    s.QualiFinal = -1;
    s.CurSession = 2;
    s.NumSessions = 2;
    s.NumSections = 3;
    s.CurSection = 1;
    for (int p = 1; p <= 6; ++p)
        s.Sess2Pair(p) = Value(p <= 4 ? p : 0);
    CalculateSession(s);
    ASSERT_EQ(s.CalcOK, -1);
    ASSERT_EQ(s.InFinal, -1);
    for (int p : {3, 6}) {
        EXPECT_EQ(s.PairBoardsPlayed(p), 0) << p;
        EXPECT_EQ(s.PairScore(p), -999999.0f) << p;
    }
    for (int p : {1, 2, 4, 5})
        EXPECT_GT(s.PairScore(p), -999999.0f) << p;
    EXPECT_EQ(s.PairOrder(5) == 3 || s.PairOrder(5) == 6, true);
    EXPECT_EQ(s.PairOrder(6) == 3 || s.PairOrder(6) == 6, true);
}

TEST(CalculateSession, TeamsMatchIsRescored)
{
    TestApp app;
    SessionState s = PairsState(4, 2);
    s.CalcPrompts = 0;
    PlayAll(s);
    s.TeamsScoring = 0;
    CalculateSession(s);
    EXPECT_TRUE(s.T4Total(1, 0).isEmpty());
    s.TeamsScoring = 2;
    CalculateSession(s);
    EXPECT_TRUE(s.T4Total(1, 0).isEmpty());  // a pairs movement has no match
    s.MovementDesc = "Teams of 4";
    CalculateSession(s);
    EXPECT_FALSE(s.T4Total(1, 0).isEmpty());
    EXPECT_EQ(s.MatchVPs(1).toInt() + s.MatchVPs(2).toInt(), 20);
}

TEST(CalculateSession, CalculatingTwiceGivesTheSameFigures)
{
    TestApp app;
    SessionState s = PairsState(5, 4);
    s.CalcPrompts = 0;
    PlayAll(s);
    s.PairAdjust(2) = Value("3 (slow play)");
    CalculateSession(s);
    const auto first = s.PairAdjValue.raw();
    const auto places = s.PairPosition.raw();
    CalculateSession(s);
    EXPECT_EQ(s.PairAdjValue.raw(), first);
    EXPECT_EQ(s.PairPosition.raw(), places);
}

}  // namespace
