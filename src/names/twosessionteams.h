// The teams part of combining two sessions: each session's team-against-team
// tables and board-by-board arrays are taken aside, then added in session-1
// team numbers, and victory points, wins and draws worked out afresh.
#pragma once

#include "engine/sessionstate.h"

struct TeamTables {
    int teams = 0;        // NumTables of the session
    int boards = 0;       // NumBoards of the session
    int boardsPlayed = 0; // the session's boards-played figure
    Array2<Value> vsImps, vsTotal, vsExtra;  // (team, opponent 0..teams): whole match
    Array3<Value> vsImpsAll, vsTotalAll;     // the tables with their parts, as they were
    Array2<Value> diff, opp, imps;           // (team, board)
    Array1<Value> sess2Pair;                 // the session's allocation (session 2)
};

// The team tables of the session in memory.
TeamTables TakeTeamTables(const SessionState &s);

// Adds the two sessions' tables into the session state by session-1 team
// numbers (session 2's through its allocation): per-opponent totals, IMP
// totals scaled to the event's boards, both sessions' boards in a row,
// victory points of every combined match, then wins and draws.
void CombineTeamTables(SessionState &s, const TeamTables &one, const TeamTables &two);

// An empty value when both are empty, else their sum (an empty one counts 0).
Value AddSessionValues(const Value &a, const Value &b);
