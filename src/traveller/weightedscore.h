// Split (weighted) scores: one side of one traveller row made of up to five
// table scores, each with a whole-number percentage, the percentages adding up
// to 100. The parts live in a record of the section's store `Weighted`; the
// row stores the code 9100 + the record's number for that side.
#pragma once

#include <QString>
#include <array>

class SessionState;

// The parts of one split score as the dialog shows them: part p (0..4) has a
// percentage (0 = not used) and a score from the side's own view; `typed`
// tells a score box that holds a number (0 is a passed-out part) from one
// left empty.
struct WeightedParts {
    std::array<int, 5> percent{};
    std::array<double, 5> score{};
    std::array<bool, 5> typed{};
    // True when no part has a percentage: no split score at all.
    bool none() const;
    int total() const;
};

// The records of a row: the newest record of each side (0 when none).
struct RowRecords {
    int ns = 0;
    int ew = 0;
};
RowRecords FindRowRecords(const SessionState &s, int board, int position);

// What the dialog opens with for `side` (1 North-South, 2 East-West) of the
// row at `position` (traveller row - 1): the side's own record as it stands,
// else for East-West the North-South parts with every score negated, else
// nothing. `record` is the record that will be rewritten (0: a new one).
WeightedParts StartingParts(const SessionState &s, int board, int position, int side, int &record);

// Writes the parts into `record` (0 makes a new record for the board, row and
// side), the used parts first in the order typed; returns the record number.
int StoreWeightedParts(SessionState &s, int board, int position, int side, int record,
                       const WeightedParts &parts);

// The dialog's check when it is closed: an empty text when the parts can be
// stored, else the message to show ("The percentages must add up to 100",
// "Entry 2 is invalid - you have a % but no score", ...).
QString CheckWeightedParts(const WeightedParts &parts);

// The check of one part's score x, seen from North-South, against the table
// of valid scores at the board's vulnerability (or either, when vulnerability
// is ignored). A part of 0 (passed out) is valid. Verdict -1 valid, 0 invalid,
// 1 "dbl", 2 "rdb", 3 "dbl/rdb"; `text` gets the verdict's text.
void CheckWeightedScore(const SessionState &s, int board, double x, int &verdict, QString &text);
