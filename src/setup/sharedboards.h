// Traveller order of a new session's board sets: rows follow the North-South
// pair numbers on numbered travellers and the rounds on unnumbered ones, where
// one of two tables sharing a set in the same round must score on the bottom
// line, so its row goes after all the others.
#pragma once

#include "engine/sessionstate.h"

#include <QString>

// Sorts the plays 1..travRows of one set of `sets` (set, play, field 0..2:
// round, NS pair, EW pair) ascending by `field`; whole plays move, equal
// values keep their order.
void SortSetPlays(Array3<int> &sets, int field, int set, int travRows);

struct SharedBoardsInput {
    int numSets = 0;
    int travRows = 0;
    bool unnumbered = false;  // TravelOptions(0) == 1
    int winners = 1;
    int phantom = 0;
    int numRounds = 0;
    const Array1<int> *pairStationary = nullptr;  // table of a pair that never moves, 0 when it moves
};

struct SharedBoardsResult {
    bool sharingHandled = false;  // at least one set had its bottom-line plays moved
    // The notice for the director about tables sharing boards (CR LF line
    // breaks); empty when no sharing was handled.
    QString notice;
};

// Puts the plays of every set 1..numSets into traveller order.
SharedBoardsResult CheckSharedBoards(Array3<int> &sets, const SharedBoardsInput &in);
