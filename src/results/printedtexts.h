// The texts the printed results share: a table score as the printouts write
// it (passed out, the adjusted scores, a split score), a pair's names and the
// long date of the headings.
#pragma once

#include "engine/sessionstate.h"

#include <QString>

class QDate;

// The mark of a split (weighted) score code 9100 + n in a table's cell: "W"
// and the record's number, as the traveller shows it.
QString SplitScoreMark(int code);
// The weighted record's text of a split score code: each part with a share
// above 0 as its percentage and its score from the side's own view, "60% 620
// / 40% -100"; the mark alone when the record is missing (a session reopened
// in a later run); empty for a value that is not a split code.
QString WeightedRecordText(const SessionState &s, const Value &code);
// True for a split score code (9100 and up).
bool IsSplitCode(const Value &v);

// A pair's or a side's table score as printed: nothing for no entry (Empty or
// Null), `zeroText` for a passed-out board, "Ave-", "Ave" and "Ave+" for the
// adjusted scores, the split score's mark for a code from 9100 up, nothing for
// another code from 9000 (it scores as no result), else the score in the
// number format `pattern`.
QString PrintedScore(const Value &v, const QString &pattern, const QString &zeroText);

// Player 1's and player 2's names joined by " & ", as the printouts show a
// pair; the pair's number when neither player has a name.
QString PairNamesText(const SessionState &s, int pair);
// `names` as the pair is written, or the pair's number when neither player
// has a name: the one rule for a pair without names wherever it is shown.
QString NamesOrNumber(const SessionState &s, int pair, const QString &names);

// A board's Butler datum (North-South's) as the results show it: "" when the
// board was not scored by Butler or no result was scored against a datum (a
// board played once or not at all).
QString ButlerDatumText(const SessionState &s, int board);

// "December 14, 2026": the date of the printed headings.
QString LongDate(const QDate &date);
// The title line of a printed heading: the session's title, the section
// (" - red Section", or " - sections combined" for all of them) when there
// are several, and the long date.
QString SessionTitleLine(const SessionState &s);

// An element of a session array, or an empty value when the index lies
// outside it (a printout never fails on an array shaped for fewer boards).
template <typename T, int N, typename... I>
T CellOf(const SessionArray<T, N> &a, I... idx)
{
    return a.inRange(idx...) ? a(idx...) : T();
}

// A value in its plain text form ("" when empty or Null): a whole number as
// it is, a fraction (IMPs of an averaged result) with one decimal, so that it
// keeps to its column.
QString PlainText(const Value &v);
