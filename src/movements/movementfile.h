// The movement file: which board set each table plays and which pairs sit
// North-South and East-West in every round, and the traveller order of every
// set. Reads the files of the data folder's "movement" folder into the session
// state and derives the stationary pairs and tables from the pair table.
#pragma once

#include <QString>
#include <QStringList>

class SessionState;

// Bounds of a real session. Counts read from a file are checked against them
// before anything is dimensioned, so a damaged file cannot exhaust memory.
inline constexpr int MaxMovementSets = 64;    // board sets (and tables)
inline constexpr int MaxMovementPlays = 64;   // plays per set (traveller rows)
inline constexpr int MaxMovementRounds = 64;  // rounds

// The data folder's movement folder ("<data>/movement") and its help folder.
QString MovementFolder();
QString MovementHelpFolder();
// Every movement file of the movement folder (extension beginning "CT", any
// letter case), full paths sorted by name.
QStringList ListMovementFiles();
// A movement path as stored in a results file (possibly from another machine,
// with backslashes): the file of the same base name inside the movement
// folder, matched without regard to case. Empty when there is none, so a
// stored path can never lead the program to read any other file.
QString ResolveMovementPath(const QString &storedPath);

// Reads the description and counts only (MovementDesc, NumSets, TravRows,
// Phantom, Winners) from s.MovementPath. False, with the failure reported and
// the fields left as they were, when the file cannot be read.
bool ReadMovementHeader(SessionState &s);

// Reads the whole of s.MovementPath: description and teams/pairs method,
// counts, traveller style (with the club's TravOption), rounds, MovementSets
// (East-West offset by NumTables in a two-winner file), the pair table into
// Movement for s.NumTables tables, and ChangeRounds when present. A failure
// before the pair table is reported and leaves the state as it was (false). A
// short or damaged pair table sets Movement(1, 1, 1) to -1 without a message
// (true: the header was loaded).
bool LoadMovement(SessionState &s);
// Sets s.MovementPath to `path`, then LoadMovement.
bool LoadMovement(SessionState &s, const QString &path);

// Re-reads only the pair table of s.MovementPath into Movement, using the
// session's own counts (NumTables, NumSets, TravRows, Winners); NumRounds is
// taken from the file. East-West pairs of a two-winner file played with one
// winner are raised by NumTables. Then DeriveMovementLookups, and the rounds
// the session has arrow-switched (RoundArrow) are switched in the table
// afresh: every reload gives the movement as it is played, switched once.
// Any failure (missing file included) leaves Movement cleared except
// Movement(1, 1, 1) = -1, shows nothing and returns false.
bool ReloadMovementPairs(SessionState &s);

// PairStationary, TableStationary and ArrowTables from Movement.
void DeriveMovementLookups(SessionState &s);

// True when the pair table could not be read (Movement(1, 1, 1) is -1).
bool MovementDamaged(const SessionState &s);
