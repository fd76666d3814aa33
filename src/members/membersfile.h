// The club's members file "Membersh.dat" in the data folder and the members
// table read from it. A member's number is the row of the file, counted from
// 1; a row is never renumbered.
#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

struct MembersTable {
    QString MembersPath;
    int NumMembers = 0;
    QString MembersDate;
    // Members[c][r]: columns 0 to the wider of 13 and the column count read,
    // rows 0 to NumMembers; column 0 and row 0 are not part of the file.
    QList<QStringList> Members;
    QStringList MemberNames;       // rows 0..NumMembers: first name, blank, surname
    QStringList MemberEBU;         // rows 0..NumMembers: canonical EBU number, "0" for none
    QList<QVariant> MemberHandicap;  // rows 0..NumMembers: the number, or invalid
    bool MembersOldFormat = false;

    QString cell(int column, int row) const;
    void setCell(int column, int row, const QString &text);
    // Members shaped to columns 0..columns and rows 0..rows, every cell empty.
    void clear(int columns, int rows);
};

MembersTable &TheMembers();

// Writes `rows` rows of `columns` fields of the table to MembersPath. A
// failure is shown ("Membership file cannot be saved") and the old file is
// left whole.
void SaveMembersFile(const MembersTable &table, int rows, int columns, const QString &fileDate);
// Reads MembersPath into TheMembers() and rebuilds the derived lists.
void LoadMembersFile();
