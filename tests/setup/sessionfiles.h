// Stored sessions for the set-up tests: results files of small sections
// written through the real writer, so that the reader sees what the program
// itself stores.
#pragma once

#include "core/appcontext.h"
#include "engine/resultsfile.h"
#include "engine/sessionstate.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QString>

// Shapes `s` as a Mitchell-like section of `tables` tables (two boards a
// round, as many rounds as tables) with no results.
inline void ShapeSection(SessionState &s, int tables, const QString &desc = "Test Mitchell")
{
    s.NumTables = tables;
    s.NumPairs = 2 * tables;
    s.NumSets = tables;
    s.BoardsPerRound = 2;
    s.NumBoards = 2 * tables;
    s.TravRows = tables;
    s.NumRounds = tables;
    s.RoundsToPlay = tables;
    s.Winners = 2;
    s.Phantom = 0;
    s.ScoreMethod = "Pairs";
    s.MovementDesc = desc;
    s.TeamsScoring = 0;
    s.DimSessionArrays();
    s.LoadIncomplete = false;
    for (int b = 1; b <= s.NumBoards; ++b)
        for (int r = 1; r <= s.TravRows; ++r) {
            s.TravPairs(b, r, 0) = r;
            s.TravPairs(b, r, 1) = r;
            s.TravPairs(b, r, 2) = r + tables;
            s.TravScore(b, r, 1) = Value::null();
            s.TravScore(b, r, 2) = Value::null();
        }
}

// Writes one section's file of the session on `date`. `tables` 0 writes a
// section with no movement yet.
inline void StoreSection(SessionState &s, const QDate &date, int section, int sections, int tables,
                         const QString &title = "Club pairs", int session = 1)
{
    s.SessionDate = date;
    s.SessionTitle = title;
    s.CurSection = section;
    s.CurSession = session;
    s.NumSections = sections;
    static const char *names[] = {"", "red", "blue", "green"};
    for (int i = 1; i <= sections; ++i)
        s.SectionName[i] = i <= 3 ? QString(names[i]) : "Section " + QString::number(i);
    if (tables > 0)
        ShapeSection(s, tables);
    else
        s.NumSets = 0;
    BuildResultsFileName(s);
    SaveResultsFile(s);
}

// A session of `sections` sections of `tables` tables each on `date`.
inline void StoreSession(SessionState &s, const QDate &date, int sections, int tables = 4,
                         const QString &title = "Club pairs")
{
    for (int c = 1; c <= sections; ++c)
        StoreSection(s, date, c, sections, tables, title);
}

// Reads section `section` of the session on `date` as stored into `back`.
inline bool LoadStoredSection(SessionState &back, const QDate &date, int section)
{
    back.SessionDate = date;
    back.CurSection = section;
    BuildResultsFileName(back);
    return LoadResultsFile(back);
}

inline QString StoredPath(const QDate &date, int section, const QString &ext = "TMx")
{
    return App().resFolder + date.toString("yyyy") + "/" + date.toString("MMdd") + "S" + QString::number(section) +
           "." + ext;
}

inline void WriteFile(const QString &path, const QByteArray &bytes = "x")
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    if (f.open(QIODevice::WriteOnly))
        f.write(bytes);
}

// The files of `folder` and their bytes.
inline QMap<QString, QByteArray> FilesIn(const QString &folder)
{
    QMap<QString, QByteArray> files;
    for (const QFileInfo &fi : QDir(folder).entryInfoList(QDir::Files)) {
        QFile f(fi.absoluteFilePath());
        files[fi.fileName()] = f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("unreadable");
    }
    return files;
}
