// The sessions the newspaper summary covers: a flag for the afternoon and the
// evening of each weekday, kept in "news.ini" in the data folder.
#pragma once

#include <QString>
#include <array>

class QDate;

struct NewsDaysTable {
    // NewsDays[time 1..2][weekday 1..7 from Sunday]; 1 includes, any other value excludes.
    std::array<std::array<int, 8>, 3> NewsDays{};
};
NewsDaysTable &TheNewsDays();

QString NewsIniPath();
// Writes the fourteen flags, afternoon then evening, Sunday to Saturday.
void WriteNewsIni();
// Reads "news.ini", or sets every flag to 1 and writes it when missing. A
// value that cannot be read is reported and its flag keeps its value.
void LoadNewsDays();
// True when the afternoon or the evening of the date's weekday is included.
bool NewsDayIncluded(const QDate &date);
