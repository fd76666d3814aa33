// The safe save: a temporary file renamed over the old one, writes that fail
// part-way, saves killed part-way, and the files beside the saved one.
#include "core/safefile.h"
#include "filesizelimit.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <csignal>
#include <iterator>
#include <sys/resource.h>

namespace {

void Write(const QString &path, const QByteArray &bytes, qint64 ageSeconds = 0)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
    f.flush();
    if (ageSeconds > 0) {
        ASSERT_TRUE(f.setFileTime(QDateTime::currentDateTimeUtc().addSecs(-ageSeconds),
                                  QFileDevice::FileModificationTime));
    }
}

}  // namespace

TEST(SafeFile, SavesWholeAndReadsBack)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("0514S1.TMx");
    ASSERT_TRUE(SaveFileSafely(path, "first").ok);
    ASSERT_TRUE(SaveFileSafely(path, "second").ok);
    EXPECT_EQ(ReadWholeFile(path).value_or(""), "second");
    const SaveResult missing = SaveFileSafely(dir.filePath("none/0514S1.TMx"), "x");
    EXPECT_FALSE(missing.ok);
    EXPECT_TRUE(missing.pathNotFound);
}

// A save touches no other file in its folder, however much its name looks
// like a temporary copy of the saved file: a copy the user keeps by hand is
// often named after the file with a word added, and old or not, it is theirs.
TEST(SafeFile, ASaveTouchesNoOtherFileInItsFolder)
{
    QTemporaryDir dir;
    const qint64 old = 3600;
    Write(dir.filePath("0514S1.TMx"), "saved");
    Write(dir.filePath("0514S2.TMx"), "saved");
    Write(dir.filePath("notes.txt"), "mine");
    const struct {
        const char *name;
        qint64 age;
    } cases[] = {
        {"0514S1.TMx.AbCdEf", old},  {"0514S2.TMx.QwErTy", old}, {"0514s2.tmx.XyZaBc", old},
        {"0514S3.TMx.ZxCvBn", old},  {"0514S1.TMx.GhIjKl", 0},   {"notes.txt.AbCdEf", old},
        {"0514S1.TMx.backup", old},  {"0514S1.TMx.Monday", old}, {"0514S1.TMx.AbCd12", old},
        {"0514S1.TMx.AbCdEfG", old}, {"0514S1.TMx.abcdef", old}, {".0514S1.TMx.AbCdEf", old},
    };
    for (const auto &c : cases)
        Write(dir.filePath(c.name), c.name, c.age);
    ASSERT_TRUE(SaveFileSafely(dir.filePath("0514S1.TMx"), "again").ok);
    ASSERT_TRUE(SaveFileSafely(dir.filePath("0514S2.TMx"), "again").ok);
    for (const auto &c : cases)
        EXPECT_EQ(ReadWholeFile(dir.filePath(c.name)).value_or("gone"), c.name) << c.name;
    EXPECT_EQ(ReadWholeFile(dir.filePath("0514S1.TMx")).value_or(""), "again");
    EXPECT_EQ(ReadWholeFile(dir.filePath("notes.txt")).value_or(""), "mine");
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).size(), 3 + std::size(cases));
}

// What a save killed part-way leaves behind: the program is ended by the
// system in the middle of writing (its file-size limit passed, with the
// signal left to end it). The old file is whole and nothing else is in the
// folder, so there is no stale copy for a later save to clear away.
TEST(SafeFile, ASaveKilledPartWayLeavesNoCopyBehind)
{
    const char *const kFolder = "TALVIDOR_KILLED_SAVE_FOLDER";
    if (qEnvironmentVariableIsSet(kFolder)) {
        struct rlimit none {};
        setrlimit(RLIMIT_CORE, &none);
        std::signal(SIGXFSZ, SIG_DFL);
        struct rlimit limit {};
        getrlimit(RLIMIT_FSIZE, &limit);
        limit.rlim_cur = 2048;
        ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &limit), 0);
        SaveFileSafely(qEnvironmentVariable(kFolder) + "/0514S1.TMx", QByteArray(60000, 'n'));
        ADD_FAILURE() << "the save went on past the file-size limit";
        return;
    }
    QTemporaryDir dir;
    const QByteArray old(1000, 'o');
    Write(dir.filePath("0514S1.TMx"), old);
    QProcess child;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QString::fromLatin1(kFolder), dir.path());
    env.remove(QStringLiteral("GTEST_OUTPUT"));
    child.setProcessEnvironment(env);
    child.setProcessChannelMode(QProcess::MergedChannels);
    child.start(QCoreApplication::applicationFilePath(),
                {QStringLiteral("--gtest_filter=SafeFile.ASaveKilledPartWayLeavesNoCopyBehind")});
    ASSERT_TRUE(child.waitForFinished(10 * 60 * 1000));
    EXPECT_EQ(child.exitStatus(), QProcess::CrashExit) << child.readAll().toStdString();
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"0514S1.TMx"});
    EXPECT_TRUE(ReadWholeFile(dir.filePath("0514S1.TMx")).value_or("") == old);
}

// A write that fails part-way, as on a full disk, after the program handed the
// bytes over: the old file stays byte for byte, no partial copy is left, and
// the save says it failed and why. Files both smaller and larger than the
// write buffer, and a file saved for the first time.
TEST(SafeFile, AWriteThatFailsPartWayLeavesTheOldFileWhole)
{
    if (RunInLimitedChild())
        return;
    const off_t limit = 2048;
    const struct {
        const char *name;
        qsizetype oldSize;  // 0: no file yet
        qsizetype newSize;
    } cases[] = {
        {"small.TMx", 5600, 6000},
        {"large.TMx", 40000, 60000},
        {"grows.TMx", 3000, 20000},
        {"first.TMx", 0, 4096},
    };
    QTemporaryDir dir;
    for (const auto &c : cases) {
        const QString path = dir.filePath(c.name);
        const QByteArray old(c.oldSize, 'o');
        if (c.oldSize > 0)
            Write(path, old);
        SaveResult r;
        {
            FileSizeLimit fsize(limit);
            r = SaveFileSafely(path, QByteArray(c.newSize, 'n'));
        }
        EXPECT_FALSE(r.ok) << c.name;
        EXPECT_EQ(r.error, "File too large") << c.name;
        if (c.oldSize > 0)
            EXPECT_TRUE(ReadWholeFile(path).value_or("gone") == old) << c.name << ": the old file was changed";
        else
            EXPECT_FALSE(QFile::exists(path)) << c.name;
    }
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).size(), 3) << "partial copies left behind";
    // Below the limit the same saves go through.
    FileSizeLimit fsize(1 << 20);
    for (const auto &c : cases) {
        ASSERT_TRUE(SaveFileSafely(dir.filePath(c.name), QByteArray(c.newSize, 'n')).ok) << c.name;
        EXPECT_TRUE(ReadWholeFile(dir.filePath(c.name)).value_or("") == QByteArray(c.newSize, 'n')) << c.name;
    }
}
