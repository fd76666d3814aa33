// The real network over QNetworkAccessManager, and the recording stand-in.
#include "platform/http.h"

#include "core/appcontext.h"

#include <QElapsedTimer>
#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkInterface>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPointer>
#include <QTimer>

namespace {

// The manager is made on first use and never deleted, so no static destructor runs on it at exit.
// Every request goes through this one object.
QNetworkAccessManager &manager()
{
    static QNetworkAccessManager *m = new QNetworkAccessManager;
    return *m;
}

// Runs the event loop until one of the reply's signals fires or the time is up.
// Returns false on time-out.
bool waitFor(QNetworkReply *reply, int timeoutMs, bool forHeaders)
{
    // True means only that some signal arrived, not that the request succeeded, so callers look at
    // the reply again. Signals emitted before exec() are lost, which is why callers test
    // isFinished() before they wait.
    QEventLoop loop;
    QTimer timer;
    timer.setSingleShot(true);
    bool timedOut = false;
    QObject::connect(&timer, &QTimer::timeout, &loop, [&] {
        timedOut = true;
        loop.quit();
    });
    QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    QObject::connect(reply, &QNetworkReply::errorOccurred, &loop, &QEventLoop::quit);
    if (forHeaders)
        QObject::connect(reply, &QNetworkReply::metaDataChanged, &loop, &QEventLoop::quit);
    else
        QObject::connect(reply, &QIODevice::readyRead, &loop, &QEventLoop::quit);
    timer.start(timeoutMs);
    // Windows repaint while we wait, but take no input: nothing else starts meanwhile.
    loop.exec(QEventLoop::ExcludeUserInputEvents);
    return !timedOut;
}

// Wraps a live reply and owns it. Once timedOut_ is set it stays set and outranks the state of the
// reply in ok(), read() and both error methods.
class NetworkReply : public HttpReply {
public:
    NetworkReply(QNetworkReply *r, int timeoutMs) : reply_(r)
    {
        // A reply that has already finished or has its status would give no further signal to wait
        // for, so the wait is skipped.
        if (!reply_->isFinished() &&
            reply_->attribute(QNetworkRequest::HttpStatusCodeAttribute).isNull()) {
            if (!waitFor(reply_, timeoutMs, true)) {
                // abort() leaves a cancellation error on the reply; the flag lets errorString()
                // report a time-out instead.
                timedOut_ = true;
                reply_->abort();
            }
        }
    }
    ~NetworkReply() override
    {
        if (reply_) {
            // Stops a transfer whose body was not read to the end. deleteLater() leaves the
            // deletion to the event loop.
            reply_->abort();
            reply_->deleteLater();
        }
    }

    bool ok() const override
    {
        if (timedOut_ || !reply_)
            return false;
        if (reply_->attribute(QNetworkRequest::HttpStatusCodeAttribute).isNull())
            return false;
        // An HTTP error status is still an answer; a transport failure is not.
        auto e = reply_->error();
        // Qt numbers transport and proxy errors below ContentAccessDenied (201) and HTTP status
        // errors from there up. A 404 is error 203 and counts as an answer; a connection closed by
        // the server is error 2 and does not.
        return e == QNetworkReply::NoError || e >= QNetworkReply::ContentAccessDenied;
    }
    int status() const override
    {
        return reply_ ? reply_->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt() : 0;
    }
    QByteArray header(const QByteArray &name) const override
    {
        if (!reply_)
            return {};
        for (const auto &p : reply_->rawHeaderPairs())
            if (p.first.compare(name, Qt::CaseInsensitive) == 0)
                return p.second;
        return {};
    }
    Piece read(qint64 maxBytes, int timeoutMs, QByteArray &out) override
    {
        out.clear();
        if (!reply_ || timedOut_)
            return Piece::Failed;
        // One clock covers the whole call, however many times data trickles in. With timeoutMs
        // 1000 and 400 ms gone, the next wait gets 600.
        QElapsedTimer clock;
        clock.start();
        while (reply_->bytesAvailable() < maxBytes && !reply_->isFinished()) {
            int left = timeoutMs - int(clock.elapsed());
            if (left <= 0 || !waitFor(reply_, left, false)) {
                if (reply_->bytesAvailable() > 0)
                    break;  // what has come so far is a piece
                // With nothing received the reply is given up for good: this call returns TimedOut
                // and later ones return Failed. A time-out with bytes in hand leaves the transfer
                // running for the next read.
                timedOut_ = true;
                reply_->abort();
                return Piece::TimedOut;
            }
        }
        // Buffered bytes go out before the error is looked at, so what arrived ahead of a broken
        // connection is still delivered.
        if (reply_->bytesAvailable() > 0) {
            out = reply_->read(maxBytes);
            return Piece::Data;
        }
        if (reply_->error() != QNetworkReply::NoError)
            return Piece::Failed;
        return Piece::End;
    }
    QString errorString() const override
    {
        if (timedOut_)
            return QStringLiteral("The operation timed out");
        return reply_ ? reply_->errorString() : QString();
    }
    int errorNumber() const override
    {
        if (timedOut_)
            return 35761;
        return reply_ ? int(reply_->error()) : 0;
    }

private:
    // Turns null if the reply is destroyed elsewhere, hence the null tests in the methods.
    QPointer<QNetworkReply> reply_;
    bool timedOut_ = false;
};

// Canned body handed out in pieces.
class CannedReply : public HttpReply {
public:
    explicit CannedReply(const RecordingHttp::Canned *c) : c_(c) {}
    bool ok() const override { return c_ && c_->reached; }
    int status() const override { return c_ ? c_->status : 0; }
    QByteArray header(const QByteArray &name) const override
    {
        // Only the asked name is lowered here, so the keys in Canned must already be in lower
        // case.
        return c_ ? c_->headers.value(name.toLower()) : QByteArray();
    }
    // The time-out is ignored and a stall is reported at once, without waiting. A body of 10 bytes
    // read with maxBytes 4 comes as 4, 4 and 2, and the read after that gives End or TimedOut.
    Piece read(qint64 maxBytes, int, QByteArray &out) override
    {
        out.clear();
        if (!ok())
            return Piece::Failed;
        if (pos_ < c_->body.size()) {
            out = c_->body.mid(pos_, maxBytes);
            pos_ += out.size();
            return Piece::Data;
        }
        return c_->stallAfterBody ? Piece::TimedOut : Piece::End;
    }
    QString errorString() const override { return ok() ? QString() : QStringLiteral("Host not found"); }
    int errorNumber() const override { return ok() ? 0 : 3; }

private:
    // Points into RecordingHttp::canned and is not owned, so the entry must stay in the map while
    // the reply is in use. Null stands for an address that cannot be reached.
    const RecordingHttp::Canned *c_;
    qsizetype pos_ = 0;
};

// A request with the caller's headers that is always sent to the server.
QNetworkRequest NetworkRequest(const QUrl &url, const HttpHeaders &headers)
{
    // The caller's headers go in first, so an Accept-Encoding among them is replaced by the one
    // set below.
    QNetworkRequest req(url);
    for (const auto &h : headers)
        req.setRawHeader(h.first, h.second);
    // Bodies are kept byte for byte, as the server sends them.
    req.setRawHeader("Accept-Encoding", "identity");
    req.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::AlwaysNetwork);
    return req;
}

}  // namespace

bool Http::connected()
{
    for (const auto &iface : QNetworkInterface::allInterfaces()) {
        auto f = iface.flags();
        if ((f & QNetworkInterface::IsUp) && (f & QNetworkInterface::IsRunning) &&
            !(f & QNetworkInterface::IsLoopBack) && !iface.addressEntries().isEmpty())
            return true;
    }
    return false;
}

std::unique_ptr<HttpReply> Http::open(const QUrl &url, const HttpHeaders &headers, int timeoutMs)
{
    QNetworkReply *reply = manager().get(NetworkRequest(url, headers));
    // The constructor does the waiting. The result is never null, even after a failure, so callers
    // must ask ok().
    return std::make_unique<NetworkReply>(reply, timeoutMs);
}

std::unique_ptr<HttpReply> Http::post(const QUrl &url, const HttpHeaders &headers, const QByteArray &body,
                                      int timeoutMs)
{
    QNetworkRequest req = NetworkRequest(url, headers);
    req.setAttribute(QNetworkRequest::CacheSaveControlAttribute, false);
    QNetworkReply *reply = manager().post(req, body);
    return std::make_unique<NetworkReply>(reply, timeoutMs);
}

Http &TheHttp()
{
    static Http real;
    // App().http is looked up on each call, so a service installed later takes effect from the
    // next call.
    return App().http ? *App().http : real;
}

std::unique_ptr<HttpReply> RecordingHttp::open(const QUrl &url, const HttpHeaders &headers, int)
{
    // Recorded before the online test, so failed requests are listed too. Both lists grow
    // together, and the same index in each belongs to one request.
    requested << url.toString();
    requestHeaders << headers;
    // The lookup compares the whole address as text, so it must be served in the form that
    // QUrl::toString() gives.
    auto it = canned.constFind(url.toString());
    if (!online || it == canned.constEnd())
        return std::make_unique<CannedReply>(nullptr);
    return std::make_unique<CannedReply>(&it.value());
}

std::unique_ptr<HttpReply> RecordingHttp::post(const QUrl &url, const HttpHeaders &headers,
                                               const QByteArray &body, int timeoutMs)
{
    // open() also records the address and headers, so a POST appears in requested as well, and it
    // gets the same canned answer as a GET.
    postedBodies << body;
    return open(url, headers, timeoutMs);
}

void RecordingHttp::serveFile(const QString &url, const QByteArray &body, const QByteArray &lastModified)
{
    Canned c;
    c.body = body;
    // Derived from the body, so a 5-byte body announces "5". An answer served earlier for the same
    // address is replaced.
    c.headers["content-length"] = QByteArray::number(body.size());
    if (!lastModified.isEmpty())
        c.headers["last-modified"] = lastModified;
    serve(url, c);
}
