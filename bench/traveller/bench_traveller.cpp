// The work behind one typed traveller row (parse, score the row, rescore the
// board, recompute the teams match, refresh the row) and the save made when
// a board is left, on a 15-table section.
#include "engine/contractscore.h"
#include "engine/resultsfile.h"
#include "engine/sessionstate.h"
#include "core/clock.h"
#include "core/outside.h"
#include "core/prompter.h"
#include "core/appcontext.h"
#include "traveller/rowentry.h"
#include "traveller/ui/travellerwindow.h"
#include "traveller/travelupdate.h"

#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

// The context holds plain pointers to these members, so the object has to outlive whatever uses
// App().
struct BenchApp {
    BenchApp()
    {
        AppContext ctx;
        ctx.appFolder = dir.path();
        ctx.resFolder = dir.path() + "/RES";
        ctx.prompter = &prompter;
        ctx.clock = &clock;
        ctx.outside = &outside;
        SetApp(ctx);
    }
    QTemporaryDir dir;
    ScriptedPrompter prompter;
    FixedClock clock;
    RecordingOutside outside;
};

BenchApp &Bench()
{
    // Built at the first call and kept until the program ends, so the pointers in the context hold
    // for all the benchmarks here.
    static BenchApp app;
    return app;
}

// A 15-table Mitchell, 2 boards a round, every row but the first of each
// board already holding a result; teamsScoring also scores the match.
void MakeSection(SessionState &s, int teamsScoring)
{
    const int tables = 15;
    s.NumTables = tables;
    s.NumPairs = 2 * tables;
    // Whole-number division: 15 tables give 7 teams.
    s.NumTeams = tables / 2;
    s.NumRounds = tables;
    s.RoundsToPlay = tables;
    s.NumSets = tables;
    s.BoardsPerRound = 2;
    s.NumBoards = tables * 2;
    s.TravRows = tables;
    s.Winners = 1;
    s.TeamsScoring = teamsScoring;
    s.SessionTitle = "Bench";
    s.SessionDate = QDate(2026, 12, 14);
    s.ScoreMethod = "Pairs";
    SetMethodPrecision(s);
    s.DimSessionArrays();
    for (int t = 1; t <= tables; ++t)
        for (int r = 1; r <= tables; ++r) {
            const int set = ((t + r - 2) % tables) + 1;
            // E-W pairs are 16 to 30: table 1 in round 15 meets 15 + 1 % 15 + 1 = 17.
            const int ew = tables + ((t - r + tables) % tables) + 1;
            for (int k = 1; k <= 2; ++k) {
                const int b = (set - 1) * 2 + k;
                // The row is the table and column 0 holds the round, so row 1 is always N-S pair
                // 1.
                s.TravPairs(b, t, 0) = r;
                s.TravPairs(b, t, 1) = t;
                s.TravPairs(b, t, 2) = ew;
            }
        }
    const char *results[] = {"=", "+1", "-1", "-2", "+2"};
    for (int b = 1; b <= s.NumBoards; ++b)
        for (int r = 1; r <= s.TravRows; ++r) {
            // Row 1 stays null because it is the row the benchmarks type into.
            if (r == 1) {
                s.TravScore(b, r, 1) = Value::null();
                s.TravScore(b, r, 2) = Value::null();
                continue;
            }
            int ns = 0, ew = 0;
            // Varies the result from row to row: board 1, row 2 takes entry 3, which is "-2".
            const char *res = results[(b + r) % 5];
            ContractScore(b, 4, "S", "", res, "N", ns, ew);
            s.TravScore(b, r, 1) = Value(ns);
            s.TravScore(b, r, 2) = Value(ew);
            s.TravText(b, r, 0) = "4S";
            s.TravText(b, r, 1) = "N";
            s.TravText(b, r, 2) = res;
            s.TravText(b, r, 3) = "S9";
        }
    // SaveResultsFile is later called without building the name again, so it is done here, after
    // the date is set.
    BuildResultsFileName(s);
}

// The section is built once, outside the timing. All passes type the same text into board 1, row
// 1, so after the first they replace a result and no longer fill an empty row.
void TypedRow(benchmark::State &state, int teamsScoring)
{
    Bench();
    SessionState s;
    MakeSection(s, teamsScoring);
    for (auto _ : state) {
        const ContractOutcome out = ApplyContractText(s, 1, 1, "3n-1e", false);
        // The points worked out from the text go into the row first; the description and the row
        // check after it then work on the new result.
        StoreRowResult(s, 1, 1, out.ns, out.ew);
        // Made anew in each pass, so filling it from empty is part of the measured work.
        BoardView view;
        DescribeScoredResults(s, 1, view);
        benchmark::DoNotOptimize(RowCheckText(s, 1, 1));
        benchmark::DoNotOptimize(view);
    }
}

void BM_TypedRowPairs(benchmark::State &state) { TypedRow(state, 0); }
// A nonzero value turns on the match scoring, so the difference from the pairs run is roughly the
// cost of the match.
void BM_TypedRowTeams(benchmark::State &state) { TypedRow(state, 2); }

// The same through the window's own row update, labels included.
void BM_TypedRowWindow(benchmark::State &state)
{
    Bench();
    SessionState s;
    MakeSection(s, 2);
    // Set before the window is made and ShowBoard called, so that the board shown is the one whose
    // row 1 is empty.
    s.CurBoard = 1;
    TravellerWindow w(s);
    w.ShowBoard();
    for (auto _ : state) {
        const ContractOutcome out = ApplyContractText(s, 1, 1, "3n-1e", false);
        // Takes over the storing and describing that TypedRow does by separate calls.
        w.Travelupdate(0, out.ns, out.ew, out.contract);
    }
}

// Each pass writes the same unchanged section under the same name, so passes after the first save
// over an existing file.
void BM_SaveOnLeavingBoard(benchmark::State &state)
{
    Bench();
    SessionState s;
    MakeSection(s, 2);
    for (auto _ : state)
        SaveResultsFile(s);
}

// The part of the save that is the program's own work: the file's bytes.
void BM_ResultsFileBytes(benchmark::State &state)
{
    // Only the bytes are built here; set against the save benchmark, this shows what the writing
    // adds.
    Bench();
    SessionState s;
    MakeSection(s, 2);
    for (auto _ : state)
        benchmark::DoNotOptimize(ResultsFileBytes(s));
}

} // namespace

BENCHMARK(BM_TypedRowPairs)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_TypedRowTeams)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_TypedRowWindow)->Unit(benchmark::kMicrosecond)->UseRealTime();
// Measured by the wall clock, because CPU time would leave out the waits for the disk.
BENCHMARK(BM_SaveOnLeavingBoard)->Unit(benchmark::kMicrosecond)->UseRealTime();
BENCHMARK(BM_ResultsFileBytes)->Unit(benchmark::kMicrosecond);
