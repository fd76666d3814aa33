// Fetching the four EBU reference files over the local copies, with a line of
// progress for each step, then reading them and giving the club's members
// their new ranks.
#pragma once

#include <QByteArray>
#include <QString>
#include <functional>

using ProgressLine = std::function<void(const QString &)>;

// Downloads all four files (the members file first: when it fails nothing else
// is fetched), reads them, updates the members' ranks and shows a summary.
void DownloadEBUFiles(const ProgressLine &addLine);

// The error code of a failed fetch, as the download call reports it (0 for
// success), and the code in hexadecimal as the messages show it.
enum : quint32 {
    kFetchCannotConnect = 0x800C0002,
    kFetchNotFound = 0x800C0005,
    kFetchNotTheFile = 0x800C0007,
    kFetchFailed = 0x800C0008,
    kFetchTimedOut = 0x800C000B,
    kFetchCannotWrite = 0x800C0010,
};
QString FetchCodeText(quint32 code);
// How long a fetch waits for the answer to start and for each piece of it
// (30 seconds; tests shorten it).
void SetFetchTimeout(int milliseconds);

// Fetches `url` and, when the answer is a whole 200 whose body `valid`
// accepts, replaces `localPath` with it (through a temporary file). Anything
// else leaves the local file as it was. 0 on success, else a fetch code.
quint32 FetchReferenceFile(const QString &url, const QString &localPath,
                           const std::function<bool(const QByteArray &)> &valid);

// Whether downloaded bytes are a members list, a two-column code list, or a
// charge-rate XML document (an error page never is).
bool LooksLikeMembersFile(const QByteArray &bytes);
bool LooksLikeCodeFile(const QByteArray &bytes);
bool LooksLikeChargeRates(const QByteArray &bytes);
