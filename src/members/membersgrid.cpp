/*
 * Holds the editor's member rows and converts them to and from a members table. fill copies a
 * table into rows that setRowCount or insertRows has made beforehand; toTable and differsFrom go
 * the other way. Column 0 carries the membership number along with its row, so sort may move rows
 * and toTable still puts each at its number. A row argument is a position counted from 1, and
 * names the same member only until the next sort.
 */
#include "members/membersgrid.h"

#include "core/codec.h"
#include "core/textutil.h"
#include "members/membersfile.h"

#include <algorithm>

QString MembersGridHeading(int column)
{
    static const char *const headings[GridCol::Count] = {
        "No.", "Title", "First Name", "Surname", "Paid", "Home telephone", "Work telephone", "Handicap",
        "EBU no.", "email", "Rank", "Rank override", "Grade", "Band", "", "", ""};
    return column >= 0 && column < GridCol::Count ? QString::fromLatin1(headings[column]) : QString();
}

void MembersGrid::setRowCount(int n)
{
    rows_.resize(std::max(0, n));
}

// Returns a reference into rows_, so sorting, resizing or inserting rows ends its use.
const QString &MembersGrid::cell(int row, int column) const
{
    static const QString empty;
    if (row < 1 || row > rowCount() || column < 0 || column >= GridCol::Count)
        return empty;
    return rows_[row - 1].cells[column];
}

void MembersGrid::setCell(int row, int column, const QString &text)
{
    if (row < 1 || row > rowCount() || column < 0 || column >= GridCol::Count)
        return;
    rows_[row - 1].cells[column] = TextAsKept(CleanMemberField(text));
}

int MembersGrid::membershipNumber(int row) const
{
    return int(Val(cell(row, GridCol::No)));
}

// Rows past NumMembers come out empty but numbered: with 12 members and 15 rows, rows 13 to 15
// hold only their number. Earlier sorting and hiding are undone.
void MembersGrid::fill(const MembersTable &table, const std::function<QString(const QString &)> &rankName)
{
    for (int r = 1; r <= rowCount(); ++r) {
        Row &row = rows_[r - 1];
        row.cells[0] = QString::number(r);
        for (int c = 1; c <= 13; ++c)
            row.cells[c] = r <= table.NumMembers ? table.cell(c, r) : QString();
        // The codes always stand behind the two rank cells, so a sort on them
        // works whether or not names are shown.
        row.cells[GridCol::RankCode] = row.cells[GridCol::Rank];
        row.cells[GridCol::OverrideCode] = row.cells[GridCol::RankOverride];
        row.cells[GridCol::SortKey].clear();
        if (rankName) {
            // Must follow the copying of the codes, since the code in the visible cell is
            // overwritten here.
            for (int c : {GridCol::Rank, GridCol::RankOverride}) {
                const QString code = row.cells[c];
                row.cells[c] = Val(code) > 0 ? rankName(code) : QString();
            }
        }
        row.hidden = false;
    }
}

namespace {
// Padding makes text order agree with number order: "00007" comes before "00012", but "7" after
// "12".
QString fiveDigits(int n)
{
    return QString::number(n).rightJustified(5, '0');
}

struct SortEntry {
    int index;
    bool numeric;
    double number;
    QString folded;
};
}  // namespace

void MembersGrid::sort(int column, int order)
{
    const bool up = order != 2;
    // The prefixes swap with the direction so that filled rows come first both ways. For a
    // telephone column, ascending keys are "a555Hill" with a value, "bHill" with only a surname
    // and "c00012" for empty row 12. Descending they are "c555Hill", "bHill" and "a99987"; row 13
    // gets "a99986" and still follows row 12.
    const QString p1 = up ? "a" : "c";
    const QString p2 = "b";
    const QString p3 = up ? "c" : "a";
    // Ranks sort by their codes, and Band reads the grade cell. The switch below still goes by the
    // column asked for.
    int k = column;
    if (k == GridCol::Rank)
        k = GridCol::RankCode;
    else if (k == GridCol::RankOverride)
        k = GridCol::OverrideCode;
    else if (k == GridCol::Band)
        k = GridCol::Grade;

    std::vector<SortEntry> entries;
    entries.reserve(rows_.size());
    for (int i = 0; i < rowCount(); ++i) {
        Row &row = rows_[i];
        const QString &v = row.cells[k];
        const int n = int(Val(row.cells[0]));
        QString key;
        switch (column) {
        case 0:
            key = v;
            break;
        case 1: case 2: case 3: case 4: case 5: case 6: case 8: case 9: case 13: {
            // Rows with a value first, then rows with only a name, then the
            // empty rows by rising number in either order.
            const QString &t = column == 3 ? row.cells[GridCol::FirstName] : row.cells[GridCol::Surname];
            if (!v.isEmpty())
                key = p1 + v + t;
            else if (!t.isEmpty())
                key = p2 + t;
            else
                key = p3 + fiveDigits(up ? n : 99999 - n);
            break;
        }
        // No prefix here, so numbers compare as numbers. The extreme filler puts empty cells after
        // ordinary values in both directions.
        case 7: case 10: case 11: case 12:
            key = v.isEmpty() ? (up ? QStringLiteral("99999999") : QStringLiteral("-99999999")) : v;
            break;
        default:
            key = v + " " + row.cells[GridCol::Surname];
            if (!up)
                key = "a" + key;
            if (key == " ")
                key = "zzzz" + fiveDigits(n);
            else if (key == "a ")
                key = fiveDigits(99999 - n);
            break;
        }
        row.cells[GridCol::SortKey] = key;
        SortEntry e{i, IsNumericText(key), 0, QString()};
        if (e.numeric)
            e.number = Val(key);
        else
            e.folded = key.toCaseFolded();
        entries.push_back(std::move(e));
    }
    // Two keys that both read as numbers compare as numbers, others as text.
    auto less = [](const SortEntry &a, const SortEntry &b) {
        if (a.numeric && b.numeric)
            return a.number < b.number;
        const QString &ta = a.numeric ? QString::number(a.number) : a.folded;
        const QString &tb = b.numeric ? QString::number(b.number) : b.folded;
        return ta < tb;
    };
    // Descending swaps the arguments instead of reversing the result, so rows with equal keys keep
    // their present order.
    if (up)
        std::stable_sort(entries.begin(), entries.end(), less);
    else
        std::stable_sort(entries.begin(), entries.end(),
                         [&less](const SortEntry &a, const SortEntry &b) { return less(b, a); });
    std::vector<Row> sorted;
    sorted.reserve(rows_.size());
    for (const auto &e : entries)
        sorted.push_back(std::move(rows_[e.index]));
    rows_ = std::move(sorted);
}

// The search may match anywhere in first name, blank, surname: "n sm" finds John Smith. omitBlank
// counts only while the search is empty.
bool MembersGrid::filter(const QString &search, bool omitBlank)
{
    bool changed = false;
    const QString needle = search.toLower();
    for (Row &row : rows_) {
        bool hide;
        if (!needle.isEmpty())
            hide = !(row.cells[GridCol::FirstName] + " " + row.cells[GridCol::Surname]).toLower().contains(needle);
        else
            hide = omitBlank && row.cells[GridCol::FirstName].isEmpty() && row.cells[GridCol::Surname].isEmpty();
        if (hide != row.hidden) {
            row.hidden = hide;
            changed = true;
        }
    }
    return changed;
}

bool MembersGrid::deleteMember(int row)
{
    if (row < 1 || row > rowCount())
        return false;
    bool changed = false;
    Row &r = rows_[row - 1];
    // Column 0 stays, so the emptied row keeps its membership number.
    for (int c = 1; c <= 13; ++c) {
        if (!r.cells[c].isEmpty()) {
            r.cells[c].clear();
            changed = true;
        }
    }
    r.cells[GridCol::RankCode].clear();
    r.cells[GridCol::OverrideCode].clear();
    return changed;
}

bool MembersGrid::deleteUnusedRows(int sortColumn, int sortOrder)
{
    // Number order brings the highest numbers to the end, so a cut never renumbers a row that
    // stays. With 10 rows and text in rows 1 to 7 except 4, the grid is cut to 7 and empty row 4
    // remains.
    sort(0, 1);
    int last = rowCount();
    while (last >= 1) {
        const Row &r = rows_[last - 1];
        if (std::any_of(r.cells.begin() + 1, r.cells.begin() + 12, [](const QString &t) { return !t.isEmpty(); }))
            break;
        --last;
    }
    const bool cut = last < rowCount();
    if (cut)
        rows_.resize(last);
    sort(sortColumn, sortOrder);
    return cut;
}

void MembersGrid::insertRows(int n)
{
    for (int i = 0; i < n; ++i) {
        Row row;
        // Counted before the push, so 20 rows get 21 next; that number is free as long as the grid
        // holds 1 to rowCount().
        row.cells[0] = QString::number(rowCount() + 1);
        rows_.push_back(std::move(row));
    }
}

bool MembersGrid::clearPaid()
{
    bool changed = false;
    for (Row &row : rows_) {
        QString &paid = row.cells[GridCol::Paid];
        const QString up = paid.toUpper();
        if (up != "LM" && up != "L" && !paid.isEmpty()) {
            paid.clear();
            changed = true;
        }
    }
    return changed;
}

MembersTable MembersGrid::toTable(bool rankNamesShown) const
{
    MembersTable t;
    t.NumMembers = rowCount();
    t.clear(13, t.NumMembers);
    for (const Row &row : rows_) {
        const int r = int(Val(row.cells[0]));
        if (r < 1 || r > t.NumMembers)
            continue;
        for (int c = 1; c <= 13; ++c)
            t.Members[c][r] = row.cells[c];
        // With names shown, columns 10 and 11 hold no codes. With names off they are taken as they
        // stand, because setCell on them does not update the codes behind.
        if (rankNamesShown) {
            t.Members[GridCol::Rank][r] = row.cells[GridCol::RankCode];
            t.Members[GridCol::RankOverride][r] = row.cells[GridCol::OverrideCode];
        }
    }
    return t;
}

bool MembersGrid::differsFrom(const MembersTable &saved, bool rankNamesShown) const
{
    // Comparing through toTable keeps sort order and hiding from counting as a difference.
    const MembersTable now = toTable(rankNamesShown);
    if (now.NumMembers != saved.NumMembers)
        return true;
    for (int r = 1; r <= now.NumMembers; ++r)
        for (int c = 1; c <= 13; ++c)
            if (now.cell(c, r) != saved.cell(c, r))
                return true;
    return false;
}

MemberCounts MembersGrid::counts() const
{
    MemberCounts n;
    for (const Row &row : rows_) {
        if (row.cells[GridCol::Surname].isEmpty())
            continue;
        ++n.names;
        if (IsPaidMark(row.cells[GridCol::Paid]))
            ++n.members;
    }
    return n;
}
