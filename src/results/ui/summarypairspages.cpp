// The second half of the printed results summary: the away pairs' table
// scores board by board, then on a new page each club's pairs ranked as the
// results window ranks them, and every pair's result on every board. A pairs
// session's summary is its ranking and board table alone.
#include "core/textutil.h"
#include "engine/sessionstate.h"
#include "platform/printlayout.h"
#include "results/figures.h"
#include "results/pairsranking.h"
#include "results/printedtexts.h"
#include "results/ui/printedtable.h"
#include "results/ui/summaryjob.h"

#include <algorithm>

namespace {

const QString Signed = QStringLiteral("+#;-#;0");

QString Num(const QString &name, int n) { return name + QString::number(n); }

bool Butler(const SessionState &s) { return s.ScoreMethod == QLatin1String("Butler"); }

// A row of board figures under the label in `labelColumn`.
void FigureRow(SummaryJob &j, int h, const QString &labelColumn, const QString &label,
               const std::function<QString(int board)> &text)
{
    j.needLines(1);
    const double y = j.p.CurrentY;
    j.L.PrintColRight(labelColumn, y, label);
    for (int k = 1; k <= j.boardsInHalf(h); ++k) {
        const QString t = text(j.boardOf(h, k));
        if (!t.isEmpty())
            j.L.PrintColRight(Num(QStringLiteral("Bd"), k), y, t);
    }
    j.p.CurrentX = 0;
    j.p.CurrentY = y + j.p.textHeight();
}

}  // namespace

void PrintAwayScores(SummaryJob &j)
{
    SessionState &s = j.s;
    PrintSurface &p = j.p;
    PrintLayout &L = j.L;
    j.emptyLine();
    j.needLines(1);
    L.PrintCentredAcross(j.w, std::nullopt,
                         QStringLiteral("Away Scores") +
                             (Butler(s) ? QStringLiteral(" (Datum ignores best and worst scores)") : QString()));
    p.setFontName(QStringLiteral("Arial Narrow"));
    const int columns = j.boardColumns();
    j.awaySize = FitColumns(L, 10, 8, [&](double gap) {
        L.AddColumn(QStringLiteral("Table"), QStringLiteral("Table"), 0);
        for (int k = 1; k <= columns; ++k)
            L.AddColumn(Num(QStringLiteral("Bd"), k), QStringLiteral("+7000"), gap);
    });
    j.w = L.ColumnsRight();
    CentreTable(p, j.w);
    p.setFontSize(j.awaySize);
    const auto halves = j.halves();
    SplitNotes splits;
    for (int i = 0; i < j.halfCount(); ++i) {
        const int h = halves[static_cast<std::size_t>(i)];
        j.needLines(4);
        p.setItalic(true);
        double y = p.CurrentY;
        if (i == 0) {
            L.PrintColRight(QStringLiteral("Bd2"), y, QStringLiteral("Board"));
            y += p.textHeight();
            L.PrintColRight(QStringLiteral("Table"), y, QStringLiteral("Table"));
        }
        for (int k = 1; k <= j.boardsInHalf(h); ++k)
            L.PrintColRight(Num(QStringLiteral("Bd"), k), y, QString::number(j.boardOf(h, k)));
        p.CurrentX = 0;
        p.CurrentY = y + p.textHeight();
        L.PrintRule(1, j.w);
        p.setItalic(false);
        for (int t = 1; t <= s.NumTables; ++t)
            FigureRow(j, h, QStringLiteral("Table"), QString::number(t) + QStringLiteral("."), [&](int b) {
                const Value score = CellOf(s.PairBoardScore, b, t);
                splits.note(score);
                return PrintedScore(score, QStringLiteral("+#;-#"), QStringLiteral("Pass"));
            });
        if (Butler(s)) {
            L.PrintRule(1, j.w);
            FigureRow(j, h, QStringLiteral("Table"), QStringLiteral("Datum"),
                      [&](int b) {
                          // A board played once has no datum: none is printed.
                          return ButlerDatumText(s, b).isEmpty()
                                     ? QString()
                                     : FormatNumber(CellOf(s.ButlerDatum, b, 1), Signed);
                      });
        }
        if (s.T8Scoring == 1)
            FigureRow(j, h, QStringLiteral("Table"), QStringLiteral("Total"),
                      [&](int b) { return FormatNumber(CellOf(s.AddScore, 1, b).toDouble(), Signed); });
        if (s.T8Scoring == 1 || s.T8Scoring == 2)
            FigureRow(j, h, QStringLiteral("Table"),
                      s.T8Scoring == 1 ? QStringLiteral("IMPs") : QStringLiteral("XIMPs"), [&](int b) {
                          const Value v = s.T8Scoring == 1 ? CellOf(s.AddImps, 1, b) : CellOf(s.XImps, 1, b);
                          return FormatNumber(v.toDouble(), Signed);
                      });
    }
    splits.print(s, L, [&] { j.needLines(1); });
}

namespace {

// A pair's sum of board results (a half, the match) and its total, as the
// window shows them: whole IMPs for Butler and whole points for aggregate,
// one decimal for match points and for cross-IMPs ("0.5", as the window
// writes it).
QString BoardFigure(const SessionState &s, double v)
{
    return RoundedFigureText(v, BoardResultDecimals(s));
}

// The ranking table of each line of pairs (each club of a match, or each
// line of a pairs session), in the order and with the places the results
// window shows.
void PrintRanking(SummaryJob &j, const PairsRanking &ranking)
{
    SessionState &s = j.s;
    PrintSurface &p = j.p;
    PrintLayout &L = j.L;
    const bool teams = ranking.teamsMatch;
    // A match prints its pairs' IMPs as its board table does; a pairs
    // session each pair's total and percentage as the window writes them.
    auto scoreText = [&](const RankedPair &r) {
        if (!teams)
            return RankedScoreText(r);
        return BoardFigure(s, r.score);
    };
    QString scoreSample = teams ? (Butler(s) ? QStringLiteral("00") : QStringLiteral("0000")) : QStringLiteral("Score");
    QString numberSample = QStringLiteral("00");
    // The widest pair's names, measured in the heading's font; a pairs
    // session's totals and pair numbers, which may run longer than a
    // match's, likewise.
    p.setFontName(QStringLiteral("Arial"));
    p.setFontSize(14);
    p.setBold(true);
    for (const RankedLine &line : ranking.lines)
        for (const RankedPair &r : line.pairs) {
            if (teams)
                break;
            if (p.textWidth(scoreText(r)) > p.textWidth(scoreSample))
                scoreSample = scoreText(r);
            if (QString::number(r.pair).size() > numberSample.size())
                numberSample = QString(QString::number(r.pair).size(), QLatin1Char('0'));
        }
    // The column also holds each line's name (a club's, "North-South"), in
    // bold: it is as wide as that too, so that no heading runs into the next.
    QString widest;
    for (const RankedLine &line : ranking.lines)
        if (!line.pairs.empty() && p.textWidth(line.name + QStringLiteral("  ")) > p.textWidth(widest))
            widest = line.name + QStringLiteral("  ");
    for (const RankedLine &line : ranking.lines)
        for (const RankedPair &r : line.pairs) {
            const QString text = PairNamesText(s, r.pair);
            if (p.textWidth(text) > p.textWidth(widest))
                widest = text;
        }
    p.setBold(false);
    auto addColumns = [&](double gap) {
        L.AddColumn(QStringLiteral("No."), numberSample, gap);
        L.AddColumn(QStringLiteral("Pair"), widest, gap);
        L.AddColumn(QStringLiteral("Imp"), scoreSample, gap);
        if (ranking.percentages)
            L.AddColumn(QStringLiteral("Pct"), QStringLiteral("00.00"), gap);
        L.AddColumn(QStringLiteral("RankCar"), QString(j.digits, QLatin1Char('0')), gap);
        L.AddColumn(QStringLiteral("RankOrd"), QStringLiteral("nd="), 0);
        L.AddColumn(QStringLiteral("Space"), QString(), 2 * gap);
    };
    int size = j.awaySize;
    if (teams) {
        // A match's ranking is printed at the away scores table's size.
        p.setFontSize(size);
        L.ClearColumns();
        addColumns(p.textWidth(QStringLiteral("2")));
    } else {
        size = FitColumns(L, 12, 8, addColumns);
    }
    j.w = L.ColumnsRight();
    CentreTable(p, j.w);
    if (!teams) {
        // A pairs session's first page: its heading over the ranking.
        p.CurrentY = 0;
        j.reprintHeadings();
    }

    p.setFontSize(14);
    p.setBold(true);
    j.emptyLine();
    L.PrintCentredAcross(j.w, std::nullopt, s.ScoreMethod.toUpper() + QStringLiteral(" SCORES"));
    p.setFontSize(size);
    p.setBold(false);
    j.emptyLine();

    if (s.PairOrder.upper() < s.NumPairs)
        s.PairOrder.redim(s.NumPairs);
    if (s.PairPosition.upper() < s.NumPairs)
        s.PairPosition.redim(s.NumPairs);
    for (const RankedLine &line : ranking.lines) {
        if (line.pairs.empty())
            continue;
        if (teams) {
            // A match's summary leaves each club's ranking in the session.
            int index = line.first;
            for (const RankedPair &r : line.pairs) {
                s.PairOrder(index++) = r.pair;
                s.PairPosition(r.pair) = r.place;
            }
            // The pairs with no place (the phantom, a pair that played no
            // board) take the club's last slots, without a place.
            for (int p = line.first; p <= line.last && index <= line.last; ++p)
                if (!ranking.find(p)) {
                    s.PairOrder(index++) = p;
                    s.PairPosition(p).clear();
                }
        }

        p.setBold(true);
        p.setItalic(false);
        j.needLines(3);
        j.openBox();
        const double y = p.CurrentY;
        L.PrintColLeft(QStringLiteral("Pair"), y, line.name);
        p.setBold(false);
        p.setItalic(true);
        L.PrintColRight(QStringLiteral("Imp"), y,
                        !teams ? QStringLiteral("Score") : Butler(s) ? QStringLiteral("IMP") : QStringLiteral("XIMP"));
        L.PrintColRight(QStringLiteral("Pct"), y, QStringLiteral("%"));
        L.PrintColRight(QStringLiteral("RankOrd"), y, QStringLiteral("Rank "));
        p.CurrentX = 0;
        p.CurrentY = y + p.textHeight();
        L.PrintRule(j.thin, j.w);
        p.setItalic(false);
        for (const RankedPair &r : line.pairs) {
            j.needLines(1);
            const double ry = p.CurrentY;
            L.PrintColRight(QStringLiteral("No."), ry, QString::number(r.pair));
            L.PrintColFitted(QStringLiteral("Pair"), ry, PairNamesText(s, r.pair));
            L.PrintColRight(QStringLiteral("Imp"), ry, scoreText(r));
            L.PrintColRight(QStringLiteral("Pct"), ry, RankedPercentText(r));
            L.PrintColRight(QStringLiteral("RankCar"), ry, FormatGeneralNumber(Val(r.place)));
            L.PrintColLeft(QStringLiteral("RankOrd"), ry, r.place.right(3));
            p.CurrentX = 0;
            p.CurrentY = ry + p.textHeight();
            L.PrintRule(1, j.w);
        }
        j.closeBox();
        j.emptyLine();
        p.CurrentX = 0;
    }
}

}  // namespace

void PrintPairsPages(SummaryJob &j)
{
    SessionState &s = j.s;
    PrintSurface &p = j.p;
    PrintLayout &L = j.L;
    const PairsRanking ranking = RankPairsAsShown(s, j.part);
    const bool teams = ranking.teamsMatch;

    if (teams) {
        // The ranking page of a match.
        p.newPage();
        p.setOrigin(p.originX(), 0);
        p.CurrentX = 0;
        p.CurrentY = 0;
        p.setFontName(QStringLiteral("Arial"));
        p.setFontSize(14);
        p.setBold(true);
        p.setItalic(false);
        j.reprintHeadings();
        p.setOrigin(0, p.originY());
        p.CurrentX = 0;
    }
    PrintRanking(j, ranking);

    // Every pair's result on every board; a result without boards (both
    // sessions of a pairs event combined) has none to print.
    if (s.NumBoards <= 0)
        return;
    const bool final = j.part == 0;
    const int columns = j.boardColumns();
    auto figure = [&](double v) { return BoardFigure(s, v); };
    // A board result as the traveller and the window show it.
    auto result = [&](int board, const Value &v) { return BoardResultText(s, board, v); };
    // The pair's total as the window's Total shows it: the ranked total (a
    // line's totals factored for boards some pairs did not play), not the
    // plain sum of its board results.
    const int totalDecimals = PairTotalDecimals(s);
    auto total = [&](int pair) {
        const RankedPair *r = ranking.find(pair);
        return r && r->placed ? RoundedFigureText(r->score, totalDecimals) : QString();
    };
    QString scoreSample = Butler(s) ? QStringLiteral("00") : QStringLiteral("0000");
    QString totalSample = QStringLiteral("Total");
    p.setFontName(QStringLiteral("Arial"));
    p.setFontSize(10);
    p.setBold(false);
    // A pairs session's columns are as wide as the widest figure in them
    // (aggregates and match points run longer than a match's IMPs).
    auto wider = [&](QString &sample, const QString &text) {
        if (p.textWidth(text) > p.textWidth(sample))
            sample = text;
    };
    for (int k = 1; k <= s.NumPairs && !teams; ++k) {
        for (int b = 1; b <= s.NumBoards; ++b) {
            const Value v = CellOf(s.PairBoardResult, b, k);
            if (!v.isEmpty() && !v.isNull())
                wider(scoreSample, result(b, v));
        }
        for (int h = 1; h <= 2; ++h)
            wider(totalSample, figure(CellOf(s.ButlerTotals, k, h)));
        wider(totalSample, total(k));
    }
    const int size = FitColumns(L, 10, 8, [&](double g) {
        L.AddColumn(QStringLiteral("No."), QStringLiteral("00."), 0);
        for (int k = 1; k <= columns; ++k)
            L.AddColumn(Num(QStringLiteral("Bd"), k), scoreSample, g);
        L.AddColumn(QStringLiteral("Half"), totalSample, g);
        if (final)
            L.AddColumn(QStringLiteral("Total"), totalSample, g);
    });
    j.w = L.ColumnsRight();
    CentreTable(p, j.w);
    p.setFontSize(size);
    j.emptyLine();
    const auto halves = j.halves();
    for (int i = 0; i < j.halfCount(); ++i) {
        const int h = halves[static_cast<std::size_t>(i)];
        const bool lastOfFinal = final && i == 1;
        j.needLines(3);
        p.setItalic(true);
        const double y = p.CurrentY;
        for (int k = 1; k <= j.boardsInHalf(h); ++k)
            L.PrintColRight(Num(QStringLiteral("Bd"), k), y, QString::number(j.boardOf(h, k)));
        L.PrintColRight(QStringLiteral("Half"), y, Num(QStringLiteral("H"), h));
        if (lastOfFinal)
            L.PrintColRight(QStringLiteral("Total"), y, QStringLiteral("Total"));
        p.CurrentX = 0;
        p.CurrentY = y + p.textHeight();
        p.setItalic(false);
        for (int k = 1; k <= s.NumPairs; ++k) {
            if (!teams && k == s.Phantom)
                continue;
            j.needLines(1);
            L.PrintRule(1, j.w);
            const double ry = p.CurrentY;
            L.PrintColRight(QStringLiteral("No."), ry, QString::number(k) + QStringLiteral("."));
            for (int c = 1; c <= j.boardsInHalf(h); ++c) {
                const Value v = CellOf(s.PairBoardResult, j.boardOf(h, c), k);
                if (!v.isEmpty() && !v.isNull())
                    L.PrintColRight(Num(QStringLiteral("Bd"), c), ry, result(j.boardOf(h, c), v));
            }
            L.PrintColRight(QStringLiteral("Half"), ry, figure(CellOf(s.ButlerTotals, k, h)));
            if (lastOfFinal)
                L.PrintColRight(QStringLiteral("Total"), ry, total(k));
            p.CurrentX = 0;
            p.CurrentY = ry + p.textHeight();
        }
        j.emptyLine();
    }
}
