// The home-club v away-club teams match: each team's score difference, IMPs
// and opponent on every board, team-against-team totals by half, the side
// figures of "Teams of 4", "Add then IMP" and "Cross-Imp", and the match VPs.
#pragma once

class SessionState;

// True when the section is a home v away match: a teams method and a teams
// movement (its description begins "team"). A reloaded pairs session reads as
// teams method 2 but has no teams, so no match is worked out for it.
bool IsTeamsMatch(const SessionState &s);

// Recomputes every match array from the travellers (and, for the cross-IMPs,
// from the pairs' board scores of the last session calculation).
void ScoreTeamsMatch(SessionState &s);

// The "Cross-Imp" figures; called by ScoreTeamsMatch after the other methods.
void ScoreMatchCrossImps(SessionState &s);

// The team of a pair: side 1 is pairs 1 to NumTables, side 2 the rest; pairs
// p and p + NumTables / 2 of a side are team-mates. 0 for no pair.
int TeamOfPair(const SessionState &s, int pair);
