// Sending a stored session's files to the desktop trash.
#include "sessionfiles.h"
#include "setup/deletesession.h"
#include "setupfixture.h"

#include <QDir>
#include <QTemporaryDir>

namespace {

// Points the desktop trash at a temporary folder through XDG_DATA_HOME, so each test starts with
// an empty trash and leaves the user's own alone.
class DeleteSession : public SetupTest {
protected:
    void SetUp() override
    {
        // The base set-up comes first: it installs the settings and session that the application
        // context points to.
        SetupTest::SetUp();
        qputenv("XDG_DATA_HOME", home.path().toUtf8());
    }
    void TearDown() override { qunsetenv("XDG_DATA_HOME"); }
    QStringList trashed() const
    {
        // Sorted by name, so this order can differ from the order in which the files were sent.
        return QDir(home.path() + "/Trash/files").entryList(QDir::Files, QDir::Name);
    }

    QTemporaryDir home;
    const QDate date{2026, 12, 14};
};

TEST_F(DeleteSession, ThreeSectionsTheCombinedFileAndTheDatabaseGoTheHandicapFileStays)
{
    // Section number 0 gives 1214S0.TMx, the combined file; 1 to 3 are the sections.
    for (int c = 0; c <= 3; ++c)
        WriteFile(StoredPath(date, c));
    const QString folder = App().resFolder + "2026/";
    WriteFile(folder + "1214S1TMx.bws");
    WriteFile(folder + "1214S1TMx.han");
    WriteFile(folder + "1215S1.TMx");  // another date
    const SessionFilesToDelete files = ListSessionFiles(date);
    EXPECT_EQ(files.folder, folder);
    EXPECT_EQ(files.names, QStringList({"1214S0.TMx", "1214S1.TMx", "1214S2.TMx", "1214S3.TMx", "1214S1TMx.bws"}));
    EXPECT_EQ(SendSessionFilesToTrash(files), 5);
    // The database now sorts third, since "." comes before "T" and "S1" before "S2"; the listing
    // had it last.
    EXPECT_EQ(trashed(), QStringList({"1214S0.TMx", "1214S1.TMx", "1214S1TMx.bws", "1214S2.TMx", "1214S3.TMx"}));
    EXPECT_TRUE(QFile::exists(folder + "1214S1TMx.han"));
    EXPECT_TRUE(QFile::exists(folder + "1215S1.TMx"));
}

TEST_F(DeleteSession, SessionTwoFilesGoWithTheEvent)
{
    WriteFile(StoredPath(date, 1));
    WriteFile(StoredPath(date, 1, "TW2"));
    WriteFile(App().resFolder + "2026/1214S1TW2.bws");
    // Session 1's file comes before session 2's, and session 2's database is found though session
    // 1 has none.
    EXPECT_EQ(ListSessionFiles(date).names, QStringList({"1214S1.TMx", "1214S1.TW2", "1214S1TW2.bws"}));
}

TEST_F(DeleteSession, AFileThatWillNotGoIsOfferedAgainThenSkipped)
{
    WriteFile(StoredPath(date, 1));
    WriteFile(StoredPath(date, 2));
    SessionFilesToDelete files = ListSessionFiles(date);
    // Placed between two real files, so the second one reaches the trash only if sending goes on
    // after the failure.
    files.names.insert(1, "1214S9.TMx");  // gone meanwhile
    app.prompter.answer(Answer::Yes);
    app.prompter.answer(Answer::No);
    // Yes retries the absent file, which fails and asks again; No skips it, so 2 of the 3 names
    // count as sent.
    EXPECT_EQ(SendSessionFilesToTrash(files), 2);
    const QString expected = "Unable to delete the file " + files.folder + "1214S9.TMx\nDo you wish to try again?";
    EXPECT_EQ(app.prompter.texts(), QStringList({expected, expected}));
    EXPECT_EQ(trashed(), QStringList({"1214S1.TMx", "1214S2.TMx"}));
}

}  // namespace
