// A split (weighted) score put straight into a section's store, as the split
// score window leaves it: one record for one side of one row, its parts'
// percentages and scores, every unused part 0.
#pragma once

#include "engine/sessionstate.h"

#include <initializer_list>
#include <utility>

// Appends a record for `side` (1 North-South, 2 East-West) of traveller row
// `row` (from 1) of `board`, the parts as (percentage, score) pairs, and
// returns the code the row stores for it (9100 + the record's number).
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
    for (int p = 0; p < 5; ++p) {
        s.Weighted(p + 3, k) = 0;
        s.Weighted(p + 8, k) = 0;
    }
    int p = 0;
    for (auto [pct, score] : parts) {
        s.Weighted(p + 3, k) = pct;
        s.Weighted(p + 8, k) = score;
        ++p;
    }
    return 9100 + k;
}
