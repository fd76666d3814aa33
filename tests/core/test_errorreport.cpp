// The error reporter, the day's log and the program's exit.
#include "core/errorreport.h"
#include "core/settingsstore.h"
#include "testapp.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

namespace {

// Runs error reports, log writes and program exits against a test application whose clock starts
// at 14:05:09 on 14 December 2026. A test opens the day's log, queues the answer to the coming
// message box, then triggers the report or exit. The recorded boxes and the bytes of the log file
// are then compared with the expected text. The open log is program-wide state, so it has to be
// closed before the next test or round starts.
class LogTest : public ::testing::Test {
protected:
    // Options are reached through App().settings, so the store has to be registered before a test
    // opens the log. -1 switches logging on and 0 off.
    LogTest() : store(app.settingsFolder())
    {
        App().settings = &store;
        store.options.AutoLogFile = -1;
    }
    // The destructor's body runs before the members go, so the log closes while the store and the
    // application still exist.
    ~LogTest() override { CloseDailyLog(); }

    // Holds for the starting date only; a test that moves the clock to another day has to build
    // its own path.
    QString logFile() const { return app.dataFolder() + "/RES2026/2026-12-14.log"; }
    // A missing log gives "<no log>", so it can't be mistaken for an empty one.
    QString logText() const
    {
        QFile f(logFile());
        return f.open(QIODevice::ReadOnly) ? QString::fromLatin1(f.readAll()) : QString("<no log>");
    }

    // Must stay above the store, which is built from this object's settings folder.
    TestApp app;
    SettingsStore store;
};

}  // namespace

TEST_F(LogTest, ReportShowsTheErrorAndLogsItWithDashes)
{
    OpenDailyLog("Ostwyn Teams - version 1.0.00");
    app.prompter.answer(Answer::Yes);
    ReportError("frmMain", 13, "Type mismatch", 45);
    ASSERT_EQ(app.prompter.shown.size(), 1u);
    EXPECT_EQ(app.prompter.shown[0].text,
              "frmMain\r\nType mismatch\r\nError no. 13\r\nLine 45\r\nDo you wish to try to continue?");
    EXPECT_EQ(app.prompter.shown[0].buttons, Buttons::YesNo);
    EXPECT_EQ(app.prompter.shown[0].icon, Icon::None);
    EXPECT_EQ(logText(), "14:05:09 Ostwyn Teams - version 1.0.00\r\n"
                         "14:05:09 frmMain - Type mismatch - Error no. 13 - Line 45\r\n");
}

// The line break inside the description becomes " - " too, so an entry stays on one line of the
// log. END is already in the file when the exception reaches the test.
TEST_F(LogTest, NoLogsEndAndEndsTheProgram)
{
    OpenDailyLog("start");
    app.prompter.answer(Answer::No);
    EXPECT_THROW(ReportError("ModTalvidor", 9, "Subscript out of range\r\nsecond line", 7), ProgramEnded);
    EXPECT_EQ(app.prompter.shown.size(), 1u);
    EXPECT_EQ(logText(), "14:05:09 start\r\n"
                         "14:05:09 ModTalvidor - Subscript out of range - second line - Error no. 9 - Line 7\r\n"
                         "14:05:09 END\r\n");
}

TEST_F(LogTest, WithLoggingOffTheReportIsShownAndNoFileTouched)
{
    store.options.AutoLogFile = 0;
    OpenDailyLog("start");
    ReportError("frmMain", 5, "Invalid procedure call or argument", 3);
    EXPECT_EQ(app.prompter.shown.size(), 1u);
    EXPECT_FALSE(QFile::exists(logFile()));
}

TEST_F(LogTest, WritesBeforeTheLogIsOpenAreDropped)
{
    WriteLog("too early");
    OpenDailyLog("start");
    EXPECT_EQ(logText(), "14:05:09 start\r\n");
}

// The second start comes 60 seconds later with no close between, so opening must not cut off what
// the first run wrote.
TEST_F(LogTest, TwoStartsOnOneDayAppendAndANewYearMakesItsFolder)
{
    OpenDailyLog("first run");
    app.clock.advance(60);
    OpenDailyLog("second run");
    EXPECT_EQ(logText(), "14:05:09 first run\r\n14:06:09 second run\r\n");
    EXPECT_EQ(LogPath(), logFile());
    app.clock.set(QDateTime(QDate(2027, 1, 1), QTime(9, 0, 0)));
    OpenDailyLog("new year");
    EXPECT_TRUE(QFile::exists(app.dataFolder() + "/RES2027/2027-01-01.log"));
}

TEST_F(LogTest, ALogThatCannotBeOpenedSwitchesLoggingOffSilently)
{
    // mkpath makes the last part of the path a folder as well, so opening it for writing fails.
    QDir().mkpath(logFile());  // a folder where the file should be
    OpenDailyLog("start");
    EXPECT_EQ(store.options.AutoLogFile, 0);
    EXPECT_FALSE(DailyLogOpen());
    EXPECT_TRUE(app.prompter.shown.empty());
}

TEST_F(LogTest, AFailingWriteIsReportedOnceAndDoesNotLoop)
{
    if (!QFile::exists("/dev/full"))
        GTEST_SKIP() << "no /dev/full";
    QDir().mkpath(app.dataFolder() + "/RES2026");
    // /dev/full can be opened but refuses each write as a full disk does. The year's folder has to
    // exist first, since making a link creates no folders.
    ASSERT_TRUE(QFile::link("/dev/full", logFile()));
    OpenDailyLog("start");
    EXPECT_EQ(store.options.AutoLogFile, 0);
    ASSERT_EQ(app.prompter.shown.size(), 1u);
    EXPECT_TRUE(app.prompter.shown[0].text.startsWith("ModTalvidor\r\n"));
    WriteLog("more");
    // ReportError writes to the log as well, so logging must already be off here. This report adds
    // its own box, the second, and no third one about the log.
    ReportError("frmMain", 13, "Type mismatch", 1);
    EXPECT_EQ(app.prompter.shown.size(), 2u);
}

struct ExitCase {
    int autoShutDown;
    Answer answer;
    bool ends;
    int shutdowns;
};

// No means opposite things in the two modes: with AutoShutDown at -1 it ends the program without a
// shutdown, with 0 it stays in the program.
TEST_F(LogTest, ExitProgramAsksAndEnds)
{
    const QString shutText = "Do you wish to shut down the computer?\nClick Yes to shut down\nClick No to do other work\n"
                             "Click Cancel to continue with Talvidor\n\n(Switch this message off from the Options page)";
    const ExitCase cases[] = {
        {-1, Answer::Cancel, false, 0},
        {-1, Answer::No, true, 0},
        {-1, Answer::Yes, true, 1},
        {0, Answer::No, false, 0},
        {0, Answer::Yes, true, 0},
    };
    for (const auto &c : cases) {
        // Each round has its own application, so the boxes and the shutdown count start from
        // nothing.
        TestApp one;
        SettingsStore s(one.settingsFolder());
        App().settings = &s;
        s.options.AutoLogFile = -1;
        s.options.AutoShutDown = c.autoShutDown;
        OpenDailyLog("start");
        one.prompter.answer(c.answer);
        bool ended = false;
        try {
            ExitProgram();
        } catch (const ProgramEnded &) {
            ended = true;
        }
        EXPECT_EQ(ended, c.ends) << c.autoShutDown << " " << int(c.answer);
        EXPECT_EQ(one.outside.shutdowns, c.shutdowns);
        ASSERT_EQ(one.prompter.shown.size(), 1u);
        if (c.autoShutDown == -1) {
            EXPECT_EQ(one.prompter.shown[0].text, shutText);
            // A stray Enter must not shut the computer down: No is the default.
            EXPECT_EQ(one.prompter.shown[0].buttons, Buttons::YesNoCancelDefaultNo);
            EXPECT_EQ(one.prompter.shown[0].icon, Icon::Question);
        } else {
            EXPECT_EQ(one.prompter.shown[0].text, "Confirm that you wish to exit Talvidor");
            EXPECT_EQ(one.prompter.shown[0].buttons, Buttons::YesNo);
        }
        QFile f(one.dataFolder() + "/RES2026/2026-12-14.log");
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        EXPECT_EQ(QString::fromLatin1(f.readAll()),
                  c.ends ? "14:05:09 start\r\n14:05:09 END\r\n" : "14:05:09 start\r\n");
        // The next round opens a log in another data folder, so this one is closed first.
        CloseDailyLog();
    }
}

// A folder that already exists counts as success and shows no box. With the parent "a" missing the
// call fails with error 76 and leaves no "a" behind.
TEST_F(LogTest, MakeFolderMakesOneLevel)
{
    EXPECT_TRUE(MakeFolder(app.dataFolder() + "/UMS/"));
    EXPECT_TRUE(QDir(app.dataFolder() + "/UMS").exists());
    EXPECT_TRUE(MakeFolder(app.dataFolder() + "/UMS/"));  // already there
    EXPECT_TRUE(app.prompter.shown.empty());
    EXPECT_FALSE(MakeFolder(app.dataFolder() + "/a/b/"));
    EXPECT_FALSE(QDir(app.dataFolder() + "/a").exists());
    ASSERT_EQ(app.prompter.shown.size(), 1u);
    EXPECT_TRUE(app.prompter.shown[0].text.startsWith("modStartUp\r\nPath not found\r\nError no. 76\r\n"));
}
