// Files sent to the desktop trash and brought back.
#include "setup/trashedfiles.h"
#include "printqstring.h"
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
// stays where it is: it is not moved off into the working folder. Trying
// again would fail the same way, so the director is told why and may delete
// the file outright instead.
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

    const QString question = "Unable to send the file " + a + " to the Recycle bin\n" + error +
                             "\nDo you wish to delete it permanently?";
    app.prompter.answer(Answer::No);
    EXPECT_FALSE(TrashAsking(a, trashed));
    EXPECT_EQ(app.prompter.texts(), QStringList{question});
    EXPECT_EQ(app.prompter.shown.back().buttons, Buttons::YesNoDefaultNo);
    EXPECT_EQ(bytes(a), "first");

    app.prompter.clear();
    app.prompter.answer(Answer::Yes);
    app.prompter.answer(Answer::No);  // should the question come again
    EXPECT_TRUE(TrashAsking(a, trashed));
    EXPECT_EQ(app.prompter.texts(), QStringList{question});
    EXPECT_FALSE(QFile::exists(a));
    EXPECT_TRUE(trashed.isEmpty());
    EXPECT_TRUE(QDir(work.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot).isEmpty());
}

}  // namespace
