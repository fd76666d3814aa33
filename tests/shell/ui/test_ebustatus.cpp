// The EBU reference files: status lines, the site's dates against the local
// files', the missing-file warnings word for word, and the start-up step.
#include "shellfixture.h"

#include "shell/ui/ebustatus.h"
#include "shell/shellhooks.h"
#include "shell/ui/startup.h"

#include <QFile>
#include <QListWidget>

namespace {

// Checks how the state of the four EBU files is worked out and told to the user. A test makes
// local files with chosen modification times, sets what the site answers, queues the replies to
// the questions and then runs either one helper or the whole start-up step. CheckEBUFiles and
// EBUFileStatusText share the table behind TheEbuFiles(), and the second also raises that table's
// update flag besides returning its text. Progress lines, prompts and hook calls are then
// compared. Ages are counted from the test clock, 14 December 2026.
const char *const kCRLF = "\r\n";

// Gives each test a club affiliated to the EBU and a test host. The hooks are saved, as several
// tests replace them.
class EbuStatus : public ShellTest {
protected:
    void SetUp() override
    {
        // Must come first: set() writes to the store that the base class creates.
        ShellTest::SetUp();
        set("P2P", "EBUHost", "https://ebu.test");
        set("Club", "Affiliated", "-1");
        // Loads the options from the settings just written. A test that changes a setting later
        // has to call it again.
        ReadSettings();
        SetEbuFilePaths();
        saved = TheShellHooks();
    }
    void TearDown() override
    {
        // By now the hooks may refer to locals of the finished test, so they are replaced before
        // the base class closes its windows.
        TheShellHooks() = saved;
        ShellTest::TearDown();
    }
    // Makes the local file, last modified at the given time.
    void makeFile(int record, const QDateTime &modified = QDateTime(QDate(2026, 12, 10), QTime(12, 0)))
    {
        const QString path = app.dataFolder() + "/" + EbuLocalName(record);
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("x");
        f.close();
        // Setting a file's time needs an open file. It is opened again after the write is closed,
        // so that the write cannot move the time afterwards.
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        ASSERT_TRUE(f.setFileTime(modified, QFileDevice::FileModificationTime));
    }
    // Filled by the progress callback. The fixture is new for each test, so it starts empty.
    QStringList lines;
    ShellHooks saved;
};

}  // namespace

TEST_F(EbuStatus, SiteCopiesMoreThanSixHoursNewerAreUpdates)
{
    const QDateTime local = QDateTime(QDate(2026, 12, 10), QTime(12, 0), Qt::UTC);
    makeFile(2, local.toLocalTime());
    // The limit itself is not enough: a copy 6 hours newer is still up-to-date, one 7 hours newer
    // is an update. An older site copy, -48, is no update either.
    struct Case {
        int hoursNewer;
        const char *line;
        int updates;
    } cases[] = {
        {3, "Rank Codes database - up-to-date", 0},
        {6, "Rank Codes database - up-to-date", 0},
        {7, "Rank Codes database - update available", -1},
        {-48, "Rank Codes database - up-to-date", 0},
    };
    bool ok;
    QString warning;
    for (const auto &c : cases) {
        CheckEBUFiles(ok, warning);
        auto &rec = TheEbuFiles().EBUFiles[2];
        // The text is in UTC and names no zone. For 7 hours it reads "10 Dec 2026 19:00:00"
        // against a local file of 12:00.
        rec.RemoteModified = local.addSecs(c.hoursNewer * 3600).toString("dd MMM yyyy HH:mm:ss");
        // The status call sets this flag but does not clear it for an up-to-date file, so without
        // the reset the -1 of the 7-hour case would still stand in the -48 case.
        TheEbuFiles().EBUUpdatesAvailable = 0;
        EXPECT_EQ(EBUFileStatusText(rec, "Rank Codes"), c.line) << c.hoursNewer;
        EXPECT_EQ(TheEbuFiles().EBUUpdatesAvailable, c.updates) << c.hoursNewer;
    }
    // Without a site date the file is judged by its presence.
    auto &rec = TheEbuFiles().EBUFiles[2];
    rec.RemoteModified.clear();
    EXPECT_EQ(EBUFileStatusText(rec, "Rank Codes"), "Rank Codes database - found");
    EXPECT_EQ(EBUFileStatusText(TheEbuFiles().EBUFiles[1], "County Names"), "County Names database - not found");
    // A date that cannot be read is reported and counts as an update.
    rec.RemoteModified = "not a date";
    // The unreadable date leads to an error report that asks a question, so a reply has to be
    // waiting.
    app.prompter.answer(Answer::Yes);
    EXPECT_EQ(EBUFileStatusText(rec, "Rank Codes"), "Rank Codes database - update available");
    EXPECT_TRUE(app.prompter.texts().value(0).startsWith("modStartUp\r\nType mismatch"));
}

TEST_F(EbuStatus, MissingFileWarningsWordForWord)
{
    const QString d = app.dataFolder() + "/";
    // The missing members file outranks the rest: in the last case records 0, 1 and 2 are all
    // absent, yet only the members text appears.
    struct Case {
        const char *name;
        QList<int> present;
        QString warning;
    } cases[] = {
        {"all present", {0, 1, 2, 3}, ""},
        {"only the charge rates missing", {0, 1, 2},
         QString("Warning - you are missing the UMS Charge Rate file") + kCRLF + " - " + d + "p2pchargerates.xml" +
             kCRLF + kCRLF},
        {"county and rank files missing", {0, 3},
         QString("Warning - you are missing the optional file ") + kCRLF + " - " + d + "ebucountynames.csv" + kCRLF +
             kCRLF + "Warning - you are missing the file (essential for stratification)" + kCRLF + " - " + d +
             "rankcodes.csv" + kCRLF + kCRLF},
        {"members file missing names no county or rank file", {3},
         QString("You cannot lookup members' EBU numbers") + kCRLF +
             "as the EBU database of members has not been installed" + kCRLF + kCRLF},
    };
    for (const auto &c : cases) {
        // The cases share one folder, so files of the case before must go. Removing a file that is
        // not there merely returns false.
        for (int i = 0; i < 4; ++i)
            QFile::remove(d + EbuLocalName(i));
        for (int i : c.present)
            makeFile(i);
        bool ok = true;
        QString warning;
        CheckEBUFiles(ok, warning);
        EXPECT_EQ(warning.toStdString(), c.warning.toStdString()) << c.name;
        // A single missing file is enough to clear ok, even an optional one.
        EXPECT_EQ(ok, c.present.size() == 4) << c.name;
    }
}

TEST_F(EbuStatus, AllPresentNoSiteCheckYoungFiles)
{
    set("P2P", "AutoUpdateEBU", "0");
    // AutoUpdateEBU was switched off after SetUp had read the settings, so they are read again.
    ReadSettings();
    // Ten days old by the test clock, which is young enough to raise no question.
    for (int i = 0; i < 4; ++i)
        makeFile(i, QDateTime(QDate(2026, 12, 4), QTime(10, 0)));
    int reads = 0, rates = 0;
    TheShellHooks().readEbuFiles = [&] { ++reads; return true; };
    TheShellHooks().loadChargeRates = [&] { ++rates; };
    RunEbuFileStep([this](const QString &t) { lines << t; }, false);
    // No site dates are known, so the lines say "found" and not "up-to-date".
    EXPECT_EQ(lines, (QStringList{"Checking EBU files on this computer", "Club numbers database - found",
                                  "County Names database - found", "Rank Codes database - found",
                                  "UMS Charges database - found", "Reading EBU databases", "Setting UMS charge codes"}));
    EXPECT_TRUE(app.prompter.texts().isEmpty());
    EXPECT_EQ(reads, 1);
    EXPECT_EQ(rates, 1);
}

TEST_F(EbuStatus, AnOldMembersFileAsksWithTheAgeNoteAlone)
{
    set("P2P", "AutoUpdateEBU", "0");
    ReadSettings();
    // From 30 October to 14 December is 31 + 14 = 45 days, the age given in the question.
    for (int i = 0; i < 4; ++i)
        makeFile(i, QDateTime(QDate(2026, 10, 30), QTime(10, 0)));
    app.prompter.answer(Answer::Yes);
    RunEbuFileStep([this](const QString &t) { lines << t; }, false);
    ASSERT_EQ(app.prompter.texts().size(), 1);
    EXPECT_EQ(app.prompter.texts()[0].toStdString(),
              "The EBU database is dated 30 Oct 2026 (i.e. 45 days old)\r\nYou are recommended to install the "
              "latest database\r\n\r\nWould you like to continue anyway?");
    // No ends the program.
    app.prompter.clear();
    app.prompter.answer(Answer::No);
    // In the tests, ending the program is an exception. The empty callback shows that the step can
    // also run with nobody listening for progress.
    EXPECT_THROW(RunEbuFileStep({}, false), ProgramEnded);
}

TEST_F(EbuStatus, SiteDatesAndTheDownloadQuestion)
{
    // Noon in UTC turned into local time, so the comparison with the site's GMT dates comes out
    // the same in any time zone.
    for (int i = 0; i < 4; ++i)
        makeFile(i, QDateTime(QDate(2026, 12, 10), QTime(12, 0), Qt::UTC).toLocalTime());
    // The site answers; the rank codes there are 7 hours newer.
    RecordingHttp::Canned up;
    http.serve("https://ebu.test/mpsysfiles/", up);
    // One hour newer than the local file, within the 6 hours allowed; the rank codes at 19:00 are
    // 7 hours newer and are the one update.
    http.serveFile("https://ebu.test/mpsysfiles/cn_clubfile01.csv", "x", "Thu, 10 Dec 2026 13:00:00 GMT");
    http.serveFile("https://ebu.test/mpsysfiles/ebucountynames.csv", "x", "Thu, 10 Dec 2026 12:00:00 GMT");
    http.serveFile("https://ebu.test/mpsysfiles/rankcodes.csv", "x", "Thu, 10 Dec 2026 19:00:00 GMT");
    int downloads = 0;
    // Counts the call and fetches nothing, so the local files stay as they were.
    TheShellHooks().downloadEbuFiles = [&](const std::function<void(const QString &)> &) { ++downloads; };
    app.prompter.answer(Answer::Yes);
    RunEbuFileStep([this](const QString &t) { lines << t; }, false);
    // The site gives no date for the charges file, so it alone is reported as "found".
    EXPECT_EQ(lines, (QStringList{"Checking internet", "- connected", "- contacting EBU website",
                                  "- members' database modified 10 Dec 2026 13:00:00",
                                  "- counties' database modified 10 Dec 2026 12:00:00",
                                  "- rankings database modified 10 Dec 2026 19:00:00",
                                  "Checking EBU files on this computer", "Club numbers database - up-to-date",
                                  "County Names database - up-to-date", "Rank Codes database - update available",
                                  "UMS Charges database - found", "Setting UMS charge codes"}));
    ASSERT_EQ(app.prompter.texts().size(), 1);
    EXPECT_EQ(app.prompter.texts()[0].toStdString(),
              "Updates are available for your EBU databases\r\n\r\nWould you like to download now (recommended)?");
    EXPECT_EQ(downloads, 1);
}

TEST_F(EbuStatus, MissingFilesWithoutConnectionGiveTheFullInstructions)
{
    makeFile(0);
    makeFile(1);
    makeFile(2);
    http.online = false;
    // Yes lets the step go on to its closing warning; No would end the program.
    app.prompter.answer(Answer::Yes);
    RunEbuFileStep([this](const QString &t) { lines << t; }, false);
    // Only the connection lines matter here, so the rest of the list is left out.
    EXPECT_EQ(lines.mid(0, 2), (QStringList{"Checking internet", "- not connected"}));
    ASSERT_EQ(app.prompter.texts().size(), 2);
    const QString d = app.dataFolder();
    // Serves twice: as the start of the question and as the whole of the closing warning.
    const QString missing = "Warning - you are missing the UMS Charge Rate file\r\n - " + d +
                            "/p2pchargerates.xml\r\n\r\n";
    EXPECT_EQ(app.prompter.texts()[0].toStdString(),
              (missing + "\r\n\r\nFor full lookup options, you must first either\r\n\r\n"
                         "1. Download the database (requires an internet connection)\r\n\r\nOr\r\n\r\n"
                         "2. Copy the following 4 files from another computer\r\n"
                         " - clubnumbers.csv (essential)\r\n - ebucountynames.csv (optional)\r\n"
                         " - rankcodes.csv (essential for stratification)\r\n - p2pchargerates.xml\r\n"
                         "and save them in the following folder:\r\n" +
               d + "/\r\n\r\n\r\nWould you like to continue anyway?")
                  .toStdString());
    // The closing warning names what is still missing.
    EXPECT_EQ(app.prompter.texts()[1], missing);
}
