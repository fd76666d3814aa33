// EBU numbers keyed at the tables give the players their EBU rank for
// stratification: players 100125 (rank 50) and 100126 (rank 85) at table 1,
// levels A and B below rank 60, the other players typed by name and so left
// for the categories window.
#include "ebu/ebureference.h"
#include "ebu/stratify.h"
#include "members/membersfile.h"
#include "receivefixture.h"
#include "setup/oldsessions.h"
#include "terminals/playernames.h"

namespace {

class KeyedEbuStrata : public ReceiveTest {
protected:
    void SetUp() override
    {
        ReceiveTest::SetUp();
        TheMembers() = MembersTable{};
        EbuTables &e = TheEbuTables();
        e = EbuTables{};
        for (const auto &[number, first, rank] :
             {std::tuple{100125, "Rhian", "50"}, std::tuple{100126, "Owain", "85"}}) {
            EBUMemberRecord r;
            r.EBUNumber = number;
            r.FirstName = first;
            r.Surname = "Keyed";
            r.RankCode = rank;
            e.EBUMembers.push_back(r);
        }
        e.NumEBUMembers = 2;
        e.rebuildIndexes();
        Options().Affiliated = -1;
        StratCategoriesHook() = [this](SessionState &st) { listed = st.PlayerListIndex.mid(1); };
        setUpSession();
        for (int table = 1; table <= s.NumTables; ++table)
            for (const char *dir : {"N", "S", "E", "W"})
                seat(table, dir, "", QStringLiteral("Typed %1%2").arg(table).arg(dir));
        s.Stratified = -1;
        s.NumStrata = 2;
        s.StratCodes = {QString(), "60", QString(), QString()};
    }
    void TearDown() override
    {
        StratCategoriesHook() = nullptr;
        TheEbuTables() = EbuTables{};
        Options() = options;
        ReceiveTest::TearDown();
    }
    void seat(int table, const char *dir, const QString &number, const QString &name = {})
    {
        ASSERT_TRUE(db.exec("UPDATE PlayerNumbers SET Number = ?, Name = ?, Processed = FALSE "
                            "WHERE Section = 1 AND \"Table\" = ? AND Direction = ?",
                            {number, name, table, QString(dir)}));
    }
    int row(int table, const char *dir) { return PlayerRowForPair(s, PairForSeat(s, table, dir, 1), dir); }
    // As the traveller's list and modify commands do: the players are
    // levelled unless the section's strata are current.
    void levelled()
    {
        listed.clear();
        if (s.SectionStratified[s.CurSection] != -1)
            StratifyPlayers(s);
    }
    // The two keyed players: their names from the EBU list, their levels
    // from their ranks, neither left for the categories window.
    void expectRanked()
    {
        EXPECT_EQ(s.PlayerNames(row(1, "N"), 1).toText(), "Rhian Keyed");
        EXPECT_EQ(s.PlayerNames(row(1, "S"), 1).toText(), "Owain Keyed");
        EXPECT_EQ(s.PlayerStratum(row(1, "N")), 0);  // rank 50: not below 60
        EXPECT_EQ(s.PlayerStratum(row(1, "S")), 1);  // rank 85: level B
        EXPECT_FALSE(listed.contains(row(1, "N")));
        EXPECT_FALSE(listed.contains(row(1, "S")));
        EXPECT_TRUE(listed.contains(row(1, "E")));  // typed, not ranked
    }
    QList<int> listed;
    ClubOptions options = Options();
};

}  // namespace

// A session reopened through "Old" has not had its names window opened: the
// numbers keyed at the tables still rank their players, whatever the session
// worked on before left.
TEST_F(KeyedEbuStrata, NumbersKeyedInAReopenedSessionRankTheirPlayers)
{
    s.UseEBU = 0;
    ReadyStoredSession(s, TheMembers());
    seat(1, "N", "100125");
    seat(1, "S", "100126");
    ASSERT_TRUE(ReadPlayerNumbers(s, t(), false, {}).ok);
    levelled();
    expectRanked();
}

// The players typed their names first and were levelled as unranked; once
// they key their EBU numbers, the next reading makes them levelled again.
TEST_F(KeyedEbuStrata, NumbersKeyedAfterTheLevelsWereWorkedOutLevelThemAgain)
{
    s.UseEBU = -1;
    ASSERT_TRUE(ReadPlayerNumbers(s, t(), false, {}).ok);
    levelled();
    EXPECT_TRUE(listed.contains(row(1, "S")));
    EXPECT_EQ(s.SectionStratified[1], -1);
    seat(1, "N", "100125");
    seat(1, "S", "100126");
    ASSERT_TRUE(ReadPlayerNumbers(s, t(), false, {}).ok);
    levelled();
    expectRanked();
    // A reading that changes nothing leaves the levels as they are.
    ASSERT_TRUE(ReadPlayerNumbers(s, t(), false, {}).ok);
    EXPECT_EQ(s.SectionStratified[1], -1);
}
