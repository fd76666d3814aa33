// The handicap commands on the members grid: clearing, non-qualifiers, an
// accepted calculation applied by membership number, NGS grades turned into
// handicaps with their report, and the handicap list file.
#include "members/handicapcommands.h"
#include "members/membersgrid.h"
#include "membersfixture.h"

#include <gtest/gtest.h>

namespace {

// Turns a list of rows into a grid with one grid row for each list. An inner list starts at the
// title column, so its seventh item is the handicap and its twelfth the NGS grade. A short list
// leaves the later columns empty.
MembersGrid Grid(const QList<QStringList> &rows)
{
    MembersGrid g;
    g.setRowCount(int(rows.size()));
    g.fill(MakeTable(int(rows.size()), rows));
    return g;
}

// Finds the member by scanning for the number instead of using it as a row index, because sorting
// moves rows away from their numbers. A missing number gives "?", which can't be mistaken for the
// empty text of a member without a handicap.
QString Hcap(const MembersGrid &g, int number)
{
    for (int r = 1; r <= g.rowCount(); ++r)
        if (g.membershipNumber(r) == number)
            return g.cell(r, GridCol::Handicap);
    return "?";
}

TEST(HandicapGrades, GradeToHandicap)
{
    // The values fit this rule: drop the fraction of the grade, halve its distance from 50
    // rounding down, and hold the result within -6 and 6. So 51.5 counts as 51 and gives -0.5,
    // down to -1, while 39 gives 5.5, down to 5. Zero, blank and non-numeric grades give no
    // handicap. 4294967346 is 2^32 + 50, so a conversion that wrapped would pass it off as grade
    // 50.
    struct Case {
        const char *grade;
        std::optional<int> handicap;
    } cases[] = {{"50", 0},   {"51", -1}, {"52", -1}, {"39", 5},   {"38", 6},   {"10", 6},  {"61", -6},
                 {"75", -6},  {"50.5", 0}, {"51.5", -1}, {"0", {}}, {"", {}},   {"abc", {}}, {"40", 5},
                 // far beyond any grade: refused like a grade that is not a number
                 {"1e12", {}}, {"-1e12", {}}, {"1e300", {}}, {"4294967346", {}}};
    for (const Case &c : cases)
        EXPECT_EQ(HandicapFromGrade(c.grade), c.handicap) << c.grade;
}

TEST(HandicapCommands, ClearMarkAndApplyByMembershipNumber)
{
    MembersGrid g = Grid({{"", "Ann", "Lee", "", "", "", ""},
                          {"", "Wu", "Li", "", "", "", ""},
                          {"", "Bob", "Ray", "", "", "", "2"},
                          {"", "", "", "", "", "", ""}});
    // Only an empty handicap is filled with -50; Bob Ray's 2 stays.
    MarkNonQualifiers(g);
    EXPECT_EQ(Hcap(g, 1), "-50");
    EXPECT_EQ(Hcap(g, 2), "");  // a two-letter surname is not a named row
    EXPECT_EQ(Hcap(g, 3), "2");
    ClearHandicaps(g);
    for (int n = 1; n <= 4; ++n)
        EXPECT_EQ(Hcap(g, n), "");

    // Sorted by surname, each handicap still reaches its member.
    g.sort(GridCol::Surname, 2);
    HandiResult pair;
    pair.Memb1 = 1;
    pair.Memb2 = 3;
    // One result carries a single handicap for both members of the pair, so members 1 and 3 must
    // each end with -1.5.
    pair.NewHandicap = Value(-1.5);
    // With true, everyone outside the results gets -50. That is wider than MarkNonQualifiers,
    // which passes over the two-letter surname.
    ApplyHandicapResults(g, 4, {pair}, true);
    EXPECT_EQ(Hcap(g, 1), "-1.5");
    EXPECT_EQ(Hcap(g, 3), "-1.5");
    EXPECT_EQ(Hcap(g, 2), "-50");
    EXPECT_EQ(Hcap(g, 4), "-50");  // rows without a surname too
    // With false, members outside the results are emptied, so the -50 from the call before must
    // not survive.
    ApplyHandicapResults(g, 4, {pair}, false);
    EXPECT_EQ(Hcap(g, 2), "");
    const QList<Value> old = GridHandicaps(g, 4);
    EXPECT_EQ(old[1], Value("-1.5"));
}

TEST(HandicapCommands, NgsHandicapsAndReport)
{
    // Li has a grade of 60 but a two-letter surname, so it belongs to neither list. That leaves
    // Ann Lee and Cy Fox with new handicaps and Bob Ray without a grade.
    MembersGrid g = Grid({{"", "Ann", "Lee", "", "", "", "2", "", "", "", "", "40"},
                          {"", "Wu", "Li", "", "", "", "1", "", "", "", "", "60"},
                          {"", "Bob", "Ray", "", "", "", "", "", "", "", "", ""},
                          {"", "Cy", "Fox", "", "", "", "", "", "", "", "", "51.5"}});
    const NgsHandicaps n = CalculateNgsHandicaps(g);
    ASSERT_EQ(n.given.size(), 2);
    ASSERT_EQ(n.without.size(), 1);
    EXPECT_EQ(NgsHandicapQuestion(n), "2 handicaps have been calculated\nThere is no NGS information for 1 members\n\n"
                                      "Would you like to see the handicaps?");
    // The report shows handicaps to one decimal and leaves the old one blank where there was none.
    // The grid receives the plain number, "5" and not "5.0".
    EXPECT_EQ(NgsHandicapReport(n), "Members with NGS grades\r\n"
                                    "Memb    Old   New     Name\r\n"
                                    "   1    2.0   5.0     Ann Lee\r\n"
                                    "   4         -1.0     Cy Fox\r\n"
                                    "\r\n"
                                    "Members with no NGS grade\r\n"
                                    "Memb    Old   Name\r\n"
                                    "   3          Bob Ray\r\n");
    ApplyNgsHandicaps(g, n);
    EXPECT_EQ(Hcap(g, 1), "5");
    EXPECT_EQ(Hcap(g, 2), "1");  // Li keeps its handicap
    EXPECT_EQ(Hcap(g, 4), "-1");

    // The grid is a temporary that is gone before the report is built, so the result has to hold
    // the names and numbers itself. With nobody graded, the first section is left out but its
    // blank separator line stays.
    const NgsHandicaps none = CalculateNgsHandicaps(Grid({{"", "Bob", "Ray"}}));
    EXPECT_TRUE(NgsHandicapReport(none).startsWith("\r\nMembers with no NGS grade\r\n"));
}

TEST(HandicapListFile, RoundTripsAndMatchesNumberAndNameExactly)
{
    MembersGrid g = Grid({{"", "", "", "", "", "", ""},
                          {"", "Ann", "Lee", "", "", "", "-1.5"},
                          {"", "", "Solo", "", "", "", "3"}});
    // Member 12 is the last row of a bigger grid.
    g.insertRows(9);
    g.setCell(12, GridCol::FirstName, "Ann");
    g.setCell(12, GridCol::Surname, "Lee");
    g.setCell(12, GridCol::Handicap, "-1.5");
    // Only members with a handicap are written, so the empty first row gives no line. The name is
    // first name, blank, surname, which is why Solo is saved with a leading blank.
    const QByteArray bytes = HandicapListBytes(g, 12);
    EXPECT_EQ(bytes, "2,\"Ann Lee\",\"-1.5\"\r\n3,\" Solo\",\"3\"\r\n12,\"Ann Lee\",\"-1.5\"\r\n");
    EXPECT_EQ(HandicapListBytes(Grid({{"", "Bob", "Ray"}}), 1), QByteArray());

    // Emptying the column first proves that the values checked next came from the file.
    ClearHandicaps(g);
    EXPECT_EQ(LoadHandicapList(g, 12, bytes), 3);
    EXPECT_EQ(Hcap(g, 12), "-1.5");
    EXPECT_EQ(Hcap(g, 3), "3");

    ClearHandicaps(g);
    // Each line fails for one reason: the case of the name differs, the surname differs, or number
    // 13 lies beyond the 12 rows although the name fits.
    const QByteArray other = "12,\"ann lee\",\"2\"\r\n2,\"Ann Leigh\",\"2\"\r\n13,\"Ann Lee\",\"4\"\r\n";
    EXPECT_EQ(LoadHandicapList(g, 12, other), 0);
    EXPECT_EQ(Hcap(g, 12), "");
}

// Every handicap saved comes back, whatever the names hold; lines written by
// earlier versions read the same.
TEST(HandicapListFile, NamesWithQuotesCommasAndApostrophesComeBackWhole)
{
    MembersGrid g = Grid({{"", "Robert \"Bob\"", "Smith", "", "", "", "2"},
                          {"", "Mary", "O'Neil", "", "", "", "-1.5"},
                          {"", "Al", "Jones \"Ace\"", "", "", "", "-50"},
                          {"", "Di", "Gee", "", "", "", "3"}});
    const QByteArray bytes = HandicapListBytes(g, 4);
    // Quotes inside a name are written bare, not doubled as in the members csv, so a reader can't
    // take the next quote as the end of the name.
    EXPECT_EQ(bytes.toStdString(), "1,\"Robert \"Bob\" Smith\",\"2\"\r\n2,\"Mary O'Neil\",\"-1.5\"\r\n"
                     "3,\"Al Jones \"Ace\"\",\"-50\"\r\n4,\"Di Gee\",\"3\"\r\n");
    g.sort(GridCol::Surname, 2);  // a sorted grid is served alike
    ClearHandicaps(g);
    EXPECT_EQ(LoadHandicapList(g, 4, bytes), 4);
    for (const auto &[number, handicap] : {std::pair{1, "2"}, {2, "-1.5"}, {3, "-50"}, {4, "3"}})
        EXPECT_EQ(Hcap(g, number), handicap) << number;

    // Blanks outside the quotes are dropped and those inside are kept. " Solo" must keep its
    // blank, or it would no longer match the name that saving builds for a member without a first
    // name.
    struct Case {
        const char *name;
        QByteArray line;
        HandicapListEntry entry;
    } cases[] = {
        {"written by this program", "12,\"Ann Lee\",\"-1.5\"\r\n", {12, "Ann Lee", "-1.5"}},
        {"a quote inside", "1,\"Robert \"Bob\" Smith\",\"2\"\r\n", {1, "Robert \"Bob\" Smith", "2"}},
        {"a comma inside", "5,\"Smith, Jr\",\"4\"\r\n", {5, "Smith, Jr", "4"}},
        {"an apostrophe", "6,\"Mary O'Neil\",\"1\"\r\n", {6, "Mary O'Neil", "1"}},
        {"no first name", "7,\" Solo\",\"3\"\r\n", {7, " Solo", "3"}},
        {"unquoted, last line without its end", "8, Cy Fox , 2.5", {8, "Cy Fox", "2.5"}},
        {"blanks around the items", " 9 , \"Di Gee\" , \"6\" \r\n", {9, "Di Gee", "6"}},
    };
    for (const auto &c : cases) {
        const QList<HandicapListEntry> read = ReadHandicapList(c.line);
        ASSERT_EQ(read.size(), 1) << c.name;
        EXPECT_EQ(read[0].number, c.entry.number) << c.name;
        EXPECT_EQ(read[0].name, c.entry.name) << c.name;
        EXPECT_EQ(read[0].handicap, c.entry.handicap) << c.name;
    }
    // Lines that hold no handicap line are passed over; numbers far out of
    // range are no member's.
    EXPECT_TRUE(ReadHandicapList("\r\n\r\njust text\r\n12,\"Ann Lee\"\r\n").isEmpty());
    // The name matches the only member, so nothing but the number can cause the refusal.
    MembersGrid one = Grid({{"", "Ann", "Lee"}});
    EXPECT_EQ(LoadHandicapList(one, 1, "-1e30,\"Ann Lee\",\"2\"\r\n1e30,\"Ann Lee\",\"2\"\r\n"), 0);
    EXPECT_EQ(Hcap(one, 1), "");
}

}  // namespace
