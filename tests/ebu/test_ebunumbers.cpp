// EBU numbers and ranks: the surname search with its best match, the
// session's players given their members' numbers, the missing-number warning
// and the members' ranks from the EBU list.
#include "ebufixture.h"

#include "ebu/ebunumbers.h"

#include <QDir>

namespace {

// Each test starts from the same six members, written as EBU file 0 and read into the shared
// tables. SearchEBUMembers then leaves record indexes in the shared lookup, which surnames() turns
// back into names, while players() and members() set up the two sides that FillEBUNumbers joins by
// name. Records, matches and rows count from 1, so number 100 is record 1 and number 105 is record
// 6.
class EbuNumbers : public EbuTest {
protected:
    void SetUp() override
    {
        EbuTest::SetUp();
        // Three records are Brown in differing case, one of them known only by the initial J.
        // Browning extends the name and Brawn differs by one letter, so a loose comparison shows
        // up as an extra match.
        write(0, {"100,John,Brown,ESX,Lewes,20", "101,Mary,Browning,ESX,Lewes,30", "102,J,BROWN,KEN,Ashford,40",
                  "103,Anne,Brown,KEN,Dover,50", "104,Bob,Brawn,SRY,Epsom,60", "105,Carl,Adams,SRY,Epsom,70"});
        // A fatal failure here makes GoogleTest skip the test body, so no test runs against an
        // empty members list.
        ASSERT_TRUE(ReadEBUMembersFile());
        // The lookup is shared state, so matches or a LookupResult left from earlier use are
        // dropped here.
        TheEbuLookup() = EbuLookup();
    }
    QStringList surnames(int count)
    {
        // Slots 1 to count of EBUMatches hold indexes into EBUMembers. A count of 0 or -1 gives an
        // empty list, because the loop body does not run.
        QStringList out;
        for (int e = 1; e <= count; ++e)
            out << TheEbuTables().EBUMembers[TheEbuLookup().EBUMatches[e]].Surname;
        return out;
    }
    // A session of `pairs` pairs with the given names and numbers (rows 1..2*pairs).
    void players(int pairs, const QStringList &names, const QStringList &numbers)
    {
        session.NumPairs = pairs;
        session.PlayerNames.redim(2 * pairs, 2);
        session.PlayerEBU.redim(2 * pairs);
        // Pair p has its first player in row p and its second in row pairs + p: with 4 pairs, pair
        // 4 is rows 4 and 8.
        for (int r = 1; r <= 2 * pairs; ++r) {
            // The lists count from 0 and the rows from 1. value() returns an empty string past the
            // end, so a short list leaves the remaining rows blank.
            session.PlayerNames(r, 1) = Value(names.value(r - 1));
            session.PlayerEBU(r) = numbers.value(r - 1);
        }
    }
    void members(const QStringList &names, const QStringList &numbers)
    {
        auto &m = TheMembers();
        m.NumMembers = int(names.size());
        // The empty string in front puts member n at index n, in step with MemberEBU below and
        // with NumMembers, which does not count it.
        m.MemberNames = QStringList{QString()} + names;
        m.MemberEBU = QStringList{QString()} + numbers;
    }
};

}  // namespace

// The pattern has to cover the whole surname, ignoring case: "brown" does not find Browning, and
// BR?WN finds Brawn because ? stands for exactly one letter. The matches come in file order.
TEST_F(EbuNumbers, SurnamePatterns)
{
    const struct {
        const char *key;
        QStringList found;
    } cases[] = {
        {"brown", {"Brown", "BROWN", "Brown"}},
        {"B*", {"Brown", "Browning", "BROWN", "Brown", "Brawn"}},
        {"BR?WN", {"Brown", "BROWN", "Brown", "Brawn"}},
        {"*s", {"Adams"}},
        {"[AC]dams", {"Adams"}},
        {"[!A]dams", {}},
    };
    for (const auto &c : cases) {
        // Starting from 99 makes a search that fails to set the count visible, above all in the
        // case that expects no match.
        int count = 99, best = 0;
        SearchEBUMembers("", c.key, "", count, best, false);
        EXPECT_EQ(count, c.found.size()) << c.key;
        EXPECT_EQ(surnames(count), c.found) << c.key;
    }
}

// An empty key reports -1 and a key without a match reports 0, so a caller can tell them apart. In
// both cases the best match and the matches held from the last successful search stay.
TEST_F(EbuNumbers, EmptyKeyAndNoMatchLeaveTheMatchesAlone)
{
    int count = 0, best = 7;
    SearchEBUMembers("", "Adams", "", count, best, false);
    ASSERT_EQ(count, 1);
    const QList<int> held = TheEbuLookup().EBUMatches;
    // The successful search may have set best, so the marker value is put back before the two
    // searches that must not touch it.
    best = 7;
    SearchEBUMembers("", "", "", count, best, false);
    EXPECT_EQ(count, -1);
    EXPECT_EQ(best, 7);
    SearchEBUMembers("", "Zebedee", "", count, best, false);
    EXPECT_EQ(count, 0);
    EXPECT_EQ(best, 7);
    EXPECT_EQ(TheEbuLookup().EBUMatches, held);
}

// Adams is record 6, the last one, and Brown is record 1, so a search loop that stops one short or
// starts one late loses one of them.
TEST_F(EbuNumbers, LastRecordIsFoundAsWellAsTheFirst)
{
    int count = 0, best = 0;
    SearchEBUMembers("", "adams", "", count, best, false);
    EXPECT_EQ(count, 1);
    EXPECT_EQ(TheEbuLookup().EBUMatches[1], 6);
    SearchEBUMembers("", "brown", "", count, best, false);
    EXPECT_EQ(TheEbuLookup().EBUMatches[1], 1);
}

// The best match is a position among the matches, not a record number. The Browns are records 1, 3
// and 4, so Anne gives 3, meaning record 4 with number 103. A held number that no match has, such
// as 999, falls back to the first name and then to the first match.
TEST_F(EbuNumbers, BestMatchByHeldNumberThenFirstNameThenInitial)
{
    const struct {
        const char *first;
        const char *held;
        int best;
    } cases[] = {
        {"Jo", "", 1},      // John contains JO
        {"Jack", "", 2},    // J, recorded by initial
        {"Peter", "", 1},   // nothing better: the first
        {"Anne", "", 3},
        {"Peter", "102", 2},  // the held number wins whatever the first name
        {"Peter", "999", 1},
    };
    for (const auto &c : cases) {
        int count = 0, best = 0;
        SearchEBUMembers(c.first, "Brown", c.held, count, best, false);
        EXPECT_EQ(best, c.best) << c.first << " " << c.held;
    }
    // A marker value shows whether the search writes LookupResult: it does so only when the last
    // argument is true.
    TheEbuLookup().LookupResult = "kept";
    int count = 0, best = 0;
    SearchEBUMembers("Anne", "Brown", "102", count, best, false);
    EXPECT_EQ(TheEbuLookup().LookupResult, "kept");
    SearchEBUMembers("Anne", "Brown", "102", count, best, true);
    // The best match has number 102, the one already held, so there is nothing to change.
    EXPECT_EQ(TheEbuLookup().LookupResult, "NO CHANGE");
}

TEST_F(EbuNumbers, FillFromMembersPassesTheirPhantomAndCountsTheMissing)
{
    members({"Ann Lee", "Bob Fox", "Cy Dee", "Di Guest"}, {"123", "0", "456", "88888888"});
    // 4 pairs, pair 4 the phantom: rows 4 and 8 are never looked at.
    players(4, {"Ann Lee", "bob fox", "Bob Fox", "Nobody", "Cy Dee", "Di Guest", "Eve", "Ann Lee"},
            {"", "", "", "", "789", "", "", ""});
    session.Phantom = 4;
    FillEBUNumbers(session, true);
    EXPECT_EQ(session.PlayerEBU(1), "123");
    EXPECT_EQ(session.PlayerEBU(2), "");  // differs in case only: no match
    EXPECT_EQ(session.PlayerEBU(3), "0");  // the member has none
    EXPECT_EQ(session.PlayerEBU(4), "");   // the phantom pair
    EXPECT_EQ(session.PlayerEBU(5), "789");  // already held
    EXPECT_EQ(session.PlayerEBU(6), "88888888");
    EXPECT_EQ(session.PlayerEBU(8), "");
    ASSERT_EQ(app.prompter.shown.size(), 1u);
    // The three are row 2 (no exact name), row 3 (a number of 0 counts as missing) and row 7 (Eve
    // is no member). The phantom's rows 4 and 8 are empty but not counted.
    EXPECT_EQ(app.prompter.lastText(), "The EBU numbers are missing for 3 players");
    app.prompter.clear();
    // With false the numbers are filled without the warning; the text can still be had from
    // MissingEBUNumbersText.
    FillEBUNumbers(session, false);
    EXPECT_TRUE(app.prompter.shown.empty());
    EXPECT_EQ(MissingEBUNumbersText(session), "\r\n\r\nThe EBU numbers are missing for 3 players\r\nbob fox\r\n"
                                              "Bob Fox\r\nEve");
}

TEST_F(EbuNumbers, MissingTextListsNamesOnlyUpToTen)
{
    QStringList names;
    for (int i = 1; i <= 12; ++i)
        names << "P" + QString::number(i);
    players(6, names, QStringList(12, QString()));
    // One number given leaves 11 of the 12 missing, one above the limit, so only the count is
    // shown. The next number given brings it to ten and the names appear.
    session.PlayerEBU(12) = "5";
    EXPECT_EQ(MissingEBUNumbersText(session), "\r\n\r\nThe EBU numbers are missing for 11 players");
    session.PlayerEBU(11) = "6";
    // Pairs in order, player 1 before player 2: P1, P7, P2, P8, ... P6.
    EXPECT_TRUE(MissingEBUNumbersText(session).endsWith("\r\nP5\r\nP6"));
    for (int r = 1; r <= 12; ++r)
        session.PlayerEBU(r) = "1";
    EXPECT_TRUE(MissingEBUNumbersText(session).isEmpty());
}

// Column 8 holds the member's EBU number, column 10 the rank and column 11 the override. Number
// 103 has rank 50 in the list, so row 1 changes from "old" to "50" while its override stays.
TEST_F(EbuNumbers, MemberRanksFromTheListKeepTheOverride)
{
    MembersTable table;
    table.clear(13, 4);
    // The unused first entry lets numbers[r] line up with table row r.
    const char *numbers[] = {"", "103", "999", "guest", ""};
    for (int r = 1; r <= 4; ++r) {
        table.setCell(8, r, numbers[r]);
        table.setCell(10, r, "old");
        table.setCell(11, r, "override");
    }
    // The flag is set beforehand so that the check below can see the update clear it.
    TheMembers().MembersOldFormat = true;
    UpdateMemberRanks(table, 4, false);
    EXPECT_EQ(table.cell(10, 1), "50");
    EXPECT_EQ(table.cell(10, 2), "1");   // not in the EBU list: "Unknown"
    EXPECT_EQ(table.cell(10, 3), "");    // a guest has no rank
    EXPECT_EQ(table.cell(10, 4), "");
    EXPECT_EQ(table.cell(11, 1), "override");
    EXPECT_FALSE(TheMembers().MembersOldFormat);
    EXPECT_FALSE(QFile::exists(TheMembers().MembersPath));  // not saved
}

TEST_F(EbuNumbers, RanksAreNeverRewrittenFromAnUnreadList)
{
    // This throws away the list SetUp has read. Without the guard, number 103 would count as not
    // in the list and its rank 50 would become 1, Unknown.
    TheEbuTables() = EbuTables();
    MembersTable table;
    table.clear(13, 1);
    table.setCell(8, 1, "103");
    table.setCell(10, 1, "50");
    TheMembers().MembersOldFormat = true;
    // Saving is asked for here, yet no file may appear, as nothing was updated.
    UpdateMemberRanks(table, 1, true);
    EXPECT_EQ(table.cell(10, 1), "50");
    EXPECT_TRUE(TheMembers().MembersOldFormat);  // the update is still owed
    EXPECT_FALSE(QFile::exists(TheMembers().MembersPath));
}

TEST_F(EbuNumbers, SavedRanksReadBackWithThirteenColumns)
{
    auto &m = TheMembers();
    m.clear(13, 2);
    m.NumMembers = 2;
    m.MembersDate = "01/12/2026";
    m.setCell(2, 1, "Anne");
    m.setCell(3, 1, "Brown");
    m.setCell(8, 1, "103");
    m.setCell(2, 2, "Carl");
    m.setCell(3, 2, "Adams");
    m.setCell(8, 2, "105");
    // The table passed in is the shared members table itself, and true has it saved to
    // MembersPath.
    UpdateMemberRanks(m, 2, true);
    ASSERT_TRUE(QFile::exists(m.MembersPath));
    EXPECT_EQ(TheMembers().cell(10, 1), "50");
    EXPECT_EQ(TheMembers().cell(10, 2), "70");
    // The test sets only the cells, so this name has to be built from columns 2 and 3 on the way.
    EXPECT_EQ(TheMembers().MemberNames.value(2), "Carl Adams");
}
