// A small HTTP server on 127.0.0.1 for tests: each path is answered as the
// test says (whole, without a length, stalled part-way, or cut short).
#pragma once

#include <QByteArray>
#include <QMap>
#include <QPointer>
#include <QTcpServer>
#include <QTcpSocket>

class LocalHttpServer : public QObject {
public:
    enum class Mode { Whole, NoLength, Stall, Short };
    struct Answer {
        Mode mode = Mode::Whole;
        QByteArray body;
        int status = 200;
        QByteArray lastModified;
        qsizetype sendBytes = 0;  // Stall and Short: how much of the body is sent
    };

    LocalHttpServer()
    {
        server_.listen(QHostAddress::LocalHost, 0);
        QObject::connect(&server_, &QTcpServer::newConnection, this, [this] {
            while (QTcpSocket *s = server_.nextPendingConnection()) {
                s->setParent(this);
                QObject::connect(s, &QTcpSocket::readyRead, this, [this, s] { onRead(s); });
            }
        });
    }

    QString base() const { return QStringLiteral("http://127.0.0.1:%1/").arg(server_.serverPort()); }
    void serve(const QString &path, const Answer &a) { answers_[path] = a; }

    QList<QByteArray> requests;  // each request's head
    QList<QByteArray> bodies;    // each request's body (empty for a GET)

private:
    void onRead(QTcpSocket *s)
    {
        QByteArray &buf = buffers_[s];
        buf += s->readAll();
        int end = buf.indexOf("\r\n\r\n");
        if (end < 0)
            return;
        QByteArray head = buf.left(end);
        // A body is read whole, by its Content-Length, before the answer.
        qsizetype length = 0;
        for (const QByteArray &line : head.split('\n'))
            if (line.toLower().startsWith("content-length:"))
                length = line.mid(15).trimmed().toLongLong();
        if (buf.size() < end + 4 + length)
            return;
        requests << head;
        bodies << buf.mid(end + 4, length);
        buf.clear();
        QByteArray path = head.split(' ').value(1);
        auto it = answers_.constFind(QString::fromLatin1(path));
        if (it == answers_.constEnd()) {
            s->write("HTTP/1.1 404 Not Found\r\nContent-Length: 0\r\nConnection: close\r\n\r\n");
            s->disconnectFromHost();
            return;
        }
        const Answer &a = it.value();
        QByteArray resp = "HTTP/1.1 " + QByteArray::number(a.status) + " OK\r\nConnection: close\r\n";
        if (a.mode != Mode::NoLength)
            resp += "Content-Length: " + QByteArray::number(a.body.size()) + "\r\n";
        if (!a.lastModified.isEmpty())
            resp += "Last-Modified: " + a.lastModified + "\r\n";
        resp += "\r\n";
        switch (a.mode) {
        case Mode::Whole:
        case Mode::NoLength:
            s->write(resp + a.body);
            s->disconnectFromHost();
            break;
        case Mode::Stall:
            s->write(resp + a.body.left(a.sendBytes));
            s->flush();
            break;  // the connection stays open and silent
        case Mode::Short:
            s->write(resp + a.body.left(a.sendBytes));
            s->disconnectFromHost();
            break;
        }
    }

    QTcpServer server_;
    QMap<QString, Answer> answers_;
    QMap<QTcpSocket *, QByteArray> buffers_;
};
