// The database engine under the terminals' files (SQLite through QtSql).
#include "terminals/terminalsdb.h"

#include "core/safefile.h"
#include "terminals/terminalsschema.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <atomic>
#include <sys/stat.h>

namespace {

std::atomic<int> &BusyTimeoutMs()
{
    static std::atomic<int> ms{TerminalsDb::DefaultBusyTimeoutMs};
    return ms;
}

QString newConnectionName()
{
    static std::atomic<int> counter{0};
    return QStringLiteral("terminalsdb-%1").arg(++counter);
}

bool isWordChar(QChar c) { return c.isLetterOrNumber() || c == '_'; }

// A terminals file holds the players' names and numbers (the session's seats,
// the names database's members), and so do its companions while it is open:
// no one but their owner may read them. The owner's own bits are kept.
void KeepToOwner(const QString &path)
{
    for (const QString &file : {path, path + "-wal", path + "-shm"}) {
        const QByteArray name = QFile::encodeName(file);
        struct stat st {};
        if (::stat(name.constData(), &st) == 0 && S_ISREG(st.st_mode) && (st.st_mode & 077) != 0)
            ::chmod(name.constData(), st.st_mode & 0700);
    }
}

} // namespace

TerminalsDb::TerminalsDb() : connection_(newConnectionName()) {}

void TerminalsDb::setBusyTimeout(int ms) { BusyTimeoutMs() = ms; }

int TerminalsDb::busyTimeout() { return BusyTimeoutMs(); }

TerminalsDb::~TerminalsDb() { close(); }

bool TerminalsDb::fail(int number, const QString &description)
{
    error_ = {number, description};
    return false;
}

bool TerminalsDb::failFrom(const QSqlError &e)
{
    const QString text = e.databaseText().isEmpty() ? e.text() : e.databaseText();
    const int code = e.nativeErrorCode().toInt();
    if ((code & 0xff) == 19)  // SQLITE_CONSTRAINT: a size, empty text, yes/no or range refused
        return fail(3316, "The value is refused by its column: " + text);
    if ((code & 0xff) == 5 || (code & 0xff) == 6)
        return fail(3260, "Couldn't update; currently locked by another program: " + text);
    if ((code & 0xff) == 26)
        return fail(3343, "Unrecognized database format '" + path_ + "'.");
    return fail(3146, text.isEmpty() ? QStringLiteral("Database operation failed") : text);
}

bool TerminalsDb::createFile(const QString &path, DbError *error)
{
    auto refuse = [error](int n, const QString &d) {
        if (error)
            *error = {n, d};
        return false;
    };
    const QFileInfo fi(path);
    if (fi.exists())
        return refuse(3204, QStringLiteral("Database already exists."));
    if (fi.isSymLink())
        return refuse(3204, "'" + path + "' is a link to '" + fi.symLinkTarget() + "', which is not there.");
    // The engine would take a file already at either companion's path for
    // the new database's own and write into it.
    for (const char *companion : {"-wal", "-shm"}) {
        const QFileInfo other(path + QLatin1String(companion));
        if (other.exists() || other.isSymLink())
            return refuse(3204, "'" + other.filePath() + "' is already there, where the new database keeps its own file.");
    }
    if (!fi.absoluteDir().exists())
        return refuse(3044, "'" + fi.absolutePath() + "' isn't a valid path.");
    // Made empty and owner-only first: the engine takes an empty file for a
    // new database, and its companions take the file's permissions.
    {
        QFile made(path);
        if (!made.open(QIODevice::WriteOnly | QIODevice::NewOnly, OwnerOnlyPermissions))
            return refuse(3044, "'" + path + "' cannot be made: " + made.errorString());
    }
    // A database that could not be made leaves nothing behind: the file
    // made above would otherwise be "already there" at the next try.
    TerminalsDb db;
    auto undo = [&db, &path] {
        db.close();
        for (const char *suffix : {"", "-wal", "-shm"})
            QFile::remove(path + QLatin1String(suffix));
    };
    {
        QSqlDatabase d = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), db.connection_);
        d.setDatabaseName(path);
        if (!d.open()) {
            const QString why = d.lastError().text();
            undo();
            return refuse(3044, why);
        }
        db.open_ = true;
        db.path_ = path;
    }
    // WAL is kept in the file, so every later connection shares it safely.
    QSqlQuery q(QSqlDatabase::database(db.connection_, false));
    if (!q.exec(QStringLiteral("PRAGMA journal_mode=WAL"))) {
        db.failFrom(q.lastError());
        q.finish();
        q = QSqlQuery();
        if (error)
            *error = db.error_;
        undo();
        return false;
    }
    return true;
}

bool TerminalsDb::open(const QString &path)
{
    close();
    path_ = path;
    if (QFileInfo(path).isDir())
        return fail(3024, "'" + path + "' is a folder, not a database file.");
    if (!QFileInfo(path).isFile())
        return fail(3024, "Could not find file '" + path + "'.");
    // The file's kind is judged by the engine alone: this program may hold
    // another connection on the same file (the receiver's), and any other
    // descriptor of it closed here would drop every lock the process holds
    // on it, so that the control software, ending, would take itself for the
    // last user and remove the write-ahead log still being read.
    {
        QSqlDatabase d = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connection_);
        d.setDatabaseName(path);
        d.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=%1").arg(busyTimeout()));
        if (!d.open()) {
            const QSqlError e = d.lastError();
            close();
            return failFrom(e);
        }
    }
    open_ = true;
    // A file that is not an SQLite database (one copied from the older
    // engine, say) fails here with a clear message rather than later.
    QSqlQuery q(QSqlDatabase::database(connection_, false));
    if (!q.exec(QStringLiteral("PRAGMA page_count"))) {
        const QSqlError e = q.lastError();
        q = QSqlQuery();
        close();
        return failFrom(e);
    }
    // An empty file is left as it is: the engine would take it for a new
    // database and write one into it. A file with no pages holds nothing yet
    // (a write-ahead log counts: its pages are the database's).
    if (!q.next() || q.value(0).toLongLong() <= 0) {
        q = QSqlQuery();
        close();
        return fail(3343, "Unrecognized database format '" + path + "'" +
                              (QFileInfo(path).size() == 0 ? QStringLiteral(": the file is empty.") : QStringLiteral(".")));
    }
    q.finish();
    // A file made by an older version (or copied in) becomes the owner's
    // alone, with the companions the reading made, before anything is
    // written into it.
    KeepToOwner(path);
    q.exec(QStringLiteral("PRAGMA journal_mode=WAL"));
    return true;
}

void TerminalsDb::close()
{
    if (QSqlDatabase::contains(connection_)) {
        {
            QSqlDatabase d = QSqlDatabase::database(connection_, false);
            if (d.isOpen())
                d.close();
        }
        QSqlDatabase::removeDatabase(connection_);
    }
    open_ = false;
}

QString TerminalsDb::TranslateSql(const QString &sql)
{
    QString out;
    out.reserve(sql.size());
    const int n = sql.size();
    int i = 0;
    while (i < n) {
        const QChar c = sql.at(i);
        if (c == '\'' || c == '"') {  // a quoted text or name goes through unchanged
            int j = i + 1;
            while (j < n) {
                if (sql.at(j) == c) {
                    if (j + 1 < n && sql.at(j + 1) == c) {
                        j += 2;
                        continue;
                    }
                    break;
                }
                ++j;
            }
            out += sql.mid(i, j - i + 1);
            i = j + 1;
        } else if (c == '[') {
            const int j = sql.indexOf(']', i + 1);
            if (j < 0) {
                out += sql.mid(i);
                break;
            }
            out += QuoteName(sql.mid(i + 1, j - i - 1));
            i = j + 1;
        } else if (isWordChar(c) && (i == 0 || !isWordChar(sql.at(i - 1)))) {
            int j = i;
            while (j < n && isWordChar(sql.at(j)))
                ++j;
            const QString word = sql.mid(i, j - i);
            if (word.compare(QLatin1String("TRUE"), Qt::CaseInsensitive) == 0) {
                out += QLatin1String("-1");
            } else if (word.compare(QLatin1String("FALSE"), Qt::CaseInsensitive) == 0) {
                out += QLatin1String("0");
            } else if (word.compare(QLatin1String("DELETE"), Qt::CaseInsensitive) == 0) {
                out += word;
                int k = j;
                while (k < n && sql.at(k).isSpace())
                    ++k;
                if (k < n && sql.at(k) == '*')
                    j = k + 1;  // "DELETE * FROM t" is "DELETE FROM t"
            } else {
                out += word;
            }
            i = j;
        } else {
            out += c;
            ++i;
        }
    }
    return out;
}

bool TerminalsDb::run(QSqlQuery &q, const QString &sql, const QVariantList &binds)
{
    if (!q.prepare(TranslateSql(sql)))
        return failFrom(q.lastError());
    for (const QVariant &v : binds)
        q.addBindValue(v);
    if (!q.exec())
        return failFrom(q.lastError());
    return true;
}

bool TerminalsDb::exec(const QString &sql, const QVariantList &binds)
{
    if (!open_)
        return fail(3420, QStringLiteral("Object invalid or no longer set."));
    QSqlQuery q(QSqlDatabase::database(connection_, false));
    return run(q, sql, binds);
}

bool TerminalsDb::select(const QString &sql, DbRows &rows, const QVariantList &binds)
{
    rows.clear();
    if (!open_)
        return fail(3420, QStringLiteral("Object invalid or no longer set."));
    QSqlQuery q(QSqlDatabase::database(connection_, false));
    q.setForwardOnly(true);
    if (!run(q, sql, binds))
        return false;
    while (q.next())
        rows << q.record();
    if (q.lastError().isValid())
        return failFrom(q.lastError());
    return true;
}

bool TerminalsDb::selectTable(const QString &table, DbRows &rows)
{
    return select("SELECT * FROM " + QuoteName(table) + " ORDER BY rowid", rows);
}

bool TerminalsDb::storeColumns(const QString &table, qint64 rowid, const DbFields &fields, QStringList *refused)
{
    bool all = true;
    DbError first;
    for (const auto &f : fields) {
        if (!exec("UPDATE " + QuoteName(table) + " SET " + QuoteName(f.first) + " = ? WHERE rowid = ?",
                  {f.second, rowid})) {
            if (all)
                first = error_;
            all = false;
            if (refused)
                *refused << f.first;
        }
    }
    if (!all)
        error_ = first;
    return all;
}

bool TerminalsDb::addRow(const QString &table, const DbFields &fields, qint64 *id, QStringList *refused)
{
    if (!open_)
        return fail(3420, QStringLiteral("Object invalid or no longer set."));
    QStringList names, marks;
    for (const auto &f : fields) {
        names << QuoteName(f.first);
        marks << QStringLiteral("?");
    }
    const QString into = "INSERT INTO " + QuoteName(table);
    QSqlQuery q(QSqlDatabase::database(connection_, false));
    q.prepare(fields.isEmpty() ? into + " DEFAULT VALUES"
                               : into + " (" + names.join(", ") + ") VALUES (" + marks.join(", ") + ")");
    for (const auto &f : fields)
        q.addBindValue(f.second);
    if (q.exec()) {
        if (id)
            *id = q.lastInsertId().toLongLong();
        return true;
    }
    const QSqlError e = q.lastError();
    if ((e.nativeErrorCode().toInt() & 0xff) != 19)
        return failFrom(e);
    // One value was refused: store the row without it, column by column.
    if (!q.exec(into + " DEFAULT VALUES"))
        return failFrom(q.lastError());
    const qint64 rowid = q.lastInsertId().toLongLong();
    if (id)
        *id = rowid;
    storeColumns(table, rowid, fields, refused);
    return true;
}

bool TerminalsDb::editFirstRow(const QString &table, const DbFields &fields, QStringList *refused)
{
    DbRows rows;
    if (!select("SELECT rowid FROM " + QuoteName(table) + " ORDER BY rowid LIMIT 1", rows))
        return false;
    if (rows.isEmpty())
        return fail(3021, QStringLiteral("No current record."));
    const qint64 rowid = rows.first().value(0).toLongLong();
    QStringList sets;
    QVariantList binds;
    for (const auto &f : fields) {
        sets << QuoteName(f.first) + " = ?";
        binds << f.second;
    }
    binds << rowid;
    if (fields.isEmpty() || exec("UPDATE " + QuoteName(table) + " SET " + sets.join(", ") + " WHERE rowid = ?", binds))
        return true;
    if (error_.number != 3316)
        return false;
    storeColumns(table, rowid, fields, refused);
    return true;
}

bool TerminalsDb::begin() { return exec(QStringLiteral("BEGIN IMMEDIATE")); }
bool TerminalsDb::commit() { return exec(QStringLiteral("COMMIT")); }
void TerminalsDb::rollback() { exec(QStringLiteral("ROLLBACK")); }

QStringList TerminalsDb::tableNames()
{
    DbRows rows;
    QStringList out;
    if (select(QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table' AND name NOT LIKE 'sqlite_%' "
                              "ORDER BY rowid"),
               rows))
        for (const QSqlRecord &r : rows)
            out << r.value(0).toString();
    return out;
}

QStringList TerminalsDb::columnNames(const QString &table)
{
    DbRows rows;
    QStringList out;
    if (select("PRAGMA table_info(" + QuoteName(table) + ")", rows))
        for (const QSqlRecord &r : rows)
            out << r.value(QStringLiteral("name")).toString();
    return out;
}
