// "List Pairs in each level": the plain-text list of the pairs of each
// stratification level of the current section, "QV1.txt" in the data folder.
#pragma once

#include <QString>
#include <QStringList>

class SessionState;

// The file's name in the data folder.
QString StrataListFileName();

// The lines of the list. `rankNames` holds, for each level 1 to NumStrata - 1,
// the name of the rank below which the level lies (entry 0 unused); the
// number of levels is its size.
QStringList StrataListLines(const SessionState &s, const QStringList &rankNames);

// The rank names of the levels in use: entry i (1 to NumStrata - 1) is the
// name of the rank StratCodes(i) in the EBU rank table (the code itself when
// it has no name); entry 0 is not used.
QStringList StrataRankNames(const SessionState &s);

// Writes the lines in the Windows code page with CRLF line ends, replacing
// the file; an empty text when written, else the failure.
QString WriteStrataList(const QString &path, const QStringList &lines);
