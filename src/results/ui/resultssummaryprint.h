// The printed results summary of a home v away teams match and of the pairs
// ranking played on the same boards: the heading and the table of teams, the
// board-by-board IMPs of each team ("Teams of 4"), the away pairs' scores,
// and on a new page each club's pairs ranked with the pairs' board results.
// A pairs session's summary is its heading, the ranking of each line as the
// results window shows it, and every pair's result on every board.
#pragma once

#include <QString>
#include <functional>

class PrintLayout;
class SessionState;

// Prints the summary on the job open in `layout` and ends it (false when the
// job did not reach the printer). A match's summary ranks each club's pairs
// into PairOrder and PairPosition; `status` shows the printing line ("" hides
// it).
bool PrintResultsSummary(SessionState &s, PrintLayout &layout, const std::function<void(const QString &)> &status);

// The thicknesses of the rule under a heading row and of the boxes: 4 and 8
// dots, 2 and 3 on a printer whose name begins "acrobat" (any case).
void SummaryLineThicknesses(const QString &deviceName, int &thin, int &thick);
// The result line of the heading: "Draw", or the leading club, " won" for
// the whole match, " : " and the margin (" +12") and " IMP".
QString SummaryResultLine(const SessionState &s);
