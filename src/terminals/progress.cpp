/*
 * Measures a running session against what it should bring in. SetProgressCounts has to run first:
 * it walks the sections and works out how many scores each round should yield. CheckProgress then
 * counts the scores in the travellers against that table and turns the difference into grid cells,
 * boards still to play, a caption and a display flag, and AutoDisplayDue tests the resulting view.
 * ReadTableStatus stands apart from this chain and judges the tables from database rows alone.
 */
#include "terminals/progress.h"

#include "engine/resultsfile.h"
#include "engine/sessionstate.h"
#include "terminals/terminalsdb.h"

#include <QSqlRecord>
#include <algorithm>
#include <cmath>

// Answers 0 for a section or round outside the table, so callers may pass round 0 or a round
// beyond the grid and read the answer as "nothing expected".
int ExpectedCounts::expected(int section, int round) const
{
    if (section < 0 || section >= int(byRound.size()) || round < 0 || round >= int(byRound[size_t(section)].size()))
        return 0;
    return byRound[size_t(section)][size_t(round)];
}

ExpectedCounts SetProgressCounts(SessionState &s)
{
    ExpectedCounts e;
    // A section count of 0 is treated as one section. The vectors get one slot more than that
    // because sections and rounds count from 1; slot 0 stays empty.
    const int sections = std::max(1, s.NumSections);
    e.byRound.assign(size_t(sections + 1), std::vector<int>(2, 0));
    e.bySection.assign(size_t(sections + 1), 0);
    e.sectionRounds.assign(size_t(sections + 1), 0);
    e.sectionNames.assign(size_t(sections + 1), QString());
    for (int k = 1; k <= sections; ++k) {
        // A single section that is already current is not loaded again; with several, each one is
        // loaded, the current one too.
        if (sections > 1 || s.CurSection != k)
            LoadSection(s, k);
        e.sectionNames[size_t(k)] = s.SectionName[size_t(std::min(k, 26))];
        // Widens the rows of all sections as soon as a longer one turns up, so the writes below
        // stay in range. Counts already stored are kept and the new rounds start at 0.
        if (s.NumRounds > e.maxRounds) {
            e.maxRounds = s.NumRounds;
            for (auto &row : e.byRound)
                row.resize(size_t(e.maxRounds + 1), 0);
        }
        // A phantom pair leaves one table without a result: 7 tables with a phantom and 3 boards a
        // round give 6 * 3 = 18 scores, not 21.
        const int perRound = (s.Phantom > 0 ? s.NumTables - 1 : s.NumTables) * s.BoardsPerRound;
        int played = 0;
        // A round that RoundNotPlayed does not cover counts as played. A struck-off round keeps
        // its 0, which is how CheckProgress recognises it.
        for (int r = 1; r <= s.NumRounds; ++r)
            if (!s.RoundNotPlayed.inRange(r) || s.RoundNotPlayed(r) == 0) {
                e.byRound[size_t(k)][size_t(r)] = perRound;
                ++played;
            }
        e.sectionRounds[size_t(k)] = s.NumRounds;
        e.gridRounds = std::max(e.gridRounds, s.NumRounds);
        e.bySection[size_t(k)] = played * perRound;
        e.total += e.bySection[size_t(k)];
    }
    return e;
}

static bool HasScore(const SessionState &s, int b, int r)
{
    const Value &v = s.TravScore(b, r, 1);
    return !v.isEmpty() && !v.isNull();
}

ProgressView CheckProgress(SessionState &s, const ExpectedCounts &e, bool suppressTowardsEnd)
{
    ProgressView v;
    const int sections = std::max(1, s.NumSections);
    // `total` takes every score found, `counted` only those in rounds that expect some. Completion
    // is decided on `counted`, the figures shown come from `total`.
    int total = 0, counted = 0, missingEarlier = 0, receivedLatest = 0, latest1 = 0;
    std::vector<std::vector<int>> received(size_t(sections + 1), std::vector<int>(size_t(e.maxRounds + 1), 0));
    for (int k = 1; k <= sections; ++k) {
        if (sections > 1)
            SelectSection(s, k);
        auto &rec = received[size_t(k)];
        int latest = 0;
        for (int b = 1; b <= s.NumBoards; ++b)
            for (int r = 1; r <= s.TravRows; ++r) {
                if (!s.TravScore.inRange(b, r, 1) || !HasScore(s, b, r))
                    continue;
                ++total;
                const int rnd = s.TravPairs(b, r, 0);
                if (rnd > 0) {
                    // The traveller may name a round beyond the longest movement; without growing
                    // the row, the count would be written past its end.
                    if (rnd >= int(rec.size()))
                        rec.resize(size_t(rnd + 1), 0);
                    ++rec[size_t(rnd)];
                    latest = std::max(latest, rnd);
                    if (e.expected(k, rnd) > 0)
                        ++counted;
                }
            }
        receivedLatest = latest > 0 ? rec[size_t(latest)] : 0;
        // Each round's shortfall is cut off at 0, so a surplus in one round cannot hide a gap in
        // another: with 18 expected, rounds holding 16 and 19 give 2 missing, not 1.
        for (int r = 1; r < latest; ++r)
            missingEarlier += std::max(0, e.expected(k, r) - rec[size_t(r)]);
        for (int r = 1; r <= s.NumRounds; ++r) {
            const int want = e.expected(k, r);
            if (want <= 0)
                continue;
            const int got = r < int(rec.size()) ? rec[size_t(r)] : 0;
            v.cells.append({k, r, got,
                            got == want ? CellColour::Complete : (got > 0 ? CellColour::Partial : CellColour::Nothing)});
        }
        // Before any score has come, round 1 is taken as current, so the list of boards to play is
        // filled from the start.
        const int cr = latest > 0 ? latest : 1;
        if (k == 1) {
            latest1 = latest;
            v.section1Round = cr;
        }
        for (int t = 1; t <= s.NumTables; ++t) {
            if (!s.Movement.inRange(t, cr, 1))
                continue;
            const int set = s.Movement(t, cr, 0);
            const int ns = s.Movement(t, cr, 1);
            QStringList boards;
            // Set 3 with 4 boards a round covers boards 9 to 12. Set 0 yields only numbers below
            // 1, which are skipped.
            for (int b = (set - 1) * s.BoardsPerRound + 1; b <= set * s.BoardsPerRound; ++b) {
                if (b < 1 || b > s.NumBoards)
                    continue;
                for (int r = 1; r <= s.TravRows; ++r) {
                    const int pns = s.TravPairs(b, r, 1), pew = s.TravPairs(b, r, 2);
                    // Pair numbers may carry a minus sign, so the phantom is recognised by
                    // absolute value; its boards never get a score and would otherwise stay on the
                    // list.
                    if (s.Phantom > 0 && (std::abs(pns) == s.Phantom || std::abs(pew) == s.Phantom))
                        continue;
                    if (s.TravPairs(b, r, 0) == cr && pns == ns && !HasScore(s, b, r))
                        boards << QString::number(b);
                }
            }
            if (!boards.isEmpty()) {
                QString round = QString::number(cr);
                if (sections > 1)
                    round = e.sectionNames[size_t(k)].left(3) + " " + round;
                v.toGo.append({round, QString::number(t), boards.join(',')});
            }
        }
    }
    v.totalReceived = total;
    const int expectedAll = sections == 1 ? e.bySection[1] : e.total;
    // With 36 expected, 35 counted scores and one more in a struck-off round make a total of 36,
    // yet the session is not done.
    if (counted >= expectedAll) {
        v.allDone = true;
        v.caption = sections == 1 ? QStringLiteral("All Done\r\nClick Back to get results") : QStringLiteral("All Done");
        v.colour = LabelColour::AllDone;
        v.displayFlag = -1;
        return v;
    }
    if (sections == 1) {
        v.colour = LabelColour::ButtonFace;
        const int want = e.expected(1, latest1);
        // The test on latest1 matters: with no score yet, both received and wanted are 0 and the
        // comparison alone would call the round complete.
        const bool roundComplete = latest1 > 0 && receivedLatest >= want;
        if (roundComplete)
            v.caption = "Round " + QString::number(latest1) + " complete (" + QString::number(total) + " out of "
                        + QString::number(e.bySection[1]) + " results received)";
        else if (latest1 == 0)
            v.caption = QStringLiteral("New session");
        else {
            v.caption = QString::number(receivedLatest) + " out of " + QString::number(want)
                        + " results received for round " + QString::number(latest1);
            if (missingEarlier > 0)
                v.caption += " : " + QString::number(missingEarlier) + " boards not played in earlier rounds";
        }
    } else {
        v.caption = QString::number(total) + " out of " + QString::number(e.total) + " results received";
        if (missingEarlier > 0)
            v.caption += " : " + QString::number(missingEarlier) + " boards not played in earlier rounds";
    }
    // With 100 expected, the flag is -1 up to 80 results, 0 from 81 to 97 and -1 again from 98.
    // The 0 survives only when suppressTowardsEnd is set.
    v.displayFlag = (total <= 0.8 * e.total || total > e.total - 3) ? -1 : 0;
    if (!suppressTowardsEnd)
        v.displayFlag = -1;
    return v;
}

bool AutoDisplayDue(const ProgressView &v, int autoDisplayFlag, int autoDisplayShown)
{
    // Nothing is recorded here: the caller has to keep autoDisplayShown, or the answer stays true
    // at every check while round 4 is current.
    return v.section1Round == 4 && autoDisplayShown == 0 && autoDisplayFlag != 0;
}

TableStatus ReadTableStatus(TerminalsDb &db, const SessionState &s, const std::vector<QString> &sectionNames)
{
    TableStatus st;
    DbRows tables;
    if (!db.select(QStringLiteral("SELECT * FROM Tables"), tables)) {
        st.ok = false;
        return st;
    }
    DbRows numbers;
    if (!db.select(QStringLiteral("SELECT * FROM PlayerNumbers"), numbers)) {
        st.ok = false;
        return st;
    }
    bool anyResult = false;
    DbRows played;
    // If this count cannot be read, anyResult stays false and tables without numbers go on being
    // counted.
    if (db.select(QStringLiteral("SELECT count(*) FROM ReceivedData WHERE Round >= 1"), played) && !played.isEmpty())
        anyResult = played.first().value(0).toInt() > 0;
    const bool several = s.NumSections > 1;
    for (const QSqlRecord &row : tables) {
        TableEntry e;
        e.section = row.value(QStringLiteral("Section")).toInt();
        e.table = row.value(QStringLiteral("Table")).toInt();
        e.picture = static_cast<int>(std::lround(row.value(QStringLiteral("LogOnOff")).toDouble()));
        const QString name = e.section >= 0 && e.section < int(sectionNames.size()) ? sectionNames[size_t(e.section)]
                                                                                     : QString();
        e.label = several ? name + " " + QString::number(e.table) : QString::number(e.table);
        bool complete = true;
        for (const QSqlRecord &n : numbers) {
            if (n.value(QStringLiteral("Section")).toInt() != e.section
                || n.value(QStringLiteral("Table")).toInt() != e.table)
                continue;
            bool isNum = false;
            const QString text = n.value(QStringLiteral("Number")).toString().trimmed();
            double number = text.toDouble(&isNum);
            if (!isNum)
                number = 0;  // empty or not a number: no number entered
            // Must come before the TimeLog test, or an empty TimeLog on a phantom seat would mark
            // its table as incomplete.
            if (number < 0)
                continue;  // the phantom pair's seats
            // A seat counts as entered by its TimeLog, not by its number, so a seat with a time
            // but no number does not hold the table back.
            if (n.value(QStringLiteral("TimeLog")).isNull() || n.value(QStringLiteral("TimeLog")).toString().isEmpty())
                complete = false;
            if (n.value(QStringLiteral("Processed")).toInt() == 0)
                st.unreadNumbers = true;
        }
        if (!complete) {
            ++st.tablesWithoutNumbers;
            // Only a logged-on table changes its picture; one that is not logged on keeps its own
            // but is still counted above.
            if (e.picture == 1)
                e.picture = 3;
        }
        st.tables.append(e);
    }
    // Clears the count alone; the pictures and unreadNumbers stay as found.
    if (anyResult)
        st.tablesWithoutNumbers = 0;
    return st;
}
