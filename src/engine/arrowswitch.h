// The arrow switch of whole rounds in the movement table: in a switched round
// the pairs the movement seats North-South and East-West change places, at
// every table or only at tables with a stationary pair (ArrowMode 2). The
// switch is kept with the session, so a reopened session's movement, read
// afresh from its file, is switched again.
#pragma once

class SessionState;

// Whether table t takes part in a switch of rounds under the current ArrowMode.
bool ArrowSwitchesTable(const SessionState &s, int table);
// Exchanges the North-South and East-West pairs of every switching table in
// round r of the movement table; an unreadable table is left alone.
void SwitchMovementRound(SessionState &s, int round);
// Switches a freshly read movement table for every round the session has
// marked in RoundArrow. The movement reader does this at the end of every
// reload; on a table already switched it would switch the rounds back.
void ApplySavedArrowSwitch(SessionState &s);
