// Saving the club's files never touches the user's own files beside them,
// however their names look: copies a club keeps by hand are often named after
// the file with a word added ("Membersh.dat.Backup").
#include "core/inifile.h"
#include "core/safefile.h"
#include "core/settingsstore.h"
#include "engine/resultsfile.h"
#include "engine/sessionstate.h"
#include "membersfixture.h"

#include <QDateTime>
#include <QDir>

#include <gtest/gtest.h>

namespace {

// A file of the user's, last changed a day ago.
void WriteOldFile(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate)) << path.toStdString();
    ASSERT_EQ(f.write(bytes), bytes.size());
    f.flush();
    ASSERT_TRUE(f.setFileTime(QDateTime::currentDateTimeUtc().addDays(-1), QFileDevice::FileModificationTime));
}

}  // namespace

TEST(SavesBesideUserFiles, EveryUserFileStaysByteForByte)
{
    MembersFileFixture members;
    TestApp &app = members.app;
    SettingsStore store(app.settingsFolder());
    App().settings = &store;
    store.chooseSettingsTree(app.dataFolder());

    SessionState s;
    s.CurSection = 1;
    s.SessionDate = QDate(2026, 5, 14);
    BuildResultsFileName(s);
    s.SessionTitle = "Monday Pairs";
    s.NumTables = 5;
    s.NumPairs = 10;
    ASSERT_TRUE(QDir().mkpath(QFileInfo(ResultsFilePath(s)).absolutePath()));
    const QString results = ResultsFilePath(s);
    const QString settings = store.fileName(store.appName());

    // Each saved file is there first, so that a copy beside it could pass for
    // a leftover of one of its saves; and a file of the same kind as well.
    SaveAndLoad(MakeTable(10, {{"Smith", "Jo"}}));
    SaveResultsFile(s);
    ASSERT_EQ(s.SaveOK, -1);
    ASSERT_TRUE(store.write("Club", "Name", "Bridge Club"));
    SaveIniSettings();
    WriteOldFile(app.dataFolder() + "/Scores.dat", "the user's own file");

    const QStringList userFiles = {
        app.dataFolder() + "/Membersh.dat.Backup",
        app.dataFolder() + "/Scores.dat.Spring",
        app.dataFolder() + "/Membersh.dat.OldOne",
        results + ".Monday",
        results + ".Sunday",
        QFileInfo(results).absolutePath() + "/0514S2.TMx.Monday",
        app.dataFolder() + "/talvidor.ini.Backup",
        app.dataFolder() + "/Talvidor.ini.Backup",
        settings + ".Backup",
        settings + ".Spring",
    };
    QMap<QString, QByteArray> before;
    for (const QString &path : userFiles) {
        const QByteArray bytes = "kept by hand: " + QFileInfo(path).fileName().toUtf8();
        WriteOldFile(path, bytes);
        before[path] = bytes;
    }

    SaveMembersFile(TheMembers(), TheMembers().NumMembers, 13, "15/12/2026");
    SaveResultsFile(s);
    ASSERT_EQ(s.SaveOK, -1);
    ASSERT_TRUE(store.write("Club", "Name", "Bridge Club again"));
    SaveIniSettings();
    EXPECT_TRUE(SaveFileSafely(app.dataFolder() + "/Scores.dat", "saved").ok);

    for (const QString &path : userFiles)
        EXPECT_EQ(ReadWholeFile(path).value_or("gone"), before[path]) << path.toStdString();
    EXPECT_TRUE(app.prompter.texts().isEmpty()) << app.prompter.texts().join('\n').toStdString();
}
