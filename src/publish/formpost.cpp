/*
 * Keeps form fields in a list, encodes them as a query string and sends them over HTTP, reading
 * the reply piece by piece into one text. A successful open must come before sendRequest, which
 * otherwise returns empty with status 0. The fields stay set after a request, so the next one
 * sends them again unless they are overwritten.
 */
#include "publish/formpost.h"

#include "core/codec.h"
#include "platform/http.h"

#include <QTcpSocket>

// Shared by every FormPost. It applies separately to the connection test, the request and each
// read, so a slow reply can take longer than this in total.
static int g_timeoutMs = 60000;

void FormPost::setTimeout(int milliseconds)
{
    g_timeoutMs = milliseconds;
}

void FormPost::setField(const QString &name, const QString &value)
{
    for (auto &f : fields_)
        if (f.first.compare(name, Qt::CaseInsensitive) == 0) {
            // Overwriting in place keeps the field's position in the query.
            f.second = value;
            return;
        }
    fields_.append({name, value});
}

QString FormPost::field(const QString &name) const
{
    for (const auto &f : fields_)
        if (f.first.compare(name, Qt::CaseInsensitive) == 0)
            return f.second;
    return QString();
}

QString FormPost::urlEncode(const QString &text)
{
    static const char hex[] = "0123456789ABCDEF";
    const QByteArray bytes = EncodeText(text);
    QString out;
    out.reserve(bytes.size() * 3);
    for (char ch : bytes) {
        // The cast matters where char is signed: a byte above 127 would otherwise give a negative
        // index into hex. For example, é is byte E9, so the high half picks E, the low half 9, and
        // the result is %E9. A space becomes %20, not a plus sign.
        const auto b = static_cast<unsigned char>(ch);
        if ((b >= '0' && b <= '9') || (b >= 'a' && b <= 'z') || (b >= 'A' && b <= 'Z')) {
            out += QChar(b);
        } else {
            out += '%';
            out += QChar(hex[b >> 4]);
            out += QChar(hex[b & 15]);
        }
    }
    return out;
}

QString FormPost::buildQuery() const
{
    QStringList parts;
    for (const auto &f : fields_)
        parts << urlEncode(f.first) + "=" + urlEncode(f.second);
    return parts.join('&');
}

bool FormPost::open(const QString &server)
{
    // The old server is dropped first, so a failed open leaves none to send to.
    close();
    QUrl url(server.trimmed());
    if (!url.isValid() || url.host().isEmpty())
        return false;
    const int port = url.port(url.scheme() == QLatin1String("https") ? 443 : 80);
    // This connection only tests that the host answers; nothing is sent over it.
    QTcpSocket probe;
    probe.connectToHost(url.host(), quint16(port));
    if (!probe.waitForConnected(g_timeoutMs))
        return false;
    probe.disconnectFromHost();
    server_ = url;
    return true;
}

QString FormPost::sendRequest(const QString &path, const QString &methodIn, bool reload)
{
    status_ = 0;
    if (!server_.isValid())
        return QString();
    const QString method = methodIn.toUpper();
    const QString query = buildQuery();
    QString target = server_.toString();
    // Trailing slashes go so that exactly one stands between server and path.
    while (target.endsWith('/'))
        target.chop(1);
    target += '/' + path;
    HttpHeaders headers;
    if (reload)
        headers << qMakePair(QByteArray("Cache-Control"), QByteArray("no-cache"))
                << qMakePair(QByteArray("Pragma"), QByteArray("no-cache"));
    std::unique_ptr<HttpReply> reply;
    if (method == QLatin1String("POST")) {
        if (!query.isEmpty())
            headers << qMakePair(QByteArray("Content-Type"), QByteArray("application/x-www-form-urlencoded"));
        // The encoded query is pure ASCII, so the Latin-1 conversion loses nothing.
        reply = TheHttp().post(QUrl(target), headers, query.toLatin1(), g_timeoutMs);
    } else {
        // A path that already carries a query gets the fields appended with an ampersand.
        if (!query.isEmpty())
            target += (target.contains('?') ? '&' : '?') + query;
        reply = TheHttp().open(QUrl(target), headers, g_timeoutMs);
    }
    if (!reply || reply->status() == 0)
        return QString();
    // The status is kept before the body is read, so it stands even when the body breaks off
    // early.
    status_ = reply->status();
    QByteArray body;
    for (;;) {
        QByteArray piece;
        const auto got = reply->read(1024, g_timeoutMs, piece);
        if (got != HttpReply::Piece::Data)
            break;  // the end, or what was read before a failure
        body += piece;
    }
    return DecodeText(body);
}

QString ReplyItem(const QString &reply, const QString &key)
{
    // The first occurrence counts, with case respected: "data = 5" followed by a line feed gives
    // "5" for the key "data = ".
    const qsizetype at = reply.indexOf(key);
    if (at < 0)
        return QString();
    const QString rest = reply.mid(at + key.size());
    const qsizetype lf = rest.indexOf('\n');
    return lf >= 1 ? rest.left(lf) : rest;
}
