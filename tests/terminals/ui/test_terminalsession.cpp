// The terminal session window end to end: a real terminals database shared
// with the stand-in control program running as a second process, which plays
// a scenario of three rounds at seven tables.
#include "members/membersfile.h"
#include "receivefixture.h"
#include "terminals/controlsoftware.h"
#include "terminals/playernames.h"
#include "terminals/ui/terminalsessionwindow.h"

#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <QTextStream>
#include <QTreeWidget>

class TerminalSession : public ReceiveTest {
protected:
    void SetUp() override
    {
        ReceiveTest::SetUp();
        Options().BMProExe = OwnStandIn(app.dataFolder(), "bmpro-session");
        App().outside = &real;  // the stand-in really runs
        qunsetenv("SystemDrive");
        QDir().mkpath(app.dataFolder() + "/Bridgemate");
        QFile names(app.dataFolder() + "/Bridgemate/BMPlayerDB.mdb");
        ASSERT_TRUE(names.open(QIODevice::WriteOnly));
        names.close();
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
    // the three rounds are played, a result every few milliseconds.
    QString writeScenario()
    {
        const char *contracts[] = {"3 NT", "4 S", "2 H x", "PASS", "6 N", "1 C xx", "5 D"};
        const char *results[] = {"+1", "=", "-1", "", "=", "+1", "-3"};
        const char *leads[] = {"S5", "HA", "DK", "", "C3", "SQ", "H2"};
        const char *decs[] = {"N", "E", "S", "-", "W", "N", "E"};
        QString text = "logon A *\nwait 50\n";
        for (int tb = 1; tb <= 7; ++tb)
            text += QString("number A %1 N %2\nnumber A %1 S %3\nnumber A %1 E %4\nnumber A %1 W %5\n")
                        .arg(tb)
                        .arg(tb)
                        .arg(tb + 7)
                        .arg(tb + 14)
                        .arg(tb + 21);
        for (int r = 1; r <= 3; ++r) {
            if (r == 2)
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
                    text += QString("result A %1 %2 %3 %4 \"%5\" \"%6\" \"%7\"\nwait 5\n")
                                .arg(tb)
                                .arg(r)
                                .arg(b)
                                .arg(decs[k])
                                .arg(contracts[k])
                                .arg(results[k])
                                .arg(leads[k]);
                }
            }
        }
        const QString path = app.dataFolder() + "/three-rounds.scenario";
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
        QFile f(app.dataFolder() + "/RES2026/bmpro-standin.log");
        return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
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
        ASSERT_TRUE(pollUntil(*w, [&] { return w->lblProgress->text().contains("Round 1 complete"); }))
            << w->lblProgress->text().toStdString();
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
