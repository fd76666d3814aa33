// A small section for the board-scoring tests: every score starts as no
// result (Null), as the set-up leaves a new session.
#pragma once

#include "engine/contractscore.h"
#include "engine/scoreboard.h"
#include "engine/sessionstate.h"
#include "splitrecord.h"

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

inline void CountAll(SessionState &s)
{
    for (int b = 1; b <= s.NumBoards; ++b)
        CountBoardEntries(s, b);
}
