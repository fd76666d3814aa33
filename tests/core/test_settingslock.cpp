// Two programs sharing one settings file: each change is made under a lock
// between processes, so no write is lost, a lock that cannot be had is a
// reported failure, and a lock left by a program that was killed is taken over.
#include "core/safefile.h"
#include "core/settingsini.h"
#include "core/settingslock.h"
#include "core/settingsstore.h"
#include "filesizelimit.h"
#include "settingsfaults.h"
#include "testapp.h"

#include <QCoreApplication>
#include <QProcess>
#include <QSettings>

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>
#include <sys/stat.h>

namespace {

// The child's part is chosen by this variable; the others say where.
const char kRole[] = "TALVIDOR_SETTINGS_CHILD";
const char kFolder[] = "TALVIDOR_SETTINGS_CHILD_FOLDER";
const char kApp[] = "TALVIDOR_SETTINGS_CHILD_APP";
const char kPrefix[] = "TALVIDOR_SETTINGS_CHILD_PREFIX";

const int kKeysEach = 300;

bool InChild(const char *role)
{
    return qEnvironmentVariable(kRole) == QLatin1String(role);
}

// Starts this test again in a child copy of this executable, in the given role.
std::unique_ptr<QProcess> StartChild(const char *role, const QString &folder, const QString &app,
                                     const QString &prefix = {})
{
    const ::testing::TestInfo *info = ::testing::UnitTest::GetInstance()->current_test_info();
    auto child = std::make_unique<QProcess>();
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(kRole, QString::fromLatin1(role));
    env.insert(kFolder, folder);
    env.insert(kApp, app);
    env.insert(kPrefix, prefix);
    env.remove(QStringLiteral("GTEST_OUTPUT"));
    child->setProcessEnvironment(env);
    child->setProcessChannelMode(QProcess::MergedChannels);
    child->start(QCoreApplication::applicationFilePath(),
                 {QStringLiteral("--gtest_filter=%1.%2").arg(info->test_suite_name(), info->name())});
    return child;
}

// Waits for a child's line saying it is ready.
bool WaitForLine(QProcess &child, const QByteArray &line)
{
    QByteArray seen;
    while (!seen.contains(line)) {
        if (!child.waitForReadyRead(10 * 60 * 1000))
            return false;
        seen += child.readAll();
    }
    return true;
}

void Say(const char *line)
{
    std::printf("%s\n", line);
    std::fflush(stdout);
}

// Waits for the parent's word on standard input.
void AwaitGo()
{
    char line[16];
    if (!std::fgets(line, sizeof line, stdin))
        ADD_FAILURE() << "no word from the parent";
}

// The holding child's part: takes the lock of the settings file its
// variables name, says so, and holds it until the parent's word.
void HoldTheLockUntilTold()
{
    const SettingsStore store(qEnvironmentVariable(kFolder));
    const SettingsFileLock lock(store.fileName(qEnvironmentVariable(kApp)), 0);
    ASSERT_TRUE(lock.locked()) << lock.error().toStdString();
    Say("locked");
    AwaitGo();
}

std::string Finish(QProcess &child)
{
    EXPECT_TRUE(child.waitForFinished(10 * 60 * 1000));
    const std::string output = child.readAll().toStdString();
    EXPECT_EQ(child.exitStatus(), QProcess::NormalExit) << output;
    EXPECT_EQ(child.exitCode(), 0) << output;
    return output;
}

}  // namespace

// Two programs each save 300 keys of their own into one file, one save per
// key, at the same time: afterwards every one of the 600 keys is in the file,
// read by a new store and by QSettings, and every save said it succeeded.
TEST(SettingsLock, TwoProgramsSavingAtOnceLoseNoKey)
{
    if (InChild("save")) {
        SettingsStore store(qEnvironmentVariable(kFolder));
        const QString app = qEnvironmentVariable(kApp);
        const QString prefix = qEnvironmentVariable(kPrefix);
        Say("ready");
        AwaitGo();
        int failed = 0;
        for (int i = 0; i < kKeysEach; ++i)
            if (!store.save(app, "Club", QStringLiteral("%1%2").arg(prefix).arg(i), QStringLiteral("value %1").arg(i)))
                ++failed;
        EXPECT_EQ(failed, 0) << store.lastError().toStdString();
        return;
    }
    TestApp testApp;
    for (int round = 0; round < 3; ++round) {
        const QString app = QStringLiteral("Orv round %1").arg(round);
        auto first = StartChild("save", testApp.settingsFolder(), app, "First");
        auto second = StartChild("save", testApp.settingsFolder(), app, "Second");
        ASSERT_TRUE(WaitForLine(*first, "ready"));
        ASSERT_TRUE(WaitForLine(*second, "ready"));
        for (QProcess *child : {first.get(), second.get()}) {
            child->write("go\n");
            child->waitForBytesWritten();
        }
        Finish(*first);
        Finish(*second);

        SettingsStore store(testApp.settingsFolder());
        const QString path = store.fileName(app);
        QSettings theirs(path, QSettings::IniFormat);
        int missing = 0;
        for (const char *prefix : {"First", "Second"})
            for (int i = 0; i < kKeysEach; ++i) {
                const QString key = QStringLiteral("%1%2").arg(QLatin1String(prefix)).arg(i);
                const QString value = QStringLiteral("value %1").arg(i);
                if (store.get(app, "Club", key) != value || theirs.value("Club/" + key).toString() != value)
                    ++missing;
            }
        EXPECT_EQ(missing, 0) << "round " << round;
        EXPECT_EQ(store.getAll(app, "Club").size(), 2 * kKeysEach) << "round " << round;
    }
}

// Another program holds the lock and goes on holding it: a write that cannot
// have it in time fails, says why and is reported, and the file stays as it
// was; reading goes on meanwhile. While it is held, the lock file is the
// owner's alone. Once the other program lets go, the same write goes through
// and no lock file is left.
TEST(SettingsLock, ALockThatCannotBeHadInTimeIsAReportedFailure)
{
    if (InChild("hold")) {
        HoldTheLockUntilTold();
        return;
    }
    TestApp testApp;
    SettingsStore store(testApp.settingsFolder());
    App().settings = &store;
    store.chooseSettingsTree(testApp.dataFolder());
    ASSERT_TRUE(store.write("Club", "Name", "Bridge Club"));
    const QString path = store.fileName(store.appName());
    const QByteArray before = ReadWholeFile(path).value_or("");

    auto holder = StartChild("hold", testApp.settingsFolder(), store.appName());
    ASSERT_TRUE(WaitForLine(*holder, "locked"));
    struct stat st {};
    ASSERT_EQ(stat(QFile::encodeName(SettingsFileLock::LockFileName(path)).constData(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);

    store.setLockWait(300);
    EXPECT_FALSE(store.write("Club", "Name", "Another Club"));
    EXPECT_EQ(store.lastError(),
              QStringLiteral("The settings file %1 could not be written: In use by another program").arg(path));
    SaveSetting(AppName(), "Boards", "Min", "20");
    ASSERT_EQ(testApp.prompter.texts().size(), 1);
    EXPECT_TRUE(testApp.prompter.texts()[0].startsWith("ModTalvidor\r\n"));
    EXPECT_TRUE(testApp.prompter.texts()[0].contains("Error no. 75"));
    EXPECT_TRUE(ReadWholeFile(path).value_or("") == before);
    EXPECT_EQ(store.read("Club", "Name"), "Bridge Club");

    holder->write("go\n");
    holder->waitForBytesWritten();
    Finish(*holder);
    EXPECT_TRUE(store.write("Club", "Name", "Another Club")) << store.lastError().toStdString();
    EXPECT_EQ(SettingsStore(testApp.settingsFolder()).get(store.appName(), "Club", "Name"), "Another Club");
    EXPECT_FALSE(QFile::exists(SettingsFileLock::LockFileName(path)));
}

// A program killed while it held the lock leaves its lock file behind; the
// next write sees that no program holds it any more and takes it over at
// once, without waiting for it to grow old.
TEST(SettingsLock, ALockLeftByAKilledProgramIsTakenOver)
{
    if (InChild("hold")) {
        HoldTheLockUntilTold();
        ADD_FAILURE() << "the holder was not killed";
        return;
    }
    TestApp testApp;
    SettingsStore store(testApp.settingsFolder());
    store.chooseSettingsTree(testApp.dataFolder());
    ASSERT_TRUE(store.write("Club", "Name", "Bridge Club"));
    const QString lockFile = SettingsFileLock::LockFileName(store.fileName(store.appName()));

    auto holder = StartChild("hold", testApp.settingsFolder(), store.appName());
    ASSERT_TRUE(WaitForLine(*holder, "locked"));
    holder->kill();
    ASSERT_TRUE(holder->waitForFinished());
    ASSERT_TRUE(QFile::exists(lockFile)) << "the killed program left no lock behind";

    // Far less than the age at which any lock counts as stale.
    store.setLockWait(3000);
    EXPECT_TRUE(store.write("Club", "Name", "Another Club")) << store.lastError().toStdString();
    EXPECT_EQ(store.read("Club", "Name"), "Another Club");
    EXPECT_FALSE(QFile::exists(lockFile));
}

// A settings write that fails is told as a failed save of any file is: the
// cause as the system or the other program gives it, the settings file, the
// number that cause is reported with (61 a full disk, 75 a file another
// program holds) and the line of the caller that asked for the write. On a
// disk so full that not even the lock file can be written, the lock step
// says that the disk is full. The start-up steps that write (the copy of the
// older versions' settings, the re-store of unscrambled passwords) tell the
// same. Nothing reaches the file.
TEST(SettingsLock, AFailedWriteIsToldWithItsFileAndCauseAtTheCallersLine)
{
    if (SettingsLockHolder::HoldIfAsked())
        return;
    if (RunInLimitedChild())
        return;
    enum Fault { LockHeld, TmpfsFull, FileSizeLimited };
    struct Case {
        const char *name;
        Fault fault;
        QString cause;
        int number;
    } cases[] = {
        {"another program holds the lock", LockHeld, "In use by another program", 75},
        {"the disk is full", TmpfsFull, QString::fromLocal8Bit(std::strerror(ENOSPC)), 61},
        {"the file may grow no more", FileSizeLimited, QString::fromLocal8Bit(std::strerror(EFBIG)), 61},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        TestApp testApp;
        SmallTmpfs disk;
        QString folder = testApp.settingsFolder();
        if (c.fault == TmpfsFull) {
            QString why;
            if (!disk.mount("1m", &why)) {
                std::printf("skipped: %s\n", qPrintable(why));
                continue;
            }
            folder = disk.path() + "/settings";
        }
        SettingsStore store(folder);
        App().settings = &store;
        store.chooseSettingsTree(testApp.dataFolder());
        ASSERT_TRUE(store.write("Club", "Name", "Bridge Club"));
        ASSERT_TRUE(store.write("Club", "Notes", QString(2100, 'n')));
        // Older versions' settings to copy, and a password left unscrambled.
        ASSERT_TRUE(store.save(OldAppName, "Club", "Name", "Old Club"));
        ASSERT_TRUE(store.save(OldAppName, "Boards", "Min", "18"));
        ASSERT_TRUE(store.save(OldAppName, "Club", "Notes", QString(2100, 'o')));
        const QString path = store.fileName(store.appName());
        const QByteArray before = ReadWholeFile(path).value_or("");
        // A second data folder of this store's that has no settings yet.
        const QString otherApp = SettingsStore::AppNameFor(testApp.dataFolder() + "/other");
        ASSERT_TRUE(store.save(otherApp, "P2P", "PW", "plain"));
        ASSERT_TRUE(store.save(otherApp, "Club", "Notes", QString(2100, 'n')));
        const QString otherPath = store.fileName(otherApp);
        const QByteArray otherBefore = ReadWholeFile(otherPath).value_or("");

        std::unique_ptr<SettingsLockHolder> holder, otherHolder;
        std::unique_ptr<FileSizeLimit> limit;
        switch (c.fault) {
        case LockHeld:
            holder = std::make_unique<SettingsLockHolder>(path);
            otherHolder = std::make_unique<SettingsLockHolder>(otherPath);
            ASSERT_TRUE(holder->holding()) << holder->output().toStdString();
            ASSERT_TRUE(otherHolder->holding()) << otherHolder->output().toStdString();
            store.setLockWait(200);
            break;
        case TmpfsFull:
            ASSERT_TRUE(disk.fill());
            break;
        case FileSizeLimited:
            limit = std::make_unique<FileSizeLimit>(2048);
            break;
        }
        const int line = __LINE__ + 1;
        SaveSetting(AppName(), "Boards", "Min", "20");
        store.chooseSettingsTree(testApp.dataFolder() + "/new");
        const QString newPath = store.fileName(store.appName());
        store.setAppName(otherApp);
        store.scrambleStoredPasswords();
        limit.reset();

        auto told = [&c](const char *place, const QString &file) {
            return QString::fromLatin1(place) + "\r\n" + c.cause + " for file " + file + "\r\nError no. " +
                   QString::number(c.number) + "\r\nLine ";
        };
        // With the lock held only on the two files, the new folder's file
        // takes the copy.
        QStringList expected{told("ModTalvidor", path) + QString::number(line) + "\r\nDo you wish to try to continue?"};
        if (c.fault != LockHeld)
            expected << told("modStartUp", newPath);
        expected << told("modStartUp", otherPath);
        const QStringList texts = testApp.prompter.texts();
        ASSERT_EQ(texts.size(), expected.size()) << texts.join("|").toStdString();
        EXPECT_EQ(texts[0], expected[0]);
        for (int i = 1; i < expected.size(); ++i)
            EXPECT_TRUE(texts[i].startsWith(expected[i])) << texts[i].toStdString();
        EXPECT_TRUE(ReadWholeFile(path).value_or("") == before);
        EXPECT_TRUE(ReadWholeFile(otherPath).value_or("") == otherBefore);
        App().settings = nullptr;
    }
}
