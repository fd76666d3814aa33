// The Check column's verdicts against the table of valid scores.
#include "traveller/scorecheck.h"

#include <gtest/gtest.h>

namespace {

// The table is built on the first call and kept until the program ends, because the rules hold
// only a pointer to it.
const ScoreTables &Standard()
{
    static const ScoreTables t = StandardScoreTables();
    return t;
}

// The cases fill these fields by position, so their order matters. With checkVul at -1 the score
// is judged at the given vulnerability; at 0 that is ignored, so 620 at love all turns from
// invalid to possible.
struct CheckCase {
    double ns;
    double ew;
    int vulnerability;
    int checkVul;
    const char *mode;
    int verdict;
    const char *text;
};

class ScoreCheck : public ::testing::TestWithParam<CheckCase> {};

TEST_P(ScoreCheck, GivesTheVerdict)
{
    const CheckCase c = GetParam();
    ScoreCheckRules rules{&Standard(), c.vulnerability, c.checkVul};
    // No case expects 99, so a verdict left unset fails.
    int verdict = 99;
    // The same string carries the mode in and the Check column's text out.
    QString text = c.mode;
    ScoreValid(Value(c.ns), Value(c.ew), QString(), verdict, text, rules);
    EXPECT_EQ(verdict, c.verdict) << c.ns << "/" << c.ew;
    EXPECT_EQ(text, c.text) << c.ns << "/" << c.ew;
}

// 1080 is 4Hxx+1: 240 x 2 + 300 + 100 + 200. 560 can be 1Hx+4 or 2Cxx=, hence both marks. In the
// last case 420 is possible and 410 is not, so the text tells the sides apart.
INSTANTIATE_TEST_SUITE_P(
    LoveAll, ScoreCheck,
    ::testing::Values(CheckCase{420, -420, 0, -1, "", -1, ""}, CheckCase{410, -410, 0, -1, "", 0, "invalid"},
                      CheckCase{470, -470, 0, -1, "", 1, "dbl"}, CheckCase{1080, -1080, 0, -1, "", 2, "rdb"},
                      CheckCase{560, -560, 0, -1, "", 3, "dbl/rdb"},
                      CheckCase{620, -620, 0, -1, "", 0, "invalid"}, CheckCase{620, -620, 0, 0, "", -1, ""},
                      CheckCase{-50, 50, 0, -1, "", -1, ""}, CheckCase{-100, 100, 0, -1, "", -1, ""},
                      CheckCase{-1100, 1100, 0, -1, "", 1, "dbl"}, CheckCase{0, 0, 0, -1, "", -1, ""},
                      CheckCase{9003, 9001, 0, -1, "", -1, ""}, CheckCase{9002, 9002, 0, -1, "", -1, ""},
                      CheckCase{420, -410, 0, -1, "", 0, "ok\\inv"}));

INSTANTIATE_TEST_SUITE_P(
    Vulnerable, ScoreCheck,
    // Board vulnerability 2: East-West vulnerable. -620 is East-West's game
    // made vulnerable or a North-South penalty at North-South's vulnerability.
    ::testing::Values(CheckCase{-620, 620, 2, -1, "", -1, ""}, CheckCase{-420, 420, 2, -1, "", 0, "invalid"},
                      CheckCase{-200, 200, 2, -1, "", -1, ""}, CheckCase{200, -200, 2, -1, "", -1, ""},
                      CheckCase{-200, 200, 1, -1, "", -1, ""}, CheckCase{100, -100, 1, -1, "", -1, ""}));

// In entry mode 22, 13 and 44 pass although no contract scores them, while 15, 132 and 40 are
// still refused.
INSTANTIATE_TEST_SUITE_P(
    Entry, ScoreCheck,
    ::testing::Values(CheckCase{0, 0, 0, -1, "entry", -1, ""}, CheckCase{22, -22, 0, -1, "entry", -1, ""},
                      CheckCase{13, -13, 0, -1, "entry", -1, ""}, CheckCase{44, -44, 0, -1, "entry", -1, ""},
                      CheckCase{15, -15, 0, -1, "entry", 0, "invalid"},
                      CheckCase{132, -132, 0, -1, "entry", 0, "invalid"},
                      CheckCase{40, -40, 0, -1, "entry", 0, "invalid"},
                      CheckCase{420, -420, 0, -1, "entry", -1, ""}));

// 410 would be invalid on an ordinary board; here the text changes and the caller's 7 must
// survive.
TEST(ScoreCheck, FouledBoardKeepsTheVerdict)
{
    ScoreCheckRules rules{&Standard(), 0, -1};
    int verdict = 7;
    QString text;
    ScoreValid(Value(410), Value(-410), "F4S", verdict, text, rules);
    EXPECT_EQ(text, "Fouled");
    EXPECT_EQ(verdict, 7);
}

// Starting from 0 shows that the call itself writes -1, the verdict a possible score gets.
TEST(ScoreCheck, NoResultIsNotJudged)
{
    ScoreCheckRules rules{&Standard(), 0, -1};
    int verdict = 0;
    QString text;
    ScoreValid(Value::null(), Value::null(), QString(), verdict, text, rules);
    EXPECT_EQ(verdict, -1);
    EXPECT_EQ(text, "");
}

} // namespace
