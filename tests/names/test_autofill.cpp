// Autofill over the club's members and the members still free.
#include "names/autofill.h"

#include "engine/sessionstate.h"
#include "members/membersfile.h"
#include "namesfixture.h"
#include "testapp.h"

#include <gtest/gtest.h>

namespace {

struct Autofill : ::testing::Test {
    TestApp app;
    SessionState s;
    void SetUp() override
    {
        LoadMembers(app.dataFolder(), {{"Peter", "Lloyd", "1001"}, {"Petra", "Long", ""}, {"Paul", "Green", ""},
                                       {"", "", ""}, {"Anna Jo", "Lloyd", "1005"}});
        MakeSection(s, 3);
    }
    QList<int> offered(const QString &text)
    {
        return MemberIndex(TheMembers()).matches(text, UpdateIndex(s, TheMembers()));
    }
};

TEST_F(Autofill, OffersMembersByFirstNameThenSurname)
{
    EXPECT_EQ(offered("pe"), (QList<int>{1, 2}));
    EXPECT_EQ(offered("Pe"), (QList<int>{1, 2}));
    EXPECT_EQ(offered("pe l"), (QList<int>{1, 2}));
    EXPECT_EQ(offered("pete"), (QList<int>{1}));
    EXPECT_EQ(offered("petra lo"), (QList<int>{2}));
    EXPECT_EQ(offered(" green"), (QList<int>{3}));  // an empty first part is not compared
    EXPECT_EQ(offered("anna jo"), (QList<int>{}));  // the surname part is "jo"
    // A surname alone is compared with first names.
    EXPECT_TRUE(offered("lloyd").isEmpty());
    // One character, or a number, offers nobody.
    EXPECT_TRUE(offered("p").isEmpty());
    EXPECT_TRUE(offered("12").isEmpty());
    EXPECT_TRUE(offered("x").isEmpty());
}

TEST_F(Autofill, CompletionKeepsTheCaretWhereTheTypingGoesOn)
{
    MemberIndex index(TheMembers());
    // "Pete" begins "Peter Lloyd": the caret stays, "r Lloyd" is selected after it.
    EXPECT_EQ(index.completionCaret(1, "Pete", 4), 4);
    // "Pete " does not: the caret goes to the surname.
    EXPECT_EQ(index.completionCaret(1, "Pete ", 5), 6);
    EXPECT_EQ(index.completionCaret(1, "Pete L", 6), 7);
    EXPECT_EQ(index.completionCaret(5, "an l", 4), 9);  // "Anna Jo L|loyd"
}

TEST_F(Autofill, AMemberWhoPlaysIsNoLongerOffered)
{
    s.PlayerNames(4, 1) = QStringLiteral("Peter Lloyd");
    EXPECT_EQ(offered("pe"), (QList<int>{2}));
    // A name that differs from the member's display name does not take him.
    s.PlayerNames(4, 1) = QStringLiteral("peter lloyd");
    EXPECT_EQ(offered("pe"), (QList<int>{1, 2}));
}

TEST_F(Autofill, EmptyMemberRowsAreNeverFree)
{
    const std::vector<char> free = UpdateIndex(s, TheMembers());
    ASSERT_EQ(free.size(), 6u);
    EXPECT_TRUE(free[1]);
    EXPECT_FALSE(free[4]);
    EXPECT_EQ(TheMembers().MemberNames[4], " ");
}

}  // namespace
