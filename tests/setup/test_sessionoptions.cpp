// Field checks of the choose-movement dialog's options and the date forms.
#include "setup/sessionoptions.h"

#include "testapp.h"

#include <gtest/gtest.h>

// Inputs and expected results sit together in tables, so a new case is one more row. The two board
// figures are chained: the largest number per round is worked out first and then handed on as the
// upper limit for the starting value. Typed fields come back as a verdict with a value and a
// message, while typed dates come back as an optional date. The dates that leave out the year also
// need the program's clock, so their test sets up an application first.
TEST(SessionOptions, BoardsPerRoundLimitsAndStart)
{
    struct Case {
        int sets;
        bool teams;
        int prefMax;
        int rounds;
        int largest;
        int start;
    } cases[] = {
        {7, false, 26, 7, 7, 3},    // 26 \ 7 = 3, within 50 \ 7
        {7, true, 26, 7, 10, 3},    // teams allow up to 70 \ 7
        {14, false, 26, 13, 3, 2},  // 26 \ 13 = 2
        {7, false, 10, 7, 7, 2},    // below 2 becomes 2
        {2, false, 60, 2, 25, 25},  // above the largest becomes the largest
    };
    for (const Case &c : cases) {
        const int largest = LargestBoardsPerRound(c.sets, c.teams);
        EXPECT_EQ(largest, c.largest) << c.sets;
        EXPECT_EQ(PreferredBoardsPerRound(c.prefMax, c.rounds, largest), c.start) << c.sets;
    }
}

TEST(SessionOptions, FieldChecks)
{
    // The checks run while the table is being filled, so each row already holds its outcome when
    // the loop starts. With two winners the pair number is typed within its own direction:
    // East-West 3 of 10 becomes 13, North-South 3 stays 3. With one winner the numbers run on to
    // 20, so 13 is taken as typed.
    struct Case {
        const char *what;
        FieldCheck got;
        bool ok;
        int value;
        const char *message;
    } cases[] = {
        {"bpr 0", CheckBoardsPerRound("0", 7), false, 0, "Boards per round must be between 0 and 7"},
        {"bpr 7", CheckBoardsPerRound("7", 7), true, 7, ""},
        {"bpr 8", CheckBoardsPerRound("8", 7), false, 0, "Boards per round must be between 0 and 7"},
        {"bpr text", CheckBoardsPerRound("x", 7), false, 0, "Boards per round must be between 0 and 7"},
        {"bpr 2.5", CheckBoardsPerRound("2.5", 7), true, 2, ""},
        {"rounds 1", CheckRoundsToPlay("1", 7), false, 0, "The number of rounds must be between 2 and 7"},
        {"rounds 7", CheckRoundsToPlay("7", 7), true, 7, ""},
        {"rounds 8", CheckRoundsToPlay("8", 7), false, 0, "The number of rounds must be between 2 and 7"},
        {"rounds 2.5", CheckRoundsToPlay("2.5", 7), true, 2, ""},
        {"rounds 1.4", CheckRoundsToPlay("1.4", 7), false, 0, "The number of rounds must be between 2 and 7"},
        {"phantom EW 3, 2 winners", CheckPhantomPair("3", 10, 2, true), true, 13, ""},
        {"phantom NS 3, 2 winners", CheckPhantomPair("3", 10, 2, false), true, 3, ""},
        {"phantom 11, 2 winners", CheckPhantomPair("11", 10, 2, false), false, 0,
         "Pair number must be between 1 and 10"},
        {"phantom 13, 1 winner", CheckPhantomPair("13", 10, 1, false), true, 13, ""},
        {"phantom 21, 1 winner", CheckPhantomPair("21", 10, 1, false), false, 0,
         "Pair number must be between 1 and 20"},
        {"phantom 0", CheckPhantomPair("0", 10, 1, false), false, 0, "Pair number must be between 1 and 20"},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(c.got.ok, c.ok) << c.what;
        // The value counts for accepted input alone; the 0 in a refused row is a filler and is not
        // compared.
        if (c.ok) {
            EXPECT_EQ(c.got.value, c.value) << c.what;
        }
        EXPECT_EQ(c.got.message, QString(c.message)) << c.what;
    }
}

TEST(SessionOptions, DatesFromTheFixedForms)
{
    // An invalid QDate in a row means that the text must be refused. 29 February appears twice for
    // that reason: 2028 is a leap year and gives a date, 2026 is not and gives none.
    struct Case {
        const char *typed;
        QDate date;  // invalid: refused
    } cases[] = {
        {"14/12/2026", QDate(2026, 12, 14)},
        {"14/12/26", QDate(2026, 12, 14)},
        {"4-1-2027", QDate(2027, 1, 4)},
        {"14.12.2026", QDate(2026, 12, 14)},
        {"14 December 2026", QDate(2026, 12, 14)},
        {"14 dec 2026", QDate(2026, 12, 14)},
        {"Monday 14 December 2026", QDate(2026, 12, 14)},
        {"2026-12-14", QDate(2026, 12, 14)},
        {"29/02/2028", QDate(2028, 2, 29)},
        {"31/02/2026", QDate()},
        {"29/02/2026", QDate()},
        {"14 Decembre 2026", QDate()},
        {"12/2026", QDate()},
        {"tomorrow", QDate()},
        {"", QDate()},
    };
    for (const Case &c : cases) {
        const auto got = ParseSessionDate(c.typed);
        if (c.date.isValid()) {
            // ASSERT rather than EXPECT, since the next line dereferences the optional; a failure
            // here also ends the test before the remaining rows.
            ASSERT_TRUE(got.has_value()) << c.typed;
            EXPECT_EQ(*got, c.date) << c.typed;
        } else {
            EXPECT_FALSE(got.has_value()) << c.typed;
        }
    }
}

// The forms the system's own date reading also takes: no year (this year by
// the program's clock) and the month's name first.
TEST(SessionOptions, DatesWithoutYearOrMonthFirst)
{
    // Must exist before the loop parses anything, because "14 May" becomes 14 May 2026 through
    // this clock.
    TestApp app;  // the clock says 14 December 2026
    struct Case {
        const char *typed;
        QDate date;  // invalid: refused
    } cases[] = {
        {"14 May", QDate(2026, 5, 14)},
        {"14 may", QDate(2026, 5, 14)},
        {"14th May", QDate(2026, 5, 14)},
        {"14/5", QDate(2026, 5, 14)},
        {"May 14 2024", QDate(2024, 5, 14)},
        {"May 14, 2024", QDate(2024, 5, 14)},
        {"December 1 26", QDate(2026, 12, 1)},
        {"May 14", QDate(2026, 5, 14)},
        {"29 Feb", QDate()},  // 2026 is no leap year
        {"May 32 2024", QDate()},
        {"Mai 14 2024", QDate()},
        {"14", QDate()},
        {"May", QDate()},
    };
    for (const Case &c : cases) {
        const auto got = ParseSessionDate(c.typed);
        if (c.date.isValid()) {
            ASSERT_TRUE(got.has_value()) << c.typed;
            EXPECT_EQ(*got, c.date) << c.typed;
        } else {
            EXPECT_FALSE(got.has_value()) << c.typed;
        }
    }
}

TEST(SessionOptions, DateTexts)
{
    // A single-digit day shows the difference between the two forms: 4 against 04.
    EXPECT_EQ(DateLong(QDate(2026, 3, 4)), "4 March 2026");
    EXPECT_EQ(DateLongPadded(QDate(2026, 3, 4)), "04 March 2026");
    EXPECT_EQ(InvalidDateMessage(QDate(2026, 12, 14)),
              "That is not a valid date\nEnter date in the form 14/12/2026");
}
