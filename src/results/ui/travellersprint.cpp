/*
 * Prints a grid of equal blocks, one for each board, by moving the print origin and using a single
 * set of columns for all of them. The traveller texts are scanned first to decide which columns
 * are needed, and the page width then gives the number of blocks side by side. The columns are
 * measured in the body font, so it has to be set before they are added and again after the larger
 * heading. A failure while printing is reported, and the job is still ended.
 */
#include "results/ui/travellersprint.h"

#include "core/errorreport.h"
#include "core/settingsstore.h"
#include "core/textutil.h"
#include "engine/contractscore.h"
#include "engine/sessionstate.h"
#include "platform/printlayout.h"
#include "results/figures.h"
#include "results/printedtexts.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <stdexcept>

namespace {

QString Trimmed(const QString &t) { return t.trimmed(); }

// The pair's scored result on the board, as the traveller shows it, in the
// column pair of its side: whole numbers end at the first column, a
// decimal's point starts at the second, and an aggregate always ends at the
// second.
void PrintResult(const SessionState &s, PrintLayout &layout, int board, int pair, double y, const QString &whole,
                 const QString &decimal)
{
    if (!s.PairBoardResult.inRange(board, pair))
        return;
    const Value &v = s.PairBoardResult(board, pair);
    // A missing or non-numeric result leaves the cell blank.
    if (v.isEmpty() || v.isNull() || !v.isNumeric())
        return;
    const QString text = BoardResultText(s, board, Value(v.toDouble()));
    // Right-aligned in the second column, the ".5" of "12.5" fills that column, so its 12 lines up
    // with a whole 12 ending at the first.
    const bool decimals = s.ScoreMethod == QLatin1String("Aggregate") || text.contains(QLatin1Char('.'));
    layout.PrintColRight(decimals ? decimal : whole, y, text);
}

QString ResultHeading(const SessionState &s)
{
    if (s.ScoreMethod == QLatin1String("Butler"))
        return QStringLiteral("IMPs   ");
    if (s.ScoreMethod == QLatin1String("Aggregate"))
        return QStringLiteral("Points");
    // Cross-IMPs are named as the results window names them.
    if (s.ScoreMethod == QLatin1String("Cross-Imp"))
        return QStringLiteral("XIMP");
    // Any method not named above is headed as match points.
    return QStringLiteral("MatchPts");
}

}  // namespace

PageOrientation StoredTravellerOrientation()
{
    const QString stored = GetSetting(OldAppName, QStringLiteral("TeamsOrient"), QStringLiteral("3"),
                                      QStringLiteral("1"));
    // Only "2" gives landscape; the default "1" and any other stored text give portrait.
    return stored.trimmed() == QLatin1String("2") ? PageOrientation::Landscape : PageOrientation::Portrait;
}

bool PrintTravellers(const SessionState &s, PrintLayout &layout, const PrintStatus &status)
{
    // The callback may be empty, and calling an empty std::function would throw.
    auto show = [&](const QString &text) {
        if (status)
            status(text);
    };
    show(QStringLiteral("Printing Travellers"));
    // The layout must already have a printer: it is dereferenced here, outside the try block.
    PrintSurface &p = *layout.printer();
    try {
        // One contract or lead on any board gives that column to every traveller, so all blocks
        // keep the same width.
        bool anyContract = false;
        bool anyLead = false;
        for (int b = 1; b <= s.NumBoards; ++b)
            for (int r = 1; r <= s.TravRows; ++r) {
                if (!s.TravText.inRange(b, r, 3))
                    continue;
                anyContract = anyContract || !s.TravText(b, r, 0).isEmpty();
                anyLead = anyLead || !s.TravText(b, r, 3).isEmpty();
            }

        p.setOrientation(StoredTravellerOrientation());
        p.setOrigin(0, 0);
        p.CurrentX = 0;
        p.CurrentY = 0;
        p.setFontName(QStringLiteral("Arial"));
        p.setFontSize(9);
        p.setBold(false);
        p.setItalic(false);
        // These widths depend on the font set just above and serve as units for the gaps.
        const double d = p.textWidth(QStringLiteral("1"));
        const double a = p.textWidth(QStringLiteral("A"));

        layout.ClearColumns();
        layout.AddColumn(QStringLiteral("NS"), QStringLiteral("111"), 0);
        layout.AddColumn(QStringLiteral("EW"), QStringLiteral("111"), a);
        if (anyContract) {
            layout.AddColumn(QStringLiteral("Contract"), QStringLiteral("Contract"), a);
            layout.AddColumn(QStringLiteral("By"), QStringLiteral("By"), a);
        }
        if (anyLead)
            layout.AddColumn(QStringLiteral("Lead"), QStringLiteral("Lead"), a);
        layout.AddColumn(QStringLiteral("NS+"), QStringLiteral("11111"), 0);
        layout.AddColumn(QStringLiteral("EW+"), QStringLiteral("11111"), 0);
        // The whole-number column and its decimal column are added with no gap, so that a
        // decimal's point follows directly on the whole part.
        layout.AddColumn(QStringLiteral("MPNS"), QStringLiteral("1111"), 0);
        layout.AddColumn(QStringLiteral("MPNS."), QStringLiteral(".0"), 0);
        layout.AddColumn(QStringLiteral("MPEW"), QStringLiteral("1111"), 0);
        layout.AddColumn(QStringLiteral("MPEW."), QStringLiteral(".0"), 0);

        const double pageW = p.pageWidth();
        const double pageH = p.pageHeight();
        const double g = 3 * d;
        const double w = layout.ColumnsRight();
        const double pitch = w + g;
        // A page narrower than one traveller still gets one across.
        const int across = std::max(1, static_cast<int>(std::floor((pageW + g) / pitch)));
        const double used = across * pitch - g;
        const double margin = std::max(0.0, (pageW - used) / 2);
        p.setOrigin(margin, 0);

        // Printed once, before the loop, so later pages carry no heading.
        p.setFontSize(14);
        p.setBold(true);
        layout.PrintCentredAcross(used, 0, Options().ClubName.toUpper());
        layout.PrintCentredAcross(used, std::nullopt, SessionTitleLine(s));
        if (s.NumSessions == 2)
            layout.PrintCentredAcross(used, std::nullopt, QStringLiteral("SESSION ") + QString::number(s.CurSession));

        p.setFontSize(9);
        p.setBold(false);
        const double h = p.textHeight(QStringLiteral("A"));
        // The first line stays blank, then come the board number, the column headings and the
        // rows. With 8 rows the block is 11 lines and the last row is printed at 10 * h.
        const double block = h * (s.TravRows + 3);
        double bx = margin;
        // The first row of blocks starts below the heading; later pages start at 0.
        double by = p.CurrentY;
        const bool butler = s.ScoreMethod == QLatin1String("Butler");
        const QString resultHeading = ResultHeading(s);

        for (int b = 1; b <= s.NumBoards; ++b) {
            show(QStringLiteral("Board ") + QString::number(b));
            // by changes only when a row of blocks is full, so for blocks that fit on a page the
            // turn comes at the start of a row.
            if (by + block > pageH) {
                p.newPage();
                by = 0;
            }
            // Column positions and the y values below count from this corner, which is why one set
            // of columns serves every block.
            p.setOrigin(bx, by);
            layout.PrintColLeft(QStringLiteral("NS"), h, QStringLiteral(" BOARD ") + QString::number(b));
            if (const QString datum = ButlerDatumText(s, b); butler && !datum.isEmpty())
                layout.PrintColRight(QStringLiteral("MPEW."), h, QStringLiteral("Datum ") + datum);
            const double yh = 2 * h;
            layout.PrintColRight(QStringLiteral("NS"), yh, QStringLiteral("NS"));
            layout.PrintColRight(QStringLiteral("EW"), yh, QStringLiteral("EW"));
            // The Contract, By and Lead headings are printed even if the scan left those columns
            // out, so this relies on the layout accepting such names.
            layout.PrintColLeft(QStringLiteral("Contract"), yh, QStringLiteral("Contract"));
            layout.PrintColCentre(QStringLiteral("By"), yh, QStringLiteral("By"));
            layout.PrintColLeft(QStringLiteral("Lead"), yh, QStringLiteral("Lead"));
            layout.PrintColRight(QStringLiteral("NS+"), yh, QStringLiteral("NS+"));
            layout.PrintColRight(QStringLiteral("EW+"), yh, QStringLiteral("EW+"));
            layout.PrintColRight(QStringLiteral("MPEW"), yh, resultHeading);

            for (int r = 1; r <= s.TravRows; ++r) {
                const double y = (r + 2) * h;
                // A row outside the table is left blank; the rows after it keep their places.
                if (!s.TravPairs.inRange(b, r, 2))
                    continue;
                // The sign is dropped, as both the printed number and the result lookup need the
                // plain pair number.
                const int ns = std::abs(s.TravPairs(b, r, 1));
                const int ew = std::abs(s.TravPairs(b, r, 2));
                layout.PrintColRight(QStringLiteral("NS"), y, QString::number(ns));
                // With two winners the EW pairs are shown numbered from 1 again: at 10 tables,
                // pair 13 prints as 3. The result lookup below still needs the full number 13.
                layout.PrintColRight(QStringLiteral("EW"), y,
                                     QString::number(s.Winners == 2 ? ew - s.NumTables : ew));
                const QString contract = s.TravText(b, r, 0) + s.TravText(b, r, 2);
                if (!contract.isEmpty())
                    layout.PrintColSuits(QStringLiteral("Contract"), y, contract);
                if (!s.TravText(b, r, 1).isEmpty())
                    layout.PrintColCentre(QStringLiteral("By"), y, s.TravText(b, r, 1));
                if (!s.TravText(b, r, 3).isEmpty())
                    layout.PrintColSuits(QStringLiteral("Lead"), y, s.TravText(b, r, 3));
                QString nsText, ewText;
                GetScoreTexts(nsText, ewText, s.TravScore(b, r, 1), s.TravScore(b, r, 2), 0);
                // A text of spaces alone counts as no score and prints nothing.
                if (!Trimmed(nsText).isEmpty())
                    layout.PrintColRight(QStringLiteral("NS+"), y, Trimmed(nsText));
                if (!Trimmed(ewText).isEmpty())
                    layout.PrintColRight(QStringLiteral("EW+"), y, Trimmed(ewText));
                PrintResult(s, layout, b, ns, y, QStringLiteral("MPNS"), QStringLiteral("MPNS."));
                PrintResult(s, layout, b, ew, y, QStringLiteral("MPEW"), QStringLiteral("MPEW."));
            }
            bx += pitch;
            // Continues the example above: blocks start at 2, 35 and 68; the next would start at
            // 101 and pass the edge, so it goes to the margin one block lower.
            if (bx + w > pageW) {
                bx = margin;
                by += block;
            }
        }
    } catch (const std::exception &e) {
        ReportError(QStringLiteral("frmPrint"), 9, QString::fromUtf8(e.what()), 9);
    }
    // Outside the try block, so the job is ended after an exception too, with whatever was printed
    // by then.
    const bool sent = layout.EndDoc();
    show(QString());
    return sent;
}
