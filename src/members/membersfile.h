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
    // The file at MembersPath was refused on reading (a count the format
    // cannot hold, no header): nothing is written over it until it reads.
    bool MembersUnreadable = false;

    QString cell(int column, int row) const;
    void setCell(int column, int row, const QString &text);
    // Members shaped to columns 0..columns and rows 0..rows, every cell empty.
    void clear(int columns, int rows);
};

MembersTable &TheMembers();

// The most member rows the file can hold (its row count is a 16-bit number).
inline constexpr int MaxMembersRows = 32767;

// Writes `rows` rows of `columns` fields of the table to MembersPath. A
// failure is shown ("Membership file cannot be saved") and the old file is
// left whole; false then. So is a table of more rows than the file can hold,
// and a file that was refused on reading (MembersUnreadable) is not written
// over.
bool SaveMembersFile(const MembersTable &table, int rows, int columns, const QString &fileDate);
// Reads MembersPath into TheMembers() and rebuilds the derived lists. A file
// whose header gives counts the format cannot hold (or none at all) is
// reported and refused: the table is then empty and MembersUnreadable set.
void LoadMembersFile();

// The file cannot quote, so a field can hold no comma, no line break and no
// leading double quote: commas, tabs and line breaks become blanks (", " one
// blank), other control characters go, leading blanks go (the reader skips
// them), and a field that then begins with a double quote has every double
// quote made an apostrophe. Every way into the file
// (typing, imports, the save itself) passes through here, so a field never
// shifts the fields after it and reads back as it was kept.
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
