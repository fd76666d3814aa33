// The progress display's counts and captions: results expected and received
// per round, the boards each table still has to play, "All Done".
#include "terminals/progress.h"
#include "terminals/receiveresults.h"
#include "terminalsfixture.h"

class ProgressTest : public TerminalsTest {
protected:
    // 8 tables, phantom pair 16 (East-West at table 8), 3 boards a round, 7
    // rounds; every traveller row filled from the movement.
    void session(int notPlayedRound = 0)
    {
        QDir().mkpath(app.dataFolder() + "/RES2026");
        shape(8, 7, 3, 1, 0);
        s.NumBoards = 24;
        s.TravRows = 7;
        s.DimSessionArrays();
        FillMovement(s);
        s.Phantom = 0;
        for (int t = 1; t <= 8; ++t)
            for (int r = 1; r <= 7; ++r) {
                const int set = s.Movement(t, r, 0);
                for (int b = 3 * set - 2; b <= 3 * set; ++b) {
                    s.TravPairs(b, r, 0) = r;
                    s.TravPairs(b, r, 1) = s.Movement(t, r, 1);
                    s.TravPairs(b, r, 2) = s.Movement(t, r, 2);
                    if (s.Movement(t, r, 2) == 16 || s.Movement(t, r, 1) == 16)
                        phantomRows.push_back({b, r});
                }
            }
        s.Phantom = 16;
        if (notPlayedRound)
            s.RoundNotPlayed(notPlayedRound) = -1;
        SaveResultsFile(s);
        ASSERT_EQ(s.SaveOK, -1);
    }
    bool phantom(int b, int r) const
    {
        return std::find(phantomRows.begin(), phantomRows.end(), std::pair<int, int>{b, r}) != phantomRows.end();
    }
    // Results for every row of rounds `from` to `to` (not the phantom's).
    void play(int from, int to, int limit = 1000)
    {
        for (int r = from; r <= to; ++r)
            for (int b = 1; b <= 24 && limit > 0; ++b)
                if (s.TravPairs(b, r, 0) == r && !phantom(b, r)) {
                    s.TravScore(b, r, 1) = Value(100);
                    s.TravScore(b, r, 2) = Value(-100);
                    --limit;
                }
    }
    int r1Board() const { return s.Movement(1, 1, 0); }
    std::vector<std::pair<int, int>> phantomRows;
};

TEST_F(ProgressTest, ExpectedWithPhantomAndStruckOffRound)
{
    session(4);
    const ExpectedCounts e = SetProgressCounts(s);
    for (int r = 1; r <= 7; ++r)
        EXPECT_EQ(e.expected(1, r), r == 4 ? 0 : 21) << r;
    EXPECT_EQ(e.bySection[1], 126);
    EXPECT_EQ(e.total, 126);
    EXPECT_EQ(e.maxRounds, 7);

    // Extra results in the struck-off round do not keep "All Done" away.
    play(1, 7);
    const ProgressView v = CheckProgress(s, e);
    EXPECT_TRUE(v.allDone);
    EXPECT_EQ(v.caption, "All Done\r\nClick Back to get results");
    EXPECT_EQ(v.totalReceived, 147);
    EXPECT_EQ(v.cells.size(), 6);
}

TEST_F(ProgressTest, Captions)
{
    session();
    const ExpectedCounts e = SetProgressCounts(s);
    ProgressView v = CheckProgress(s, e);
    EXPECT_EQ(v.caption, "New session");
    EXPECT_EQ(v.toGo.size(), 7);  // every table of round 1 but the phantom's
    EXPECT_EQ(v.section1Round, 1);

    play(1, 3);
    v = CheckProgress(s, e);
    EXPECT_EQ(v.caption, "Round 3 complete (63 out of 147 results received)");
    EXPECT_EQ(v.colour, LabelColour::ButtonFace);
    // Earlier rounds short by 9: the round-complete form does not mention them.
    int dropped = 0;
    for (int b = 1; b <= 24 && dropped < 9; ++b)
        if (s.TravPairs(b, 1, 0) == 1 && !phantom(b, 1)) {
            s.TravScore(b, 1, 1) = Value();
            ++dropped;
        }
    v = CheckProgress(s, e);
    EXPECT_EQ(v.caption, "Round 3 complete (54 out of 147 results received)");

    // 12 of round 3 in, 3 of rounds 1 and 2 missing.
    session();
    play(1, 2);
    s.TravScore(1, 1, 1) = Value();
    s.TravScore(4, 1, 1) = Value();
    for (int b = 1; b <= 24; ++b)
        if (s.TravPairs(b, 2, 0) == 2 && !phantom(b, 2)) {
            s.TravScore(b, 2, 1) = Value();
            break;
        }
    play(3, 3, 12);
    v = CheckProgress(s, e);
    EXPECT_EQ(v.caption, "12 out of 21 results received for round 3 : 3 boards not played in earlier rounds");
    EXPECT_FALSE(v.allDone);
    // Round 3's to-go list: 9 boards at the tables still playing.
    int boards = 0;
    for (const QStringList &row : v.toGo) {
        EXPECT_EQ(row[0], "3");
        boards += int(row[2].split(',').size());
    }
    EXPECT_EQ(boards, 9);
}

TEST_F(ProgressTest, AutomaticDisplayAtRoundFourOnly)
{
    session();
    const ExpectedCounts e = SetProgressCounts(s);
    play(1, 3);
    EXPECT_FALSE(AutoDisplayDue(CheckProgress(s, e), -1, 0));
    play(4, 4, 1);
    const ProgressView v = CheckProgress(s, e);
    EXPECT_EQ(v.section1Round, 4);
    EXPECT_TRUE(AutoDisplayDue(v, -1, 0));
    EXPECT_FALSE(AutoDisplayDue(v, 0, 0));
    EXPECT_FALSE(AutoDisplayDue(v, -1, -1));
}

// Rows of sections 1, 2, 1: each section's file is saved before the next is
// loaded, and a row is marked only once its section is saved.
TEST_F(ProgressTest, RowsOfSeveralSections)
{
    QDir().mkpath(app.dataFolder() + "/RES2026");
    for (int sec = 2; sec >= 1; --sec) {
        shape(3, 3, 1, 1, 0, sec, 2);
        for (int t = 1; t <= 3; ++t)
            for (int r = 1; r <= 3; ++r) {
                const int b = s.Movement(t, r, 0);
                s.TravPairs(b, r, 0) = r;
                s.TravPairs(b, r, 1) = s.Movement(t, r, 1);
                s.TravPairs(b, r, 2) = s.Movement(t, r, 2);
            }
        SaveResultsFile(s);
    }
    const auto row = [&](qint64 id, int sec, int contractLevel) {
        ReceivedResult r;
        r.ID = id;
        r.Section = sec;
        r.Table = 1;
        r.Round = 1;
        r.Board = s.Movement(1, 1, 0);
        r.PairNS = s.Movement(1, 1, 1);
        r.PairEW = s.Movement(1, 1, 2);
        r.NSEW = "N ";
        r.Contract = QString::number(contractLevel) + " NT";
        r.Result = "=";
        return r;
    };
    QList<ReceivedResult> rows{row(1, 1, 1), row(2, 2, 2), row(3, 1, 3)};
    std::vector<std::pair<QList<qint64>, int>> marked;  // ids and the section current then
    QStringList log;
    ReceiveEvents ev;
    ev.addlog = [&](const QString &l) { log << l; };
    const PassOutcome p = ProcessResults(s, Terminals(), rows, ev, [&](const QList<qint64> &ids) {
        marked.push_back({ids, s.CurSection});
        return true;
    });
    EXPECT_EQ(p.written, 3);
    ASSERT_EQ(marked.size(), 3u);
    EXPECT_EQ(marked[0].first, QList<qint64>{1});
    EXPECT_EQ(marked[1].first, QList<qint64>{2});
    EXPECT_EQ(marked[1].second, 2);
    EXPECT_EQ(marked[2].first, QList<qint64>{3});
    EXPECT_EQ(s.CurSection, 1);
    EXPECT_EQ(s.TravText(r1Board(), 1, 0), "3NT");
    EXPECT_TRUE(log.value(1).startsWith("Score received - section 2 - round 1")) << log.join('\n').toStdString();
    SelectSection(s, 2);
    EXPECT_EQ(s.TravText(r1Board(), 1, 0), "2NT");
}
