#include "setup/deletesession.h"

#include "core/appcontext.h"
#include "setup/trashedfiles.h"

#include <QDir>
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

int SendSessionFilesToTrash(const SessionFilesToDelete &files)
{
    int gone = 0;
    for (const QString &name : files.names) {
        // Nothing here is put back: a deleted session has no later step
        // that could fail.
        QList<TrashedFile> trashed;
        if (TrashAsking(files.folder + name, trashed))
            ++gone;
    }
    return gone;
}
