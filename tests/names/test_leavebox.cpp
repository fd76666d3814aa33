// Leaving a name box: member numbers, EBU numbers, the player's EBU number
// from the members, handicaps and names entered twice.
#include "names/leavebox.h"

#include "core/textutil.h"
#include "members/membersfile.h"
#include "namesfixture.h"
#include "testapp.h"

#include <gtest/gtest.h>

namespace {

struct LeaveBox : ::testing::Test {
    TestApp app;
    SessionState s;
    void SetUp() override
    {
        std::vector<MemberRow> rows = {{"Peter", "Lloyd", "1001"}, {"Petra", "Long", ""}, {"Paul", "Green", "23456"},
                                       {"", "", ""}};
        for (int i = 5; i <= 200; ++i)
            rows.push_back({"Member", QString::number(i), ""});
        LoadMembers(app.dataFolder(), rows);
        MakeSection(s, 3);
        LoadEbuList("23456,Pauline,Greenway,ESX,Lewes,20\r\n55555,Zo%C3%AB,O%27Hara,KEN,Dover,50\r\n");
    }
    void TearDown() override { TheEbuTables() = EbuTables(); }
    LeftBox leave(int row, const QString &typed, const QString &entry = {})
    {
        return LeaveNameBox(s, TheMembers(), row, typed, entry);
    }
};

TEST_F(LeaveBox, AMemberNumberGivesTheMember)
{
    LeftBox r = leave(2, "3");
    EXPECT_EQ(r.text, "Paul Green");
    EXPECT_FALSE(r.beep);
    EXPECT_EQ(s.PlayerNames(2, 1).toText(), "Paul Green");
    EXPECT_EQ(s.PlayerNames(2, 0).toInt(), 3);

    // A number above the members and below 10000 beeps and stays as typed.
    r = leave(3, "5000");
    EXPECT_TRUE(r.beep);
    EXPECT_EQ(r.text, "5000");
    EXPECT_EQ(s.PlayerNames(3, 1).toText(), "5000");
    EXPECT_EQ(s.PlayerNames(3, 0).toInt(), 0);

    // An empty member row beeps and leaves the box empty.
    r = leave(4, "4");
    EXPECT_TRUE(r.beep);
    EXPECT_EQ(r.text, "");
    EXPECT_EQ(s.PlayerNames(4, 0).toInt(), 0);

    // A name typed over a number clears the stored number.
    leave(2, "Paul Greene");
    EXPECT_EQ(s.PlayerNames(2, 0).toInt(), 0);
}

TEST_F(LeaveBox, EbuNumbersWithTheEbuFeatures)
{
    s.UseEBU = -1;
    // Held by a member (before the EBU list's holder of the number).
    LeftBox r = leave(1, "23456");
    EXPECT_EQ(r.text, "Paul Green");
    EXPECT_EQ(s.PlayerEBU(1), "23456");
    EXPECT_EQ(r.look.tip, "ebuno: 23456");
    EXPECT_EQ(r.look.colour, BoxColour::Normal);
    // Only in the EBU member list.
    r = leave(2, "55555");
    EXPECT_EQ(r.text, QString::fromUtf16(u"Zoë O'Hara"));
    EXPECT_EQ(s.PlayerEBU(2), "55555");
    // Found nowhere: the box empties, "0" is kept and the computer beeps.
    r = leave(3, "77777");
    EXPECT_EQ(r.text, "");
    EXPECT_TRUE(r.beep);
    EXPECT_EQ(s.PlayerEBU(3), "0");
    // Without the EBU list only members are found.
    TheEbuTables() = EbuTables();
    r = leave(4, "55555");
    EXPECT_EQ(r.text, "");
    EXPECT_EQ(s.PlayerEBU(4), "0");
    // A number too big for the list is found nowhere.
    r = leave(5, "99999999999");
    EXPECT_EQ(r.text, "");
    EXPECT_TRUE(r.beep);
    // A member's number in the members file may be any number at all: one
    // beyond every whole number is kept as the same number.
    TheMembers().MemberEBU[2] = "1e87";
    r = leave(6, "1" + QString(87, '0'));
    EXPECT_EQ(r.text, "Petra Long");
    EXPECT_EQ(Val(s.PlayerEBU(6)), 1e87) << s.PlayerEBU(6).toStdString();
}

TEST_F(LeaveBox, WithoutTheEbuFeaturesANumberIsAName)
{
    LeftBox r = leave(1, "23456");
    EXPECT_EQ(r.text, "23456");
    EXPECT_FALSE(r.beep);
    EXPECT_FALSE(r.lookGiven);
    EXPECT_EQ(s.PlayerEBU(1), "");
}

TEST_F(LeaveBox, MembersNumberAndColour)
{
    s.UseEBU = -1;
    LeftBox r = leave(1, "  Peter Lloyd ");
    EXPECT_EQ(r.text, "Peter Lloyd");
    EXPECT_EQ(s.PlayerEBU(1), "1001");
    EXPECT_EQ(r.look.colour, BoxColour::Normal);
    EXPECT_EQ(r.look.tip, "ebuno: 1001");
    // Not a member: yellow.
    r = leave(2, "Ann Other");
    EXPECT_EQ(r.look.colour, BoxColour::Yellow);
    // A member without a number: yellow too.
    r = leave(3, "Petra Long");
    EXPECT_EQ(r.look.colour, BoxColour::Yellow);
    // An EBU guest keeps its number and is cyan.
    s.PlayerEBU(4) = "88888888";
    r = leave(4, "Guest Player", "Guest Player");
    EXPECT_EQ(r.look.colour, BoxColour::Cyan);
}

TEST_F(LeaveBox, HandicapGoesOnlyWhenTheNameChanges)
{
    s.PlayerNames(1, 1) = "Peter Lloyd";
    s.PlayerHandicap(1) = 12.5;
    leave(1, "Peter Lloyd", "Peter Lloyd");
    EXPECT_EQ(s.PlayerHandicap(1).toDouble(), 12.5);
    leave(1, "Petra Long", "Peter Lloyd");
    EXPECT_TRUE(s.PlayerHandicap(1).isEmpty());
}

TEST_F(LeaveBox, ANameEnteredTwiceIsReportedAndKept)
{
    EXPECT_TRUE(leave(1, "Peter Lloyd").duplicate.isEmpty());
    LeftBox r = leave(9, "Peter Lloyd");
    EXPECT_EQ(r.duplicate, "The name Peter Lloyd appears more than once!");
    EXPECT_EQ(s.PlayerNames(9, 1).toText(), "Peter Lloyd");
    // Again when the first box is left.
    EXPECT_EQ(leave(1, "Peter Lloyd", "Peter Lloyd").duplicate, "The name Peter Lloyd appears more than once!");
    EXPECT_TRUE(leave(2, "").duplicate.isEmpty());
}

}  // namespace
