// Finding the hand records a dealing program prepared for the session's date,
// in either of two folder layouts: the dealing program's events folder (one
// folder per event, named by its date, with the file in its "data" folder),
// or a plain folder of files named by their date.
#pragma once

#include <QDate>
#include <QString>
#include <QStringList>

class SessionState;

// True when the name begins with the day's date as yymmdd or yyyymmdd
// (blanks among the leading digits skipped; anything may follow). A two-digit
// year is taken in the day's own century.
bool IsDatedOn(const QString &name, const QDate &day);
// The time suffix of a session: "a" afternoon (1), "e" evening (2), else "".
QString TimeSuffix(int sessionTime);
// Of the dated names, in the order found: the first, or with two or more and
// a suffix, the first whose lower-cased name contains the suffix (the first
// when none does). -1 for an empty list.
int ChooseDated(const QStringList &dated, const QString &suffix);

// The folder with "/" separators and a trailing "/" ("" stays "").
QString HandFolderPath(const QString &folder);
// The events folder (up to and including "/events/", found without regard to
// case) when the folder lies inside one; "" otherwise.
QString EventsFolderOf(const QString &folder);
// An event's hand-record file: <events>/<event>/data/<event>#1<extension>,
// each part matched without regard to case; "" when it does not exist.
QString EventHandFile(const QString &eventsFolder, const QString &event, const QString &extension);
// The event folders of an events folder, in listing order (by name).
QStringList EventFolders(const QString &eventsFolder);
// The extension of the club's preferred type (0 ".pbn", 1 ".dlm") and of the other.
QString PreferredExtension(int duplimateType);
QString OtherExtension(const QString &extension);

// Looks for the session's pre-dealt hand records in the hand-record folder
// (Options().DuplimateFolder), offers the file found and, when accepted,
// loads it: HandFile is then the path, the folder follows the file, and the
// path is returned. "" when nothing was found or the user declined (no
// message when nothing was found).
QString FindPreDealtHands(SessionState &s);
