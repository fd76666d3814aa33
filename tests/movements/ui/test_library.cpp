// Every movement shipped in data/movement loads and is a sound movement.
#include "testapp.h"

#include "engine/sessionstate.h"
#include "engine/teamsmatch.h"
#include "movements/movementfile.h"
#include "movements/ui/movementhelpwindow.h"

#include <QFileInfo>

#include <gtest/gtest.h>

#include <map>
#include <set>

namespace {

// Each test starts from a freshly seeded movement folder. Choose turns one movement file into a
// filled session, and the tests then read its pair table as Movement(t, r, k), where k is 0 for
// the board set, 1 for the North-South pair and 2 for the East-West pair. Pair numbers are
// compared through Ew, since the East-West column may count within its own line.
struct Library : ::testing::Test {
    TestApp app;
    Library() { app.seed("movement"); }

    // Loads as the choose-movement dialog does, then reloads the pair table as
    // the commit does.
    static void Choose(SessionState &s, const QString &path)
    {
        // The first load runs with no table count and supplies NumSets. The table and pair counts
        // are taken from that, and the second load runs with them in place.
        s.NumTables = 0;
        ASSERT_TRUE(LoadMovement(s, path)) << path.toStdString();
        s.NumTables = s.NumSets;
        s.NumPairs = 2 * s.NumTables;
        ASSERT_TRUE(LoadMovement(s, path)) << path.toStdString();
        // With one board a round, board numbers and set numbers are the same.
        // TeamsMovementsScoreBoardByBoard relies on this when it uses a board number to index
        // MovementSets.
        s.BoardsPerRound = 1;
        s.NumBoards = s.NumSets;
        s.DimSessionArrays();
        ASSERT_TRUE(ReloadMovementPairs(s)) << path.toStdString();
    }

    // The real pair number of the East-West seat of the pair table.
    static int Ew(const SessionState &s, int t, int r)
    {
        // With two winners both lines count from 1, so East-West is shifted past North-South: at 7
        // tables, East-West pair 3 becomes 10 and cannot be mistaken for North-South pair 3.
        return s.Winners == 2 ? s.Movement(t, r, 2) + s.NumTables : s.Movement(t, r, 2);
    }
};

}  // namespace

TEST_F(Library, EveryShippedMovementIsSound)
{
    const QStringList files = ListMovementFiles();
    // Without a lower bound, an empty file list would let the loop below pass with nothing
    // checked.
    ASSERT_GE(files.size(), 40);
    for (const QString &path : files) {
        SCOPED_TRACE(QFileInfo(path).fileName().toStdString());
        SessionState s;
        Choose(s, path);
        ASSERT_FALSE(MovementDamaged(s));
        // One set is played at each table in each round, so both products count the same plays: 7
        // tables over 6 rounds make 42, which is 7 sets played 6 times.
        EXPECT_EQ(s.NumRounds * s.NumTables, s.NumSets * s.TravRows);

        std::map<int, int> plays;
        std::map<int, std::set<int>> setsOfPair, opponents;
        std::map<int, int> games;
        for (int r = 1; r <= s.NumRounds; ++r) {
            // This set is new for each round, so a failed insert means that a pair sits in two
            // seats at once.
            std::set<int> seated;
            for (int t = 1; t <= s.NumTables; ++t) {
                const int set = s.Movement(t, r, 0), ns = s.Movement(t, r, 1), ew = Ew(s, t, r);
                ASSERT_GE(set, 1);
                ASSERT_LE(set, s.NumSets);
                EXPECT_TRUE(seated.insert(ns).second) << "pair " << ns << " twice in round " << r;
                EXPECT_TRUE(seated.insert(ew).second) << "pair " << ew << " twice in round " << r;
                // These sets last for the whole movement, so a failed insert means that the pair
                // meets the same boards a second time.
                EXPECT_TRUE(setsOfPair[ns].insert(set).second) << "pair " << ns << " plays set " << set << " again";
                EXPECT_TRUE(setsOfPair[ew].insert(set).second) << "pair " << ew << " plays set " << set << " again";
                ++plays[set];
                opponents[ns].insert(ew);
                opponents[ew].insert(ns);
                ++games[ns];
                ++games[ew];
                EXPECT_LE(ns, s.NumPairs);
                EXPECT_LE(ew, s.NumPairs);
            }
        }
        // Indexing the map gives 0 for a set that was never played, so such a set fails here too.
        for (int set = 1; set <= s.NumSets; ++set)
            EXPECT_EQ(plays[set], s.TravRows) << "set " << set;

        // The traveller order names exactly the plays of the pair table.
        for (int set = 1; set <= s.NumSets; ++set)
            for (int play = 1; play <= s.TravRows; ++play) {
                // The traveller row holds the round, the North-South pair and the East-West pair.
                // The round is checked first because it indexes the pair table below.
                const int r = s.MovementSets(set, play, 0);
                ASSERT_GE(r, 1);
                ASSERT_LE(r, s.NumRounds);
                // Exactly one table must fit the traveller row. MovementSets holds real East-West
                // numbers even with two winners, hence the comparison through Ew.
                int match = 0;
                for (int t = 1; t <= s.NumTables; ++t)
                    if (s.Movement(t, r, 0) == set && s.Movement(t, r, 1) == s.MovementSets(set, play, 1) &&
                        Ew(s, t, r) == s.MovementSets(set, play, 2))
                        ++match;
                EXPECT_EQ(match, 1) << "set " << set << " play " << play;
            }

        const QString desc = s.MovementDesc;
        if (desc.startsWith("Mitchell")) {
            EXPECT_EQ(s.Winners, 2);
            EXPECT_EQ(s.ArrowTables, s.NumTables);  // North-South never move
            for (int t = 1; t <= s.NumTables; ++t)
                for (int r = 2; r <= s.NumRounds; ++r)
                    EXPECT_EQ(s.Movement(t, r, 1), s.Movement(t, 1, 1));
            // The counts agree only if no opponent is met twice: 6 games against 5 different pairs
            // would fail.
            for (auto &[p, opp] : opponents)
                EXPECT_EQ(static_cast<int>(opp.size()), games[p]) << "pair " << p;
        } else if (desc.startsWith("Howell")) {
            EXPECT_EQ(s.Winners, 1);
            for (auto &[p, opp] : opponents)
                EXPECT_EQ(static_cast<int>(opp.size()), games[p]) << "pair " << p;
        } else {
            ASSERT_TRUE(desc.startsWith("Teams"));
            EXPECT_EQ(s.TeamsScoring, 2);
        }
        // A Phantom of 0 means there is none to check; any other value must be the number of a
        // pair in the movement.
        if (s.Phantom != 0) {
            EXPECT_GE(s.Phantom, 1);
            EXPECT_LE(s.Phantom, s.NumPairs);
        }
        // Each movement has its help text.
        EXPECT_FALSE(FindMovementHelpFile(path).isEmpty());
    }
}

TEST_F(Library, TheLibraryCoversTheUsualSizes)
{
    // Each entry joins the description and the set count, so one string search can test both.
    std::set<QString> descs;
    for (const QString &path : ListMovementFiles()) {
        SessionState s;
        s.MovementPath = path;
        ASSERT_TRUE(ReadMovementHeader(s));
        descs.insert(s.MovementDesc + " / " + QString::number(s.NumSets));
    }
    auto has = [&](const QString &prefix, int sets) {
        // The blank before the number keeps " / 4" from matching an entry that ends in " / 14".
        for (const QString &d : descs)
            if (d.startsWith(prefix) && d.endsWith(" / " + QString::number(sets)))
                return true;
        return false;
    };
    // A table count of one digit takes a leading blank, for the list's order.
    for (int n = 3; n <= 15; ++n)
        EXPECT_TRUE(has(QString("Mitchell %1 tables").arg(n, 2), n)) << n;
    // 0xBD is the half sign: 4 sets are looked up as " 3½", one table fewer plus a half.
    for (int n = 4; n <= 15; ++n)
        EXPECT_TRUE(has(QString("Mitchell %1").arg(n - 1, 2) + QChar(0xBD), n)) << n;
    for (int n = 2; n <= 7; ++n)
        EXPECT_TRUE(has(QString("Howell %1 tables - %2 pairs").arg(n).arg(2 * n), n)) << n;
    // A half table leaves one pair without opponents, so 3 sets give "Howell 2½ tables - 5 pairs".
    for (int n = 3; n <= 7; ++n)
        EXPECT_TRUE(has(QString("Howell %1").arg(n - 1) + QChar(0xBD) + QString(" tables - %1 pairs").arg(2 * n - 1), n))
            << n;
    for (int T = 1; T <= 6; ++T)
        EXPECT_TRUE(has(QString("Teams - %1 team").arg(T), 2 * T)) << T;
}

// In every teams movement each team's two pairs sit in opposite directions
// against the two pairs of one team of the other club, so when both tables
// of a match get the same result every team's board difference is nothing.
TEST_F(Library, TeamsMovementsScoreBoardByBoard)
{
    for (int T = 1; T <= 6; ++T) {
        SCOPED_TRACE(T);
        SessionState s;
        Choose(s, app.dataFolder() + QString("/movement/TEAMS%1.CTT").arg(T));
        EXPECT_EQ(s.NumTables, 2 * T);
        // NumTeams is the number of teams in one club, while the team numbers below run over both
        // clubs, up to 2 * T.
        s.NumTeams = s.NumTables / 2;
        for (int b = 1; b <= s.NumBoards; ++b)
            for (int row = 1; row <= s.TravRows; ++row) {
                for (int k = 0; k <= 2; ++k)
                    s.TravPairs(b, row, k) = s.MovementSets(b, row, k);
                s.TravScore(b, row, 1) = Value(420);
                s.TravScore(b, row, 2) = Value(-420);
            }
        ScoreTeamsMatch(s);
        for (int b = 1; b <= s.NumBoards; ++b) {
            std::map<int, int> opponentOf;
            for (int team = 1; team <= 2 * T; ++team) {
                EXPECT_EQ(s.TeamBoardDiff(team, b).toDouble(), 0) << "team " << team << " board " << b;
                const int opp = s.TeamBoardOpp(team, b).toInt();
                EXPECT_NE(opp, 0);
                // Teams 1 to T are one club and the rest the other, so exactly one of the two
                // numbers may be at most T. With T = 3, team 2 must meet 4, 5 or 6.
                EXPECT_NE(opp <= T, team <= T) << "team " << team << " meets its own club";
                opponentOf[team] = opp;
            }
            for (auto &[team, opp] : opponentOf)
                EXPECT_EQ(opponentOf[opp], team) << "board " << b;
        }
        // Each team meets every team of the other club.
        for (int team = 1; team <= T; ++team) {
            std::set<int> met;
            for (int b = 1; b <= s.NumBoards; ++b)
                met.insert(s.TeamBoardOpp(team, b).toInt());
            // The opponents are already known to be from the other club, which has T teams, so T
            // different ones are all of them.
            EXPECT_EQ(static_cast<int>(met.size()), T);
        }
        // A swing at one table only is that team's result.
        s.TravScore(1, 1, 1) = Value(620);
        s.TravScore(1, 1, 2) = Value(-620);
        ScoreTeamsMatch(s);
        // The pair that gained is North-South in row 1. Its team now has 620 there and still loses
        // 420 at the other table, which leaves 200.
        const int ns = s.TravPairs(1, 1, 1);
        EXPECT_EQ(s.TeamBoardDiff(TeamOfPair(s, ns), 1).toDouble(), 200);
    }
}
