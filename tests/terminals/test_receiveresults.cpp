// Results received from the tables become traveller entries: each kind of
// row, the checks on what arrives, marking only what is saved, and the
// received session against the same results typed.
#include "receivefixture.h"
#include "traveller/entrygrammar.h"

#include <QRegularExpression>
#include <random>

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
    // The result that cannot be scored is listed with its reason; the pass
    // tells of the invalid results in one message.
    EXPECT_TRUE(log.contains("Invalid Contract - Board / Contract / Dec / Result4 S X/7/N /="))
        << log.join('\n').toStdString();
    EXPECT_EQ(app.prompter.texts(),
              QStringList({"3 invalid results ignored - see the list on the screen for details"}));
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

// A pass of many rows that cannot be used, each for its own reason: one
// message for the pass, each row on the window's log (and an unreadable one
// in matelog.log too), and every row marked as taken.
TEST_F(ReceiveTest, ManyUnusableRowsInAPassGiveOneMessage)
{
    setUpSession();
    struct Case {
        const char *name;
        std::function<void(int)> addRow;
        const char *logged;  // in each row's line on the log
        QString message;
        int mateLines;  // lines in matelog.log
    };
    const Case cases[] = {
        {"no section",
         [&](int i) {
             ASSERT_TRUE(db.exec(QString("INSERT INTO ReceivedData (\"Table\", Round, Board, PairNS, PairEW, "
                                         "Declarer, Contract, Result, Processed, Erased) VALUES (1, 1, %1, 1, 1, 0, "
                                         "'4 S', '=', FALSE, FALSE)")
                                     .arg(1 + i % 3)));
         },
         "its Section is missing or not a number",
         "300 results from the tables cannot be read - see the list on the screen for details", 300},
        {"a contract no table plays", [&](int i) { add(1 + i % 3, 1, "N", "4 S X", "="); },
         "Invalid Contract - Board / Contract / Dec / Result4 S X/",
         "300 invalid results ignored - see the list on the screen for details", 0},
    };
    for (const Case &c : cases) {
        log.clear();
        app.prompter.clear();
        QFile::remove(app.dataFolder() + "/matelog.log");
        ASSERT_TRUE(db.begin());
        for (int i = 0; i < 300; ++i)
            c.addRow(i);
        ASSERT_TRUE(db.commit());
        const PassOutcome p = poll();
        EXPECT_EQ(p.taken, 300) << c.name;
        EXPECT_EQ(p.written, 0) << c.name;
        EXPECT_EQ(app.prompter.texts().size(), 1) << c.name;
        EXPECT_EQ(app.prompter.texts().value(0).toStdString(), c.message.toStdString()) << c.name;
        EXPECT_EQ(log.filter(c.logged).size(), 300) << c.name << "\n" << log.mid(0, 4).join('\n').toStdString();
        EXPECT_EQ(unmarked(), 0) << c.name;
        for (int b = 1; b <= 3; ++b)
            EXPECT_FALSE(HasResult(s.TravScore(b, 1, 1))) << c.name;
        QFile mate(app.dataFolder() + "/matelog.log");
        const QByteArray mateLog = mate.open(QIODevice::ReadOnly) ? mate.readAll() : QByteArray();
        EXPECT_EQ(mateLog.count("\r\n"), c.mateLines) << c.name;
    }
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

namespace {

// The card a lead names when it is one card (blanks aside), as an
// independent reading: suit and rank, either first; "" otherwise.
QString OneCard(const QString &sent)
{
    QString c = sent;
    c.remove(' ');
    const auto rank = [](const QString &r) -> QString {
        static const QStringList ranks{"2", "3", "4", "5", "6", "7", "8", "9", "J", "Q", "K", "A",
                                       "j", "q", "k", "a"};
        if (r == "10" || r == "1" || r == "T" || r == "t")
            return QStringLiteral("10");
        if (r == "X" || r == "x")
            return QStringLiteral("x");
        return ranks.contains(r) ? r.toUpper() : QString();
    };
    const auto suit = [](QChar ch) { return QStringLiteral("CDHScdhs").contains(ch) && ch.unicode() < 128; };
    if (c.size() < 2 || c.size() > 3)
        return {};
    if (suit(c.front()) && !rank(c.mid(1)).isEmpty())
        return c.front().toUpper() + rank(c.mid(1));
    if (suit(c.back()) && !rank(c.chopped(1)).isEmpty())
        return c.back().toUpper() + rank(c.chopped(1));
    return {};
}

// No byte of a saved results file is a control character but its line ends.
bool OnlyLineEndsControl(const QByteArray &bytes)
{
    for (const char b : bytes)
        if ((static_cast<unsigned char>(b) < 0x20 && b != '\r' && b != '\n') || b == 0x7f)
            return false;
    return true;
}

bool Printable(const QString &text)
{
    for (const QChar c : text)
        if (!c.isPrint() && !c.isSurrogate())
            return false;
    return true;
}

} // namespace

// Rows whose contract or lead hold control characters, or are far longer
// than the tables' columns (a writer that ignores the column limits): what
// cannot be read is an invalid result or a blank lead, never stored altered.
TEST_F(ReceiveTest, ControlCharactersAndHugeTextsNeverReachTheResultsFile)
{
    setUpSession();
    ASSERT_TRUE(db.exec("PRAGMA ignore_check_constraints = ON"));
    const QString nul(QChar(0));
    const QString huge(1 << 20, 'H');
    const QString emoji = QString::fromUtf8("\xf0\x9f\x82\xa1");
    add(1, 1, "N", "3" + nul + "NT", "=", "S5");
    add(2, 1, "N", "3\tNT", "=", "S5");
    add(3, 1, "N", "3 NT", "=", "S" + nul + "\x01\x1b[2JA");
    add(4, 1, "N", "3 NT", "=", huge);
    add(5, 1, "N", "4 S", "=", emoji);
    add(6, 1, "N", "4 S" + huge, "=", "HA");
    add(7, 1, "N", "4 S", "=\x1b", "HA");
    add(8, 1, "N", "4 S", "=", "\x1b[31mHA");
    add(9, 1, "N", "2 H", "=", "HA");

    const PassOutcome p = poll();
    EXPECT_EQ(p.written, 5) << log.join('\n').toStdString();
    EXPECT_EQ(p.invalid, 4);
    for (int b : {1, 2, 6, 7}) {
        EXPECT_FALSE(HasResult(s.TravScore(b, 1, 1))) << b;
        EXPECT_EQ(s.TravText(b, 1, 0), "") << b;
    }
    for (int b : {3, 4}) {
        EXPECT_EQ(s.TravText(b, 1, 0), "3NT") << b;
        EXPECT_EQ(s.TravScore(b, 1, 1).toInt(), b == 3 ? 400 : 600) << b;  // board 4 is vulnerable
        EXPECT_EQ(s.TravText(b, 1, 3), "") << b;
    }
    EXPECT_EQ(s.TravText(5, 1, 3), "");
    EXPECT_EQ(s.TravText(8, 1, 3), "");
    EXPECT_EQ(s.TravText(9, 1, 3), "HA");

    QFile file(ResultsFilePath(s));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    EXPECT_TRUE(OnlyLineEndsControl(bytes));
    EXPECT_LT(bytes.size(), 100000);
    EXPECT_FALSE(bytes.contains("??"));
    // What the window's log and the messages show can be read, and is short.
    for (const QString &line : log + app.prompter.texts()) {
        EXPECT_TRUE(Printable(line)) << line.left(200).toStdString();
        EXPECT_LT(line.size(), 1200);
    }
    EXPECT_TRUE(log.join('\n').contains("Contract 3?NT Result = Remarks")) << log.join('\n').toStdString();
}

// Rows made of pieces of contracts, leads, control characters, blanks and
// characters the results file cannot hold, all through the database and the
// polling: every saved contract and lead is one the typed checks give for
// what was sent, and the file never holds a control character.
TEST_F(ReceiveTest, ReceivedRowsProperty)
{
    setUpSession();
    ASSERT_TRUE(db.exec("PRAGMA ignore_check_constraints = ON"));
    std::mt19937 random(20261214);
    const QStringList pieces{"3", "4", "7", "0", " ", " ", "NT", "N", "S", "H", "C", "D", "x", "xx", "X", "PASS",
                             "=", "+1", "-2", "10", "T", "A", "K", "Q", "J", "9", "2", "1", "s", "h", "c", "d",
                             QString(QChar(0)), "\t", "\x1b", "\x1b[2J", "\x7f", "\r\n", QString(QChar(0x85)),
                             QString::fromUtf8("\xf0\x9f\x82\xa1"), QString::fromUtf8("\xe2\x82\xac"),
                             QString(QChar(0xd83c)), QString::fromUtf8("\xc5\xbf")};
    const QStringList contracts{"3 NT", "4 S", "2 H x", "PASS", "6 N", "1 C xx", "5 D", "7 NT xx"};
    const QStringList leads{"S5", "HA", "DK", "C10", "CT", "h2", "SQ", ""};
    const auto piecesText = [&](int most) {
        QString t;
        const int n = int(random() % (most + 1));
        for (int i = 0; i < n; ++i)
            t += pieces[int(random() % pieces.size())];
        return t;
    };
    // One of: a good text (now and then with a great many blanks after it),
    // a good text with a piece put in, or pieces alone.
    const auto text = [&](const QStringList &good, int most) {
        QString t = good[int(random() % good.size())];
        switch (random() % 5) {
        case 0:
        case 1:
            return t;
        case 2:
            return t.insert(int(random() % (t.size() + 1)), pieces[int(random() % pieces.size())]);
        case 3:
            return piecesText(most);
        default:
            return random() % 4 == 0 ? t + QString(int(random() % 70000), ' ') : t;
        }
    };
    struct Sent {
        int board, row;
        QString contract, lead;
    };
    std::vector<Sent> sent;
    ASSERT_TRUE(db.begin());
    for (int b = 1; b <= s.NumBoards; ++b)
        for (int r = 1; r <= s.TravRows; ++r)
            if (ns(b, r) > 0) {
                const QString dec = QStringList{"N", "E", "S", "W", "N\t", ""}[int(random() % 6)];
                const QString contract = text(contracts, 4);
                const QString result = text({"=", "+1", "-1", "-3"}, 2);
                sent.push_back({b, r, contract, text(leads, 3)});
                add(b, r, dec, contract, result, sent.back().lead);
            }
    ASSERT_TRUE(db.commit());
    poll();

    QFile file(ResultsFilePath(s));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_TRUE(OnlyLineEndsControl(file.readAll()));
    SessionState saved;
    saved.SessionDate = s.SessionDate;
    BuildResultsFileName(saved);
    ASSERT_TRUE(LoadResultsFile(saved));
    int taken = 0;
    for (const Sent &x : sent) {
        const std::string what = (x.contract.left(40) + " | " + x.lead.left(40)).toUtf8().toHex(' ').toStdString();
        const QString contract = saved.TravText(x.board, x.row, 0);
        const QString lead = saved.TravText(x.board, x.row, 3);
        if (!HasResult(saved.TravScore(x.board, x.row, 1))) {
            EXPECT_EQ(contract, "") << what;
            EXPECT_EQ(lead, "") << what;
            continue;
        }
        ++taken;
        // The contract is one typing gives, and all of what was sent was readable.
        EXPECT_TRUE(Printable(x.contract)) << what;
        if (contract == "Pass") {
            EXPECT_EQ(x.contract.trimmed(), "PASS") << what;
        } else {
            const auto typed = ParseContract(contract + "=N");
            ASSERT_TRUE(typed.has_value()) << what;
            EXPECT_EQ(typed->contract, contract) << what;
            // What was sent, its separator and blanks aside, "N" written "NT".
            static const QRegularExpression bareN(QStringLiteral("^([1-7])N(x*)$"));
            EXPECT_EQ(QString(x.contract).remove(1, 1).remove(' ').replace(bareN, "\\1NT\\2"), contract) << what;
        }
        EXPECT_EQ(lead, OneCard(x.lead)) << what;
    }
    EXPECT_GT(taken, 20);
    for (const QString &line : log + app.prompter.texts())
        EXPECT_TRUE(Printable(line)) << line.left(200).toStdString();
}
