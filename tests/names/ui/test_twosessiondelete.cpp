// "Delete Session 2" of the two-session window, driven through its named
// controls: where the trash cannot take a file the director is told why and
// chooses, once a file; the terminals database goes with its log files.
#include "../../setup/answeringprompter.h"
#include "../../setup/databaselogs.h"
#include "../../setup/secondfilesystem.h"
#include "../../setup/sessionfiles.h"
#include "printqstring.h"
#include "twosessionfixture.h"

#include "core/settingsstore.h"
#include "names/ui/twosessionwindow.h"
#include "testapp.h"

#include <QDir>
#include <QGroupBox>
#include <QListWidget>
#include <QMap>
#include <QPushButton>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

class DeleteSessionTwo : public ::testing::Test {
protected:
    void SetUp() override
    {
        store.setAppName(SettingsStore::AppNameFor(app.dataFolder()));
        App().settings = &store;
        App().session = &s;
        App().prompter = &prompter;
        Options().Affiliated = 0;
        s.SessionDate = QDate(2026, 12, 14);
        s.NumSessions = 2;
    }
    void TearDown() override
    {
        App().prompter = &app.prompter;
        Options() = options;
    }
    // An event of 14 December: session 1 of one section, session 2 of two,
    // and each session's terminals database with its log files.
    void storeEvent()
    {
        folder = App().resFolder + "2026/";
        WriteSection(1, 1, 1, 3);
        WriteSection(2, 1, 2, 3);
        WriteSection(2, 2, 2, 3);
        for (const QString &bws : {QString("1214S1TMx.bws"), QString("1214S1TW2.bws")})
            for (const char *suffix : {"", "-wal", "-shm"})
                write(folder + bws + suffix, (bws + suffix).toUtf8());
    }
    static void write(const QString &path, const QByteArray &bytes)
    {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
    // The files of the year folder and their bytes.
    QMap<QString, QByteArray> stored() const { return FilesIn(folder); }
    QStringList listed(const TwoSessionWindow &w) const
    {
        QStringList names;
        for (int i = 0; i < w.lstDelete->count(); ++i)
            names << w.lstDelete->item(i)->text();
        return names;
    }

    TestApp app;
    SettingsStore store{app.settingsFolder()};
    ClubOptions options = Options();
    AnsweringPrompter prompter;
    SessionState s;
    QString folder;
};

class DeleteSessionTwoElsewhere : public DeleteSessionTwo, public ::testing::WithParamInterface<Where> {
protected:
    void SetUp() override
    {
        DeleteSessionTwo::SetUp();
        QString why;
        if (!places.set(GetParam(), app.dataFolder(), &why))
            GTEST_SKIP() << why.toStdString();
        ASSERT_TRUE(places.apart());
    }
    // What the director is asked about a file that the trash cannot take.
    QStringList questionsAbout(const QStringList &names) const
    {
        QStringList asked;
        for (const QString &name : names)
            asked << "Unable to send the file " + folder + name + " to the Recycle bin\n" +
                         QString::fromLocal8Bit(std::strerror(EXDEV)) + "\nDo you wish to delete it permanently?";
        return asked;
    }

    TrashElsewhereFolders places;
};

// No keeps the file and goes on with the next, Yes deletes it for good;
// "try again?" is never asked, as trying again would fail for ever. The
// database's log files go or stay with it, never asked about on their own.
// Session 2 is no longer set up afterwards either way; session 1's files
// are not touched.
TEST_P(DeleteSessionTwoElsewhere, SaysWhyAndDeletesOnlyOnYes)
{
    storeEvent();
    const QMap<QString, QByteArray> before = stored();
    const QStringList session2 = {"1214S1.TW2", "1214S2.TW2", "1214S1TW2.bws"};
    const struct {
        QList<Answer> perFile;
        QStringList gone;
    } cases[] = {
        {{Answer::No, Answer::Yes, Answer::No}, {"1214S2.TW2"}},
        {{Answer::Yes, Answer::No, Answer::Yes}, {"1214S1.TW2", "1214S1TW2.bws", "1214S1TW2.bws-shm", "1214S1TW2.bws-wal"}},
        {{Answer::Yes, Answer::Yes, Answer::Yes},
         {"1214S1.TW2", "1214S2.TW2", "1214S1TW2.bws", "1214S1TW2.bws-shm", "1214S1TW2.bws-wal"}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.gone.join(' ').toStdString());
        for (auto it = before.begin(); it != before.end(); ++it)
            if (!QFile::exists(folder + it.key()))
                write(folder + it.key(), it.value());
        ASSERT_EQ(stored().keys(), before.keys());
        s.SessionSetUp = {0, -1, -1};
        TwoSessionWindow w(s);
        w.show();
        ASSERT_TRUE(w.cmdDelete->isEnabled());
        w.cmdDelete->click();
        EXPECT_EQ(listed(w), session2);
        const QMap<QString, QByteArray> listedWhen = stored();  // the options stored into session 1's file
        prompter.clear();
        prompter.rules.clear();
        prompter.rules.append({"Unable to delete the file", Answer::No});
        for (Answer a : c.perFile)
            prompter.answer(a);
        w.cmdDelOK->click();

        EXPECT_EQ(prompter.texts(), questionsAbout(session2));
        QMap<QString, QByteArray> left = listedWhen;
        for (const QString &name : c.gone)
            left.remove(name);
        EXPECT_EQ(stored(), left);
        EXPECT_TRUE(places.inAnyTrash(folder).isEmpty()) << places.inAnyTrash(folder).join(' ').toStdString();
        EXPECT_EQ(s.SessionSetUp[2], 0);
        EXPECT_FALSE(w.cmdDelete->isEnabled());
        EXPECT_FALSE(w.cmdCombine->isEnabled());
        EXPECT_FALSE(w.fraDelete->isVisible());
        EXPECT_TRUE(w.fraQuali->isVisible());
    }
}

INSTANTIATE_TEST_SUITE_P(Places, DeleteSessionTwoElsewhere,
                         ::testing::Values(Where::ResultsOnATmpfs, Where::TrashOnDevShm), WhereName);

// A real database whose last rows are still in its log: the log goes to the
// trash with it, so that a later session 2 database of the same name reads
// only its own tables and the one restored from the trash has its rows.
// Session 1's database and its log stay.
TEST_F(DeleteSessionTwo, TheDatabaseGoesWithItsLogs)
{
    folder = App().resFolder + "2026/";
    WriteSection(1, 1, 1, 3);
    WriteSection(2, 1, 1, 3);
    const QString bws = folder + "1214S1TW2.bws";
    ASSERT_TRUE(StoreDatabaseWithLogs(bws, "ReceivedData"));
    ASSERT_TRUE(StoreDatabaseWithLogs(folder + "1214S1TMx.bws", "PlayerNumbers"));
    s.SessionSetUp = {0, -1, -1};
    TwoSessionWindow w(s);
    w.show();
    w.cmdDelete->click();
    EXPECT_EQ(listed(w), QStringList({"1214S1.TW2", "1214S1TW2.bws"}));
    w.cmdDelOK->click();
    EXPECT_TRUE(prompter.texts().isEmpty()) << prompter.texts().join(" | ").toStdString();

    EXPECT_EQ(QDir(folder).entryList({"*TW2*"}, QDir::Files), QStringList());
    ExpectGoneWithItsLogs(bws, qEnvironmentVariable("XDG_DATA_HOME") + "/Trash/files/", "ReceivedData");
    EXPECT_TRUE(QFile::exists(folder + "1214S1TMx.bws-wal"));
    EXPECT_EQ(TablesOf(folder + "1214S1TMx.bws"), QStringList({"PlayerNumbers"}));
}

}  // namespace
