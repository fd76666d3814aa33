// Speed of saving and loading the results file of a full club section: a
// 15-table Mitchell of 30 boards (15 rounds of 2 boards), every row scored,
// every player named.
#include "engine/resultsfile.h"
#include "engine/sessionstate.h"
#include "core/clock.h"
#include "core/prompter.h"
#include "core/appcontext.h"

#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

// Nothing here is random, so each call gives the same section and the saved text does not vary
// between runs.
SessionState FullSection()
{
    SessionState s;
    s.SessionDate = QDate(2024, 5, 14);
    s.SessionTitle = QStringLiteral("Tuesday Pairs");
    s.NumSets = 15;
    s.BoardsPerRound = 2;
    s.NumBoards = 30;
    s.TravRows = 15;
    s.NumTables = 15;
    s.NumPairs = 30;
    s.NumTeams = 7;
    s.NumRounds = 15;
    s.Winners = 2;
    s.TeamsScoring = 2;
    s.MovementDesc = QStringLiteral("Mitchell 15 tables 30 boards");
    s.MovementPath = QStringLiteral("M15x2.mov");
    s.UserName = QStringLiteral("Scorer");
    // The arrays get their sizes from the counts set above, so the counts come first and the cells
    // are filled only afterwards.
    s.DimSessionArrays();
    const int scores[] = {-800, -200, -100, -50, 110, 140, 170, 400, 420, 450, 480, 620, 1430};
    for (int b = 1; b <= s.NumBoards; ++b)
        for (int r = 1; r <= s.TravRows; ++r) {
            s.TravPairs(b, r, 0) = r;
            s.TravPairs(b, r, 1) = r;
            // East-West pairs are 16 to 30, and each meets a board once: on board 1, row 1 gives
            // 15 + 2 + 1 = 18, and row 14 wraps round to 16.
            s.TravPairs(b, r, 2) = 15 + (r + b) % 15 + 1;
            // Board 1, row 1 takes entry 10, which is 480. Steps of 3 through 13 entries visit
            // them all before repeating, so rows 1 to 13 of a board use every score and rows 14
            // and 15 repeat the first two.
            int v = scores[(b * 7 + r * 3) % 13];
            s.TravScore(b, r, 1) = v;
            s.TravScore(b, r, 2) = -v;
            s.TravText(b, r, 0) = QStringLiteral("4S");
            s.TravText(b, r, 1) = QStringLiteral("N");
            s.TravText(b, r, 2) = QStringLiteral("=");
            s.TravText(b, r, 3) = QStringLiteral("HK");
        }
    // Two rows a pair, one for each player: 60 rows for 30 pairs.
    for (int row = 1; row <= 2 * s.NumPairs; ++row) {
        s.PlayerNames(row, 0) = row;
        s.PlayerNames(row, 1) = QStringLiteral("Player number %1").arg(row);
    }
    for (int p = 1; p <= s.NumPairs; ++p) {
        s.PairAdjValue(p) = 200.5f + p;
        s.PairPercent(p) = 50.12345f;
        s.PairPosition(p) = QString::number(p);
    }
    s.TDName = QStringLiteral("Director");
    return s;
}

// Points the context at a temporary folder and at its own prompter and clock, so it must outlive
// the calls being timed. The folder and the files saved in it are deleted with the object, and
// each benchmark starts with an empty one.
struct BenchApp {
    QTemporaryDir dir;
    ScriptedPrompter prompter;
    Clock clock;
    BenchApp()
    {
        AppContext ctx;
        ctx.appFolder = dir.path();
        ctx.resFolder = dir.path() + "/RES";
        ctx.prompter = &prompter;
        ctx.clock = &clock;
        SetApp(ctx);
    }
};

void BM_SaveResultsFile(benchmark::State &state)
{
    BenchApp app;
    SessionState s = FullSection();
    // The file name is built once, ahead of the loop, so the time is that of saving alone.
    BuildResultsFileName(s);
    for (auto _ : state) {
        SaveResultsFile(s);
        // SaveOK is -1 after a good save; with other values the run is reported as an error
        // instead of as a time.
        if (s.SaveOK != -1)
            state.SkipWithError("save failed");
    }
}
BENCHMARK(BM_SaveResultsFile)->Unit(benchmark::kMicrosecond);

void BM_LoadResultsFile(benchmark::State &state)
{
    BenchApp app;
    SessionState s = FullSection();
    BuildResultsFileName(s);
    // Loading needs a file on disk, so one is saved first, untimed. The state that was saved is
    // also the one loaded into, and it already carries the file name.
    SaveResultsFile(s);
    for (auto _ : state) {
        if (!LoadResultsFile(s))
            state.SkipWithError("load failed");
    }
}
BENCHMARK(BM_LoadResultsFile)->Unit(benchmark::kMicrosecond);

// The same without the disk: the text of the file alone.
void BM_ResultsFileBytes(benchmark::State &state)
{
    BenchApp app;
    SessionState s = FullSection();
    for (auto _ : state)
        benchmark::DoNotOptimize(ResultsFileBytes(s));
}
BENCHMARK(BM_ResultsFileBytes)->Unit(benchmark::kMicrosecond);

void BM_ReadResultsFileBytes(benchmark::State &state)
{
    BenchApp app;
    SessionState s = FullSection();
    // The text is made once outside the loop; each pass then reads the same bytes into the same
    // state, so only the reading is timed.
    const QByteArray bytes = ResultsFileBytes(s);
    for (auto _ : state)
        benchmark::DoNotOptimize(ReadResultsFileBytes(s, bytes));
}
BENCHMARK(BM_ReadResultsFileBytes)->Unit(benchmark::kMicrosecond);

}  // namespace
