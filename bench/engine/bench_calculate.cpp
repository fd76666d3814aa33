// The session calculation of a full club section (15 tables, 27 boards) and of
// the combined section 0 of 26 such sections.
#include "engine/calculate.h"
#include "engine/contractscore.h"
#include "engine/impvp.h"
#include "engine/sessionstate.h"

#include <benchmark/benchmark.h>

#include <random>

namespace {

// A section of `tables` tables on 27 boards in three-board rounds, every row
// played with a score drawn from the usual results of a board.
SessionState FullSection(int tables, int section)
{
    static const int usual[] = {420, 450, 400, 170, 140, 110, -50, -100, 620, 650, -200, 100, 130, 90};
    std::mt19937 random(1234 + section);
    std::uniform_int_distribution<int> pick(0, int(std::size(usual)) - 1);
    SessionState s;
    s.CurSection = section;
    s.NumTables = tables;
    s.NumPairs = 2 * tables;
    s.NumTeams = tables / 2;
    s.NumSets = 9;
    s.BoardsPerRound = 3;
    s.NumBoards = 27;
    s.TravRows = tables;
    s.NumRounds = 9;
    s.Winners = 2;
    s.ScoreMethod = "Pairs";
    s.CalcPrompts = 0;
    s.DimSessionArrays();
    for (int b = 1; b <= s.NumBoards; ++b)
        for (int r = 1; r <= tables; ++r) {
            s.TravPairs(b, r, 0) = (b - 1) / 3 + 1;
            s.TravPairs(b, r, 1) = r;
            s.TravPairs(b, r, 2) = tables + (r + b) % tables + 1;
            const int score = usual[pick(random)];
            s.TravScore(b, r, 1) = Value(score);
            s.TravScore(b, r, 2) = Value(-score);
        }
    SetMethodPrecision(s);
    SetImpTable(s);
    return s;
}

void BM_CalculateSection(benchmark::State &state)
{
    SessionState s = FullSection(15, 1);
    for (auto _ : state) {
        CalculateSession(s, 0);
        benchmark::DoNotOptimize(s.PairScore.raw().data());
    }
}
BENCHMARK(BM_CalculateSection)->Unit(benchmark::kMicrosecond);

// Section 0 of 26 sections of 15 tables has the shape CombineSections gives
// it: 390 rows on each of the 27 boards, 780 pairs, one board per set.
void BM_CalculateCombined26Sections(benchmark::State &state)
{
    SessionState s = FullSection(26 * 15, 0);
    s.NumSets = s.NumBoards;
    s.BoardsPerRound = 1;
    s.NumSections = 26;
    s.DimSessionArrays();
    SessionState filled = FullSection(26 * 15, 0);
    s.TravPairs = filled.TravPairs;
    s.TravScore = filled.TravScore;
    for (auto _ : state) {
        CalculateSession(s, 1);
        benchmark::DoNotOptimize(s.PairScore.raw().data());
    }
}
BENCHMARK(BM_CalculateCombined26Sections)->Unit(benchmark::kMillisecond);

}  // namespace
