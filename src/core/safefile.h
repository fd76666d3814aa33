// Reading whole files and saving them safely: a file the user cannot afford to
// lose is written to a temporary file in the same folder and renamed over the
// old one, so a failed write leaves the old file whole.
#pragma once

#include <QByteArray>
#include <QFileDevice>
#include <QString>
#include <optional>

struct SaveResult {
    bool ok = false;
    bool pathNotFound = false;  // the folder does not exist
    bool denied = false;        // in use or read-only
    QString error;              // a description for the user
};

// Every byte reaches the temporary file before it replaces the old file; a
// write that fails part-way (a full disk) leaves the old file as it was and
// reports why. `permissions`, when given, are the saved file's.
SaveResult SaveFileSafely(const QString &path, const QByteArray &bytes,
                          std::optional<QFileDevice::Permissions> permissions = std::nullopt);
std::optional<QByteArray> ReadWholeFile(const QString &path, QString *error = nullptr);
