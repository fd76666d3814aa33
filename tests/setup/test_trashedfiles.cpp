// Files sent to the desktop trash and brought back.
#include "setup/trashedfiles.h"
#include "setupfixture.h"

#include <QDir>
#include <QTemporaryDir>

namespace {

class TrashedFiles : public SetupTest {
protected:
    void SetUp() override
    {
        SetupTest::SetUp();
        qputenv("XDG_DATA_HOME", home.path().toUtf8());
        saved = QDir::currentPath();
        QDir::setCurrent(work.path());
    }
    void TearDown() override
    {
        QDir::setCurrent(saved);
        qunsetenv("XDG_DATA_HOME");
    }
    QString file(const QString &name, const QByteArray &bytes)
    {
        const QString path = app.dataFolder() + "/" + name;
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
        return path;
    }
    static QByteArray bytes(const QString &path)
    {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    QTemporaryDir home;
    QTemporaryDir work;  // the program's working folder
    QString saved;
};

TEST_F(TrashedFiles, SentAndBroughtBack)
{
    const QString a = file("a.TMx", "first"), b = file("b.han", "second");
    QList<TrashedFile> trashed;
    ASSERT_TRUE(Trash(a, trashed));
    ASSERT_TRUE(TrashAsking(b, trashed));
    EXPECT_FALSE(QFile::exists(a));
    EXPECT_EQ(QDir(home.path() + "/Trash/files").entryList(QDir::Files, QDir::Name), QStringList({"a.TMx", "b.han"}));
    Untrash(trashed);
    EXPECT_EQ(bytes(a), "first");
    EXPECT_EQ(bytes(b), "second");
    EXPECT_TRUE(QDir(home.path() + "/Trash/files").entryList(QDir::Files).isEmpty());
    EXPECT_TRUE(QDir(home.path() + "/Trash/info").entryList(QDir::Files).isEmpty());
}

// With no trash to be had (the desktop's data folder is a file) the file
// stays where it is: it is not moved off into the working folder.
TEST_F(TrashedFiles, NoTrashLeavesTheFileInPlace)
{
    const QString a = file("a.TMx", "first");
    const QString notAFolder = file("not-a-folder", "");
    qputenv("XDG_DATA_HOME", notAFolder.toUtf8());
    QList<TrashedFile> trashed;
    QString error;
    EXPECT_FALSE(Trash(a, trashed, &error));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_TRUE(trashed.isEmpty());
    EXPECT_EQ(bytes(a), "first");
    EXPECT_TRUE(QDir(work.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot).isEmpty());

    app.prompter.answer(Answer::No);
    EXPECT_FALSE(TrashAsking(a, trashed));
    EXPECT_EQ(app.prompter.lastText(), "Unable to delete the file " + a + "\nDo you wish to try again?");
    EXPECT_EQ(bytes(a), "first");
}

}  // namespace
