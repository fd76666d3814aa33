// Split (weighted) scores: the records, the dialog's checks, the check of a
// part against the table of valid scores, and how the board scoring counts
// a split score.
#include "traveller/weightedscore.h"

#include "engine/methodscoring.h"
#include "engine/resultsfile.h"
#include "engine/scoreboard.h"
#include "engine/sessionstate.h"
#include "sectionfixture.h"
#include "testapp.h"

#include <gtest/gtest.h>

namespace {

WeightedParts Parts(std::initializer_list<std::pair<int, double>> parts)
{
    WeightedParts w;
    std::size_t k = 0;
    for (const auto &[pct, score] : parts) {
        w.percent[k] = pct;
        w.score[k] = score;
        w.typed[k] = pct > 0 || score != 0;
        ++k;
    }
    return w;
}

TEST(WeightedRecords, NorthSouthThenEastWestThenEditedInPlace)
{
    SessionState s;
    MakeSection(s, 8);
    int record = -1;
    WeightedParts start = StartingParts(s, 5, 2, 1, record);
    EXPECT_EQ(record, 0);
    EXPECT_TRUE(start.none());
    const int ns = StoreWeightedParts(s, 5, 2, 1, record, Parts({{60, 620}, {40, -100}}));
    EXPECT_EQ(ns, 1);
    const QList<double> expected{5, 2, 1, 60, 40, 0, 0, 0, 620, -100, 0, 0, 0};
    for (int f = 0; f <= 12; ++f)
        EXPECT_EQ(s.Weighted(f, 1).toDouble(), expected[f]) << "field " << f;

    // East-West starts from the North-South parts, signs reversed.
    start = StartingParts(s, 5, 2, 2, record);
    EXPECT_EQ(record, 0);
    EXPECT_EQ(start.percent[0], 60);
    EXPECT_EQ(start.score[0], -620);
    EXPECT_EQ(start.percent[1], 40);
    EXPECT_EQ(start.score[1], 100);
    EXPECT_EQ(StoreWeightedParts(s, 5, 2, 2, record, start), 2);

    // "w" again: each side's own record is edited, no new record is made.
    start = StartingParts(s, 5, 2, 1, record);
    EXPECT_EQ(record, 1);
    EXPECT_EQ(start.score[1], -100);
    EXPECT_EQ(StoreWeightedParts(s, 5, 2, 1, record, Parts({{50, 650}, {50, 0}})), 1);
    EXPECT_EQ(s.WeightedCount, 2);
    EXPECT_EQ(s.Weighted(8, 1).toDouble(), 650);
    StartingParts(s, 5, 2, 2, record);
    EXPECT_EQ(record, 2);
    // Another row of the same board has its own records.
    StartingParts(s, 5, 3, 1, record);
    EXPECT_EQ(record, 0);
}

TEST(WeightedRecords, PartsTypedBelowAnEmptyFirstRowAreKept)
{
    SessionState s;
    MakeSection(s, 4);
    WeightedParts p = Parts({{0, 0}, {70, 420}, {30, -50}});
    EXPECT_FALSE(p.none());
    EXPECT_EQ(CheckWeightedParts(p), QString());
    const int k = StoreWeightedParts(s, 1, 0, 1, 0, p);
    EXPECT_EQ(s.Weighted(3, k).toDouble(), 70);
    EXPECT_EQ(s.Weighted(8, k).toDouble(), 420);
    EXPECT_EQ(s.Weighted(4, k).toDouble(), 30);
    EXPECT_EQ(s.Weighted(9, k).toDouble(), -50);
}

struct PartsCase {
    WeightedParts parts;
    const char *message;
};

TEST(WeightedRecords, CloseChecks)
{
    WeightedParts noScore;
    noScore.percent[0] = 100;
    WeightedParts noPercent = Parts({{100, 420}});
    noPercent.score[1] = 50;
    noPercent.typed[1] = true;
    const PartsCase cases[] = {
        {Parts({{50, 420}, {40, -50}}), "The percentages must add up to 100"},
        {noScore, "Entry 1 is invalid - you have a % but no score"},
        {noPercent, "Entry 2 is invalid - you have a score but no %"},
        {Parts({{60, 420}, {40, 0}}), ""},  // a passed-out part is allowed
        {Parts({{100, -1100}}), ""},
    };
    for (const PartsCase &c : cases)
        EXPECT_EQ(CheckWeightedParts(c.parts), QString(c.message));
}

TEST(WeightedRecords, PartScoreCheck)
{
    TestApp app;
    SessionState s;
    MakeSection(s, 4);
    struct Case {
        int board;
        double x;
        int checkVul;
        int verdict;
        const char *text;
    } cases[] = {
        {1, 420, -1, -1, ""},
        {1, 0, -1, -1, ""},         // passed out
        {1, 410, -1, 0, "invalid"},
        {1, 470, -1, 1, "dbl"},
        {1, 620, -1, 0, "invalid"}, // a vulnerable game on a love-all board
        {1, 620, 0, -1, ""},        // ... accepted when vulnerability is ignored
        {2, -620, -1, 0, "invalid"},// East-West are not vulnerable on board 2
        {2, 620, -1, -1, ""},
    };
    for (const Case &c : cases) {
        s.CheckVul = c.checkVul;
        int verdict = 99;
        QString text = "x";
        CheckWeightedScore(s, c.board, c.x, verdict, text);
        EXPECT_EQ(verdict, c.verdict) << c.board << " " << c.x;
        EXPECT_EQ(text, c.text) << c.board << " " << c.x;
    }
}

// The board's match points with row 4's North-South score given as `ns`
// (a table score or a split code) and East-West its mirror or `ew`.
std::vector<double> BoardPoints(SessionState &s, const Value &ns, const Value &ew)
{
    const double plain[] = {420, 450, -50};
    for (int r = 1; r <= 3; ++r) {
        s.TravScore(1, r, 1) = Value(plain[r - 1]);
        s.TravScore(1, r, 2) = Value(-plain[r - 1]);
    }
    s.TravScore(1, 4, 1) = ns;
    s.TravScore(1, 4, 2) = ew;
    ScoreBoard(s, 1);
    std::vector<double> out;
    for (int r = 1; r <= 4; ++r)
        for (int side = 1; side <= 2; ++side)
            out.push_back(s.TravPoints(1, r, side).toDouble());
    return out;
}

TEST(WeightedRecords, MatchPointsAreTheWeightedSumOfThePartsMatchPoints)
{
    TestApp app;
    for (const char *method : {"Pairs", "Aggregate"}) {
        SessionState s;
        MakeSection(s, 4);
        s.ScoreMethod = method;
        SetMethodPrecision(s);
        const std::vector<double> first = BoardPoints(s, Value(620), Value(-620));
        const std::vector<double> second = BoardPoints(s, Value(-100), Value(100));
        const int ns = StoreWeightedParts(s, 1, 3, 1, 0, Parts({{60, 620}, {40, -100}}));
        const int ew = StoreWeightedParts(s, 1, 3, 2, 0, Parts({{60, -620}, {40, 100}}));
        const std::vector<double> split = BoardPoints(s, Value(9100 + ns), Value(9100 + ew));
        for (std::size_t k = 0; k < split.size(); ++k)
            EXPECT_NEAR(split[k], 0.6 * first[k] + 0.4 * second[k], 0.5001) << method << " cell " << k;
        if (QString(method) == "Pairs")
            for (std::size_t k = 0; k < split.size(); ++k)
                EXPECT_NEAR(split[k], 0.6 * first[k] + 0.4 * second[k], 1e-4) << "cell " << k;
    }
}

TEST(WeightedRecords, SurviveReopeningAndStayWithTheirSection)
{
    TestApp app;
    SessionState s;
    MakeSection(s, 4);
    for (int section = 1; section <= 2; ++section) {
        s.NumSections = 2;
        s.CurSection = section;
        BuildResultsFileName(s);
        s.WeightedCount = 0;
        s.Weighted.redim(12, 0);
        StoreWeightedParts(s, section, 0, 1, 0, Parts({{50, 100 * section}, {50, -50}}));
        s.TravScore(section, 1, 1) = Value(9101);
        s.TravScore(section, 1, 2) = Value(9102);
        SaveResultsFile(s);
    }
    for (int section = 1; section <= 2; ++section) {
        SessionState t = s;
        t.CurSection = section;
        BuildResultsFileName(t);
        ASSERT_TRUE(LoadResultsFile(t));
        ASSERT_EQ(t.WeightedCount, 1) << section;
        EXPECT_EQ(t.Weighted(0, 1).toDouble(), section);
        EXPECT_EQ(t.Weighted(8, 1).toDouble(), 100 * section);
        EXPECT_EQ(t.TravScore(section, 1, 1), Value(9101));
    }
}

TEST(WeightedRecords, PrintedText)
{
    SessionState s;
    MakeSection(s, 4);
    StoreWeightedParts(s, 1, 0, 1, 0, Parts({{60, 620}, {40, -100}}));
    EXPECT_EQ(SplitScoreText(s, Value(9101)), "60% 620 / 40% -100");
    EXPECT_EQ(SplitScoreText(s, Value(9107)), "W7");
    EXPECT_EQ(SplitScoreText(s, Value(420)), "");
    EXPECT_EQ(SplitScoreText(s, Value::null()), "");
    // Codes far beyond any record, as a damaged file may hold them.
    EXPECT_EQ(SplitScoreText(s, Value(9100 + 4294967296.0)), "W4294967296");
    EXPECT_EQ(SplitScoreText(s, Value(1e87)), "W" + FormatGeneral(1e87 - 9100));
}

// A record read from a file may hold any number as a share: the dialog shows
// it held within 16 bits (so the shares still add up, to no 100), never
// dropped as if it were none.
TEST(WeightedRecords, SharesBeyondAnyWholeNumber)
{
    SessionState s;
    MakeSection(s, 4);
    StoreWeightedParts(s, 1, 0, 1, 0, Parts({{60, 620}, {40, -100}}));
    const double shares[][2] = {{1e87, 32767}, {-1e87, 0}, {4294967296.0, 32767}, {60.9, 60}};
    for (const auto &[share, shown] : shares) {
        s.Weighted(3, 1) = Value(share);
        int record = 0;
        const WeightedParts parts = StartingParts(s, 1, 0, 1, record);
        EXPECT_EQ(record, 1);
        EXPECT_EQ(parts.percent[0], int(shown)) << share;
        EXPECT_EQ(parts.percent[1], 40) << share;
    }
}

} // namespace
