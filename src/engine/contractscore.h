// The small scoring rules every part of the program shares: the duplicate
// score of a contract, the display texts of a traveller result, the three
// rounding rules and the precision steps of each scoring method.
#pragma once

#include "core/value.h"

#include <QString>

class SessionState;

// The duplicate score of one contract on one board. Level 0 scores nothing.
// strain: first letter "C", "D", "H", "S" or "N"; doubling: its length is the
// doubling ("", "x", "xx"); result: tricks over or under ("=", "+1", "-2");
// declarer "N" or "S" is North-South, anything else East-West.
// The outs are from each side's own point of view (ewScore = -nsScore).
void ContractScore(int board, int level, const QString &strain, const QString &doubling,
                   const QString &result, const QString &declarer, int &nsScore, int &ewScore);

// Display texts of a traveller row. Style 0 gives words ("All"/"Pass",
// "Ave-"); any other style gives percentages and empty passed-out texts.
void GetScoreTexts(QString &nsText, QString &ewText, const Value &nsScore, const Value &ewScore,
                   int style = 0);
QString ScoreText(const Value &score, const Value &other, int style = 0);

// unit x Fix(value / unit + Sgn(value) x 0.5): halves go away from zero.
// A unit of 0 gives the value back.
double RoundToUnit(double value, double unit);
// As above; Null, Empty and "" come back unchanged.
Value RoundToUnit(const Value &value, double unit);

// Halves go away from zero, except that a positive value below `tie` rounds
// toward zero (the traveller's display of match points around the average).
double RoundWithTie(double value, double unit, double tie);
Value RoundWithTie(const Value &value, double unit, double tie);

// The magnitude raised to the next whole multiple of the unit, sign kept.
double RoundUpToUnit(double value, double unit);
Value RoundUpToUnit(const Value &value, double unit);

// Sets CalcStep and ShowStep from ScoreMethod (and whether the event is a
// qualifying final). An unknown method text changes nothing.
void SetMethodPrecision(SessionState &s);
void SetMethodPrecision(SessionState &s, bool qualiFinal);
