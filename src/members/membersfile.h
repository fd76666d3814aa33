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
// left whole; false then.
bool SaveMembersFile(const MembersTable &table, int rows, int columns, const QString &fileDate);
// Reads MembersPath into TheMembers() and rebuilds the derived lists.
void LoadMembersFile();

// The file cannot quote, so a field can hold no comma, no line break and no
// leading double quote: commas and line breaks become blanks (", " one blank)
// and a leading double quote an apostrophe. Every way into the file (typing,
// imports, the save itself) passes through here, so a field never shifts
// the fields after it.
QString CleanMemberField(const QString &text);
// The members with a surname (names) and those of them who have paid.
struct MemberCounts {
    int names = 0;
    int members = 0;
};
MemberCounts CountMembers(const MembersTable &table);
// Paid column: empty or "N" (any case) is unpaid; anything else, "LM" and "L" included, is paid.
bool IsPaidMark(const QString &paid);

// CheckForErrors over the saved table: "There are n duplicated EBU numbers in
// the database" and, for up to 49, one line per member ("name - number");
// empty when no number is held twice. EBU guests and members without a
// number, or with a display name shorter than 3 characters, never count.
QString DuplicateEbuNumbersMessage(const MembersTable &table);
