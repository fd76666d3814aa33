// Master-point awards of a session from its ranking: the pairs award with its
// top and minimum, the qualifying-final scales, the second scale of charge
// code "60" (in quarters, into PairMPs), the two-session and stratified
// variants, and the award of a teams event. Whole master points are rounded up.
#pragma once

#include "engine/sessionstate.h"

// awarded is -1 when the session qualifies, 0 when it does not; awards holds
// one entry per pair (Empty for none).
void AwardMasterPoints(SessionState &s, int &awarded, Array1<Value> &awards);
// tables, divisor, unit and boards: 0 lets the award choose; tables and
// boards receive what it chose.
void AwardPairs(SessionState &s, int &awarded, Array1<Value> &awards, int &tables, int divisor, int unit,
                int &boards);
void AwardTwoSessions(SessionState &s, int &awarded, Array1<Value> &awards);
void AwardStratifiedTwoSessions(SessionState &s, int &awarded, Array1<Value> &awards);
void AwardStratified(SessionState &s, int &awarded, Array1<Value> &awards, int &tables, int &boards);
// PairMPs of every pair by the second scale for a field of fieldPairs pairs.
void AwardSecondScale(SessionState &s, int fieldPairs);
// The teams award: each team ranked in both directions by its match score,
// plus the match awards of a long qualifying final. The session is left
// exactly as it was, unsaved changes included.
void AwardTeamMasterPoints(SessionState &s, int &awarded, Array1<Value> &awards);

// True for the qualifying-final scales 6 to 10.
bool IsQualifyingFinalScale(int scale);
