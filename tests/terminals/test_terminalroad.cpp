// A new session with terminals from set-up to the control software: a
// 7-table Mitchell is set up with terminals ticked, its database created and
// filled, and the stand-in control program started on it reads it and logs
// the tables on.
#include "engine/resultsfile.h"
#include "movements/movementfile.h"
#include "setup/commitmovement.h"
#include "setup/movementchoice.h"
#include "terminals/controlsoftware.h"
#include "terminals/terminaloptions.h"
#include "terminals/terminalsdatabase.h"
#include "terminalsfixture.h"

#include <QSqlRecord>

class TerminalRoad : public TerminalsTest {
protected:
    void SetUp() override
    {
        TerminalsTest::SetUp();
        app.seed("movement");
        Options().TravOption = 2;
        Options().PrefBoards[0] = 18;
        Options().PrefBoards[1] = 26;
        Options().BMProExe = OwnStandIn(app.dataFolder());
        TheEngineHooks().reloadMovementPairs = [](SessionState &st) { ReloadMovementPairs(st); };
    }
    void TearDown() override
    {
        if (proc.state() != QProcess::NotRunning) {
            proc.kill();
            proc.waitForFinished(5000);
        }
        TerminalsTest::TearDown();
    }
    QProcess proc;
};

TEST_F(TerminalRoad, SevenTableMitchellFromSetUpToTablesLoggedOn)
{
    // Set-up, with terminals ticked.
    s.SessionDate = QDate(2026, 12, 14);
    s.UseBridgemates = -1;
    ChooseMovement(s, "MITCH07.CTM", Options());
    ASSERT_EQ(s.NumTables, 7);
    app.prompter.answer(Answer::Yes);
    ASSERT_EQ(CommitMovement(s, 1), CommitResult::Committed);

    // The terminal command's checks and the options of a new session.
    TerminalState &t = Terminals();
    EXPECT_TRUE(FindControlSoftware([] { return false; }));
    QDir().mkpath(app.dataFolder() + "/Bridgemate");
    QFile names(app.dataFolder() + "/Bridgemate/BMPlayerDB.mdb");
    ASSERT_TRUE(names.open(QIODevice::WriteOnly));
    names.close();
    EXPECT_TRUE(CheckPlayerDatabase());
    LoadBMOptions(t);
    t.BwsPath = s.SessFileStem + s.SessFileExt + ".bws";
    EXPECT_EQ(t.BwsPath, app.dataFolder() + "/RES2026/1214S1TMx.bws");

    // The database, created and filled.
    ASSERT_TRUE(CreateTerminalsDatabase(t.BwsPath));
    ASSERT_TRUE(FillTerminalsDatabase(s, t, t.BwsPath));
    TerminalsDb db;
    ASSERT_TRUE(db.open(t.BwsPath));
    DbRows rows;
    ASSERT_TRUE(db.select("SELECT \"Table\", LowBoard, HighBoard, NSPair, EWPair FROM RoundData WHERE Round = 1 "
                          "ORDER BY \"Table\"",
                          rows));
    ASSERT_EQ(rows.size(), 7);
    for (const QSqlRecord &r : rows) {
        EXPECT_EQ(r.value(2).toInt() - r.value(1).toInt(), s.BoardsPerRound - 1);
        EXPECT_EQ(r.value(3).toInt(), s.Movement(r.value(0).toInt(), 1, 1));
    }
    ASSERT_TRUE(db.selectTable("Settings", rows));
    EXPECT_EQ(rows.first().value("BM2PINcode").toString(), t.BMOptionsClub.BM2PINcode);

    // The control software started on it, as the session window starts it.
    store->save(RfcmAppName, "Settings", "Scenario", QString(TALVIDOR_SHIPPED_DATA) + "/terminals/mitchell7-round1.scenario");
    proc.start(Options().BMProExe, {" /f:[" + t.BwsPath + "] /s /r"});
    ASSERT_TRUE(proc.waitForStarted(5000));
    ASSERT_TRUE(WaitFor([&] {
        DbRows on;
        return db.select("SELECT count(*) FROM Tables WHERE LogOnOff = 1", on) && on.first().value(0).toInt() == 7;
    }));
    ASSERT_TRUE(WaitFor([&] {
        DbRows played;
        return db.select("SELECT count(*) FROM ReceivedData", played) && played.first().value(0).toInt() == 21;
    }, 30000));
    // Each result of the shipped example lies in the boards its table plays in round 1.
    ASSERT_TRUE(db.select("SELECT r.Board, d.LowBoard, d.HighBoard, r.PairNS, d.NSPair FROM ReceivedData r JOIN "
                          "RoundData d ON d.Section = r.Section AND d.\"Table\" = r.\"Table\" AND d.Round = r.Round",
                          rows));
    ASSERT_EQ(rows.size(), 21);
    for (const QSqlRecord &r : rows) {
        EXPECT_GE(r.value(0).toInt(), r.value(1).toInt());
        EXPECT_LE(r.value(0).toInt(), r.value(2).toInt());
        EXPECT_EQ(r.value(3).toInt(), r.value(4).toInt());
    }
    proc.terminate();
    ASSERT_TRUE(proc.waitForFinished(10000));
    ASSERT_TRUE(db.select("SELECT count(*) FROM Tables WHERE LogOnOff = 2", rows));
    EXPECT_EQ(rows.first().value(0).toInt(), 7);
    QFile log(app.dataFolder() + "/RES2026/bmpro-standin.log");
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(log.readAll());
    EXPECT_TRUE(text.contains("Section A: 7 tables, missing pair 0, scoring type 1")) << text.toStdString();
    EXPECT_TRUE(text.contains("Round data: " + QString::number(7 * s.NumRounds) + " rows"));
}
