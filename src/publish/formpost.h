// The form-post client of the results service: named form fields, URL-encoded
// in the order first set, posted in one request; the whole reply as text.
#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QUrl>
#include <utility>

class FormPost {
public:
    // Sets a field (names match without regard to case; a name keeps the
    // place and form of its first setting).
    void setField(const QString &name, const QString &value);
    QString field(const QString &name) const;

    // Checks that the server (an address with its scheme, e.g.
    // https://www.bridgewebs.com) answers a connection; false when it refuses.
    bool open(const QString &server);
    void close() { server_ = QUrl(); }
    // Sends the fields to `path` (no leading "/") and gives the reply text
    // whatever the server's status; empty when nothing came back. A POST
    // carries them as a form body, any other method as the query.
    QString sendRequest(const QString &path, const QString &method = QStringLiteral("POST"), bool reload = true);
    // The status of the last request's answer (200, 500 ...); 0 when no
    // answer came (the connection closed or timed out, or nothing was sent).
    int status() const { return status_; }

    // Every character but 0-9, a-z and A-Z as %XX of its byte in the
    // Windows-1252 code page the service reads.
    static QString urlEncode(const QString &text);
    QString buildQuery() const;

    // How long a request waits for its answer (tests shorten it).
    static void setTimeout(int milliseconds);

private:
    QList<std::pair<QString, QString>> fields_;
    QUrl server_;
    int status_ = 0;
};

// The item of a service reply that follows `key` ("message = ", "data = "),
// up to the line feed after it; empty when the key is absent.
QString ReplyItem(const QString &reply, const QString &key);
