// Board scoring by match points: two points for each result beaten and one
// for each tied, factored up to the session's top by Neuberg's formula when a
// board has fewer results than the fullest traveller.
#include "engine/scoreboard.h"

#include "engine/contractscore.h"
#include "engine/sessionstate.h"
#include "core/errorreport.h"

#include <algorithm>
#include <stdexcept>

namespace {

// Which rows of the board a match-point pass scores.
enum class RowSet { All, Unmarked, Fouled };

bool IsFouledRow(const SessionState &s, int board, int row)
{
    return s.TravText(board, row, 0).startsWith(QLatin1Char('F'));
}

bool InSet(const SessionState &s, int board, int row, RowSet set)
{
    switch (set) {
    case RowSet::All: return true;
    case RowSet::Unmarked: return !IsFouledRow(s, board, row);
    case RowSet::Fouled: return IsFouledRow(s, board, row);
    }
    return true;
}

// The shared work lists must hold every entry of a side: up to five parts of
// a split score per row, numbered above TravRows.
void EnsureWorkLists(SessionState &s)
{
    const int positions = 5 * s.TravRows;
    const int entries = 6 * s.TravRows;
    if (s.MPGroupCount.upper(0) < 2 || s.MPGroupCount.upper(1) < positions)
        s.MPGroupCount.redim(2, positions);
    if (s.MPGroupPoints.upper(0) < 2 || s.MPGroupPoints.upper(1) < positions)
        s.MPGroupPoints.redim(2, positions);
    if (s.MPEntryGroup.upper(0) < entries)
        s.MPEntryGroup.redim(entries);
    if (s.BoardRowOrder.upper(0) != positions)
        s.BoardRowOrder.redim(positions);
}

void MatchPointRows(SessionState &s, int board, int fouled, RowSet set)
{
    EnsureWorkLists(s);
    const int rows = s.TravRows;
    const int most = FullestTraveller(s);
    const double top = 2.0 * (most - 1);
    const double margin = RoundUpToUnit(top * 0.1, s.CalcStep);

    std::vector<double> scores(6 * rows + 1), weights(6 * rows + 1);
    std::vector<int> order(5 * rows + 1), rowOf(5 * rows + 1);
    std::vector<double> points(rows + 1);
    std::vector<bool> hasResult(rows + 1);

    for (int side = 1; side <= 2; ++side) {
        int n = 0;
        int played = 0;
        int nextSplit = rows;
        for (int r = 1; r <= rows; ++r) {
            points[r] = 0;
            hasResult[r] = true;
            if (!InSet(s, board, r, set)) {
                hasResult[r] = false;
                continue;
            }
            double score = 0;
            SplitScore split;
            switch (ReadScore(s, s.TravScore(board, r, side), score, &split)) {
            case ScoreKind::None:
                hasResult[r] = false;
                break;
            case ScoreKind::Plain:
                ++n;
                ++played;
                scores[r] = score;
                weights[r] = 1;
                order[n] = r;
                rowOf[n] = r;
                break;
            case ScoreKind::AveMinus:
                points[r] = top * 0.5 - margin;
                s.AdjustedSeen[0] = -1;
                break;
            case ScoreKind::Ave:
                points[r] = top * 0.5;
                break;
            case ScoreKind::AvePlus:
                points[r] = top * 0.5 + margin;
                s.AdjustedSeen[0] = -1;
                break;
            case ScoreKind::Split:
                ++played;
                for (int p = 0; p < split.count; ++p) {
                    ++n;
                    ++nextSplit;
                    scores[nextSplit] = split.score[p];
                    weights[nextSplit] = split.share[p];
                    order[n] = nextSplit;
                    rowOf[n] = r;
                }
                break;
            }
        }

        if (n > 0) {
            SortBoardEntries(s, n, side, scores, weights, order, rowOf);
            const int groups = s.MPGroupTotal;
            std::vector<double> count(groups + 1), gp(groups + 1);
            for (int g = 1; g <= groups; ++g)
                count[g] = s.MPGroupCount(side, g).toDouble();

            if (fouled != 0 && 3 * n <= s.MPSideEntries[side]) {
                // A small group of a fouled board cannot be compared fairly:
                // 60% of the top at its average, 5% of the top per match point
                // above or below it, and no factoring.
                const double a = (0.05 * n + 0.55) * top;
                const double b = 0.05 * top;
                gp[1] = a - (count[1] - 1) * b;
                for (int g = 2; g <= groups; ++g)
                    gp[g] = gp[g - 1] - (count[g - 1] + count[g]) * b;
            } else {
                const double f = static_cast<double>(most) / played;
                gp[1] = top - count[1] * f + 1;
                for (int g = 2; g <= groups; ++g)
                    gp[g] = gp[g - 1] - count[g - 1] * f - count[g] * f;
            }
            for (int g = 1; g <= groups; ++g)
                s.MPGroupPoints(side, g) = gp[g];

            for (int i = 1; i <= n; ++i) {
                const int entry = order[i];
                points[rowOf[i]] += weights[entry] * gp[s.MPEntryGroup(entry)];
            }
            for (int i = 1; i <= n; ++i)
                s.BoardRowOrder(i) = order[i];
        } else {
            s.MPGroupTotal = 0;
        }

        for (int r = 1; r <= rows; ++r) {
            if (!InSet(s, board, r, set))
                continue;
            s.TravPoints(board, r, side) = hasResult[r] ? Value(points[r]) : Value::null();
        }
    }
}

void Report(const std::exception &e, int line)
{
    ReportError(QStringLiteral("ModTalvidor"), 9, QString::fromUtf8(e.what()), line);
}

} // namespace

void CountBoardEntries(SessionState &s, int board)
{
    int count = 0;
    for (int r = 1; r <= s.TravRows; ++r)
        if (!s.TravScore(board, r, 1).isNull())
            ++count;
    s.BoardEntries(board) = count;
    s.ScaleAndTop[1] = 2 * count - 2;
}

void SortBoardEntries(SessionState &s, int n, int side, const std::vector<double> &scores,
                      const std::vector<double> &weights, std::vector<int> &order,
                      std::vector<int> &rows)
{
    if (n <= 0) {
        // A side with nothing to compare has no groups.
        s.MPGroupTotal = 0;
        return;
    }
    // Best first; equal scores keep the order they came in (a stable sort
    // gives exactly what repeated neighbour swaps would, on a 400-result
    // combined field too).
    std::vector<std::pair<int, int>> byPosition(n);
    for (int i = 1; i <= n; ++i)
        byPosition[i - 1] = {order[i], rows[i]};
    std::stable_sort(byPosition.begin(), byPosition.end(),
                     [&scores](const auto &a, const auto &b) { return scores[a.first] > scores[b.first]; });
    for (int i = 1; i <= n; ++i) {
        order[i] = byPosition[i - 1].first;
        rows[i] = byPosition[i - 1].second;
    }
    int group = 1;
    double weight = weights[order[1]];
    s.MPEntryGroup(order[1]) = 1;
    for (int i = 2; i <= n; ++i) {
        if (scores[order[i]] == scores[order[i - 1]]) {
            weight += weights[order[i]];
        } else {
            s.MPGroupCount(side, group) = weight;
            ++group;
            weight = weights[order[i]];
        }
        s.MPEntryGroup(order[i]) = group;
    }
    s.MPGroupCount(side, group) = weight;
    s.MPGroupTotal = group;
}

void MatchPointBoard(SessionState &s, int board, int fouled)
{
    try {
        MatchPointRows(s, board, fouled, RowSet::All);
    } catch (const std::exception &e) {
        Report(e, 30);
    }
}

void ScoreBoard(SessionState &s, int board)
{
    try {
        CountBoardEntries(s, board);
    } catch (const std::exception &e) {
        Report(e, 10);
        return;
    }
    try {
        // A datum belongs to Butler scoring alone: a board scored by another
        // method keeps none from an earlier Butler view.
        if (s.ScoreMethod != QLatin1String("Butler") && s.ButlerDatum.inRange(board, 2))
            s.ButlerDatum(board, 1) = s.ButlerDatum(board, 2) = 0;
        if (s.ScoreMethod == QLatin1String("Aggregate")) {
            ScoreAggregate(s, board);
            return;
        }
        if (s.ScoreMethod == QLatin1String("Butler")) {
            ScoreButler(s, board);
            return;
        }
        if (s.ScoreMethod == QLatin1String("Cross-Imp")) {
            ScoreCrossImps(s, board);
            return;
        }
        if (s.ScoreMethod != QLatin1String("Pairs"))
            return;

        s.MPSideEntries = {0, 0, 0};
        bool fouled = false;
        for (int r = 1; r <= s.TravRows; ++r) {
            for (int side = 1; side <= 2; ++side)
                if (!s.TravScore(board, r, side).isNull())
                    ++s.MPSideEntries[side];
            if (IsFouledRow(s, board, r))
                fouled = true;
        }
        if (!fouled) {
            MatchPointRows(s, board, 0, RowSet::All);
            return;
        }
        // The tables that played a fouled deal and the others are two fields
        // that are never compared with each other.
        MatchPointRows(s, board, -1, RowSet::Unmarked);
        MatchPointRows(s, board, -1, RowSet::Fouled);
    } catch (const std::exception &e) {
        Report(e, 20);
    }
}
