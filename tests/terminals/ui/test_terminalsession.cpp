// The terminal session window end to end: a real terminals database shared
// with the stand-in control program running as a second process, which plays
// a scenario of three rounds at seven tables.
#include "core/appfolders.h"
#include "engine/calculate.h"
#include "members/membersfile.h"
#include "names/ui/nameswindow.h"
#include "publish/bwresults.h"
#include "results/ui/resultswindow.h"
#include "modalscript.h"
#include "receivefixture.h"
#include "scoretool.h"
#include "terminals/controlsoftware.h"
#include "terminals/playernames.h"
#include "terminals/ui/terminaloptionsdialog.h"
#include "terminals/ui/terminalsessionwindow.h"
#include "terminals/ui/visitorswindow.h"
#include "traveller/travellerhooks.h"
#include "traveller/ui/travellerwindow.h"

#include <QApplication>
#include <QLabel>
#include <QListWidget>
#include <QProcess>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <QTextStream>
#include <QTreeWidget>

#include <climits>
#include <cmath>
#include <map>
#include <set>

class TerminalSession : public ReceiveTest {
protected:
    void SetUp() override
    {
        ReceiveTest::SetUp();
        Options().BMProExe = OwnStandIn(app.dataFolder(), "bmpro-session");
        App().outside = &real;  // the stand-in really runs
        qunsetenv("SystemDrive");
        ASSERT_TRUE(CreatePlayerDatabase(app.dataFolder() + "/Bridgemate/BMPlayerDB.mdb"));
        MembersTable &m = TheMembers();
        m.NumMembers = 40;
        m.MemberNames = QStringList{QString()};
        for (int i = 1; i <= 40; ++i)
            m.MemberNames << QString("Member %1").arg(i);
    }
    void TearDown() override
    {
        UnloadTerminalWindow();
        QCoreApplication::processEvents();
        app.prompter.answer(Answer::Yes);
        CloseBMPro(QStringLiteral("close"));
        App().outside = &app.outside;
        TheMembers() = MembersTable{};
        ReceiveTest::TearDown();
    }

    // A session of 7 tables with rounds 4 to 7 struck off, saved, its
    // database not made yet (the window makes it).
    void threeRounds()
    {
        s.SessionDate = QDate(2026, 12, 14);
        s.UseBridgemates = -1;
        ChooseMovement(s, "MITCH07.CTM", Options());
        app.prompter.answer(Answer::Yes);
        ASSERT_EQ(CommitMovement(s, 1), CommitResult::Committed);
        app.prompter.clear();
        for (int r = 4; r <= s.NumRounds; ++r)
            s.RoundNotPlayed(r) = 1;
        SaveResultsFile(s);
        LoadBMOptions(t());
        t().BMOptions.MemberNumbers = -1;
        t().BwsPath = s.SessFileStem + s.SessFileExt + ".bws";
        t().NewBwsFile = -1;
        t().ReturnSection = 1;
    }

    // The scenario: every table's North and South enter member numbers, then
    // the first `rounds` rounds are played, a result every few milliseconds
    // with a pause after round 1, or (not `paced`) all as fast as they come.
    // `numbers`, when given, are the scenario's lines of player numbers.
    QString writeScenario(int rounds = 3, bool paced = true, const QString &numbers = {})
    {
        const char *contracts[] = {"3 NT", "4 S", "2 H x", "PASS", "6 N", "1 C xx", "5 D"};
        const char *results[] = {"+1", "=", "-1", "", "=", "+1", "-3"};
        const char *leads[] = {"S5", "HA", "DK", "", "C3", "SQ", "H2"};
        const char *decs[] = {"N", "E", "S", "-", "W", "N", "E"};
        QString text = "logon A *\nwait 50\n" + numbers;
        for (int tb = 1; tb <= 7 && numbers.isEmpty(); ++tb)
            text += QString("number A %1 N %2\nnumber A %1 S %3\nnumber A %1 E %4\nnumber A %1 W %5\n")
                        .arg(tb)
                        .arg(tb)
                        .arg(tb + 7)
                        .arg(tb + 14)
                        .arg(tb + 21);
        for (int r = 1; r <= rounds; ++r) {
            if (r == 2 && paced)
                text += "wait 1500\n";  // a pause between rounds, as the room has
            for (int tb = 1; tb <= 7; ++tb) {
                text += QString("round A %1 %2\n").arg(tb).arg(r);
                const int set = s.Movement(tb, r, 0);
                for (int b = (set - 1) * s.BoardsPerRound + 1; b <= set * s.BoardsPerRound; ++b) {
                    int row = 0;
                    for (int k = 1; k <= s.TravRows; ++k)
                        if (s.TravPairs(b, k, 0) == r && s.TravPairs(b, k, 1) == s.Movement(tb, r, 1))
                            row = k;
                    const int k = (b + row) % 7;
                    played.push_back({b, row, decs[k], contracts[k], results[k], leads[k]});
                    text += QString("result A %1 %2 %3 %4 \"%5\" \"%6\" \"%7\"\n%8")
                                .arg(tb)
                                .arg(r)
                                .arg(b)
                                .arg(decs[k])
                                .arg(contracts[k])
                                .arg(results[k])
                                .arg(leads[k])
                                .arg(paced ? "wait 5\n" : "");
                }
            }
        }
        const QString path = app.dataFolder() + "/rounds.scenario";
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(text.toUtf8());
        store->save(RfcmAppName, "Settings", "Scenario", path);
        return path;
    }

    std::unique_ptr<TerminalSessionWindow> window()
    {
        auto w = std::make_unique<TerminalSessionWindow>(s, t());
        w->openVisitors = [](QWidget *) {};
        w->openRankings = [this](QWidget *) { ++rankingsShown; };
        w->openOptions = [](QWidget *) {};
        w->chooseTables = [](QWidget *) {};
        return w;
    }
    // Polls as the timer would, until `done` or the time is up.
    template <typename F>
    bool pollUntil(TerminalSessionWindow &w, F done, int ms = 60000)
    {
        QElapsedTimer timer;
        timer.start();
        while (!done()) {
            if (timer.elapsed() > ms)
                return false;
            QTest::qWait(100);
            w.PollResults();
        }
        return true;
    }
    // The same results typed at the keyboard into the session as set up.
    QByteArray typedFile(const SessionState &setUp, const SessionState &received)
    {
        SessionState typed = setUp;
        for (const SentResult &p : played) {
            QString text;
            const ContractOutcome c = TypeResult(typed, p, &text);
            EXPECT_EQ(c.kind, ContractOutcome::Accepted) << text.toStdString();
        }
        // What the terminal set-up itself gives the session: the names from
        // the tables and the title the database needs.
        typed.PlayerNames = received.PlayerNames;
        typed.SessionTitle = received.SessionTitle;
        typed.SavedAt = received.SavedAt;
        return ResultsFileBytes(typed);
    }
    QByteArray fileOnDisk()
    {
        QFile f(ResultsFilePath(s));
        EXPECT_TRUE(f.open(QIODevice::ReadOnly));
        return f.readAll();
    }
    SessionState reread()
    {
        SessionState r;
        r.SessionDate = s.SessionDate;
        BuildResultsFileName(r);
        EXPECT_TRUE(LoadResultsFile(r));
        return r;
    }
    QString standinLog()
    {
        QFile f(QFileInfo(t().BwsPath).absolutePath() + "/bmpro-standin.log");
        return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
    }
    static QByteArray bytesOf(const QString &path)
    {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("(absent)");
    }

    // The traveller's button on a session whose database is there: the
    // existing files kept, the window left with "Back" as soon as it shows.
    void resumeFromTheTravellersButton()
    {
        app.prompter.clear();
        app.prompter.answer(Answer::Yes);  // continue with the existing files
        TerminalWindowSetUp() = [](TerminalSessionWindow &w) {
            w.openVisitors = [](QWidget *) {};
            QTimer::singleShot(0, &w, [&w] { w.cmdReturn->click(); });
        };
        RunTerminalCommand(nullptr, s, {});
        TerminalWindowSetUp() = nullptr;
    }

    Outside real;
    std::vector<SentResult> played;
    int rankingsShown = 0;
};

TEST_F(TerminalSession, ThreeRoundsToAllDoneAsIfTyped)
{
    threeRounds();
    const SessionState setUp = s;
    writeScenario();
    auto w = window();
    w->loadSteps();
    EXPECT_TRUE(QFileInfo::exists(t().BwsPath));
    EXPECT_EQ(w->lstLog->item(0)->text(), "Create new database " + t().BwsPath);
    EXPECT_EQ(w->lstLog->item(1)->text(), "Created successfully");
    ASSERT_TRUE(WaitFor([] { return IsBMProRunning(); }));
    w->activationSteps();
    ASSERT_TRUE(pollUntil(*w, [&] { return w->lblProgress->text().startsWith("All Done"); }))
        << w->lblProgress->text().toStdString();
    EXPECT_EQ(w->lblProgress->text(), "All Done\r\nClick Back to get results");
    EXPECT_EQ(t().BMAllDone, -1);
    EXPECT_EQ(int(played.size()), 3 * 7 * s.BoardsPerRound);

    // Player numbers became names.
    const SessionState done = reread();
    const int ns1 = s.Movement(1, 1, 1);
    EXPECT_EQ(done.PlayerNames(ns1, 1).toText(), "Member 1");
    EXPECT_EQ(done.PlayerNames(ns1 + done.NumPairs, 1).toText(), "Member 8");
    EXPECT_EQ(t().PlayerNumbersRead, -1);

    // The results file is the file of the same results typed.
    EXPECT_EQ(fileOnDisk(), typedFile(setUp, done));

    // Every table logged on; the options command marks every table 997.
    for (int i = 0; i < w->lvwTables->topLevelItemCount(); ++i)
        EXPECT_EQ(w->lvwTables->topLevelItem(i)->data(1, Qt::UserRole).toInt(), 1);
    w->cmdOptions_Click();
    EXPECT_TRUE(app.prompter.texts().contains("The Bridgemates have been updated with the new settings"));
    EXPECT_TRUE(WaitFor([&] { return standinLog().contains("UpdateFromRound 997"); })) << standinLog().toStdString();

    // Back: no warning once all is done; the window hides.
    app.prompter.clear();
    w->cmdReturn_Click();
    EXPECT_TRUE(app.prompter.texts().isEmpty());
    EXPECT_EQ(w->lstLog->item(w->lstLog->count() - 1)->text(), "Stop reading results");
    EXPECT_EQ(w->lstLog->item(w->lstLog->count() - 2)->text(), "User clicked Back");
}

TEST_F(TerminalSession, ResumeAfterCloseAndRestartLosesAndDoublesNothing)
{
    threeRounds();
    const SessionState setUp = reread();  // as the restarted program reads it
    writeScenario();
    {
        auto w = window();
        w->loadSteps();
        w->activationSteps();
        // At least round 1 in; on a loaded machine one poll may take in round 2
        // or the whole session, and the restart must take up the rest all the same.
        ASSERT_TRUE(pollUntil(*w, [&] {
            const QString text = w->lblProgress->text();
            return text.contains(" complete (") || text.startsWith("All Done");
        })) << w->lblProgress->text().toStdString();
        w->unloadStep();
    }
    // The program and the control software both end mid-session.
    app.prompter.answer(Answer::Yes);
    ASSERT_TRUE(CloseBMPro(QStringLiteral("close")));
    ASSERT_FALSE(IsBMProRunning());

    // Started again: the session from its file, the database taken up with /r.
    s = reread();
    s.CurSection = 1;
    Terminals().NewBwsFile = 0;
    app.prompter.clear();
    auto w = window();
    w->loadSteps();
    EXPECT_EQ(w->lstLog->item(0)->text(), "Use existing database " + t().BwsPath);
    ASSERT_TRUE(WaitFor([] { return IsBMProRunning(); }));
    EXPECT_TRUE(WaitFor([&] { return standinLog().contains(" - resume"); }));
    w->activationSteps();
    ASSERT_TRUE(pollUntil(*w, [&] { return w->lblProgress->text().startsWith("All Done"); }))
        << w->lblProgress->text().toStdString();
    // Each result came once: 63 rows, every one marked, the file as typed.
    DbRows rows;
    TerminalsDb check;
    ASSERT_TRUE(check.open(t().BwsPath));
    ASSERT_TRUE(check.select("SELECT count(*), sum(CASE WHEN Processed THEN 0 ELSE 1 END) FROM ReceivedData", rows));
    EXPECT_EQ(rows.first().value(0).toInt(), int(played.size()));
    EXPECT_EQ(rows.first().value(1).toInt(), 0);
    const SessionState done = reread();
    const QByteArray disk = fileOnDisk(), typed = typedFile(setUp, done);
    EXPECT_TRUE(disk == typed) << disk.toStdString() << "\n----\n" << typed.toStdString();
}

// The control software restarted from the window's own command while the
// window keeps reading: a correction the tables send after the restart
// reaches the session as if typed.
TEST_F(TerminalSession, ACorrectionSentAfterTheControlSoftwareIsRestartedFromTheWindowComesIn)
{
    threeRounds();
    const SessionState setUp = s;
    writeScenario(3, false);
    auto w = window();
    w->show();
    w->loadSteps();
    ASSERT_TRUE(WaitFor([] { return IsBMProRunning(); }));
    w->activationSteps();
    ASSERT_TRUE(pollUntil(*w, [&] { return w->lblProgress->text().startsWith("All Done"); }))
        << w->lblProgress->text().toStdString();
    ASSERT_TRUE(WaitFor([&] { return standinLog().contains("Scenario played"); }));

    // Table 1's first board of round 1, erased and sent again as 7 NT made.
    const int board = (s.Movement(1, 1, 0) - 1) * s.BoardsPerRound + 1;
    SentResult *corrected = nullptr;
    for (SentResult &p : played)
        if (p.board == board && s.TravPairs(board, p.row, 0) == 1 && s.TravPairs(board, p.row, 1) == s.Movement(1, 1, 1))
            corrected = &p;
    ASSERT_NE(corrected, nullptr);
    const QString path = app.dataFolder() + "/correction.scenario";
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(QString("wait 300\nerase A 1 1 %1\nresult A 1 1 %1 N \"7 NT\" \"=\" \"%2\"\n")
                .arg(board)
                .arg(corrected->lead)
                .toUtf8());
    f.close();
    store->save(RfcmAppName, "Settings", "Scenario", path);

    // "Start Bridgemate Control": not the case, so the running one is closed.
    app.prompter.clear();
    app.prompter.answer(Answer::No);
    app.prompter.answer(Answer::Yes);
    QTest::mouseClick(w->cmdOther, Qt::LeftButton);
    ASSERT_TRUE(w->cmdStartBMPro->isVisible());
    QTest::mouseClick(w->cmdStartBMPro, Qt::LeftButton);
    ASSERT_EQ(app.prompter.texts().size(), 2) << app.prompter.texts().join("\n----\n").toStdString();
    EXPECT_TRUE(app.prompter.texts()[0].startsWith("The Bridgemate Control Software is already running."));
    EXPECT_TRUE(app.prompter.texts()[1].startsWith("In that case Talvidor needs to close the Bridgemate Control"));
    ASSERT_TRUE(WaitFor([&] { return standinLog().contains("Scenario " + path); })) << standinLog().toStdString();

    const int row = corrected->row;
    ASSERT_TRUE(pollUntil(*w, [&] { return s.TravScore(board, row, 1).toInt() > 1000; }, 30000))
        << standinLog().toStdString();
    corrected->dec = "N";
    corrected->contract = "7 NT";
    corrected->result = "=";
    ASSERT_TRUE(pollUntil(*w, [&] { return fileOnDisk() == typedFile(setUp, reread()); }, 10000));
    EXPECT_EQ(w->lblProgress->text(), "All Done\r\nClick Back to get results");
}

TEST_F(TerminalSession, ProgressAndTheAutomaticDisplayOnce)
{
    threeRounds();
    for (int r = 4; r <= s.NumRounds; ++r)
        s.RoundNotPlayed(r) = 0;
    SaveResultsFile(s);
    auto w = window();
    // No control software for this one: the rows are written by the test.
    w->loadSteps();
    ASSERT_TRUE(CloseBMPro(QStringLiteral("close")));
    ASSERT_TRUE(db.open(t().BwsPath));
    w->show();
    QTest::qWait(50);
    EXPECT_EQ(w->lblProgress->text(), "New session");
    const int perRound = 7 * s.BoardsPerRound;
    for (int r = 1; r <= 4; ++r) {
        for (int b = 1; b <= s.NumBoards; ++b)
            for (int k = 1; k <= s.TravRows; ++k)
                if (s.TravPairs(b, k, 0) == r && (r < 4 || b == s.Movement(1, 4, 0) * s.BoardsPerRound))
                    add(b, k, "N", "3 NT", "=");
        w->PollResults();
        QTest::qWait(20);
    }
    EXPECT_EQ(w->autoDisplays, 1);
    EXPECT_EQ(rankingsShown, 1);
    // Another result of round 4: no second display in this load.
    for (int k = 1; k <= s.TravRows; ++k)
        if (s.TravPairs(1, k, 0) == 4)
            add(1, k, "S", "4 S", "=");
    w->PollResults();
    QTest::qWait(20);
    EXPECT_EQ(w->autoDisplays, 1);
    EXPECT_EQ(w->lblProgress->text(), "2 out of " + QString::number(perRound) + " results received for round 4")
        << w->lblProgress->text().toStdString();
    // "Read All Results" lets it happen once more.
    w->cmdReadAllResults_Click();
    QTest::qWait(20);
    EXPECT_EQ(w->autoDisplays, 2);
}

// A session database that cannot be made (its folder is missing) or cannot
// be used (the file is not a database) is never handed to the control
// software: the window says why, and nothing else is written.
TEST_F(TerminalSession, ADatabaseThatCannotBeMadeOrUsedIsNeverHandedOn)
{
    threeRounds();
    const QString namesPath = app.dataFolder() + "/Bridgemate/BMPlayerDB.mdb";
    const QByteArray results = fileOnDisk(), names = bytesOf(namesPath);
    const struct {
        QString path;
        bool exists;
        const char *logged;
    } cases[] = {
        {app.dataFolder() + "/gone/1214S1TMx.bws", false, "The database could not be created"},
        {t().BwsPath, true, "The database could not be used"},
    };
    const QByteArray text("This is the club's own text, not a database.\r\n");
    for (const auto &c : cases) {
        SCOPED_TRACE(c.path.toStdString());
        t().BwsPath = c.path;
        t().NewBwsFile = c.exists ? 0 : -1;
        if (c.exists) {
            QFile f(c.path);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write(text);
        }
        app.prompter.clear();
        auto w = window();
        w->loadSteps();
        EXPECT_FALSE(IsBMProRunning());
        w->activationSteps();
        // Said once: no box of the database's own failures before it.
        const QStringList atLoad = app.prompter.texts();
        ASSERT_EQ(atLoad.size(), 1) << atLoad.join("\n----\n").toStdString();
        EXPECT_TRUE(atLoad[0].contains("has not been started")) << atLoad[0].toStdString();
        EXPECT_EQ(w->Timer1->interval(), 0);  // nothing is read from it
        // Nor do the window's own start commands hand it on.
        w->cmdStartBMPro_Click();
        w->mnuBCS_Click(0);
        EXPECT_FALSE(IsBMProRunning());
        EXPECT_TRUE(standinLog().isEmpty());

        // The window says why: in its log, its progress box and a message.
        QStringList lines;
        for (int i = 0; i < w->lstLog->count(); ++i)
            lines << w->lstLog->item(i)->text();
        EXPECT_EQ(lines.value(0), (c.exists ? "Use existing database " : "Create new database ") + c.path);
        EXPECT_TRUE(lines.contains(c.logged)) << lines.join('|').toStdString();
        EXPECT_TRUE(lines.contains("The Bridgemate Control Software was not started")) << lines.join('|').toStdString();
        EXPECT_EQ(w->lblProgress->text(), c.logged);
        const QStringList shown = app.prompter.texts();
        const QString why = shown.filter("has not been started").value(0);
        EXPECT_TRUE(why.contains(c.path)) << shown.join("\n----\n").toStdString();
        EXPECT_EQ(t().BMAllDone, 0);

        // The user's files as they were; the control software's settings untouched.
        EXPECT_EQ(fileOnDisk(), results);
        EXPECT_EQ(bytesOf(namesPath), names);
        EXPECT_EQ(bytesOf(c.path), c.exists ? text : QByteArray("(absent)"));
        EXPECT_FALSE(QFile::exists(c.path + "-wal"));
        EXPECT_FALSE(QFile::exists(c.path + "-shm"));
        EXPECT_EQ(store->get(RfcmAppName, "Settings", "AnalyseNewHandrecord"), "");
    }
    EXPECT_FALSE(QDir(app.dataFolder() + "/gone").exists());

    // Shown from the traveller, the window goes when left, so that the next
    // press of the button starts afresh.
    TerminalWindowSetUp() = [this](TerminalSessionWindow &w) {
        w.openVisitors = [](QWidget *) {};
        QTimer::singleShot(0, &w, [&w] { w.cmdReturn->click(); });
    };
    ShowTerminalSessionWindow(nullptr, s);
    TerminalWindowSetUp() = nullptr;
    EXPECT_EQ(LoadedTerminalWindow(), nullptr);
    EXPECT_FALSE(IsBMProRunning());
    EXPECT_EQ(bytesOf(t().BwsPath), text);
}

// A new club: the data folder as start-up seeds it, with nothing placed by
// hand. A 7-table Mitchell goes from the traveller's "Bridgemate" through the
// terminal session window to "All Done", the stand-in control program
// playing every round at the tables.
TEST_F(TerminalSession, NewDataFolderFromTheTravellersButtonToAllDone)
{
    const QString club = app.dataFolder() + "/club";
    QString error;
    ASSERT_TRUE(SeedDataFolder(club, TALVIDOR_BIN_DIR, &error)) << error.toStdString();
    App().appFolder = club;
    App().resFolder = club + "/RES";
    ASSERT_TRUE(QFileInfo(club + "/Bridgemate/BMPlayerDB.mdb").isFile());

    s.SessionDate = QDate(2026, 12, 14);
    s.UseBridgemates = -1;
    ChooseMovement(s, "MITCH07.CTM", Options());
    ASSERT_EQ(s.NumTables, 7);
    ASSERT_EQ(s.NumRounds, 7);
    app.prompter.answer(Answer::Yes);
    ASSERT_EQ(CommitMovement(s, 1), CommitResult::Committed);
    app.prompter.clear();
    const SessionState setUp = s;
    writeScenario(7, false);
    ASSERT_TRUE(store->write("bmpro", "AutoDisplayFlag", "0"));  // the display is shown only when asked for

    const TravellerHooks savedTraveller = TheTravellerHooks();
    InstallTerminalsHooks();
    app.prompter.answer(Answer::No);  // not "activate the Bridgemates now"
    auto traveller = std::make_unique<TravellerWindow>(s);
    traveller->show();
    QApplication::setActiveWindow(traveller.get());
    ASSERT_TRUE(QTest::qWaitForWindowActive(traveller.get()));
    app.prompter.clear();
    if (s.TeamNames[1].isEmpty() || s.TeamNames[2].isEmpty())
        app.prompter.answer(Answer::No);  // no team names for a pairs session

    // The options dialog and the visitors' window are accepted as they open;
    // the session window is polled as its timer would, until all is in.
    QString progress;
    QTimer poller;
    ModalScript script;
    script.on<TerminalOptionsDialog>([](TerminalOptionsDialog *d) { d->cmdOK->click(); });
    script.on<VisitorsWindow>([](VisitorsWindow *v) { v->cmdOK->click(); });
    script.on<TerminalSessionWindow>([&](TerminalSessionWindow *w) {
        QObject::connect(&poller, &QTimer::timeout, w, [&, w] {
            w->PollResults();
            if (!w->lblProgress->text().startsWith("All Done"))
                return;
            poller.stop();
            progress = w->lblProgress->text();
            app.prompter.answer(Answer::No);  // not "see the results now"
            w->cmdReturn->click();
        });
        poller.start(100);
    });
    QElapsedTimer limit;
    limit.start();
    QTimer::singleShot(120000, traveller.get(), [&] { poller.stop(); if (auto *w = LoadedTerminalWindow()) w->cmdReturn->click(); });
    traveller->findChild<QPushButton *>("cmdMate")->click();
    EXPECT_TRUE(script.done());
    EXPECT_EQ(progress, "All Done\r\nClick Back to get results");
    EXPECT_EQ(t().BMAllDone, -1);
    EXPECT_TRUE(app.prompter.texts().contains("Do you want to see the results now?\r\n\r\nYes - show results\r\n\r\n"
                                              "No - see (and change) scores"))
        << app.prompter.texts().join("\n----\n").toStdString();

    // The control program found the names database where the data folder has it.
    EXPECT_EQ(t().BwsPath, club + "/RES2026/1214S1TMx.bws");
    EXPECT_TRUE(standinLog().contains("Player names: 40 in " + club + "/Bridgemate/BMPlayerDB.mdb"))
        << standinLog().toStdString();
    // Every result of the evening is in the results file, as if typed.
    EXPECT_EQ(int(played.size()), 7 * 7 * s.BoardsPerRound);
    const SessionState done = reread();
    EXPECT_EQ(fileOnDisk(), typedFile(setUp, done));

    traveller.reset();
    TheTravellerHooks() = savedTraveller;
}

// A new data folder's members file holds 200 empty rows: players who key
// 101 to 107 with their names at the tables keep those names in the names
// window, the results window and the BridgeWebs results file.
TEST_F(TerminalSession, NamesKeyedForEmptyMemberRowsReachEveryPlaceNamesShow)
{
    MembersTable &m = TheMembers();
    m = MembersTable{};
    m.MembersPath = app.dataFolder() + "/Membersh.dat";
    m.NumMembers = 200;
    m.clear(13, 200);
    ASSERT_TRUE(SaveMembersFile(m, 200, 13, "14/12/2026"));
    LoadMembersFile();
    ASSERT_EQ(TheMembers().NumMembers, 200);
    threeRounds();
    QString numbers;
    QStringList keyed;
    for (int tb = 1; tb <= 7; ++tb) {
        keyed << QString("North %1").arg(tb);
        numbers += QString("number A %1 N %2 \"North %1\"\nnumber A %1 S %3 \"South %1\"\n"
                           "number A %1 E %4 \"East %1\"\nnumber A %1 W %5 \"West %1\"\n")
                       .arg(tb)
                       .arg(100 + tb)
                       .arg(200 + tb)
                       .arg(210 + tb)
                       .arg(220 + tb);
    }
    writeScenario(3, false, numbers);
    auto w = window();
    w->loadSteps();
    ASSERT_TRUE(WaitFor([] { return IsBMProRunning(); }));
    w->activationSteps();
    ASSERT_TRUE(pollUntil(*w, [&] { return w->lblProgress->text().startsWith("All Done"); }))
        << w->lblProgress->text().toStdString();
    EXPECT_EQ(w->lblNames->text(), "Names entry complete.");
    const SessionState done = reread();
    for (int tb = 1; tb <= 7; ++tb)
        EXPECT_EQ(done.PlayerNames(s.Movement(tb, 1, 1), 1).toText(), keyed[tb - 1]);

    // The names window.
    {
        NamesWindow names(s);
        QStringList boxes;
        for (const NameBox *box : names.findChildren<NameBox *>())
            boxes << box->text();
        for (const QString &name : keyed)
            EXPECT_TRUE(boxes.contains(name)) << name.toStdString() << ": " << boxes.join('|').toStdString();
    }
    // The results window.
    s.CalcPrompts = 0;
    CalculateSession(s);
    s.CalcPrompts = -1;
    {
        ResultsWindow results(s);
        const auto *flex = results.findChild<QTableWidget *>("Flex");
        ASSERT_NE(flex, nullptr);
        QString cells;
        for (int r = 0; r < flex->rowCount(); ++r)
            for (int c = 0; c < flex->columnCount(); ++c)
                if (flex->item(r, c))
                    cells += flex->item(r, c)->text() + "|";
        for (const QString &name : keyed)
            EXPECT_TRUE(cells.contains(name)) << name.toStdString() << ": " << cells.toStdString();
    }
    // The BridgeWebs results file.
    const QByteArray bridgeWebs = BridgeWebsResultsCsv(s, "Club", "1.0");
    for (const QString &name : keyed)
        EXPECT_TRUE(bridgeWebs.contains(name.toLatin1())) << name.toStdString();
}

// The program ends after the tables sent their numbers and before it read
// them. Started again and resumed from the traveller's button, it knows the
// visitors (kept in the players' names database) before it reads a number.
TEST_F(TerminalSession, AResumedSessionNamesTheVisitorsWhoseNumbersItHadNotRead)
{
    threeRounds();
    s.TeamNames[1] = "Away";
    s.TeamNames[2] = "Home";
    SaveResultsFile(s);
    {
        TerminalsDb names;
        ASSERT_TRUE(names.open(app.dataFolder() + "/Bridgemate/BMPlayerDB.mdb"));
        ASSERT_TRUE(names.exec("INSERT INTO PlayerNameDatabase (ID, Name) VALUES (5001, 'Vera Visitor'), "
                               "(5002, 'Walt Visitor')"));
    }
    {
        auto w = window();
        w->loadSteps();  // the database made, the control software started
        ASSERT_TRUE(WaitFor([] { return IsBMProRunning(); }));
    }
    app.prompter.answer(Answer::Yes);
    ASSERT_TRUE(CloseBMPro(QStringLiteral("close")));
    // Every seat's number as the tables write it: members, and two visitors.
    ASSERT_TRUE(db.open(t().BwsPath));
    for (int tb = 1; tb <= 7; ++tb) {
        const QStringList seats{"N", "S", "E", "W"};
        for (int k = 0; k < 4; ++k) {
            const int number = tb == 1 && k >= 2 ? 5001 + k - 2 : tb + 7 * k;
            ASSERT_TRUE(db.exec("UPDATE PlayerNumbers SET Number = ?, Processed = FALSE, TimeLog = ? WHERE Section = 1 "
                                "AND \"Table\" = ? AND Direction = ?",
                                {QString::number(number), QDateTime(QDate(2026, 12, 14), QTime(19, 2)), tb, seats[k]}));
        }
    }
    db.close();

    // Started again: only what the files hold.
    s = reread();
    s.CurSection = 1;
    Terminals() = TerminalState{};
    resumeFromTheTravellersButton();
    ASSERT_NE(LoadedTerminalWindow(), nullptr);
    EXPECT_EQ(LoadedTerminalWindow()->lstLog->item(0)->text(), "Use existing database " + t().BwsPath);
    const SessionState done = reread();
    const int pairEW = s.Movement(1, 1, 2) + (s.Winners == 2 ? s.NumTables : 0);
    EXPECT_EQ(done.PlayerNames(pairEW, 1).toText(), "Vera Visitor");
    EXPECT_EQ(done.PlayerNames(pairEW + s.NumPairs, 1).toText(), "Walt Visitor");
    EXPECT_EQ(LoadedTerminalWindow()->lblNames->text(), "Names entry complete.");
}

// A making that fails leaves what it found at the database's path and at
// its companions' (a user's link, a user's file) as it was, removes nothing
// it did not make, tells the user once and starts no control software.
TEST_F(TerminalSession, AFailedMakingLeavesWhatItFoundThere)
{
    threeRounds();
    const QString bws = t().BwsPath;
    const QString own = app.dataFolder() + "/own.txt";
    const QString elsewhere = app.dataFolder() + "/elsewhere/1214S1TMx.bws";
    const QByteArray ownBytes("The club's own file.\r\n");
    const struct {
        const char *what;
        QString path;  // the link or file put there
        bool link;
        QString target;
    } cases[] = {
        {"a link to a folder that is not there", bws, true, elsewhere},
        {"a link at the write-ahead log's path", bws + "-wal", true, own},
        {"a file at the shared-memory path", bws + "-shm", false, {}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        for (const char *suffix : {"", "-wal", "-shm"})
            QFile::remove(bws + suffix);
        QFile f(own);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(ownBytes);
        f.close();
        if (c.link) {
            ASSERT_TRUE(QFile::link(c.target, c.path));
        } else {
            ASSERT_TRUE(QFile::copy(own, c.path));
        }
        t().NewBwsFile = -1;
        app.prompter.clear();
        auto w = window();
        w->loadSteps();
        w->activationSteps();
        EXPECT_FALSE(IsBMProRunning());
        EXPECT_TRUE(standinLog().isEmpty());
        const QStringList shown = app.prompter.texts();
        EXPECT_EQ(shown.size(), 1) << shown.join("\n----\n").toStdString();
        EXPECT_TRUE(shown.value(0).startsWith("The Bridgemate database could not be created:\r\n" + bws + "\r\n"))
            << shown.value(0).toStdString();
        EXPECT_TRUE(shown.value(0).contains("has not been started")) << shown.value(0).toStdString();

        // What was there is there still; nothing of the making is left.
        const QFileInfo there(c.path);
        if (c.link) {
            EXPECT_TRUE(there.isSymLink());
            EXPECT_EQ(there.symLinkTarget(), c.target);
        } else {
            EXPECT_EQ(bytesOf(c.path), ownBytes);
        }
        EXPECT_EQ(bytesOf(own), ownBytes);
        for (const char *suffix : {"", "-wal", "-shm"}) {
            const QString p = bws + suffix;
            if (p != c.path)
                EXPECT_FALSE(QFileInfo::exists(p) || QFileInfo(p).isSymLink()) << suffix;
        }
        EXPECT_FALSE(QFileInfo::exists(elsewhere));
        QFile::remove(c.path);
    }
}

// From the traveller's button, a folder or an empty file where the session's
// database should be: after the question whether to keep the files, one
// message says what is wrong and that the control software was not started.
TEST_F(TerminalSession, AnUnusableDatabaseFromTheTravellersButtonIsToldOnce)
{
    threeRounds();
    s.TeamNames[1] = "Away";
    s.TeamNames[2] = "Home";
    SaveResultsFile(s);
    const QString bws = t().BwsPath;
    const QString keepQuestion = "Click Yes to continue with the existing Bridgemate files (recommended)\r\n\r\n"
                                 "Click No to recreate the Bridgemate files and start again\r\n"
                                 "(clicking No means starting the session from scratch)";
    const struct {
        const char *what;
        bool folder;
        const char *why;
    } cases[] = {
        {"a folder", true, "is a folder, not a database file"},
        {"an empty file", false, "the file is empty"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        if (c.folder) {
            ASSERT_TRUE(QDir().mkpath(bws));
            QFile inside(bws + "/kept.txt");
            ASSERT_TRUE(inside.open(QIODevice::WriteOnly));
        } else {
            QFile f(bws);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        }
        resumeFromTheTravellersButton();
        const QStringList shown = app.prompter.texts();
        ASSERT_EQ(shown.size(), 2) << shown.join("\n----\n").toStdString();
        EXPECT_EQ(shown[0], keepQuestion);
        EXPECT_TRUE(shown[1].startsWith("The existing Bridgemate database cannot be used:\r\n" + bws + "\r\n"))
            << shown[1].toStdString();
        EXPECT_TRUE(shown[1].contains(c.why)) << shown[1].toStdString();
        EXPECT_TRUE(shown[1].contains("The Bridgemate Control Software has not been started"));
        EXPECT_FALSE(IsBMProRunning());
        EXPECT_TRUE(standinLog().isEmpty());
        EXPECT_EQ(LoadedTerminalWindow(), nullptr);
        if (c.folder) {
            EXPECT_TRUE(QFileInfo(bws + "/kept.txt").isFile());
            ASSERT_TRUE(QDir(bws).removeRecursively());
        } else {
            EXPECT_EQ(bytesOf(bws), QByteArray());
            ASSERT_TRUE(QFile::remove(bws));
        }
        EXPECT_FALSE(QFile::exists(bws + "-wal"));
        EXPECT_FALSE(QFile::exists(bws + "-shm"));
    }
}

namespace {

// A pair's total, percentage and place: as the results window lists them,
// as talvidor-score prints them, or as the results file keeps them.
struct PairFigures {
    double total = 0, percent = 0;
    QString place;
    bool operator==(const PairFigures &o) const
    {
        return std::abs(total - o.total) < 0.005 && std::abs(percent - o.percent) < 0.005 && place == o.place;
    }
};
std::ostream &operator<<(std::ostream &os, const PairFigures &f)
{
    return os << f.total << " " << f.percent << "% " << f.place.toStdString();
}
using Ranking = std::map<int, PairFigures>;

// The pairs' rows of the results window's grid, its columns found by their headings.
Ranking WindowRanking(const QTableWidget *flex)
{
    QMap<QString, int> column;
    for (int c = 0; c < flex->columnCount(); ++c)
        column[flex->horizontalHeaderItem(c)->text()] = c;
    Ranking shown;
    for (int r = 0; r < flex->rowCount(); ++r) {
        bool isPair = false;
        const int pair = flex->item(r, column.value("Pair"))->text().toInt(&isPair);
        if (!isPair)
            continue;  // a line's heading
        shown[pair] = {flex->item(r, column.value("Score"))->text().toDouble(),
                       flex->item(r, column.value("%"))->text().toDouble(),
                       flex->item(r, column.value("Place"))->text().trimmed()};
    }
    return shown;
}

Ranking ToolRanking(const QString &file, const QString &data, const QString &settings, QString *errors)
{
    const ScoreToolRun tool = RunScoreTool({"--data", data, "--settings", settings, file});
    *errors = tool.errors;
    Ranking printed;
    for (const auto &[pair, figures] : ScoreToolPairs(file, tool).asKeyValueRange())
        printed[pair] = {figures.total, figures.percent, figures.place};
    return printed;
}

Ranking FileRanking(const SessionState &saved)
{
    Ranking kept;
    for (int p = 1; p <= saved.NumPairs; ++p)
        kept[p] = {saved.PairAdjValue(p), saved.PairPercent(p), saved.PairPosition(p).trimmed()};
    return kept;
}

}  // namespace

// "Do you want to see the results now?" answered Yes runs the traveller's
// "Results": the session is worked out, saved and shown, on the first road to
// the terminal window (a new database) and after the traveller's button took
// the session's database up again and a correction came from the tables.
TEST_F(TerminalSession, YesToSeeTheResultsShowsTheSessionWorkedOut)
{
    threeRounds();
    writeScenario(3, false);
    ASSERT_TRUE(store->write("bmpro", "AutoDisplayFlag", "0"));  // no rankings display of its own
    const TravellerHooks savedTraveller = TheTravellerHooks();
    InstallTerminalsHooks();
    InstallResultsHooks();
    app.prompter.answer(Answer::No);  // not "activate the Bridgemates now"
    auto traveller = std::make_unique<TravellerWindow>(s);
    traveller->show();
    QApplication::setActiveWindow(traveller.get());
    ASSERT_TRUE(QTest::qWaitForWindowActive(traveller.get()));

    // The session window is polled as its timer would, until all is done
    // and `arrived` holds; then "Back".
    QTimer poller;
    std::function<bool()> arrived;
    TerminalWindowSetUp() = [&](TerminalSessionWindow &w) {
        w.openVisitors = [](QWidget *) {};
        w.openRankings = [](QWidget *) {};
        QObject::disconnect(&poller, nullptr, nullptr, nullptr);
        QObject::connect(&poller, &QTimer::timeout, &w, [&, w = &w] {
            if (!w->isVisible())
                return;
            w->PollResults();
            if (!w->lblProgress->text().startsWith("All Done") || !arrived())
                return;
            poller.stop();
            w->cmdReturn->click();
        });
        poller.start(50);
    };
    const QString seeResults = "Do you want to see the results now?\r\n\r\nYes - show results\r\n\r\n"
                               "No - see (and change) scores";
    // The traveller's button, Yes to the results, and the results window
    // read as it opens (the options dialog of a new database accepted).
    Ranking shown;
    auto pressTheButton = [&] {
        int resultsWindows = 0;
        QTimer watch;
        QObject::connect(&watch, &QTimer::timeout, traveller.get(), [&] {
            QWidget *front = QApplication::activeModalWidget();
            if (auto *d = qobject_cast<TerminalOptionsDialog *>(front)) {
                d->cmdOK->click();
            } else if (auto *r = qobject_cast<ResultsWindow *>(front)) {
                ++resultsWindows;
                shown = WindowRanking(r->findChild<QTableWidget *>("Flex"));
                r->findChild<QPushButton *>("cmdCancel")->click();
            }
        });
        watch.start(10);
        shown.clear();
        QTimer limit;
        limit.setSingleShot(true);
        QObject::connect(&limit, &QTimer::timeout, traveller.get(), [&] {
            poller.stop();
            if (auto *w = LoadedTerminalWindow())
                w->cmdReturn->click();
        });
        limit.start(120000);
        traveller->findChild<QPushButton *>("cmdMate")->click();
        EXPECT_EQ(resultsWindows, 1);
        EXPECT_TRUE(app.prompter.texts().contains(seeResults)) << app.prompter.texts().join("\n----\n").toStdString();
    };
    // What the window showed is what the results file keeps and what
    // talvidor-score works out from the saved file.
    auto sameEverywhere = [&] {
        ASSERT_EQ(int(shown.size()), s.NumPairs);
        EXPECT_EQ(FileRanking(reread()), shown);
        QString errors;
        EXPECT_EQ(ToolRanking(ResultsFilePath(s), app.dataFolder(), app.settingsFolder(), &errors), shown)
            << errors.toStdString();
    };

    // A new database: the options dialog, every result from the tables.
    app.prompter.clear();
    app.prompter.answer(Answer::No);  // no team names for a pairs session
    arrived = [] { return true; };
    pressTheButton();
    sameEverywhere();
    std::set<QString> places;
    for (const auto &[pair, f] : shown)
        places.insert(f.place);
    EXPECT_GT(places.size(), 2u) << "the pairs are not ranked";

    // A row whose North-South pair is not top on its board is corrected to
    // the best score of all: that pair's total goes up.
    const SentResult *corrected = nullptr;
    for (const SentResult &p : played) {
        int best = INT_MIN;
        for (int k = 1; k <= s.TravRows; ++k)
            if (!s.TravScore(p.board, k, 1).isNull())
                best = std::max(best, s.TravScore(p.board, k, 1).toInt());
        if (s.TravScore(p.board, p.row, 1).toInt() < best) {
            corrected = &p;
            break;
        }
    }
    ASSERT_NE(corrected, nullptr);
    const int board = corrected->board, row = corrected->row, round = s.TravPairs(board, row, 0);
    const int ns = s.TravPairs(board, row, 1);
    int table = 0;
    for (int tb = 1; tb <= s.NumTables; ++tb)
        if (s.Movement(tb, round, 1) == ns)
            table = tb;
    const Ranking before = shown;

    // The control software ends; the table's correction waits at the tables;
    // the button takes the session's database up again and the correction
    // comes in.
    app.prompter.answer(Answer::Yes);
    ASSERT_TRUE(CloseBMPro(QStringLiteral("close")));
    QFile scenario(app.dataFolder() + "/rounds.scenario");
    ASSERT_TRUE(scenario.open(QIODevice::Append));
    scenario.write(QString("result A %1 %2 %3 N \"7 NT\" \"=\"\n").arg(table).arg(round).arg(board).toUtf8());
    scenario.close();
    app.prompter.clear();
    app.prompter.answer(Answer::No);   // no team names
    app.prompter.answer(Answer::Yes);  // continue with the existing files
    arrived = [&] { return s.TravScore(board, row, 1).toInt() > 1000; };
    pressTheButton();
    EXPECT_GT(s.TravScore(board, row, 1).toInt(), 1000);
    sameEverywhere();
    EXPECT_GT(shown[ns].total, before.at(ns).total);

    TerminalWindowSetUp() = nullptr;
    traveller.reset();
    TheTravellerHooks() = savedTraveller;
}
