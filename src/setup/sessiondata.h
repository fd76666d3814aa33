// Changing a stored session's title and date after set-up. A new date moves
// the whole session: every section's results file (both sessions of a
// two-session event, the combined sections too) is rewritten under the new
// date's name, and the terminals databases and handicap files are moved with
// them; when anything cannot be written the session stays where it was.
#pragma once

#include <QDate>
#include <QString>

class SessionState;

// Writes `title` into every section's file of the event's sessions, then
// reloads the current section.
void RetitleSessionFiles(SessionState &s, const QString &title);

// The question asked when files of the session already exist at the new date.
QString NewDateOverwriteQuestion(const SessionState &s, const QDate &newDate);

enum class DateChange {
    Moved,       // every file is under the new date
    Refused,     // the director would not overwrite: nothing moved
    RolledBack   // a file could not be written: every file stays at the old date
};

// Moves the session to `newDate` (a different day from SessionDate). Asks
// before any file already stored at the new date is replaced; a roll-back
// removes only what it wrote and puts back what it replaced. The current
// section is loaded again afterwards under the date the session ends on.
DateChange ChangeSessionDate(SessionState &s, const QDate &newDate, const QString &newTitle);
