// News days: the file written on first use, a weekday's evening left out,
// only the value 1 including a session, and a damaged file.
#include "submission/newsdays.h"
#include "testapp.h"

#include "core/inifile.h"
#include "core/safefile.h"

#include <QFile>
#include <gtest/gtest.h>

namespace {

QStringList FileLines()
{
    const auto bytes = ReadWholeFile(NewsIniPath());
    return bytes ? QString::fromLatin1(*bytes).split("\r\n") : QStringList();
}

void Write(const QByteArray &bytes)
{
    QFile f(NewsIniPath());
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

}  // namespace

TEST(NewsDays, FirstUseWritesFourteenOnes)
{
    TestApp app;
    TheNewsDays() = NewsDaysTable();
    LoadNewsDays();
    const QStringList lines = FileLines();
    ASSERT_EQ(lines.size(), 15);  // fourteen lines, each ended
    for (int i = 0; i < 14; ++i)
        EXPECT_EQ(lines[i], "1") << i;
    EXPECT_EQ(lines[14], "");
    EXPECT_TRUE(NewsDayIncluded(QDate(2026, 12, 14)));
}

TEST(NewsDays, MondayEveningIsLineNine)
{
    TestApp app;
    LoadNewsDays();
    TheNewsDays().NewsDays[2][2] = 0;  // evening, Monday
    WriteNewsIni();
    const QStringList lines = FileLines();
    EXPECT_EQ(lines[8], "0");
    EXPECT_EQ(lines.count("1"), 13);
    TheNewsDays() = NewsDaysTable();
    LoadNewsDays();
    EXPECT_EQ(TheNewsDays().NewsDays[2][2], 0);
    EXPECT_EQ(TheNewsDays().NewsDays[1][2], 1);
}

TEST(NewsDays, OnlyOneIncludesAndDamagedValuesKeepTheirFlag)
{
    TestApp app;
    // Comma-separated values read as well as lines; 2 does not include.
    Write("2,0,0,0,0,0,0\r\n0\r\n2\r\n0\r\n0\r\n0\r\n0\r\n0\r\n");
    LoadNewsDays();
    EXPECT_EQ(TheNewsDays().NewsDays[1][1], 2);
    EXPECT_EQ(TheNewsDays().NewsDays[2][2], 2);
    EXPECT_FALSE(NewsDayIncluded(QDate(2026, 12, 13)));  // a Sunday
    EXPECT_FALSE(NewsDayIncluded(QDate(2026, 12, 14)));  // a Monday
    // A short, damaged file: each bad value is reported and keeps its flag.
    TheNewsDays().NewsDays[2][7] = 1;
    Write("1\r\nx\r\n1\r\n");
    LoadNewsDays();
    EXPECT_EQ(TheNewsDays().NewsDays[1][1], 1);
    EXPECT_EQ(TheNewsDays().NewsDays[1][3], 1);
    EXPECT_EQ(TheNewsDays().NewsDays[2][7], 1);
    EXPECT_GE(app.prompter.shown.size(), 12u);  // the bad value and the eleven missing ones
}

// A number too large for a flag is refused as the other damaged values are,
// and says what is wrong with it.
TEST(NewsDays, ANumberBeyondAFlagIsAnOverflow)
{
    TestApp app;
    TheNewsDays() = NewsDaysTable();
    TheNewsDays().NewsDays[1][2] = 1;
    Write("1\r\n1e+87\r\n1\r\n1\r\n1\r\n1\r\n1\r\n1\r\n1\r\n1\r\n1\r\n1\r\n1\r\n1\r\n");
    LoadNewsDays();
    EXPECT_EQ(TheNewsDays().NewsDays[1][2], 1);
    ASSERT_EQ(app.prompter.shown.size(), 1u);
    EXPECT_TRUE(app.prompter.shown[0].text.startsWith("frmNews\r\nOverflow\r\nError no. 6\r\n"))
        << app.prompter.shown[0].text.toStdString();
}

TEST(NewsDays, OneTableAndOneFileForTheToolkitAndTheNewsDays)
{
    TestApp app;
    // Flags set through the toolkit's table and written by its writer read
    // back the same through the news days, and the other way round.
    for (int pattern = 0; pattern < 3; ++pattern) {
        auto flag = [&](int t, int d) { return (7 * t + d + pattern) % 3 == 0 ? 0 : 1; };
        for (int t = 1; t <= 2; ++t)
            for (int d = 1; d <= 7; ++d)
                NewsDays()[t][d] = flag(t, d);
        WriteNewsIni();
        const QStringList lines = FileLines();
        ASSERT_EQ(lines.size(), 15) << pattern;
        for (int t = 1; t <= 2; ++t)
            for (int d = 1; d <= 7; ++d) {
                EXPECT_EQ(lines[7 * (t - 1) + d - 1], QString::number(flag(t, d))) << pattern;
                TheNewsDays().NewsDays[t][d] = 9;
            }
        EXPECT_EQ(NewsDays()[1][1], 9) << "one table";
        LoadNewsDays();
        for (int t = 1; t <= 2; ++t)
            for (int d = 1; d <= 7; ++d)
                EXPECT_EQ(NewsDays()[t][d], flag(t, d)) << pattern << " " << t << " " << d;
    }
    EXPECT_TRUE(app.prompter.shown.empty());
    TheNewsDays() = NewsDaysTable();
}
