// The members grid: sorting by each kind of column both ways, the name
// search, the row commands and the table the grid saves.
#include "members/membersgrid.h"
#include "membersfixture.h"

#include <gtest/gtest.h>

namespace {

// The grid is sized from the table before it is filled. No rank naming function is passed, so the
// rank column shows the bare codes.
MembersGrid GridOf(const MembersTable &t)
{
    MembersGrid g;
    g.setRowCount(t.NumMembers);
    g.fill(t);
    return g;
}

// Values come in the order shown, from row 1. The grid's cell() takes row and then column, the
// reverse of the table's cell().
QStringList Column(const MembersGrid &g, int column)
{
    QStringList out;
    for (int r = 1; r <= g.rowCount(); ++r)
        out << g.cell(r, column);
    return out;
}

// The membership number stays with its member when rows move, so this list shows the order a sort
// has produced.
QList<int> Numbers(const MembersGrid &g)
{
    QList<int> out;
    for (int r = 1; r <= g.rowCount(); ++r)
        out << g.membershipNumber(r);
    return out;
}

// 1 Lee (h/c 3), 2 empty, 3 Brown (h/c -1.5), 4 first name only, 5 empty, 6 Adams (no h/c)
MembersTable SortTable()
{
    return MakeTable(6, {{"", "Ann", "Lee", "", "", "", "3", "", "", "", "", "12.5", "A"},
                         {},
                         {"", "Cy", "Brown", "", "", "", "-1.5", "", "", "", "", "9", "B"},
                         {"", "Jo", ""},
                         {},
                         {"", "Bo", "Adams", "", "", "", "", "", "", "", "", "", ""}});
}

TEST(MembersGrid, SurnameSortsBothWaysEmptyRowsAlwaysByRisingNumber)
{
    MembersGrid g = GridOf(SortTable());
    g.sort(GridCol::Surname, 1);
    // Adams, Brown, Lee are members 6, 3, 1. Member 4 has no surname and follows them, then come
    // the empty rows 2 and 5. Direction 2 turns round only the three with surnames; the others
    // keep their places at the end.
    EXPECT_EQ(Numbers(g), (QList<int>{6, 3, 1, 4, 2, 5}));
    g.sort(GridCol::Surname, 2);
    EXPECT_EQ(Numbers(g), (QList<int>{1, 3, 6, 4, 2, 5}));
    // Column 0 is the membership number, so this brings back the original order.
    g.sort(0, 1);
    EXPECT_EQ(Numbers(g), (QList<int>{1, 2, 3, 4, 5, 6}));
}

TEST(MembersGrid, HandicapSortsBothWaysWithoutAHandicapLast)
{
    MembersGrid g = GridOf(SortTable());
    g.sort(GridCol::Handicap, 1);
    // Only the first two places are checked, since just members 3 (-1.5) and 1 (3) have a
    // handicap.
    EXPECT_EQ(Numbers(g).mid(0, 2), (QList<int>{3, 1}));
    g.sort(GridCol::Handicap, 2);
    EXPECT_EQ(Numbers(g).mid(0, 2), (QList<int>{1, 3}));
    // Numbers compare as numbers, not as text: 10 after 9.
    MembersGrid h = GridOf(MakeTable(3, {{"", "A", "A", "", "", "", "10"}, {"", "B", "B", "", "", "", "9"}}));
    h.sort(GridCol::Handicap, 1);
    // As text "10" would come before "9" and put member 1 first. Member 3 is empty and stays last
    // in both directions.
    EXPECT_EQ(Numbers(h), (QList<int>{2, 1, 3}));
    h.sort(GridCol::Handicap, 2);
    EXPECT_EQ(Numbers(h), (QList<int>{1, 2, 3}));
}

TEST(MembersGrid, BandSortsByTheGradeAndRankByItsCode)
{
    MembersGrid g = GridOf(SortTable());
    g.sort(GridCol::Band, 1);
    EXPECT_EQ(Numbers(g).mid(0, 2), (QList<int>{1, 3}));  // "12.5" before "9" as text with the surname
    MembersTable t = MakeTable(3, {{"", "A", "A", "", "", "", "", "", "", "20"}, {"", "B", "B", "", "", "", "", "", "", "3"}});
    MembersGrid r;
    r.setRowCount(3);
    // The function turns a code into the name shown. The grid keeps both, the name under Rank and
    // the code under RankCode.
    r.fill(t, [](const QString &code) { return code == "20" ? QString("Club Master") : QString("Aaa"); });
    EXPECT_EQ(r.cell(1, GridCol::Rank), "Club Master");
    EXPECT_EQ(r.cell(1, GridCol::RankCode), "20");
    r.sort(GridCol::Rank, 1);
    // The codes compare as numbers, 3 before 20, so member 2 leads; as text "20" would come first.
    // Member 3 has no code and goes last.
    EXPECT_EQ(Numbers(r), (QList<int>{2, 1, 3}));
}

TEST(MembersGrid, NameSearchAndBlankLines)
{
    MembersGrid g = GridOf(MakeTable(5, {{"", "Joanne", "Lee"}, {"", "Ann", "Brown"}, {"", "Bob", "Smith"}, {}}));
    // The text may stand anywhere in the name, so "ann" finds Joanne as well as Ann. The result
    // tells whether any row was shown or hidden by the call.
    EXPECT_TRUE(g.filter("ann", false));
    EXPECT_FALSE(g.hidden(1));
    EXPECT_FALSE(g.hidden(2));
    EXPECT_TRUE(g.hidden(3));
    EXPECT_TRUE(g.hidden(4));
    EXPECT_FALSE(g.filter("ANN", false));  // nothing changes: case is ignored
    // With no search text every named row is shown again, and true as the second argument hides
    // only the blank rows 4 and 5.
    g.filter("", true);
    EXPECT_FALSE(g.hidden(3));
    EXPECT_TRUE(g.hidden(4));
    EXPECT_TRUE(g.hidden(5));
    g.filter("", false);
    EXPECT_FALSE(g.hidden(5));
}

TEST(MembersGrid, DeletingUnusedRowsThenInsertingNumbersOnward)
{
    QList<QStringList> cells;
    for (int r = 1; r <= 150; ++r)
        cells << QStringList{"", "F", "S" + QString::number(r)};
    MembersGrid g = GridOf(MakeTable(200, cells));
    g.sort(GridCol::Surname, 2);
    // The column and direction are those of the present sort, which is put back after the 50
    // unused rows are gone.
    EXPECT_TRUE(g.deleteUnusedRows(GridCol::Surname, 2));
    EXPECT_EQ(g.rowCount(), 150);
    EXPECT_EQ(g.cell(1, GridCol::Surname), "S9");  // sorted back as it was ("s9f" after "s99f")
    // Nothing is left to remove, which the result reports.
    EXPECT_FALSE(g.deleteUnusedRows(0, 1));
    g.insertRows(10);
    EXPECT_EQ(g.rowCount(), 160);
    for (int r = 151; r <= 160; ++r)
        EXPECT_EQ(g.membershipNumber(r), r);
    EXPECT_EQ(g.toTable(false).NumMembers, 160);

    // Grade, band and the rank codes do not keep a row; a rank does.
    MembersGrid h = GridOf(MakeTable(4, {{"", "A", "B"}, {}, {"", "", "", "", "", "", "", "", "", "", "", "9", "X"}}));
    EXPECT_TRUE(h.deleteUnusedRows(0, 1));
    EXPECT_EQ(h.rowCount(), 1);
    MembersGrid k = GridOf(MakeTable(4, {{}, {"", "", "", "", "", "", "", "", "", "", "20"}}));
    k.deleteUnusedRows(0, 1);
    // Member 1 is empty and still stays, because only rows after the last used one are removed.
    // Taking it out would leave a gap in the numbers before member 2.
    EXPECT_EQ(k.rowCount(), 2);
    MembersGrid none = GridOf(MakeTable(3, {}));
    none.deleteUnusedRows(0, 1);
    // A grid without one used row shrinks to no rows at all.
    EXPECT_EQ(none.rowCount(), 0);
}

TEST(MembersGrid, DeleteMemberKeepsTheNumberAndClearPaidKeepsLifeMembers)
{
    MembersGrid g = GridOf(MakeTable(6, {{"", "A", "A", "LM"}, {"", "B", "B", "l"}, {"", "C", "C", "N"},
                                         {"", "D", "D", "Y"}, {"", "E", "E", "lM"}}));
    EXPECT_TRUE(g.clearPaid());
    // "LM", "lM" and a lone "l" are kept, so case does not matter and the first letter is enough.
    // "Y" and "N" are both emptied.
    EXPECT_EQ(Column(g, GridCol::Paid), (QStringList{"LM", "l", "", "", "lM", ""}));
    EXPECT_TRUE(g.deleteMember(5));
    // Deleting empties the member's fields but leaves the row and its number, so no other member
    // is renumbered. A second delete finds nothing to empty and returns false.
    EXPECT_EQ(g.membershipNumber(5), 5);
    EXPECT_TRUE(g.cell(5, GridCol::Surname).isEmpty());
    EXPECT_FALSE(g.deleteMember(5));
}

TEST(MembersGrid, SavedTableTakesEachRowAtItsNumberAndTheRankCodes)
{
    MembersTable t = MakeTable(3, {{"", "A", "Zed", "", "", "", "", "", "", "20", "7"}, {"", "B", "Bee"}});
    MembersGrid g;
    g.setRowCount(3);
    g.fill(t, [](const QString &code) { return "Rank " + code; });
    g.sort(GridCol::Surname, 1);
    // After the sort Bee is in row 1, so this title belongs to member 2, not member 1. The saved
    // table must put it in row 2, by number and not by place on the screen.
    g.setCell(1, GridCol::Title, "Dr, PhD");
    MembersTable back = g.toTable(true);
    EXPECT_EQ(back.NumMembers, 3);
    EXPECT_EQ(back.cell(3, 1), "Zed");
    // With true the table takes the code and not the shown text "Rank 20", so the names never
    // reach the file.
    EXPECT_EQ(back.cell(10, 1), "20");
    EXPECT_EQ(back.cell(11, 1), "7");
    EXPECT_EQ(back.cell(1, 2), "Dr PhD");  // no comma reaches the file
    // Without rank names the visible cells are the codes themselves.
    MembersGrid plain = GridOf(t);
    EXPECT_EQ(plain.toTable(false).cell(10, 1), "20");
}

}  // namespace
