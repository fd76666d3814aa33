// The program's own ini file "talvidor.ini" in the data folder: the club's
// default movement for each number of pairs, and (taken once, while the
// settings store has never held them) the scorer's name and two scoring
// options. Also the writer of "news.ini", the newspaper-summary flags.
#pragma once

#include <QString>

// Writes the whole file from the current values (UserName, DefaultMovement,
// OmitTrailingZero, TravOption). Failures are reported ("ModTalvidor").
void SaveIniSettings();
// Start-up's step: reads the file, or creates it when it is missing.
void ReadIniFile();

// NewsDays[session][day]: session 1 afternoon, 2 evening; day 1 Sunday .. 7
// Saturday; 1 = the session goes into the weekly newspaper summary.
int (&NewsDays())[3][8];
// Writes "news.ini": 14 lines, each one flag.
void WriteNewsIni();
