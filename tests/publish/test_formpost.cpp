// The form-post client: field table, URL encoding in the service's code page,
// and real posts to a server on 127.0.0.1.
#include "publishfixture.h"

#include "localhttpserver.h"
#include "publish/formpost.h"

#include <QTcpServer>

TEST(FormPost, UrlEncoding)
{
    // Only ASCII letters and digits pass unchanged; even "-._~" is escaped. The accented e is two
    // bytes in UTF-8 but one, E9, in the code page. The "ada" literal is split off because a hex
    // escape would otherwise swallow its letters.
    const struct {
        QString in;
        const char *out;
    } cases[] = {
        {"a b&c=d", "a%20b%26c%3Dd"},
        {"", ""},
        {"-._~", "%2D%2E%5F%7E"},
        {"\r\n", "%0D%0A"},
        {QString::fromUtf8("caf\xC3\xA9"), "caf%E9"},
        {QString::fromUtf8("\xE2\x82\xAC"), "%80"},   // the euro sign's Windows-1252 byte
        {QString::fromUtf8("\xC5\x81" "ada"), "%3Fada"},  // no byte for it: never its low byte "A"
        {"Abc019", "Abc019"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(FormPost::urlEncode(c.in), c.out) << c.in.toStdString();
}

TEST(FormPost, FieldsKeepTheirFirstPlaceAndName)
{
    FormPost post;
    post.setField("Club", "a");
    post.setField("password", "");
    // Names match without regard to case, so this replaces the value of "Club" but keeps its
    // spelling and its place ahead of "password".
    post.setField("club", "b");
    post.setField("data", "x y");
    EXPECT_EQ(post.buildQuery(), "Club=b&password=&data=x%20y");
    EXPECT_EQ(post.field("CLUB"), "b");
    // A missing field reads the same as an empty one.
    EXPECT_EQ(post.field("missing"), "");
    EXPECT_EQ(FormPost().buildQuery(), "");
}

TEST_F(PublishTest, PostsTheFieldsInOrderAndReadsTheWholeReply)
{
    LocalHttpServer server;
    QByteArray reply(3000, 'r');
    // The 15 bytes replaced give way to 15 others, so the reply stays 3000 long and the size check
    // shows that none of it was lost.
    reply.replace(0, 15, "message = OK\r\nx");
    server.serve("/cgi-bin/upload/exchange.cgi", {LocalHttpServer::Mode::Whole, reply});
    FormPost post;
    post.setField("club", "north field");
    post.setField("type", "download");
    ASSERT_TRUE(post.open(server.base()));
    const QString text = post.sendRequest("cgi-bin/upload/exchange.cgi");
    EXPECT_EQ(text.size(), 3000);
    // An item ends at the line feed, so the carriage return before it remains.
    EXPECT_EQ(ReplyItem(text, "message = "), "OK\r");
    ASSERT_EQ(server.bodies.size(), 1);
    EXPECT_EQ(server.bodies[0], "club=north%20field&type=download");
    EXPECT_TRUE(server.requests[0].startsWith("POST /cgi-bin/upload/exchange.cgi HTTP/1.1"));
    EXPECT_TRUE(server.requests[0].toLower().contains("content-type: application/x-www-form-urlencoded"));
    EXPECT_TRUE(server.requests[0].toLower().contains("no-cache"));
}

TEST_F(PublishTest, AnErrorPageIsAReplyLikeAnyOther)
{
    LocalHttpServer server;
    // The status is 500, yet the body comes back as it would from a success.
    server.serve("/x", {LocalHttpServer::Mode::Whole, "Internal failure", 500});
    FormPost post;
    ASSERT_TRUE(post.open(server.base()));
    EXPECT_EQ(post.sendRequest("x"), "Internal failure");
}

TEST_F(PublishTest, ARefusedConnectionDoesNotOpen)
{
    // A port that was just free: nothing listens there.
    QTcpServer probe;
    ASSERT_TRUE(probe.listen(QHostAddress::LocalHost, 0));
    // The port is read before close, since a closed server no longer reports one.
    const quint16 port = probe.serverPort();
    probe.close();
    FormPost post;
    EXPECT_FALSE(post.open(QString("http://127.0.0.1:%1").arg(port)));
    // Sending after a failed open gives an empty reply.
    EXPECT_EQ(post.sendRequest("x"), "");
    EXPECT_FALSE(post.open("not an address"));
}

TEST(FormPost, ReplyItems)
{
    EXPECT_EQ(ReplyItem("status\nmessage = Uploaded\r\nmore", "message = "), "Uploaded\r");
    EXPECT_EQ(ReplyItem("message = no line end", "message = "), "no line end");
    // The search for the closing line feed starts one character into the item, so a line feed in
    // first place doesn't end it.
    EXPECT_EQ(ReplyItem("message = \nx", "message = "), "\nx");  // a line feed first is kept
    EXPECT_EQ(ReplyItem("nothing here", "message = "), "");
    EXPECT_EQ(ReplyItem("message = hi\ndata = a~b\n", "data = "), "a~b");
}
