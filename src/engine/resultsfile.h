// The session results file: one text file per section of a session holding
// its shape, movement reference, traveller rows, names, pair results, club
// names, director and hand-record file (and any split-score records after
// the last of those items). Named from the session date and the section.
#pragma once

#include <QByteArray>
#include <QDate>
#include <QString>

class SessionState;

// Sets stem and extension of section CurSection's results file for the given
// date: <results folder><yyyy>/<mmdd>S<section>, extension "TMx" ("TW2" in
// session 2 of a two-session event, so the two sessions never overwrite
// each other).
void BuildResultsFileName(const SessionState &s, QString &stem, QString &ext, const QDate &date);
// The usual call: SessFileStem and SessFileExt from SessionDate.
void BuildResultsFileName(SessionState &s);
// SessFileStem + "." + SessFileExt.
QString ResultsFilePath(const SessionState &s);

// Writes the current section, replacing its file safely. SaveOK is -1 after a
// save and 0 after a failure (already reported); SavedAt is the time of the save.
void SaveResultsFile(SessionState &s);
// Reads the current section's file into the state. A file that cannot be read
// whole is reported and leaves the state as it was, with saving blocked until
// a section is read or set up afresh; the result says whether it was read.
bool LoadResultsFile(SessionState &s);
// Makes the section current and reads it, unless it is already current.
void SelectSection(SessionState &s, int section);
// Makes the section current and reads its file, even when it is current
// already; false when it could not be read (reported), in which case nothing
// may be built from it.
bool LoadSection(SessionState &s, int section);

// A text beginning with a double quote loses it, and then a closing quote too.
QString StripQuotes(const QString &text);

// The file's bytes for the state as it stands (what SaveResultsFile writes).
QByteArray ResultsFileBytes(const SessionState &s);
// Reads file bytes into the state without reporting or the reloads of the
// movement and hand records. On failure the state is left as it was and the
// error is described in *error (with the line of the file).
bool ReadResultsFileBytes(SessionState &s, const QByteArray &bytes, QString *error = nullptr,
                          int *errorNumber = nullptr);
