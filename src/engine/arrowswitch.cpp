/*
 * Swaps pair columns 1 and 2 of the movement table in place, a round at a time, asking the table
 * test before each swap.
 */
#include "engine/arrowswitch.h"

#include "engine/sessionstate.h"

#include <utility>

bool ArrowSwitchesTable(const SessionState &s, int table)
{
    if (s.ArrowMode != 2)
        return true;
    return s.TableStationary.inRange(table) && s.TableStationary(table) == 1;
}

void SwitchMovementRound(SessionState &s, int round)
{
    // A movement that could not be read carries -1 as its first pair.
    if (!s.Movement.inRange(1, 1, 1) || s.Movement(1, 1, 1) == -1)
        return;
    // Checking the highest table number here covers every t in the loop below.
    if (!s.Movement.inRange(s.NumTables, round, 2) || round < 1)
        return;
    for (int t = 1; t <= s.NumTables; ++t)
        if (ArrowSwitchesTable(s, t))
            std::swap(s.Movement(t, round, 1), s.Movement(t, round, 2));
}

void ApplySavedArrowSwitch(SessionState &s)
{
    // Rounds past the end of RoundArrow count as unmarked and stay as read.
    for (int r = 1; r <= s.NumRounds && s.RoundArrow.inRange(r); ++r)
        if (s.RoundArrow(r) > 0)
            SwitchMovementRound(s, r);
}
