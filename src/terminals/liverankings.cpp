/*
 * Works out the standing of a two-team match and lays it out as summary text and a grid.
 * ShowRankings recalculates the session first, since the figures below are read from its total
 * arrays, then writes the summary, takes an empty grid from RankingsLayout and fills it. T8Scoring
 * decides both shape and source: 1 and 2 give a board-by-board grid, lower values a grid of team
 * against team. The layout and the filling use the same row and column sums, so a change to one
 * needs the same change in the other.
 */
#include "terminals/liverankings.h"

#include "core/errorreport.h"
#include "engine/calculate.h"
#include "engine/combine.h"
#include "engine/sessionstate.h"

#include <cmath>

namespace {

// A figure not yet there leaves its cell blank, so it cannot be taken for a score of 0.
QString Figure(const Value &v)
{
    return v.isEmpty() || v.isNull() ? QString() : v.toText();
}

// Half 0 is the whole match, 1 and 2 its halves. The figure is seen from TeamNames[1]: below zero
// means that TeamNames[2] leads. A half outside the array counts as 0.
double Total(const SessionState &s, int half)
{
    const auto get = [&](const Array2<Value> &a) { return a.inRange(1, half) ? a(1, half).toDouble() : 0.0; };
    switch (s.T8Scoring) {
    case 1: return get(s.AddTotal);
    case 2: return get(s.XImpTotal);
    default: return get(s.T4Total);
    }
}

QString PlayerName(const SessionState &s, int row)
{
    return s.PlayerNames.inRange(row, 1) ? s.PlayerNames(row, 1).toText() : QString();
}

} // namespace

int CurrentHalf(const SessionState &s)
{
    // With 24 boards the search starts at board 13; one entry from there on is enough to make it
    // the second half.
    for (int b = s.NumBoards / 2 + 1; b <= s.NumBoards; ++b)
        if (s.BoardEntries.inRange(b) && s.BoardEntries(b) > 0)
            return 2;
    return 1;
}

QString SummaryFigure(double figure)
{
    // Rounding goes to the nearest whole number with halves away from zero, so 12.5 gives " +13"
    // and 0.4 gives " 0".
    const long long n = std::llround(figure);
    if (n > 0)
        return " +" + QString::number(n);
    if (n < 0)
        return " -" + QString::number(-n);
    return QStringLiteral(" 0");
}

RankingsGrid RankingsLayout(const SessionState &s)
{
    RankingsGrid g;
    if (s.T8Scoring >= 1) {
        const int columns = s.NumBoards / 2;
        g.rows = 3;
        // One column for the labels, one for each board of a half and one for the total: 24 boards
        // make 14 columns.
        g.cols = columns + 2;
        g.cells.assign(size_t(g.rows), std::vector<QString>(size_t(g.cols)));
        for (int c = 1; c <= columns; ++c)
            g.at(0, c) = QString::number(c);
        g.at(0, 0) = s.TeamNames[1];
        if (s.T8Scoring == 1)
            g.at(1, 0) = QStringLiteral("Score");
        g.at(2, 0) = QStringLiteral("IMPs");
    } else {
        // Rows are the heading, a club row and its teams, a blank row, then the other club row and
        // its teams. With 4 teams that is 12 rows, with the clubs in rows 1 and 7 and row 6 blank.
        g.rows = 2 * s.NumTeams + 4;
        g.cols = s.NumTeams + 2;
        g.cells.assign(size_t(g.rows), std::vector<QString>(size_t(g.cols)));
        for (int c = 1; c <= s.NumTeams; ++c)
            g.at(0, c) = QString::number(c);
        g.at(0, s.NumTeams + 1) = QStringLiteral("Total");
    }
    return g;
}

LiveRankings ShowRankings(SessionState &s, const QString &progressCaption)
{
    LiveRankings out;
    WriteLog("ShowRankings - no. of rows - 2");
    CalculateSession(s, 0);
    // Sections are combined only after the calculation, and everything below then reads the
    // combined section.
    if (s.NumSections > 1)
        CombineSections(s);
    out.heading = progressCaption;
    if (s.Handicapped != 0)
        out.caption = QStringLiteral("Rankings adjusted for handicaps");
    out.half = CurrentHalf(s);
    for (int h = 1; h <= out.half; ++h) {
        const double t = Total(s, h);
        // The sign chooses the name and the size is shown without it: a total of -12 appears as
        // +12 beside TeamNames[2]. An exact zero is put beside TeamNames[1].
        out.summary += "Session " + QString::number(h) + " : " + (t < 0 ? s.TeamNames[2] : s.TeamNames[1]) + " : "
                       + SummaryFigure(std::fabs(t)) + " IMP\r\n";
    }
    if (out.half == 2) {
        const double t = Total(s, 0);
        out.summary += "TOTAL : " + (t < 0 ? s.TeamNames[2] : s.TeamNames[1]) + " : " + SummaryFigure(std::fabs(t))
                       + " IMP";
    }
    out.grid = RankingsLayout(s);
    RankingsGrid &g = out.grid;
    if (s.T8Scoring >= 1) {
        const int columns = s.NumBoards / 2;
        // In the second half the same columns move on by half the boards: with 24 boards, column 1
        // shows board 13. The headings set by RankingsLayout are overwritten to match.
        const int offset = out.half == 2 ? columns : 0;
        for (int c = 1; c <= columns; ++c) {
            const int b = c + offset;
            if (b > s.NumBoards)
                break;
            g.at(0, c) = QString::number(b);
            if (s.T8Scoring == 1) {
                g.at(1, c) = s.AddScore.inRange(1, b) ? Figure(s.AddScore(1, b)) : QString();
                g.at(2, c) = s.AddImps.inRange(1, b) ? Figure(s.AddImps(1, b)) : QString();
            } else {
                g.at(2, c) = s.XImps.inRange(1, b) ? Figure(s.XImps(1, b)) : QString();
            }
        }
        const Array2<Value> &tot = s.T8Scoring == 1 ? s.AddTotal : s.XImpTotal;
        // The total column holds the half in play, not the match, and only in the IMPs row.
        g.at(2, columns + 1) = tot.inRange(1, out.half) ? Figure(tot(1, out.half)) : QString();
    } else {
        g.at(0, 0) = QString(out.half == 1 ? "FIRST" : "SECOND") + " HALF RESULTS";
        for (int side = 1; side <= 2; ++side) {
            const int clubRow = side == 1 ? 1 : s.NumTeams + 3;
            g.clubRows.push_back(clubRow);
            g.at(clubRow, 0) = s.TeamNames[size_t(side)];
            for (int t = 1; t <= s.NumTeams; ++t) {
                const int row = clubRow + t;
                // Teams and pairs of the second side follow those of the first, teams after
                // NumTeams and pairs after NumTables. With 4 teams and 8 tables, side 2 and t 3
                // give team 7 with pairs 11 and 15.
                const int team = (side - 1) * s.NumTeams + t;
                const int p = (side - 1) * s.NumTables + t;
                const int q = p + s.NumTeams;
                // A pair's two players are NumPairs rows apart in PlayerNames, the same rule as in
                // PlayerRowForPair.
                g.at(row, 0) = PlayerName(s, p) + " & " + PlayerName(s, p + s.NumPairs) + ", " + PlayerName(s, q)
                               + " & " + PlayerName(s, q + s.NumPairs);
                for (int o = 1; o <= s.NumTeams; ++o) {
                    // The opponents are the other side's teams: with 4 teams, side 1 meets teams 5
                    // to 8 and side 2 meets teams 1 to 4.
                    const int opp = (2 - side) * s.NumTeams + o;
                    g.at(row, o) = s.TeamVsTotal.inRange(team, opp, out.half) ? Figure(s.TeamVsTotal(team, opp, out.half))
                                                                                : QString();
                }
                // Opponent 0 holds the team's total against all its opponents.
                g.at(row, s.NumTeams + 1) =
                    s.TeamVsTotal.inRange(team, 0, out.half) ? Figure(s.TeamVsTotal(team, 0, out.half)) : QString();
            }
        }
    }
    return out;
}
