// The import of an event scored by Ecats: its three tab-separated export
// files (C the event, P the pairs, R the results) become one new section of
// the open session, saved as a results file. A file whose lines end in bare
// line feeds is repaired first, its original kept beside it.
#pragma once

#include <QString>
#include <QStringList>
#include <functional>

class SessionState;

// Makes the file readable line by line: a file with bare line feeds is kept
// under a backup name (the name followed by "X", or "X2", "X3" ... when that
// is taken) and written again with CR LF. False when it cannot be read.
bool RepairLineBreaks(const QString &path);

// Asks the user for a file: the prompt's file name (e.g. "C.txt" or the
// expected name) and the folder to start in; "" when cancelled.
using EcatsFileChooser = std::function<QString(const QString &proposedPath)>;

// The confirmation window, shown after the event and pairs files are read:
// it may change the title, date and time of day of the state it is given and
// answers -1 for Cancel, else the number of sections of the existing session
// the import is added to (0 for a new session).
using EcatsConfirm = std::function<int(SessionState &t, const QStringList &details)>;

// Imports the three files as section NumSections + 1 of the session and
// saves it. 0 on success; -1 when the user cancelled or the import failed,
// and then the session is exactly as it was. With `dateGiven` (the open
// session's date) the section joins the open session, whichever of a
// two-session event's sessions it is; without, the C file's date starts a
// session of one. With `confirm` (ConfirmImport
// set) the confirmation window is shown before the section is built.
int ImportEcats(SessionState &s, const EcatsFileChooser &choose, const QString &dateGiven,
                const EcatsConfirm &confirm = {});
