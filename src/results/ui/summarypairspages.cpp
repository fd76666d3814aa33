// The second half of the printed results summary: the away pairs' table
// scores board by board, then on a new page each club's pairs ranked by their
// Butler or cross-IMP totals, and every pair's result on every board.
#include "core/textutil.h"
#include "engine/ranking.h"
#include "engine/sessionstate.h"
#include "platform/printlayout.h"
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
                      [&](int b) { return FormatNumber(CellOf(s.ButlerDatum, b, 1), Signed); });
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

void PrintPairsPages(SummaryJob &j)
{
    SessionState &s = j.s;
    PrintSurface &p = j.p;
    PrintLayout &L = j.L;
    const bool butler = Butler(s);
    const QString scoreFormat = butler ? QStringLiteral("0") : QStringLiteral("#.0");
    const QString scoreSample = butler ? QStringLiteral("00") : QStringLiteral("0000");

    // The ranking page.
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
    QString widest;
    for (int pair = 1; pair <= s.NumPairs; ++pair) {
        const QString text = PairNamesText(s, pair);
        if (p.textWidth(text) > p.textWidth(widest))
            widest = text;
    }
    p.setFontSize(j.awaySize);
    p.setBold(false);
    const double gap = p.textWidth(QStringLiteral("2"));
    L.ClearColumns();
    L.AddColumn(QStringLiteral("No."), QStringLiteral("00"), gap);
    L.AddColumn(QStringLiteral("Pair"), widest, gap);
    L.AddColumn(QStringLiteral("Imp"), scoreSample, gap);
    L.AddColumn(QStringLiteral("RankCar"), QString(j.digits, QLatin1Char('0')), gap);
    L.AddColumn(QStringLiteral("RankOrd"), QStringLiteral("nd="), 0);
    L.AddColumn(QStringLiteral("Space"), QString(), 2 * gap);
    j.w = L.ColumnsRight();
    CentreTable(p, j.w);

    p.setFontSize(14);
    p.setBold(true);
    j.emptyLine();
    L.PrintCentredAcross(j.w, std::nullopt, s.ScoreMethod.toUpper() + QStringLiteral(" SCORES"));
    p.setFontSize(j.awaySize);
    p.setBold(false);
    j.emptyLine();

    const int half = std::clamp(s.HalfShown, 0, 2);
    Array1<float> scores;
    scores.redim(std::max(0, s.NumPairs));
    for (int pair = 1; pair <= s.NumPairs; ++pair)
        scores(pair) = CellOf(s.ButlerTotals, pair, half);
    if (s.PairOrder.upper() < s.NumPairs)
        s.PairOrder.redim(s.NumPairs);
    if (s.PairPosition.upper() < s.NumPairs)
        s.PairPosition.redim(s.NumPairs);
    for (int side : {1, 2}) {
        const int first = (side - 1) * s.NumTables + 1;
        const int last = first + s.NumTables - 1;
        if (last > s.NumPairs || first > last)
            continue;
        RankScores(first, last, scores, s.PairOrder, s.PairPosition, 1);

        p.setBold(true);
        p.setItalic(false);
        j.needLines(3);
        j.openBox();
        const double y = p.CurrentY;
        L.PrintColLeft(QStringLiteral("Pair"), y, s.TeamNames[side]);
        p.setBold(false);
        p.setItalic(true);
        L.PrintColRight(QStringLiteral("Imp"), y, butler ? QStringLiteral("IMP") : QStringLiteral("XIMP"));
        L.PrintColRight(QStringLiteral("RankOrd"), y, QStringLiteral("Rank "));
        p.CurrentX = 0;
        p.CurrentY = y + p.textHeight();
        L.PrintRule(j.thin, j.w);
        p.setItalic(false);
        for (int i = first; i <= last; ++i) {
            const int pair = s.PairOrder(i);
            const QString place = CellOf(s.PairPosition, pair);
            j.needLines(1);
            const double ry = p.CurrentY;
            L.PrintColRight(QStringLiteral("No."), ry, QString::number(pair));
            L.PrintColFitted(QStringLiteral("Pair"), ry, PairNamesText(s, pair));
            L.PrintColRight(QStringLiteral("Imp"), ry, FormatNumber(scores(pair), scoreFormat));
            L.PrintColRight(QStringLiteral("RankCar"), ry, FormatGeneralNumber(Val(place)));
            L.PrintColLeft(QStringLiteral("RankOrd"), ry, place.right(3));
            p.CurrentX = 0;
            p.CurrentY = ry + p.textHeight();
            L.PrintRule(1, j.w);
        }
        j.closeBox();
        j.emptyLine();
        p.CurrentX = 0;
    }

    // Every pair's result on every board.
    const bool final = s.HalfShown == 0;
    const int columns = j.boardColumns();
    p.setFontName(QStringLiteral("Arial"));
    p.setBold(false);
    const int size = FitColumns(L, 10, 8, [&](double g) {
        L.AddColumn(QStringLiteral("No."), QStringLiteral("00."), 0);
        for (int k = 1; k <= columns; ++k)
            L.AddColumn(Num(QStringLiteral("Bd"), k), scoreSample, g);
        L.AddColumn(QStringLiteral("Half"), QStringLiteral("Total"), g);
        if (final)
            L.AddColumn(QStringLiteral("Total"), QStringLiteral("Total"), g);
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
            j.needLines(1);
            L.PrintRule(1, j.w);
            const double ry = p.CurrentY;
            L.PrintColRight(QStringLiteral("No."), ry, QString::number(k) + QStringLiteral("."));
            for (int c = 1; c <= j.boardsInHalf(h); ++c) {
                const Value v = CellOf(s.PairBoardResult, j.boardOf(h, c), k);
                if (!v.isEmpty() && !v.isNull())
                    L.PrintColRight(Num(QStringLiteral("Bd"), c), ry, FormatNumber(v.toDouble(), scoreFormat));
            }
            L.PrintColRight(QStringLiteral("Half"), ry, FormatNumber(CellOf(s.ButlerTotals, k, h), scoreFormat));
            if (lastOfFinal)
                L.PrintColRight(QStringLiteral("Total"), ry, FormatNumber(CellOf(s.ButlerTotals, k, 0), scoreFormat));
            p.CurrentX = 0;
            p.CurrentY = ry + p.textHeight();
        }
        j.emptyLine();
    }
}
