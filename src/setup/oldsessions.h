// Finding, summarising and reopening stored sessions. Sessions are found by
// their files: a date is listed when section 1's results file of that date
// exists, walking back a day at a time.
#pragma once

#include <QDate>
#include <QList>
#include <QString>
#include <QTime>

class SessionState;
struct MembersTable;

constexpr int kOldSessionsListed = 10;

// The session option when the dialog first opens in a run: the clock's
// (afternoon before 18:00, else evening), unless the club always assumes
// afternoons (1) or evenings (2). 0 evening, 1 afternoon.
int FirstOldSessOption(const QTime &now, int aftEve);
// Applies a session option: SessionTime and NumSessions.
void ApplyOldSessOption(SessionState &s, int option);
// "Evening sessions:" and so on; empty for an option the dialog has not.
QString OldSessOptionLabel(int option);

// The dates from `start` backwards whose section 1 results file exists, at
// most ten, newest first; the walk stops at 1 January two years before the
// start's year.
QList<QDate> FindOldSessions(const QDate &start);
// Whether section 1's results file of the date exists.
bool SessionStoredOn(const QDate &date);

// The summary of the session in memory, one line per fact.
QString OldSessionSummary(const SessionState &s);
// "7½ tables": the tables, less the half table of a phantom pair.
QString TablesText(const SessionState &s);

// Files of versions that sort before "8.7" (compared as text) have their
// movement pairs re-read.
bool ReloadsMovementPairs(const QString &fileVersion);
// Whether the VP-scale question is asked for the loaded session today.
bool AsksAboutOldVPScales(const SessionState &s, const QDate &today);
QString OldVPScalesQuestion();

// Reads the stored session named by SessFileStem and SessFileExt (its
// section 1) into a clean state: it then holds what its files hold and
// nothing of what was loaded before; a handicap event exactly when it was
// scored as one. False when the file could not be read (reported).
bool ReadStoredSession(SessionState &s);
// Readies the loaded session for scoring (the old-session dialog's "Next >"):
// movement pairs of old files, per-session flags, the handicaps a handicap
// event was scored with (a session handicap file that cannot be read is
// told), and the VP scales of a match scored before September 2013. The
// members are not read: a reopened session keeps its own handicaps.
void ReadyStoredSession(SessionState &s, const MembersTable &members);

// With the "2-session" option, a start date on which nothing is stored is
// offered as a new two-session event above the sessions found before it:
// the dates the old-session list shows, at most ten, newest first.
QList<QDate> OldSessionsOrNewEvent(const QDate &start, bool twoSessions, bool *newEvent);
// "Monday 14 December 2026", an empty line and "New two-session event".
QString NewEventSummary(const QDate &date);
// Readies a new two-session event on `date` for its two-session window:
// neither session set up yet, and nothing kept of the session the list
// showed before or of an earlier event (StartAfresh).
void ReadyNewTwoSessionEvent(SessionState &s, const QDate &date);
