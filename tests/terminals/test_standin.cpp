// The stand-in control program as a real second process on a real database
// file: its command line, its settings, the scenario it plays, the reload
// marks it obeys, and its end on SIGTERM.
#include "core/safefile.h"
#include "terminals/controlstart.h"
#include "terminals/terminalsdatabase.h"
#include "terminalsfixture.h"

#include <QDirIterator>
#include <QSqlRecord>
#include <sys/stat.h>

class StandInTest : public TerminalsTest {
protected:
    void SetUp() override
    {
        TerminalsTest::SetUp();
        QDir().mkpath(app.dataFolder() + "/RES2026");
        program = OwnStandIn(app.dataFolder());
        shape(3, 3, 2);
        Terminals().BMOptions.ResetBridgemates = -1;
        Terminals().BMOptions.BM2PINcode = "2604";
        ASSERT_TRUE(CreateTerminalsDatabase(bwsPath()));
        ASSERT_TRUE(FillTerminalsDatabase(s, Terminals(), bwsPath()));
        // This process keeps the file open all along, as the program does.
        ASSERT_TRUE(db.open(bwsPath()));
    }
    void TearDown() override
    {
        if (proc.state() != QProcess::NotRunning) {
            proc.kill();
            proc.waitForFinished(5000);
        }
        TerminalsTest::TearDown();
    }
    void start(const QStringList &args)
    {
        proc.setProcessChannelMode(QProcess::MergedChannels);
        proc.start(program, args);
        ASSERT_TRUE(proc.waitForStarted(5000));
    }
    int value(const QString &sql, const QVariantList &binds = {})
    {
        DbRows rows;
        if (!db.select(sql, rows, binds) || rows.isEmpty())
            return -99999;
        return rows.first().value(0).toInt();
    }
    QString log() const
    {
        QFile f(app.dataFolder() + "/RES2026/bmpro-standin.log");
        return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
    }
    bool logged(const QString &text) { return WaitFor([&] { return log().contains(text); }); }
    // Ends the program as the close command does: SIGTERM.
    void stop()
    {
        proc.terminate();
        ASSERT_TRUE(proc.waitForFinished(10000));
        EXPECT_EQ(proc.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(proc.exitCode(), 0);
    }

    QString program;
    QProcess proc;
    TerminalsDb db;
};

TEST_F(StandInTest, NewSessionLogsOnPlaysTheScenarioAndLogsOffOnSigterm)
{
    // Its settings, as the start of the control software writes them.
    store->save(RfcmAppName, "Settings", "BMPlayerDBLocation", app.dataFolder() + "/Bridgemate");
    store->save(RfcmAppName, "Settings", "Scenario", TestApp::testData("terminals/three-tables.scenario"));
    start({"/f:[" + bwsPath() + "] /s /r /h:[1]"});  // the argument text as one string

    ASSERT_TRUE(logged("Scenario played")) << log().toStdString();
    const QString text = log();
    EXPECT_TRUE(text.contains("Database: " + bwsPath() + " - new session - resume - hand records for sections 1"));
    EXPECT_TRUE(text.contains("Setting BMPlayerDBLocation = " + app.dataFolder() + "/Bridgemate"));
    EXPECT_TRUE(text.contains("Setting AppPublication = no"));
    EXPECT_TRUE(text.contains("Session \"Session\" starting 19:15"));
    EXPECT_TRUE(text.contains("Section A: 3 tables, missing pair 0, scoring type 1"));
    EXPECT_TRUE(text.contains("Settings: ShowResults 0, MemberNumbers 0, BM2NameSource 0, PIN set"));
    EXPECT_TRUE(text.contains("Table A1 UpdateFromRound 998: terminal reset for the new session"));
    EXPECT_TRUE(text.contains("Tables logged on"));
    EXPECT_EQ(value("SELECT count(*) FROM Tables WHERE LogOnOff = 1"), 3);
    EXPECT_EQ(value("SELECT count(*) FROM Tables WHERE UpdateFromRound <> 0"), 0);
    EXPECT_EQ(value("SELECT CurrentRound FROM Tables WHERE \"Table\" = 1"), 1);

    // The results, in the forms the tables write them.
    DbRows rows;
    ASSERT_TRUE(db.select("SELECT * FROM ReceivedData ORDER BY ID", rows));
    ASSERT_EQ(rows.size(), 6);
    const QSqlRecord &first = rows[0];
    EXPECT_EQ(first.value("ID").toInt(), 1);
    EXPECT_EQ(first.value("Board").toInt(), 1);
    EXPECT_EQ(first.value("PairNS").toInt(), 1);
    EXPECT_EQ(first.value("PairEW").toInt(), s.Movement(1, 1, 2));
    EXPECT_EQ(first.value("Declarer").toInt(), 1);
    EXPECT_EQ(first.value("NS/EW").toString(), "N");
    EXPECT_EQ(first.value("Contract").toString(), "4 S");
    EXPECT_EQ(first.value("Result").toString(), "+1");
    EXPECT_EQ(first.value("LeadCard").toString(), "SA");
    EXPECT_FALSE(first.value("Remarks").isNull());  // texts are empty, never Null
    EXPECT_EQ(first.value("Processed").toInt(), 0);
    EXPECT_EQ(first.value("Erased").toInt(), 0);
    EXPECT_EQ(rows[1].value("Declarer").toInt(), s.Movement(2, 1, 2));
    EXPECT_EQ(rows[1].value("Contract").toString(), "3 NT x");
    EXPECT_EQ(rows[2].value("Contract").toString(), "PASS");
    EXPECT_EQ(rows[2].value("NS/EW").toString(), "");
    EXPECT_FALSE(rows[2].value("NS/EW").isNull());
    EXPECT_EQ(rows[2].value("Declarer").toInt(), 0);
    EXPECT_EQ(rows[3].value("Contract").toString(), "N P");
    EXPECT_EQ(rows[4].value("Erased").toInt(), -1);
    EXPECT_EQ(rows[5].value("Result").toString(), "=");
    EXPECT_EQ(rows[5].value("Remarks").toString(), "claimed");

    // Player numbers, with the time they were entered.
    ASSERT_TRUE(db.select("SELECT * FROM PlayerNumbers WHERE Section = 1 AND \"Table\" = 1 ORDER BY rowid", rows));
    EXPECT_EQ(rows[0].value("Number").toString(), "12");
    EXPECT_EQ(rows[0].value("Name").toString(), "");
    EXPECT_FALSE(rows[0].value("Name").isNull());
    EXPECT_EQ(rows[0].value("Processed").toInt(), 0);
    EXPECT_FALSE(rows[0].value("TimeLog").isNull());
    EXPECT_EQ(rows[2].value("Number").toString(), "10234");
    EXPECT_EQ(rows[2].value("Name").toString(), "Jane Smith");
    EXPECT_EQ(rows[1].value("Number").toString(), "0");  // East entered nothing
    EXPECT_EQ(rows[1].value("Processed").toInt(), -1);

    // The reload marks: settings (997), reset (998), round data from a round.
    ASSERT_TRUE(db.exec("UPDATE Settings SET ShowResults = TRUE"));
    ASSERT_TRUE(db.exec("UPDATE Tables SET UpdateFromRound = 997 WHERE Section = ? AND \"Table\" = ?", {1, 2}));
    ASSERT_TRUE(logged("Table A2 UpdateFromRound 997: settings reloaded"));
    EXPECT_TRUE(logged("Settings: ShowResults -1"));
    ASSERT_TRUE(db.exec("UPDATE RoundData SET EWPair = 0 WHERE Round >= 2 AND \"Table\" = 3"));
    ASSERT_TRUE(db.exec("UPDATE Tables SET UpdateFromRound = 2 WHERE \"Table\" = 3"));
    ASSERT_TRUE(logged("Table A3 UpdateFromRound 2: round data reloaded from round 2"));
    EXPECT_TRUE(WaitFor([&] { return value("SELECT sum(UpdateFromRound) FROM Tables") == 0; }));

    stop();
    EXPECT_EQ(value("SELECT count(*) FROM Tables WHERE LogOnOff = 2"), 3);
    EXPECT_TRUE(log().contains("Tables logged off"));
}

TEST_F(StandInTest, ResumingNeverDoublesWhatIsThere)
{
    const QString scenario = TestApp::testData("terminals/three-tables.scenario");
    start({"/f:[" + bwsPath() + "]", "/s", "/r", "--scenario", scenario});
    ASSERT_TRUE(logged("Scenario played"));
    stop();
    ASSERT_EQ(value("SELECT count(*) FROM ReceivedData"), 6);

    // Started again on the same database in resume mode (split arguments).
    QFile::remove(app.dataFolder() + "/RES2026/bmpro-standin.log");
    start({"/f:[" + bwsPath() + "]", "/r", "--scenario", scenario});
    ASSERT_TRUE(logged("Scenario played"));
    EXPECT_TRUE(log().contains(" - resume"));
    EXPECT_FALSE(log().contains("new session"));
    EXPECT_EQ(value("SELECT count(*) FROM ReceivedData"), 6);
    EXPECT_EQ(value("SELECT count(*) FROM Tables WHERE LogOnOff = 1"), 3);
    stop();
}

TEST_F(StandInTest, PathsWithBlanksBareOrQuoted)
{
    db.close();
    const QString folder = app.dataFolder() + "/club results [2026]";
    QDir().mkpath(folder);
    const QString path = folder + "/1214S1TMx.bws";
    ASSERT_TRUE(QFile::copy(bwsPath(), path));
    // Bridgemate: the bare path; BridgePad: the path in quotes inside the brackets.
    for (const QString &arg : {"/f:[" + path + "] /m /r /pi", "/f:[\"" + path + "\"] /r"}) {
        QFile::remove(folder + "/bmpro-standin.log");
        start(arg.split(' '));  // split at every blank, as a shell would
        ASSERT_TRUE(WaitFor([&] {
            QFile f(folder + "/bmpro-standin.log");
            return f.open(QIODevice::ReadOnly) && f.readAll().contains("Tables logged on");
        })) << proc.readAll().toStdString();
        QFile f(folder + "/bmpro-standin.log");
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        const QString text = QString::fromUtf8(f.readAll());
        EXPECT_TRUE(text.contains("Database: " + path + " - resume")) << text.toStdString();
        EXPECT_FALSE(text.contains("not understood"));
        stop();
    }
}

TEST_F(StandInTest, AScenarioItCannotReadStopsItWithTheLine)
{
    start({"/f:[" + bwsPath() + "] /s /r", "--scenario", TestApp::testData("terminals/bad.scenario")});
    ASSERT_TRUE(proc.waitForFinished(10000));
    EXPECT_EQ(proc.exitCode(), 2);
    EXPECT_TRUE(QString::fromLocal8Bit(proc.readAll()).contains("scenario line 2 is not understood"));
    EXPECT_EQ(value("SELECT count(*) FROM Tables WHERE LogOnOff = 1"), 0);
}

TEST_F(StandInTest, ADatabaseNotThereYetIsWaitedFor)
{
    const QString later = app.dataFolder() + "/RES2026/later.bws";
    start({"/f:[" + later + "] /s /r"});
    ASSERT_TRUE(logged("waiting for it"));
    ASSERT_TRUE(QFile::copy(bwsPath(), later));
    ASSERT_TRUE(logged("Tables logged on"));
    stop();
}

// The stand-in makes the players' names database shipped with the program
// and reads the one its settings point to, as the control software does.
TEST_F(StandInTest, ItsPlayersNamesDatabaseMadeAndRead)
{
    const QString folder = app.dataFolder() + "/Bridgemate";
    const QString names = folder + "/BMPlayerDB.mdb";
    QProcess make;
    make.start(program, {"--make-names-database", names});
    ASSERT_TRUE(make.waitForFinished(10000));
    EXPECT_EQ(make.exitCode(), 0);
    {
        TerminalsDb n;
        ASSERT_TRUE(n.open(names));
        EXPECT_EQ(n.columnNames("PlayerNameDatabase"), QStringList({"ID", "Name"}));
        ASSERT_TRUE(n.exec("INSERT INTO PlayerNameDatabase (ID, Name) VALUES (1, 'Ann Able'), (5001, 'Vera Visitor')"));
    }
    // Never made over a file that is there.
    make.start(program, {"--make-names-database", names});
    ASSERT_TRUE(make.waitForFinished(10000));
    EXPECT_NE(make.exitCode(), 0);

    store->save(RfcmAppName, "Settings", "BMPlayerDBLocation", folder);
    start({"/f:[" + bwsPath() + "] /r"});
    ASSERT_TRUE(logged("Player names: 2 in " + names)) << log().toStdString();
    stop();
}

// The program keeps its connection open all along, as the receiver does,
// while its other routines open and close the same database as the terminal
// window does; one control program writes and ends, a second one writes and
// stays. The open connection reads every row, and the write-ahead log it
// reads is never removed under it (the departing control program would
// remove it if it took itself for the last user of the file).
TEST_F(StandInTest, AnOpenConnectionReadsEveryRowAcrossARestartOfTheControlProgram)
{
    const auto walInode = [this] {
        struct stat st {};
        return ::stat(QFile::encodeName(bwsPath() + "-wal").constData(), &st) == 0 ? quint64(st.st_ino) : 0;
    };
    const quint64 wal = walInode();
    ASSERT_NE(wal, 0u);

    start({"/f:[" + bwsPath() + "]", "/s", "/r", "--scenario", TestApp::testData("terminals/three-tables.scenario")});
    ASSERT_TRUE(logged("Scenario played")) << log().toStdString();
    ASSERT_EQ(value("SELECT count(*) FROM ReceivedData"), 6);

    // The program's other routines, each with a connection of its own.
    {
        TerminalsDb second;
        ASSERT_TRUE(second.open(bwsPath()));
        EXPECT_EQ(second.tableNames().size(), 10);
    }
    Terminals().BwsPath = bwsPath();
    ASSERT_TRUE(RewriteSettingsRow(bwsPath(), Terminals().BMOptions, 1));  // the options command
    ASSERT_TRUE(ReadTerminalSettings(Terminals(), bwsPath()));            // the traveller's button
    ASSERT_TRUE(GetSettings(s, Terminals(), bwsPath()));                  // a reused database
    s.BMUpdateFromRound = 2;
    UpdateRoundData(s, Terminals());                                      // a movement change
    ASSERT_TRUE(logged("round data reloaded from round 2")) << log().toStdString();

    // The first control program ends; the log the program reads stays.
    stop();
    EXPECT_EQ(walInode(), wal) << "the write-ahead log was removed while the program had it open";

    // A second one takes the session up again and sends a correction.
    QFile::remove(app.dataFolder() + "/RES2026/bmpro-standin.log");
    start({"/f:[" + bwsPath() + "]", "/r", "--scenario", TestApp::testData("terminals/correction.scenario")});
    ASSERT_TRUE(logged("Scenario played")) << log().toStdString();
    EXPECT_EQ(value("SELECT count(*) FROM ReceivedData"), 8);
    EXPECT_EQ(value("SELECT count(*) FROM ReceivedData WHERE Erased <> 0 AND Board = 1"), 1);
    DbRows rows;
    ASSERT_TRUE(db.select("SELECT Contract, Result FROM ReceivedData ORDER BY ID DESC LIMIT 1", rows));
    ASSERT_EQ(rows.size(), 1);
    EXPECT_EQ(rows.first().value(0).toString(), "3 S");
    EXPECT_EQ(rows.first().value(1).toString(), "=");
    EXPECT_EQ(walInode(), wal);

    // What the program writes, the running control program reads.
    ASSERT_TRUE(db.exec("UPDATE Tables SET UpdateFromRound = 997 WHERE \"Table\" = 1"));
    EXPECT_TRUE(logged("Table A1 UpdateFromRound 997: settings reloaded")) << log().toStdString();
    EXPECT_EQ(walInode(), wal);
}

// The tables' director PIN never goes into the stand-in's log, nor into any
// other file written beside the database or among the settings; its log is
// the owner's alone, also when an older one was open to everyone.
TEST_F(StandInTest, ThePinIsInNoFileWrittenAndTheLogIsTheOwnersAlone)
{
    const QString pin = "7391";
    ASSERT_TRUE(RewriteSettingsRow(bwsPath(), [&] {
        BMOptionsRec o = Terminals().BMOptions;
        o.BM2PINcode = pin;
        return o;
    }(), 1));
    const QString logPath = app.dataFolder() + "/RES2026/bmpro-standin.log";
    {
        QFile older(logPath);
        ASSERT_TRUE(older.open(QIODevice::WriteOnly));
        older.write("an older log\n");
        older.close();
        ASSERT_TRUE(older.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther));
    }
    start({"/f:[" + bwsPath() + "]", "/s", "/r", "--scenario", TestApp::testData("terminals/three-tables.scenario")});
    ASSERT_TRUE(logged("Scenario played")) << log().toStdString();
    ASSERT_TRUE(db.exec("UPDATE Tables SET UpdateFromRound = 997 WHERE \"Table\" = 1"));
    ASSERT_TRUE(logged("settings reloaded"));
    stop();
    EXPECT_TRUE(log().contains("BM2NameSource 0, PIN set")) << log().toStdString();
    EXPECT_EQ(QFileInfo(logPath).permissions() & ~(QFile::ReadOwner | QFile::WriteOwner | QFile::ReadUser | QFile::WriteUser),
              QFile::Permissions());

    // The database keeps the PIN for the control software, owner-only; no other file has it.
    for (const QString &folder : {app.dataFolder(), app.settingsFolder()}) {
        QDirIterator it(folder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString path = it.next();
            if (path.startsWith(bwsPath()) || QFileInfo(path).isExecutable())
                continue;
            QFile f(path);
            ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << path.toStdString();
            EXPECT_FALSE(f.readAll().contains(pin.toLatin1())) << path.toStdString();
        }
    }
}
