// Terminals databases as the control software leaves them while it runs, or
// after it stopped short: rows committed to the write-ahead log beside the
// file ("-wal", with its index "-shm") and not yet written into the file.
// For the tests of windows, whose programs link the database engine.
#pragma once

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace databaselogs {

template <typename Work>
bool WithDatabase(const QString &path, Work work)
{
    const QString connection = QStringLiteral("databaselogs-test");
    bool ok = false;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connection);
        db.setDatabaseName(path);
        if (db.open()) {
            {
                QSqlQuery q(db);
                ok = work(q);
            }
            db.close();
        }
    }
    QSqlDatabase::removeDatabase(connection);
    return ok;
}

}  // namespace databaselogs

// Writes a database at `path` with the table `table` of one row, that row
// only in the log beside it.
inline bool StoreDatabaseWithLogs(const QString &path, const QString &table)
{
    QTemporaryDir scratch;
    const QString made = scratch.filePath(QStringLiteral("made.bws"));
    return databaselogs::WithDatabase(made, [&](QSqlQuery &q) {
        if (!q.exec("PRAGMA journal_mode=WAL") || !q.exec("PRAGMA wal_autocheckpoint=0") ||
            !q.exec("CREATE TABLE " + table + " (id INTEGER)") || !q.exec("INSERT INTO " + table + " VALUES (1)"))
            return false;
        // Copied while it is open: closing would write the log into the file.
        for (const char *suffix : {"", "-wal", "-shm"})
            if (!QFile::copy(made + suffix, path + suffix))
                return false;
        return QFile(path + "-wal").size() > 0;
    });
}

// A whole database with the table `table`, made elsewhere and moved in at
// `path`, as a later session's database of the same name.
inline bool PutWholeDatabase(const QString &path, const QString &table)
{
    QTemporaryDir scratch;
    const QString made = scratch.filePath(QStringLiteral("whole.bws"));
    return databaselogs::WithDatabase(made, [&](QSqlQuery &q) {
               return q.exec("CREATE TABLE " + table + " (id INTEGER)");
           }) &&
           QFile::copy(made, path);
}

// The tables the database engine reads at `path`, with whatever lies beside it.
inline QStringList TablesOf(const QString &path)
{
    QStringList tables;
    databaselogs::WithDatabase(path, [&](QSqlQuery &q) {
        if (!q.exec("SELECT name FROM sqlite_master WHERE type = 'table' ORDER BY name"))
            return false;
        while (q.next())
            tables << q.value(0).toString();
        return true;
    });
    return tables;
}

// After the database at `bws` was sent to the trash whose files lie in
// `trashFiles`: its log files went with it, so that a whole database put at
// the name reads only its own tables, and the database restored from the
// trash reads its table `table`, rows held in the log included.
inline void ExpectGoneWithItsLogs(const QString &bws, const QString &trashFiles, const QString &table)
{
    const QString name = QFileInfo(bws).fileName();
    EXPECT_EQ(QDir(trashFiles).entryList({name + "*"}, QDir::Files, QDir::Name),
              QStringList({name, name + "-shm", name + "-wal"}));
    for (const char *suffix : {"", "-wal", "-shm"})
        EXPECT_FALSE(QFile::exists(bws + suffix)) << suffix;
    ASSERT_TRUE(PutWholeDatabase(bws, "Session"));
    EXPECT_EQ(TablesOf(bws), QStringList({"Session"}));
    QTemporaryDir restored;
    for (const char *suffix : {"", "-wal", "-shm"})
        ASSERT_TRUE(QFile::copy(trashFiles + name + suffix, restored.filePath(name) + suffix)) << suffix;
    EXPECT_EQ(TablesOf(restored.filePath(name)), QStringList({table}));
}
