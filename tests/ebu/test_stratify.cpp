// Stratification: players' strata from the members and the EBU list, the
// pair strata, and the players left for the categories window.
#include "ebufixture.h"

#include "ebu/stratify.h"

namespace {

class Stratify : public EbuTest {
protected:
    void SetUp() override
    {
        EbuTest::SetUp();
        write(0, {"100,Ann,Lee,X,Y,50", "101,Bob,Fox,X,Y,51", "102,Cy,Dee,X,Y,90"});
        ASSERT_TRUE(ReadEBUMembersFile());
        auto &m = TheMembers();
        m.clear(13, 2);
        m.NumMembers = 2;
        m.MemberNames = {"", "Di Roe", "Ed Kay"};
        m.setCell(10, 1, "40");
        m.setCell(11, 1, "60");  // the override wins
        m.setCell(10, 2, "20");
        session.NumTables = 2;
        session.NumPairs = 4;
        session.CurSection = 1;
        session.NumStrata = 3;
        session.StratCodes = {"", "50", "80", "0"};
        session.PlayerNames.redim(8, 2);
        session.PlayerEBU.redim(8);
        const char *names[9] = {"", "Ann Lee", "Di Roe", "Nobody", "Ph One", "Bob Fox", "Ed Kay", "Cy Dee", "Ph Two"};
        const char *numbers[9] = {"", "100", "", "", "", "101", "", "102", ""};
        for (int r = 1; r <= 8; ++r) {
            session.PlayerNames(r, 1) = Value(QString(names[r]));
            session.PlayerEBU(r) = numbers[r];
        }
        session.Phantom = 4;
        StratCategoriesHook() = [this](SessionState &s) { listed = s.PlayerListIndex.mid(1); };
    }
    void TearDown() override
    {
        StratCategoriesHook() = nullptr;
        EbuTest::TearDown();
    }
    QList<int> listed;
};

}  // namespace

TEST_F(Stratify, RanksFromMembersThenTheEbuList)
{
    StratifyPlayers(session);
    EXPECT_EQ(session.PlayerStratum(1), 0);  // EBU rank 50: not below level B's 50
    EXPECT_EQ(session.PlayerStratum(5), 1);  // 51: level B
    EXPECT_EQ(session.PlayerStratum(7), 2);  // 90: level C
    EXPECT_EQ(session.PlayerStratum(2), 1);  // member's override 60
    EXPECT_EQ(session.PlayerStratum(6), 0);  // member's rank 20
    EXPECT_EQ(listed, QList<int>{3});        // neither a member nor an EBU number; phantom left out
    EXPECT_EQ(session.PairStratum(1), 0);    // the better of 0 and 1
    EXPECT_EQ(session.PairStratum(3), 0);    // Nobody (A so far) and Cy Dee (C): the better
    EXPECT_EQ(session.SectionStratified[1], -1);
    EXPECT_EQ(session.Cancelled, 0);
}

TEST_F(Stratify, OnlyTheLevelsInUseCount)
{
    session.NumStrata = 2;
    StratifyPlayers(session);
    EXPECT_EQ(session.PlayerStratum(7), 1);  // 90 is below B, and C is not in use
}

TEST_F(Stratify, CancelledCategoriesLeaveTheSectionUnmarked)
{
    StratCategoriesHook() = [](SessionState &s) { s.Cancelled = -1; };
    StratifyPlayers(session);
    EXPECT_EQ(session.SectionStratified[1], 0);
    EXPECT_EQ(session.Cancelled, 0);
}

TEST_F(Stratify, MissingNamesStopWithTheMessage)
{
    session.PlayerNames(2, 1) = Value(QString());
    StratifyPlayers(session);
    EXPECT_EQ(session.Cancelled, -1);
    EXPECT_EQ(app.prompter.lastText(), "You must enter names before stratification can be used");
}
