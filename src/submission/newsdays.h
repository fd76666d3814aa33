// The sessions the newspaper summary covers: a flag for the afternoon and the
// evening of each weekday, kept in "news.ini" in the data folder.
#pragma once

// The table (TheNewsDays), the file's path and its writer (WriteNewsIni) are
// the toolkit's, shared with the rest of the program.
#include "core/inifile.h"

#include <QString>

class QDate;

// Reads "news.ini", or sets every flag to 1 and writes it when missing. A
// value that cannot be read is reported and its flag keeps its value.
void LoadNewsDays();
// True when the afternoon or the evening of the date's weekday is included.
bool NewsDayIncluded(const QDate &date);
