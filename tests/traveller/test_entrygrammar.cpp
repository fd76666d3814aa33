// The grammar of contracts, leads and typed scores.
#include "engine/contractscore.h"
#include "traveller/entrygrammar.h"

#include <gtest/gtest.h>

struct ContractCase {
    const char *typed;
    int board;
    const char *shown;   // what the Contract box shows afterwards
    // From North-South's side whoever declares: 3NT made by East on board 1 is -400.
    int nsScore;
};

class ContractGrammar : public ::testing::TestWithParam<ContractCase> {};

TEST_P(ContractGrammar, NormalisesAndScores)
{
    const ContractCase c = GetParam();
    const auto e = ParseContract(c.typed);
    ASSERT_TRUE(e.has_value()) << c.typed;
    EXPECT_EQ(e->display(), c.shown);
    // Neither starts at 0, so a passed board passes only if ContractScore really writes its zeros.
    int ns = 1, ew = 1;
    ContractScore(c.board, e->level, e->strain, e->doubling, e->result, e->declarer, ns, ew);
    EXPECT_EQ(ns, c.nsScore) << c.typed;
    EXPECT_EQ(ew, -c.nsScore) << c.typed;
}

// A missing strain means no trumps, so 3-1e is 3NT-1E, and anything after the p of a pass is
// dropped, as in P7. Two worked by hand: 3Sx-5 not vulnerable costs 100 + 200 + 200 + 300 + 300 =
// 1100; 6Hxx+1 vulnerable earns 720 + 500 + 750 + 100 + 400 = 2470.
INSTANTIATE_TEST_SUITE_P(
    Cases, ContractGrammar,
    ::testing::Values(ContractCase{"1c=n", 1, "1C=N", 70}, ContractCase{"2d+1s", 1, "2D+1S", 110},
                      ContractCase{"3n-1e", 1, "3NT-1E", 50}, ContractCase{"3sx-5S", 1, "3Sx-5S", -1100},
                      ContractCase{"7ntxx-13s", 1, "7NTxx-13S", -7000},
                      ContractCase{"4s=n", 2, "4S=N", 620}, ContractCase{"3-1e", 1, "3NT-1E", 50},
                      ContractCase{"3nt+0e", 1, "3NT+E", -400},
                      ContractCase{"3NTx-1E", 1, "3NTx-1E", 100},
                      ContractCase{" 6hxx+1w ", 4, "6Hxx+1W", -2470},
                      ContractCase{"p", 1, "Pass", 0}, ContractCase{"pass", 1, "Pass", 0},
                      ContractCase{"P7", 1, "Pass", 0}));

// The doubling stays part of the contract text, and the result is kept both as signed text and as
// a number. A pass has neither declarer nor result.
TEST(ContractGrammar, StoresItsParts)
{
    const auto e = ParseContract("3sx-5S");
    ASSERT_TRUE(e);
    EXPECT_EQ(e->contract, "3Sx");
    EXPECT_EQ(e->declarer, "S");
    EXPECT_EQ(e->result, "-5");
    EXPECT_EQ(e->tricks, -5);

    const auto p = ParseContract("pass");
    ASSERT_TRUE(p);
    EXPECT_TRUE(p->isPass());
    EXPECT_EQ(p->contract, "Pass");
    EXPECT_TRUE(p->declarer.isEmpty());
    EXPECT_TRUE(p->result.isEmpty());
}

// The sign and the declarer are both required. Overtricks stop at thirteen tricks: 4s+4 would need
// 4 + 6 + 4 = 14. Undertricks stop at the tricks contracted for, 7 for a one-level contract.
// -2147483648 still fits a 32-bit int but its negation does not, unlike the longer numbers, which
// do not fit at all.
TEST(ContractGrammar, RefusesBadContracts)
{
    // Tricks beyond every whole number too.
    for (const char *typed : {"3nt1e", "3nt=", "8s=n", "0s=n", "4s+4n", "1nt-8w", "", "   ", "n",
                              "s=n", "x3s=n", "4s+99999999999n", "4s-99999999999n", "4s-2147483648n"})
        EXPECT_FALSE(ParseContract(typed).has_value()) << typed;
    // The limits themselves are accepted.
    for (const char *typed : {"4s+3n", "1nt-7w", "7nt=s", "7c-13e"})
        EXPECT_TRUE(ParseContract(typed).has_value()) << typed;
}

// The five examples in the message are also cases of the suite above, so change them together.
TEST(ContractGrammar, RefusalText)
{
    EXPECT_EQ(InvalidContractText(),
              "Invalid contract\nCorrect examples are 1c=n, 2d+1s, 3n-1e, 3sx-5S, 7ntxx-13s");
    EXPECT_EQ(InvalidLeadText(), "Invalid lead\nCorrect examples are s9, dq, c10 etc.");
}

// Suit and rank may come in either order, and t, 1 and 10 all mean the ten. The x for a small card
// stays in lower case. A rank without a suit is refused, and so is a suit without a rank.
TEST(LeadGrammar, NormalisesLeads)
{
    const std::pair<const char *, const char *> cases[] = {
        {"s9", "S9"}, {"dq", "DQ"}, {"ct", "C10"}, {"c1", "C10"}, {"c10", "C10"},
        {"ks", "SK"}, {"hx", "Hx"}, {"4h", "H4"}, {"DA", "DA"}, {" hj ", "HJ"}};
    for (const auto &[typed, stored] : cases) {
        const auto lead = ParseLead(typed);
        ASSERT_TRUE(lead.has_value()) << typed;
        EXPECT_EQ(*lead, stored) << typed;
    }
    for (const char *typed : {"10", "s0", "s", "9", ""})
        EXPECT_FALSE(ParseLead(typed).has_value()) << typed;
}

struct TypedCase {
    const char *typed;
    // When set, typed numbers are taken in tens, so +42 is 420, but letters are not: a is still
    // 22.
    bool tens;
    double s;      // the value checked
    double ns;     // the values stored
    double ew;
};

class TypedScores : public ::testing::TestWithParam<TypedCase> {};

TEST_P(TypedScores, BecomeStoredValues)
{
    const TypedCase c = GetParam();
    const TypedScore t = ReadTypedScore(c.typed, c.tens);
    EXPECT_EQ(t.s, c.s) << c.typed;
    const StoredScore st = StoredScoreFor(t.s);
    EXPECT_EQ(st.ns, c.ns) << c.typed;
    EXPECT_EQ(st.ew, c.ew) << c.typed;
}

// Letters become digits, m 1, a 2, p 3 and w 4, North-South's first; a single one counts for both
// sides. Each digit is stored as 9000 plus itself, so mp is 13 and then 9001 and 9003. Three
// letters make no such pair: mpa is stored as an ordinary 132.
INSTANTIATE_TEST_SUITE_P(
    Cases, TypedScores,
    ::testing::Values(TypedCase{"+420", false, 420, 420, -420}, TypedCase{"-50", false, -50, -50, 50},
                      TypedCase{"+0", false, 0, 0, 0}, TypedCase{"a", false, 22, 9002, 9002},
                      TypedCase{"aa", false, 22, 9002, 9002}, TypedCase{"+22", false, 22, 9002, 9002},
                      TypedCase{"+2", false, 22, 9002, 9002}, TypedCase{"mp", false, 13, 9001, 9003},
                      TypedCase{"+13", false, 13, 9001, 9003}, TypedCase{"pm", false, 31, 9003, 9001},
                      TypedCase{"wa", false, 42, 9004, 9002}, TypedCase{"mpa", false, 132, 132, -132},
                      TypedCase{"+42", true, 420, 420, -420}, TypedCase{"+5", true, 50, 50, -50},
                      TypedCase{"a", true, 22, 9002, 9002}, TypedCase{"-5", true, -50, -50, 50}));

// Reading ends at the first character that cannot belong to the number. Text without a number
// gives 0, so a caller cannot tell it from a typed 0 by the result alone.
TEST(LeadingNumber, ReadsTheNumberAtTheStart)
{
    EXPECT_EQ(LeadingNumber(""), 0);
    EXPECT_EQ(LeadingNumber("+420"), 420);
    EXPECT_EQ(LeadingNumber("-13x"), -13);
    EXPECT_EQ(LeadingNumber("  12"), 12);
    EXPECT_EQ(LeadingNumber("-"), 0);
    EXPECT_EQ(LeadingNumber("abc"), 0);
    EXPECT_EQ(LeadingNumber("2.5"), 2.5);
}
