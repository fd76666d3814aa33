// What the terminals' windows and routines hand each other for the program's run: the two
// copies of the terminal options, the session database's path and whether it
// is new, the flags with which the options dialog is shown, and the values
// the terminal session window and the traveller read after it.
#pragma once

#include "terminals/bmoptions.h"

#include <QString>
#include <QStringList>
#include <map>

struct TerminalState {
    BMOptionsRec BMOptions;      // the session's terminal options
    BMOptionsRec BMOptionsClub;  // the club defaults, read afresh by the options dialog
    int ShowInApp = 0;           // "Enable Bridgemate app"; off at every start of the program
    int BMUseBoth = 0;           // both kinds of terminal server are connected
    QString BwsPath;             // the session's terminals database
    int NewBwsFile = 0;          // -1: the database is made afresh when the session window opens
    int PlayerNumbersRead = 0;
    int ReturnSection = 1;       // the section made current again when the options dialog is left
    int BMOptionsOnly = 0;       // the options dialog shows the options alone
    int BMLocateOnly = 0;        // ... to locate the control software
    QString TerminalDbPath;      // the terminals' player-names database
    int BMAllDone = 0;           // every result of the session has arrived
    // The visitors' list: position i (1..NumVisitors) is player number 5000 + i.
    QStringList VisitorNames{QString()};
    int NumVisitors = 0;
    // The visitors' list has been read from the terminals' player-names
    // database this run, so a visitor's number read at the tables names them.
    bool VisitorsLoaded = false;
    // EBU numbers entered at the tables, by section and player row, so that
    // loading a section again does not lose them.
    std::map<int, std::map<int, QString>> TableEBU;
};

// The one record for the program's run (tests reset it).
TerminalState &Terminals();
