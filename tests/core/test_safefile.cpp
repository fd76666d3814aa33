// The safe save: a temporary file renamed over the old one, writes that fail
// part-way, and the leftovers of saves that were killed before their rename.
#include "core/safefile.h"
#include "filesizelimit.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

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

// A save killed between writing its temporary file and the rename leaves a
// copy named after the file and six random letters. The next save into the
// folder removes such copies of files of its kind that still exist, and
// nothing that might be someone else's.
TEST(SafeFile, NextSaveRemovesLeftoversOfKilledSaves)
{
    QTemporaryDir dir;
    const qint64 old = 3600;
    Write(dir.filePath("0514S1.TMx"), "saved");
    Write(dir.filePath("0514S2.TMx"), "saved");
    Write(dir.filePath("notes.txt"), "mine");
    const struct {
        const char *name;
        qint64 age;
        bool removed;
    } cases[] = {
        {"0514S1.TMx.AbCdEf", old, true},
        {"0514S2.TMx.QwErTy", old, true},    // another file of the same kind
        {"0514s2.tmx.XyZaBc", old, false},   // no such file: the copy may be all there is
        {"0514S3.TMx.ZxCvBn", old, false},   // no such file either
        {"0514S1.TMx.GhIjKl", 0, false},     // another program's save in flight
        {"notes.txt.AbCdEf", old, false},    // not a file of this kind
        {"0514S1.TMx.backup", old, false},   // a name someone chose
        {"0514S1.TMx.AbCd12", old, false},
        {"0514S1.TMx.AbCdEfG", old, false},
    };
    for (const auto &c : cases)
        Write(dir.filePath(c.name), "left over", c.age);
    ASSERT_TRUE(SaveFileSafely(dir.filePath("0514S1.TMx"), "again").ok);
    for (const auto &c : cases)
        EXPECT_EQ(QFile::exists(dir.filePath(c.name)), !c.removed) << c.name;
    EXPECT_EQ(ReadWholeFile(dir.filePath("0514S1.TMx")).value_or(""), "again");
    EXPECT_EQ(ReadWholeFile(dir.filePath("0514S2.TMx")).value_or(""), "saved");
    EXPECT_TRUE(QFile::exists(dir.filePath("notes.txt")));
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
