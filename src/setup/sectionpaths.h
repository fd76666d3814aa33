// The files of a stored section by session, section and date: its results
// file and the files kept beside it (terminals database, handicaps).
#pragma once

#include <QDate>
#include <QString>

// The results file of `section` (0: the combined sections) of `session`.
QString SectionResultsPath(int session, int section, const QDate &date);
// A file beside that results file: its stem and extension run together,
// then `suffix` (".bws", ".han").
QString SectionSidePath(int session, int section, const QDate &date, const QString &suffix);
