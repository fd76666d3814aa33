// The shared error reporter, the day's log and the program's exit. A failure
// that a procedure traps is reported with the place word of the window or
// module, the error's description and number and the step ("Line") that
// failed; the user chooses to go on (the call returns) or to end the program.
#pragma once

#include <QString>

// Shows the report and logs it with " - " between its parts; No logs "END"
// and ends the program at once.
void ReportError(const QString &place, int number, const QString &description, int line);
// Logs the report as ReportError does, without showing it: for a failure
// that the caller tells the user of in one message of its own.
void LogError(const QString &place, int number, const QString &description, int line);
// Appends one line ("hh:mm:ss text") to the day's log when logging is on and
// the log is open. A line that cannot be written switches logging off for the
// run, so a failing log never reports itself again and again.
void WriteLog(const QString &text);
// Opens (creating when needed) today's log, RES<yyyy>/<yyyy-mm-dd>.log below
// the data folder, for appending and writes `text` as its first line. When it
// cannot be opened, logging is off for the run (AutoLogFile = 0 in memory).
// Does nothing while "Create log file" (AutoLogFile) is off.
void OpenDailyLog(const QString &text);
// Asks whether to leave the program (offering to shut the computer down when
// "Suggest shutdown computer on exit" is on) and ends it on confirmation;
// returns only when the user carries on.
void ExitProgram();
// Makes the folder when it does not exist (one level: its parent must exist).
// A failure is reported with the place word "modStartUp"; false then.
bool MakeFolder(const QString &path);

// The state of the day's log.
bool DailyLogOpen();
QString LogPath();
// Forgets the open log (tests, and a restart of start-up).
void CloseDailyLog();
