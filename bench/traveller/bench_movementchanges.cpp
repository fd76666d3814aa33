// The movement changes made during play and the split scores, on a
// 26-table section of 26 rounds of 3 boards: switching a round back and
// forth, planning the rounds played, listing the pairs of each level, and
// rescoring a board that holds split scores.
#include "engine/scoreboard.h"
#include "engine/sessionstate.h"
#include "engine/contractscore.h"
#include "movements/movementfile.h"
#include "traveller/movementchanges.h"
#include "traveller/stratalist.h"
#include "traveller/weightedscore.h"

#include <benchmark/benchmark.h>

namespace {

// Expects a fresh state. N-S pairs are 1 to 26 and keep their table, E-W pairs are 27 to 52, and a
// traveller's row is the table number, with the round in column 0.
void MakeBigSection(SessionState &s)
{
    const int tables = 26, perRound = 3;
    s.NumTables = tables;
    s.NumPairs = 2 * tables;
    s.NumRounds = tables;
    s.RoundsToPlay = tables;
    s.NumSets = tables;
    s.BoardsPerRound = perRound;
    s.NumBoards = tables * perRound;
    s.TravRows = tables;
    s.Winners = 1;
    s.ScoreMethod = "Pairs";
    s.SessionTitle = "Bench";
    s.SessionDate = QDate(2026, 12, 14);
    SetMethodPrecision(s);
    s.DimSessionArrays();
    s.Movement.redim(tables, tables, 2);
    for (int t = 1; t <= tables; ++t)
        for (int r = 1; r <= tables; ++r) {
            const int set = ((t + r - 2) % tables) + 1;
            // Adding the table count keeps the remainder from going negative: table 1 in round 26
            // gives 1 % 26, so the pair is 26 + 1 + 1 = 28.
            const int ew = tables + ((t - r + tables) % tables) + 1;
            s.Movement(t, r, 0) = set;
            s.Movement(t, r, 1) = t;
            s.Movement(t, r, 2) = ew;
            for (int k = 1; k <= perRound; ++k) {
                // Set 26 ends the section with boards 76 to 78.
                const int b = (set - 1) * perRound + k;
                s.TravPairs(b, t, 0) = r;
                s.TravPairs(b, t, 1) = t;
                s.TravPairs(b, t, 2) = ew;
                // Spreads the scores from -200 to 290 in steps of 10, so a board has varied
                // results to rank: table 1 on board 1 gets 10 * 8 - 200 = -120. E-W get the same
                // number negated.
                s.TravScore(b, t, 1) = Value(10 * ((t * 7 + b) % 50) - 200);
                s.TravScore(b, t, 2) = Value(-(10 * ((t * 7 + b) % 50) - 200));
            }
        }
    // Called once the loops above have filled Movement for every table and round.
    DeriveMovementLookups(s);
    for (int p = 1; p <= s.NumPairs; ++p) {
        // A pair's second player is stored NumPairs further on: pair 5 has entries 5 and 57.
        s.PlayerNames(p, 1) = Value(QString("Player %1 North").arg(p));
        s.PlayerNames(p + s.NumPairs, 1) = Value(QString("Player %1 South").arg(p));
        s.PairStratum(p) = p % 3;
    }
}

void BM_SwitchRound(benchmark::State &state)
{
    SessionState s;
    MakeBigSection(s);
    for (auto _ : state) {
        // The section is not rebuilt between passes, so each switch starts from what the last one
        // left.
        SwitchRound(s, 13);
        benchmark::DoNotOptimize(s.TravPairs(1, 1, 1));
    }
}

void BM_PlanRoundsPlayed(benchmark::State &state)
{
    SessionState s;
    MakeBigSection(s);
    QList<int> ticked;
    // The index is the round number, so entry 0 is only a filler; the 13 odd rounds are ticked.
    for (int r = 0; r <= s.NumRounds; ++r)
        ticked << (r % 2);
    for (auto _ : state)
        benchmark::DoNotOptimize(PlanRoundsPlayed(s, ticked));
}

void BM_StrataListLines(benchmark::State &state)
{
    SessionState s;
    MakeBigSection(s);
    for (auto _ : state)
        benchmark::DoNotOptimize(StrataListLines(s, {QString(), "Master", "Club Master"}));
}

void BM_ScoreBoardWithSplitScores(benchmark::State &state)
{
    SessionState s;
    MakeBigSection(s);
    for (int r = 1; r <= 5; ++r) {
        WeightedParts ns, ew;
        // The weights of a split add up to 100; the unused parts stay at zero.
        ns.percent = {60, 40, 0, 0, 0};
        ns.score = {620.0, -100.0, 0, 0, 0};
        ew.percent = ns.percent;
        ew.score = {-620.0, 100.0, 0, 0, 0};
        // Each side's parts are stored apart, and the returned number plus 9100 goes into the
        // traveller in place of a score. The store is given r - 1 while the traveller cell is row
        // r, so the two must be changed together.
        const int a = StoreWeightedParts(s, 1, r - 1, 1, 0, ns);
        const int b = StoreWeightedParts(s, 1, r - 1, 2, 0, ew);
        s.TravScore(1, r, 1) = Value(9100 + a);
        s.TravScore(1, r, 2) = Value(9100 + b);
    }
    for (auto _ : state) {
        ScoreBoard(s, 1);
        benchmark::DoNotOptimize(s.TravPoints(1, 1, 1));
    }
}

} // namespace

BENCHMARK(BM_SwitchRound)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PlanRoundsPlayed)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_StrataListLines)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ScoreBoardWithSplitScores)->Unit(benchmark::kMicrosecond);
