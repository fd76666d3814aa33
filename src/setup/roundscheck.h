// The rounds check of the session calculation: the question shown when the
// rounds of a section hold different numbers of results.
#pragma once

#include <QString>

class SessionState;

QString RoundsCheckQuestion(const SessionState &s);
// The results counted for a round (0 for a round the calculation did not count).
int RoundEntriesOf(const SessionState &s, int round);
