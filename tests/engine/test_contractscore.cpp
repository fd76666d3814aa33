// Contract scores, score texts, rounding and the method steps.
#include "engine/contractscore.h"
#include "engine/sessionstate.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// The duplicate scoring table written out the long way, trick by trick, so
// that it shares nothing with the program's own arithmetic.
int LawsScore(int level, char strain, int doubling, bool vul, int result)
{
    // With the contract down, level and strain no longer matter: the penalty depends on the number
    // of tricks down, the doubling and the vulnerability.
    if (result < 0) {
        const int down = -result;
        if (doubling == 0)
            return -(down * (vul ? 100 : 50));
        // Doubled: first trick, second and third, then the rest.
        const int firstNv = 100, secondThirdNv = 200, laterNv = 300;
        // Vulnerable has no middle step, as each trick after the first costs 300. Four down
        // doubled is 100 + 200 + 200 + 300 = 800 not vulnerable, and 200 + 3 x 300 = 1100
        // vulnerable.
        const int firstV = 200, laterV = 300;
        int penalty = 0;
        for (int t = 1; t <= down; ++t) {
            if (vul)
                penalty += t == 1 ? firstV : laterV;
            else
                penalty += t == 1 ? firstNv : (t <= 3 ? secondThirdNv : laterNv);
        }
        // Redoubling doubles the finished sum, so thirteen down vulnerable is 2 x (200 + 12 x 300)
        // = 7600, returned negative because it is declarer's score.
        return -(doubling == 2 ? 2 * penalty : penalty);
    }
    int contractPoints = 0;
    for (int t = 1; t <= level; ++t) {
        int each = 0;
        switch (strain) {
        case 'C': case 'D': each = 20; break;
        case 'H': case 'S': each = 30; break;
        case 'N': each = t == 1 ? 40 : 30; break;
        }
        // The doubling is applied before the game test below, since doubled trick points count
        // towards game: 1N redoubled is 40 x 4 = 160.
        contractPoints += each * (doubling == 0 ? 1 : (doubling == 1 ? 2 : 4));
    }
    int total = contractPoints;
    // 100 trick points or more earn the game bonus, anything less the part-score 50. 2C doubled
    // makes 80 and so gets only 50.
    total += contractPoints >= 100 ? (vul ? 500 : 300) : 50;
    if (level == 6)
        total += vul ? 750 : 500;
    if (level == 7)
        total += vul ? 1500 : 1000;
    // The bonus for making a doubled contract is flat: neither level nor vulnerability changes it.
    if (doubling == 1)
        total += 50;
    if (doubling == 2)
        total += 100;
    // A result of 0 skips this loop. Undoubled overtricks in notrump are worth 30, since the 40
    // belongs to the first contract trick alone; doubled ones depend on vulnerability and not on
    // strain.
    for (int t = 1; t <= result; ++t) {
        if (doubling == 0)
            total += (strain == 'C' || strain == 'D') ? 20 : 30;
        else if (doubling == 1)
            total += vul ? 200 : 100;
        else
            total += vul ? 400 : 200;
    }
    // 4H with one overtrick, not vulnerable: 120 + 300 + 30 = 450.
    return total;
}

// Only the plus sign has to be added by hand, as QString::number writes the minus itself.
QString ResultText(int r)
{
    if (r == 0)
        return QStringLiteral("=");
    return (r > 0 ? QStringLiteral("+") : QString()) + QString::number(r);
}

} // namespace

TEST(ContractScoreTest, EveryContractMatchesTheLaws)
{
    const char strains[] = {'C', 'D', 'H', 'S', 'N'};
    const QString doublings[] = {QString(), QStringLiteral("x"), QStringLiteral("xx")};
    int checked = 0;
    // Results run over the full -13 to 13 at each level, including overtricks that could not
    // happen at the table, so the two calculations are compared there as well.
    for (int level = 1; level <= 7; ++level)
        for (char strain : strains)
            for (int d = 0; d <= 2; ++d)
                for (int vul = 0; vul <= 1; ++vul)
                    for (int r = -13; r <= 13; ++r) {
                        const int expected = LawsScore(level, strain, d, vul != 0, r);
                        // Board 1 nobody vulnerable, board 4 both; declarer
                        // North and East; board 17 scores as board 1, 20 as 4.
                        for (int board : {vul ? 4 : 1, vul ? 20 : 17}) {
                            // Both scores come back through reference arguments, and the same two
                            // variables serve the second call with East as declarer.
                            int ns = 0, ew = 0;
                            ContractScore(board, level, QString(QLatin1Char(strain)), doublings[d],
                                          ResultText(r), QStringLiteral("N"), ns, ew);
                            // ASSERT ends the test at the first mismatch; with EXPECT one wrong
                            // rule could print thousands of failures.
                            ASSERT_EQ(ns, expected) << level << strain << d << " vul " << vul << " r " << r;
                            ASSERT_EQ(ew, -expected);
                            ContractScore(board, level, QString(QLatin1Char(strain)), doublings[d],
                                          ResultText(r), QStringLiteral("E"), ns, ew);
                            // The expected figure is declarer's own score, so with East declaring
                            // it moves to East-West and North-South gets the negative.
                            ASSERT_EQ(ew, expected);
                            ASSERT_EQ(ns, -expected);
                        }
                        ++checked;
                    }
    // Guards against a shortened loop passing unnoticed: the product is 5670 combinations.
    EXPECT_EQ(checked, 7 * 5 * 3 * 2 * 27);
}

TEST(ContractScoreTest, WorkedCases)
{
    struct Case {
        int board, level;
        const char *strain, *dbl, *result, *declarer;
        // North-South's score whoever declares, so a contract made by East or West is negative
        // here. East-West is expected to get the exact opposite.
        int ns;
    };
    // Some rows by hand: 3NT made by West is 40 + 30 + 30 + 300 = 400 against North-South; the
    // unknown strain leaves only the part-score 50; "garbage" gives 90 + 50 = 140, and "1" without
    // a sign counts as one overtrick, 170.
    const Case cases[] = {
        {1, 4, "H", "", "+1", "N", 450},
        {2, 4, "H", "", "+1", "N", 650},       // NS vulnerable
        {4, 3, "N", "x", "-2", "E", 500},      // EW vulnerable, doubled two down
        {1, 1, "N", "xx", "=", "S", 560},      // 160 reaches game
        {1, 2, "C", "x", "=", "N", 180},       // 80 stays a part score
        {1, 3, "NT", "", "=", "W", -400},      // "NT" reads as "N"
        {1, 4, "S", "x", "-4", "N", -800},
        {4, 4, "S", "x", "-4", "N", -1100},
        {1, 4, "S", "xx", "-4", "N", -1600},
        {4, 4, "S", "xx", "-4", "N", -2200},
        {4, 7, "N", "xx", "-13", "S", -7600},  // the largest penalty
        {17, 4, "H", "", "+1", "N", 450},      // board 17 is board 1
        {32, 4, "H", "", "+1", "E", -650},     // board 32 is board 16: EW vul
        {32, 4, "H", "", "+1", "N", 450},
        {16, 4, "H", "", "+1", "E", -650},
        {1, 0, "S", "xx", "+3", "N", 0},       // level 0 scores nothing
        {1, 2, "X", "", "=", "N", 50},         // an unknown strain has no trick value
        {1, 3, "S", "", "garbage", "N", 140},  // a result without a number reads 0
        {1, 3, "S", "", "1", "N", 170},
    };
    for (const Case &c : cases) {
        // Starting from 1 makes the level 0 row meaningful: it passes only if the call writes
        // zeros itself.
        int ns = 1, ew = 1;
        ContractScore(c.board, c.level, c.strain, c.dbl, c.result, c.declarer, ns, ew);
        EXPECT_EQ(ns, c.ns) << c.board << " " << c.level << c.strain << c.dbl << " " << c.result << c.declarer;
        EXPECT_EQ(ew, -c.ns);
    }
}

TEST(ScoreTextTest, Texts)
{
    struct Case {
        Value ns, ew;
        int style;
        const char *nsText, *ewText;
    };
    // In style 0 a score and its mirror show only on the plus side, and a pair that is not a
    // mirror shows both. Style 1 turns the adjusted codes into percentages. A split code shows its
    // number above 9100, so 9102 reads "W2".
    const Case cases[] = {
        {0, 0, 0, "All", "Pass"},
        {0, 0, 1, "", ""},
        {420, -420, 0, "420", ""},
        {-420, 420, 0, "", "420"},
        {9001, 9003, 0, "Ave-", "Ave+"},
        {9002, 9002, 0, "Ave ", "Ave "},
        {9001, 9003, 1, "40%", "60%"},
        {9002, 9002, 1, "50%", "50%"},
        {9102, -420, 0, "W2", "-420"},          // a split against a plain score
        {-50, 9003, 0, "-50", "Ave+"},          // not the mirror: shown
        {Value::null(), Value::null(), 0, "", ""},
        {-100, Value::null(), 0, "", ""},
    };
    for (const Case &c : cases) {
        QString ns, ew;
        GetScoreTexts(ns, ew, c.ns, c.ew, c.style);
        EXPECT_EQ(ns, QString::fromUtf8(c.nsText)) << c.ns.toText().toStdString();
        EXPECT_EQ(ew, QString::fromUtf8(c.ewText)) << c.ew.toText().toStdString();
    }
    EXPECT_EQ(ScoreText(9100 + 3, Value(), 0), "W3");
}

TEST(RoundingTest, RoundToUnit)
{
    struct Case {
        double value, unit, expected;
    };
    // Halves go away from zero, so 425 to tens is 430 and -425 is -430. A unit of 0 returns the
    // value untouched. 0.15 / 0.1 falls just under 1.5 in binary, hence 0.1 here where
    // RoundWithTie gives 0.2.
    const Case cases[] = {
        {2.5, 1, 3}, {-2.5, 1, -3}, {2.4, 1, 2}, {7, 0, 7}, {423.33, 10, 420},
        {425, 10, 430}, {-425, 10, -430}, {0.15, 0.1, 0.1}, {0, 10, 0},
    };
    for (const Case &c : cases)
        EXPECT_NEAR(RoundToUnit(c.value, c.unit), c.expected, 1e-9) << c.value << " / " << c.unit;
    // The Value overload must keep null, empty and the empty string as they are, not turn them
    // into 0.
    EXPECT_TRUE(RoundToUnit(Value::null(), 1).isNull());
    EXPECT_TRUE(RoundToUnit(Value(), 1).isEmpty());
    EXPECT_EQ(RoundToUnit(Value(""), 1), Value(""));
    EXPECT_EQ(RoundToUnit(Value(2.5), 1).toDouble(), 3);
}

TEST(RoundingTest, RoundWithTie)
{
    struct Case {
        double value, unit, tie, expected;
    };
    // The third figure settles exact halves only: 3.44 is nearer 3.4 whatever it is. -2.345 lies
    // below 0 and so goes down to -2.35.
    const Case cases[] = {
        {3.45, 0.1, 5, 3.4},     // a half below the average goes down
        {3.45, 0.1, 3, 3.5},     // at or above it, up
        {-2.345, 0.01, 0, -2.35},
        {0.15, 0.1, 0, 0.2},     // a decimal half is still a half
        {3.44, 0.1, 5, 3.4},
        {6.5, 1, 4, 7},
    };
    for (const Case &c : cases)
        EXPECT_NEAR(RoundWithTie(c.value, c.unit, c.tie), c.expected, 1e-9) << c.value;
    EXPECT_TRUE(RoundWithTie(Value::null(), 0.1, 0).isNull());
}

TEST(RoundingTest, RoundUpToUnit)
{
    struct Case {
        double value, unit, expected;
    };
    // Up means away from zero: -43 becomes -50. The last three are already whole multiples of
    // their unit, and an extra step caused by a floating-point remainder would show, as the
    // tolerance is far smaller than the unit.
    const Case cases[] = {
        {43, 10, 50}, {40, 10, 40}, {-43, 10, -50}, {0, 10, 0}, {42, 10, 50},
        {0.8, 0.00001, 0.8}, {1.2, 0.00001, 1.2}, {2.4, 0.0001, 2.4},
    };
    for (const Case &c : cases)
        EXPECT_NEAR(RoundUpToUnit(c.value, c.unit), c.expected, 1e-9) << c.value << " / " << c.unit;
    EXPECT_TRUE(RoundUpToUnit(Value::null(), 10).isNull());
}

TEST(RoundingTest, MethodPrecision)
{
    struct Case {
        const char *method;
        bool quali;
        double calc, show;
    };
    // Method names are matched by case, so "pairs" counts as unknown. The quali-final changes the
    // calculation step of "Pairs" but not the step shown.
    const Case cases[] = {
        {"Pairs", false, 0.00001, 0.1}, {"Pairs", true, 0.0001, 0.1},
        {"Aggregate", false, 10, 10},   {"Butler", false, 0.01, 0.01},
        {"Cross-Imp", false, 0.01, 0.01}, {"pairs", false, 7, 8},   // unknown text: unchanged
    };
    for (const Case &c : cases) {
        SessionState s;
        // 7 and 8 are steps that none of the known methods sets, so finding them afterwards proves
        // the function left both alone.
        s.CalcStep = 7;
        s.ShowStep = 8;
        s.ScoreMethod = QString::fromUtf8(c.method);
        s.QualiFinal = c.quali ? -1 : 0;
        s.NumSessions = c.quali ? 2 : 1;  // only a two-session event is a quali-final
        SetMethodPrecision(s);
        EXPECT_DOUBLE_EQ(s.CalcStep, c.calc) << c.method;
        EXPECT_DOUBLE_EQ(s.ShowStep, c.show) << c.method;
    }
}

// A typed or stored result may hold any number: one beyond any number of
// tricks scores as 99 over or under, and never becomes a whole number that
// no int holds.
TEST(ContractScoreTest, ResultsBeyondAnyTrickCount)
{
    struct Case {
        const char *result;
        const char *as;
    };
    // "+1e87" reads as +1, so the number ends at the "e" and is not taken as an exponent.
    // -2147483649 is one below the smallest 32-bit int.
    const Case cases[] = {
        {"+99999999999", "+99"}, {"-99999999999", "-99"}, {"+1e87", "+1"}, {"-2147483649", "-99"},
        {"+99", "+99"},          {"-13", "-13"},
    };
    for (const Case &c : cases) {
        int ns = 0, ew = 0, nsAs = 0, ewAs = 0;
        ContractScore(1, 4, "H", "x", c.result, "N", ns, ew);
        // Scoring the equivalent text through the same function ties this test to how the result
        // is read, not to the scoring table.
        ContractScore(1, 4, "H", "x", c.as, "N", nsAs, ewAs);
        EXPECT_EQ(ns, nsAs) << c.result;
        EXPECT_EQ(ew, ewAs) << c.result;
    }
}
