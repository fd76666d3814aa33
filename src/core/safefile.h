// Reading whole files and saving them safely: a file the user cannot afford to
// lose is written to a temporary file in the same folder and renamed over the
// old one, so a failed write leaves the old file whole.
#pragma once

#include <QByteArray>
#include <QFileDevice>
#include <QString>
#include <optional>

// A file that holds a password (even scrambled) or the members' names and
// numbers: readable and writable by its owner alone.
inline constexpr QFileDevice::Permissions OwnerOnlyPermissions = QFileDevice::ReadOwner | QFileDevice::WriteOwner;

struct SaveResult {
    bool ok = false;
    bool pathNotFound = false;  // the folder does not exist
    bool denied = false;        // in use or read-only
    QString error;              // a description for the user
};

// Every byte reaches the temporary file before it replaces the old file; a
// write that fails part-way (a full disk) leaves the old file as it was and
// reports why. No other file in the folder is touched: where the system
// allows it the temporary file has no name until it replaces the old file,
// so a save that is killed part-way leaves nothing behind; elsewhere such a
// copy (the file's name, a point and six letters) cannot be told from a copy
// the user made, and stays. With `permissions`, the file has them from its first byte on
// (a private file is never readable by others, not even while it is written).
SaveResult SaveFileSafely(const QString &path, const QByteArray &bytes,
                          std::optional<QFileDevice::Permissions> permissions = std::nullopt);
// Writes every byte to an open file, going on after a short write, so that a
// write that stops part-way (a full disk) is seen and gives its reason. For a
// file opened Unbuffered, the bytes have reached the file when it returns.
bool WriteAllBytes(QFileDevice &f, const QByteArray &bytes, QString *error = nullptr);
// The error number a failed save is reported with: 75 for a file in use or
// read-only, 76 for a folder that is not there, 61 (disk full) for a write
// that failed part-way or any other failure.
int SaveErrorNumber(const SaveResult &r);
std::optional<QByteArray> ReadWholeFile(const QString &path, QString *error = nullptr);
