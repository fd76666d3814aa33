// The small shared routines and the program's folders.
#include "core/appfolders.h"
#include "core/safefile.h"
#include "core/utilities.h"
#include "filesizelimit.h"
#include "settingsfaults.h"
#include "testapp.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

TEST(Utilities, PadTextAndNumbers)
{
    const std::tuple<const char *, int, const char *> texts[] = {
        {"abc", 5, "  abc"}, {"abcdef", 3, "abcdef"}, {"", 2, "  "}, {"ab", 2, "ab"}, {"ab", -1, "ab"}};
    for (const auto &[t, w, r] : texts)
        EXPECT_EQ(PadText(t, w), QString(r)) << t;
    const std::tuple<double, int, int, const char *> numbers[] = {
        {2.5, 6, 2, "  2.50"}, {7, 3, 0, "  7"}, {-1.25, 6, 1, "  -1.3"}, {0.4, 1, 0, "0"}, {123.456, 2, 1, "123.5"}};
    for (const auto &[n, w, d, r] : numbers)
        EXPECT_EQ(PadNumber(n, w, d), QString(r)) << n;
}

TEST(Utilities, NullToEmptyAndLookup)
{
    EXPECT_EQ(NullToEmpty(Value::null()), Value(QString()));
    EXPECT_TRUE(NullToEmpty(Value()).isEmpty());
    EXPECT_EQ(NullToEmpty(Value(3)), Value(3));
    const QList<Value> keys = {Value("Ann"), Value("Bob"), Value("Cy"), Value("Bob")};
    const QList<Value> values = {Value(10), Value(11), Value(12), Value(13)};
    EXPECT_EQ(LookupParallel(Value("Bob"), 3, keys, values), Value(11));  // the lower index
    EXPECT_EQ(LookupParallel(Value("Ann"), 3, keys, values), Value(QString()));  // index 0 is never looked at
    EXPECT_EQ(LookupParallel(Value("Cy"), 0, keys, values), Value(QString()));
    EXPECT_EQ(LookupParallel(Value("Cy"), 99, keys, values), Value(12));
}

TEST(Utilities, TempFolderEndsInASeparator)
{
    EXPECT_TRUE(GetTempFolder().endsWith('/'));
    EXPECT_TRUE(QDir(GetTempFolder()).exists());
}

TEST(Utilities, DeleteToTrash)
{
    QTemporaryDir home;
    qputenv("XDG_DATA_HOME", home.path().toUtf8());
    const QString path = home.path() + "/0514S1.TMx";
    {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("x");
    }
    EXPECT_EQ(DeleteToRecycleBin(path), 0);
    EXPECT_FALSE(QFile::exists(path));
    EXPECT_NE(DeleteToRecycleBin(path), 0);
    qunsetenv("XDG_DATA_HOME");
}

// With no trash to be had (the desktop's data folder is a file) the file
// stays where it is, not moved off into the working folder.
TEST(Utilities, DeleteToTrashWithoutATrashLeavesTheFile)
{
    QTemporaryDir home, work;
    const QString saved = QDir::currentPath();
    QDir::setCurrent(work.path());
    const QString notAFolder = home.path() + "/not-a-folder";
    const QString path = home.path() + "/0514S1.TMx";
    for (const QString &name : {notAFolder, path}) {
        QFile f(name);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("x");
    }
    qputenv("XDG_DATA_HOME", notAFolder.toUtf8());
    EXPECT_NE(DeleteToRecycleBin(path), 0);
    QString error;
    EXPECT_FALSE(MoveFileToTrash(path, nullptr, &error));
    EXPECT_FALSE(error.isEmpty());
    qunsetenv("XDG_DATA_HOME");
    QDir::setCurrent(saved);
    EXPECT_TRUE(QFile::exists(path));
    EXPECT_TRUE(QDir(work.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot).isEmpty());
}

TEST(Utilities, PrintRightTabsToTheColumn)
{
    TextReport r;
    PrintRightInFile(r, 5, "12");
    PrintRightInFile(r, 10, "7");
    EXPECT_EQ(r.text(), "  12    7");
    PrintRightInFile(r, 4, "99");  // already past column 2: the next line
    EXPECT_EQ(r.text(), "  12    7\r\n 99");
    TextReport s;
    PrintRightInFile(s, 1, "abc");  // a column below 1 counts as 1
    EXPECT_EQ(s.text(), "abc");
}

struct FolderCase {
    QStringList args;
    QString data;
    QString settings;
    bool error;
};

TEST(AppFolders, CommandLine)
{
    qputenv("TALVIDOR_SETTINGS", "/tmp/env-settings");
    const FolderCase cases[] = {
        {{"talvidor"}, "/opt/tv", "/tmp/env-settings", false},
        {{"talvidor", "--data", "/srv/club/"}, "/srv/club", "/tmp/env-settings", false},
        {{"talvidor", "--data=/srv/club", "--settings", "/home/u/s"}, "/srv/club", "/home/u/s", false},
        {{"talvidor", "--settings=/x/y/", "other"}, "/opt/tv", "/x/y", false},
        {{"talvidor", "--data"}, "/opt/tv", "/tmp/env-settings", true},
    };
    for (const auto &c : cases) {
        AppFolders f = ParseAppFolders(c.args, "/opt/tv/");
        EXPECT_EQ(f.programFolder, "/opt/tv");
        EXPECT_EQ(f.dataFolder, c.data) << c.args.join(' ').toStdString();
        EXPECT_EQ(f.settingsFolder, c.settings) << c.args.join(' ').toStdString();
        EXPECT_EQ(!f.error.isEmpty(), c.error);
    }
    // Arguments that are no folder option are left, in order, for the caller.
    EXPECT_EQ(ParseAppFolders({"talvidor", "a.TMx", "--data", "/srv/club", "--settings=/x", "--combine"}, "/opt/tv")
                  .others,
              QStringList({"a.TMx", "--combine"}));
    qunsetenv("TALVIDOR_SETTINGS");
    qunsetenv("XDG_CONFIG_HOME");
    EXPECT_EQ(ParseAppFolders({"talvidor"}, "/opt/tv").settingsFolder, QDir::homePath() + "/.config/talvidor");
}

TEST(AppFolders, AnEmptyDataFolderIsSeededWithoutOverwriting)
{
    TestApp app;
    const QString data = app.dataFolder() + "/club";
    QString error;
    ASSERT_TRUE(SeedDataFolder(data, TALVIDOR_SHIPPED_DATA, &error)) << error.toStdString();
    EXPECT_TRUE(QFile::exists(data + "/scores.csv"));
    EXPECT_TRUE(QDir(data + "/movement").exists());
    {
        QFile f(data + "/scores.csv");
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("club's own");
    }
    ASSERT_TRUE(SeedDataFolder(data, TALVIDOR_SHIPPED_DATA, &error));
    QFile f(data + "/scores.csv");
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), QByteArray("club's own"));

    AppFolders folders;
    folders.programFolder = TALVIDOR_BIN_DIR;
    folders.dataFolder = data;
    InstallAppFolders(folders);
    EXPECT_EQ(App().appFolder, data);
    EXPECT_EQ(App().resFolder, data + "/RES");
    EXPECT_EQ(App().programFolder, QString(TALVIDOR_BIN_DIR));
}

// The terminals' players' names database ships beside the program and comes
// into a new data folder with the other shipped files, never over the club's own.
TEST(AppFolders, TheTerminalsNamesDatabaseIsSeededFromTheProgramFolder)
{
    TestApp app;
    const QString data = app.dataFolder() + "/club";
    const QString names = data + "/Bridgemate/BMPlayerDB.mdb";
    QString error;
    ASSERT_TRUE(SeedDataFolder(data, TALVIDOR_BIN_DIR, &error)) << error.toStdString();
    QFile shipped(QString(TALVIDOR_BIN_DIR) + "/Bridgemate/BMPlayerDB.mdb"), seeded(names);
    ASSERT_TRUE(shipped.open(QIODevice::ReadOnly));
    ASSERT_TRUE(seeded.open(QIODevice::ReadOnly));
    EXPECT_TRUE(seeded.readAll().startsWith(QByteArray("SQLite format 3\0", 16)));
    EXPECT_TRUE(QFile::exists(data + "/scores.csv"));
    seeded.close();
    ASSERT_TRUE(seeded.open(QIODevice::WriteOnly));
    seeded.write("club's own");
    seeded.close();
    ASSERT_TRUE(SeedDataFolder(data, TALVIDOR_BIN_DIR, &error));
    ASSERT_TRUE(seeded.open(QIODevice::ReadOnly));
    EXPECT_EQ(seeded.readAll(), QByteArray("club's own"));
}

// Seeding on a full disk fails and leaves no file cut short, which a later
// start would take for the shipped one; that start seeds it again.
TEST(AppFolders, SeedingOnAFullDiskLeavesNoPartFiles)
{
    if (RunInLimitedChild())
        return;
    TestApp app;
    const QString data = app.dataFolder() + "/club";
    const QString shipped = QString(TALVIDOR_SHIPPED_DATA) + "/scores.csv";
    ASSERT_GT(QFileInfo(shipped).size(), 1024);
    bool seeded = true;
    QString error;
    {
        FileSizeLimit limit(1024);
        seeded = SeedDataFolder(data, TALVIDOR_SHIPPED_DATA, &error);
    }
    EXPECT_FALSE(seeded);
    EXPECT_EQ(error, "The shipped files could not all be copied to " + data);
    EXPECT_FALSE(QFile::exists(data + "/scores.csv"));
    // What was copied before the disk filled up is whole.
    QDirIterator it(data, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString copy = it.next();
        const QString relative = QDir(data).relativeFilePath(copy);
        EXPECT_EQ(ReadWholeFile(copy), ReadWholeFile(QString(TALVIDOR_SHIPPED_DATA) + "/" + relative))
            << relative.toStdString();
    }
    ASSERT_TRUE(SeedDataFolder(data, TALVIDOR_SHIPPED_DATA, &error));
    EXPECT_EQ(ReadWholeFile(data + "/scores.csv"), ReadWholeFile(shipped));
}

namespace {

// Every shipped file the data folder is seeded with, by its path below the
// program folder.
QStringList ShippedFiles()
{
    QStringList files;
    const QDir program(TALVIDOR_BIN_DIR);
    if (program.exists("scores.csv"))
        files << "scores.csv";
    for (const char *folder : {"movement", "Bridgemate"}) {
        QDirIterator it(program.filePath(folder), QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext())
            files << program.relativeFilePath(it.next());
    }
    files.sort();
    return files;
}

}  // namespace

// A new data folder on a disk that fills up while it is seeded: the start
// says so; a second start on the still full disk says so again; once there
// is room, the next start completes the seeding, so every shipped file is
// there whole, however far the first start got (the folders it made prove
// nothing).
TEST(AppFolders, ASeedingCutShortByAFullDiskIsCompletedAtTheNextStart)
{
    SmallTmpfs disk;
    QString why;
    if (!disk.mount("200k", &why))
        GTEST_SKIP() << why.toStdString();
    const QStringList shipped = ShippedFiles();
    ASSERT_GT(shipped.size(), 100);
    ASSERT_TRUE(shipped.contains("Bridgemate/BMPlayerDB.mdb"));
    const QString data = disk.path() + "/club";
    const QString told = "The shipped files could not all be copied to " + data;

    for (int start = 1; start <= 2; ++start) {
        QString error;
        EXPECT_FALSE(SeedDataFolder(data, TALVIDOR_BIN_DIR, &error)) << "start " << start;
        EXPECT_EQ(error, told) << "start " << start;
    }
    ASSERT_TRUE(QDir(data + "/movement").exists()) << "the first start got no way at all";

    ASSERT_TRUE(disk.resize("4m"));
    QString error;
    EXPECT_TRUE(SeedDataFolder(data, TALVIDOR_BIN_DIR, &error)) << error.toStdString();
    QStringList missing, different;
    for (const QString &file : shipped) {
        const auto copy = ReadWholeFile(data + "/" + file);
        if (!copy)
            missing << file;
        else if (*copy != ReadWholeFile(QString(TALVIDOR_BIN_DIR) + "/" + file))
            different << file;
    }
    EXPECT_TRUE(missing.isEmpty()) << missing.join(", ").toStdString();
    EXPECT_TRUE(different.isEmpty()) << different.join(", ").toStdString();
}
