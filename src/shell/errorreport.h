// The shared error reporter and the day's log. A failure the Parts' procedures
// would trap is reported with the place word of the window or module, the
// error's description and number and the step ("Line") that failed; the user
// chooses to go on (the call returns) or to end the program.
#pragma once

#include <QString>

void ReportError(const QString &place, int number, const QString &description, int line);
// Appends one line to the day's log when logging is on and the log is open.
void WriteLog(const QString &text);
