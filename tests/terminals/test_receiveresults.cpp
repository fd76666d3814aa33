// Results received from the tables become traveller entries: each kind of
// row, the checks on what arrives, marking only what is saved, and the
// received session against the same results typed.
#include "receivefixture.h"

TEST_F(ReceiveTest, EachKindOfRow)
{
    setUpSession();
    ASSERT_EQ(s.Winners, 2);
    // Played, then erased: the scores go, the texts stay.
    add(1, 1, "N ", "3 NT", "=", "S5");
    add(1, 1, "N ", "", "", "", "", true);
    // A pass with a declarer.
    add(2, 1, "E", "PASS", "", "HA");
    // Not played with the option off, arbitral average, 40 %-60 %.
    add(3, 1, "N", "N P", "");
    add(4, 1, "N", "", "", "", "arb");
    add(5, 1, "N", "", "", "", "40%-60%");
    // An East-West pair that does not play the board; a split the scoring
    // does not know; a played result that cannot be scored.
    addPairs(1, ns(1, 1), ew(1, 1) % 7 + 1, 1, "N", "3 NT", "=");
    add(6, 1, "N", "", "", "", "30%-70%");
    add(7, 1, "N", "4 S X", "=");
    // "L P" waits for "Read All".
    add(8, 1, "N", "L P", "");

    const PassOutcome p = poll();
    EXPECT_EQ(p.taken, 9) << log.join('\n').toStdString();
    EXPECT_EQ(p.written, 6) << log.join("\n").toStdString();
    EXPECT_EQ(p.invalid, 3);
    EXPECT_TRUE(s.TravScore(1, 1, 1).isNull());
    EXPECT_EQ(s.TravText(1, 1, 0), "3NT");
    EXPECT_EQ(s.TravText(1, 1, 1), "N");
    EXPECT_EQ(s.TravText(1, 1, 2), "=");
    EXPECT_EQ(s.TravScore(2, 1, 1).toInt(), 0);
    EXPECT_EQ(s.TravScore(2, 1, 2).toInt(), 0);
    EXPECT_EQ(s.TravText(2, 1, 0), "Pass");
    EXPECT_EQ(s.TravText(2, 1, 1), "");
    EXPECT_EQ(s.TravText(2, 1, 2), "");
    EXPECT_EQ(s.TravText(2, 1, 3), "HA");
    EXPECT_TRUE(s.TravScore(3, 1, 1).isNull());
    EXPECT_EQ(s.TravScore(4, 1, 1).toInt(), 9002);
    EXPECT_EQ(s.TravScore(5, 1, 1).toInt(), 9001);
    EXPECT_EQ(s.TravScore(5, 1, 2).toInt(), 9003);
    // Never stored as 1 and -1.
    EXPECT_FALSE(HasResult(s.TravScore(6, 1, 1)));
    EXPECT_FALSE(HasResult(s.TravScore(7, 1, 1)));
    EXPECT_FALSE(HasResult(s.TravScore(8, 1, 1)));

    const int r1 = s.TravPairs(1, 1, 0);
    const QString where = " - round " + QString::number(r1) + " - table " + QString::number(ns(1, 1)) + " - board ";
    EXPECT_EQ(log.value(0), "Score received" + where + "1");
    EXPECT_EQ(log.value(1), "Score erased" + where + "1");
    EXPECT_TRUE(log.value(3).startsWith("Not Played - ")) << log.join('\n').toStdString();
    EXPECT_TRUE(log.value(4).startsWith("Average - "));
    EXPECT_TRUE(log.value(5).startsWith("N/S Ave-, E/W Ave+ - "));
    EXPECT_TRUE(log.value(6).startsWith("Invalid Result - Section 1 Table "));
    EXPECT_TRUE(log.join('\n').contains(" Remarks 30%-70%"));
    EXPECT_EQ(app.prompter.texts(),
              QStringList({"Invalid Contract - Board / Contract / Dec / Result4 S X/7/N /=",
                           "3 invalid results ignored - see the list on the screen for details"}));
    EXPECT_EQ(refreshes, 1);
    EXPECT_EQ(unmarked(), 1);

    // What was applied is in the saved file.
    SessionState reread;
    reread.SessionDate = s.SessionDate;
    BuildResultsFileName(reread);
    ASSERT_TRUE(LoadResultsFile(reread));
    EXPECT_EQ(reread.TravScore(5, 1, 2).toInt(), 9003);

    // Polling again takes nothing; "Read All" takes "L P" too (option on now).
    log.clear();
    app.prompter.clear();
    EXPECT_EQ(poll().taken, 0);
    EXPECT_TRUE(log.isEmpty());
    EXPECT_TRUE(app.prompter.texts().isEmpty());
    t().BMOptions.TreatNotPlayedAsAverage = -1;
    EXPECT_EQ(poll(true).taken, 10);
    EXPECT_EQ(s.TravScore(3, 1, 1).toInt(), 9002);
    EXPECT_EQ(s.TravScore(8, 1, 2).toInt(), 9002);
    EXPECT_TRUE(log.join('\n').contains("Not Played (scored as average) - "));
    EXPECT_EQ(unmarked(), 0);
}

TEST_F(ReceiveTest, MissingPairsAndRangeChecks)
{
    setUpSession();
    addPairs(1, 0, 3, 1, "N", "3 NT", "=");
    // A two-winner session raises East-West 0 to a pair that does not play there.
    addPairs(1, 2, 0, 1, "N", "3 NT", "=");
    addPairs(200, 1, 1, 1, "N", "3 NT", "=");           // no such board
    addPairs(1, ns(1, 1), ew(1, 1), 1, "N", "3 NT", "=", {}, {}, false, 4);  // no such section
    const PassOutcome p = poll();
    EXPECT_EQ(p.written, 0);
    EXPECT_EQ(p.invalid, 3);
    EXPECT_EQ(app.prompter.texts(),
              QStringList({"Data for Missing Pair discarded",
                           "3 invalid results ignored - see the list on the screen for details"}));
    EXPECT_EQ(refreshes, 0);
    EXPECT_EQ(unmarked(), 0);
}

TEST_F(ReceiveTest, UnreadableColumnIsReportedNotGuessed)
{
    setUpSession();
    add(1, 1, "N", "3 NT", "=");
    ASSERT_TRUE(db.exec("INSERT INTO ReceivedData (Section, \"Table\", Round, PairNS, PairEW, Declarer, Contract, "
                        "Result, Processed, Erased) VALUES (1, 1, 1, 1, 1, 0, '4 S', '=', FALSE, FALSE)"));
    const PassOutcome p = poll();
    EXPECT_EQ(p.written, 1);
    ASSERT_EQ(app.prompter.texts().size(), 1);
    EXPECT_TRUE(app.prompter.texts().first().contains("its Board is missing or not a number"));
    QFile mate(app.dataFolder() + "/matelog.log");
    ASSERT_TRUE(mate.open(QIODevice::ReadOnly));
    EXPECT_TRUE(mate.readAll().contains("Board is missing"));
    EXPECT_EQ(unmarked(), 0);
}

TEST_F(ReceiveTest, FiveThousandRowsAPass)
{
    setUpSession();
    ASSERT_TRUE(db.begin());
    for (int i = 0; i < 5001; ++i)
        add(1 + i % 3, 1, "N", i == 5000 ? "4 S" : "3 NT", "=");
    ASSERT_TRUE(db.commit());
    EXPECT_EQ(poll().taken, 5000);
    EXPECT_EQ(unmarked(), 1);
    EXPECT_EQ(s.TravText(3, 1, 0), "3NT");
    EXPECT_EQ(poll().taken, 1);
    EXPECT_EQ(s.TravText(3, 1, 0), "4S");
    EXPECT_EQ(unmarked(), 0);
}

TEST_F(ReceiveTest, NoPollWhileAPassWaits)
{
    setUpSession();
    add(1, 1, "N", "4 S X", "=");
    add(2, 1, "N", "3 NT", "=");
    int inner = -1;
    // The message box of the first pass: a tick then finds the receiver busy.
    struct Reentering : ScriptedPrompter {
        std::function<void()> during;
        Answer message(const QString &text, Buttons b, Icon i, const QString &title) override
        {
            if (during) {
                auto d = during;
                during = nullptr;
                d();
            }
            return ScriptedPrompter::message(text, b, i, title);
        }
    } prompter;
    prompter.during = [&] { inner = poll().taken; };
    App().prompter = &prompter;
    EXPECT_EQ(poll().taken, 2);
    App().prompter = &app.prompter;
    EXPECT_EQ(inner, 0);
    EXPECT_TRUE(rx.busy() == false);
    EXPECT_EQ(s.TravText(2, 1, 0), "3NT");
}

TEST_F(ReceiveTest, ReceivedSessionIsTheTypedSession)
{
    setUpSession();
    // Every row of every board: a spread of contracts, results and leads.
    const char *contracts[] = {"3 NT", "4 S", "2 H x", "PASS", "6 N", "1 C xx", "5 D"};
    const char *results[] = {"+1", "=", "-1", "", "=", "+1", "-3"};
    const char *leads[] = {"S5", "HA", "DK", "", "C3", "SQ", "H2"};
    const char *decs[] = {"N", "E", "S ", "", "W", "N", "E"};
    ASSERT_TRUE(db.begin());
    for (int b = 1; b <= s.NumBoards; ++b)
        for (int r = 1; r <= s.TravRows; ++r)
            if (ns(b, r) > 0) {
                const int k = (b + r) % 7;
                add(b, r, decs[k], contracts[k], results[k], leads[k]);
            }
    ASSERT_TRUE(db.commit());
    EXPECT_GT(poll().written, 0);
    EXPECT_TRUE(app.prompter.texts().isEmpty()) << app.prompter.texts().join('\n').toStdString();
    const QByteArray received = ResultsFileBytes(s);

    // The same results typed at the keyboard into a fresh copy.
    SessionState typed;
    typed.SessionDate = s.SessionDate;
    BuildResultsFileName(typed);
    QFile::remove(ResultsFilePath(typed) + ".keep");
    SessionState fresh = s;
    for (int b = 1; b <= fresh.NumBoards; ++b)
        for (int r = 1; r <= fresh.TravRows; ++r) {
            fresh.TravScore(b, r, 1) = Value();
            fresh.TravScore(b, r, 2) = Value();
            for (int f = 0; f <= 3; ++f)
                fresh.TravText(b, r, f).clear();
        }
    for (int b = 1; b <= fresh.NumBoards; ++b)
        for (int r = 1; r <= fresh.TravRows; ++r)
            if (ns(b, r) > 0) {
                const int k = (b + r) % 7;
                QString text;
                const ContractOutcome c = TypeResult(fresh, {b, r, decs[k], contracts[k], results[k], leads[k]}, &text);
                ASSERT_EQ(c.kind, ContractOutcome::Accepted) << text.toStdString();
            }
    fresh.SavedAt = s.SavedAt;
    EXPECT_EQ(ResultsFileBytes(fresh), received);
}

TEST_F(ReceiveTest, MarkingThatFailsIsToldAndReadAgain)
{
    // The pass gives up on the lock after a short wait here; the program waits ten seconds.
    TerminalsDb::setBusyTimeout(200);
    struct Restore {
        ~Restore() { TerminalsDb::setBusyTimeout(TerminalsDb::DefaultBusyTimeoutMs); }
    } restore;
    setUpSession();
    add(1, 1, "N", "3 NT", "=");
    // The control software holds the database for writing longer than we wait.
    ASSERT_TRUE(db.begin());
    const PassOutcome p = poll();
    EXPECT_TRUE(p.stopped);
    ASSERT_EQ(app.prompter.texts().size(), 1);
    EXPECT_TRUE(app.prompter.texts().first().startsWith("Results from the tables could not be marked as read"));
    EXPECT_TRUE(QFile::exists(app.dataFolder() + "/matelog.log"));
    ASSERT_TRUE(db.commit());
    EXPECT_EQ(unmarked(), 1);
    // Saved all the same; the next pass takes the row again and marks it.
    SessionState saved;
    saved.SessionDate = s.SessionDate;
    BuildResultsFileName(saved);
    ASSERT_TRUE(LoadResultsFile(saved));
    EXPECT_EQ(saved.TravText(1, 1, 0), "3NT");
    app.prompter.clear();
    EXPECT_EQ(poll().written, 1);
    EXPECT_EQ(unmarked(), 0);
    EXPECT_TRUE(app.prompter.texts().isEmpty());
}

// A session database that is empty or holds something else is reported at
// every pass and left exactly as it was.
TEST_F(ReceiveTest, AnEmptyOrForeignDatabaseIsReportedAndLeftAsItIs)
{
    for (const QByteArray &bytes : {QByteArray(), QByteArray("not a database\r\n")}) {
        rx.close();
        t().BwsPath = app.dataFolder() + "/RES2026/1214S1TMx.bws";
        QDir().mkpath(app.dataFolder() + "/RES2026");
        QFile f(t().BwsPath);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
        f.close();
        app.prompter.clear();
        for (int pass = 0; pass < 2; ++pass) {
            const PassOutcome p = poll();
            EXPECT_EQ(p.taken, 0);
            EXPECT_EQ(p.written, 0);
        }
        ASSERT_FALSE(app.prompter.texts().isEmpty());
        EXPECT_TRUE(app.prompter.texts().first().contains("Unrecognized database format"))
            << app.prompter.texts().first().toStdString();
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        EXPECT_EQ(f.readAll(), bytes);
        f.close();
        EXPECT_FALSE(QFile::exists(t().BwsPath + "-wal"));
        EXPECT_FALSE(QFile::exists(t().BwsPath + "-shm"));
    }
}
