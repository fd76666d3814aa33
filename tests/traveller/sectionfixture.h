// Small sections for the logic tests of score entry.
#pragma once

#include "engine/contractscore.h"
#include "engine/sessionstate.h"

// A one-winner section of `tables` tables: North-South pair t stays at table
// t, East-West pair tables + ... moves up one table a round, boards move down;
// each board's row t is table t. `rounds` rounds of one board each.
inline void MakeSection(SessionState &s, int tables, int winners = 1, int rounds = 0)
{
    if (rounds == 0)
        rounds = tables;
    s.NumTables = tables;
    s.NumPairs = 2 * tables;
    s.NumRounds = rounds;
    s.RoundsToPlay = rounds;
    s.NumSets = tables;
    s.BoardsPerRound = 1;
    s.NumBoards = tables;
    s.TravRows = tables;
    s.Winners = winners;
    s.Phantom = 0;
    s.SessionTitle = "Club pairs";
    s.SessionDate = QDate(2026, 12, 14);
    s.ScoreMethod = "Pairs";
    s.CalcPrompts = 0;
    SetMethodPrecision(s);
    s.DimSessionArrays();
    s.Movement.redim(tables, rounds, 2);
    for (int t = 1; t <= tables; ++t)
        for (int r = 1; r <= rounds; ++r) {
            const int set = ((t + r - 2) % tables) + 1;
            const int ew = tables + ((t - r + tables) % tables) + 1;
            s.Movement(t, r, 0) = set;
            s.Movement(t, r, 1) = t;
            s.Movement(t, r, 2) = ew;
            s.TravPairs(set, t, 0) = r;
            s.TravPairs(set, t, 1) = t;
            s.TravPairs(set, t, 2) = ew;
        }
    for (Value &v : s.TravScore.raw())
        v = Value::null();
}
