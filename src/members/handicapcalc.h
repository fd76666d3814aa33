// Handicaps worked out from past pairs sessions: the search of the results
// folder for the sessions of the chosen period, weekdays and times of day,
// the details and checks of one session, and the calculation that averages
// each player's (or pair's) percentage and turns it into a handicap.
//
// Past sessions are always read into a state of their own, never over the
// session being scored, and nothing is written back: a day whose sections
// were combined is taken from its stored combined file.
#pragma once

#include "core/value.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

class SessionState;
struct MembersTable;
struct HandiSettings;

// HandiResult: one player's or pair's gathered results and handicap.
struct HandiResult {
    QString Name1;
    QString Name2;
    int Played = 0;
    float ScoreSum = 0;
    int Memb1 = 0;
    int Memb2 = 0;
    Value NewHandicap;
    Value OldHandicap;
};

// The indexes of the entries in ascending membership number (Memb1), the
// order the handicap reports list them in.
QList<int> ByMemberNumber(const QList<HandiResult> &list);

// An entry of the chooser's lists: "2026/12/14 - Monday evening", with
// " : Section 2 (B)" or " : 3 sections combined" for a session of sections.
struct PastEntry {
    QDate date;
    int section = 1;  // 0: all sections combined
};
PastEntry ParsePastEntry(const QString &entry);

// How reading one past session went.
enum class PastLoad { Ok, Missing, Unreadable, Locked };
// Reads the section's results file of the date into `past` (its own state).
PastLoad LoadPastSession(SessionState &past, const QDate &date, int section);

// GetOldFiles: the sessions of the period, sorted by text into used and not
// used. A day is examined once, whichever of its afternoon and evening is
// ticked.
struct PastSearch {
    QStringList used;
    QStringList notUsed;
};
PastSearch SearchPastSessions(const HandiSettings &h, SessionState &past);

// The lines of lblDay for an entry (ShowSessionInfo); `found` false when its
// file is gone.
QStringList PastSessionDetails(SessionState &past, const QString &entry, bool *found = nullptr);
// Why the entry may not move into the used list ("" when it may).
QString RefuseUsedEntry(SessionState &past, const QString &entry);

// The criteria lines of lblMess.
QStringList HandicapCriteria(const HandiSettings &h);

// The outcome of "Calculate handicaps".
struct HandicapRun {
    QList<HandiResult> HandiResults;  // members, from index 0
    QList<HandiResult> Others;        // names that are not members
    QList<int> PartnerCount;          // (membership number 0..NumMembers), pairs only
    int MultiPartnerCount = 0;
    QString stopped;                  // lblDay's message when a session stopped the run
};
// `tell` shows a message (a vanished file) and the run goes on.
HandicapRun CalculateHandicaps(const HandiSettings &h, const QStringList &used, const MembersTable &members,
                               SessionState &past, const std::function<void(const QString &)> &tell);
// The handicap of an average percentage, rounded and then limited to the range.
float HandicapFromAverage(const HandiSettings &h, float average);
// The first question after a calculation (without its last line).
QString HandicapSummary(const HandiSettings &h, const HandicapRun &run);
// ShowHandicaps: the text of "QVh1.txt". oldHandicaps by membership number.
QString HandicapReport(const HandiSettings &h, const HandicapRun &run, const QList<Value> &oldHandicaps,
                       const MembersTable &members);
// CleanName: blanks trimmed, runs of blanks made one.
QString CleanName(const QString &text);
