// The newspaper summary over a week of saved sessions: the week's end, how
// many places are listed, the heading's afternoon or evening, the days and
// times chosen, locked sessions, custom names, the printout and the e-mail.
#include "submissionfixture.h"

#include "core/safefile.h"
#include "engine/resultsfile.h"
#include "engine/sessionlock.h"
#include "members/membersfile.h"
#include "platform/printlayout.h"
#include "submission/newsdays.h"
#include "submission/newssummary.h"

#include <QFileInfo>

namespace {

class News : public SubmissionTest {
protected:
    // A Monday 3-table Mitchell (two winners, six pairs) saved where the
    // summary looks for it.
    void saveMonday()
    {
        setUp("MITCH03.CTM", 3, 2, "Pairs");
        names();
        s.SessionDate = QDate(2026, 12, 14);
        for (int b = 1; b <= 6; ++b)
            for (int r = 1; r <= 3; ++r)
                score(b, r, 100 * ((b * r) % 5) - 120);
        calculate();
        BuildResultsFileName(s);
        QDir().mkpath(QFileInfo(ResultsFilePath(s)).path());
        SaveResultsFile(s);
        ASSERT_EQ(s.SaveOK, -1);
        file = ResultsFilePath(s);
        store->options.ClubName = "Northfield BC";
        LoadNewsDays();
        options.WeekEnding = QDate(2026, 12, 18);
    }
    QString build(PrintLayout *layout = nullptr) { return BuildNewsSummary(s, options, layout, {}); }

    QString file;
    NewsOptions options;
};

}  // namespace

TEST(NewsWeek, EndsOnTheNearestFriday)
{
    EXPECT_EQ(DefaultWeekEnding(QDate(2026, 12, 15)), QDate(2026, 12, 11));  // Tuesday: the Friday before
    EXPECT_EQ(DefaultWeekEnding(QDate(2026, 12, 16)), QDate(2026, 12, 18));  // Wednesday: the coming one
    EXPECT_EQ(DefaultWeekEnding(QDate(2026, 12, 18)), QDate(2026, 12, 18));
    EXPECT_EQ(DefaultWeekEnding(QDate(2026, 12, 19)), QDate(2026, 12, 18));  // Saturday
    EXPECT_EQ(WeekLine(QDate(2026, 12, 18)), "Results for week ending Friday December 18, 2026");
}

TEST(NewsWeek, PlacesListed)
{
    EXPECT_EQ(PlacesToList(0, 14, 1), 5);   // the top third of 14 pairs
    EXPECT_EQ(PlacesToList(4, 16, 2), 2);   // top 4 over two directions
    EXPECT_EQ(PlacesToList(0, 16, 2), 3);
    EXPECT_EQ(PlacesToList(0, 0, 1), 100);
}

TEST_F(News, SummaryOfTheWeek)
{
    saveMonday();
    options.PairsToList = 4;
    const QString text = build();
    const QStringList lines = text.split("\r\n");
    ASSERT_GE(lines.size(), 6);
    EXPECT_EQ(lines[0], "Northfield BC");
    EXPECT_EQ(lines[1], "Results for week ending Friday December 18, 2026");
    EXPECT_EQ(lines[2], "");
    EXPECT_EQ(lines[3], "Monday evening");  // saved on another day: the session's own evening
    EXPECT_TRUE(lines[4].startsWith("NS   1st")) << lines[4].toStdString();
    int ew = -1;
    for (int i = 4; i < lines.size(); ++i)
        if (lines[i].startsWith("EW"))
            ew = i;
    ASSERT_GT(ew, 4);
    // Two places a direction (ties may add one).
    EXPECT_GE(ew - 4, 2);
    EXPECT_LE(ew - 4, 3);
}

TEST_F(News, AfternoonFromTheSessionAndTheChosenTimes)
{
    saveMonday();
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::ReadWrite));
    ASSERT_TRUE(f.setFileTime(QDateTime(QDate(2026, 12, 14), QTime(16, 30)), QFileDevice::FileModificationTime));
    f.close();
    EXPECT_TRUE(build().contains("\r\nMonday afternoon\r\n"));
    // The afternoon unticked: the Monday afternoon session is left out.
    TheNewsDays().NewsDays[1][2] = 0;
    EXPECT_EQ(build(), "Northfield BC\r\nResults for week ending Friday December 18, 2026\r\n");
}

TEST_F(News, MondayEveningUntickedLeavesItOut)
{
    saveMonday();
    TheNewsDays().NewsDays[2][2] = 0;
    EXPECT_EQ(build(), "Northfield BC\r\nResults for week ending Friday December 18, 2026\r\n");
    TheNewsDays().NewsDays[2][2] = 1;
    options.WeekEnding = QDate(2026, 12, 11);  // the week before: no files
    EXPECT_EQ(build(), "Northfield BC\r\nResults for week ending Friday December 11, 2026\r\n");
}

TEST_F(News, LockedSessionIsExcluded)
{
    saveMonday();
    QFile lock(SessionLockFilePath(s));
    ASSERT_TRUE(lock.open(QIODevice::WriteOnly));
    lock.write(QByteArray(20, 'x'));
    lock.close();
    EXPECT_FALSE(build().contains("Monday"));
    EXPECT_TRUE(app.prompter.lastText().startsWith("The following is password protected so will be excluded\n"));
}

TEST_F(News, CustomNamesFromTheMembers)
{
    saveMonday();
    MembersTable &m = TheMembers();
    m.clear(13, 6);
    m.NumMembers = 6;
    m.MemberNames = QStringList{""};
    for (int p = 1; p <= 6; ++p) {
        m.setCell(1, p, "Mrs");
        m.setCell(2, p, QString("Ann%1").arg(p));
        m.setCell(3, p, "Lee");
        m.MemberNames << QString("Ann%1 Lee").arg(p);
    }
    options.custom = true;
    options.parts = {false, false, false, true};
    const QString text = build();
    EXPECT_TRUE(text.contains("Lee and Bob")) << text.toStdString();
    options.parts = {true, true, false, true};
    EXPECT_TRUE(build().contains("Mrs A. Lee and Bob"));
    EXPECT_EQ(GetMemb(m, "Ann3 Lee"), 3);
    EXPECT_EQ(GetMemb(m, "ann3 lee"), 0);
    m = MembersTable();
}

TEST_F(News, PrintedSummary)
{
    saveMonday();
    RecordingPrintSurface surface;
    PrintLayout layout;
    layout.usePrinter(&surface);
    const QString text = build(&layout);
    const QStringList printed = surface.texts();
    ASSERT_GE(printed.size(), 4);
    EXPECT_EQ(printed[0], "NORTHFIELD BC");
    EXPECT_EQ(printed[1], "Results for week ending Friday December 18, 2026");
    EXPECT_TRUE(printed.contains("Monday evening"));
    EXPECT_TRUE(printed.contains("NS"));
    EXPECT_TRUE(surface.ended);
    // Every pair row of the text is printed: place and names on one line.
    const auto ops = surface.textOps();
    for (size_t i = 0; i < ops.size(); ++i)
        if (ops[i].text == "   1st ")
            EXPECT_EQ(ops[i].y, ops[i + 1].y);
    EXPECT_FALSE(text.isEmpty());
}

TEST_F(News, EmailGoesToTheMailProgramWithTheSummary)
{
    store->options.ClubName = "Northfield BC";
    app.prompter.type(QString("sports@paper.example"));
    EmailSummary("the text", "news");
    ASSERT_EQ(app.outside.mails.size(), 1u);
    EXPECT_EQ(app.outside.mails[0].recipients, QStringList{"sports@paper.example"});
    EXPECT_EQ(app.outside.mails[0].subject, "Northfield BC results");
    EXPECT_EQ(app.outside.mails[0].body, "the text");
    EXPECT_EQ(app.prompter.lastText(), "Email complete");
    EXPECT_EQ(GetSetting(AppName(), "Web", "news"), "sports@paper.example");
    // An empty answer sends nothing and keeps the address.
    app.prompter.type(QString());
    EmailSummary("the text", "news");
    EXPECT_EQ(app.outside.mails.size(), 1u);
    EXPECT_EQ(GetSetting(AppName(), "Web", "news"), "sports@paper.example");
}
