// Storing a traveller row and describing a board for the traveller window.
#include "traveller/travelupdate.h"

#include "engine/boardfigures.h"
#include "engine/contractscore.h"
#include "engine/pairnames.h"
#include "engine/scoreboard.h"
#include "engine/sessionstate.h"
#include "engine/teamsmatch.h"
#include "traveller/travellerhooks.h"
#include "core/scoretables.h"
#include "core/textutil.h"
#include "core/utilities.h"

#include <cmath>
#include <cstdlib>

bool HasResult(const Value &score)
{
    return !score.isEmpty() && !score.isNull();
}

// The rules are rebuilt for each call, so a change of CheckVul takes effect at the next check
// without anything to refresh.
ScoreCheckRules ScoreCheckRulesFor(const SessionState &s, int board)
{
    ScoreCheckRules rules;
    // Only a pointer to the shared tables is kept; the rules do not own them.
    rules.tables = &TheScoreTables();
    rules.vulnerability = BoardVulnerability(board);
    rules.checkVul = s.CheckVul;
    return rules;
}

void StoreRowResult(SessionState &s, int board, int row, const Value &ns, const Value &ew)
{
    // Both scores go in before ScoreBoard runs: it works on the whole board, and one changed
    // result can alter the points of the other rows too.
    s.TravScore(board, row, 1) = ns;
    s.TravScore(board, row, 2) = ew;
    ScoreBoard(s, board);
    if (IsTeamsMatch(s))
        ScoreTeamsMatch(s);
}

// With both options at 0, or with no hook installed, the answer is false and `diffs` still has its
// full length, so a caller may index it by row in every case.
bool CheckBoardSuspicions(SessionState &s, int board, std::vector<std::array<int, 2>> &diffs)
{
    // Entry 0 is there so that row r is simply diffs[r]: 13 rows give 14 entries. A negative
    // TravRows counts as none.
    diffs.assign(static_cast<std::size_t>(std::max(0, s.TravRows) + 1), {0, 0});
    if (s.SuspicOpt[0] == 0 && s.SuspicOpt[1] == 0)
        return false;
    const auto &check = TheTravellerHooks().checkBoardTricks;
    if (!check)
        return false;
    bool flag = check(s, board, diffs);
    // The hook is handed the vector itself and could change its length. This restores one entry
    // per row, keeping what is there and filling new entries with zeros.
    diffs.resize(static_cast<std::size_t>(std::max(0, s.TravRows) + 1), {0, 0});
    return flag;
}

QString RowCheckText(const SessionState &s, int board, int row)
{
    // ScoreValid needs somewhere to put its verdict, but only the text is wanted here.
    int verdict = 0;
    QString text;
    ScoreValid(s.TravScore(board, row, 1), s.TravScore(board, row, 2), s.TravText(board, row, 0), verdict,
               text, ScoreCheckRulesFor(s, board));
    return text;
}

QString ShownContract(const SessionState &s, int board, int row)
{
    // The texts are joined in the order 0, 2, 1, not as they are stored: "4SF", "+1" and "N"
    // become "4S+1N" once the F is removed.
    QString t = (s.TravText(board, row, 0) + s.TravText(board, row, 2) + s.TravText(board, row, 1)).trimmed();
    t.remove('F');
    return t;
}

// "+#;-#": a sign before every difference.
static QString SignedNumber(int n)
{
    // A negative number brings its own sign, so 2 gives "+2" and -2 gives "-2". Zero would give
    // "+0", but the callers leave zero out.
    return n < 0 ? QString::number(n) : QStringLiteral("+") + QString::number(n);
}

void DescribeScoredResults(SessionState &s, int board, BoardView &view)
{
    std::vector<std::array<int, 2>> diffs;
    view.suspicious = CheckBoardSuspicions(s, board, diffs);
    if (s.ScoreMethod == QLatin1String("Butler"))
        view.datum = QString::number(s.ButlerDatum(board, 1)) + "/" + QString::number(s.ButlerDatum(board, 2));
    else
        view.datum.clear();
    view.entries = s.BoardEntries.inRange(board) ? s.BoardEntries(board) : 0;
    // Resizing keeps the cells of rows already in the view, so a filled view can be refreshed here
    // without losing its names, contracts and leads.
    view.rows.resize(static_cast<std::size_t>(std::max(0, s.TravRows)));
    // Rounded and written as every page and file shows a board result.
    const BoardResultRule figures(s, board);
    for (int r = 1; r <= s.TravRows; ++r) {
        TravRowView &row = view.rows[static_cast<std::size_t>(r - 1)];
        row.nsPoints = figures.text(s.TravPoints(board, r, 1));
        row.ewPoints = figures.text(s.TravPoints(board, r, 2));
        // Cleared first, since the view may still hold the marks of an earlier check.
        row.checkTip.clear();
        row.suspicious = false;
        const int tricks = diffs[static_cast<std::size_t>(r)][0];
        const int dd = diffs[static_cast<std::size_t>(r)][1];
        // Differences of 1 and -2 give "NS tricks : diff +1 : double dummy -2"; a zero difference
        // is left out. A board not flagged as a whole marks no row.
        if (view.suspicious && (tricks != 0 || dd != 0)) {
            row.checkTip = QStringLiteral("NS tricks");
            if (tricks != 0)
                row.checkTip += " : diff " + SignedNumber(tricks);
            if (dd != 0)
                row.checkTip += " : double dummy " + SignedNumber(dd);
            row.suspicious = true;
        }
    }
}

BoardView DescribeBoard(SessionState &s, int board, bool withChecks)
{
    BoardView view;
    view.board = board;
    view.vulnerability = VulName(BoardVulnerability(board));
    // This must come before the loop, because it gives view.rows the length that the loop indexes.
    DescribeScoredResults(s, board, view);
    for (int r = 1; r <= s.TravRows; ++r) {
        TravRowView &row = view.rows[static_cast<std::size_t>(r - 1)];
        const int round = s.TravPairs(board, r, 0);
        const int nsStored = s.TravPairs(board, r, 1);
        const int ewStored = s.TravPairs(board, r, 2);
        // The sign of a stored pair number is only a mark, so lookups and display use the absolute
        // value and the ByHand fields keep the sign.
        const int ns = std::abs(nsStored);
        const int ew = std::abs(ewStored);
        row.round = round;
        bool arrow = round >= 0 && s.RoundArrow.inRange(round) && s.RoundArrow(round) > 0;
        // In arrow mode 2 the round's arrow counts for a row only if at least one of its two pairs
        // is marked stationary; in other modes the round alone decides.
        if (arrow && s.ArrowMode == 2) {
            const bool nsStays = s.PairStationary.inRange(ns) && s.PairStationary(ns) != 0;
            const bool ewStays = s.PairStationary.inRange(ew) && s.PairStationary(ew) != 0;
            arrow = nsStays || ewStays;
        }
        row.arrowSwitched = arrow;
        row.ns = QString::number(ns);
        row.nsTip = GetPairName(s, ns, QStringLiteral(" & "));
        row.ewTip = GetPairName(s, ew, QStringLiteral(" & "));
        // With two winners the East-West pairs are shown counted from 1 again: at 10 tables, pair
        // 13 appears as 3. The name lookup above still needs the full number.
        row.ew = QString::number(ew > s.NumTables && s.Winners == 2 ? ew - s.NumTables : ew);
        row.nsByHand = nsStored < 0;
        row.ewByHand = ewStored < 0;
        GetScoreTexts(row.nsPlus, row.ewPlus, s.TravScore(board, r, 1), s.TravScore(board, r, 2), 0);
        row.contract = ShownContract(s, board, r);
        row.lead = s.TravText(board, r, 3);
        const bool notPlayed = s.RoundNotPlayed.inRange(round) && s.RoundNotPlayed(round) == 1;
        // A Phantom of 0 means there is none, hence the second test. A row missing either pair is
        // out of play as well.
        row.enabled = !(ns == s.Phantom && s.Phantom != 0) && !(ew == s.Phantom && s.Phantom != 0)
                   && nsStored != 0 && ewStored != 0 && !notPlayed;
        row.check = withChecks ? RowCheckText(s, board, r) : QString();
    }
    return view;
}
