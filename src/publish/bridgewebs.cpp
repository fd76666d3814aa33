/*
 * Fills form posts for the service, sends them, and sorts what comes back into outcomes. The
 * uploads and the download each build their own form and hand it to exchange, which checks the
 * address, posts, and returns an ExchangeResult; ExchangeFailureLines puts the outcomes without an
 * answer into words. UploadResults reads the names and paths of its two main files from the state
 * behind TheBridgeWebs, so these must be set before it is called. HandRecordFilesToSend keeps each
 * session's hand file in that same state, from which the combined session later takes its list.
 */
#include "publish/bridgewebs.h"

#include "core/codec.h"
#include "core/errorreport.h"
#include "core/safefile.h"
#include "core/settingsstore.h"
#include "engine/sessionstate.h"
#include "hands/handrecords.h"
#include "publish/formpost.h"

#include <QFile>
#include <QFileInfo>
#include <QHostAddress>
#include <QUrl>

// Built at the first call and alive until the program ends; callers get a reference, so a change
// made through one is seen by the others.
BridgeWebsState &TheBridgeWebs()
{
    static BridgeWebsState state;
    return state;
}

QString BridgeWebsHost()
{
    QString host = GetSetting(AppName(), "BridgeWebs", "Host", "https://www.bridgewebs.com").trimmed();
    if (!host.contains("://"))
        host = "https://" + host;
    while (host.endsWith('/'))
        host.chop(1);
    return host;
}

QString BridgeWebsHostRefusal()
{
    const QString host = BridgeWebsHost();
    const QUrl url(host);
    const QString name = url.host();
    // QHostAddress reads only numeric addresses, so the name localhost has to be compared as text.
    // The name comes from QUrl without its port, so a local server on any port still counts as
    // local.
    const bool local =
        QHostAddress(name).isLoopback() || name.compare(QLatin1String("localhost"), Qt::CaseInsensitive) == 0;
    if (url.scheme() == QLatin1String("https") || local)
        return QString();
    return "Nothing was sent to BridgeWebs: its address " + host +
           " (setting BridgeWebs/Host) does not use https,\r\nso the password would travel unprotected.\r\n"
           "Please change the setting to the https address.";
}

// A file that cannot be opened gives the same empty string as an empty file.
static QString readText(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? DecodeText(f.readAll()) : QString();
}

static ExchangeResult exchange(FormPost &post, const QString &path)
{
    ExchangeResult r;
    // The result starts as NotSent, so a refused address or a failed connection returns it
    // unchanged. The refusal is tested first, so no connection is opened to a refused address.
    if (!BridgeWebsHostRefusal().isEmpty() || !post.open(BridgeWebsHost()))
        return r;
    const QString reply = post.sendRequest(path, QStringLiteral("POST"), true);
    r.status = post.status();
    if (r.status == 0) {
        r.outcome = ExchangeResult::Outcome::NoAnswer;
        return r;
    }
    // An error page is no answer to the post, whatever it holds.
    if (r.status < 200 || r.status >= 300) {
        r.outcome = ExchangeResult::Outcome::ErrorStatus;
        return r;
    }
    // A good status is not enough: without a message text the reply counts as unreadable, even if
    // it carries data. The data item is still filled in for the caller.
    r.message = ReplyItem(reply, QStringLiteral("message = "));
    r.outcome = !r.message.isEmpty() ? ExchangeResult::Outcome::Answered : ExchangeResult::Outcome::Unreadable;
    // Kept apart from the data itself, so that an empty data item differs from a reply that has
    // none.
    r.hasData = reply.contains(QStringLiteral("data = "));
    r.data = ReplyItem(reply, QStringLiteral("data = "));
    return r;
}

// An import only fetches, so after a failure its lines can say that nothing was imported. An
// upload or export may have reached the service before the answer was lost, so those lines leave
// the arrival open. NotSent leaves the switch for the reasons listed at the end.
QStringList ExchangeFailureLines(const ExchangeResult &r, ExchangeKind kind)
{
    using Outcome = ExchangeResult::Outcome;
    const bool import = kind == ExchangeKind::MembersImport;
    const bool upload = kind == ExchangeKind::ResultsUpload;
    switch (r.outcome) {
    case Outcome::Answered:
        return {};
    case Outcome::NotSent:
        break;
    case Outcome::NoAnswer:
        if (import)
            return {QStringLiteral("BridgeWebs gave no answer"), QStringLiteral("Nothing was imported")};
        return {upload ? QStringLiteral("The results were sent, but BridgeWebs gave no answer")
                       : QStringLiteral("The members list was sent, but BridgeWebs gave no answer"),
                upload ? QStringLiteral("They may or may not have arrived: please look on BridgeWebs before "
                                        "uploading again")
                       : QStringLiteral("It may or may not have arrived: please look on BridgeWebs before "
                                        "exporting again")};
    case Outcome::ErrorStatus: {
        const QString line = "BridgeWebs answered with error " + QString::number(r.status);
        if (import)
            return {line, QStringLiteral("Nothing was imported")};
        return {line, upload ? QStringLiteral("The results may not have arrived: please look on BridgeWebs, "
                                              "and upload again later")
                             : QStringLiteral("The members list may not have arrived: please look on BridgeWebs, "
                                              "and export again later")};
    }
    case Outcome::Unreadable: {
        const QString line = QStringLiteral("BridgeWebs answered, but its answer could not be read");
        if (import)
            return {line, QStringLiteral("Nothing was imported")};
        return {line, upload ? QStringLiteral("The results may have arrived: please look on BridgeWebs")
                             : QStringLiteral("The members list may have arrived: please look on BridgeWebs")};
    }
    }
    // Nothing went out: the connection could not be made.
    const QString what =
        upload ? QStringLiteral("upload") : import ? QStringLiteral("import") : QStringLiteral("export");
    return {"Could not " + what + " - possible reasons are:", QStringLiteral(" - you have no internet connection"),
            QStringLiteral(" - the website is not currently available")};
}

ExchangeResult UploadResults(const QString &code, const QString &password, const QStringList &handFiles)
{
    auto &bw = TheBridgeWebs();
    FormPost post;
    post.setField("club", code);
    post.setField("password", password);
    post.setField("filename", bw.BWResultsName);
    post.setField("data", readText(bw.BWResultsPath));
    post.setField("infoname", bw.BWInfoName);
    post.setField("infodata", readText(bw.BWInfoPath));
    static const char *const names[2][2] = {{"dealname", "dealdata"}, {"deal2name", "deal2data"}};
    // Counts the files put into the form, not the places in the list: if the first of two files
    // cannot be read, the second goes out as dealname and dealdata. It also indexes names, which
    // has two rows, so the loop must stop at 2.
    int sent = 0;
    for (const QString &path : handFiles) {
        if (sent == 2)
            break;
        QString error;
        const auto bytes = ReadWholeFile(path, &error);
        if (!bytes) {
            // Reported, and the upload goes without it.
            ReportError(QStringLiteral("frmBridgeWebs"), 53, error + " for file " + path, __LINE__);
            continue;
        }
        // Sent line by line, each line ended by CR LF.
        QString text;
        for (const QString &line : DecodeText(*bytes).split('\n')) {
            QString l = line;
            if (l.endsWith('\r'))
                l.chop(1);
            text += l + "\r\n";
        }
        // A text that ends with a line end splits into a last empty piece, which the loop also
        // gives a CR LF: "A\n" becomes "A\r\n\r\n" and is cut back to "A\r\n". An empty file is
        // sent as a single CR LF.
        if (text.endsWith("\r\n\r\n"))
            text.chop(2);
        // The name after the last separator, of this system or of the one
        // that wrote a stored path.
        const QString name = path.mid(std::max(path.lastIndexOf('/'), path.lastIndexOf('\\')) + 1);
        post.setField(names[sent][0], name);
        post.setField(names[sent][1], text);
        ++sent;
    }
    return exchange(post, "cgi-bin/bwx/api.cgi?club=" + FormPost::urlEncode(code));
}

// The fields both members exchanges share; the type field tells the download from the upload,
// which adds the list itself as data.
static void memberFields(FormPost &post, const QString &code, const QString &password, const char *type)
{
    post.setField("club", code);
    post.setField("password", password);
    post.setField("type", type);
    post.setField("transfer", "pdb");
    post.setField("filename", "Members.csv");
}

ExchangeResult DownloadMembers(const QString &code, const QString &password)
{
    FormPost post;
    memberFields(post, code, password, "download");
    return exchange(post, QStringLiteral("cgi-bin/upload/exchange.cgi"));
}

ExchangeResult UploadMembers(const QString &code, const QString &password, const QString &csvText)
{
    FormPost post;
    memberFields(post, code, password, "upload");
    post.setField("data", csvText);
    return exchange(post, QStringLiteral("cgi-bin/upload/exchange.cgi"));
}

// Case and surrounding blanks do not count: " ok, stored" passes by its start and "Upload
// successful" by the word within it. An empty message is not accepted.
bool UploadAccepted(const QString &message)
{
    const QString m = message.trimmed();
    return m.startsWith(QLatin1String("OK"), Qt::CaseInsensitive) ||
           m.contains(QLatin1String("success"), Qt::CaseInsensitive);
}

QStringList HandRecordFilesToSend(const SessionState &s)
{
    auto &bw = TheBridgeWebs();
    QStringList files;
    if (s.CurSession == 1 || s.CurSession == 2) {
        // The file the hand records were read from: a stored path may name
        // another machine's folder, the file being found again by its name.
        QString path;
        if (s.HandsLoaded && !s.HandFile.isEmpty()) {
            path = ResolveHandFile(s.HandFile);
            if (path.isEmpty())
                path = s.HandFile;  // gone since: reported when it is read
        }
        // Stored even when empty, so that a session whose hands are no longer loaded does not pass
        // an earlier file on to the combined upload.
        bw.BWHandPaths[s.CurSession] = path;
        if (!bw.BWHandPaths[s.CurSession].isEmpty())
            files << bw.BWHandPaths[s.CurSession];
    } else {
        // Slot 0 is not used. The limit of 2 keeps the index within the three slots however many
        // sessions there are; with one session only slot 1 is looked at.
        for (int n = 1; n <= std::min(2, s.NumSessions); ++n)
            if (!bw.BWHandPaths[n].isEmpty())
                files << bw.BWHandPaths[n];
    }
    return files;
}
