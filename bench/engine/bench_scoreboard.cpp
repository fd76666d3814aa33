// Speed of scoring one board by every method: a club traveller of 30 results
// and a combined field of 26 sections (400 results).
#include "engine/contractscore.h"
#include "engine/scoreboard.h"
#include "engine/sessionstate.h"

#include <benchmark/benchmark.h>

#include <random>

namespace {

const char *const kMethods[] = {"Pairs", "Aggregate", "Butler", "Cross-Imp"};

SessionState BoardOf(int results, const char *method)
{
    SessionState s;
    s.NumSets = 1;
    s.BoardsPerRound = 1;
    s.NumBoards = 1;
    s.TravRows = results;
    s.NumTables = 2;
    s.NumPairs = 2 * results;
    s.NumRounds = 1;
    s.DimSessionArrays();
    s.ScoreMethod = QString::fromUtf8(method);
    SetMethodPrecision(s);
    std::mt19937 random(17);
    const int scores[] = {-800, -200, -100, -50, 110, 140, 170, 400, 420, 450, 480, 620, 1430};
    for (int r = 1; r <= results; ++r) {
        int v = scores[random() % std::size(scores)];
        s.TravScore(1, r, 1) = v;
        s.TravScore(1, r, 2) = -v;
    }
    // One adjusted row, as most real travellers of that size have.
    s.TravScore(1, results, 1) = 9003;
    s.TravScore(1, results, 2) = 9001;
    return s;
}

void BM_ScoreBoard(benchmark::State &state)
{
    const char *method = kMethods[state.range(0)];
    SessionState s = BoardOf(static_cast<int>(state.range(1)), method);
    state.SetLabel(method);
    for (auto _ : state) {
        ScoreBoard(s, 1);
        benchmark::DoNotOptimize(s.TravPoints(1, 1, 1));
    }
}

} // namespace

BENCHMARK(BM_ScoreBoard)
    ->ArgsProduct({{0, 1, 2, 3}, {30, 400}})
    ->ArgNames({"method", "results"})
    ->Unit(benchmark::kMicrosecond);
