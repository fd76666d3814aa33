// "Next >" of the choose-movement dialog: fixes the scoring method, asks about
// the number of boards and the master-point rule, shapes the session's arrays,
// puts the travellers in order, asks before a stored session of the same date
// is overwritten (sending it to the trash), offers hand records and saves the
// new, empty session.
#pragma once

#include <QString>
#include <QList>
#include <QStringList>

class SessionState;

enum class CommitResult {
    Committed,  // saved: the dialog closes with Cancelled clear
    Stopped     // a question was answered No, or the save failed: the dialog stays open
};

// `teamsMethodIndex` is the teams-method option held by the dialog
// (0 aggregate, 1 IMPs, 2 VPs).
CommitResult CommitMovement(SessionState &s, int teamsMethodIndex);

// The question about the number of boards; `tooMany` gives the "so " form.
QString BoardsQuestion(const SessionState &s, bool tooMany);
// The question before a stored session of the same date is overwritten.
QString OverwriteQuestion(const SessionState &s);
// The question before a one-session set-up overwrites a two-session event of
// the same date (both its sessions).
QString OverwriteEventQuestion(const SessionState &s);
// A file of a stored session: a section's results file, handicap file or
// terminals database.
struct StoredFile {
    enum Kind { Results, Handicap, Terminals };
    QString path;
    int section = 0;
    int session = 1;  // 2 for the second session of a two-session event
    Kind kind = Results;
};
// Every file of the date that the session being set up takes the place of:
// the results files of all sections (the combined one too), their handicap
// files and terminals databases, as they exist, of its own session; a
// one-session set-up takes the place of a two-session event of that date
// whole, so session 2's files are among them too.
QList<StoredFile> StoredSessionFiles(const SessionState &s);
