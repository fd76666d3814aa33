// A scenario for the stand-in control program: what the tables do, in order.
//
// The file is plain text, one event a line; blank lines and lines starting
// with "#" are skipped; fields are separated by blanks and a field holding
// blanks is put in double quotes ("4 S", "" for an empty text). A section is
// given by its letter (A) or number (1); a seat by N, E, S or W.
//   wait MS                           pause for MS milliseconds
//   logon SECTION TABLE|*             the table's terminal logs on (LogOnOff 1)
//   logoff SECTION TABLE|*            ... logs off (LogOnOff 2)
//   round SECTION TABLE ROUND         the table starts a round (CurrentRound)
//   number SECTION TABLE SEAT NUMBER ["NAME"]
//                                     a player's number (and name) at a seat
//   result SECTION TABLE ROUND BOARD SEAT CONTRACT RESULT [LEAD [REMARKS]]
//                                     a result: contract "4 S", "3 NT x", "PASS",
//                                     "N P"; result "=", "+1", "-2"; SEAT is the
//                                     declarer ("-" for a pass or no play)
//   erase SECTION TABLE ROUND BOARD   the table erases its result of the board
//   end                               nothing more happens
#pragma once

#include <QList>
#include <QString>
#include <QStringList>

struct ScenarioEvent {
    enum Kind { Wait, LogOn, LogOff, Round, Number, Result, Erase, End };
    Kind kind = End;
    int line = 0;
    int ms = 0;
    int section = 0;
    int table = 0;      // 0 for every table ("*")
    int round = 0;
    int board = 0;
    QString seat;       // N E S W, or "" for none
    QString number, name;
    QString contract, result, lead, remarks;
};

// Reads a scenario; false with *error (naming the line) when a line is wrong.
bool ReadScenario(const QString &path, QList<ScenarioEvent> &events, QString *error);
// Splits a line into fields, honouring double quotes.
QStringList ScenarioFields(const QString &line);
