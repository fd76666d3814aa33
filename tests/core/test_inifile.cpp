// The program's ini file and the newspaper-summary flags file.
#include "core/inifile.h"
#include "core/safefile.h"
#include "core/scoretables.h"
#include "core/settingsstore.h"
#include "filesizelimit.h"
#include "settingsfaults.h"
#include "testapp.h"

#include <QFile>
#include <gtest/gtest.h>

namespace {

// Checks how the ini file, the settings store and the program-wide movement table feed each other
// at start-up and on saving. A test first plants a file or stored values, then calls start() to
// load the options and built-in movements, and only then reads or saves the ini file. Results are
// judged by the bytes on disk, the options, the table and the message boxes shown.
class IniTest : public ::testing::Test {
protected:
    IniTest() : store(app.settingsFolder())
    {
        App().settings = &store;
        store.chooseSettingsTree(app.dataFolder());
    }
    ~IniTest() override { SetDefaultMovements(); }  // the tables are program-wide
    // Kept out of the constructor because readSettings loads what the store holds at that moment:
    // values a test wants in the options must be written before this call.
    void start()
    {
        store.readSettings();
        FillFixedTables();
    }
    QString iniPath() const { return app.dataFolder() + "/talvidor.ini"; }
    QByteArray iniBytes() const
    {
        QFile f(iniPath());
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<none>");
    }
    // QFile::copy doesn't overwrite, so this has to come before anything writes the ini file.
    void useFixture(const QString &name) { ASSERT_TRUE(QFile::copy(TestApp::testData("shell/" + name), iniPath())); }

    TestApp app;
    SettingsStore store;
};

// Builds the expected file byte for byte: the quoted name, the range 4,52, one quoted line for
// each of the 49 slots, then the options line with zero first and trav third. A changedPairs of 0
// leaves the built-in movements as they are.
QByteArray StandardIni(const QString &name, int zero, int trav, int changedPairs = 0, const QString &changed = {})
{
    // 53 empty strings, so that slots 0 to 52 can be indexed directly; those without a built-in
    // movement are written as "".
    QStringList defaults(53);
    const char *builtIn[] = {"HOWELLF.106",  "HOWELLF.108",  "HOWELLF.108",  "HOWELLF.110",  "HOWELLF.110",
                             "HOWELLTQ.112", "MITCHSHR.112", "HOWELLF.114",  "MITCH.114",    "HOWELLTQ.116",
                             "MITCHSHR.116", "HOWELLTQ.118", "MITCH.118",    "HOWELLTQ.120", "MITCHSKP.120",
                             "HOWELLTQ.122", "HOWELLTQ.122", "HOWELLTQ.124", "MITCHSHR.124", "MITCH.126",
                             "MITCH.126",    "MITCHSHR.128", "MITCHSKP.128", "EWING.129",    "MITCH.130",
                             "EWING.131",    "MITCHSKP.132", "MITCH.134",    "MITCH.134"};
    // The array starts at slot 6, so slot 24 takes builtIn[18], MITCHSHR.124.
    for (int p = 6; p <= 34; ++p)
        defaults[p] = builtIn[p - 6];
    if (changedPairs)
        defaults[changedPairs] = changed;
    QString s = "\"" + name + "\"\r\n4,52\r\n";
    for (int p = 4; p <= 52; ++p)
        s += "\"" + defaults[p] + "\"\r\n";
    s += QString("%1,0,%2,0,0,0\r\n").arg(zero).arg(trav);
    return s.toLatin1();
}

}  // namespace

// With no ini file there, reading writes the standard one and shows no box.
TEST_F(IniTest, FirstStartWritesTheFile)
{
    start();
    ReadIniFile();
    EXPECT_EQ(iniBytes(), StandardIni("", 0, 2));
    EXPECT_EQ(store.options.OmitTrailingZero, 0);
    EXPECT_EQ(store.read("Club", "Zero", "never"), "never");  // nothing is stored
    EXPECT_TRUE(app.prompter.shown.empty());
}

TEST_F(IniTest, MakeDefaultRewritesOnlyThatSlot)
{
    start();
    ReadIniFile();
    // Changes the program-wide table itself, which the save then writes out whole; slot 7 is the
    // fourth line after the range.
    DefaultMovement()[7] = "MITCH.107";
    SaveIniSettings();
    EXPECT_EQ(iniBytes(), StandardIni("", 0, 2, 7, "MITCH.107"));
}

TEST_F(IniTest, NameAndOptionsAreTakenOnceWhileTheStoreNeverHeldThem)
{
    useFixture("talvidor-60.ini");
    start();
    ReadIniFile();
    const ClubOptions &o = store.options;
    EXPECT_EQ(o.UserName, "Sam Scorer");
    EXPECT_EQ(o.OmitTrailingZero, 0);  // 5 is not a flag
    EXPECT_EQ(o.TravOption, 2);        // 7 is not a style
    EXPECT_EQ(store.read("Club", "UserName"), "Sam Scorer");
    EXPECT_EQ(store.read("Club", "Zero"), "0");
    EXPECT_EQ(store.read("Club", "Trav"), "2");
    // The list ran to 60: every slot exists, the built-in defaults are gone.
    const QStringList &m = DefaultMovement();
    // The file's range decides the size: slots 0 to 60 make 61 entries, against 53 for the
    // built-in table.
    ASSERT_EQ(m.size(), 61);
    for (int p = 0; p <= 3; ++p)
        EXPECT_EQ(m[p], "");
    EXPECT_EQ(m[4], "M4.ABC");
    // An empty entry in the file clears the built-in movement; it doesn't mean "keep the default".
    EXPECT_EQ(m[10], "");  // HOWELLF.110 was the built-in default
    EXPECT_EQ(m[60], "");
    EXPECT_EQ(m[59], "M59.ABC");
    EXPECT_TRUE(app.prompter.shown.empty());
}

// The three values taken from the ini file go to the settings file in one
// write: with another program holding it, the failure is told once, naming
// the file and the cause, and none of them is stored.
TEST_F(IniTest, TheValuesTakenFromTheIniFileAreStoredTogether)
{
    if (SettingsLockHolder::HoldIfAsked())
        return;
    useFixture("talvidor-60.ini");
    start();
    const QString path = store.fileName(store.appName());
    // Gives the settings file some content to compare later. "Name" isn't "UserName", so the ini
    // file's values are still taken.
    ASSERT_TRUE(store.write("Club", "Name", "Bridge Club"));
    const QByteArray before = ReadWholeFile(path).value_or("");
    {
        // The block ends the fault before the settings file is read again below.
        InjectedSettingsFault fault(SettingsFault::LockHeld, store);
        ReadIniFile();
        ASSERT_EQ(app.prompter.texts().size(), 1) << app.prompter.texts().join("|").toStdString();
        EXPECT_TRUE(app.prompter.texts()[0].startsWith(fault.told("modStartUp"))) << app.prompter.texts()[0].toStdString();
    }
    // Comparing the bytes covers Trav as well, which isn't read back by itself.
    EXPECT_TRUE(ReadWholeFile(path).value_or("") == before) << "the settings file was changed";
    EXPECT_EQ(store.read("Club", "Zero", "never"), "never");
    EXPECT_EQ(store.read("Club", "UserName", "never"), "never");
}

// The stored Zero and Trav are enough to keep the ini file's name out, though the store holds no
// UserName.
TEST_F(IniTest, AStoreThatHoldsTheOptionsIgnoresTheIniName)
{
    useFixture("talvidor-60.ini");
    store.write("Club", "Zero", "-1");
    store.write("Club", "Trav", "1");
    start();
    ReadIniFile();
    EXPECT_EQ(store.options.UserName, "");
    EXPECT_EQ(store.options.OmitTrailingZero, -1);
    EXPECT_EQ(store.options.TravOption, 1);
    EXPECT_EQ(DefaultMovement()[4], "M4.ABC");  // the movements are taken in every case
}

// Ten entries from slot 4 on end at slot 13, which leaves 14 to 52: 39 slots with a box each. The
// options line, missing too, adds none.
TEST_F(IniTest, ATruncatedFileReportsEverySlotLeftAndKeepsTheRest)
{
    useFixture("talvidor-truncated.ini");
    start();
    ReadIniFile();
    // 49 slots listed, 10 present.
    ASSERT_EQ(app.prompter.shown.size(), 39u);
    for (const auto &s : app.prompter.shown)
        EXPECT_TRUE(s.text.startsWith("modStartUp\r\nInput past end of file\r\nError no. 62\r\n"));
    const QStringList &m = DefaultMovement();
    EXPECT_EQ(m[13], "CUT.13");
    EXPECT_EQ(m[14], "MITCH.114");  // not read: the built-in default stays
}

TEST_F(IniTest, EmptyFileAndWrongNumbersAreReported)
{
    start();
    {
        QFile f(iniPath());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    // An empty file isn't treated as a first start: it fails once, at its first item.
    ReadIniFile();
    ASSERT_EQ(app.prompter.shown.size(), 1u);
    EXPECT_TRUE(app.prompter.shown[0].text.contains("Error no. 62"));
    // Empties the list so that shown[0] below belongs to the second file.
    app.prompter.clear();
    {
        QFile f(iniPath());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("\"Name\"\r\nfour,6\r\n\"A\"\r\n\"B\"\r\n\"C\"\r\n");
    }
    ReadIniFile();
    ASSERT_GE(app.prompter.shown.size(), 1u);
    EXPECT_TRUE(app.prompter.shown[0].text.contains("Type mismatch\r\nError no. 13"));
}

TEST_F(IniTest, AFailedSaveIsReported)
{
    start();
    // The ini file is saved under appFolder, so a folder that doesn't exist makes the save fail
    // with error 76, and the message names the full path.
    App().appFolder = app.dataFolder() + "/no such folder";
    SaveIniSettings();
    ASSERT_EQ(app.prompter.shown.size(), 1u);
    EXPECT_TRUE(app.prompter.shown[0].text.startsWith("ModTalvidor\r\nPath not found for file " + App().appFolder +
                                                      "/talvidor.ini\r\nError no. 76"))
        << app.prompter.shown[0].text.toStdString();
}

// Saves that fail part-way (a full disk) keep both files as they were, byte
// for byte, and each failure is reported.
TEST_F(IniTest, AFullDiskKeepsTheIniFilesWholeAndIsReported)
{
    if (RunInLimitedChild())
        return;
    start();
    // Both files are first saved in full, to have bytes to compare with after the failed saves.
    NewsDays()[1][3] = 1;
    SaveIniSettings();
    WriteNewsIni();
    const QString newsPath = app.dataFolder() + "/news.ini";
    const QByteArray ini = iniBytes();
    const QByteArray news = ReadWholeFile(newsPath).value_or("");
    // Fourteen flags of three bytes each make 42, so a limit of 16 bytes is sure to cut the next
    // write short.
    ASSERT_GT(news.size(), 16);
    // Both tables are changed before the limited saves; with the same contents, a save that went
    // through would look like one that left the file alone.
    DefaultMovement()[7] = "MITCH.107";
    NewsDays()[2][5] = 1;
    {
        FileSizeLimit limit(16);
        SaveIniSettings();
        WriteNewsIni();
    }
    // The flags are program-wide and the fixture restores only the movements, so they are put back
    // by hand.
    NewsDays()[1][3] = 0;
    NewsDays()[2][5] = 0;
    EXPECT_TRUE(iniBytes() == ini) << "talvidor.ini was changed";
    EXPECT_TRUE(ReadWholeFile(newsPath).value_or("") == news) << "news.ini was changed";
    // A full disk, as the results and members files report it, with the file's name.
    ASSERT_EQ(app.prompter.shown.size(), 2u);
    EXPECT_TRUE(app.prompter.shown[0].text.startsWith("ModTalvidor\r\nFile too large for file " + iniPath() +
                                                      "\r\nError no. 61\r\n"))
        << app.prompter.shown[0].text.toStdString();
    EXPECT_TRUE(app.prompter.shown[1].text.startsWith("ModTalvidor\r\nFile too large for file " + newsPath +
                                                      "\r\nError no. 61\r\n"))
        << app.prompter.shown[1].text.toStdString();
}

// The flags are written row by row with both indexes starting at 1: [1][1] is the first line and
// [2][7] the fourteenth, 7 + 7.
TEST_F(IniTest, NewsIniHoldsFourteenFlags)
{
    NewsDays()[1][1] = 1;
    NewsDays()[2][7] = 1;
    WriteNewsIni();
    QFile f(app.dataFolder() + "/news.ini");
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), QByteArray("1\r\n0\r\n0\r\n0\r\n0\r\n0\r\n0\r\n0\r\n0\r\n0\r\n0\r\n0\r\n0\r\n1\r\n"));
    NewsDays()[1][1] = 0;
    NewsDays()[2][7] = 0;
}
