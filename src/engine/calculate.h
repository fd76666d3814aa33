// The calculation of a whole section from its travellers: completeness
// questions, every board rescored, pair totals, own averages on Ave+/Ave-
// boards, factoring to the boards played, percentages, the carry-forward of a
// final, places per line, the teams match and the suspicious-scores report.
#pragma once

class SessionState;
class Value;

// The one entry point for fresh results. carryForward 0 lets the final of a
// qualifying final carry session 1 forward first; any other value skips it.
// Questions are asked only while s.CalcPrompts is set; the outcome is in
// s.CalcOK (-1 complete and ranked, 0 stopped).
void CalculateSession(SessionState &s, int carryForward = 0);

// The calculation proper of the current section; called by CalculateSession.
void CalculateResults(SessionState &s);

// A pair's adjustment as entered, in points: the number, or the number at
// the start of its text; 0 for none.
double AdjustmentValue(const Value &adjust);
