// The terminals' database file: its tables and columns, what its columns
// refuse, the older engine's dialect, and a file that already exists.
#include "core/safefile.h"
#include "terminals/terminalsdatabase.h"
#include "terminals/terminalsdb.h"
#include "terminals/terminalsschema.h"
#include "terminalsfixture.h"

#include <QFile>
#include <QSqlRecord>

class TerminalsDbTest : public TerminalsTest {
protected:
    void SetUp() override
    {
        TerminalsTest::SetUp();
        QDir().mkpath(app.dataFolder() + "/RES2026");
        ASSERT_TRUE(CreateTerminalsDatabase(bwsPath()));
        ASSERT_TRUE(db.open(bwsPath()));
    }
    // A file of the user's own in the data folder, holding "mine".
    QString ownFile()
    {
        const QString own = app.dataFolder() + "/own.txt";
        QFile f(own);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("mine");
        return own;
    }
    TerminalsDb db;
};

TEST_F(TerminalsDbTest, NewFileHasTheTenTablesAndTheirColumnsInOrder)
{
    const QStringList tables{"Clients", "Section", "Tables", "RoundData", "ReceivedData", "IntermediateData",
                             "PlayerNumbers", "HandRecord", "Settings", "Session"};
    EXPECT_EQ(db.tableNames(), tables);
    const int counts[] = {2, 6, 9, 8, 21, 21, 8, 18, 42, 7};
    int total = 0, autoNumbers = 0, zeroLength = 0;
    for (int i = 0; i < tables.size(); ++i) {
        const TableDef *def = FindTerminalsTable(tables[i]);
        ASSERT_TRUE(def);
        QStringList expected;
        for (const ColumnDef &c : def->columns) {
            expected << c.name;
            autoNumbers += c.autoNumber;
            zeroLength += c.zeroLength;
        }
        EXPECT_EQ(db.columnNames(tables[i]), expected) << tables[i].toStdString();
        EXPECT_EQ(expected.size(), counts[i]) << tables[i].toStdString();
        total += expected.size();
        DbRows rows;
        ASSERT_TRUE(db.selectTable(tables[i], rows));
        EXPECT_TRUE(rows.isEmpty());
    }
    EXPECT_EQ(total, 142);
    EXPECT_EQ(autoNumbers, 3);
    EXPECT_EQ(zeroLength, 28);
    EXPECT_EQ(db.columnNames("IntermediateData"), db.columnNames("ReceivedData"));
    DbRows rows;
    ASSERT_TRUE(db.select("SELECT count(*) FROM sqlite_master WHERE type = 'index'", rows));
    EXPECT_EQ(rows.first().value(0).toInt(), 0);
    ASSERT_TRUE(db.select("PRAGMA journal_mode", rows));
    EXPECT_EQ(rows.first().value(0).toString(), "wal");
}

TEST_F(TerminalsDbTest, OnlyTheThreeAutoNumbersAreNumbered)
{
    qint64 id = 0;
    ASSERT_TRUE(db.addRow("Clients", {{"Computer", "TD-LAPTOP"}}, &id));
    EXPECT_EQ(id, 1);
    ASSERT_TRUE(db.addRow("Clients", {{"Computer", "SECOND"}}, &id));
    EXPECT_EQ(id, 2);
    ASSERT_TRUE(db.addRow("ReceivedData", {{"Section", 1}, {"Processed", 0}}, &id));
    EXPECT_EQ(id, 1);
    ASSERT_TRUE(db.addRow("Section", {{"Letter", "A"}}));
    ASSERT_TRUE(db.addRow("Session", {{"Name", "Pairs"}}));
    DbRows rows;
    ASSERT_TRUE(db.select("SELECT \"ID\" FROM \"Section\" UNION ALL SELECT \"ID\" FROM \"Session\"", rows));
    ASSERT_EQ(rows.size(), 2);
    EXPECT_TRUE(rows[0].value(0).isNull());
    EXPECT_TRUE(rows[1].value(0).isNull());
}

TEST_F(TerminalsDbTest, ColumnsRefuseWhatTheFileFormatRefuses)
{
    struct Case {
        const char *table;
        const char *column;
        QVariant value;
        bool accepted;
    } cases[] = {
        {"PlayerNumbers", "Name", QString(18, 'n'), true},
        {"PlayerNumbers", "Name", QString(19, 'n'), false},
        {"Session", "Name", QString(40, 't'), true},
        {"Session", "Name", QString(41, 't'), false},
        {"Settings", "BM2PINcode", "1234", true},
        {"Settings", "BM2PINcode", "12345", false},
        // The empty string: refused except in the zero-length columns.
        {"Clients", "Computer", "", false},
        {"Section", "Letter", "", false},
        {"RoundData", "CustomBoards", "", false},
        {"PlayerNumbers", "Direction", "", false},
        {"Settings", "BM2PINcode", "", false},
        {"Session", "Name", "", false},
        {"Session", "GUID", "", false},
        {"PlayerNumbers", "Name", "", true},
        {"PlayerNumbers", "Number", "", true},
        {"ReceivedData", "NS/EW", "", true},
        {"HandRecord", "WestClubs", "", true},
        // Null is accepted everywhere.
        {"Session", "Name", QVariant(), true},
        {"Settings", "ShowResults", QVariant(), true},
        // Yes/no holds -1 and 0 only; Integer is 16-bit.
        {"Settings", "ShowResults", -1, true},
        {"Settings", "ShowResults", 1, false},
        {"Tables", "ComputerID", 32767, true},
        {"Tables", "ComputerID", -32768, true},
        {"Tables", "ComputerID", 32768, false},
        {"Tables", "Table", "three", false},
        {"Clients", "ID", 70000, true},
    };
    for (const Case &c : cases) {
        QStringList refused;
        qint64 id = 0;
        ASSERT_TRUE(db.addRow(c.table, {{c.column, c.value}}, &id, &refused));
        EXPECT_EQ(refused.isEmpty(), c.accepted) << c.table << "." << c.column << " " << c.value.toString().size();
        // A refused value leaves its column empty but the row is stored.
        DbRows rows;
        ASSERT_TRUE(db.select(QString("SELECT %1 FROM %2 WHERE rowid = ?").arg(QuoteName(c.column), QuoteName(c.table)),
                              rows, {id}));
        ASSERT_EQ(rows.size(), 1);
        if (!c.accepted) {
            EXPECT_TRUE(rows.first().value(0).isNull());
        }
    }
}

TEST_F(TerminalsDbTest, TheOlderDialectStoresMinusOneForTrue)
{
    ASSERT_TRUE(db.addRow("ReceivedData", {{"Contract", "4 S"}, {"Processed", 0}}));
    ASSERT_TRUE(db.exec("UPDATE ReceivedData SET Processed = TRUE WHERE ID = ?", {1}));
    DbRows rows;
    ASSERT_TRUE(db.select("SELECT * FROM ReceivedData WHERE Processed = TRUE And Contract <> 'L P' ORDER BY ID ASC", rows));
    ASSERT_EQ(rows.size(), 1);
    EXPECT_EQ(rows.first().value("processed").toInt(), -1);  // names match without regard to case
    ASSERT_TRUE(db.exec("UPDATE [ReceivedData] SET [NS/EW] = 'N' WHERE Contract = 'TRUE'"));
    ASSERT_TRUE(db.exec("DELETE * FROM ReceivedData"));
    ASSERT_TRUE(db.selectTable("ReceivedData", rows));
    EXPECT_TRUE(rows.isEmpty());
    EXPECT_EQ(TerminalsDb::TranslateSql("SELECT 'TRUE', \"FALSE\" WHERE x = FALSE"), "SELECT 'TRUE', \"FALSE\" WHERE x = 0");
}

TEST_F(TerminalsDbTest, CreatingOverAFileLeavesItAsItWas)
{
    ASSERT_TRUE(db.addRow("Clients", {{"Computer", "KEEP"}}));
    db.close();
    app.prompter.clear();
    EXPECT_FALSE(CreateTerminalsDatabase(bwsPath()));
    const QStringList shown = app.prompter.texts();
    ASSERT_EQ(shown.size(), 11);  // the creation, then each of the ten tables
    EXPECT_TRUE(shown[0].contains("Database already exists.")) << shown[0].toStdString();
    EXPECT_TRUE(shown[1].contains("Table 'Clients' already exists.")) << shown[1].toStdString();
    EXPECT_TRUE(shown[0].startsWith("frmUseBridgemate\r\n"));
    ASSERT_TRUE(db.open(bwsPath()));
    DbRows rows;
    ASSERT_TRUE(db.selectTable("Clients", rows));
    ASSERT_EQ(rows.size(), 1);
    EXPECT_EQ(rows.first().value("Computer").toString(), "KEEP");
}

TEST_F(TerminalsDbTest, MissingFolderOrForeignFileIsAClearFailure)
{
    app.prompter.clear();
    EXPECT_FALSE(CreateTerminalsDatabase(app.dataFolder() + "/nowhere/x.bws"));
    EXPECT_FALSE(QFile::exists(app.dataFolder() + "/nowhere/x.bws"));
    EXPECT_FALSE(app.prompter.texts().isEmpty());

    // A file from the older engine (or anything else) is not taken for a database.
    const QString foreign = app.dataFolder() + "/old.bws";
    QFile f(foreign);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(QByteArray("\x00\x01\x00\x00Standard Jet DB", 19) + QByteArray(4000, 'x'));
    f.close();
    TerminalsDb other;
    EXPECT_FALSE(other.open(foreign));
    EXPECT_NE(other.lastError().number, 0);
    EXPECT_FALSE(other.open(app.dataFolder() + "/absent.bws"));
    EXPECT_EQ(other.lastError().number, 3024);
    EXPECT_FALSE(QFile::exists(app.dataFolder() + "/absent.bws"));  // opening never makes a file
}

// A file that is empty or holds something else is never turned into a
// database: opening it fails with a clear message and leaves it byte for byte.
TEST_F(TerminalsDbTest, AnEmptyOrForeignFileIsRefusedAndLeftAsItIs)
{
    const struct {
        const char *name;
        QByteArray bytes;
    } cases[] = {
        {"empty.bws", QByteArray()},
        {"text.bws", QByteArray("Section,Table,Round\r\n1,1,1\r\n")},
        {"short.bws", QByteArray("SQLite")},
        {"jet.bws", QByteArray("\x00\x01\x00\x00Standard Jet DB", 19) + QByteArray(200, '\0')},
    };
    for (const auto &c : cases) {
        const QString path = app.dataFolder() + "/" + c.name;
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(c.bytes);
        f.close();
        TerminalsDb other;
        EXPECT_FALSE(other.open(path)) << c.name;
        EXPECT_EQ(other.lastError().number, 3343) << c.name;
        EXPECT_TRUE(other.lastError().description.contains(path)) << other.lastError().description.toStdString();
        other.close();
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        EXPECT_EQ(f.readAll(), c.bytes) << c.name;
        f.close();
        EXPECT_FALSE(QFile::exists(path + "-wal")) << c.name;
        EXPECT_FALSE(QFile::exists(path + "-shm")) << c.name;
    }
}

// The time a statement waits for the other program's write is the engine's
// busy time-out: ten seconds unless set otherwise.
TEST_F(TerminalsDbTest, BusyTimeOutIsTenSecondsUnlessSet)
{
    DbRows rows;
    ASSERT_TRUE(db.select("PRAGMA busy_timeout", rows));
    EXPECT_EQ(rows.first().value(0).toInt(), 10000);
    TerminalsDb::setBusyTimeout(250);
    TerminalsDb shorter;
    const bool opened = shorter.open(bwsPath());
    TerminalsDb::setBusyTimeout(TerminalsDb::DefaultBusyTimeoutMs);
    ASSERT_TRUE(opened);
    ASSERT_TRUE(shorter.select("PRAGMA busy_timeout", rows));
    EXPECT_EQ(rows.first().value(0).toInt(), 250);
}

// A new database is never made over anything at its path or at its
// companions' paths: the engine would write into a file or through a link it
// found there. Whatever was there is left as it was.
TEST_F(TerminalsDbTest, NothingIsMadeOverALinkOrAFileAtTheCompanionsPaths)
{
    const QString path = app.dataFolder() + "/RES2026/0101S1TMx.bws";
    const QString own = ownFile();
    const struct {
        QString at;
        QString linkTo;  // empty: a copy of the file
        const char *why;
    } cases[] = {
        {path, app.dataFolder() + "/gone/x.bws", "is a link to"},
        {path + "-wal", own, "-wal' is already there"},
        {path + "-shm", {}, "-shm' is already there"},
        {path + "-wal", app.dataFolder() + "/gone/x.bws-wal", "-wal' is already there"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.at.toStdString());
        ASSERT_TRUE(c.linkTo.isEmpty() ? QFile::copy(own, c.at) : QFile::link(c.linkTo, c.at));
        DbError e;
        EXPECT_FALSE(TerminalsDb::createFile(path, &e));
        EXPECT_EQ(e.number, 3204);
        EXPECT_TRUE(e.description.contains(c.why)) << e.description.toStdString();
        EXPECT_EQ(QFileInfo(c.at).isSymLink(), !c.linkTo.isEmpty());
        for (const char *suffix : {"", "-wal", "-shm"})
            if (path + suffix != c.at)
                EXPECT_FALSE(QFileInfo(path + suffix).exists()) << suffix;
        ASSERT_TRUE(QFile::remove(c.at));
    }
    EXPECT_EQ(ReadWholeFile(own).value_or(""), "mine");
    EXPECT_FALSE(QFileInfo::exists(app.dataFolder() + "/gone"));
}

// Clearing up after a failed making removes the files the making left, and
// nothing that was there before it began.
TEST_F(TerminalsDbTest, ClearingUpRemovesOnlyWhatTheMakingLeft)
{
    const QString path = app.dataFolder() + "/RES2026/0102S1TMx.bws";
    const QString own = ownFile();
    // Before: a user's link at the -shm path; after: the three made.
    ASSERT_TRUE(QFile::link(own, path + "-shm"));
    const NewDatabaseFiles before(path);
    for (const char *suffix : {"", "-wal"}) {
        QFile made(path + suffix);
        ASSERT_TRUE(made.open(QIODevice::WriteOnly));
    }
    before.removeMade();
    EXPECT_FALSE(QFileInfo::exists(path));
    EXPECT_FALSE(QFileInfo::exists(path + "-wal"));
    EXPECT_TRUE(QFileInfo(path + "-shm").isSymLink());
    EXPECT_EQ(ReadWholeFile(own).value_or(""), "mine");

    // A folder or a link that turned up meanwhile is not this making's file.
    const NewDatabaseFiles second(path);
    ASSERT_TRUE(QDir().mkpath(path));
    ASSERT_TRUE(QFile::link(own, path + "-wal"));
    second.removeMade();
    EXPECT_TRUE(QFileInfo(path).isDir());
    EXPECT_TRUE(QFileInfo(path + "-wal").isSymLink());
}
