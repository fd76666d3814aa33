// The members editor's grid as data: one row per membership number (column 0)
// with the member's 13 cells, the two rank codes behind the rank names and
// the sort key, and which rows the name search hides. The window only shows
// it; sorting, filtering, the row commands and the conversion back to a
// members table live here so they are tested without a display.
#pragma once

#include <QString>
#include <array>
#include <functional>
#include <vector>

struct MembersTable;
struct MemberCounts;

// Grid columns beyond the member's 13.
namespace GridCol {
constexpr int No = 0;
constexpr int Title = 1;
constexpr int FirstName = 2;
constexpr int Surname = 3;
constexpr int Paid = 4;
constexpr int Home = 5;
constexpr int Work = 6;
constexpr int Handicap = 7;
constexpr int EBU = 8;
constexpr int Email = 9;
constexpr int Rank = 10;
constexpr int RankOverride = 11;
constexpr int Grade = 12;
constexpr int Band = 13;
constexpr int RankCode = 14;
constexpr int OverrideCode = 15;
constexpr int SortKey = 16;
constexpr int Count = 17;
}

// The headings of row 0.
QString MembersGridHeading(int column);

class MembersGrid {
public:
    struct Row {
        std::array<QString, GridCol::Count> cells;
        bool hidden = false;
    };

    // Member rows, 1 to rowCount() (the heading row is not counted).
    int rowCount() const { return int(rows_.size()); }
    // Rows beyond the count are added empty (their number unset) or cut.
    void setRowCount(int n);
    const QString &cell(int row, int column) const;
    // Stores the text as the members file keeps it (CleanMemberField, and "?"
    // for a character its code page lacks), so the grid shows what a save writes.
    void setCell(int row, int column, const QString &text);
    bool hidden(int row) const { return row >= 1 && row <= rowCount() && rows_[row - 1].hidden; }
    int membershipNumber(int row) const;

    // FillMembersGrid: rows 1 to rowCount() from the table (empty beyond its
    // last row), column 0 the row's number. The codes of columns 10 and 11
    // are kept in 14 and 15; with `rankName` the visible cells show the
    // rank's name (empty for a code whose value is not above 0).
    void fill(const MembersTable &table, const std::function<QString(const QString &)> &rankName = {});
    // SortMembersGrid: order 1 ascending, 2 descending.
    void sort(int column, int order);
    // FilterMembersGrid: true when some row changed between shown and hidden.
    bool filter(const QString &search, bool omitBlank);

    // Delete member: empties columns 1 to 15 of the row; true when a cell had text.
    bool deleteMember(int row);
    // Delete unused rows at end: sorts by number, cuts the rows after the last
    // with text in columns 1 to 11, sorts back by (column, order). True when cut.
    bool deleteUnusedRows(int sortColumn, int sortOrder);
    // Insert extra rows: n rows at the end, numbered by their row.
    void insertRows(int n);
    // Clears "Paid" except life members (LM, L); true when some cell changed.
    bool clearPaid();

    // The members table the grid stands for: NumMembers = the grid's rows,
    // each row at its membership number; with rank names shown, columns 10
    // and 11 take the codes of 14 and 15.
    MembersTable toTable(bool rankNamesShown) const;
    // Whether a save would write something other than `saved` holds: a row
    // more or less, or any of a member's 13 fields.
    bool differsFrom(const MembersTable &saved, bool rankNamesShown) const;
    // The names (a surname) and members (a surname and a paid mark) the
    // grid holds, shown or hidden by the search.
    MemberCounts counts() const;

private:
    std::vector<Row> rows_;
};
