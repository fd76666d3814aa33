// Board scoring on the awkward travellers a club does meet: split results on
// a board short of the fullest traveller, boards of averages or of splits
// only, a single result and an empty board, by every method; the margins of
// the artificial scores; match points and the Butler datum checked against
// a second, longer way of working them out; the modified IMP scale of a
// section without whole teams. Expected figures are worked out by hand from
// the scoring rules.
#include "engine/impvp.h"
#include "engine/methodscoring.h"
#include "engine/scoreboard.h"
#include "scoringsession.h"
#include "testapp.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>

namespace {

// One traveller row: a plain score (East-West its negative), a pair of
// codes, a split in two North-South parts (East-West the negatives), or
// nothing.
struct AuditRow {
    enum Kind { Plain, Codes, Split, Nothing } kind = Nothing;
    int ns = 0, ew = 0;
    std::vector<std::pair<int, int>> parts;  // percentage, North-South score
};
AuditRow P(int v) { return {AuditRow::Plain, v, -v, {}}; }
AuditRow C(int ns, int ew) { return {AuditRow::Codes, ns, ew, {}}; }
AuditRow S(std::vector<std::pair<int, int>> parts) { return {AuditRow::Split, 0, 0, std::move(parts)}; }
AuditRow N() { return {}; }

// Board 1 is the fullest traveller (its own scores do not matter); board 2
// holds the rows under test.
SessionState AuditSession(const char *method, int fullest, const std::vector<AuditRow> &rows)
{
    const int travRows = std::max<int>(fullest, static_cast<int>(rows.size()));
    SessionState s = MakeScoringSession(2, std::max(travRows, 1), method);
    for (int r = 1; r <= fullest; ++r) {
        s.TravScore(1, r, 1) = 100;
        s.TravScore(1, r, 2) = -100;
    }
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const int r = static_cast<int>(i) + 1;
        const AuditRow &row = rows[i];
        switch (row.kind) {
        case AuditRow::Plain:
        case AuditRow::Codes:
            s.TravScore(2, r, 1) = row.ns;
            s.TravScore(2, r, 2) = row.ew;
            break;
        case AuditRow::Split: {
            const auto [a, x] = row.parts[0];
            const auto [b, y] = row.parts[1];
            s.TravScore(2, r, 1) = AddSplit(s, 2, r, 1, {{a, x}, {b, y}});
            s.TravScore(2, r, 2) = AddSplit(s, 2, r, 2, {{a, -x}, {b, -y}});
            break;
        }
        case AuditRow::Nothing:
            break;
        }
    }
    CountAll(s);
    return s;
}

// "Null" for a row without a figure, else the figure to two decimals.
std::string Figures(const SessionState &s, int board, int side, int rows)
{
    QStringList out;
    for (int r = 1; r <= rows; ++r) {
        const Value v = s.TravPoints(board, r, side);
        out << (v.isNull() ? QStringLiteral("Null") : QString::number(std::round(v.toDouble() * 100) / 100, 'g', 10));
    }
    return out.join(QLatin1Char(' ')).toStdString();
}

} // namespace

// A split result is one result however many parts it has: a board short of
// the fullest traveller is weighted up by results, not by parts, so the
// datum stays the trimmed average of the field.
TEST(ScoringAudit, ButlerWeighsSplitResultsUpToTheFullField)
{
    struct Case {
        const char *name;
        int fullest;
        std::vector<AuditRow> rows;
        int datum;
        const char *ns;
    };
    const std::vector<Case> cases = {
        // Four results of 400 (one split 400/400) where five is the fullest:
        // each result weighs 5/4, one unit trimmed off each end leaves 3 x 400.
        {"every result 400", 5, {P(400), P(400), P(400), S({{50, 400}, {50, 400}})}, 400, "0 0 0 0 Null"},
        // Two split results where four is the fullest: each weighs 2, each
        // part 1; 620 and 90 are trimmed, (600 + 100) / 2 = 350.
        // 620/600 against 350: (7 + 6) / 2; 100/90: (-6 - 6) / 2.
        {"two splits", 4, {S({{50, 620}, {50, 600}}), S({{50, 100}, {50, 90}})}, 350, "6.5 -6 Null Null"},
        // 450, 420, 400 and a 170/-50 split where five is the fullest: weights
        // 1.25 and 0.625; after trimming 0.25 x 450 + 1.25 x 420 + 1.25 x 400
        // + 0.25 x 170 = 1180, / 3 = 393.3, datum 390.
        // 60, 30, 10 over it: 2, 1, 0 IMPs; the split (-6 - 10) / 2.
        {"plain and split", 5, {P(450), P(420), P(400), S({{50, 170}, {50, -50}})}, 390, "2 1 0 -8 Null"},
        // With every result plain nothing changes: 620, 600, 100, 90 where six
        // is the fullest still give 350.
        {"plain only", 6, {P(620), P(600), P(100), P(90)}, 350, "7 6 -6 -6 Null Null"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        SessionState s = AuditSession("Butler", c.fullest, c.rows);
        ScoreBoard(s, 2);
        EXPECT_EQ(s.ButlerDatum(2, 1), c.datum);
        EXPECT_EQ(s.ButlerDatum(2, 2), -c.datum);
        EXPECT_EQ(Figures(s, 2, 1, s.TravRows), std::string(c.ns));
    }
}

// Boards with nothing to compare, or only averages or splits, by every
// method: no error report, and the figures the rules give.
TEST(ScoringAudit, OddBoardsByEveryMethod)
{
    struct Case {
        const char *method;
        const char *name;
        int fullest;
        std::vector<AuditRow> rows;
        const char *ns, *ew;
    };
    const auto averages = std::vector<AuditRow>{C(9001, 9003), C(9002, 9002), C(9003, 9001)};
    const auto splits = std::vector<AuditRow>{S({{50, 420}, {50, 170}}), S({{50, 400}, {50, 100}})};
    const std::vector<Case> cases = {
        // Top 4 (three results on the fullest board); 10% of the top is 0.4.
        {"Pairs", "all averages", 3, averages, "1.6 2 2.4", "2.4 2 1.6"},
        {"Aggregate", "all averages", 3, averages, "0 0 0", "0 0 0"},
        {"Butler", "all averages", 3, averages, "-2 0 2", "2 0 -2"},
        {"Cross-Imp", "all averages", 3, averages, "-2 0 2", "2 0 -2"},
        // Row 1 against row 2 part by part: 420 beats 400 and 100, 170 beats
        // 100 only: 0.5 x 2 + 0.5 x 1 = 1.5 of a top of 2.
        {"Pairs", "all splits", 2, splits, "1.5 0.5", "0.5 1.5"},
        {"Aggregate", "all splits", 2, splits, "295 250", "-295 -250"},
        // Datum (210 + 85 + 200 + 50) / 2 = 272.5, rounded to 270:
        // row 1 (4 - 3) / 2, row 2 (4 - 5) / 2.
        {"Butler", "all splits", 2, splits, "0.5 -0.5", "-0.5 0.5"},
        // A quarter of 1 + 8 - 6 + 2 IMPs (20, 320, -230, 70), one comparison.
        {"Cross-Imp", "all splits", 2, splits, "1.25 -1.25", "-1.25 1.25"},
        // A single result on a board of a field of four: Neuberg puts it at
        // the average; Butler has no datum; cross-IMPs nothing to compare.
        {"Pairs", "one result", 4, {P(420)}, "3 Null Null Null", "3 Null Null Null"},
        {"Aggregate", "one result", 4, {P(420)}, "420 420 420 420", "-420 -420 -420 -420"},
        {"Butler", "one result", 4, {P(420)}, "Null Null Null Null", "Null Null Null Null"},
        {"Cross-Imp", "one result", 4, {P(420)}, "0 Null Null Null", "0 Null Null Null"},
        {"Pairs", "empty board", 2, {N(), N()}, "Null Null", "Null Null"},
        {"Aggregate", "empty board", 2, {N(), N()}, "0 0", "0 0"},
        {"Butler", "empty board", 2, {N(), N()}, "Null Null", "Null Null"},
        {"Cross-Imp", "empty board", 2, {N(), N()}, "Null Null", "Null Null"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.method) + ", " + c.name);
        TestApp app;
        SessionState s = AuditSession(c.method, c.fullest, c.rows);
        ScoreBoard(s, 2);
        EXPECT_TRUE(app.prompter.texts().isEmpty());
        const int rows = static_cast<int>(c.rows.size());
        EXPECT_EQ(Figures(s, 2, 1, std::max(rows, c.fullest)), std::string(c.ns));
        EXPECT_EQ(Figures(s, 2, 2, std::max(rows, c.fullest)), std::string(c.ew));
    }
}

// A side with no competing entry has nothing to sort: no group is made and
// nothing outside the lists is touched.
TEST(ScoringAudit, SortWithNoEntries)
{
    SessionState s = MakeScoringSession(1, 0);
    s.MPGroupTotal = 7;
    std::vector<double> scores(1), weights(1);
    std::vector<int> order(1), rows(1);
    SortBoardEntries(s, 0, 1, scores, weights, order, rows);
    EXPECT_EQ(s.MPGroupTotal, 0);
}

// The artificial scores' margins are whole steps: a tenth of the top under
// "Pairs" (a multiple of the step already, so exactly 40% and 60% of the
// top) and a tenth of the average's size raised to a whole 10 under
// "Aggregate". Checked against whole-number arithmetic over every size.
TEST(ScoringAudit, AdjustedMarginsAreWholeSteps)
{
    for (double step : {0.00001, 0.0001}) {
        for (int most = 1; most <= 400; ++most) {
            const double top = 2.0 * (most - 1);
            const double margin = RoundUpToUnit(top * 0.1, step);
            ASSERT_NEAR(margin, top / 10, 1e-9) << "step " << step << " top " << top;
        }
    }
    for (int tens = -800; tens <= 800; ++tens) {
        const int average = 10 * tens;
        const int k = std::abs(tens);
        const int expected = 10 * ((k + 9) / 10);  // ceil(|average| / 100) x 10
        ASSERT_EQ(RoundUpToUnit(std::abs(average) * 0.1, 10.0), expected) << average;
    }
}

namespace {

// The Butler datum worked out another way: lay the side's values end to end,
// best first, each as long as its weight (a board short of the fullest
// traveller stretched to its length), cut `trim` units off each end and
// average what is left over the fullest traveller less the cut.
// Returns the unrounded datum, or NAN when the side gets none.
double ButlerDatumByCutting(const SessionState &s, int board, int side, int fullest)
{
    std::vector<std::pair<double, double>> values;  // value, weight
    int results = 0;
    for (int r = 1; r <= s.TravRows; ++r) {
        const Value v = s.TravScore(board, r, side);
        if (v.isNull())
            continue;
        const double x = v.toDouble();
        if (x < 9000) {
            values.emplace_back(x, 1.0);
            ++results;
        } else if (x > 9100) {
            const int k = static_cast<int>(x) - 9100;
            for (int p = 1; p <= 5; ++p)
                if (s.Weighted(p + 2, k).toDouble() > 0)
                    values.emplace_back(s.Weighted(p + 7, k).toDouble(), s.Weighted(p + 2, k).toDouble() / 100);
            ++results;
        }
    }
    if (values.size() < 2)
        return NAN;
    std::sort(values.begin(), values.end(), [](auto a, auto b) { return a.first > b.first; });
    const double stretch = std::max(1.0, double(fullest) / results);
    double length = 0;
    for (auto &[v, w] : values)
        length += w *= stretch;
    const int trim = fullest <= 3 ? 0 : (fullest > 12 ? 2 : 1);
    double sum = 0, at = 0;
    for (auto [v, w] : values) {
        const double from = std::max(at, double(trim)), to = std::min(at + w, length - trim);
        if (to > from)
            sum += v * (to - from);
        at += w;
    }
    return sum / (fullest - 2 * trim);
}

} // namespace

TEST(ScoringAudit, ButlerDatumAgreesWithCuttingTheField)
{
    std::mt19937 random(1717);
    const int scores[] = {-1100, -500, -200, -100, -50, 0, 90, 110, 140, 170, 400, 420, 450, 620, 650, 1430};
    const std::pair<int, int> shares[] = {{50, 50}, {25, 75}, {75, 25}};
    int compared = 0;
    for (int trial = 0; trial < 300; ++trial) {
        const int rows = 2 + static_cast<int>(random() % 16);
        const int fullest = rows;  // board 1 fills every row
        SessionState s = MakeScoringSession(2, rows, "Butler");
        for (int r = 1; r <= rows; ++r) {
            s.TravScore(1, r, 1) = 100;
            s.TravScore(1, r, 2) = -100;
            const int kind = static_cast<int>(random() % 8);
            const int v = scores[random() % std::size(scores)];
            if (kind <= 1)
                continue;  // short of the fullest traveller
            if (kind == 2) {
                s.TravScore(2, r, 1) = 9001 + static_cast<int>(random() % 3);
                s.TravScore(2, r, 2) = 9001 + static_cast<int>(random() % 3);
            } else if (kind == 3) {
                const int w = scores[random() % std::size(scores)];
                const auto [a, b] = shares[random() % std::size(shares)];
                s.TravScore(2, r, 1) = AddSplit(s, 2, r, 1, {{a, v}, {b, w}});
                s.TravScore(2, r, 2) = AddSplit(s, 2, r, 2, {{a, -v}, {b, -w}});
            } else {
                s.TravScore(2, r, 1) = v;
                s.TravScore(2, r, 2) = -v;
            }
        }
        CountAll(s);
        ScoreBoard(s, 2);
        for (int side = 1; side <= 2; ++side) {
            const double exact = ButlerDatumByCutting(s, 2, side, fullest);
            if (std::isnan(exact)) {
                EXPECT_EQ(s.ButlerDatum(2, side), 0) << "trial " << trial;
                continue;
            }
            // A mean within a hair of a half-ten may round either way in
            // single precision; every other one rounds one way only.
            const double tens = std::fabs(exact) / 10;
            if (std::fabs(tens - std::floor(tens) - 0.5) < 1e-3)
                continue;
            ASSERT_EQ(s.ButlerDatum(2, side), RoundToUnit(exact, 10.0))
                << "trial " << trial << " side " << side << " exact " << exact;
            ++compared;
        }
    }
    EXPECT_GT(compared, 400);
}

namespace {

// Match points the long way: each result, part by part, against every other
// result of the side (2 for a part beaten, 1 for a part tied, times both
// parts' shares), then Neuberg's (m + 1) x f - 1 to the session's top.
Value MatchPointsByHand(const SessionState &s, int board, int r, int side, int most)
{
    auto parts = [&](const Value &v) {
        std::vector<std::pair<double, double>> out;  // share, score
        const double x = v.toDouble();
        if (x < 9000) {
            out.emplace_back(1.0, x);
        } else if (x > 9100) {
            const int k = static_cast<int>(x) - 9100;
            for (int p = 1; p <= 5; ++p)
                if (s.Weighted(p + 2, k).toDouble() > 0)
                    out.emplace_back(s.Weighted(p + 2, k).toDouble() / 100, s.Weighted(p + 7, k).toDouble());
        }
        return out;
    };
    const double top = 2.0 * (most - 1);
    const Value own = s.TravScore(board, r, side);
    if (own.isNull())
        return Value::null();
    const double x = own.toDouble();
    if (x == 9001)
        return top / 2 - top / 10;
    if (x == 9002)
        return top / 2;
    if (x == 9003)
        return top / 2 + top / 10;
    int played = 0;
    double m = 0;
    for (int u = 1; u <= s.TravRows; ++u) {
        const Value y = s.TravScore(board, u, side);
        if (y.isNull() || (y.toDouble() >= 9001 && y.toDouble() <= 9003))
            continue;
        ++played;
        if (u == r)
            continue;
        for (auto [p, a] : parts(own))
            for (auto [q, b] : parts(y))
                m += p * q * (a > b ? 2 : (a == b ? 1 : 0));
    }
    const double f = double(most) / played;
    return (m + 1) * f - 1;
}

} // namespace

TEST(ScoringAudit, MatchPointsAgreeWithComparingEveryResult)
{
    std::mt19937 random(2106);
    const int scores[] = {-500, -100, -50, 0, 110, 140, 420, 450, 620};
    const std::pair<int, int> shares[] = {{50, 50}, {60, 40}, {30, 70}};
    for (int trial = 0; trial < 200; ++trial) {
        const int rows = 2 + static_cast<int>(random() % 14);
        SessionState s = MakeScoringSession(2, rows, "Pairs");
        for (int r = 1; r <= rows; ++r) {
            s.TravScore(1, r, 1) = 100;
            s.TravScore(1, r, 2) = -100;
            const int kind = static_cast<int>(random() % 8);
            const int v = scores[random() % std::size(scores)];
            if (kind <= 1)
                continue;
            if (kind == 2) {
                s.TravScore(2, r, 1) = 9001 + static_cast<int>(random() % 3);
                s.TravScore(2, r, 2) = 9001 + static_cast<int>(random() % 3);
            } else if (kind == 3) {
                const int w = scores[random() % std::size(scores)];
                const auto [a, b] = shares[random() % std::size(shares)];
                s.TravScore(2, r, 1) = AddSplit(s, 2, r, 1, {{a, v}, {b, w}});
                s.TravScore(2, r, 2) = AddSplit(s, 2, r, 2, {{a, -v}, {b, -w}});
            } else {
                s.TravScore(2, r, 1) = v;
                s.TravScore(2, r, 2) = -v;
            }
        }
        CountAll(s);
        ScoreBoard(s, 2);
        for (int r = 1; r <= rows; ++r) {
            for (int side = 1; side <= 2; ++side) {
                const Value expected = MatchPointsByHand(s, 2, r, side, rows);
                const Value got = s.TravPoints(2, r, side);
                ASSERT_EQ(got.isNull(), expected.isNull()) << "trial " << trial << " row " << r;
                if (!expected.isNull()) {
                    ASSERT_NEAR(got.toDouble(), expected.toDouble(), 1e-9)
                        << "trial " << trial << " row " << r << " side " << side;
                }
            }
        }
    }
}

// The modified scale grows with the number of teams a side; a section with
// no whole team (one table) keeps the standard thresholds rather than
// scaling every one of them to nothing.
TEST(ScoringAudit, ModifiedImpScaleWithoutWholeTeams)
{
    struct Case {
        int teams;
        int entry1, entry3, entry23;  // thresholds 40, 120 and 3990 scaled
    };
    const Case cases[] = {
        {0, 40, 120, 3990}, {1, 40, 120, 3990}, {2, 60, 170, 5640}, {4, 80, 240, 7980},
    };
    for (const Case &c : cases) {
        SessionState s;
        s.ImpScale = -1;
        s.NumTeams = c.teams;
        SetImpTable(s);
        EXPECT_EQ(s.ImpsInUse[1], c.entry1) << c.teams;
        EXPECT_EQ(s.ImpsInUse[3], c.entry3) << c.teams;
        EXPECT_EQ(s.ImpsInUse[23], c.entry23) << c.teams;
        EXPECT_EQ(s.ImpsInUse[24], 9999) << c.teams;
        EXPECT_EQ(GetImps(50, s.ImpsInUse), c.teams <= 1 ? 2 : 1) << c.teams;
    }
}

// Whatever a damaged file leaves in a traveller (texts, huge numbers, codes
// between the averages and the splits, split codes without a record, Empty
// beside Null), every method scores the board without crashing, and every
// figure is a number or Null.
TEST(ScoringAudit, DamagedTravellersNeverCrash)
{
    std::mt19937 random(9100);
    const std::vector<Value> pool = {
        Value::null(), Value(),        Value(QStringLiteral("abc")), Value(QStringLiteral("420")),
        Value(1e12),   Value(-1e12),   Value(-1e30),                 Value(9000),
        Value(9004),   Value(9100),    Value(9100 + 999),            Value(9001),
        Value(9002),   Value(9003),    Value(420),                   Value(-50),
        Value(0),      Value(-32768),  Value(12.5),                  Value(QString()),
    };
    for (const char *method : {"Pairs", "Aggregate", "Butler", "Cross-Imp"}) {
        TestApp app;
        for (int trial = 0; trial < 60; ++trial) {
            const int rows = 1 + static_cast<int>(random() % 9);
            SessionState s = MakeScoringSession(3, rows, method);
            s.TravScore(1, 1, 1) = AddSplit(s, 1, 1, 1, {{50, 420}, {50, -1'000'000}});
            s.TravScore(1, 1, 2) = AddSplit(s, 1, 1, 2, {{0, 420}, {0, 0}});
            for (int b = 1; b <= 3; ++b)
                for (int r = 1; r <= rows; ++r)
                    for (int side = 1; side <= 2; ++side) {
                        if (b == 1 && r == 1)
                            continue;
                        s.TravScore(b, r, side) = pool[random() % pool.size()];
                        if (random() % 4 == 0)
                            s.TravText(b, r, 0) = QStringLiteral("F4S");
                    }
            CountAll(s);
            for (int b = 1; b <= 3; ++b) {
                ScoreBoard(s, b);
                for (int r = 1; r <= rows; ++r)
                    for (int side = 1; side <= 2; ++side) {
                        const Value v = s.TravPoints(b, r, side);
                        ASSERT_TRUE(v.isNull() || (v.isNumber() && std::isfinite(v.toDouble())))
                            << method << " trial " << trial << " board " << b << " row " << r;
                    }
            }
        }
    }
}
