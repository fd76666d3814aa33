#include "setup/deletesession.h"

#include "core/appcontext.h"
#include "setup/trashedfiles.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

SessionFilesToDelete ListSessionFiles(const QDate &date)
{
    SessionFilesToDelete files;
    files.folder = App().resFolder + date.toString(QStringLiteral("yyyy")) + QLatin1Char('/');
    const QString mmdd = date.toString(QStringLiteral("MMdd"));
    // <mmdd>S<anything>.TMx (section 0 and every section; session 2's "TW2"
    // too), and <mmdd>S<section>TMx.bws beside them. Names are matched
    // without regard to case: files copied from another computer may carry
    // their extension in any case.
    const QRegularExpression results(QStringLiteral("^") + mmdd + QStringLiteral("S.*\\.(TMx|TW2)$"),
                                     QRegularExpression::CaseInsensitiveOption);
    const QRegularExpression terminals(QStringLiteral("^") + mmdd + QStringLiteral("S\\d+(TMx|TW2)\\.bws$"),
                                       QRegularExpression::CaseInsensitiveOption);
    const QStringList all = QDir(files.folder).entryList(QDir::Files, QDir::Name);
    QStringList databases;
    for (const QString &name : all) {
        if (results.match(name).hasMatch())
            files.names << name;
        else if (terminals.match(name).hasMatch())
            databases << name;
    }
    files.names << databases;
    return files;
}

// The terminals database's log files go the way the database went and stay
// when it stays: a log left without its database would be read into a later
// database of the same name, and a database without its log lacks the rows
// the log holds.
static bool SendDatabaseToTrash(const QString &path, QList<TrashedFile> &trashed)
{
    QStringList logs;
    for (const char *suffix : {"-wal", "-shm"})
        if (QFileInfo::exists(path + QLatin1String(suffix)))
            logs << path + QLatin1String(suffix);
    switch (TrashOrAsk(path, trashed)) {
    case TrashChoice::Sent:
        for (const QString &log : logs)
            TrashAsking(log, trashed);
        return true;
    case TrashChoice::DeleteOutright:
        if (!DeleteOutright(path))
            return false;
        for (const QString &log : logs)
            DeleteOutright(log);
        return true;
    case TrashChoice::Keep:
        break;
    }
    return false;
}

int SendSessionFilesToTrash(const SessionFilesToDelete &files)
{
    int gone = 0;
    for (const QString &name : files.names) {
        // Nothing here is put back: a deleted session has no later step
        // that could fail.
        QList<TrashedFile> trashed;
        const QString path = files.folder + name;
        if (name.endsWith(QStringLiteral(".bws"), Qt::CaseInsensitive) ? SendDatabaseToTrash(path, trashed)
                                                                        : TrashAsking(path, trashed))
            ++gone;
    }
    return gone;
}
