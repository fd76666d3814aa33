// The HTTP layer: headers by name, the body in pieces, time-outs, and the
// recording stand-in.
#include "localhttpserver.h"
#include "platform/http.h"

#include <gtest/gtest.h>

TEST(Http, ReadsHeadersAndTheBodyInPieces)
{
    LocalHttpServer server;
    LocalHttpServer::Answer a;
    a.body = QByteArray(50000, 'x');
    a.lastModified = "Thu, 17 Dec 2026 03:00:00 GMT";
    server.serve("/file.bin", a);
    Http http;
    auto r = http.open(QUrl(server.base() + "file.bin"), {{"Range", "bytes=0-"}}, 5000);
    ASSERT_TRUE(r->ok());
    EXPECT_EQ(r->status(), 200);
    EXPECT_EQ(r->header("last-MODIFIED"), "Thu, 17 Dec 2026 03:00:00 GMT");
    EXPECT_EQ(r->header("Content-Length"), "50000");
    EXPECT_TRUE(r->header("X-None").isEmpty());
    QByteArray all, piece;
    int pieces = 0;
    HttpReply::Piece p;
    // A piece holds at most 20480 bytes, so 50000 bytes take at least three reads, for example
    // 20480, 20480 and 9040. Smaller pieces are allowed, hence only a lower bound on the count.
    while ((p = r->read(20480, 5000, piece)) == HttpReply::Piece::Data) {
        EXPECT_LE(piece.size(), 20480);
        all += piece;
        ++pieces;
    }
    EXPECT_EQ(p, HttpReply::Piece::End);
    EXPECT_EQ(all.size(), 50000);
    EXPECT_GE(pieces, 3);
    ASSERT_FALSE(server.requests.isEmpty());
    EXPECT_TRUE(server.requests.first().contains("Range: bytes=0-"));
}

TEST(Http, AStalledBodyTimesOut)
{
    LocalHttpServer server;
    LocalHttpServer::Answer a;
    a.mode = LocalHttpServer::Mode::Stall;
    a.body = QByteArray(40000, 'y');
    a.sendBytes = 0;
    server.serve("/slow", a);
    Http http;
    auto r = http.open(QUrl(server.base() + "slow"), {}, 5000);
    // The reply is ok before any body byte has come; the stall shows only in read(), after its own
    // 200 ms limit.
    ASSERT_TRUE(r->ok());
    QByteArray piece;
    EXPECT_EQ(r->read(20480, 200, piece), HttpReply::Piece::TimedOut);
    EXPECT_EQ(r->errorNumber(), 35761);
}

TEST(Http, AnUnreachableServerIsNoAnswer)
{
    QTcpServer closed;
    // Port 0 lets the system pick a free port, and closing the listener leaves a number where
    // nothing answers.
    closed.listen(QHostAddress::LocalHost, 0);
    quint16 port = closed.serverPort();
    closed.close();
    Http http;
    auto r = http.open(QUrl(QString("http://127.0.0.1:%1/x").arg(port)), {}, 2000);
    EXPECT_FALSE(r->ok());
}

TEST(Http, RecordingStandInServesCannedFilesAndRecords)
{
    RecordingHttp http;
    http.serveFile("https://example.test/a.txt", "hello", "Mon, 14 Dec 2026 10:00:00 GMT");
    auto r = http.open(QUrl("https://example.test/a.txt"), {{"Range", "bytes=0-"}}, 1000);
    ASSERT_TRUE(r->ok());
    EXPECT_EQ(r->header("Last-Modified"), "Mon, 14 Dec 2026 10:00:00 GMT");
    QByteArray piece;
    EXPECT_EQ(r->read(3, 1000, piece), HttpReply::Piece::Data);
    EXPECT_EQ(piece, "hel");
    EXPECT_EQ(r->read(3, 1000, piece), HttpReply::Piece::Data);
    EXPECT_EQ(piece, "lo");
    EXPECT_EQ(r->read(3, 1000, piece), HttpReply::Piece::End);
    EXPECT_FALSE(http.open(QUrl("https://example.test/missing"), {}, 1000)->ok());
    // The missing URL is recorded too, although its open() is not ok.
    EXPECT_EQ(http.requested.size(), 2);
}
