// The one way a figure of the results is written, in the results window and
// in every page, printout and file made from it: a total kept in single
// precision reads 142.4, not the 142.399993896484 its binary value spells
// out, and a figure shown to fewer decimals is rounded from that decimal
// (16.75 and 48.35 to one decimal are 16.8 and 48.4), never from the binary
// value just below it.
#pragma once

#include <QString>

class SessionState;
class Value;

// The decimal a value stands for: a value that single precision holds
// exactly is a single-precision figure, read to the 7 significant digits
// that precision carries; any other value is read to 15. Whole numbers are
// never cut.
double FigureValue(double n);

// The general format of that decimal (no needless zeros, a point whatever
// the locale).
QString FigureText(double n);
// A number as above; a text as it is; Empty and Null as "".
QString FigureText(const Value &v);

// The figure rounded to `decimals` places, halves away from zero, judged on
// its decimal: ShownValue(48.35f, 1) is 48.4.
double ShownValue(double n, int decimals);
// That rounded figure with exactly `decimals` places: "48.4", "26.0", "-11.7".
QString ShownFigure(double n, int decimals);

// The decimals a pair's board results and their sums are shown to: whole
// IMPs under Butler and whole points under aggregate scoring, one decimal
// for cross-IMPs and for match points.
int BoardFigureDecimals(const SessionState &s);
// The decimals of the pairs' totals and percentages in a pairs session's
// ranking.
constexpr int RankingDecimals = 2;
