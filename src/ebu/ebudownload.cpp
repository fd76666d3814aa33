/*
 * Replaces the local EBU reference files with fresh copies from the site and puts them to use.
 * Each body is gathered in memory, checked for its kind and saved over the local file only when it
 * passes. The members file comes first and its failure ends the run; a failure of one of the
 * others goes into the summary and the loop continues. The files are then read into the shared
 * tables, and the members' ranks are rewritten from the new list. LocalPath must already be
 * filled, which SetEbuFilePaths does.
 */
#include "ebu/ebudownload.h"

#include "core/appcontext.h"
#include "core/clock.h"
#include "core/codec.h"
#include "core/prompter.h"
#include "core/safefile.h"
#include "core/textutil.h"
#include "ebu/ebufiles.h"
#include "ebu/ebunumbers.h"
#include "ebu/ebureference.h"
#include "engine/sessionstate.h"
#include "members/membersfile.h"
#include "platform/http.h"

#include <QFileInfo>
#include <QUrl>
#include <QXmlStreamReader>

static const QString kCRLF = QStringLiteral("\r\n");
// The time-out for the answer to start, and for each piece of its body.
static int g_timeoutMs = 30000;
// 64 MiB. The size is tested after a piece is added, so a longer answer is given up soon after it
// passes the limit instead of filling memory.
constexpr qint64 kLargestFile = 64LL * 1024 * 1024;

void SetFetchTimeout(int milliseconds)
{
    g_timeoutMs = milliseconds;
}

// kFetchNotFound, for example, is shown as "800C0005".
QString FetchCodeText(quint32 code)
{
    return QString::number(code, 16).toUpper();
}

// Only the first 512 bytes are looked at, with leading white space skipped, so an HTML error page
// sent with status 200 is recognised without reading it all.
static bool looksLikeMarkup(const QByteArray &bytes)
{
    const QByteArray start = bytes.left(512).trimmed().toLower();
    return start.startsWith('<');
}

bool LooksLikeMembersFile(const QByteArray &bytes)
{
    if (bytes.trimmed().isEmpty() || looksLikeMarkup(bytes))
        return false;
    // A full trial parse into a table of its own: the list in use is untouched, and a file that
    // parses but holds no member is refused.
    EbuTables parsed;
    QString error;
    int step = 0;
    return ParseEBUMembers(bytes, parsed, error, step) && parsed.NumEBUMembers > 0;
}

bool LooksLikeCodeFile(const QByteArray &bytes)
{
    if (bytes.trimmed().isEmpty() || looksLikeMarkup(bytes))
        return false;
    // Without a line break the whole body counts as the first line. A comma in that line is all
    // that is asked, as both code files have two columns.
    const QByteArray first = bytes.left(bytes.indexOf('\n') < 0 ? bytes.size() : bytes.indexOf('\n'));
    return first.contains(',');
}

bool LooksLikeChargeRates(const QByteArray &bytes)
{
    QXmlStreamReader xml(bytes);
    bool anyElement = false;
    // Reading to the end matters: a document cut short shows its error only there. The "<html"
    // test is for a page that is itself well-formed XML.
    while (!xml.atEnd())
        if (xml.readNext() == QXmlStreamReader::StartElement)
            anyElement = true;
    return anyElement && !xml.hasError() && !bytes.toLower().contains("<html");
}

quint32 FetchReferenceFile(const QString &url, const QString &localPath,
                           const std::function<bool(const QByteArray &)> &valid)
{
    // The file must come from the site, never from a cache on the way.
    const HttpHeaders headers{{"Cache-Control", "no-cache"}, {"Pragma", "no-cache"}};
    auto reply = TheHttp().open(QUrl(url), headers, g_timeoutMs);
    if (!reply || !reply->ok()) {
        if (reply && reply->errorNumber() == 35761)
            return kFetchTimedOut;
        // An answer that began and then broke off is a failed download.
        return reply && reply->status() > 0 ? kFetchFailed : kFetchCannotConnect;
    }
    if (reply->status() == 404)
        return kFetchNotFound;
    if (reply->status() != 200)
        return kFetchFailed;
    QByteArray body;
    for (;;) {
        QByteArray piece;
        // The time-out applies to each piece of up to 65536 bytes, not to the whole file, so a
        // slow but steady download is not cut off.
        const auto got = reply->read(1 << 16, g_timeoutMs, piece);
        if (got == HttpReply::Piece::End)
            break;
        if (got == HttpReply::Piece::TimedOut)
            return kFetchTimedOut;
        if (got == HttpReply::Piece::Failed)
            return kFetchFailed;
        body += piece;
        if (body.size() > kLargestFile)
            return kFetchNotTheFile;
    }
    const QByteArray length = reply->header("Content-Length");
    // An answer without a stated length is accepted as it is. A stated length that differs from
    // the bytes received means a broken transfer, even if reading ended normally.
    if (!length.isEmpty() && length.trimmed().toLongLong() != body.size())
        return kFetchFailed;
    // The check comes before the save, so a refused body never replaces the local copy. An empty
    // function accepts any body.
    if (valid && !valid(body))
        return kFetchNotTheFile;
    // The members file holds every EBU member's name and number: the club's
    // copies of the reference files are the owner's alone.
    return SaveFileSafely(localPath, body, OwnerOnlyPermissions).ok ? 0 : kFetchCannotWrite;
}

// The site's date of the members file as the summary shows it.
static QString remoteDateText(const QString &remote)
{
    // A date that cannot be read is shown as the site gave it.
    const auto when = ReadRemoteDate(remote);
    return when ? FormatDate(when->date(), QStringLiteral("dd mmm yyyy")) : remote;
}

static QString secondsSince(const QDateTime &start)
{
    // Milliseconds to seconds: 1534 ms is shown as "1.534".
    const double s = start.msecsTo(App().clock->now()) / 1000.0;
    return FormatNumber(s, QStringLiteral("0.000"));
}

void DownloadEBUFiles(const ProgressLine &addLineIn)
{
    auto addLine = [&](const QString &t) {
        if (addLineIn)
            addLineIn(t);
    };
    // Marks the session as cancelled when there is one; the download can also run with no session
    // open.
    auto cancel = [] {
        if (App().session)
            App().session->Cancelled = -1;
    };
    auto &r = TheEbuFiles().EBUFiles;

    addLine(QStringLiteral("Downloading the EBU members' database"));
    QDateTime start = App().clock->now();
    const QString site = EbuSiteAddress();
    quint32 code = FetchReferenceFile(site + EbuRemotePath(0), r[0].LocalPath, LooksLikeMembersFile);
    // Nothing is saved on failure, so the old members file and the list in memory both stay in
    // use.
    if (code != 0) {
        App().prompter->message("Members' database download failed - error " + FetchCodeText(code));
        cancel();
        return;
    }
    r[0].FileDate = QFileInfo(r[0].LocalPath).lastModified();
    QString summary = "The EBU database dated " +
                      (r[0].RemoteModified.isEmpty() ? QString() : remoteDateText(r[0].RemoteModified)) +
                      " downloaded successfully";
    addLine("File downloaded successfully - took " + secondsSince(start) + " seconds");
    r[0].Found = -1;
    // The copy is new, so its age is set here without measuring; CheckEBUDatabaseAge then has
    // nothing to report.
    r[0].AgeDays = 0;

    struct Later {
        int record;
        const char *downloading;
        const char *done;
        const char *failed;
        const char *existing;
        bool (*valid)(const QByteArray &);
    };
    // The first value is the record number, which picks both the site path and the local file; the
    // last is the check that suits the file's format.
    static const Later later[3] = {
        {1, "Downloading the EBU Counties' database", "The EBU Counties' database has also been downloaded",
         "County download failed - error ", "The existing Counties' database will be used", LooksLikeCodeFile},
        {2, "Downloading the EBU Rankings database", "The EBU Rankings database has also been downloaded",
         "Rankings download failed - error ", "The existing Rankings database will be used", LooksLikeCodeFile},
        {3, "Downloading the EBU UMS Charge Rate file", "The EBU UMS Charge Rate file has also been downloaded",
         "EBU UMS Charge Rate file download failed - error ", "The existing file will be used",
         LooksLikeChargeRates},
    };
    for (const Later &l : later) {
        addLine(QString::fromLatin1(l.downloading));
        start = App().clock->now();
        code = FetchReferenceFile(site + EbuRemotePath(l.record), r[l.record].LocalPath, l.valid);
        if (code == 0) {
            addLine("File downloaded successfully - took " + secondsSince(start) + " seconds");
            summary += kCRLF + QString::fromLatin1(l.done);
            // ReadEBUFiles passes over a county or rank file whose Found is 0, so a file that was
            // missing until now must be marked before the reading below.
            r[l.record].Found = -1;
        } else {
            summary += kCRLF + QString::fromLatin1(l.failed) + FetchCodeText(code);
            // An older copy is enough to carry on with. With no copy at all the session is marked
            // as cancelled, yet the remaining files are still fetched.
            if (QFileInfo(r[l.record].LocalPath).isFile())
                summary += kCRLF + QString::fromLatin1(l.existing);
            else
                cancel();
        }
    }

    start = App().clock->now();
    addLine(QStringLiteral("Reading the EBU database"));
    r[0].Found = ReadEBUFiles() ? -1 : 0;
    if (r[0].Found) {
        summary += kCRLF + "The EBU database has been read successfully";
        addLine("The EBU database has been read successfully - took " + secondsSince(start) + " seconds");
        start = App().clock->now();
        // This must follow the reading, as ranks are looked up in the list just loaded. If the
        // reading fails the members keep the ranks they had.
        UpdateMemberRanks(TheMembers(), TheMembers().NumMembers, true);
        addLine("Members' ranks have been updated in the members' database  - took " + secondsSince(start) +
                " seconds");
    } else {
        summary += kCRLF + "The EBU database could not be read";
        addLine(QStringLiteral("The EBU database could not be read"));
    }
    App().prompter->message(summary);
}
