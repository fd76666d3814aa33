// The lookup's choice of the row to highlight and the members window's
// single and whole-list lookups over the grid.
#include "fakeebu.h"
#include "members/membersgrid.h"
#include "membersfixture.h"

#include <gtest/gtest.h>

namespace {

// The first test calls PickLookupRow directly; the others run LookupMemberRow and
// LookupAllMemberRows over a four-row grid backed by the fake EBU list. In place of a window, the
// callback runs the test's `answer`, which reads the question from TheLookupRequest() and writes
// the chosen result back there for the lookup to put in the grid. Messages collect in
// app.prompter, so a test that checks a second batch clears them first.
TEST(LookupRow, PatternThenInitialThenFirst)
{
    // Entry 0 is a blank placeholder, so the rows returned count from 1.
    const QStringList listed{"", "Ann", "Anne"};
    EXPECT_EQ(PickLookupRow(listed, "Ann"), 1);
    EXPECT_EQ(PickLookupRow(listed, "Anne"), 2);
    EXPECT_EQ(PickLookupRow(listed, "ann"), 1);  // no pattern match: first initial not before a
    // Without a pattern match the first name whose initial is not before the sought one wins:
    // "Bob" passes Alan and stops at Carol, row 2. "Zoe" has none at or after Z and falls back to
    // row 1.
    const QStringList three{"", "Alan", "Carol", "David"};
    EXPECT_EQ(PickLookupRow(three, "Bob"), 2);
    EXPECT_EQ(PickLookupRow(three, "Zoe"), 1);
    EXPECT_EQ(PickLookupRow(three, "D*"), 3);
    EXPECT_EQ(PickLookupRow(three, "[BC]arol"), 2);
}

class MemberLookups : public ::testing::Test {
protected:
    TestApp app;
    // Declared after app, so the hooks are put back before the test application goes.
    FakeEbuList ebu{SampleEbuList()};
    MembersGrid grid;
    // Counts how often a lookup got as far as asking for a choice.
    int shown = 0;
    std::function<void()> answer;  // sets the request's answer as the window would

    void SetUp() override
    {
        grid.setRowCount(4);
        // The four rows cover a number the list knows (2001), one it does not (99), a surname
        // without a number, and an initial that no listed surname has.
        grid.fill(MakeTable(4, {{"", "Tom", "Grey", "", "", "", "", "2001"},
                                {"", "Jo", "Gray", "", "", "", "", "99"},
                                {"", "Ann", "Lee"},
                                {"", "Al", "Zed"}}));
    }
    MemberLookup how()
    {
        // `answer` is read when the callback runs, so a test may replace it between lookups. The
        // rank names come from the fake hooks, already installed by then.
        return {[this] {
                    ++shown;
                    if (answer)
                        answer();
                },
                TheMembersHooks().rankName};
    }
};

TEST_F(MemberLookups, OneRowTakesTheChosenNumberNamesAndRank)
{
    answer = [] {
        auto &q = TheLookupRequest();
        // The question is checked as the window would see it: an empty number cell arrives as "0",
        // and both Lees are offered.
        EXPECT_EQ(q.LookupName, "Ann Lee");
        EXPECT_EQ(q.LookupEBU, "0");
        EXPECT_EQ(q.matchCount(), 2);
        q.LookupResult = "1002";
        q.LookupResultFirst = "Anne";
        q.LookupResultSurname = "Lee";
        q.LookupResultRank = "30";
    };
    EXPECT_TRUE(LookupMemberRow(grid, 3, how()));
    EXPECT_EQ(grid.cell(3, GridCol::EBU), "1002");
    EXPECT_EQ(grid.cell(3, GridCol::FirstName), "Anne");
    EXPECT_EQ(grid.cell(3, GridCol::RankCode), "30");
    EXPECT_EQ(grid.cell(3, GridCol::Rank), "30");  // the fake knows no name for 30

    // A rank code that is not a number above 0 leaves the rank cell empty.
    answer = [] {
        auto &q = TheLookupRequest();
        q.LookupResult = "2002";
        q.LookupResultFirst = "Sue";
        q.LookupResultSurname = "Green";
        q.LookupResultRank = "0";
    };
    EXPECT_TRUE(LookupMemberRow(grid, 2, how()));
    EXPECT_TRUE(grid.cell(2, GridCol::Rank).isEmpty());
    EXPECT_EQ(grid.cell(2, GridCol::RankCode), "0");
    // Only Gray brings a message, since Lee was matched exactly. Gray is not in the list, so the
    // lookup goes on to the names with the same initial.
    EXPECT_EQ(app.prompter.texts(), QStringList{"No exact match for surname - Gray"});
}

TEST_F(MemberLookups, MessagesForNoSurnameAndNoInitial)
{
    // Both steps fail for Zed, first the whole surname and then the initial, and each leaves its
    // own message.
    EXPECT_FALSE(LookupMemberRow(grid, 4, how()));
    EXPECT_EQ(app.prompter.texts(), (QStringList{"No exact match for surname - Zed",
                                                 "No names in the database begin with Z"}));
    grid.setCell(4, GridCol::Surname, "");
    app.prompter.clear();
    EXPECT_FALSE(LookupMemberRow(grid, 4, how()));
    EXPECT_EQ(app.prompter.texts(), QStringList{"Cannot lookup if no surname"});
    // None of these failures may open the window.
    EXPECT_EQ(shown, 0);
}

TEST_F(MemberLookups, WholeListPassesOverKnownNumbersAndStops)
{
    QStringList asked;
    answer = [&asked] {
        auto &q = TheLookupRequest();
        asked << q.LookupName;
        EXPECT_TRUE(q.LookupAll);
        q.LookupResult = "STOP";
    };
    // The return value counts the rows changed, so a run stopped at its first question gives 0.
    EXPECT_EQ(LookupAllMemberRows(grid, how()), 0);
    // Grey holds Grey's number and is passed over; Gray gets the G list; STOP ends the run.
    EXPECT_EQ(asked, QStringList{"Jo Gray"});
    // The flag must not outlast the run, or a later single lookup would be taken for part of a
    // whole-list one.
    EXPECT_FALSE(TheLookupRequest().LookupAll);

    asked.clear();
    answer = [&asked] {
        auto &q = TheLookupRequest();
        asked << q.LookupName;
        // Every answer sets LookupResult afresh, which also replaces the "STOP" left by the first
        // run.
        q.LookupResult = q.LookupSurname == "Lee" ? "1001" : "";
        q.LookupResultFirst = "Ann";
        q.LookupResultSurname = "Lee";
        q.LookupResultRank = "20";
    };
    app.prompter.clear();
    EXPECT_EQ(LookupAllMemberRows(grid, how()), 1);
    EXPECT_EQ(asked, (QStringList{"Jo Gray", "Ann Lee"}));
    EXPECT_EQ(grid.cell(2, GridCol::EBU), "99");  // an empty answer leaves the row
    EXPECT_EQ(grid.cell(3, GridCol::Rank), "Club Master");
    // The whole-list run leaves out the "No exact match" message that a single lookup of Gray
    // gives.
    EXPECT_EQ(app.prompter.texts(), QStringList{"No names in the database begin with Z"});
}

// A name found whose characters the members file cannot all keep is shown,
// and would be saved, with "?" for each: the director is told, as an import
// tells it. A name the file keeps whole says nothing.
TEST_F(MemberLookups, ANameTheMembersFileCannotKeepIsTold)
{
    struct Case {
        const char *first;
        const char *surname;
        const char *gridFirst;
        const char *gridSurname;
        bool told;
    } cases[] = {
        {"Łukasz", "Lee", "?ukasz", "Lee", true},
        {"Ann", "Dvořák", "Ann", "Dvo?ák", true},
        {"Zoë", "Brönte", "Zoë", "Brönte", false},  // both in the code page
    };
    // The request carries the full name while the grid gets the reduced one, so the cells are
    // compared with "?" and the message with the original spelling.
    for (const auto &c : cases) {
        app.prompter.clear();
        answer = [&c] {
            auto &q = TheLookupRequest();
            q.LookupResult = "1002";
            q.LookupResultFirst = QString::fromUtf8(c.first);
            q.LookupResultSurname = QString::fromUtf8(c.surname);
            q.LookupResultRank = "0";
        };
        EXPECT_TRUE(LookupMemberRow(grid, 3, how())) << c.first;
        EXPECT_EQ(grid.cell(3, GridCol::FirstName), QString::fromUtf8(c.gridFirst));
        EXPECT_EQ(grid.cell(3, GridCol::Surname), QString::fromUtf8(c.gridSurname));
        const QString name = QString::fromUtf8(c.first) + " " + QString::fromUtf8(c.surname);
        EXPECT_EQ(app.prompter.texts(),
                  c.told ? QStringList{"The name found, " + name +
                                       ", holds characters that the members file cannot keep.\r\n"
                                       "Each such character is shown and will be saved as ?"}
                         : QStringList{})
            << c.first;
        // The next case searches by what the grid holds. Left as "Dvo?ák", the row would no longer
        // find the Lees.
        grid.setCell(3, GridCol::FirstName, "Ann");
        grid.setCell(3, GridCol::Surname, "Lee");
    }
}

TEST_F(MemberLookups, TheWholeListTellsOnceOfTheFirstNameNotKept)
{
    answer = [] {
        auto &q = TheLookupRequest();
        q.LookupResult = "1003";
        q.LookupResultFirst = QString::fromUtf8("Łukasz");
        // Gray's answer loses a character in both names, Lee's only in the first name, so two rows
        // are affected but one message is expected.
        q.LookupResultSurname = q.LookupSurname == "Gray" ? QString::fromUtf8("Grąy") : q.LookupSurname;
        q.LookupResultRank = "0";
    };
    EXPECT_EQ(LookupAllMemberRows(grid, how()), 2);
    EXPECT_EQ(grid.cell(2, GridCol::Surname), "Gr?y");
    EXPECT_EQ(grid.cell(3, GridCol::FirstName), "?ukasz");
    // The note on lost characters comes after the message for Zed, the last row, so it is given
    // when the run ends and not at member 2.
    EXPECT_EQ(app.prompter.texts(),
              (QStringList{"No names in the database begin with Z",
                           QString::fromUtf8("Some names found hold characters that the members file cannot keep, "
                                             "the first being member 2, Łukasz Grąy.\r\n"
                                             "Each such character is shown and will be saved as ?")}));
}

}  // namespace
