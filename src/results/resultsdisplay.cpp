/*
 * Turns a calculated session into the cells, totals and row colours of the results display, with
 * no widgets involved. DisplayResults is the main path: a session that is not a teams match gets
 * just the ranking grid, while a match fills the boxes, the team table and a board grid built in
 * numbered steps. Those steps share one list of shown boards, and RowBuilder adds up each row's
 * halves as its cells are appended. The session must already be scored, since scores, IMPs and
 * totals are read from its arrays. Two functions also write to the session: DisplayResults fills
 * PrintHalfTotal and GetButler fills ButlerTotals.
 */
#include "results/resultsdisplay.h"

#include "engine/sessionstate.h"
#include "engine/teamsmatch.h"
#include "core/textutil.h"
#include "results/figures.h"
#include "results/pairsranking.h"
#include "results/printedtexts.h"

#include <algorithm>
#include <cmath>
#include <functional>

// The first match wins. In a match grid a named pair heads a row among the teams and again among
// the pairs at the bottom, so its names find the upper row.
int ResultsGrid::find(const QString &label) const
{
    for (size_t i = 0; i < rows.size(); ++i)
        if (!rows[i].cells.isEmpty() && rows[i].cells[0] == label)
            return static_cast<int>(i);
    return -1;
}

// Integer division gives an odd middle board to the second half: of 7 boards, 1 to 3 are the first
// half and 4 to 7 the second. With a single board the first half is empty.
int FirstHalfBoards(const SessionState &s) { return s.NumBoards / 2; }

// One board with an entry is enough. The range check lets BoardEntries be shaped for fewer boards
// than NumBoards.
bool SecondHalfPlayed(const SessionState &s)
{
    for (int b = FirstHalfBoards(s) + 1; b <= s.NumBoards; ++b)
        if (s.BoardEntries.inRange(b) && s.BoardEntries(b) > 0)
            return true;
    return false;
}

namespace {

// Number formats of the display.
QString SignedText(double v) { return FormatNumber(v, QStringLiteral("+#;-#;0")); }
QString WholeText(double v) { return RoundedFigureText(v, 0); }
QString OneDecimalText(double v) { return RoundedFigureText(v, 1); }

// Reads a session array without failing on an index outside it, and gives an empty Value there.
// Elements of another type are converted to Value, so callers can test them all for Null and empty
// alike.
template <typename A, typename... I>
Value At(const A &a, I... idx)
{
    return a.inRange(idx...) ? a(idx...) : Value();
}

QString Plain(const Value &v) { return v.toText(); }
QString Plain(double v) { return FormatGeneral(v); }

bool HasFraction(double v) { return v != std::floor(v); }

// An empty result means that the number is no adjusted score, and callers test for that before
// formatting it as an ordinary figure. The plain "Ave" carries a trailing blank unless `detail` is
// set.
QString Adjusted(double v, bool detail)
{
    if (v == 9001)
        return QStringLiteral("Ave-");
    if (v == 9002)
        return detail ? QStringLiteral("Ave") : QStringLiteral("Ave ");
    if (v == 9003)
        return QStringLiteral("Ave+");
    return QString();
}

// Formats of the grid's cells.
QString ImpCell(const Value &v)
{
    // Null and empty are kept apart: Null prints as "--", an empty value leaves the cell blank.
    // Both tests must come before the conversion to a number.
    if (v.isNull())
        return QStringLiteral("--");
    if (v.isEmpty())
        return QString();
    double d = v.toDouble();
    // A fraction with one decimal, right-aligned in four characters.
    return HasFraction(d) ? RoundedFigureText(d, 1).rightJustified(4) : Plain(v);
}

QString NullOrPlain(const Value &v) { return v.isNull() ? QStringLiteral("--") : Plain(v); }

QString PairScoreCell(const Value &v)
{
    if (v.isNull())
        return QStringLiteral("--");
    if (v.isNumber()) {
        // Adjusted scores are tried first and split codes next, so only an ordinary score reaches
        // the plain text below. For example 9001 gives "Ave-", 9102 gives "W2" and 620 stays
        // "620".
        QString a = Adjusted(v.toDouble(), false);
        if (!a.isEmpty())
            return a;
        // A split score reads as the traveller shows it, never as its code.
        if (IsSplitCode(v))
            return SplitScoreMark(static_cast<int>(v.toDouble()));
    }
    return Plain(v);
}

// Player 1 of a pair is at the row of the pair's number and player 2 is NumPairs rows further on:
// with 8 pairs, pair 3 has rows 3 and 11.
QString PlayerName(const SessionState &s, int row)
{
    return At(s.PlayerNames, row, 1).toText();
}

// Two names joined; a missing one leaves no lone joiner behind.
QString JoinNames(const QString &a, const QString &b, const QString &joiner)
{
    if (a.trimmed().isEmpty())
        return b.trimmed().isEmpty() ? QString() : b;
    if (b.trimmed().isEmpty())
        return a;
    return a + joiner + b;
}

QString PairNames(const SessionState &s, int pair)
{
    return JoinNames(PlayerName(s, pair), PlayerName(s, pair + s.NumPairs), QStringLiteral(" & "));
}

struct Halves {
    // Held by reference, as is the Halves inside RowBuilder, so both the session and the Halves
    // must outlive the rows being built.
    const SessionState &s;
    int first;  // boards in the first half
    std::vector<int> boards;
};

// One grid row: the label cells, the board cells, and the half columns.
struct RowBuilder {
    const Halves &h;
    GridRow row;
    double sum[3] = {0, 0, 0};

    RowBuilder(const Halves &halves, const QString &label, const QString &second) : h(halves)
    {
        // Two label cells come first in a row, so the cell of the first shown board is at index 2.
        row.cells << label << second;
    }
    void board(int b, const Value &v, const QString &text)
    {
        // The cell is added even for a Null value, which keeps later boards under their headings;
        // Null is merely left out of the sums. With 3 boards in the first half, board 4 adds to
        // sum[2].
        row.cells << text;
        if (!v.isNull())
            sum[b <= h.first ? 1 : 2] += v.toDouble();
    }
    GridRow finish(bool halfColumns, const std::function<QString(double)> &fmt, const Value &total)
    {
        if (!halfColumns) {
            // Three blank cells stand in for H1, H2 and Total, so that the row is as wide as the
            // headings.
            row.cells << QString() << QString() << QString();
            return row;
        }
        const int shown = h.s.HalfShown;
        row.cells << (shown == 0 || shown == 1 ? fmt(sum[1]) : QString());
        row.cells << (shown == 0 || shown == 2 ? fmt(sum[2]) : QString());
        // The total is the caller's figure, not sum[1] + sum[2], and appears only when both halves
        // are shown.
        row.cells << (shown == 0 ? fmt(total.toDouble()) : QString());
        return row;
    }
};

}  // namespace

// Headings and cells grow together: the "%" column is added to both under the same condition. A
// line's name row holds a single cell, so code reading these rows can't count on one cell per
// heading.
ResultsGrid PairsRankingGrid(const SessionState &s)
{
    // A pairs session: the ranking of each line (one line for one winner).
    ResultsGrid g;
    const PairsRanking ranking = RankPairsAsShown(s, 0);
    g.headings = {QStringLiteral("Place"), QStringLiteral("Pair"), QStringLiteral("Names"), QStringLiteral("Score")};
    g.textColumn = 2;
    if (ranking.percentages)
        g.headings << QStringLiteral("%");
    for (const RankedLine &line : ranking.lines) {
        if (!line.name.isEmpty()) {
            GridRow heading;
            heading.cells << line.name;
            g.rows.push_back(heading);
        }
        for (const RankedPair &p : line.pairs) {
            GridRow r;
            r.cells << p.place.trimmed() << QString::number(p.pair) << PairNames(s, p.pair) << RankedScoreText(p);
            if (ranking.percentages)
                r.cells << RankedPercentText(p);
            g.rows.push_back(r);
        }
    }
    return g;
}

QString PairsMethodShown(const SessionState &s)
{
    // A match not scored by "Cross-Imp" is shown as Butler whatever its ScoreMethod says, the same
    // choice DisplayResults makes for the heading above the pairs.
    if (s.ScoreMethod == QLatin1String("Cross-Imp") || !IsTeamsMatch(s))
        return s.ScoreMethod;
    return QStringLiteral("Butler");
}

// Column 1 takes the first half, column 2 the second and column 0 their sum. Null results are
// skipped.
void GetButler(SessionState &s)
{
    s.ButlerTotals.redim(std::max(s.NumPairs, 0), 2);
    for (int p = 1; p <= s.NumPairs; ++p) {
        for (int b = 1; b <= s.NumBoards; ++b) {
            // Dividing by 2.0 splits the boards just as FirstHalfBoards does: with 7 boards the
            // limit is 3.5, so board 4 counts in the second half.
            const int half = b > s.NumBoards / 2.0 ? 2 : 1;
            Value v = At(s.PairBoardResult, b, p);
            if (!v.isNull())
                s.ButlerTotals(p, half) += static_cast<float>(v.toDouble());
        }
        s.ButlerTotals(p, 0) = s.ButlerTotals(p, 1) + s.ButlerTotals(p, 2);
    }
}

ResultsDisplay DisplayResults(SessionState &s, int shownSide)
{
    if (!IsTeamsMatch(s)) {
        ResultsDisplay d;
        d.boardGrid = PairsRankingGrid(s);
        return d;
    }

    ResultsDisplay d;
    d.teamsMatch = true;
    // Both choices select arrays or columns below, so values outside 0 to 2 are brought into range
    // first. Half 0 is the whole match.
    const int method = std::clamp(s.T8Scoring, 0, 2);
    const int half = std::clamp(s.HalfShown, 0, 2);
    const auto &total = method == 0 ? s.T4Total : method == 1 ? s.AddTotal : s.XImpTotal;
    const auto &imps = method == 0 ? s.T4Imps : method == 1 ? s.AddImps : s.XImps;

    // 1. Match boxes: the net IMPs belong to whichever side leads.
    d.teamName[0] = s.TeamNames[2];
    d.teamName[1] = s.TeamNames[1];
    // Row 2 of the totals is the home side, which has box 0. A net of -12 puts 12 in the away box;
    // a level match shows its 0 in the home box.
    double homeNet = At(total, 2, half).toDouble();
    if (homeNet < 0) {
        d.net[1] = SignedText(-homeNet);
        d.netVisible[1] = true;
    } else {
        d.net[0] = SignedText(homeNet);
        d.netVisible[0] = true;
    }

    // 2. Gross IMPs of each side by half.
    const int first = FirstHalfBoards(s);
    s.PrintHalfTotal.redim(2, 2);
    for (int b = 1; b <= s.NumBoards; ++b) {
        const int h = b <= first ? 1 : 2;
        // Row 1 holds the away side's view of each board: a positive figure is credited to side 1,
        // a negative one to side 2 by its size. A zero adds nothing to either.
        double v = At(imps, 1, b).toDouble();
        s.PrintHalfTotal(v > 0 ? 1 : 2, h) += std::fabs(v);
    }
    for (int side = 1; side <= 2; ++side)
        s.PrintHalfTotal(side, 0) = s.PrintHalfTotal(side, 1) + s.PrintHalfTotal(side, 2);
    d.gross[0] = Plain(s.PrintHalfTotal(2, half));
    d.gross[1] = Plain(s.PrintHalfTotal(1, half));

    const int teams = s.NumTeams;
    const int side = shownSide == 1 ? 1 : 2;
    const int other = 3 - side;
    // Side 2's teams and pairs are numbered after side 1's. With 2 teams a side and 4 tables, side
    // 2's team 1 is row 3 of the team arrays and consists of pairs 5 and 7.
    const int teamBase = (side - 1) * teams;
    const int pairBase = side == 1 ? 0 : s.NumTables;
    auto teamPlayers = [&](int t) {
        int p1 = pairBase + t, p2 = pairBase + t + teams;
        return JoinNames(PairNames(s, p1), PairNames(s, p2), QStringLiteral(", "));
    };

    // 3. Team against team, for teams of four only.
    d.teamTableShown = method == 0;
    if (d.teamTableShown) {
        d.teamTable.headings << QString();
        for (int u = 1; u <= teams; ++u)
            d.teamTable.headings << QString::number(u);
        d.teamTable.headings << QStringLiteral("Total");
        for (int t = 1; t <= teams; ++t) {
            GridRow r;
            r.cells << teamPlayers(t);
            for (int u = 1; u <= teams; ++u)
                r.cells << Plain(At(s.TeamVsTotal, teamBase + t, (other - 1) * teams + u, half));
            r.cells << Plain(At(s.TeamVsTotal, teamBase + t, 0, half));
            d.teamTable.rows.push_back(r);
        }
    }

    // 4. The boards shown.
    Halves h{s, first, {}};
    int fromBoard = 1, toBoard = s.NumBoards;
    if (half == 1)
        toBoard = first;
    else if (half == 2)
        fromBoard = first + 1;
    for (int b = fromBoard; b <= toBoard; ++b)
        h.boards.push_back(b);
    ResultsGrid &g = d.boardGrid;
    g.headings << QString() << QStringLiteral("Pair#");
    for (int b : h.boards)
        g.headings << QString::number(b);
    g.headings << QStringLiteral("H1") << QStringLiteral("H2") << QStringLiteral("Total");
    // Counted once the headings are complete, because emptyRow uses it to give each row its full
    // width; label and the detail rows then write to cells by index.
    const int columns = static_cast<int>(g.headings.size());
    auto emptyRow = [&] {
        GridRow r;
        for (int c = 0; c < columns; ++c)
            r.cells << QString();
        return r;
    };
    auto label = [&](const QString &text) {
        GridRow r = emptyRow();
        r.cells[0] = text;
        return r;
    };
    // -1 in OmitOptions[0] hides the scoring methods not in use; -1 in OmitOptions[1] hides the
    // cross-IMP detail further down.
    const bool omitOthers = s.OmitOptions[0] == -1;
    const auto plainFmt = [](double v) { return FormatGeneral(v); };

    // 5. Pairs and team rows.
    for (int t = 1; t <= teams; ++t) {
        for (int p : {pairBase + t, pairBase + t + teams}) {
            RowBuilder rb(h, PairNames(s, p), QString::number(p));
            for (int b : h.boards)
                rb.row.cells << PairScoreCell(At(s.PairBoardScore, b, p));
            rb.row.cells << QString() << QString() << QString();
            g.rows.push_back(rb.row);
        }
        GridRow team;
        if (method == 0 || !omitOthers) {
            RowBuilder rb(h, QStringLiteral("Above team of 4"), QStringLiteral("IMPs"));
            for (int b : h.boards) {
                Value v = At(s.TeamBoardIMPs, teamBase + t, b);
                rb.board(b, v, ImpCell(v));
            }
            team = rb.finish(true, plainFmt, At(s.TeamVsTotal, teamBase + t, 0, 0));
        } else {
            // When teams-of-four scoring is hidden, a blank row still follows the team's two
            // pairs, coloured like a team row.
            team = emptyRow();
        }
        team.colour = TeamRowColour;
        g.rows.push_back(team);
    }

    // 6. The teams-of-eight methods: each side row is pink for the method in use.
    auto methodRow = [&](const Array2<Value> &boardImps, QString (*cell)(const Value &),
                         const Array2<Value> &totals, int k, const QString &unit) {
        RowBuilder rb(h, s.TeamNames[side], unit);
        for (int b : h.boards) {
            Value v = At(boardImps, side, b);
            rb.board(b, v, cell(v));
        }
        // Column 0 is the whole match, which suits finish because it prints the total only when
        // both halves are shown.
        GridRow r = rb.finish(true, plainFmt, At(totals, side, 0));
        if (method == k)
            r.colour = MethodRowColour;
        return r;
    };
    if (method == 0 || !omitOthers) {
        g.rows.push_back(label(QStringLiteral("TEAMS OF 4 SCORING")));
        g.rows.push_back(methodRow(s.T4Imps, ImpCell, s.T4Total, 0, QStringLiteral("IMPs")));
    }
    if (method == 1 || !omitOthers) {
        g.rows.push_back(emptyRow());
        GridRow scores = label("TEAMS OF " + QString::number(s.NumPairs) + " SCORING");
        scores.cells[1] = QStringLiteral("Total");
        for (size_t i = 0; i < h.boards.size(); ++i)
            scores.cells[2 + static_cast<int>(i)] = ImpCell(At(s.AddScore, side, h.boards[i]));
        g.rows.push_back(scores);
        g.rows.push_back(methodRow(s.AddImps, NullOrPlain, s.AddTotal, 1, QStringLiteral("IMPs")));
    }
    if (method == 2 || !omitOthers) {
        g.rows.push_back(emptyRow());
        g.rows.push_back(label(QStringLiteral("CROSS-IMP SCORING")));
        if (s.OmitOptions[1] != -1) {
            // Team 1 becomes "A", since 64 + 1 is the character code of that letter.
            auto letter = [](int t) { return QString(QChar(static_cast<char16_t>(64 + t))); };
            auto detailRow = [&](const QString &name, const std::function<QString(int board)> &cell) {
                GridRow r = emptyRow();
                r.cells[0] = name;
                r.centredLabel = true;
                for (size_t i = 0; i < h.boards.size(); ++i)
                    r.cells[2 + static_cast<int>(i)] = cell(h.boards[i]);
                g.rows.push_back(r);
            };
            // Entries interleaved NS A, EW A, NS B, EW B...
            for (int t = 1; t <= teams; ++t)
                for (int e : {t, t + teams})
                    detailRow((e <= teams ? "NS " : "EW ") + letter(t), [&](int b) {
                        Value v = At(s.XImpScores, side, e, b);
                        if (v.isNull())
                            return QStringLiteral("--");
                        if (v.isEmpty())
                            return QString();
                        QString a = Adjusted(v.toDouble(), true);
                        return a.isEmpty() ? SignedText(v.toDouble()) : a;
                    });
            for (int t1 = 1; t1 <= teams; ++t1)
                for (int t2 = 1; t2 <= teams; ++t2)
                    detailRow("Imp" + letter(t1) + letter(t2), [&](int b) {
                        // The pairings lie row by row in one index: with 2 teams, AA, AB, BA and
                        // BB are 1, 2, 3 and 4.
                        Value v = At(s.PairingImps, side, (t1 - 1) * teams + t2, b);
                        if (v.isNull())
                            return QStringLiteral("--");
                        if (v.isEmpty())
                            return QString();
                        double d = v.toDouble();
                        return HasFraction(d) ? OneDecimalText(d) : WholeText(d);
                    });
        }
        g.rows.push_back(methodRow(s.XImps, NullOrPlain, s.XImpTotal, 2, QStringLiteral("XIMP")));
    }

    // 7. The pairs by the pairs scoring method.
    g.rows.push_back(emptyRow());
    const bool crossImp = s.ScoreMethod == QLatin1String("Cross-Imp");
    g.rows.push_back(label(crossImp ? QStringLiteral("CROSS IMPS") : QStringLiteral("BUTLER SCORES")));
    const std::function<QString(double)> fmt = crossImp ? OneDecimalText : WholeText;
    // Beside each pair its place among its club's pairs for the part shown,
    // the place the printouts and the published results give it.
    const PairsRanking ranking = RankPairsAsShown(s, half);
    for (int p = pairBase + 1; p <= pairBase + s.NumTables; ++p) {
        const RankedPair *ranked = ranking.find(p);
        // The second cell holds the place here, not the pair's number, so a pair without names
        // must show its number in the label. A pair missing from the ranking gets a blank place.
        RowBuilder rb(h, NamesOrNumber(s, p, PairNames(s, p)), ranked ? ranked->place.trimmed() : QString());
        for (int b : h.boards) {
            Value v = At(s.PairBoardResult, b, p);
            rb.board(b, v, v.isNull() ? QStringLiteral("--") : BoardResultText(s, b, v));
        }
        // The stored PairScore supplies the Total column, while H1 and H2 come from the board
        // results added up above.
        double pairTotal = s.PairScore.inRange(p) ? s.PairScore(p) : 0;
        g.rows.push_back(rb.finish(true, fmt, Value(pairTotal)));
    }
    return d;
}
