// The suspicious-scores report "QV5.txt": board by board, the traveller rows
// that the trick checks flag, written after a full calculation when a check
// is on; the user is told how many there are and may open the report.
#pragma once

#include <QString>

class SessionState;
struct TrickChecks;

// The report's text (CR LF line ends) and the number of flagged rows.
// Rebuilds the pair labels.
QString SuspiciousScoresText(SessionState &s, const TrickChecks &checks, int &count);

// Writes "QV5.txt" in the data folder (replacing it), then, when some row is
// flagged, asks whether to see the details and opens the report in the
// desktop's viewer on Yes.
void ReportSuspiciousScores(SessionState &s);
