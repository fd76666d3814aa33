// Handicaps from two years of a club's past sessions: 300 stored pairs
// sessions of 10 tables (20 boards, 200 players in all), read into a state of
// their own, calculated and averaged, against a members file of 150 names;
// and the chooser's search of the same period.
#include "core/appcontext.h"
#include "core/prompter.h"
#include "core/textutil.h"
#include "engine/contractscore.h"
#include "engine/impvp.h"
#include "engine/resultsfile.h"
#include "engine/sessionstate.h"
#include "members/handicapcalc.h"
#include "members/handicapsettings.h"
#include "members/membersfile.h"

#include <QTemporaryDir>

#include <benchmark/benchmark.h>
#include <random>

namespace {

const int kSessions = 300;
const int kTables = 10;

// Names both the players in the sessions and the members, so the two can be matched by text.
// Player 40 is "Player40 Surname3", since 40 leaves 3 when divided by 37.
QString Player(int i) { return QStringLiteral("Player%1 Surname%2").arg(i).arg(i % 37); }

// Writes all 300 results files into a temporary folder, fills the members table, sets the period
// and runs the search once, keeping the list of sessions found for the handicap benchmark. The
// context points at the prompter in here, so the object must outlive the benchmarks.
struct Club {
    QTemporaryDir dir;
    ScriptedPrompter prompter;
    MembersTable members;
    QStringList used;
    HandiSettings h;

    Club()
    {
        AppContext ctx;
        ctx.appFolder = dir.path();
        ctx.resFolder = dir.path() + "/RES";
        ctx.prompter = &prompter;
        SetApp(ctx);
        std::mt19937 random(2026);
        std::uniform_int_distribution<int> score(-6, 12), player(1, 200);
        // Mondays, Wednesdays and Fridays from the start of 2025.
        QDate d(2025, 1, 1);
        int made = 0;
        // The date moves on every day, but the count only when a session is saved. The date is
        // advanced once more after the last session, so on leaving the loop it stands one day past
        // it.
        for (; made < kSessions; d = d.addDays(1)) {
            // Qt numbers the days from Monday as 1, so 1, 3 and 5 let through Monday, Wednesday
            // and Friday.
            if (d.dayOfWeek() != 1 && d.dayOfWeek() != 3 && d.dayOfWeek() != 5)
                continue;
            SessionState s;
            s.SessionDate = d;
            s.SessionTitle = "Club pairs";
            s.NumTables = kTables;
            s.NumPairs = 2 * kTables;
            s.NumTeams = kTables / 2;
            s.NumSets = s.NumBoards = s.NumRounds = 2 * kTables;
            s.BoardsPerRound = 1;
            s.TravRows = kTables;
            s.Winners = 2;
            s.MovementDesc = "Mitchell";
            s.CalcPrompts = 0;
            // Must follow the counts above, which give the arrays their sizes, and come before any
            // cell is filled.
            s.DimSessionArrays();
            for (int b = 1; b <= s.NumBoards; ++b)
                for (int r = 1; r <= kTables; ++r) {
                    s.TravPairs(b, r, 0) = b;
                    s.TravPairs(b, r, 1) = r;
                    // East-West pairs are 11 to 20: board 1, row 1 gives 10 + 2 + 1 = 13, and row
                    // 9 wraps round to 11.
                    s.TravPairs(b, r, 2) = kTables + (r + b) % kTables + 1;
                    const int v = 10 * score(random);
                    s.TravScore(b, r, 1) = Value(v);
                    s.TravScore(b, r, 2) = Value(-v);
                }
            // Forty names a session, two for each of 20 pairs, drawn from 200 players. Members are
            // only players 1 to 150, so about a quarter of the names drawn belong to no member.
            for (int row = 1; row <= 2 * s.NumPairs; ++row)
                s.PlayerNames(row, 1) = Value(Player(player(random)));
            SetMethodPrecision(s);
            SetImpTable(s);
            BuildResultsFileName(s);
            SaveResultsFile(s);
            ++made;
        }
        members.NumMembers = 150;
        members.clear(13, 150);
        // One entry more than there are members, because members are numbered from 1.
        members.MemberNames = QStringList(151);
        for (int m = 1; m <= 150; ++m)
            members.MemberNames[m] = Player(m);
        // Since d is the day after the last session, the period takes in all 300.
        h.HandiDateRange = {"01/01/2025", FormatDate(d, "dd/mm/yyyy")};
        // These choices have to admit all three weekdays written above, or the search finds fewer
        // than 300 sessions and the handicap benchmark reports an error.
        h.HandiSessions[2][2] = h.HandiSessions[2][4] = h.HandiSessions[2][6] = true;
        SessionState past;
        used = SearchPastSessions(h, past).used;
    }
};

Club &TheClub()
{
    // Made on the first call and then shared, so the 300 files are written once however often the
    // library calls the benchmarks to settle the number of passes.
    static Club club;
    return club;
}

void BM_HandicapsFromTwoYears(benchmark::State &state)
{
    Club &club = TheClub();
    // A shorter list would give a time that looks better but measures less work.
    if (club.used.size() != kSessions)
        state.SkipWithError("the sessions were not all found");
    for (auto _ : state) {
        // A new state for each pass, so that nothing calculated in one pass is left for the next.
        SessionState past;
        const HandicapRun run = CalculateHandicaps(club.h, club.used, club.members, past, {});
        benchmark::DoNotOptimize(run.HandiResults.size());
    }
}
BENCHMARK(BM_HandicapsFromTwoYears)->Unit(benchmark::kMillisecond);

void BM_SearchTwoYears(benchmark::State &state)
{
    Club &club = TheClub();
    for (auto _ : state) {
        SessionState past;
        benchmark::DoNotOptimize(SearchPastSessions(club.h, past).used.size());
    }
}
BENCHMARK(BM_SearchTwoYears)->Unit(benchmark::kMillisecond);

}  // namespace
