#include "core/safefile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

SaveResult SaveFileSafely(const QString &path, const QByteArray &bytes)
{
    SaveResult r;
    QFileInfo info(path);
    if (!info.absoluteDir().exists()) {
        r.pathNotFound = true;
        r.error = QStringLiteral("Path not found");
        return r;
    }
    if (info.exists() && !info.isWritable()) {
        r.denied = true;
        r.error = QStringLiteral("Permission denied");
        return r;
    }
    QSaveFile f(path);
    if (!f.open(QIODevice::WriteOnly)) {
        r.denied = f.error() == QFileDevice::OpenError || f.error() == QFileDevice::PermissionsError;
        r.error = f.errorString();
        return r;
    }
    if (f.write(bytes) != bytes.size()) {
        r.error = f.errorString();
        f.cancelWriting();
        return r;
    }
    if (!f.commit()) {
        r.denied = f.error() == QFileDevice::RenameError || f.error() == QFileDevice::PermissionsError;
        r.error = f.errorString();
        return r;
    }
    r.ok = true;
    return r;
}

std::optional<QByteArray> ReadWholeFile(const QString &path, QString *error)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) {
        if (error)
            *error = f.exists() ? f.errorString() : QStringLiteral("File not found");
        return std::nullopt;
    }
    return f.readAll();
}
