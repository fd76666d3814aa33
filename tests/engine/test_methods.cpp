// Aggregate, Butler and Cross-IMP scoring of a board.
#include "engine/methodscoring.h"
#include "engine/scoreboard.h"
#include "scoringsession.h"

#include "engine/impvp.h"

#include <gtest/gtest.h>

#include <random>

namespace {

// A row's score on both sides: a plain score mirrored, or two codes.
struct Row {
    // Both sides are stored because an adjusted row need not mirror: Plain(420) gives 420 and
    // -420, while Code(9003, 9001) gives North-South an Ave+ and East-West an Ave-.
    Value ns, ew;
};
Row Plain(int v) { return {v, -v}; }
Row Code(int nsCode, int ewCode) { return {nsCode, ewCode}; }
Row None() { return {Value::null(), Value::null()}; }

void Fill(SessionState &s, int board, const std::vector<Row> &rows)
{
    for (std::size_t i = 0; i < rows.size(); ++i) {
        s.TravScore(board, static_cast<int>(i) + 1, 1) = rows[i].ns;
        s.TravScore(board, static_cast<int>(i) + 1, 2) = rows[i].ew;
    }
}

// Board 1 holds the fullest traveller (its scores do not matter), board 2
// the board under test.
SessionState Session(const char *method, int fullest, const std::vector<Row> &rows)
{
    // The traveller has to hold the longer of the two boards. With four results and a fullest of 6
    // it gets 6 rows, so board 2 ends in two unfilled rows; these are the trailing Nulls in the
    // Butler expectations.
    SessionState s = MakeScoringSession(2, std::max<int>(fullest, static_cast<int>(rows.size())), method);
    for (int r = 1; r <= fullest; ++r) {
        s.TravScore(1, r, 1) = 100;
        s.TravScore(1, r, 2) = -100;
    }
    Fill(s, 2, rows);
    // Runs after both boards are filled, because the scoring depends on how many entries the
    // fullest traveller has.
    CountAll(s);
    return s;
}

std::vector<Value> Points(const SessionState &s, int board, int side)
{
    std::vector<Value> out;
    for (int r = 1; r <= s.TravRows; ++r)
        out.push_back(s.TravPoints(board, r, side));
    return out;
}

QString Show(const std::vector<Value> &v)
{
    QStringList l;
    for (const Value &x : v)
        l << (x.isNull() ? QStringLiteral("Null") : x.toText());
    return l.join(QLatin1Char(' '));
}

} // namespace

TEST(AggregateTest, WorkedBoards)
{
    struct Case {
        const char *name;
        std::vector<Row> rows;
        const char *ns, *ew;
    };
    // The step for Ave+ and Ave- goes up to a multiple of ten: 42 becomes 50, giving 470 and 370
    // around 420, but the 40 of the second case stays 40, giving 440 and 360. The row without a
    // result takes the average itself. With no ordinary score there is nothing to average and the
    // points are 0, whereas a passed-out 0 is an ordinary score.
    const std::vector<Case> cases = {
        // Average 1270 / 3 rounds to 420; a tenth of it, 42, moves up to 50.
        {"Ave+ and Ave-", {Plain(420), Plain(450), Plain(400), Code(9003, 9001), Code(9001, 9003), None()},
         "420 450 400 470 370 420", "-420 -450 -400 -470 -370 -420"},
        // The East-West side averages a loss: its Ave+ still beats its Ave-.
        {"negative average", {Plain(400), Plain(400), Plain(400), Code(9001, 9003), Code(9003, 9001)},
         "400 400 400 360 440", "-400 -400 -400 -360 -440"},
        {"no ordinary score", {Code(9003, 9001), Code(9002, 9002), None()}, "0 0 0", "0 0 0"},
        {"passed out", {Plain(0), Plain(0), Code(9002, 9002)}, "0 0 0", "0 0 0"},
    };
    for (const Case &c : cases) {
        SessionState s = Session("Aggregate", 1, c.rows);
        ScoreBoard(s, 2);
        EXPECT_EQ(Show(Points(s, 2, 1)), QString::fromUtf8(c.ns)) << c.name;
        EXPECT_EQ(Show(Points(s, 2, 2)), QString::fromUtf8(c.ew)) << c.name;
    }
}

TEST(AggregateTest, AvePlusNeverBelowAveMinus)
{
    // With an average below zero, a step that took the average's sign would put Ave+ under Ave-.
    // For -430 the tenth is 43 and the step 50, so Ave+ should be -380 and Ave- -480.
    for (int average : {-2000, -430, -50, -10, 0, 10, 50, 430, 2000}) {
        SessionState s = Session("Aggregate", 1, {Plain(average), Code(9003, 9001), Code(9001, 9003)});
        ScoreBoard(s, 2);
        for (int side = 1; side <= 2; ++side) {
            const int plus = side == 1 ? 2 : 3, minus = side == 1 ? 3 : 2;
            // Equality has to be allowed: an average of 0 has a tenth of 0, and both rows then
            // score 0.
            EXPECT_GE(s.TravPoints(2, plus, side).toDouble(), s.TravPoints(2, minus, side).toDouble())
                << average << " side " << side;
        }
    }
}

TEST(AggregateTest, EmptyRowWhileTerminalsAreOpen)
{
    SessionState s = Session("Aggregate", 1, {Plain(420), Plain(450), Plain(400), None()});
    // With the flag at -1 the row without a result scores 0; with 0 the same row takes the
    // average, 1270 / 3 rounded to 420. Both passes run on one state, so the second must overwrite
    // the points of the first.
    s.BMSessionOpen = -1;
    ScoreBoard(s, 2);
    EXPECT_EQ(s.TravPoints(2, 4, 1).toDouble(), 0);
    s.BMSessionOpen = 0;
    ScoreBoard(s, 2);
    EXPECT_EQ(s.TravPoints(2, 4, 1).toDouble(), 420);
}

TEST(AggregateTest, SplitAndLargeTotals)
{
    SessionState s = Session("Aggregate", 1, {Plain(420), Plain(450), None()});
    // AddSplit returns the code that goes into the score cell, one call per side. The row's points
    // are 0.5 x 420 + 0.5 x 450 = 435, which is not rounded to tens as an average is.
    s.TravScore(2, 3, 1) = AddSplit(s, 2, 3, 1, {{50, 420}, {50, 450}});
    s.TravScore(2, 3, 2) = AddSplit(s, 2, 3, 2, {{50, -420}, {50, -450}});
    ScoreBoard(s, 2);
    EXPECT_EQ(s.TravPoints(2, 3, 1).toDouble(), 435);
    EXPECT_EQ(s.TravPoints(2, 3, 2).toDouble(), -435);

    // 26 combined sections of grand slams: the side total is far past 32,767.
    std::vector<Row> rows(400, Plain(2220));
    // The last row is an average, so its points show the mean of the other 399 rows: 885,780 / 399
    // = 2220. A total kept in 16 bits would overflow at the fifteenth of them.
    rows.back() = Code(9002, 9002);
    SessionState big = Session("Aggregate", 1, rows);
    ScoreBoard(big, 2);
    EXPECT_EQ(big.TravPoints(2, 400, 1).toDouble(), 2220);
    EXPECT_EQ(big.TravPoints(2, 400, 2).toDouble(), -2220);
}

TEST(ButlerTest, WorkedBoards)
{
    struct Case {
        const char *name;
        int fullest;
        std::vector<Row> rows;
        int datum;
        const char *ns;
    };
    // The points are the IMPs of score minus datum: with five results, 450 - 330 = 120 is 3 IMPs
    // and -50 - 330 = -380 is -9. Averages stay out of the datum and get fixed points, 2, 0 and
    // -2. A lone result has nothing to be compared with, so its datum is 0 and its points are
    // Null.
    const std::vector<Case> cases = {
        // Trim one at each end: (420 + 400 + 170) / 3 = 330.
        {"five results", 5, {Plain(450), Plain(420), Plain(400), Plain(170), Plain(-50)}, 330,
         "3 3 2 -4 -9"},
        // Weights 1.5 each, 0.5 left on 620 and 90: 351.25 rounds to 350.
        {"factored up", 6, {Plain(620), Plain(600), Plain(100), Plain(90)}, 350, "7 6 -6 -6 Null Null"},
        // Three results or fewer: nothing trimmed, 1270 / 3 rounds to 420.
        {"no trim", 3, {Plain(450), Plain(420), Plain(400)}, 420, "1 0 -1"},
        {"single result", 1, {Plain(450)}, 0, "Null"},
        {"averages", 4, {Plain(450), Code(9001, 9003), Code(9002, 9002), Code(9003, 9001), None(), Plain(400)},
         430, "1 -2 0 2 Null -1"},
    };
    for (const Case &c : cases) {
        SessionState s = Session("Butler", c.fullest, c.rows);
        ScoreBoard(s, 2);
        EXPECT_EQ(s.ButlerDatum(2, 1), c.datum) << c.name;
        // The mean of the averages case is 425, which goes to 430 on one side and -430 on the
        // other, so halves round away from zero and the two datums stay mirrored.
        EXPECT_EQ(s.ButlerDatum(2, 2), -c.datum) << c.name;
        EXPECT_EQ(Show(Points(s, 2, 1)), QString::fromUtf8(c.ns)) << c.name;
    }
}

TEST(ButlerTest, TrimDependsOnTheFullestTraveller)
{
    struct Case {
        int fullest;
        std::vector<int> scores;
        int datum;
    };
    // Two high and two low scores around a run of equal ones. The extremes cancel, so the sum is
    // count x 100 and the divisor reveals the trim: for twelve results 800 over 12, 10 or 8 rounds
    // to 70, 80 or 100.
    auto field = [](int middle, int count) {
        std::vector<int> v = {2000, 1000};
        v.insert(v.end(), count, middle);
        v.push_back(-1000);
        v.push_back(-2000);
        return v;
    };
    const std::vector<Case> cases = {
        {13, field(100, 9), 100},   // two off each end: 900 / 9
        {12, field(100, 8), 80},    // one off each end: (1000 + 800 - 1000) / 10
        {4, {2000, 100, 100, -2000}, 100},
        {3, {2000, 100, -2000}, 30}, // nothing trimmed: 100 / 3
    };
    for (const Case &c : cases) {
        std::vector<Row> rows;
        for (int v : c.scores)
            rows.push_back(Plain(v));
        SessionState s = Session("Butler", c.fullest, rows);
        ScoreBoard(s, 2);
        EXPECT_EQ(s.ButlerDatum(2, 1), c.datum) << c.fullest;
    }
}

TEST(ButlerTest, SplitEntry)
{
    SessionState s = Session("Butler", 4, {Plain(450), Plain(420), Plain(400), None()});
    s.TravScore(2, 4, 1) = AddSplit(s, 2, 4, 1, {{50, 620}, {50, 100}});
    s.TravScore(2, 4, 2) = AddSplit(s, 2, 4, 2, {{50, -620}, {50, -100}});
    ScoreBoard(s, 2);
    // Values 620 (0.5), 450, 420, 400, 100 (0.5); trimming takes 620 and 0.5
    // of 450 off the top, 100 and 0.5 of 400 off the bottom:
    // (225 + 420 + 200) / 2 = 422.5, datum 420.
    EXPECT_EQ(s.ButlerDatum(2, 1), 420);
    // The parts are compared with the datum one by one and weighted afterwards: 620 - 420 = 200 is
    // 5 IMPs, 100 - 420 = -320 is -8, so the row gets 2.5 - 4 = -1.5.
    EXPECT_NEAR(s.TravPoints(2, 4, 1).toDouble(), 0.5 * 5 + 0.5 * -8, 1e-9);
}

TEST(CrossImpTest, WorkedBoards)
{
    struct Case {
        const char *name;
        int fullest;
        std::vector<Row> rows;
        const char *ns, *ew;
    };
    // A row's IMPs against the other rows are summed and divided by the fullest traveller less
    // one: 450 beats 420 by 1 and 400 by 2, and 3 / 2 = 1.5. Ave+ and Ave- are a fixed 2 and -2,
    // and an ordinary score that meets nothing but averages gets 0. A lone result also gets 0,
    // where Butler leaves Null.
    const std::vector<Case> cases = {
        {"three results", 3, {Plain(450), Plain(420), Plain(400)}, "1.5 0 -1.5", "-1.5 0 1.5"},
        // One opponent adjusted: 450's sum 1 + 2 = 3 is made up by 4 / 3.
        {"average present", 4, {Plain(450), Plain(420), Code(9002, 9002), Plain(400)},
         "1.33 0 0 -1.33", "-1.33 0 0 1.33"},
        // A board short of the fullest traveller is made up the same way.
        {"short board", 4, {Plain(450), Plain(420), Plain(400), None()}, "1.33 0 -1.33 Null",
         "-1.33 0 1.33 Null"},
        {"averages", 2, {Code(9003, 9001), Code(9001, 9003), Plain(100)}, "2 -2 0", "-2 2 0"},
        {"alone", 1, {Plain(620)}, "0", "0"},
    };
    for (const Case &c : cases) {
        SessionState s = Session("Cross-Imp", c.fullest, c.rows);
        ScoreBoard(s, 2);
        EXPECT_EQ(Show(Points(s, 2, 1)), QString::fromUtf8(c.ns)) << c.name;
        EXPECT_EQ(Show(Points(s, 2, 2)), QString::fromUtf8(c.ew)) << c.name;
    }
}

TEST(CrossImpTest, SplitEntries)
{
    SessionState s = Session("Cross-Imp", 3, {Plain(450), Plain(420), None()});
    s.TravScore(2, 3, 1) = AddSplit(s, 2, 3, 1, {{50, 450}, {50, 400}});
    s.TravScore(2, 3, 2) = AddSplit(s, 2, 3, 2, {{50, -450}, {50, -400}});
    ScoreBoard(s, 2);
    // 450 v 420: 1; v the split: 0.5 x 0 + 0.5 x 2 = 1; (1 + 1) / 2 = 1.
    EXPECT_NEAR(s.TravPoints(2, 1, 1).toDouble(), 1.0, 1e-9);
    // The split: 0.5 x (0 + 1) + 0.5 x (-2 - 1) = -1; / 2 = -0.5.
    EXPECT_NEAR(s.TravPoints(2, 3, 1).toDouble(), -0.5, 1e-9);
    EXPECT_NEAR(s.TravPoints(2, 3, 2).toDouble(), 0.5, 1e-9);
}

namespace {

// Cross-IMPs the long way: every row against every other row, one by one.
double CrossImpByHand(const SessionState &s, int board, int r, int side, int fullest)
{
    // Turns a score cell into weighted parts. Below 9000 it is one score with share 1; 9101 names
    // split record 1, with percentages in fields 3 to 7 and the matching scores in 8 to 12. The
    // averages 9001 to 9003 would give a negative record number, so they must be kept out.
    auto parts = [&](const Value &v) {
        std::vector<std::pair<double, double>> out;  // share, score
        const double x = v.toDouble();
        if (x < 9000) {
            out.emplace_back(1.0, x);
        } else {
            const int k = static_cast<int>(x) - 9100;
            for (int p = 1; p <= 5; ++p)
                if (s.Weighted(p + 2, k).toDouble() > 0)
                    out.emplace_back(s.Weighted(p + 2, k).toDouble() / 100, s.Weighted(p + 7, k).toDouble());
        }
        return out;
    };
    const Value own = s.TravScore(board, r, side);
    const int m = fullest - 1;
    int k = 0, a = 0;
    double sum = 0;
    for (int u = 1; u <= s.TravRows; ++u) {
        const Value y = s.TravScore(board, u, side);
        if (u == r || y.isNull())
            continue;
        ++k;
        if (y.toDouble() >= 9001 && y.toDouble() <= 9003) {
            ++a;
            continue;
        }
        for (auto [p, x] : parts(own))
            for (auto [q, yy] : parts(y))
                sum += p * q * GetImps(x - yy);
    }
    if (k == 0)
        return 0;
    // Averaged and absent opponents are made up by scaling. With a fullest of 4 and one average, m
    // = 3, k = 3 and a = 1, so missing is 1 and f = 4 / 3; a sum of 3 then gives 1.33. Since a is
    // at most k, missing is at most m and the divisor at least 1.
    const int missing = a + (m - k);
    const double f = missing <= 0 ? 1.0 : double(m + 1) / (m + 1 - missing);
    return RoundToUnit(f * sum / m, 0.01);
}

} // namespace

TEST(CrossImpTest, AgreesWithComparingEveryPair)
{
    std::mt19937 random(4242);
    const int scores[] = {-1100, -500, -100, -50, 0, 90, 110, 140, 420, 450, 620, 690, 1430};
    for (int trial = 0; trial < 25; ++trial) {
        const int rows = 2 + static_cast<int>(random() % 20);
        SessionState s = MakeScoringSession(2, rows, "Cross-Imp");
        for (int r = 1; r <= rows; ++r) {
            s.TravScore(1, r, 1) = 100;
            s.TravScore(1, r, 2) = -100;
            // About one row in ten has no result, one has average codes drawn apart for the two
            // sides, and one is a 70/30 split; the rest are plain scores.
            const int kind = static_cast<int>(random() % 10);
            const int v = scores[random() % std::size(scores)];
            if (kind == 0)
                continue;  // no result
            if (kind == 1) {
                s.TravScore(2, r, 1) = 9001 + static_cast<int>(random() % 3);
                s.TravScore(2, r, 2) = 9001 + static_cast<int>(random() % 3);
            } else if (kind == 2) {
                const int w = scores[random() % std::size(scores)];
                s.TravScore(2, r, 1) = AddSplit(s, 2, r, 1, {{70, v}, {30, w}});
                s.TravScore(2, r, 2) = AddSplit(s, 2, r, 2, {{70, -v}, {30, -w}});
            } else {
                s.TravScore(2, r, 1) = v;
                s.TravScore(2, r, 2) = -v;
            }
        }
        CountAll(s);
        ScoreBoard(s, 2);
        const int fullest = std::max(s.BoardEntries(1), s.BoardEntries(2));
        for (int r = 1; r <= rows; ++r) {
            if (s.TravScore(2, r, 1).isNull())
                continue;
            for (int side = 1; side <= 2; ++side) {
                const double x = s.TravScore(2, r, side).toDouble();
                // 2 x (x - 9002) maps 9001, 9002 and 9003 to -2, 0 and 2, and keeps the averages
                // away from CrossImpByHand, which could not look them up.
                const double expected = x >= 9001 && x <= 9003 ? 2 * (x - 9002) : CrossImpByHand(s, 2, r, side, fullest);
                ASSERT_NEAR(s.TravPoints(2, r, side).toDouble(), expected, 1e-9)
                    << "trial " << trial << " row " << r << " side " << side;
            }
        }
    }
}
