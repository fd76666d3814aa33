// The program's own ini file "talvidor.ini" in the data folder: the club's
// default movement for each number of pairs, and (taken once, while the
// settings store has never held them) the scorer's name and two scoring
// options. Also the writer of "news.ini", the newspaper-summary flags.
#pragma once

#include <QString>
#include <array>

// Writes the whole file from the current values (UserName, DefaultMovement,
// OmitTrailingZero, TravOption). Failures are reported ("ModTalvidor").
void SaveIniSettings();
// Start-up's step: reads the file, or creates it when it is missing.
void ReadIniFile();

// The newspaper summary's sessions: NewsDays[time][weekday], time 1
// afternoon and 2 evening, weekday 1 Sunday .. 7 Saturday; 1 includes the
// session in the weekly summary, any other value leaves it out. One table for
// the whole program, kept in "news.ini" in the data folder.
struct NewsDaysTable {
    std::array<std::array<int, 8>, 3> NewsDays{};
};
NewsDaysTable &TheNewsDays();
inline std::array<std::array<int, 8>, 3> &NewsDays() { return TheNewsDays().NewsDays; }
QString NewsIniPath();
// Writes "news.ini": 14 lines, each one flag as a whole number, afternoon
// then evening, Sunday to Saturday. Failures are reported ("ModTalvidor").
void WriteNewsIni();
