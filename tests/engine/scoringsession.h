// A small section for the board-scoring tests: every score starts as no
// result (Null), as the set-up leaves a new session.
#pragma once

#include "engine/contractscore.h"
#include "engine/scoreboard.h"
#include "engine/sessionstate.h"

#include <algorithm>
#include <initializer_list>
#include <vector>

inline SessionState MakeScoringSession(int boards, int rows, const char *method = "Pairs")
{
    SessionState s;
    s.NumSets = boards;
    s.BoardsPerRound = 1;
    s.NumBoards = boards;
    s.TravRows = rows;
    s.NumTables = std::min(rows, 26);  // keeps the teams tables small
    s.NumPairs = 2 * rows;
    s.NumTeams = rows / 2;
    s.NumRounds = boards;
    s.DimSessionArrays();
    s.TravScore.fill(Value::null());
    s.ScoreMethod = QString::fromUtf8(method);
    SetMethodPrecision(s);
    return s;
}

// Plain table scores from North-South's view, one per row from row 1; the
// East-West side gets the negative. Rows past the list stay without result.
inline void SetPlainScores(SessionState &s, int board, std::initializer_list<int> ns)
{
    int r = 1;
    for (int v : ns) {
        s.TravScore(board, r, 1) = v;
        s.TravScore(board, r, 2) = -v;
        ++r;
    }
}

// Appends a split record for one side and returns its code (9100 + k).
inline int AddSplit(SessionState &s, int board, int row, int side,
                    std::initializer_list<std::pair<int, int>> parts)
{
    const int k = s.WeightedCount + 1;
    SessionArray<Value, 2> grown;
    grown.redim(12, k);
    for (int f = 0; f <= 12; ++f)
        for (int old = 0; old < k; ++old)
            if (s.Weighted.inRange(f, old))
                grown(f, old) = s.Weighted(f, old);
    s.Weighted = grown;
    s.WeightedCount = k;
    s.Weighted(0, k) = board;
    s.Weighted(1, k) = row - 1;
    s.Weighted(2, k) = side;
    int p = 1;
    for (auto [pct, score] : parts) {
        s.Weighted(p + 2, k) = pct;
        s.Weighted(p + 7, k) = score;
        ++p;
    }
    return 9100 + k;
}

inline void CountAll(SessionState &s)
{
    for (int b = 1; b <= s.NumBoards; ++b)
        CountBoardEntries(s, b);
}
