// Start-up: the steps that run, in a fixed order, before the main window opens
// (also run again in place after the club becomes EBU affiliated and after a
// settings import), and the program-wide values they set.
#pragma once

#include <QList>
#include <QString>
#include <functional>

class StartWindow;

struct ShellState {
    QString AppVersion;   // "1.0": major and minor version
    QString AppRevision;  // ".00": a point and the revision, at least two digits
    int OptionsFromMain = 0;  // -1 while the main window has the club options open
    int OptionsFromP2P = 0;   // -1 while the pay-to-play window has them open
    // Whether the last internet check of this start-up found a connection
    // (-1 yes, 0 no, 1 no check made).
    int LastInternetCheck = 1;
};
ShellState &Shell();

// The running program's version: major, minor, revision.
QList<int> ProgramVersion();

// Runs every start-up step; ends the program where the steps say so.
// `setFolders`, when given, runs at the folder step (after the second-copy
// question): the first start uses it to make the data and settings folders.
void Main(const std::function<void()> &setFolders = {});

// Step 20: looks for a newer version on the update web folder and offers it.
void CheckForNewVersion(StartWindow *window);
// Step 22: creates the members file with 200 empty rows when missing, then reads it.
void ReadMembersAtStartup(StartWindow *window);
