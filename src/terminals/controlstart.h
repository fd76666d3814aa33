// Starting the terminals' control software on the session's database: the
// switches of its command line, the four values of its own settings area,
// and the rewrite of a section's round data after a movement change.
#pragma once

#include <QString>

class SessionState;
struct TerminalState;

// "/s /r /h:[1,3]" for a new database, "/r" for a reused one (always "/r"
// on a restart), "/m " in front when started minimised, " /pi" after with
// both kinds of server.
QString ControlSwitches(const TerminalState &t, bool restart);
// " /f:[P] " and the switches; the path in double quotes for BridgePad.
QString ControlArguments(const QString &bwsPath, const QString &switches, int bridgemateType);
// The control software's settings (application "RFCM", section "Settings").
void WriteControlSettings();
// Starts the program at Options().BMProExe with the argument text, telling
// it where this program's settings live; false when it could not start
// (reported, place "frmUseBridgemate").
bool LaunchControlSoftware(const QString &arguments);

// The session's terminals database: section 1's results-file stem and
// extension and ".bws". The current section and its file names are put back;
// nothing is read or written.
QString TerminalsDatabasePath(SessionState &s);
// Starts the control software on `bwsPath` in resume mode (" /f:[P] /r" and
// nothing else); false, without starting anything, when no program file is at
// Options().BMProExe.
bool ResumeControlSoftware(const QString &bwsPath);

// Rewrites the current section's round data from BMUpdateFromRound on, marks
// its tables to reload from that round and records its missing pair; says
// "The Bridgemates have been updated from round n" and clears BMUpdate.
void UpdateRoundData(SessionState &s, const TerminalState &t);
