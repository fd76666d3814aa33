// The program killed (SIGKILL) while it receives a batch of results, then
// started again, again and again: every result ends up in the results file
// exactly once, as if typed, and every row is marked taken. The receiving
// program is this test executable run as a second process.
#include "receivefixture.h"

#include <QRandomGenerator>
#include <QThread>

namespace {

const char *kChildData = "TV_RECEIVE_CHILD_DATA";
const char *kChildBws = "TV_RECEIVE_CHILD_BWS";

} // namespace

// The receiving program: polls for ever, slowly, until it is killed.
TEST(ReceiveChild, Run)
{
    if (!qEnvironmentVariableIsSet(kChildData))
        GTEST_SKIP() << "run only as the receiving program of ReceiveKill";
    TestApp app;
    App().appFolder = qEnvironmentVariable(kChildData);
    App().resFolder = App().appFolder + "/RES";
    TheEngineHooks().reloadMovementPairs = [](SessionState &st) { ReloadMovementPairs(st); };
    SessionState s;
    App().session = &s;
    s.SessionDate = QDate(2026, 12, 14);
    BuildResultsFileName(s);
    ASSERT_TRUE(LoadResultsFile(s));
    Terminals().BwsPath = qEnvironmentVariable(kChildBws);
    ResultReceiver rx;
    ReceiveEvents events;
    // Each row takes a moment, so that a kill often lands inside a batch.
    events.addlog = [](const QString &) { QThread::usleep(1500); };
    for (;;) {
        rx.readReceivedData(s, Terminals(), false, events);
        QThread::msleep(10);
    }
}

class ReceiveKill : public ReceiveTest {};

TEST_F(ReceiveKill, EveryResultExactlyOnce)
{
    setUpSession();
    SessionState setUp;
    setUp.SessionDate = s.SessionDate;
    BuildResultsFileName(setUp);
    ASSERT_TRUE(LoadResultsFile(setUp));

    // Every result of the session, some sent twice and some corrected later.
    const char *contracts[] = {"3 NT", "4 S", "2 H x", "PASS", "6 N", "1 C xx", "5 D"};
    const char *results[] = {"+1", "=", "-1", "", "=", "+1", "-3"};
    const char *leads[] = {"S5", "HA", "DK", "", "C3", "SQ", "H2"};
    const char *decs[] = {"N", "E", "S", "", "W", "N", "E"};
    std::vector<SentResult> rows;
    for (int b = 1; b <= s.NumBoards; ++b)
        for (int r = 1; r <= s.TravRows; ++r)
            if (ns(b, r) > 0) {
                const int k = (b * 3 + r) % 7;
                rows.push_back({b, r, decs[k], contracts[k], results[k], leads[k]});
            }
    std::vector<SentResult> sent = rows;
    for (size_t i = 0; i < rows.size(); i += 5)
        sent.push_back(rows[i]);  // the same result again
    for (size_t i = 2; i < rows.size(); i += 7) {
        SentResult corrected = rows[i];
        corrected.contract = "4 H";
        corrected.result = "-1";
        corrected.dec = "S";
        sent.push_back(corrected);
        rows[i] = corrected;  // the later one decides
    }

    QProcess child;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(kChildData, app.dataFolder());
    env.insert(kChildBws, t().BwsPath);
    child.setProcessEnvironment(env);
    const auto start = [&] {
        child.start(QCoreApplication::applicationFilePath(), {"--gtest_filter=ReceiveChild.Run"});
        ASSERT_TRUE(child.waitForStarted(5000));
    };
    QRandomGenerator random(20261214);
    size_t next = 0;
    int kills = 0;
    while (next < sent.size()) {
        start();
        // A batch of rows arrives; the program is killed while taking it.
        ASSERT_TRUE(db.begin());
        for (int n = 0; n < 20 && next < sent.size(); ++n, ++next) {
            const SentResult &r = sent[next];
            add(r.board, r.row, r.dec, r.contract, r.result, r.lead);
        }
        ASSERT_TRUE(db.commit());
        QThread::msleep(random.bounded(30, 200));
        child.kill();
        ASSERT_TRUE(child.waitForFinished(5000));
        ++kills;
    }
    // Started once more, it takes what is left.
    start();
    ASSERT_TRUE(WaitFor([&] { return unmarked() == 0; }, 30000));
    QThread::msleep(200);
    child.kill();
    child.waitForFinished(5000);
    EXPECT_GE(kills, 5);

    SessionState typed = setUp;
    for (const SentResult &r : rows) {
        QString text;
        const ContractOutcome c = TypeResult(typed, r, &text);
        ASSERT_EQ(c.kind, ContractOutcome::Accepted) << text.toStdString();
    }
    SessionState received;
    received.SessionDate = s.SessionDate;
    BuildResultsFileName(received);
    ASSERT_TRUE(LoadResultsFile(received));
    typed.SavedAt = received.SavedAt;
    QFile f(ResultsFilePath(received));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_TRUE(f.readAll() == ResultsFileBytes(typed));
}
