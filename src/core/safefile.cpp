#include "core/safefile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

bool WriteAllBytes(QFileDevice &f, const QByteArray &bytes, QString *error)
{
    qint64 written = 0;
    while (written < bytes.size()) {
        const qint64 n = f.write(bytes.constData() + written, bytes.size() - written);
        if (n <= 0)
            break;
        written += n;
    }
    if (written == bytes.size() && f.flush() && f.error() == QFileDevice::NoError)
        return true;
    // A write cut short gives no reason of its own; the one after it does.
    if (error)
        *error = f.error() != QFileDevice::NoError ? f.errorString() : QStringLiteral("Disk full");
    return false;
}

SaveResult SaveFileSafely(const QString &path, const QByteArray &bytes,
                          std::optional<QFileDevice::Permissions> permissions)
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
    // Unbuffered, so that every byte has reached the temporary file before
    // the rename: a buffered write that fails only when the buffer is flushed
    // on closing would otherwise still be renamed over the old file.
    QSaveFile f(path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) {
        r.denied = f.error() == QFileDevice::OpenError || f.error() == QFileDevice::PermissionsError;
        r.error = f.errorString();
        return r;
    }
    // Set on the temporary file, so the rename gives them to the file itself.
    if (permissions && !f.setPermissions(*permissions)) {
        r.error = f.errorString();
        f.cancelWriting();
        return r;
    }
    if (!WriteAllBytes(f, bytes, &r.error)) {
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

int SaveErrorNumber(const SaveResult &r)
{
    if (r.denied)
        return 75;
    if (r.pathNotFound)
        return 76;
    return 61;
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
