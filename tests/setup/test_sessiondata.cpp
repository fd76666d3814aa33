// Re-titling a stored session and moving it to a new date.
#include "core/safefile.h"
#include "filesizelimit.h"
#include "printqstring.h"
#include "sessionfiles.h"
#include "setup/sessiondata.h"
#include "setupfixture.h"

#include <QFile>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>

namespace {

class SessionData : public SetupTest {
protected:
    const QDate oldDate{2026, 12, 14};
    const QDate newDate{2026, 12, 16};

    QString titleIn(const QString &path)
    {
        SessionState t;
        t.CurSection = 2;  // any section but 1: the names are not taken
        t.CurSession = path.endsWith("TW2") ? 2 : 1;
        auto bytes = ReadWholeFile(path);
        EXPECT_TRUE(bytes.has_value()) << path.toStdString();
        if (!bytes)
            return {};
        EXPECT_TRUE(ReadResultsFileBytes(t, *bytes));
        return t.SessionTitle;
    }
    // A session of `sections` sections, section 2 loaded as the traveller would have it.
    void storeAndOpen(int sections)
    {
        StoreSession(s, oldDate, sections);
        s.CurSection = sections > 1 ? 2 : 1;
        BuildResultsFileName(s);
        ASSERT_TRUE(LoadResultsFile(s));
    }
};

TEST_F(SessionData, ARetitleWritesEverySectionOfBothSessions)
{
    StoreSession(s, oldDate, 2);
    StoreSection(s, oldDate, 1, 2, 4, "Club pairs", 2);
    StoreSection(s, oldDate, 2, 2, 4, "Club pairs", 2);
    s.NumSessions = 2;
    s.SessionSetUp[2] = -1;
    s.CurSession = 1;
    s.CurSection = 2;
    BuildResultsFileName(s);
    ASSERT_TRUE(LoadResultsFile(s));
    RetitleSessionFiles(s, "Autumn cup");
    for (const QString &p : {StoredPath(oldDate, 1), StoredPath(oldDate, 2), StoredPath(oldDate, 1, "TW2"),
                             StoredPath(oldDate, 2, "TW2")})
        EXPECT_EQ(titleIn(p), "Autumn cup") << p.toStdString();
    EXPECT_EQ(s.CurSection, 2);
    EXPECT_EQ(s.CurSession, 1);
}

TEST_F(SessionData, ANewDateMovesEveryFileOfTheSession)
{
    storeAndOpen(3);
    WriteFile(StoredPath(oldDate, 0));  // the combined sections
    StoreSection(s, oldDate, 0, 3, 4);
    WriteFile(QString(StoredPath(oldDate, 1)).remove(".TMx") + "TMx.bws", "db");
    WriteFile(QString(StoredPath(oldDate, 2)).remove(".TMx") + "TMx.han", "1,\"Ann\",2\r\n");
    s.CurSection = 2;
    BuildResultsFileName(s);
    ASSERT_TRUE(LoadResultsFile(s));

    EXPECT_EQ(ChangeSessionDate(s, newDate, "Club pairs"), DateChange::Moved);
    EXPECT_TRUE(app.prompter.texts().isEmpty()) << app.prompter.texts().join("|").toStdString();
    for (int c = 0; c <= 3; ++c) {
        EXPECT_FALSE(QFile::exists(StoredPath(oldDate, c))) << c;
        EXPECT_TRUE(QFile::exists(StoredPath(newDate, c))) << c;
    }
    EXPECT_TRUE(QFile::exists(QString(StoredPath(newDate, 1)).remove(".TMx") + "TMx.bws"));
    EXPECT_TRUE(QFile::exists(QString(StoredPath(newDate, 2)).remove(".TMx") + "TMx.han"));
    EXPECT_FALSE(QFile::exists(QString(StoredPath(oldDate, 2)).remove(".TMx") + "TMx.han"));
    EXPECT_EQ(s.SessionDate, newDate);
    EXPECT_EQ(s.CurSection, 2);
    EXPECT_EQ(ResultsFilePath(s), StoredPath(newDate, 2));
}

TEST_F(SessionData, EachFileKeepsItsOwnMasterPointFlag)
{
    StoreSection(s, oldDate, 1, 2, 4);
    s.ShowMPs = -1;
    StoreSection(s, oldDate, 2, 2, 4);
    s.CurSection = 1;
    BuildResultsFileName(s);
    ASSERT_TRUE(LoadResultsFile(s));
    s.ShowMPs = 0;
    SaveResultsFile(s);
    ASSERT_EQ(ChangeSessionDate(s, newDate, "Club pairs"), DateChange::Moved);
    SessionState t;
    t.CurSection = 2;
    ASSERT_TRUE(ReadResultsFileBytes(t, *ReadWholeFile(StoredPath(newDate, 2))));
    EXPECT_EQ(t.ShowMPs, -1);
}

TEST_F(SessionData, FilesAtTheNewDateAreNotReplacedWithoutAsking)
{
    storeAndOpen(2);
    // Only section 2 of another session lies at the new date.
    WriteFile(StoredPath(newDate, 2), "another session");
    app.prompter.answer(Answer::No);
    EXPECT_EQ(ChangeSessionDate(s, newDate, "Club pairs"), DateChange::Refused);
    ASSERT_EQ(app.prompter.texts().size(), 1);
    EXPECT_EQ(app.prompter.texts()[0],
              "You have chosen a new date but you already have a results file for the\r\nevening session on "
              "16 December 2026\nDo you wish to overwrite it?");
    EXPECT_EQ(*ReadWholeFile(StoredPath(newDate, 2)), QByteArray("another session"));
    EXPECT_TRUE(QFile::exists(StoredPath(oldDate, 1)));
    EXPECT_EQ(s.SessionDate, oldDate);
}

TEST_F(SessionData, AFailedSaveRollsBackAndPutsBackWhatItReplaced)
{
    storeAndOpen(4);
    // Section 3 cannot be written at the new date: a folder stands in its way.
    QDir().mkpath(StoredPath(newDate, 3));
    WriteFile(StoredPath(newDate, 1), "kept");
    app.prompter.answer(Answer::Yes);  // overwrite
    EXPECT_EQ(ChangeSessionDate(s, newDate, "Club pairs"), DateChange::RolledBack);
    EXPECT_TRUE(app.prompter.texts().contains("Could not rename all files - old files remain unchanged"));
    for (int c = 1; c <= 4; ++c)
        EXPECT_TRUE(QFile::exists(StoredPath(oldDate, c))) << c;
    EXPECT_EQ(*ReadWholeFile(StoredPath(newDate, 1)), QByteArray("kept"));
    EXPECT_FALSE(QFile::exists(StoredPath(newDate, 2)));
    EXPECT_FALSE(QFile::exists(StoredPath(newDate, 4)));
    EXPECT_EQ(s.SessionDate, oldDate);
    EXPECT_EQ(ResultsFilePath(s), StoredPath(oldDate, 2));
}

// A full disk at the new date: section 2 cannot be written there, and then
// the file that section 1 replaced cannot be written back either. The message
// names that file instead of saying that nothing changed.
TEST_F(SessionData, AFileThatCannotBePutBackIsNamed)
{
    if (RunInLimitedChild())
        return;
    StoreSection(s, oldDate, 1, 2, 2);
    StoreSection(s, oldDate, 2, 2, 12);
    const QByteArray old1 = ReadWholeFile(StoredPath(oldDate, 1)).value_or("");
    const QByteArray old2 = ReadWholeFile(StoredPath(oldDate, 2)).value_or("");
    const QByteArray other = QByteArray("another session\r\n").repeated(300);
    WriteFile(StoredPath(newDate, 1), other);
    constexpr off_t kLimit = 2048;
    ASSERT_LT(old1.size(), kLimit);
    ASSERT_GT(old2.size(), kLimit);
    ASSERT_GT(other.size(), kLimit);
    s.CurSection = 1;
    BuildResultsFileName(s);
    ASSERT_TRUE(LoadResultsFile(s));
    app.prompter.answer(Answer::Yes);  // overwrite
    DateChange result;
    {
        FileSizeLimit limit(kLimit);
        result = ChangeSessionDate(s, newDate, "Club pairs");
    }
    EXPECT_EQ(result, DateChange::RolledBack);
    const QStringList texts = app.prompter.texts();
    ASSERT_EQ(texts.size(), 3) << texts.join("|").toStdString();
    EXPECT_EQ(texts[1], "Results cannot be saved\nFile too large for file " + StoredPath(newDate, 2));
    EXPECT_EQ(texts[2], "Could not rename all files - these could not be put back as they were:\n" +
                            StoredPath(newDate, 1) + "\nAll other files remain unchanged");
    // What the message says: the old files are whole, the other session's is not.
    EXPECT_TRUE(ReadWholeFile(StoredPath(oldDate, 1)).value_or("") == old1);
    EXPECT_TRUE(ReadWholeFile(StoredPath(oldDate, 2)).value_or("") == old2);
    EXPECT_FALSE(ReadWholeFile(StoredPath(newDate, 1)).value_or("") == other);
    EXPECT_EQ(s.SessionDate, oldDate);
}

TEST_F(SessionData, AMissingYearFolderIsMadeWithoutAQuestion)
{
    storeAndOpen(1);
    EXPECT_EQ(ChangeSessionDate(s, QDate(2027, 1, 5), "Club pairs"), DateChange::Moved);
    EXPECT_TRUE(app.prompter.texts().isEmpty());
    EXPECT_TRUE(QFile::exists(StoredPath(QDate(2027, 1, 5), 1)));
}

}  // namespace

namespace {

// Rows a terminals database holds, read through SQLite as the program reads it.
int RowsIn(const QString &bws)
{
    int rows = -1;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", "rowsin");
        db.setDatabaseName(bws);
        if (db.open()) {
            QSqlQuery q(db);
            if (q.exec("SELECT COUNT(*) FROM ReceivedData") && q.next())
                rows = q.value(0).toInt();
            db.close();
        }
    }
    QSqlDatabase::removeDatabase("rowsin");
    return rows;
}

}  // namespace

// A terminals database whose control software ended without closing it keeps
// results in its write-ahead log beside it: a new date takes the log with the
// database, so no result from the tables is left behind at the old date.
// Leaves a terminals database of `rows` results at `stem` as a control
// software leaves it: with the results still in its write-ahead log and
// index beside it when it was ended outright, else written back and closed.
void LeaveDatabase(const QString &stem, int rows, bool ended)
{
    {
        QTemporaryDir writer;
        const QString live = writer.path() + "/live.bws";
        {
            QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", "writer");
            db.setDatabaseName(live);
            ASSERT_TRUE(db.open());
            QSqlQuery q(db);
            ASSERT_TRUE(q.exec("PRAGMA journal_mode=WAL"));
            ASSERT_TRUE(q.exec("PRAGMA wal_autocheckpoint=0"));
            ASSERT_TRUE(q.exec("CREATE TABLE ReceivedData (ID INTEGER PRIMARY KEY, Board INTEGER)"));
            ASSERT_TRUE(q.exec("PRAGMA wal_checkpoint(TRUNCATE)"));
            for (int b = 1; b <= rows; ++b)
                ASSERT_TRUE(q.exec(QString("INSERT INTO ReceivedData (Board) VALUES (%1)").arg(b)));
            if (ended) {
                for (const char *side : {"", "-wal", "-shm"})
                    ASSERT_TRUE(QFile::copy(live + side, stem + side)) << side;
            }
            db.close();
        }
        QSqlDatabase::removeDatabase("writer");
        if (!ended) {
            ASSERT_FALSE(QFile::exists(live + "-wal"));
            ASSERT_TRUE(QFile::copy(live, stem));
        }
    }
    if (ended) {
        // The copy reads as the control software left it.
        QTemporaryDir look;
        for (const char *side : {"", "-wal"})
            ASSERT_TRUE(QFile::copy(stem + side, look.path() + "/x.bws" + side));
        ASSERT_EQ(RowsIn(look.path() + "/x.bws"), rows);
    }
}

TEST_F(SessionData, ANewDateTakesTheTerminalsDatabaseWithItsLog)
{
    const QString stem = QString(StoredPath(oldDate, 1)).remove(".TMx") + "TMx.bws";
    const QString moved = QString(StoredPath(newDate, 1)).remove(".TMx") + "TMx.bws";
    {
        // Three results still in the log, never written back into the file.
        storeAndOpen(1);
        LeaveDatabase(stem, 3, true);
        ASSERT_EQ(ChangeSessionDate(s, newDate, "Club pairs"), DateChange::Moved);
        EXPECT_EQ(RowsIn(moved), 3);
        for (const char *side : {"", "-wal", "-shm"})
            EXPECT_FALSE(QFile::exists(stem + side)) << side << " left at the old date";
    }
    {
        // Another session at the new date whose control software was ended
        // outright, over which this one's closed database goes: the other's
        // log is not left beside it.
        s = SessionState{};
        for (const char *side : {"", "-wal", "-shm"})
            QFile::remove(moved + side);
        LeaveDatabase(moved, 5, true);
        storeAndOpen(1);
        LeaveDatabase(stem, 2, false);
        app.prompter.answer(Answer::Yes);  // overwrite
        ASSERT_EQ(ChangeSessionDate(s, newDate, "Club pairs"), DateChange::Moved);
        for (const char *side : {"-wal", "-shm"})
            EXPECT_FALSE(QFile::exists(moved + side)) << side << " of the other session left beside the database";
        EXPECT_EQ(RowsIn(moved), 2);
        EXPECT_FALSE(QFile::exists(stem));
    }
}
