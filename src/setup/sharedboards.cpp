/*
 * Orders the plays of each board set for the traveller and, when travellers are unnumbered,
 * settles which of two tables sharing boards scores lower down. After a first sort, neighbouring
 * rows with equal field 0 count as sharing; one of them is marked and a second sort moves it down.
 * The caller's array is reordered in place, and the text to show comes back in the result.
 */
#include "setup/sharedboards.h"

#include <utility>

void SortSetPlays(Array3<int> &sets, int field, int set, int travRows)
{
    // A stable exchange sort: only strictly smaller values move up.
    bool swapped = true;
    while (swapped) {
        swapped = false;
        for (int i = 1; i < travRows; ++i) {
            if (sets(set, i + 1, field) < sets(set, i, field)) {
                // All three fields move together, so a play keeps its pairs.
                for (int f = 0; f <= 2; ++f)
                    std::swap(sets(set, i, f), sets(set, i + 1, f));
                swapped = true;
            }
        }
    }
}

static bool isStationary(const SharedBoardsInput &in, int pair)
{
    // A negative number stands for the same pair. Without a stationary table, or outside its
    // range, a pair counts as moving.
    pair = pair < 0 ? -pair : pair;
    return in.pairStationary && in.pairStationary->inRange(pair) && (*in.pairStationary)(pair) > 0;
}

SharedBoardsResult CheckSharedBoards(Array3<int> &sets, const SharedBoardsInput &in)
{
    SharedBoardsResult result;
    if (in.numSets < 1 || in.travRows < 1 || !sets.inRange(in.numSets, in.travRows, 2))
        return result;  // no movement loaded: nothing to order
    const int sortField = in.unnumbered ? 0 : 1;
    for (int s = 1; s <= in.numSets; ++s)
        SortSetPlays(sets, sortField, s, in.travRows);
    if (!in.unnumbered)
        return result;

    QString stationaryLines;
    bool movingSharing = false;
    for (int s = 1; s <= in.numSets; ++s) {
        // Comparing neighbours works only because the set was just sorted by field 0. One sharing
        // with the phantom in it gives 1 >= 1 and the set is skipped; two sharings with the
        // phantom in one give 1 < 2, and both are handled.
        int sharings = 0, atPhantom = 0;
        for (int r = 1; r < in.travRows; ++r) {
            if (sets(s, r, 0) != sets(s, r + 1, 0))
                continue;
            ++sharings;
            for (int p : {sets(s, r, 1), sets(s, r, 2), sets(s, r + 1, 1), sets(s, r + 1, 2)})
                if (p == in.phantom)
                    ++atPhantom;
        }
        // No sharing, or only the phantom pair's table shares: nobody scores twice.
        if (atPhantom >= sharings)
            continue;

        result.sharingHandled = true;
        for (int r = 1; r < in.travRows; ++r) {
            if (sets(s, r, 0) != sets(s, r + 1, 0))
                continue;
            int bottom = r + 1;
            if (in.winners == 2) {
                bottom = sets(s, r, 1) < sets(s, r + 1, 1) ? r + 1 : r;
                movingSharing = true;
            } else {
                // Only field 1 is tested for a stationary pair. If both rows have one, the later
                // row goes to the bottom; if neither has, the later row stays the default.
                bool found = false;
                if (isStationary(in, sets(s, r, 1))) {
                    bottom = r;
                    found = true;
                }
                if (isStationary(in, sets(s, r + 1, 1))) {
                    bottom = r + 1;
                    found = true;
                }
                if (found) {
                    const int pair = sets(s, bottom, 1);
                    const int p = pair < 0 ? -pair : pair;
                    stationaryLines += QString("Pair %1 at table %2\r\n").arg(p).arg((*in.pairStationary)(p));
                } else {
                    movingSharing = true;
                }
            }
            // With 7 rounds, 3 becomes 10 and sorts below every unmarked play; the loop after the
            // sort takes the 7 off again. This relies on field 0 starting within 1 to numRounds.
            sets(s, bottom, 0) += in.numRounds;
        }
        SortSetPlays(sets, 0, s, in.travRows);
        for (int r = 1; r <= in.travRows; ++r)
            if (sets(s, r, 0) > in.numRounds)
                sets(s, r, 0) -= in.numRounds;
    }

    if (result.sharingHandled) {
        QString n = "You have tables sharing boards.\r\n\r\n";
        if (!stationaryLines.isEmpty()) {
            n += stationaryLines + "must score on the bottom line of the traveller";
            if (movingSharing)
                n += "\r\n\r\nYou also have non-stationary pairs sharing - \r\n";
        }
        if (movingSharing)
            n += "The higher numbered pair\r\nmust score on the bottom line of the traveller";
        result.notice = n;
    }
    return result;
}
