// The list of movements offered by the choose-movement dialog, the line that
// names the club's default movement, "Make default", and the favourite
// movements file read at start-up.
#pragma once

#include <QString>
#include <QStringList>

class SessionState;

// One list entry: "<description> - <sets> sets of boards" padded or cut to
// exactly 80 characters, then the file name, which so always starts at the
// 81st character.
QString MovementListEntry(const QString &description, int numSets, const QString &fileName);
// The file name of an entry (its text from the 81st character on).
QString MovementEntryFile(const QString &entry);

// Every movement file of the movement folder as an entry, sorted by entry
// text. Reads each file's header into the session state on the way (the
// dialog's choice of the first entry then overwrites it).
QStringList BuildMovementList(SessionState &s);

// The club-default line for the selected entry: "<DefaultDesc> is the default
// club movement" when the entry begins with DefaultDesc (and "Make default"
// is then disabled), else the invitation to click "Make default".
QString DefaultClubLine(const QString &entry, const QString &defaultDesc, bool *makeDefaultEnabled = nullptr);
// The question "Make default" asks.
QString MakeDefaultQuestion(const QString &defaultDesc, const QString &movementDesc);
// Records the movement file as the club default for the session's number of
// pairs (2 x NumTables - HalfTable) and rewrites the ini file. False when the
// number of pairs lies outside the table (reported; the ini file is still
// written).
bool RecordDefaultMovement(SessionState &s, const QString &fileName);

// The favourite movements, read at start-up from "favours.dat" in the data
// folder: one file name per line, leading blanks dropped. A missing file
// means no favourites.
QStringList ReadFavouritesFile(const QString &path);
QStringList &Favourites();
void LoadFavourites();
