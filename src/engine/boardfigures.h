// How a pair's result on a board is shown, wherever it is shown: the
// traveller, the results window, the printouts, the pages and the files all
// round it by one rule, so that a board reads the same in each. Which
// figure helper to call for what is told at the head of results/figures.h.
#pragma once

#include "core/value.h"

#include <QString>

class SessionState;

// The significant digits a figure is read to: 7 for a value that single
// precision holds exactly (a single-precision figure), else 15.
int SignificantDigitsOf(double n);
// The decimal a value stands for, read to those digits: 48.35f (held as
// 48.3499985) is 48.35. Whole numbers are never cut.
double DecimalValueOf(double n);

// The decimals a pair's board results and their sums are shown to: whole
// IMPs under Butler and whole points under aggregate scoring, one decimal
// for cross-IMPs and for match points.
int BoardResultDecimals(const SessionState &s);

// How one board's results are rounded and written, decided once for the
// board: the method's decimals, the tie point under match points, and
// whether a whole figure keeps its decimal (cross-IMPs).
struct BoardResultRule {
    BoardResultRule(const SessionState &s, int board);
    // A result rounded as it is shown (RoundedBoardResult).
    double shown(double value) const;
    // That figure as text (BoardResultText).
    QString text(const Value &value) const;

    int decimals = 1;
    double scale = 10;   // 10 ^ decimals
    double unit = 0.1;   // one step of the last decimal
    double tie = 0;      // a half below it goes down
    bool alwaysDecimals = false;
};

// A pair's result on `board`, rounded as it is shown: to those decimals,
// from the decimal it stands for. A half goes away from zero, except under
// match points, where a half below the board's average (half the top its
// entries give) goes down, as the traveller has always shown it: 2.75 on a
// board of four entries shows 2.7, 3.25 shows 3.3.
double RoundedBoardResult(const SessionState &s, int board, double value);

// That figure as text: cross-IMPs always with their decimal ("7.0",
// "-0.3"), as the results window's board grid shows them; any other figure
// whole when it is whole ("7", "12") and else with its decimal ("2.7"), as
// the traveller shows match points. "" for no result.
QString BoardResultText(const SessionState &s, int board, const Value &value);
