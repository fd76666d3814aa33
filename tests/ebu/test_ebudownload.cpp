// The download of the four EBU reference files from a server on 127.0.0.1:
// progress lines and summary, a failing members file stopping everything, an
// error page or a stalled answer never replacing a good local file.
#include "ebufixture.h"

#include "ebu/ebudownload.h"
#include "ebu/ebunumbers.h"
#include "localhttpserver.h"

namespace {

// Runs DownloadEBUFiles against a local server and checks the progress lines, the summary message,
// the local files and the tables read from them. The fixture prepares four good answers and two
// club members, so a test only changes an answer or a local file before it calls download(). The
// members file is fetched first: if it fails, nothing else is fetched or read. A later failure
// lets the run go on with the local copies there are.
const QByteArray kMembers = "100,John,Brown,ESX,Lewes,20\r\n103,Anne,Brown,KEN,Dover,50\r\n";
const QByteArray kCounties = "ESX,Sussex\r\nKEN,Kent\r\n";
const QByteArray kRanks = "Club Master,20\r\nRegional Master,50\r\n";
const QByteArray kRates = "<rates><rate code=\"10\" short=\"Normal UMS Session\" allowed=\"all\">x</rate></rates>";

class EbuDownload : public EbuTest {
protected:
    void SetUp() override
    {
        EbuTest::SetUp();
        set("P2P", "EBUHost", server.base());
        set("P2P", "EBUMembersFile", "cn_k4wbt7nx2p.csv");
        // EbuTest::SetUp has already called this once, before the host and the members file name
        // were set; the second call makes the file records use them.
        SetEbuFilePaths();
        serveAll();
        // Two club members, one with an EBU number the list holds.
        auto &m = TheMembers();
        // The first index is the field, the second the member. Anne's 103 in field 8 matches a
        // line of kMembers; Cy has no number and must stay without a rank.
        m.clear(13, 2);
        m.NumMembers = 2;
        m.setCell(2, 1, "Anne");
        m.setCell(3, 1, "Brown");
        m.setCell(8, 1, "103");
        m.setCell(2, 2, "Cy");
        m.setCell(3, 2, "Dee");
    }
    void TearDown() override
    {
        // The timeout outlives a test, so the short one set for the stalled server must not reach
        // later tests.
        SetFetchTimeout(30000);
        EbuTest::TearDown();
    }
    // A test replaces one of these answers by serving the same path again.
    void serveAll()
    {
        server.serve("/mpsysfiles/cn_k4wbt7nx2p.csv", {LocalHttpServer::Mode::Whole, kMembers});
        server.serve("/mpsysfiles/ebucountynames.csv", {LocalHttpServer::Mode::Whole, kCounties});
        server.serve("/mpsysfiles/rankcodes.csv", {LocalHttpServer::Mode::Whole, kRanks});
        server.serve("/pay2play/p2pchargerates.xml", {LocalHttpServer::Mode::Whole, kRates});
    }
    // The lines add up over several calls, as nothing clears them between downloads.
    void download() { DownloadEBUFiles([this](const QString &l) { lines << l; }); }
    // A file that cannot be opened gives a marker text, so it is not mistaken for an empty one.
    QByteArray local(int record)
    {
        QFile f(TheEbuFiles().EBUFiles[record].LocalPath);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
    }
    // Each file gets its own text, old0 to old2, so a mixed-up or overwritten file shows. Record 3
    // is XML and gets an empty but well-formed document.
    void keepLocalCopies()
    {
        for (int i = 0; i < 4; ++i) {
            QFile f(TheEbuFiles().EBUFiles[i].LocalPath);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write(i == 3 ? QByteArray("<rates/>") : "old" + QByteArray::number(i) + ",x\r\n");
            TheEbuFiles().EBUFiles[i].Found = -1;  // as start-up found them
        }
    }

    LocalHttpServer server;
    QStringList lines;
};

}  // namespace

TEST_F(EbuDownload, AllFourFetchedReadAndRanksUpdated)
{
    download();
    const QString took = "File downloaded successfully - took 0.000 seconds";
    EXPECT_EQ(lines, (QStringList{"Downloading the EBU members' database", took,
                                  "Downloading the EBU Counties' database", took,
                                  "Downloading the EBU Rankings database", took,
                                  "Downloading the EBU UMS Charge Rate file", took, "Reading the EBU database",
                                  "The EBU database has been read successfully - took 0.000 seconds",
                                  "Members' ranks have been updated in the members' database  - took 0.000 seconds"}));
    ASSERT_EQ(app.prompter.shown.size(), 1u);
    // The members file has no RemoteModified here, so two blanks stand where the date would be.
    EXPECT_EQ(app.prompter.lastText(),
              "The EBU database dated  downloaded successfully\r\n"
              "The EBU Counties' database has also been downloaded\r\n"
              "The EBU Rankings database has also been downloaded\r\n"
              "The EBU UMS Charge Rate file has also been downloaded\r\n"
              "The EBU database has been read successfully");
    EXPECT_EQ(local(0), kMembers);
    EXPECT_EQ(local(3), kRates);
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(TheEbuFiles().EBUFiles[i].Found, -1) << i;
    EXPECT_EQ(TheEbuTables().NumEBUMembers, 2);
    EXPECT_EQ(LookupCodeName("KEN", TheEbuTables().CountyNames), "Kent");
    // Field 10 receives the rank code from the members list, 50 for number 103, not the rank's
    // name.
    EXPECT_EQ(TheMembers().cell(10, 1), "50");
    EXPECT_EQ(TheMembers().cell(10, 2), "");
    EXPECT_EQ(session.Cancelled, 0);
    // Each request asks the site itself, never a cached copy.
    ASSERT_EQ(server.requests.size(), 4);
    EXPECT_TRUE(server.requests[0].contains("no-cache"));
}

TEST_F(EbuDownload, SummaryCarriesTheSitesDate)
{
    // The time of day is left out of the summary; only the date appears.
    TheEbuFiles().EBUFiles[0].RemoteModified = "10 Dec 2026 13:00:00";
    download();
    EXPECT_TRUE(app.prompter.lastText().startsWith("The EBU database dated 10 Dec 2026 downloaded successfully"));
}

TEST_F(EbuDownload, MembersFileFailingStopsEverythingAndKeepsTheLocalFiles)
{
    keepLocalCopies();
    // The HTML page is served with no error status, just like a good file, so its content has to
    // give it away. An answer cut short gives the same code as a server error.
    const struct {
        LocalHttpServer::Answer answer;
        const char *code;
    } cases[] = {
        {{LocalHttpServer::Mode::Whole, "", 404}, "800C0005"},
        {{LocalHttpServer::Mode::Whole, "<html><body>Maintenance</body></html>"}, "800C0007"},
        {{LocalHttpServer::Mode::Whole, "Server error", 500}, "800C0008"},
        {{LocalHttpServer::Mode::Short, kMembers, 200, {}, 10}, "800C0008"},
    };
    for (const auto &c : cases) {
        // Requests, messages and Cancelled would otherwise carry over, and the counts of 1 below
        // would fail from the second case on.
        server.requests.clear();
        app.prompter.clear();
        session.Cancelled = 0;
        server.serve("/mpsysfiles/cn_k4wbt7nx2p.csv", c.answer);
        download();
        ASSERT_EQ(app.prompter.shown.size(), 1u) << c.code;
        EXPECT_EQ(app.prompter.lastText(), QString("Members' database download failed - error ") + c.code);
        EXPECT_EQ(server.requests.size(), 1) << c.code;  // nothing else fetched
        EXPECT_EQ(session.Cancelled, -1);
        // Record 3 is left out because its local copy is XML and not one of the old texts.
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(local(i), "old" + QByteArray::number(i) + ",x\r\n") << c.code;
        // Good local files exist, yet they are not read once the members file has failed.
        EXPECT_EQ(TheEbuTables().NumEBUMembers, 0);
    }
}

TEST_F(EbuDownload, StalledServerTimesOutAndLeavesEveryFile)
{
    keepLocalCopies();
    // Keeps the wait for the stalled answer short; TearDown puts the longer timeout back.
    SetFetchTimeout(300);
    server.serve("/mpsysfiles/cn_k4wbt7nx2p.csv", {LocalHttpServer::Mode::Stall, kMembers, 200, {}, 5});
    download();
    EXPECT_EQ(app.prompter.lastText(), "Members' database download failed - error 800C000B");
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(local(i), "old" + QByteArray::number(i) + ",x\r\n");
}

TEST_F(EbuDownload, LaterFailuresAreSummedUpAndTheExistingFilesRead)
{
    keepLocalCopies();
    QFile county(TheEbuFiles().EBUFiles[1].LocalPath);
    ASSERT_TRUE(county.open(QIODevice::WriteOnly));
    county.write("OLD,Old County\r\n");
    county.close();
    QFile::remove(TheEbuFiles().EBUFiles[2].LocalPath);
    // Removing the file does not change its record, which keepLocalCopies() marked as found, so
    // the flag is set by hand to agree with the disk.
    TheEbuFiles().EBUFiles[2].Found = 0;
    server.serve("/mpsysfiles/ebucountynames.csv", {LocalHttpServer::Mode::Whole, "<html>oops</html>"});
    server.serve("/mpsysfiles/rankcodes.csv", {LocalHttpServer::Mode::Whole, "", 404});
    download();
    const QString summary = app.prompter.lastText();
    EXPECT_TRUE(summary.contains("\r\nCounty download failed - error 800C0007\r\n"
                                 "The existing Counties' database will be used\r\n"));
    // The charge rate line must follow at once: with no local rank file, the summary may not
    // promise that an existing one will be used.
    EXPECT_TRUE(summary.contains("\r\nRankings download failed - error 800C0005\r\nThe EBU UMS"));
    EXPECT_EQ(LookupCodeName("OLD", TheEbuTables().CountyNames), "Old County");
    EXPECT_EQ(TheEbuTables().RankCodes.lastRow(), 0);  // no rank file: nothing read
    EXPECT_EQ(session.Cancelled, -1);                  // a file with no local copy failed
}

TEST_F(EbuDownload, AChangedServerFileIsFetchedFresh)
{
    download();
    // Only the rank code differs, 30 instead of 20, and the path is the same, so an answer kept
    // from the first download would show in both checks.
    const QByteArray changed = "100,John,Brown,ESX,Lewes,30\r\n";
    server.serve("/mpsysfiles/cn_k4wbt7nx2p.csv", {LocalHttpServer::Mode::Whole, changed});
    download();
    EXPECT_EQ(local(0), changed);
    EXPECT_EQ(TheEbuTables().EBUMembers[1].RankCode, "30");
}
