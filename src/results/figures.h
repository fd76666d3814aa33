// The one way a figure of the results is written, in the results window and
// in every page, printout and file made from it: a total kept in single
// precision reads 142.4, not the 142.399993896484 its binary value spells
// out, and a figure shown to fewer decimals is rounded from that decimal
// (16.75 and 48.35 to one decimal are 16.8 and 48.4), never from the binary
// value just below it.
//
// Which helper to call for what:
// - A pair's result on one board (traveller, results grid, printouts, pages,
//   BridgeWebs and USEBIO files): BoardResultText for its text,
//   RoundedBoardResult for the rounded number. Writing every result of one
//   board, build a BoardResultRule for the board once and call its text()
//   or shown() for each figure.
// - Any other figure shown to a fixed number of decimals (a total, a
//   percentage, a match score): RoundedFigureText for its text, RoundedFigure for the
//   rounded number. The decimals: PairsRankingDecimals for a pairs session's
//   ranking, PairTotalDecimals for a pair's total wherever it is written,
//   BoardResultDecimals for board results and their sums.
// - A figure written with every decimal it stands for, not rounded (the
//   results file, a figure the user typed): StoredFigureText.
// - The decimal a stored single-precision figure stands for, before any
//   sum or comparison made on it (48.35f is 48.35): DecimalValueOf; the
//   significant digits it is read to: SignificantDigitsOf.
// - A ranked pair's score and percentage in the ranking: RankedScoreText and
//   RankedPercentText (results/pairsranking.h).
#pragma once

// A pair's board results are rounded by the engine's rule, which the
// traveller shares (engine/boardfigures.h).
#include "engine/boardfigures.h"

#include <QString>

class Value;

// The general format of the decimal a value stands for (DecimalValueOf): no
// needless zeros, a point whatever the locale.
QString StoredFigureText(double n);
// A number as above; a text as it is; Empty and Null as "".
QString StoredFigureText(const Value &v);

// The figure rounded to `decimals` places, halves away from zero, judged on
// its decimal: RoundedFigure(48.35f, 1) is 48.4.
double RoundedFigure(double n, int decimals);
// That rounded figure with exactly `decimals` places: "48.4", "26.0", "-11.7".
QString RoundedFigureText(double n, int decimals);

// The decimals of the pairs' totals and percentages in a pairs session's
// ranking.
constexpr int PairsRankingDecimals = 2;

// The decimals a pair's total is shown with, as the results window's ranking
// shows it: a home v away match's pairs as their board results (whole Butler
// IMPs, cross-IMPs to one decimal), any other session's to the hundredth.
int PairTotalDecimals(const SessionState &s);
