// The rules of the number-of-tables dialog.
#include "setup/numberoftables.h"
#include "setupfixture.h"

namespace {

// Checks the rules behind the number-of-tables dialog as plain functions, without opening a
// window. Functions that settle a value write it into the session, taking the clock time and club
// options as arguments, so a case can fix both. Refusals come back as text, and an empty text
// means the user may go on.
class NumberOfTables : public SetupTest {};

TEST_F(NumberOfTables, TheTableOptionsRunInHalfTableSteps)
{
    // Option n stands for 2 + n / 2 tables. A half table counts as a whole one in the session,
    // with a phantom making up the pairs: option 47 is 25.5 tables, stored as 26 tables, the half
    // flag and 52 pairs.
    struct Case {
        int option;
        QString caption;
        int tables, half, pairs;
    };
    const Case cases[] = {{0, "2", 2, 0, 4},
                          {1, QString("2") + QChar(0xBD), 3, 1, 6},
                          {2, "3", 3, 0, 6},
                          {47, QString("25") + QChar(0xBD), 26, 1, 52},
                          {48, "26", 26, 0, 52}};
    for (const Case &c : cases) {
        EXPECT_EQ(TableOptionCaption(c.option), c.caption);
        ChooseTableOption(s, c.option);
        EXPECT_EQ(s.NumTables, c.tables) << c.option;
        EXPECT_EQ(s.HalfTable, c.half) << c.option;
        EXPECT_EQ(s.NumPairs, c.pairs) << c.option;
    }
}

TEST_F(NumberOfTables, ASecondSessionOffersNoMoreTablesThanAreLeft)
{
    // 5 tables left: 2 to 5 (4½ too), not 5½ and up.
    EXPECT_TRUE(TableOptionAllowed(0, 5));
    EXPECT_TRUE(TableOptionAllowed(5, 5));  // 4½
    EXPECT_TRUE(TableOptionAllowed(6, 5));  // 5
    EXPECT_FALSE(TableOptionAllowed(7, 5)); // 5½
    EXPECT_FALSE(TableOptionAllowed(48, 5));
}

TEST_F(NumberOfTables, DateAndTimeOfDayFromTheClock)
{
    struct Case {
        QTime at;
        int yesterday;
        int aftEve;
        QDate date;
        int time;
    };
    const QDate today(2026, 12, 14);
    // The evening, time 2, starts at exactly 18:00 unless AftEve overrides the clock. The limit
    // for counting as yesterday is exclusive: 11:59 gives the day before, 12:00 gives today. Only
    // the date moves back, so 0:30 is still time 1.
    const Case cases[] = {{QTime(17, 59), 0, 0, today, 1},          {QTime(18, 0), 0, 0, today, 2},
                          {QTime(9, 0), 0, 2, today, 2},            {QTime(11, 59), 1, 0, today.addDays(-1), 1},
                          {QTime(12, 0), 1, 0, today, 1},           {QTime(0, 30), 1, 0, today.addDays(-1), 1}};
    for (const Case &c : cases) {
        ClubOptions club;
        club.Yesterday = c.yesterday;
        club.YesterdayUntil = QTime(12, 0);
        club.AftEve = c.aftEve;
        // Marks the date as unsettled, since a settled one would be kept instead of being taken
        // from the clock.
        s.DateKnown = 0;
        TakeSessionDateAndTime(s, QDateTime(today, c.at), club);
        EXPECT_EQ(s.SessionDate, c.date) << c.at.toString().toStdString();
        EXPECT_EQ(s.SessionTime, c.time) << c.at.toString().toStdString();
    }
    // A settled date stays; the club's override still applies.
    ClubOptions evenings;
    evenings.AftEve = 2;
    s.DateKnown = -1;
    s.SessionDate = QDate(2026, 1, 1);
    s.SessionTime = 1;
    TakeSessionDateAndTime(s, QDateTime(today, QTime(10, 0)), evenings);
    EXPECT_EQ(s.SessionDate, QDate(2026, 1, 1));
    EXPECT_EQ(s.SessionTime, 2);
}

TEST_F(NumberOfTables, NextRefusesStratificationWithoutTheRankCodesAndAnEmptyMovementFolder)
{
    s.Stratified = -1;
    s.ShowMPs = 0;  // the check comes before the master-points rule
    EXPECT_EQ(StrataRefusal(s, RankCodesFileFound()),
              "You are missing the rankcodes.csv file\r\nand cannot therefore use stratification");
    // Only the presence of the file counts here: it is created empty, and that is enough to lift
    // the refusal.
    QFile f(App().dataPath("rankcodes.csv"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.close();
    EXPECT_TRUE(StrataRefusal(s, RankCodesFileFound()).isEmpty());

    EXPECT_FALSE(MovementFilesExist());
    EXPECT_EQ(MovementsRefusal(false), "No movements available for this number of tables");
    addMovement("mitch7.ct", "MITCH7.CTM");
    EXPECT_TRUE(MovementFilesExist());
}

TEST_F(NumberOfTables, TheDefaultStrataForTheTimeAndWeekday)
{
    ClubOptions club;
    // Monday (2) evening (2).
    club.StratDef[2][2][0] = "A";
    club.StratDef[2][2][3] = "D";
    s.SessionTime = 2;
    // This date is a Monday, which the club's table numbers 2 whereas QDate::dayOfWeek gives 1.
    s.SessionDate = QDate(2026, 12, 14);
    LoadDefaultStrata(s, club);
    EXPECT_EQ(s.StratCodes[0], "A");
    EXPECT_EQ(s.StratCodes[3], "D");
}

}  // namespace
