// The database engine under the terminals' files: SQLite through QtSql, in
// WAL mode with a busy time-out so that this program and the control
// software can both hold the file open. It speaks the older engine's dialect
// where the SQL texts use it (TRUE and FALSE for yes/no values, "DELETE *
// FROM", [bracketed] names); every value travels as a bound parameter.
#pragma once

#include <QList>
#include <QPair>
#include <QSqlRecord>
#include <QString>
#include <QStringList>
#include <QVariant>

using DbFields = QList<QPair<QString, QVariant>>;
using DbRows = QList<QSqlRecord>;

// A failure in the terms of the older engine's error numbers, so that the
// shared error report reads as the rest of the program's.
struct DbError {
    int number = 0;
    QString description;
};

class TerminalsDb {
public:
    TerminalsDb();
    ~TerminalsDb();
    TerminalsDb(const TerminalsDb &) = delete;
    TerminalsDb &operator=(const TerminalsDb &) = delete;

    // How long a statement waits for the other program's write to end before
    // it fails, for connections opened from then on. The program keeps the
    // default, long enough for the control software to finish any write.
    static constexpr int DefaultBusyTimeoutMs = 10000;
    static void setBusyTimeout(int ms);
    static int busyTimeout();

    // Makes a new file with no tables; refuses (3204) when anything (a file,
    // a folder, a link) is at its path or at its companions' (-wal, -shm).
    static bool createFile(const QString &path, DbError *error = nullptr);

    // Opens an existing file, shared, for reading and writing.
    bool open(const QString &path);
    void close();
    bool isOpen() const { return open_; }
    QString path() const { return path_; }

    // Executes a statement with bound values ("?" placeholders).
    bool exec(const QString &sql, const QVariantList &binds = {});
    // The rows of a query as committed when it runs; false on failure.
    bool select(const QString &sql, DbRows &rows, const QVariantList &binds = {});
    // Rows of one table in the order they were added.
    bool selectTable(const QString &table, DbRows &rows);

    // Adds a row, the fields named by column. A value its column refuses
    // leaves that column empty and is named in *refused; the rest of the row
    // is still stored. *id gets the row's auto-number (or its row number).
    bool addRow(const QString &table, const DbFields &fields, qint64 *id = nullptr,
                QStringList *refused = nullptr);
    // Changes the first row of a table likewise; false when it has none (3021).
    bool editFirstRow(const QString &table, const DbFields &fields, QStringList *refused = nullptr);

    bool begin();
    bool commit();
    void rollback();

    // The tables (without the engine's own) and a table's columns, in order.
    QStringList tableNames();
    QStringList columnNames(const QString &table);

    const DbError &lastError() const { return error_; }

    // The older engine's dialect turned into SQLite's (outside quoted texts).
    static QString TranslateSql(const QString &sql);

private:
    bool fail(int number, const QString &description);
    bool failFrom(const class QSqlError &e);
    // Prepares the statement in this engine's dialect, binds and runs it.
    bool run(class QSqlQuery &q, const QString &sql, const QVariantList &binds);
    bool storeColumns(const QString &table, qint64 rowid, const DbFields &fields, QStringList *refused);

    QString connection_;
    QString path_;
    bool open_ = false;
    DbError error_;
};
