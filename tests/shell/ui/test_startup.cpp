// The start-up sequence: its progress lines, the second-copy question, the
// members file made when missing, the update check and the hand-over to the
// main window.
#include "shellfixture.h"

#include "members/membersfile.h"
#include "setup/movementlist.h"
#include "core/codec.h"
#include "core/utilities.h"
#include "shell/ui/startup.h"
#include "shell/ui/updater.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <unistd.h>

namespace {

QStringList progressLines()
{
    QStringList out;
    // The guard gives an empty list when no start window exists, so a test can call this at any
    // point, also after a run that ended early.
    if (!StartWindowExists())
        return out;
    auto *list = TheStartWindow()->lstLog;
    for (int i = 0; i < list->count(); ++i)
        out << list->item(i)->text();
    return out;
}

// Counts every showing of a widget of the given name.
class ShowCounter : public QObject {
public:
    // The filter sits on the application object, so it sees the events of every widget, including
    // those made later. It counts from this moment on, so the counter must exist before Main()
    // runs.
    explicit ShowCounter(const QString &name) : name_(name) { qApp->installEventFilter(this); }
    ~ShowCounter() override { qApp->removeEventFilter(this); }
    bool eventFilter(QObject *o, QEvent *e) override
    {
        if (e->type() == QEvent::Show && o->objectName() == name_)
            ++shows;
        // False passes the event on to its receiver. True would swallow it, and the counter would
        // change the behaviour it measures.
        return false;
    }
    int shows = 0;

private:
    QString name_;
};

class Startup : public ShellTest {
protected:
    // The folder stored here and the address in versionUrl() must agree: the update cases serve
    // their file under versionUrl(), while the program builds its addresses from this setting.
    void SetUp() override
    {
        ShellTest::SetUp();
        set("Update", "Folder", "https://updates.test/");
    }
    QString versionUrl() const { return "https://updates.test/ostwynversion.txt"; }
};

}  // namespace

TEST_F(Startup, WithoutUpdateCheckTheListBeginsWithTheMembersLines)
{
    set("Club", "AutoUpdate", "0");
    Main();
    const QString path = app.dataFolder() + "/Membersh.dat";
    EXPECT_EQ(progressLines(), (QStringList{"Creating members database", "Reading members database - " + path}));
    EXPECT_TRUE(http.requested.isEmpty());
    // The new file: the header in print zones, then 200 rows of 12 commas.
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    QStringList lines = DecodeText(f.readAll()).split("\r\n");
    // Each zone is 14 characters wide: " 200" and 10 spaces, then " 13" and 11 spaces, so the date
    // starts at offset 28. The date is a literal, so the test needs the program's date to stand
    // still at that day.
    EXPECT_EQ(lines[0], " 200" + QString(10, ' ') + " 13" + QString(11, ' ') + "14/12/2026");
    // One header, 200 rows and the empty piece make 202.
    EXPECT_EQ(lines.size(), 202);  // the last line end leaves an empty piece
    // Twelve commas separate 13 empty fields, the column count given in the header.
    EXPECT_EQ(lines[1], QString(12, ','));
    EXPECT_EQ(lines[200], QString(12, ','));
    EXPECT_EQ(TheMembers().NumMembers, 200);
    // A name is the second and third fields joined by a space, so two empty fields still leave the
    // space.
    EXPECT_EQ(TheMembers().MemberNames.value(1), " ");
    EXPECT_EQ(TheMembers().MemberEBU.value(200), "0");
    // The launch button waits for the user.
    EXPECT_TRUE(TheStartWindow()->cmdLaunch->isVisible());
    EXPECT_EQ(TheMainWindow(), nullptr);
    EXPECT_EQ(TheStartWindow()->lblVer->text(), "Version 1.0.00");
}

TEST_F(Startup, AnExistingMembersFileIsOnlyRead)
{
    set("Club", "AutoUpdate", "0");
    QFile f(app.dataFolder() + "/Membersh.dat");
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // Each row has 13 fields. In the first, field 7 is "3" and field 8 is "007"; in the second,
    // field 7 is "abc" and field 8 is "Guest". Field 7 becomes the handicap and field 8 the number
    // in MemberEBU.
    f.write(" 2             13            01/02/2020\r\nMr,Ann,Lee,,,,3,007,,,,,\r\n,,,,,,abc,Guest,,,,,\r\n");
    f.close();
    Main();
    EXPECT_EQ(progressLines(), QStringList{"Reading members database - " + app.dataFolder() + "/Membersh.dat"});
    const auto &m = TheMembers();
    EXPECT_EQ(m.NumMembers, 2);
    EXPECT_EQ(m.MembersDate, "01/02/2020");
    EXPECT_EQ(m.MemberNames.value(1), "Ann Lee");
    // Leading zeros go: "007" is kept as "7".
    EXPECT_EQ(m.MemberEBU.value(1), "7");
    // The text "Guest" is not a number and turns into this fixed value, whereas an empty field
    // gives "0", as the new file in the test above shows.
    EXPECT_EQ(m.MemberEBU.value(2), "88888888");
    EXPECT_EQ(m.MemberHandicap.value(1).toDouble(), 3.0);
    // "abc" leaves the handicap unset instead of 0, so an unreadable handicap can be told from a
    // real zero.
    EXPECT_FALSE(m.MemberHandicap.value(2).isValid());
}

TEST_F(Startup, SecondCopyIsAskedBeforeAnythingIsTouched)
{
    // Two processes with the program's own name count as a second copy, because one of them is the
    // running program itself.
    processes.processes = {{100, OwnProgramName()}, {101, OwnProgramName()}};
    app.prompter.answer(Answer::No);
    EXPECT_THROW(Main(), ProgramEnded);
    EXPECT_EQ(app.prompter.texts(),
              QStringList{"Talvidor is already running.\r\nAre you really sure you want to run more than one copy "
                          "of the program?"});
    EXPECT_EQ(app.prompter.shown[0].buttons, Buttons::YesNo);
    // These three checks pin the order inside Main(): the question comes before the members file,
    // the year's results folder and the daily log are made.
    EXPECT_FALSE(QFile::exists(app.dataFolder() + "/Membersh.dat"));
    EXPECT_FALSE(QDir(app.dataFolder() + "/RES2026").exists());
    EXPECT_FALSE(DailyLogOpen());
}

TEST_F(Startup, SecondCopyAnsweredYesGoesOn)
{
    set("Club", "AutoUpdate", "0");
    processes.processes = {{100, OwnProgramName()}, {101, OwnProgramName()}};
    app.prompter.answer(Answer::Yes);
    Main();
    EXPECT_TRUE(QFile::exists(app.dataFolder() + "/Membersh.dat"));
    // One copy alone asks nothing.
    app.prompter.clear();
    processes.processes = {{100, OwnProgramName()}};
    Main();
    EXPECT_TRUE(app.prompter.texts().isEmpty());
}

TEST_F(Startup, UpdateCheck)
{
    // The program compares its own 1.0.0 with the first three fields of the file, and the first
    // part that differs decides. So 1,0,1 is offered, while 0,99,999 is older because 0 is below
    // 1. In the row without a date the file holds 1,0,5, yet nothing is offered, since the check
    // stops at the missing date.
    struct Case {
        const char *name;
        bool online;
        QByteArray lastModified;  // "" : the server gives no date
        QByteArray file;          // "" : no update file is served
        QStringList lines;        // the lines before the members lines
        bool asked;
    } cases[] = {
        {"no connection", false, "", "", {"Checking internet", "- not connected"}, false},
        {"server gives no date", true, "", "1,0,5,notes",
         {"Checking internet", "- connected", "- contacting Talvidor website",
          "- can't access Talvidor website at present"},
         false},
        {"empty information file", true, "Thu, 17 Dec 2026 03:00:00 GMT", "x",
         {"Checking internet", "- connected", "- contacting Talvidor website", "Update information could not be found"},
         false},
        {"same version", true, "Thu, 17 Dec 2026 03:00:00 GMT", "1,0,0,Nothing new",
         {"Checking internet", "- connected", "- contacting Talvidor website", "Checking for updates",
          "Your version of Ostwyn Teams Talvidor is up-to-date"},
         false},
        {"higher revision", true, "Thu, 17 Dec 2026 03:00:00 GMT", "1,0,1,Faster, safer\r\nSecond line",
         {"Checking internet", "- connected", "- contacting Talvidor website", "Checking for updates",
          "Version 1.0.1 is available for download"},
         true},
        {"a higher minor version beats a large revision", true, "Thu, 17 Dec 2026 03:00:00 GMT", "0,99,999,x",
         {"Checking internet", "- connected", "- contacting Talvidor website", "Checking for updates",
          "Your version of Ostwyn Teams Talvidor is up-to-date"},
         false},
    };
    for (const auto &c : cases) {
        // Without this, a row that serves no file would still find the answer of the row before.
        http.canned.clear();
        http.online = c.online;
        if (!c.file.isEmpty())
            http.serveFile(versionUrl(), c.file, c.lastModified);
        app.prompter.clear();
        // No is queued for every row, also where no question is expected; a question asked by
        // mistake then shows up in the last check of the loop.
        app.prompter.answer(Answer::No);
        // A version.txt left by an earlier row must not influence the next one.
        QFile::remove(app.dataFolder() + "/version.txt");
        Main();
        QStringList lines = progressLines().mid(0, c.lines.size());
        EXPECT_EQ(lines.join("|").toStdString(), c.lines.join("|").toStdString()) << c.name;
        // The next line must already belong to the members step, so no extra update line can slip
        // in. The first pass may create the file and later ones only read it; both texts contain
        // these words. value() gives an empty string past the end, so a list that is too short
        // fails here without a crash.
        EXPECT_TRUE(progressLines().value(c.lines.size()).contains("members database"))
            << c.name << progressLines().join("|").toStdString();
        EXPECT_EQ(!app.prompter.texts().isEmpty(), c.asked) << c.name;
    }
    // The question of the last offered version, word for word.
    http.canned.clear();
    // This part relies on http.online still being true from the last row of the table. A row
    // without a connection added at the end would break it.
    http.serveFile(versionUrl(), "1,0,1,Faster, safer\r\nSecond line", "Thu, 17 Dec 2026 03:00:00 GMT");
    app.prompter.clear();
    app.prompter.answer(Answer::No);
    Main();
    // After the three version fields, a comma in the notes starts a new line just as a line end
    // does, and the space after it is dropped: "Faster, safer" becomes two lines.
    EXPECT_EQ(app.prompter.texts().join("|").toStdString(),
              QStringList{"Version 1.0.1 is available for download\r\n\r\nFaster\r\nsafer\r\nSecond line\r\n\r\n"
                          "Do you want to download and install the update?"}.join("|").toStdString());
    // Entry 1 describes the installer. The check fills it in even though the answer was No.
    EXPECT_TRUE(TheUpdate().UpdateFiles[1].LocalPath.endsWith("OstwynUpdate.exe"));
    // The installer's name leads to the user's own update folder, never to the shared temporary folder.
    EXPECT_TRUE(TheUpdate().UpdateFiles[1].LocalPath.startsWith(UpdateDownloadFolder()));
    EXPECT_FALSE(TheUpdate().UpdateFiles[1].LocalPath.startsWith(GetTempFolder()));
    EXPECT_EQ(TheUpdate().UpdateFiles[1].RemoteURL, "https://updates.test/ostwynupdate.exe");
}

TEST_F(Startup, AutoLaunchOpensTheMainWindowWithoutTheLaunchButton)
{
    set("Club", "AutoUpdate", "0");
    set("Club", "AutoLaunch", "-1");
    ShowCounter launchShows("cmdLaunch");
    Main();
    // Looking at the button afterwards would prove nothing, since it is hidden along with its
    // window; only the count reveals a brief showing.
    EXPECT_EQ(launchShows.shows, 0);
    ASSERT_NE(TheMainWindow(), nullptr);
    EXPECT_TRUE(TheMainWindow()->isVisible());
    EXPECT_FALSE(TheStartWindow()->isVisible());
    EXPECT_TRUE(TheStartWindow()->chkAutoLaunch->isChecked());
    EXPECT_EQ(TheMainWindow()->windowTitle(), "Talvidor (ostwyn teams) version 1.0.00");
}

TEST_F(Startup, LaunchButtonHandsOverAndTheBoxStoresAtOnce)
{
    set("Club", "AutoUpdate", "0");
    Main();
    StartWindow *w = TheStartWindow();
    EXPECT_FALSE(w->chkAutoLaunch->isChecked());
    QTest::mouseClick(w->chkAutoLaunch, Qt::LeftButton);
    EXPECT_EQ(get("Club", "AutoLaunch"), "-1");
    QTest::mouseClick(w->chkAutoLaunch, Qt::LeftButton);
    EXPECT_EQ(get("Club", "AutoLaunch"), "0");
    QTest::mouseClick(w->cmdLaunch, Qt::LeftButton);
    EXPECT_FALSE(w->isVisible());
    ASSERT_NE(TheMainWindow(), nullptr);
    EXPECT_TRUE(TheMainWindow()->isVisible());
    // A second start in place keeps the one main window.
    MainWindow *first = TheMainWindow();
    set("Club", "AutoLaunch", "-1");
    // With AutoLaunch on, this run reaches the main window without a click.
    Main();
    EXPECT_EQ(TheMainWindow(), first);
}

TEST_F(Startup, TheDaysLogBeginsWithTheVersionLine)
{
    set("Club", "AutoUpdate", "0");
    Main();
    ASSERT_TRUE(DailyLogOpen());
    const QString path = LogPath();
    // Closing first makes sure the line is on disk before the file is read back.
    CloseDailyLog();
    QFile log(path);
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    EXPECT_EQ(QString::fromLatin1(log.readAll()), "14:05:09 Ostwyn Teams - version 1.0.00\r\n");
}

TEST_F(Startup, FavouritesAreReadOnlyWhenTheFileExists)
{
    set("Club", "AutoUpdate", "0");
    // The marker entry shows whether the list was touched: it must outlast a start without a file,
    // and disappear once a file is read, because reading replaces the list and does not add to it.
    Favourites() = QStringList{"", "KEEP.ME"};
    Main();
    EXPECT_EQ(Favourites(), (QStringList{"", "KEEP.ME"}));
    QFile f(app.dataFolder() + "/favours.dat");
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("MITCH.114\r\nHOWELLF.108\r\n");
    f.close();
    Main();
    EXPECT_TRUE(Favourites().contains("MITCH.114"));
    EXPECT_TRUE(Favourites().contains("HOWELLF.108"));
    EXPECT_FALSE(Favourites().contains("KEEP.ME"));
}

TEST_F(Startup, AMissingScoreTablesFileEndsTheProgram)
{
    set("Club", "AutoUpdate", "0");
    QFile::remove(app.dataFolder() + "/scores.csv");
    EXPECT_THROW(Main(), ProgramEnded);
    // last() may not be called on an empty list, so the test has to stop here if nothing was
    // shown.
    ASSERT_FALSE(app.prompter.texts().isEmpty());
    EXPECT_TRUE(app.prompter.texts().last().startsWith("Cannot find the file "));
}

TEST(MembersFile, ShapesOfFilesRead)
{
    // TheMembers() is shared by the whole test program, so this test puts back an empty table at
    // its end.
    TestApp t;
    TheMembers().MembersPath = t.dataFolder() + "/Membersh.dat";
    struct Case {
        const char *name;
        QByteArray file;
        int rows;
        // The limit lies between 10 and 11 columns: the files with 3 and 10 count as old, those
        // with 11, 13 and 15 do not.
        bool oldFormat;
        // Memory holds at least 13 columns: 3, 10 and 11 are widened to 13, while 15 stays 15.
        int width;  // columns in memory
        QString lastCell;
    } cases[] = {
        {"no rows", " 0             13            01/01/2020\r\n", 0, false, 13, ""},
        {"ten columns", " 1             10            d\r\nMr,Al,Bo,,,,,,,x\r\n", 1, true, 13, "x"},
        {"eleven columns", " 1             11            d\r\n,,,,,,,,,,y\r\n", 1, false, 13, "y"},
        {"fifteen columns", " 1             15            d\r\n,,,,,,,,,,,,,,z\r\n", 1, false, 15, "z"},
        {"fields across lines", " 1             3            d\r\nMr\r\nAl\r\nBo\r\n", 1, true, 13, "Bo"},
    };
    for (const auto &c : cases) {
        QFile f(TheMembers().MembersPath);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(c.file);
        f.close();
        LoadMembersFile();
        const auto &m = TheMembers();
        EXPECT_EQ(m.NumMembers, c.rows) << c.name;
        EXPECT_EQ(m.MembersOldFormat, c.oldFormat) << c.name;
        // Columns count from 1, so the list has one more entry than there are columns.
        EXPECT_EQ(m.Members.size(), c.width + 1) << c.name;
        if (c.rows > 0) {
            // simplified() shrinks the header's runs of spaces to single ones, " 1   15   d" to "1
            // 15 d", so piece 1 is the column count.
            int lastColumn = c.file.split('\n')[0].simplified().split(' ')[1].toInt();
            EXPECT_EQ(m.cell(lastColumn, 1), c.lastCell) << c.name;
        }
    }
    EXPECT_TRUE(t.prompter.texts().isEmpty());
    // The next save writes 13 columns.
    SaveMembersFile(TheMembers(), 1, 13, "d");
    QFile f(TheMembers().MembersPath);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // This builds on the last row of the table, read with 3 columns. Two commas between the names
    // and ten after them make 12, hence 13 fields. The "\r" stays because the split is at "\n"
    // alone.
    EXPECT_EQ(f.readAll().split('\n').value(1), "Mr,Al,Bo" + QByteArray(10, ',') + "\r");
    TheMembers() = MembersTable();
}

TEST(MembersFile, AFileThatCannotBeWrittenIsLeftWhole)
{
    TestApp t;
    QDir(t.dataFolder()).mkdir("locked");
    TheMembers().MembersPath = t.dataFolder() + "/locked/Membersh.dat";
    QFile old(TheMembers().MembersPath);
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write("old");
    old.close();
    // The folder is locked, not the file, which keeps its own write permission. The refusal
    // expected below therefore means that a save needs to create something in the folder before it
    // touches the old file. The execute right stays, as files inside cannot be reached without it.
    QFile::setPermissions(t.dataFolder() + "/locked", QFile::ReadOwner | QFile::ExeOwner);
    TheMembers().clear(13, 2);
    SaveMembersFile(TheMembers(), 2, 13, "d");
    // The rights come back before the checks, because a failing ASSERT leaves the test at once and
    // would leave behind a locked folder that cannot be cleared away.
    QFile::setPermissions(t.dataFolder() + "/locked", QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    if (getuid() != 0) {  // root may write anywhere
        ASSERT_EQ(t.prompter.texts().size(), 1);
        EXPECT_EQ(t.prompter.texts()[0], "Membership file cannot be saved\r\nthe file " + TheMembers().MembersPath +
                                             "\r\nis in use by another program or is read-only");
        ASSERT_TRUE(old.open(QIODevice::ReadOnly));
        EXPECT_EQ(old.readAll(), "old");
    }
    TheMembers() = MembersTable();
}
