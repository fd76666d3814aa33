// The program updater: the last-modified query of a web file, the download of
// the installer in pieces with its progress shown in the start window, the
// check of the installer's detached signature, and starting it. The installer
// is kept in a folder of the user's alone, in a new file the program made, so
// nobody else can plant or swap what is started.
#pragma once

#include "shell/ui/ebustatus.h"

#include <QByteArray>
#include <QList>
#include <QString>

class QFileDevice;
class StartWindow;

struct UpdateState {
    // Record 0 the update information file, record 1 the installer. Record 1's
    // local path gives the installer's file name; each download goes to a new
    // file of that name with a unique tag, in the update folder.
    EBUFileInfo UpdateFiles[2];
    int StopDownload = 0;
    // Time allowed for each piece of a download, and for a server's answer.
    int pieceTimeoutMs = 10000;
    int queryTimeoutMs = 10000;
};
UpdateState &TheUpdate();

// The web folder of the update files (setting Update/Folder, with its scheme,
// ending in "/").
QString UpdateFolder();
// The program's public key for the installer's signature: the setting
// Update/PublicKey (base64 of the 32-byte Ed25519 key), else the built-in key.
QByteArray ProgramPublicKey();

// The date part of the file's Last-Modified header (20 characters from its
// 6th), or "" when the server cannot be reached or sends none.
QString GetLastModified(const QString &url);

// The folder the installer is downloaded to and started from: "talvidor/update/"
// in the user's cache folder ($XDG_CACHE_HOME, else ~/.cache), ending in "/".
QString UpdateDownloadFolder();

enum DownloadResult { DownloadFinished = 0, DownloadFailed = 1, DownloadStopped = 2 };
// Downloads the remote file in pieces of 20,480 bytes, showing progress in the
// window's download frame (when given): to the local path (a file there is
// replaced), or to a file open for writing.
int DownloadFile(const QString &remote, const QString &local, StartWindow *window);
int DownloadFile(const QString &remote, QFileDevice &out, StartWindow *window);
// Downloads the installer (record 1) to a new file in the update folder (made
// the user's alone first), checks its signature on the file still open, asks,
// starts it and ends the program. Returns when anything failed (the installer
// that would not start included), the download was stopped or the user said
// Cancel; the file is then removed.
void RunProgramUpdate(StartWindow *window);

// A size as "<k> kb" or "<m.m> mb" (units of 1,024).
QString FormatSize(double bytes);
// "244 kb of 977 kb - 30 secs remaining".
QString DownloadProgressText(qint64 downloaded, qint64 total, double elapsedSeconds);

// True when `signature` (64 bytes, or their base64 text) is a valid Ed25519
// signature of `data` under the raw 32-byte public key.
bool VerifyDetachedSignature(const QByteArray &data, const QByteArray &signature,
                             const QByteArray &publicKey);

// Version numbers compared part by part as numbers: <0, 0 or >0.
int CompareVersions(const QList<int> &a, const QList<int> &b);
