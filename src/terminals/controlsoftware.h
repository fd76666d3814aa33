// The terminals' control software as this program meets it: its program
// file, whether it runs, ending it with the user's consent, finding it, and
// the player-names database it reads. A running copy is recognised by the
// exact name of its executable file among this user's processes, so an
// unrelated program whose name merely contains it is never touched.
#pragma once

#include <QString>
#include <functional>

// The executable file name of the program at `exePath` as the file system
// gives it (links followed); "" when no file is there.
QString ControlProgramName(const QString &exePath);

// True when one of this user's processes runs an executable of that exact
// name; false for an empty name. Failures are reported ("ProgramRunning").
bool ProgramRunning(const QString &name);

// True when the control software named by Options().BMProExe runs.
bool IsBMProRunning();

// Asks `question` (Yes, No) once when the control software runs; Yes ends
// every running copy (SIGTERM, then SIGKILL after a grace period). True when
// none ran or all are ended; false on No, or when a copy could not be ended
// (which the user is told).
bool CloseBMPro(const QString &question);

// Makes sure Options().BMProExe names an existing program file: the usual
// install places, then the control program shipped beside this one, then
// `locate` (the options dialog in its locate mode; false when cancelled),
// asked after "Cannot find the ... Control software". False when not found.
bool FindControlSoftware(const std::function<bool()> &locate);

// The folder whose "Bridgemate" folder holds the player-names database: the
// environment's SystemDrive when set, else the data folder.
QString SystemDriveRoot();
// The player-names database's path: "Bridgemate/BMPlayerDB.mdb" there.
QString PlayerDatabasePath();
// Sets TerminalDbPath and shows "The Bridgemate database of members' names
// is missing." when no file is there; false then.
bool CheckPlayerDatabase();
