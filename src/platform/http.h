// Requests to web servers. Every request runs to completion inside a local
// event loop, so the windows keep repainting while the caller waits; a body
// can be read in pieces, each with its own time-out. The window build uses the
// real network; tests either start a server of their own on 127.0.0.1 or
// install the recording stand-in below.
#pragma once

#include <QByteArray>
#include <QList>
#include <QMap>
#include <QPair>
#include <QString>
#include <QUrl>
#include <deque>
#include <memory>

using HttpHeaders = QList<QPair<QByteArray, QByteArray>>;

// One GET whose response headers have arrived and whose body is read on demand.
class HttpReply {
public:
    enum class Piece { Data, End, TimedOut, Failed };

    virtual ~HttpReply() = default;
    // False when no response came (no connection, refused, time-out, bad address).
    virtual bool ok() const = 0;
    virtual int status() const = 0;
    // A response header by name, compared without regard to case; empty when absent.
    virtual QByteArray header(const QByteArray &name) const = 0;
    // Waits up to timeoutMs for up to maxBytes of the body. Data: out holds at
    // least one byte; End: the body is complete and out is empty.
    virtual Piece read(qint64 maxBytes, int timeoutMs, QByteArray &out) = 0;
    virtual QString errorString() const = 0;
    virtual int errorNumber() const = 0;
};

class Http {
public:
    virtual ~Http() = default;
    // Whether this computer has a network connection at all (no server is asked).
    virtual bool connected();
    // Starts a GET with the extra request headers and waits up to timeoutMs
    // for its response headers.
    virtual std::unique_ptr<HttpReply> open(const QUrl &url, const HttpHeaders &headers,
                                            int timeoutMs);
    // Starts a POST of `body` and waits as open() does.
    virtual std::unique_ptr<HttpReply> post(const QUrl &url, const HttpHeaders &headers, const QByteArray &body,
                                            int timeoutMs);
};

// The service in force: App().http, or the real network when none is installed.
Http &TheHttp();

// A stand-in that answers from canned responses and records what was asked.
class RecordingHttp : public Http {
public:
    struct Canned {
        bool reached = true;  // false: the server cannot be reached
        int status = 200;
        QMap<QByteArray, QByteArray> headers;  // names in lower case
        QByteArray body;
        bool stallAfterBody = false;  // the next read after the body times out
    };

    bool connected() override { return online; }
    std::unique_ptr<HttpReply> open(const QUrl &url, const HttpHeaders &headers,
                                    int timeoutMs) override;
    std::unique_ptr<HttpReply> post(const QUrl &url, const HttpHeaders &headers, const QByteArray &body,
                                    int timeoutMs) override;

    // Canned answer for an address; unknown addresses cannot be reached.
    void serve(const QString &url, const Canned &answer) { canned[url] = answer; }
    void serveFile(const QString &url, const QByteArray &body, const QByteArray &lastModified = {});

    bool online = true;
    QMap<QString, Canned> canned;
    QList<QString> requested;
    QList<HttpHeaders> requestHeaders;
    QList<QByteArray> postedBodies;
};
