// Combining a two-session event of two 13-table sections a session (52 pairs,
// 26 boards a section, every board played): both sessions read, calculated,
// combined and ranked.
#include "core/appcontext.h"
#include "core/prompter.h"
#include "engine/contractscore.h"
#include "engine/resultsfile.h"
#include "engine/sessionstate.h"
#include "names/twosession.h"

#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

constexpr int kTables = 13;

// Writes the results file of one section of one session. The four calls give four files, which
// together make the event that is combined.
void WriteSection(int session, int section)
{
    SessionState s;
    s.CurSession = session;
    s.NumSessions = 2;
    s.CurSection = section;
    s.NumSections = 2;
    s.SectionName[1] = "red";
    s.SectionName[2] = "blue";
    s.SessionDate = QDate(2026, 12, 14);
    s.NumTables = kTables;
    s.NumPairs = 2 * kTables;
    s.NumRounds = s.NumSets = s.TravRows = kTables;
    s.BoardsPerRound = 2;
    s.NumBoards = 2 * kTables;
    s.ScoreMethod = "Pairs";
    s.MovementDesc = "Mitchell";
    SetMethodPrecision(s);
    s.DimSessionArrays();
    for (int t = 1; t <= kTables; ++t)
        for (int r = 1; r <= kTables; ++r) {
            // At table 2 in round 3 the set is (3 % 13) + 1 = 4, so boards 7 and 8, and the
            // East-West number is (12 % 13) + 1 = 13, so pair 26. Adding kTables before the
            // remainder keeps it from going negative when the round is higher than the table.
            const int set = ((t + r - 2) % kTables) + 1;
            const int ew = ((t - r + kTables) % kTables) + 1;
            for (int k = 1; k <= 2; ++k) {
                const int b = (set - 1) * 2 + k;
                s.TravPairs(b, t, 0) = r;
                s.TravPairs(b, t, 1) = t;
                s.TravPairs(b, t, 2) = kTables + ew;
                s.TravScore(b, t, 1) = 10 * ((t * 7 + b) % 13);
                s.TravScore(b, t, 2) = -10 * ((t * 7 + b) % 13);
            }
        }
    for (int p = 1; p <= s.NumPairs; ++p) {
        // Names depend on section and pair but not on session, so the same people appear in both
        // sessions.
        s.PlayerNames(p, 1) = QStringLiteral("Player %1 %2").arg(section).arg(p);
        s.PlayerNames(p + s.NumPairs, 1) = QStringLiteral("Partner %1 %2").arg(section).arg(p);
        // Session 2 seats session 1's pairs in reverse order of their keys.
        s.Sess2Pair(p) = 4 * kTables + 1 - ((section - 1) * kTables + (p <= kTables ? p : p + kTables));
    }
    BuildResultsFileName(s);
    SaveResultsFile(s);
}

void BM_CombineSessions(benchmark::State &state)
{
    QTemporaryDir dir;
    ScriptedPrompter prompter;
    // Starts from the present context and replaces only the results folder and the prompter.
    AppContext ctx = App();
    ctx.resFolder = dir.path() + "/RES";
    ctx.prompter = &prompter;
    SetApp(ctx);
    for (int session = 1; session <= 2; ++session)
        for (int section = 1; section <= 2; ++section)
            WriteSection(session, section);
    SessionState s;
    // Set after SetApp, which would otherwise put back the session pointer of the copied context.
    App().session = &s;
    // The same date as in the four files just written.
    s.SessionDate = QDate(2026, 12, 14);
    for (auto _ : state) {
        s.CalcPrompts = 0;
        CombineSessions(s);
        // CurSession is 3, one past the two real sessions, once the combination has gone through.
        if (s.CurSession != 3)
            state.SkipWithError("the combination stopped");
    }
}
BENCHMARK(BM_CombineSessions)->Unit(benchmark::kMillisecond);

}  // namespace
