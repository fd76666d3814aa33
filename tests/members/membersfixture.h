// Helpers for the members tests: a members file in a test data folder, a
// table built from rows of cells, and a file made read-only even for root.
#pragma once

#include "members/membersfile.h"
#include "testapp.h"

#include <QFile>
#include <QProcess>
#include <QStringList>
#include <unistd.h>

// A table of `rows` rows whose first rows take the given cells (columns 1 to 13).
inline MembersTable MakeTable(int rows, const QList<QStringList> &cells)
{
    MembersTable t;
    t.NumMembers = rows;
    t.clear(13, rows);
    for (int r = 1; r <= cells.size() && r <= rows; ++r)
        for (int c = 1; c <= cells[r - 1].size() && c <= 13; ++c)
            t.Members[c][r] = cells[r - 1][c - 1];
    return t;
}

// Writes the table as the members file and loads it into TheMembers().
inline void SaveAndLoad(const MembersTable &t)
{
    SaveMembersFile(t, t.NumMembers, 13, "15/12/2024");
    LoadMembersFile();
}

inline void WriteBytes(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    f.open(QIODevice::WriteOnly | QIODevice::Truncate);
    f.write(bytes);
}

// Makes a file read-only; root ignores permission bits, so the immutable
// attribute stands in for it there. False when neither can be had.
inline bool MakeReadOnly(const QString &path, bool readOnly)
{
    if (getuid() != 0) {
        QFile::setPermissions(path, readOnly ? QFile::ReadOwner : QFile::ReadOwner | QFile::WriteOwner);
        return true;
    }
    return QProcess::execute("chattr", {readOnly ? "+i" : "-i", path}) == 0;
}

// A test's members file in its data folder, forgotten at the end.
struct MembersFileFixture {
    TestApp app;
    MembersFileFixture()
    {
        TheMembers() = MembersTable();
        TheMembers().MembersPath = app.dataFolder() + "/Membersh.dat";
    }
    ~MembersFileFixture() { TheMembers() = MembersTable(); }
    QString path() const { return TheMembers().MembersPath; }
};
