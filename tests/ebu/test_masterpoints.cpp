// Master-point awards by the rules of the scales: one table of fields and
// the awards their places earn, then the second scale, the stratified award
// and the teams award.
#include "ebufixture.h"

#include "core/scoretables.h"
#include "ebu/masterpoints.h"

#include <vector>

namespace {

// Builds small ranked fields in the session and checks what each place earns. field() fills a
// fresh session whose percentages and scores fall as the pair number rises, a test then changes
// what its case needs, and award() runs the pairs award and returns the figures for a range of
// pairs. The order matters: field() replaces the whole session, so a setting made before it is
// lost. The second scale and the teams award are also called directly, with results read from
// PairMPs and from a separate awards array.
class MasterPoints : public EbuTest {
protected:
    // A field ranked by pair number: pair 1 best (in each direction with two
    // winners); ties where `tied` lists pairs scoring as the pair before.
    void field(int tables, int winners, int boardsPlayed, int boardsInPlay, int scale,
               std::vector<int> tied = {})
    {
        session = SessionState();
        session.NumTables = tables;
        session.NumPairs = 2 * tables;
        session.Winners = winners;
        session.BoardsPlayed = boardsPlayed;
        session.NumBoards = boardsInPlay;
        session.MPScale = scale;
        session.QFTables = 0;
        session.ScoreMethod = "Pairs";
        // Late enough for the 70 percent rule to apply; a test of the earlier rule must change the
        // date after calling field().
        session.SessionDate = QDate(2026, 12, 1);
        session.CurSection = 1;
        session.PairPercent.redim(session.NumPairs);
        session.PairScore.redim(session.NumPairs);
        session.PairPosition.redim(session.NumPairs);
        session.PairOrder.redim(session.NumPairs);
        for (int p = 1; p <= session.NumPairs; ++p) {
            // With two winners the second direction starts again at rank 1: at 12 tables pair 13
            // gets 80 - 1 = 79, the same as pair 1.
            const int rank = winners == 2 && p > tables ? p - tables : p;
            session.PairPercent(p) = 80.f - rank;
            session.PairScore(p) = 200.f - 5 * rank;
        }
        // Each listed pair copies the one before it, so a longer tie needs its pairs in ascending
        // order: {3, 4} would put 2, 3 and 4 level.
        for (int p : tied) {
            session.PairPercent(p) = session.PairPercent(p - 1);
            session.PairScore(p) = session.PairScore(p - 1);
        }
    }
    std::vector<int> award(int first, int last)
    {
        Array1<Value> awards;
        // Cleared before each call, so that a -1 left by an earlier case cannot pass for this one.
        awarded = 0;
        AwardMasterPoints(session, awarded, awards);
        std::vector<int> out;
        // A pair with an empty award, or outside the array, counts as 0, so expected lists can run
        // past the last place that earns anything.
        for (int p = first; p <= last; ++p)
            out.push_back(awards.inRange(p) && !awards(p).isEmpty() ? int(awards(p).toDouble()) : 0);
        return out;
    }
    int awarded = 0;
};

}  // namespace

TEST_F(MasterPoints, PairsAwardsByTheScales)
{
    // Places fall by equal steps in most rows, for example 36, 30, 24. Tied pairs share the mean
    // of the places they fill: second and third give (30 + 24) / 2 = 27 each, and the next pair
    // still gets fourth place's 18.
    const struct {
        const char *what;
        int tables, winners, played, inPlay, scale, qfTables;
        std::vector<int> tied;
        int first, last;
        std::vector<int> expected;
    } cases[] = {
        {"8 tables one winner", 8, 1, 24, 24, 1, 0, {}, 1, 8, {36, 30, 24, 18, 12, 6, 0, 0}},
        {"a tie for second", 8, 1, 24, 24, 1, 0, {3}, 1, 4, {36, 27, 27, 18}},
        {"12 tables two winners NS", 12, 2, 26, 26, 1, 0, {}, 1, 5, {40, 30, 20, 10, 0}},
        {"12 tables two winners EW", 12, 2, 26, 26, 1, 0, {}, 13, 17, {40, 30, 20, 10, 0}},
        {"30 tables county", 30, 1, 20, 20, 3, 0, {}, 1, 3, {200, 190, 180}},
        {"30 tables county, last places", 30, 1, 20, 20, 3, 0, {}, 19, 21, {20, 12, 0}},
        {"qualifying final", 10, 1, 24, 24, 6, 0, {}, 1, 6, {55, 44, 33, 22, 11, 0}},
        {"qualifying final of 60 tables", 10, 1, 24, 24, 6, 60, {}, 1, 2, {314, 304}},
        {"13 of 18 boards", 8, 1, 13, 18, 1, 0, {}, 1, 1, {24}},
    };
    for (const auto &c : cases) {
        field(c.tables, c.winners, c.played, c.inPlay, c.scale, c.tied);
        session.QFTables = c.qfTables;
        EXPECT_EQ(award(c.first, c.last), c.expected) << c.what;
        EXPECT_EQ(awarded, -1) << c.what;
    }
    // The 30th place of the 60-table final.
    field(20, 1, 24, 24, 6);
    // The 20 tables give 40 pairs, enough for places 30 and 31 to exist; the 60 set here takes the
    // place of the field's own size in the scale.
    session.QFTables = 60;
    EXPECT_EQ(award(30, 31), (std::vector<int>{11, 0}));
}

TEST_F(MasterPoints, FieldsThatDoNotQualify)
{
    // Each row fails on one count. 11 of 11 boards is a full session but too short, while 12 of 18
    // is long enough but only 66.7 percent of the boards; 13 of 18, at 72.2 percent, earns an
    // award in the table above.
    const struct {
        const char *what;
        int tables, winners, played, inPlay;
    } cases[] = {
        {"2 tables one winner", 2, 1, 24, 24},
        {"4 tables two winners", 4, 2, 24, 24},
        {"11 boards", 8, 1, 11, 11},
        {"12 of 18 boards", 8, 1, 12, 18},
    };
    for (const auto &c : cases) {
        field(c.tables, c.winners, c.played, c.inPlay, 1);
        EXPECT_EQ(award(1, 3), (std::vector<int>{0, 0, 0})) << c.what;
        EXPECT_EQ(awarded, 0) << c.what;
    }
}

TEST_F(MasterPoints, SeventyPercentRuleFollowsTheSessionsDate)
{
    // The clock is put well after the rule began, so the award of 24 for 12 of 18 boards can come
    // only from the session's own date.
    app.clock.set(QDateTime(QDate(2026, 12, 17), QTime(20, 0)));
    field(8, 1, 12, 18, 1);
    session.SessionDate = QDate(2015, 11, 3);  // reopened from before the rule
    EXPECT_EQ(award(1, 1), (std::vector<int>{24}));
    EXPECT_EQ(awarded, -1);
}

TEST_F(MasterPoints, SecondScaleInQuarters)
{
    const struct {
        int pairs;
        std::vector<double> values;
    } cases[] = {
        {20, {3.5, 2.25, 1.5, 1, 0.75, 0.5, 0.25, 0}},
        {10, {3, 1.75, 1, 0.5, 0.25, 0}},
        {6, {2.5, 1.25, 0.5, 0, 0}},
    };
    for (const auto &c : cases) {
        field(c.pairs / 2, 1, 24, 24, 1);
        AwardSecondScale(session, c.pairs);
        std::vector<double> got;
        // -1 stands for a pair that PairMPs does not hold, which no expected value can match, so a
        // missing entry is not mistaken for a zero award.
        for (int p = 1; p <= int(c.values.size()); ++p)
            got.push_back(session.PairMPs.inRange(p) ? session.PairMPs(p).toDouble() : -1);
        EXPECT_EQ(got, c.values) << c.pairs;
    }
    // Pairs 1 and 2 tie, so they share (3.5 + 2.25) / 2 = 2.875, which goes up to the quarter
    // above, 3.
    field(10, 1, 24, 24, 1, {2});
    AwardSecondScale(session, 20);
    EXPECT_EQ(session.PairMPs(1).toDouble(), 3);
    EXPECT_EQ(session.PairMPs(2).toDouble(), 3);
}

TEST_F(MasterPoints, ChargeCodeSixtyUsesTheFieldWithoutKeepingIt)
{
    field(10, 1, 24, 24, 1);
    session.ChargeCode = "60";
    award(1, 1);
    EXPECT_EQ(session.QFTables, 0);  // not set for good
    EXPECT_EQ(session.PairMPs(1).toDouble(), 3.5);
    // field() has cleared the charge code along with everything else, so it is set again for the
    // small field.
    field(2, 1, 24, 24, 1);
    session.ChargeCode = "60";
    award(1, 1);
    EXPECT_TRUE(session.PairMPs(1).isEmpty());  // fewer than 3 tables: no second scale
}

TEST_F(MasterPoints, StratifiedAwardTakesEachPairsBestLevel)
{
    field(10, 1, 24, 24, 1);
    session.Stratified = -1;
    session.NumStrata = 3;
    session.SectionStratified[1] = -1;  // the strata are current
    session.PairStratum.redim(20);
    // Pair 2 is a B pair placed second overall, pairs 10 to 15 are the other B pairs and 16 to 20
    // are C. Pair 2 also holds first place in B, which is why pair 10 comes second there.
    for (int p = 1; p <= 20; ++p)
        session.PairStratum(p) = p >= 16 ? 2 : p >= 10 || p == 2 ? 1 : 0;
    // The list starts at pair 1, so got[p - 1] belongs to pair p.
    const std::vector<int> got = award(1, 20);
    EXPECT_EQ(awarded, -1);
    EXPECT_EQ(got[0], 35);   // first in A
    EXPECT_EQ(got[1], 30);   // second in A beats first in B (16)
    EXPECT_EQ(got[9], 12);   // pair 10: second in B
    EXPECT_EQ(got[15], 6);   // pair 16: first in C
    EXPECT_EQ(got[16], 3);   // second in C
    EXPECT_EQ(got[18], 0);
}

TEST_F(MasterPoints, TeamsAwardLeavesTheSessionAsItWas)
{
    field(6, 1, 24, 24, 1);
    session.TeamsScoring = 2;
    session.NumTeams = 3;
    session.TeamVsTotal.redim(6, 6, 2);
    session.TeamVsIMPs.redim(6, 6, 2);
    // Totals fall from 25 for team 1 to 0 for team 6, so team 1 must earn more than team 2.
    for (int t = 1; t <= 6; ++t)
        session.TeamVsTotal(t, 0, 0) = Value(30 - 5 * t);
    // Differs from the 195 that field() gave pair 1, so the check below shows that this very value
    // survived the award.
    session.PairScore(1) = 123.f;  // an unsaved change
    Array1<Value> awards;
    AwardTeamMasterPoints(session, awarded, awards);
    EXPECT_EQ(session.PairScore(1), 123.f);
    EXPECT_EQ(session.Winners, 1);
    EXPECT_EQ(session.ScoreMethod, "Pairs");
    EXPECT_EQ(awarded, -1);
    EXPECT_GT(awards(1).toDouble(), awards(2).toDouble());
}
