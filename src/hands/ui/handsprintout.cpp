// The hand-record page layout.
#include "hands/ui/handsprintout.h"

#include "core/appcontext.h"
#include "core/prompter.h"
#include "core/scoretables.h"
#include "core/textutil.h"
#include "engine/sessionstate.h"
#include "hands/handrecords.h"
#include "hands/handsheet.h"
#include "platform/printlayout.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

// The whole quotient a \ b of the page layout: each side rounded to a whole
// number first, then divided with the remainder dropped.
long long WholeQuotient(double a, double b)
{
    // Rounding comes before dividing: 10.6 by 3.4 becomes 11 by 3 and gives 3. A divisor that
    // rounds to zero, such as 0.4, gives 0 instead of a division by zero.
    const long long d = static_cast<long long>(RoundHalfEven(b));
    if (d == 0)
        return 0;
    return static_cast<long long>(RoundHalfEven(a)) / d;
}

void UseArial(PrintSurface &p, double size)
{
    // Sets font, size and weight together, so it also undoes a switch to the symbol font or to
    // bold.
    p.setFontName(QStringLiteral("Arial"));
    p.setFontSize(size);
    p.setBold(false);
}

// The four suits of one hand from (x, y): each suit symbol raised a little,
// then the cards in bold straight after it.
void PrintHandDiagram(PrintSurface &p, const HandDiagram &d, int first, double x, double y)
{
    // The caller sets the size beforehand; it is kept here because each suit switches fonts twice.
    const double size = p.fontSize();
    double top = y;
    for (int suit = 0; suit < 4; ++suit) {
        p.CurrentX = x;
        p.setFontName(QStringLiteral("symbol"));
        // The symbol font holds the suits at consecutive codes, from 170 for spades down to 167
        // for clubs.
        const QString symbol(QChar(170 - suit));
        p.CurrentY = top - p.textHeight(symbol) / 10;
        p.print(symbol, false);
        UseArial(p, size);
        // Back from the raised position, so the cards stand on the line's own height; CurrentX
        // already lies after the symbol.
        p.CurrentY = top;
        p.setBold(true);
        // SuitCards holds four suits per hand, so first is 0 for North, 4 for East, 8 for South
        // and 12 for West.
        p.print(d.SuitCards[static_cast<std::size_t>(first + suit)], true);
        p.setBold(false);
        // Printing the cards ended the line, so CurrentY is now the top of the next suit.
        top = p.CurrentY;
    }
}

// The width of one hand's diagram at `size`: its widest line, suit symbol
// and bold cards together.
double DiagramWidth(PrintSurface &p, const HandDiagram &d, int first, double size)
{
    double widest = 0;
    for (int suit = 0; suit < 4; ++suit) {
        p.setFontName(QStringLiteral("symbol"));
        p.setFontSize(size);
        double w = p.textWidth(QString(QChar(170 - suit)));
        UseArial(p, size);
        p.setBold(true);
        const QString &cards = d.SuitCards[static_cast<std::size_t>(first + suit)];
        // A void is measured as the dash that PrintCell will print, because the widths are taken
        // before the dashes are filled in.
        w += p.textWidth(cards.isEmpty() ? QStringLiteral("-") : cards);
        p.setBold(false);
        widest = std::max(widest, w);
    }
    return widest;
}

QString DealerAndVulnerability(int board)
{
    // Board 1 gives index 0, North, and board 5 North again. Adding 4 keeps the index from going
    // negative: board 0 gives 3, West.
    return QString(QStringLiteral("NESW")[((board - 1) % 4 + 4) % 4]) + "/" + VulNameShort(BoardVulnerability(board));
}

// The double-dummy block of one cell, its best scores, and the par line.
void PrintDoubleDummy(PrintLayout &layout, const SessionState &s, const DealRecord &rec, int board,
                      const HandsGrid &g, bool includeStats)
{
    PrintSurface &p = *layout.printer();
    UseArial(p, g.S - 2);
    const double w2 = p.textWidth(QStringLiteral("1"));
    const double h2 = p.textHeight(QStringLiteral("1"));
    // The block keeps to the cell's right edge.
    const double c3 = g.cellWidth - w2;
    // The columns count back from the right edge in figure widths. With a cell 400 wide and
    // figures 10 wide, c2 is 380, c1 350 and c0 330; PlaceHands reserves those seven widths, so
    // the two must change together.
    const double c2 = g.cellWidth - 2 * w2;
    const double c1 = c2 - 3 * w2;
    const double c0 = c1 - 2 * w2;
    const bool dealer4 = s.HandSource == QLatin1String("D4");
    // Boards beyond the session's last one have no results, so they get no "a" row.
    const bool actual = includeStats && board <= s.NumBoards;

    if (s.DDLoaded == -1) {
        struct Half {
            double top;
            const char *seat1, *seat2;
            int player1, player2;
            bool northSouth;
        };
        // At larger sizes a full East-West half (with its "a" row) would run
        // into the par line: it then moves up just enough to clear it.
        double ewTop = 7.5 * g.H;
        // Seven rows are the seat heading, five denominations and the best score; the "a" row
        // makes eight. Rows are 0.8 of a text height apart, and the last one needs its full
        // height.
        const int rows = 7 + (actual ? 1 : 0);
        const double ewBottom = ewTop + (rows - 1) * 0.8 * h2 + h2;
        if (s.OptimumLoaded == -1 && ewBottom > g.cellHeight - g.H)
            ewTop -= ewBottom - (g.cellHeight - g.H);
        // DDTricks is indexed North, South, East, West, unlike the hand diagrams, which run North,
        // East, South, West.
        const Half halves[2] = {{0.5 * h2, "N", "S", 0, 1, true}, {ewTop, "W", "E", 3, 2, false}};
        for (const Half &half : halves) {
            double y = half.top;
            layout.PrintCentred(c1, y, QLatin1String(half.seat1));
            layout.PrintCentred(c2, y, QLatin1String(half.seat2));
            // Counts down so that notrump comes first and clubs last.
            for (int st = 4; st >= 0; --st) {
                y += 0.8 * h2;
                layout.PrintCentred(c0, y, QString(QStringLiteral("CDHSN")[st]));
                layout.PrintCentred(c1, y, DDFigureText(rec.DDTricks[static_cast<std::size_t>(half.player1)]
                                                                  [static_cast<std::size_t>(st)], dealer4));
                layout.PrintCentred(c2, y, DDFigureText(rec.DDTricks[static_cast<std::size_t>(half.player2)]
                                                                  [static_cast<std::size_t>(st)], dealer4));
            }
            y += 0.8 * h2;
            // Only the label depends on the statistics choice; the theoretical best score is
            // printed either way, or left blank when there is none.
            if (includeStats)
                layout.PrintCentred(c0, y, QStringLiteral("t"));
            const auto best = TheoreticalBest(rec, board, half.northSouth);
            layout.PrintCentred((c1 + c2) / 2, y, best ? QString::number(*best) : QString());
            if (actual) {
                y += 0.8 * h2;
                layout.PrintCentred(c0, y, QStringLiteral("a"));
                const auto got = ActualBest(s, board, half.northSouth);
                layout.PrintCentred((c1 + c2) / 2, y, got ? QString::number(*got) : QString());
            }
        }
    }
    // The par line has its own flag and appears even when the double-dummy table is not loaded.
    if (s.OptimumLoaded == -1)
        layout.PrintRight(c3, g.cellHeight - g.H, "Par: " + rec.OptimumScore);
}

const DealRecord &RecordOf(const SessionState &s, int board)
{
    // A board without a record gets this shared empty one. It is static, so the returned reference
    // stays valid after the call.
    static const DealRecord none;
    const DealRecord *rec = HandRecordOf(s, board);
    return rec ? *rec : none;
}

void PrintCell(PrintLayout &layout, SessionState &s, int board, const HandsGrid &g, bool includeStats,
               HandTotals &totals)
{
    // Coordinates here are relative to the cell, so the caller must have moved the origin to the
    // cell's top left corner.
    PrintSurface &p = *layout.printer();
    const DealRecord *rec = &RecordOf(s, board);
    HandDiagram d = DiagramOf(rec->Deal);
    // Totals and placing see the cards as dealt; the dashes for voids are put in afterwards, for
    // printing only.
    totals.add(d);
    const HandPlaces at = PlaceHands(p, d, board, g.S, s.DDLoaded == -1);
    for (QString &suit : d.SuitCards)
        if (suit.isEmpty())
            suit = QStringLiteral("-");

    // PlaceHands leaves the font at the size it last measured, so it has to be set again. The
    // hands start at 0.5, 4.5 and 8.5 line heights and take four lines each, which puts South's
    // end at 12.5.
    UseArial(p, g.S);
    PrintHandDiagram(p, d, 0, at.northX, g.H / 2);
    PrintHandDiagram(p, d, 4, at.eastX, 4.5 * g.H);
    PrintHandDiagram(p, d, 8, at.southX, 8.5 * g.H);
    PrintHandDiagram(p, d, 12, at.westX, 4.5 * g.H);

    UseArial(p, g.S - 1);
    const double w1 = p.textWidth(QStringLiteral("1"));
    layout.PrintAt(w1 / 2, g.H / 2, QString::number(board) + ".");
    layout.PrintAt(w1 / 2, std::nullopt, DealerAndVulnerability(board));

    // The points as a small compass.
    const double line = p.textHeight(QStringLiteral("1"));
    double y = 9 * g.H;
    // HandHCP runs North, East, South, West. The centres 3.5, 2 and 5 are repeated in PlaceHands,
    // which keeps South clear of these figures.
    layout.PrintCentred(3.5 * w1, y, QString::number(d.HandHCP[0]));
    y += line;
    layout.PrintCentred(2 * w1, y, QString::number(d.HandHCP[3]));
    layout.PrintCentred(5 * w1, y, QString::number(d.HandHCP[1]));
    y += line;
    layout.PrintCentred(3.5 * w1, y, QString::number(d.HandHCP[2]));

    // Either flag is enough, as the block decides for itself which of its parts to print.
    if (s.DDLoaded == -1 || s.OptimumLoaded == -1)
        PrintDoubleDummy(layout, s, *rec, board, g, includeStats);

    p.setLineWidth(6);
    layout.PrintBox(0, 0, g.cellWidth, g.cellHeight);
}

}  // namespace

QString NoHandsInRangeText(int first, int last)
{
    return "There are no hand records for boards " + QString::number(first) + " to " + QString::number(last);
}

HandPlaces PlaceHands(PrintSurface &p, const HandDiagram &d, int board, double size, bool doubleDummy)
{
    HandPlaces at;
    UseArial(p, size);
    const double W = p.textWidth(QStringLiteral("AKQJT98765432"));
    const double wA = p.textWidth(QStringLiteral("A"));
    const double gap = wA / 2;

    // The board number and dealer sit left of North; the points compass left
    // of South.
    UseArial(p, size - 1);
    // Measured one size smaller because PrintCell prints the board label and the points at that
    // size.
    const double w1 = p.textWidth(QStringLiteral("1"));
    const double labels = w1 / 2 + std::max(p.textWidth(QString::number(board) + "."),
                                            p.textWidth(DealerAndVulnerability(board)));
    double points = 0;
    for (int h = 0; h < 4; ++h) {
        const double centre = h == 1 ? 5 * w1 : h == 3 ? 2 * w1 : 3.5 * w1;
        points = std::max(points, centre + p.textWidth(QString::number(d.HandHCP[static_cast<std::size_t>(h)])) / 2);
    }

    // The double-dummy block's room at the right: its row labels are
    // centred seven figure widths in from the edge.
    double block = gap;
    if (doubleDummy) {
        UseArial(p, size - 2);
        double label = 0;
        for (const QChar c : QStringLiteral("NSEWCDHta"))
            label = std::max(label, p.textWidth(QString(c)));
        // Half a label is added because the row labels are centred on their column. Figures 10
        // wide, a label 12 wide and a gap of 8 reserve 84.
        block = 7 * p.textWidth(QStringLiteral("1")) + label / 2 + gap;
    }

    at.westX = wA;
    at.northX = std::max(W / 2, labels + gap);
    at.southX = std::max(W / 2, points + gap);
    // East starts after West's widest line, so a long suit in West pushes East to the right
    // instead of being overprinted.
    at.eastX = std::max(W, at.westX + DiagramWidth(p, d, 12, size) + gap);
    // North, East and South can each meet the double-dummy block, so each is given room for it.
    // West needs no term of its own, since East already starts beyond it.
    at.width = std::max({2 * W, at.northX + DiagramWidth(p, d, 0, size) + block,
                         at.eastX + DiagramWidth(p, d, 4, size) + block,
                         at.southX + DiagramWidth(p, d, 8, size) + block});
    return at;
}

bool RangeHoldsDeal(const SessionState &s, int first, int last)
{
    // The range is cut to the records that exist; a range that is reversed or lies wholly outside
    // them gives false.
    for (int b = std::max(first, 0); b <= std::min(last, HandsUpperBound(s)); ++b)
        if (!RecordOf(s, b).Deal.isEmpty())
            return true;
    return false;
}

HandsGrid FitHandsGrid(PrintSurface &p, int n, int pageCount, bool optimumLoaded, bool includeStats,
                       const std::function<double(double size)> &widthNeeded)
{
    HandsGrid g;
    // The hands end at 12.5 line heights. The taller cell puts the par line, one height above the
    // bottom, exactly there: 13.5 less 1.
    const double rows = optimumLoaded ? 13.5 : 13;
    UseArial(p, 14);
    g.A = p.textHeight(QStringLiteral("A"));
    UseArial(p, 10);
    // Room for the totals line, and for the legend below it when statistics are included.
    g.A += (includeStats ? 2 : 1) * p.textHeight(QStringLiteral("A"));
    const double SW = p.pageWidth();
    const double SH = p.pageHeight();
    // Cells wanted per page, with halves rounded to the even number: 25 boards on 2 pages give 13,
    // while 24 boards give 12.5 and so 12. A page count below 1 is taken as 1.
    const long long wanted = static_cast<long long>(RoundHalfEven(static_cast<double>(n + 1) / std::max(1, pageCount)));

    // Writes straight into g, so the size measured last is the one the grid keeps.
    auto measure = [&](double size) {
        UseArial(p, size);
        g.S = size;
        g.W = p.textWidth(QStringLiteral("AKQJT98765432"));
        g.H = p.textHeight(QStringLiteral("A"));
        g.cellHeight = rows * g.H;
        g.cellWidth = 2 * g.W;
        if (widthNeeded)
            g.cellWidth = std::max(g.cellWidth, widthNeeded(size));
    };
    bool found = false;
    // Tries 16 points down to 4 in half points and stops at the first size that fits, which is the
    // largest. Counting in whole tenths keeps the steps exact.
    for (int tenths = 160; tenths >= 40 && !found; tenths -= 5) {
        measure(tenths / 10.0);
        found = WholeQuotient(SH - g.A, g.cellHeight) * WholeQuotient(SW, g.cellWidth) >= wanted;
    }
    if (!found)
        measure(4);

    // At least one column, even when a single cell is wider than the page; the divisions below
    // rely on it.
    g.C = static_cast<int>(std::max(1LL, WholeQuotient(SW, g.cellWidth)));
    g.mx = (SW - g.cellWidth * g.C) / 2;
    // Rounds the rows up: 13 cells in 3 columns give 12 / 3 + 1 = 5 rows, and 12 cells give 4. The
    // lower limit keeps one row when no cells are wanted.
    g.R = static_cast<int>(std::max(0LL, (wanted - 1) / g.C) + 1);
    g.P = g.C * g.R;
    g.my = (SH - (g.A + g.R * g.cellHeight)) / 2;
    return g;
}

// Works in two passes: the diagrams of the chosen boards are first measured to find one grid for
// the whole job, then each board is drawn into its cell while the totals build up for the closing
// line. The result is false when there is no printer or nothing to print, otherwise what EndDoc
// reports.
bool PrintHands(PrintLayout &layout, SessionState &s, const HandsPrintChoice &choice, const QString &heading)
{
    if (!layout.printer())
        return false;
    const QList<int> boards = BoardsToPrint(s, choice.FirstBoard, choice.LastBoard, choice.PrintAllBoards);
    // Only a choice limited to played boards stops here; printing all boards goes on even with an
    // empty list.
    if (!choice.PrintAllBoards && boards.isEmpty()) {
        if (App().prompter)
            App().prompter->message(QStringLiteral("No results have been entered"));
        return false;
    }
    PrintSurface &p = *layout.printer();
    const int pageCount = std::max(1, choice.PageCount);
    p.setOrigin(0, 0);
    p.CurrentX = 0;
    p.CurrentY = 0;
    // Every cell as wide as the widest board's hands need.
    std::vector<HandDiagram> diagrams;
    for (int b : boards)
        diagrams.push_back(DiagramOf(RecordOf(s, b).Deal));
    const bool doubleDummy = s.DDLoaded == -1;
    const auto widthNeeded = [&](double size) {
        double widest = 0;
        // diagrams and boards share the same index, so each deal is measured with its own board
        // label.
        for (std::size_t i = 0; i < diagrams.size(); ++i)
            widest = std::max(widest, PlaceHands(p, diagrams[i], boards[static_cast<qsizetype>(i)], size,
                                                 doubleDummy).width);
        return widest;
    };
    const HandsGrid g = FitHandsGrid(p, static_cast<int>(boards.size()), pageCount, s.OptimumLoaded == -1,
                                     choice.IncludeStats, widthNeeded);

    // The heading once, centred over the grid; every page's first row starts
    // below its room.
    p.setOrigin(g.mx, g.my);
    UseArial(p, 14);
    layout.PrintCentred(g.C * g.cellWidth / 2, 0, heading);
    // The heading's height is read while its 14 point font is still set. Later pages use the same
    // top although they carry no heading.
    const double top = g.my + p.textHeight(heading);

    HandTotals totals;
    int page = 1;
    int onPage = 0;
    for (int i = 0; i < boards.size(); ++i) {
        // The page is turned only when another board is waiting, so a last page that is exactly
        // full is not followed by an empty one from here.
        if (onPage == g.P) {
            // A full grid: the next board starts a new page.
            p.newPage();
            ++page;
            onPage = 0;
        }
        // Cells fill row by row: with 3 columns, the eighth board of a page has onPage 7 and goes
        // to column 1 of row 2, both counted from 0.
        const int col = onPage % g.C;
        const int row = onPage / g.C;
        p.setOrigin(g.mx + col * g.cellWidth, top + row * g.cellHeight);
        PrintCell(layout, s, boards[i], g, choice.IncludeStats, totals);
        ++onPage;
    }
    // A page count larger than needed leaves the statistics line a page of its own.
    if (onPage == g.P && page < pageCount) {
        p.newPage();
        ++page;
        onPage = 0;
    }

    // Rows begun on this page, a partly filled one included: 7 boards in 3 columns give 3. On a
    // fresh page it is 0, and the totals go to the top of the grid.
    const int rowsUsed = onPage > 0 ? (onPage - 1) / g.C + 1 : 0;
    p.setOrigin(g.mx, top);
    UseArial(p, 10);
    // Printed after the last cell because PrintCell adds each board to the totals as it draws it.
    layout.PrintAt(0, rowsUsed * g.cellHeight, totals.line());
    if (choice.IncludeStats) {
        UseArial(p, 8);
        layout.PrintAt(0, std::nullopt, QStringLiteral("t = theoretical best score: a = actual best score in this session"));
    }
    // A job not written whole was told by the layout.
    return layout.EndDoc();
}
