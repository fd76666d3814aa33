// The BridgeWebs window against a results service played by a server on
// 127.0.0.1: the fields posted in order, the messages logged, what counts as
// uploaded, the remembered login, and the members import and export.
#include "core/scrambler.h"
#include "core/settingsstore.h"
#include "ebu/ebureference.h"
#include "engine/enginehooks.h"
#include "engine/resultsfile.h"
#include "engine/sessionstate.h"
#include "hands/handrecords.h"
#include "localhttpserver.h"
#include "playedsession.h"
#include "printqstring.h"
#include "members/membersfile.h"
#include "platform/http.h"
#include "publish/bridgewebs.h"
#include "publish/ui/bridgewebswindow.h"
#include "publish/ui/publishcommands.h"
#include "core/safefile.h"
#include "settingsfaults.h"
#include "testapp.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTcpServer>
#include <QTcpSocket>
#include <QUrlQuery>
#include <gtest/gtest.h>
#include <memory>

namespace {

// The real network, reported as connected whatever this machine has.
struct OnlineHttp : Http {
    // Just the connection check is replaced; the rest of Http is inherited, so posts really travel
    // to the local server.
    bool connected() override { return true; }
};

// Gives each test its own app folder, settings store, session and server, and plugs them into the
// globals that the window reads. Whatever a test changes in a global that TearDown does not reset,
// such as TheMembers(), Options() or the engine hooks, it has to put back itself.
class BridgeWebsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The store goes into App() before the first SaveSetting, which takes no store argument
        // and so depends on the global one.
        store = std::make_unique<SettingsStore>(app.settingsFolder());
        App().settings = store.get();
        App().session = &s;
        App().http = &http;
        store->chooseSettingsTree(app.dataFolder());
        // The window takes its address from this setting, so it decides which server a test talks
        // to. Tests that need another host overwrite it before they press Go.
        SaveSetting(AppName(), "BridgeWebs", "Host", server.base());
        // The state outlives a single test, so it starts afresh here; a leftover Uploaded or
        // hand-record path would change what the next window does.
        TheBridgeWebs() = BridgeWebsState();
        auto &bw = TheBridgeWebs();
        bw.BWMode = "Results";
        bw.BWResultsName = "20251005S1TMx.csv";
        bw.BWResultsPath = app.dataFolder() + "/" + bw.BWResultsName;
        bw.BWInfoName = "20251005S1TMx.htm";
        bw.BWInfoPath = app.dataFolder() + "/" + bw.BWInfoName;
        // Both files must exist with known bytes, because the upload posts their contents and the
        // first test compares them.
        write(bw.BWResultsPath, "#Version,std1\r\n");
        write(bw.BWInfoPath, "<HTML>\r\n");
        s.NumSessions = 1;
        s.CurSession = 1;
        // The path carries the default code of login(), "north field", with its space encoded. A
        // test that logs in with another code would not match this answer. Lines around the
        // message show that the window picks out the "message" line alone.
        server.serve("/cgi-bin/bwx/api.cgi?club=north%20field",
                     {LocalHttpServer::Mode::Whole, "status\r\nmessage = OK\r\nthanks"});
    }
    // Runs before the fixture's members are destroyed, so App() never keeps a pointer to a dead
    // store, session or Http.
    void TearDown() override
    {
        App().settings = nullptr;
        App().session = nullptr;
        App().http = nullptr;
        TheBridgeWebs() = BridgeWebsState();
    }
    void write(const QString &path, const QByteArray &bytes)
    {
        // A failed ASSERT here leaves only this helper, not the calling test. The file is closed,
        // and so flushed, when f goes out of scope.
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
    QStringList logLines(BridgeWebsWindow &w)
    {
        QStringList out;
        // The tests find widgets by object name. Renaming one in the window makes findChild return
        // null, and the test then crashes instead of failing an expectation.
        auto *list = w.findChild<QListWidget *>("lstLog");
        for (int i = 0; i < list->count(); ++i)
            out << list->item(i)->text();
        return out;
    }
    // The names of the posted fields, in order.
    static QStringList fieldNames(const QByteArray &body)
    {
        QStringList names;
        // Splitting on a bare '&' works because an '&' inside a value arrives as %26. For example
        // "club=a&password=p%26" gives "club" and "password".
        for (const QByteArray &part : body.split('&'))
            names << QString::fromLatin1(part.left(part.indexOf('=')));
        return names;
    }
    // Returns the decoded value of the first field with this name. A missing field gives
    // "<absent>", which keeps it apart from a field that was sent empty.
    static QString fieldValue(const QByteArray &body, const QString &name)
    {
        for (const QByteArray &part : body.split('&'))
            if (part.startsWith(name.toLatin1() + "="))
                return QUrl::fromPercentEncoding(part.mid(name.size() + 1));
        return "<absent>";
    }
    // The default password holds '&' and '#', characters with a meaning in forms and addresses, so
    // an upload that forgot to encode them would be caught.
    void login(BridgeWebsWindow &w, const QString &code = "north field", const QString &pass = "p&#w")
    {
        w.findChild<QLineEdit *>("txtCode(0)")->setText(code);
        w.findChild<QLineEdit *>("txtCode(1)")->setText(pass);
    }

    // Members are destroyed in reverse order, so app goes last, after the store that works in its
    // settings folder.
    TestApp app;
    std::unique_ptr<SettingsStore> store;
    SessionState s;
    OnlineHttp http;
    LocalHttpServer server;
};

}  // namespace

TEST_F(BridgeWebsTest, UploadPostsTheFieldsInOrderAndLogsTheMessage)
{
    BridgeWebsWindow w(s);
    // The log already names the results file as its second line before anything is sent.
    EXPECT_EQ(logLines(w).value(1), TheBridgeWebs().BWResultsPath);
    login(w);
    w.cmdGo_Click();
    ASSERT_EQ(server.bodies.size(), 1);
    EXPECT_EQ(fieldNames(server.bodies[0]), (QStringList{"club", "password", "filename", "data", "infoname", "infodata"}));
    // Had the '&' been posted bare, the body would split inside the password and this would read
    // "p".
    EXPECT_EQ(fieldValue(server.bodies[0], "password"), "p&#w");
    EXPECT_EQ(fieldValue(server.bodies[0], "data"), "#Version,std1\r\n");
    // The login code travels encoded in the request's path.
    EXPECT_TRUE(server.requests[0].startsWith("POST /cgi-bin/bwx/api.cgi?club=north%20field HTTP/1.1"));
    // The reply's lines end in CR LF and are divided at the LF, so the CR stays on the logged
    // text. The reply in the next test ends in LF alone and leaves none.
    EXPECT_EQ(logLines(w).last(), "OK\r");
    // Uploaded is indexed by session number and holds -1 for true, 0 for false.
    EXPECT_EQ(TheBridgeWebs().Uploaded[1], -1);
    EXPECT_TRUE(w.findChild<QPushButton *>("cmdGo")->isEnabled());
}

TEST_F(BridgeWebsTest, ARejectedUploadIsLoggedButNotCounted)
{
    // Replaces the answer that SetUp gave for the same path. The refusal shows only in the message
    // text, so receiving a message is not enough to count as uploaded.
    server.serve("/cgi-bin/bwx/api.cgi?club=north%20field",
                 {LocalHttpServer::Mode::Whole, "message = Invalid password\n"});
    BridgeWebsWindow w(s);
    login(w);
    w.cmdGo_Click();
    EXPECT_EQ(logLines(w).last(), "Invalid password");
    EXPECT_EQ(TheBridgeWebs().Uploaded[1], 0);
}

TEST_F(BridgeWebsTest, NoLoginCodeSendsNothing)
{
    BridgeWebsWindow w(s);
    login(w, "");
    w.cmdGo_Click();
    EXPECT_EQ(app.prompter.lastText(), "You must first enter a club login code");
    // The check has to come before any request, so the server must have seen nothing at all.
    EXPECT_TRUE(server.requests.isEmpty());
}

TEST_F(BridgeWebsTest, ServerDownGivesTheThreeLines)
{
    // Port 0 lets the system choose a free port. Closing the probe afterwards leaves an address
    // where nothing listens, so the connection is refused at once rather than timing out.
    QTcpServer probe;
    ASSERT_TRUE(probe.listen(QHostAddress::LocalHost, 0));
    SaveSetting(AppName(), "BridgeWebs", "Host", QString("http://127.0.0.1:%1").arg(probe.serverPort()));
    probe.close();
    BridgeWebsWindow w(s);
    login(w);
    w.cmdGo_Click();
    // Only the last three lines are compared, since the log also holds the lines written before
    // the attempt.
    EXPECT_EQ(logLines(w).mid(logLines(w).size() - 3),
              (QStringList{"Could not upload - possible reasons are:", " - you have no internet connection",
                           " - the website is not currently available"}));
    EXPECT_EQ(TheBridgeWebs().Uploaded[1], 0);
}

// Every way the service can answer an upload reads differently in the log,
// and says whether the results may have arrived: a good reply (its message),
// an error status (with its number), a reply without a message, a server that
// takes the request and closes without a word, and one that refuses it.
TEST_F(BridgeWebsTest, EachKindOfAnswerIsToldApart)
{
    // Reads the whole request, then closes the connection unanswered.
    QTcpServer silent;
    ASSERT_TRUE(silent.listen(QHostAddress::LocalHost, 0));
    int silentRequests = 0;
    QObject::connect(&silent, &QTcpServer::newConnection, [&] {
        while (QTcpSocket *c = silent.nextPendingConnection()) {
            c->setParent(&silent);
            // Using the socket as context ends the connection to this lambda when the socket is
            // destroyed.
            QObject::connect(c, &QTcpSocket::readyRead, c, [c, &silentRequests] {
                // A request can arrive in several pieces, so the bytes are gathered on the socket
                // itself until the request is complete.
                c->setProperty("got", c->property("got").toByteArray() + c->readAll());
                const QByteArray got = c->property("got").toByteArray();
                const qsizetype end = got.indexOf("\r\n\r\n");
                if (end < 0)
                    return;
                qsizetype length = 0;
                // Header names are case-insensitive, hence toLower; 15 is the length of
                // "content-length:".
                for (const QByteArray &line : got.left(end).split('\n'))
                    if (line.toLower().startsWith("content-length:"))
                        length = line.mid(15).trimmed().toLongLong();
                // The request is complete once the headers, the 4 bytes of the blank line and the
                // body are in. With end at 120 and a length of 80, it waits for 204 bytes.
                if (got.size() < end + 4 + length)
                    return;
                ++silentRequests;
                // Closing earlier could break the connection while the client is still sending,
                // which is a different case from results sent and never answered.
                c->close();
            });
        }
    });
    QTcpServer closed;
    ASSERT_TRUE(closed.listen(QHostAddress::LocalHost, 0));
    // The port is read while the server still listens; after close() it would be 0.
    const QString refusing = QString("http://127.0.0.1:%1").arg(closed.serverPort());
    closed.close();
    const QString path = "/cgi-bin/bwx/api.cgi?club=north%20field";

    // One row per kind of answer. The reply is left empty for the two hosts that are not the
    // fixture's server, as nothing reaches it there. The logged lines are those after "Uploading -
    // please wait".
    const struct {
        const char *answer;
        QString host;
        LocalHttpServer::Answer reply;
        QStringList logged;
        bool uploaded;
    } cases[] = {
        {"a good reply", server.base(), {LocalHttpServer::Mode::Whole, "status\r\nmessage = OK\r\nthanks", 200, {}, 0},
         {"OK\r"}, true},
        {"an error status", server.base(), {LocalHttpServer::Mode::Whole, "<h1>Internal error</h1>", 500, {}, 0},
         {"BridgeWebs answered with error 500",
          "The results may not have arrived: please look on BridgeWebs, and upload again later"},
         false},
        {"a reply without a message", server.base(),
         {LocalHttpServer::Mode::Whole, "<html><body>Service moved</body></html>", 200, {}, 0},
         {"BridgeWebs answered, but its answer could not be read",
          "The results may have arrived: please look on BridgeWebs"},
         false},
        {"no answer", QString("http://127.0.0.1:%1").arg(silent.serverPort()), {},
         {"The results were sent, but BridgeWebs gave no answer",
          "They may or may not have arrived: please look on BridgeWebs before uploading again"},
         false},
        {"a refused connection", refusing, {},
         {"Could not upload - possible reasons are:", " - you have no internet connection",
          " - the website is not currently available"},
         false},
    };
    QList<QStringList> seen;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.answer);
        SaveSetting(AppName(), "BridgeWebs", "Host", c.host);
        server.serve(path, c.reply);
        // The accepted first case leaves -1 behind, which would make the later cases fail.
        TheBridgeWebs().Uploaded[1] = 0;
        BridgeWebsWindow w(s);
        login(w);
        w.cmdGo_Click();
        const QStringList log = logLines(w);
        const qsizetype from = log.indexOf("Uploading - please wait");
        // If the line were missing, from would be -1 and the mid() below would take the whole log.
        // Stopping here also keeps seen in step with cases for the comparison at the end.
        ASSERT_GE(from, 0);
        EXPECT_EQ(log.mid(from + 1), c.logged);
        EXPECT_EQ(TheBridgeWebs().Uploaded[1], c.uploaded ? -1 : 0);
        EXPECT_TRUE(w.findChild<QPushButton *>("cmdGo")->isEnabled());
        seen << log.mid(from + 1);
    }
    // The silent server did take the request.
    EXPECT_GE(silentRequests, 1);
    // Compares each pair once, 10 pairs for the 5 cases, so two answers given the same wording
    // would be noticed even if the table above were edited to match.
    for (int i = 0; i < seen.size(); ++i)
        for (int j = i + 1; j < seen.size(); ++j)
            EXPECT_NE(seen[i], seen[j]) << cases[i].answer << " and " << cases[j].answer;
}

TEST_F(BridgeWebsTest, HandRecordsOfEachSessionThenBothCombined)
{
    const QString deal1 = app.dataFolder() + "/s1.pbn", deal2 = app.dataFolder() + "/s2.pbn";
    write(deal1, "[Board \"1\"]\n[Deal \"N:...\"]\n");
    write(deal2, "[Board \"2\"]\r\n");
    s.NumSessions = 2;
    // Marks hand records as loaded; the window then shows the hand-record box, which the loop
    // checks.
    s.HandsLoaded = -1;
    // The rounds must run in this order and share the global state: the combined upload below
    // needs the hand-record path of each session.
    for (int session : {1, 2}) {
        s.CurSession = session;
        s.HandFile = session == 1 ? deal1 : deal2;
        BridgeWebsWindow w(s);
        EXPECT_FALSE(w.findChild<QCheckBox *>("chkHandRecord")->isHidden());
        login(w);
        w.cmdGo_Click();
    }
    // The first six fields are the same in every upload, so mid(6) leaves just the hand records.
    EXPECT_EQ(fieldNames(server.bodies[0]).mid(6), (QStringList{"dealname", "dealdata"}));
    EXPECT_EQ(fieldValue(server.bodies[0], "dealname"), "s1.pbn");
    // The file was written with bare LF line ends and is posted with CR LF.
    EXPECT_EQ(fieldValue(server.bodies[0], "dealdata"), "[Board \"1\"]\r\n[Deal \"N:...\"]\r\n");
    // With two sessions, 3 stands for both combined. HandFile still names s2.pbn here, so s1.pbn
    // has to be remembered from the first round.
    s.CurSession = 3;
    {
        BridgeWebsWindow w(s);
        login(w);
        w.cmdGo_Click();
    }
    EXPECT_EQ(fieldNames(server.bodies[2]).mid(6), (QStringList{"dealname", "dealdata", "deal2name", "deal2data"}));
    EXPECT_EQ(fieldValue(server.bodies[2], "deal2name"), "s2.pbn");
    // Unticked: no hand records.
    s.CurSession = 1;
    BridgeWebsWindow w(s);
    login(w);
    w.findChild<QCheckBox *>("chkHandRecord")->setChecked(false);
    w.cmdGo_Click();
    EXPECT_EQ(fieldNames(server.bodies[3]).size(), 6);
}

TEST_F(BridgeWebsTest, PlainHttpToAnotherHostSendsNoPassword)
{
    auto &m = TheMembers();
    m = MembersTable();
    // The second index is the member: one row is made and cell 3 filled, so the export has
    // something to send.
    m.clear(13, 1);
    m.NumMembers = 1;
    m.setCell(3, 1, "Lee");
    // Neither HTTPS nor this machine, so each of the three operations must stop before the
    // password leaves.
    SaveSetting(AppName(), "BridgeWebs", "Host", "http://example.org");
    for (const char *mode : {"Results", "Export", "Import"}) {
        TheBridgeWebs().BWMode = mode;
        // Emptied for each mode, otherwise a message from the previous round could satisfy the
        // checks below.
        app.prompter.clear();
        BridgeWebsWindow w(s);
        login(w);
        if (QString(mode) == "Results")
            w.cmdGo_Click();
        else if (QString(mode) == "Export")
            w.cmdMembersExport_Click();
        else
            w.cmdMembersImport_Click();
        // The message must name both the setting and its value, so that the user can tell what to
        // change.
        EXPECT_TRUE(app.prompter.lastText().contains("BridgeWebs/Host")) << mode << ": "
                                                                          << app.prompter.lastText().toStdString();
        EXPECT_TRUE(app.prompter.lastText().contains("http://example.org")) << mode;
        EXPECT_FALSE(logLines(w).contains("Uploading - please wait")) << mode;
        // A refused operation must not leave the window locked as if it were still busy.
        EXPECT_TRUE(w.findChild<QPushButton *>("cmdCancel")->isEnabled()) << mode;
    }
    EXPECT_EQ(TheBridgeWebs().Uploaded[1], 0);
    // The same service on this machine is still reached over plain HTTP.
    SaveSetting(AppName(), "BridgeWebs", "Host", server.base());
    TheBridgeWebs().BWMode = "Results";
    BridgeWebsWindow w(s);
    login(w);
    w.cmdGo_Click();
    // One body in total: only the upload made after the host was put back arrived.
    EXPECT_EQ(server.bodies.size(), 1);
    EXPECT_EQ(TheBridgeWebs().Uploaded[1], -1);
    TheMembers() = MembersTable();
}

TEST_F(BridgeWebsTest, ASessionReopenedFromOldSendsTheHandRecordsItWasScoredWith)
{
    // A session whose hand-record file is named as the results file keeps it:
    // a path of this machine, or one written on another (a club's older
    // files), found again by its name in the hand-records folder.
    struct Played : PlayedSession {
        Played() : PlayedSession("publish") {}
        SessionState &make(const QString &handFile)
        {
            setUp("MITCH03.CTM", 3, 2, "Pairs");
            names();
            // Every board gets a score in every row, so a fully scored session is saved.
            for (int b = 1; b <= s.NumBoards; ++b)
                for (int r = 1; r <= s.TravRows; ++r)
                    score(b, r, 420);
            s.HandFile = handFile;
            return s;
        }
    };
    app.seed("movement");
    const QString hands = app.dataFolder() + "/hands/0514.pbn";
    QDir().mkpath(app.dataFolder() + "/hands");
    ASSERT_TRUE(QFile::copy(TestApp::testData("hands/analysis_crlf.pbn"), hands));
    QFile fixture(hands);
    ASSERT_TRUE(fixture.open(QIODevice::ReadOnly));
    const QByteArray handBytes = fixture.readAll();
    // The second stored path below has a folder that does not exist here; its file name is looked
    // up in this folder instead.
    Options().DuplimateFolder = app.dataFolder() + "/hands/";
    // Loading a results file opens its hand records through this hook, so it must be set before
    // LoadResultsFile. It is global and is replaced by an empty one at the end.
    TheEngineHooks().openHandRecords = [](SessionState &st) { OpenHandRecords(st, st.HandFile); };
    for (const QString &stored : {hands, QString("C:\\Dealer\\Events\\0514.pbn")}) {
        Played played;
        SessionState &scored = played.make(stored);
        BuildResultsFileName(scored);
        QDir().mkpath(QFileInfo(ResultsFilePath(scored)).path());
        SaveResultsFile(scored);

        // Reopened from "Old": the day's file loaded, its hand records with it.
        s = SessionState();
        s.NumSessions = 1;
        s.CurSession = 1;
        s.CurSection = 1;
        // Builds the same file name as the scored session had, by using its date; LoadResultsFile
        // then finds what was saved.
        BuildResultsFileName(s, s.SessFileStem, s.SessFileExt, scored.SessionDate);
        ASSERT_TRUE(LoadResultsFile(s));
        ASSERT_EQ(s.HandsLoaded, -1) << stored.toStdString();
        // The previous round left a path here, which would hide a failure to find the second file.
        TheBridgeWebs().BWHandPaths[1].clear();
        BridgeWebsWindow w(s);
        EXPECT_FALSE(w.findChild<QCheckBox *>("chkHandRecord")->isHidden());
        EXPECT_TRUE(w.findChild<QCheckBox *>("chkHandRecord")->isChecked());
        login(w);
        w.cmdGo_Click();
        ASSERT_FALSE(server.bodies.isEmpty());
        const QByteArray body = server.bodies.last();
        EXPECT_EQ(fieldNames(body).mid(6), (QStringList{"dealname", "dealdata"})) << stored.toStdString();
        EXPECT_EQ(fieldValue(body, "dealname"), "0514.pbn") << stored.toStdString();
        QByteArray sent;
        // Decoded to bytes rather than through fieldValue, whose QString could alter bytes that
        // are not valid UTF-8. The 9 is the length of "dealdata=".
        for (const QByteArray &part : body.split('&'))
            if (part.startsWith("dealdata="))
                sent = QByteArray::fromPercentEncoding(part.mid(9));
        // This file already has CR LF line ends, so it must arrive unchanged, with no CR doubled.
        EXPECT_EQ(sent, handBytes) << stored.toStdString();
    }

    // A hand-record file gone since it was read is reported and left out.
    QFile::remove(hands);
    BridgeWebsWindow w(s);
    login(w);
    app.prompter.clear();
    w.cmdGo_Click();
    // The upload still goes ahead with its six basic fields; only the hand records are dropped.
    EXPECT_EQ(fieldNames(server.bodies.last()).size(), 6);
    EXPECT_TRUE(app.prompter.lastText().contains("0514.pbn")) << app.prompter.lastText().toStdString();
    TheEngineHooks().openHandRecords = [](SessionState &) {};
}

TEST_F(BridgeWebsTest, CloseRemembersTheLoginWithThePasswordScrambled)
{
    {
        BridgeWebsWindow w(s);
        // Nothing remembered yet: "Remember Password" starts unticked.
        EXPECT_FALSE(w.findChild<QCheckBox *>("chkSavePW")->isChecked());
        login(w, "north", "secret");
        w.findChild<QCheckBox *>("chkSavePW")->setChecked(true);
        w.findChild<QCheckBox *>("chkEmail")->setChecked(true);
        w.findChild<QPushButton *>("cmdCancel")->click();
    }
    // Read raw from the store: the "||*||" in front marks a scrambled value, and the plain
    // password must not appear in it.
    const QString stored = GetSetting(AppName(), "BridgeWebs", "Pass", "");
    EXPECT_TRUE(stored.startsWith("||*||"));
    EXPECT_FALSE(stored.contains("secret"));
    EXPECT_EQ(GetSetting(AppName(), "BridgeWebs", "Email", ""), "1");
    {
        BridgeWebsWindow w(s);
        EXPECT_EQ(w.findChild<QLineEdit *>("txtCode(1)")->text(), "secret");
        w.findChild<QCheckBox *>("chkSavePW")->setChecked(false);
        w.findChild<QPushButton *>("cmdCancel")->click();
    }
    // With the box unticked the password is overwritten by the bare marker, so the one saved
    // earlier does not survive. The next window reads that as no password and starts unticked.
    EXPECT_EQ(GetSetting(AppName(), "BridgeWebs", "Pass", ""), "||*||");
    BridgeWebsWindow w(s);
    EXPECT_EQ(w.findChild<QLineEdit *>("txtCode(1)")->text(), "");
    EXPECT_FALSE(w.findChild<QCheckBox *>("chkSavePW")->isChecked());
}

class BridgeWebsLoginNotSaved : public BridgeWebsTest, public ::testing::WithParamInterface<SettingsFault> {};

// Close when the settings file cannot take the login (another program holds
// it, or the disk is full): one message names the file and the cause, none
// of the three values is stored, and the window stays open; once the fault
// is gone, Close stores them all and closes.
TEST_P(BridgeWebsLoginNotSaved, OneMessageNothingStoredAndTheWindowStaysOpen)
{
    // A true result ends the test here, before anything is changed.
    if (InjectedSettingsFault::RunElsewhere(GetParam()))
        return;
    InjectedSettingsFault::PadBeyondTheLimit(*store);
    const QString path = store->fileName(store->appName());
    // Taken after the padding, which may itself change the file, so the later comparison covers
    // only what the failed Close did.
    const QByteArray before = ReadWholeFile(path).value_or("");
    BridgeWebsWindow w(s);
    // The other tests never show the window; this one must, since it judges open or closed by
    // isVisible().
    w.show();
    login(w, "north", "secret");
    w.findChild<QCheckBox *>("chkSavePW")->setChecked(true);
    w.findChild<QCheckBox *>("chkEmail")->setChecked(true);
    QString told;
    {
        // The fault lasts to the end of this block, so the second click further down meets a
        // working settings file.
        InjectedSettingsFault fault(GetParam(), *store);
        told = fault.told("frmBridgeWebs");
        w.findChild<QPushButton *>("cmdCancel")->click();
    }
    // Stops the test unless there is exactly one message, which also makes texts()[0] valid below.
    ASSERT_EQ(app.prompter.texts().size(), 1) << app.prompter.texts().join("|").toStdString();
    EXPECT_TRUE(app.prompter.texts()[0].startsWith(told)) << app.prompter.texts()[0].toStdString();
    EXPECT_TRUE(ReadWholeFile(path).value_or("") == before) << "the settings file was changed";
    EXPECT_TRUE(w.isVisible());
    EXPECT_NE(w.result(), QDialog::Accepted);

    w.findChild<QPushButton *>("cmdCancel")->click();
    // Still the one message from the first click: the second Close succeeds silently with the
    // entries the window kept.
    EXPECT_EQ(app.prompter.texts().size(), 1);
    EXPECT_FALSE(w.isVisible());
    EXPECT_EQ(GetSetting(AppName(), "BridgeWebs", "Code", ""), "north");
    EXPECT_EQ(UnscrambleSetting(GetSetting(AppName(), "BridgeWebs", "Pass", "")), "secret");
    EXPECT_EQ(GetSetting(AppName(), "BridgeWebs", "Email", ""), "1");
}

INSTANTIATE_TEST_SUITE_P(BridgeWebsTest, BridgeWebsLoginNotSaved,
                         ::testing::Values(SettingsFault::LockHeld, SettingsFault::DiskFull), SettingsFaultName);

TEST_F(BridgeWebsTest, MembersImportTakesTheDataOrSaysUnexpectedFormat)
{
    TheBridgeWebs().BWMode = "Import";
    // The members exchange has its own path without the club in it; the code is posted as a field
    // instead.
    server.serve("/cgi-bin/upload/exchange.cgi", {LocalHttpServer::Mode::Whole, "message = Done\ndata = a~b\n"});
    {
        BridgeWebsWindow w(s);
        login(w);
        w.cmdMembersImport_Click();
        EXPECT_EQ(logLines(w).last(), "BridgeWebs File Done");
        EXPECT_EQ(TheBridgeWebs().BWMembersData, "a~b");
        EXPECT_EQ(fieldNames(server.bodies.last()), (QStringList{"club", "password", "type", "transfer", "filename"}));
    }
    // The message is the same as before but the data line is missing, so a message alone does not
    // make an import succeed.
    server.serve("/cgi-bin/upload/exchange.cgi", {LocalHttpServer::Mode::Whole, "message = Done\n"});
    BridgeWebsWindow w(s);
    login(w);
    w.cmdMembersImport_Click();
    EXPECT_EQ(logLines(w).last(), "BridgeWebs File Unexpected format");
    // The "a~b" of the first import must be gone, or old members could be taken for new ones.
    EXPECT_TRUE(TheBridgeWebs().BWMembersData.isEmpty());
}

TEST_F(BridgeWebsTest, MembersExportWritesTheFileAndLogsTheMessageByCommas)
{
    TheBridgeWebs().BWMode = "Export";
    auto &m = TheMembers();
    m = MembersTable();
    m.clear(13, 2);
    m.NumMembers = 2;
    m.setCell(3, 1, "Lee");
    m.setCell(3, 2, "Fox");
    server.serve("/cgi-bin/upload/exchange.cgi", {LocalHttpServer::Mode::Whole, "message = 2 read, 1 new, 1 changed\n"});
    BridgeWebsWindow w(s);
    login(w);
    w.cmdMembersExport_Click();
    EXPECT_TRUE(QFile::exists(app.dataFolder() + "/BridgeWebs/BWmembers.csv"));  // the folder was made
    // It lists the members' addresses and telephone numbers: readable by its owner only.
    const QFileDevice::Permissions others = QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ReadOther |
                                            QFileDevice::WriteOther;
    // Any one group or other permission bit makes the result non-zero and fails the check.
    EXPECT_FALSE(QFile::permissions(app.dataFolder() + "/BridgeWebs/BWmembers.csv") & others);
    // The message is cut after each comma, which stays on its line, and the space that follows
    // begins the next. An empty line comes first, hence the last 4 lines.
    EXPECT_EQ(logLines(w).mid(logLines(w).size() - 4), (QStringList{"", "2 read,", " 1 new,", " 1 changed"}));
    EXPECT_TRUE(fieldValue(server.bodies.last(), "data").contains("\"Lee\""));
    TheMembers() = MembersTable();
}

// The members export and import tell an error status and an answer they
// cannot read apart from no connection, as the upload does.
TEST_F(BridgeWebsTest, MembersExchangesTellTheirAnswersApart)
{
    auto &m = TheMembers();
    m = MembersTable();
    m.clear(13, 1);
    m.NumMembers = 1;
    m.setCell(3, 1, "Lee");
    const struct {
        const char *mode;
        LocalHttpServer::Answer reply;
        QStringList logged;
    } cases[] = {
        {"Export", {LocalHttpServer::Mode::Whole, "Internal error", 503, {}, 0},
         {"BridgeWebs answered with error 503",
          "The members list may not have arrived: please look on BridgeWebs, and export again later"}},
        {"Export", {LocalHttpServer::Mode::Whole, "<html></html>", 200, {}, 0},
         {"BridgeWebs answered, but its answer could not be read",
          "The members list may have arrived: please look on BridgeWebs"}},
        {"Import", {LocalHttpServer::Mode::Whole, "Internal error", 500, {}, 0},
         {"BridgeWebs answered with error 500", "Nothing was imported"}},
        {"Import", {LocalHttpServer::Mode::Whole, "<html></html>", 200, {}, 0},
         {"BridgeWebs answered, but its answer could not be read", "Nothing was imported"}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.mode) + " " + c.reply.body.toStdString());
        TheBridgeWebs().BWMode = c.mode;
        // Filled beforehand so that a failed import is seen to empty it, not merely to leave it
        // empty.
        TheBridgeWebs().BWMembersData = "kept";
        server.serve("/cgi-bin/upload/exchange.cgi", c.reply);
        BridgeWebsWindow w(s);
        login(w);
        if (QString(c.mode) == "Export")
            w.cmdMembersExport_Click();
        else
            w.cmdMembersImport_Click();
        const QStringList log = logLines(w);
        EXPECT_EQ(log.mid(log.size() - c.logged.size()), c.logged);
        if (QString(c.mode) == "Import") {
            EXPECT_TRUE(TheBridgeWebs().BWMembersData.isEmpty());
        }
    }
    TheMembers() = MembersTable();
}

TEST_F(BridgeWebsTest, UploadOfferedOnClosingUntilOneWasAccepted)
{
    Options().BridgeWebsPrompt = -1;
    // With the prompt option on, an accepted upload for the session is enough to keep the question
    // from being asked.
    TheBridgeWebs().Uploaded[1] = -1;
    DoBridgeWebs(s, nullptr);
    EXPECT_TRUE(app.prompter.shown.empty());
    TheBridgeWebs().Uploaded[1] = 0;
    // The answer is queued before the call, and No ends it without an upload.
    app.prompter.answer(Answer::No);
    DoBridgeWebs(s, nullptr);
    EXPECT_EQ(app.prompter.lastText(), "Do you want to upload the results to BridgeWebs?");
    Options().BridgeWebsPrompt = 0;
}

TEST_F(BridgeWebsTest, CancelledSaveDialogWritesNoPage)
{
    s.SessionDate = QDate(2025, 10, 5);
    QString proposed;
    // Stands in for the save dialog: it notes the proposed path and returns an empty string, which
    // means cancelled.
    TheSaveFileChooser() = [&](QWidget *, const QString &, const QString &p, const QString &) {
        proposed = p;
        return QString();
    };
    SaveHtmlResults(s, nullptr);
    // 5 October 2025 gives the year folder RES2025 and the file name 251005tr.htm, the date as
    // yymmdd.
    EXPECT_TRUE(proposed.endsWith("/RES2025/251005tr.htm")) << proposed.toStdString();
    // Cancelling must not remember a folder either, so reading the setting still returns the
    // default passed in.
    EXPECT_EQ(GetSetting(AppName(), "Web", "Folder", "<none>"), "<none>");
}
