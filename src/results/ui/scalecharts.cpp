/*
 * Draws small ruled charts of the IMP and VP scales, one per copy, and packs them onto the pages.
 * Pure functions turn the threshold tables into row texts. The two print routines measure the
 * columns once, then draw each chart from a local zero point and keep a running y as they go down
 * it. After each chart ChartTiler takes the finished width and height and moves the print origin
 * to the next free cell. The drawing steps run under Guarded, so a std::exception in one chart is
 * reported and the job carries on.
 */
#include "results/ui/scalecharts.h"

#include "core/appcontext.h"
#include "core/errorreport.h"
#include "core/prompter.h"
#include "core/textutil.h"
#include "engine/sessionstate.h"
#include "platform/printlayout.h"
#include "results/ui/printedtable.h"
#include "traveller/travellerhooks.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <stdexcept>

namespace {

// Places chart after chart on the page, left to right and then down, the
// frames abutting, a new page after every across x down charts. A chart
// wider or taller than the page gets a page row or column to itself.
class ChartTiler {
public:
    ChartTiler(PrintSurface &p, double margin) : p_(p), m_(margin)
    {
        // The first chart's cell is set here; next() sets the cell of every later one.
        p_.CurrentX = 0;
        p_.setOrigin(m_, m_);
        p_.CurrentY = 0;
        p_.print(QString());
        p_.CurrentY = 0;
    }

    // After chart c (from 1) of `copies`, W wide and H high.
    void next(int c, int copies, double w, double h)
    {
        if (c == 1) {
            // How many charts fit in the room, at least 1, so that the remainders and divisions
            // below never have a zero divisor. Both sizes are rounded before dividing, so an exact
            // fit is not lost to a fraction: 2999.9999 over 1000 gives 3, not 2.
            auto fit = [](double room, double size) {
                const long long r = static_cast<long long>(RoundHalfEven(room));
                const long long s = static_cast<long long>(RoundHalfEven(size));
                return static_cast<int>(s > 0 ? std::max(1LL, r / s) : 1LL);
            };
            // The grid is worked out after the first chart because a chart's height is known only
            // once it has been drawn.
            across_ = fit(p_.pageWidth() - m_, w);
            down_ = fit(p_.pageHeight() - m_, h);
        }
        // The c < copies test keeps a full last page from being followed by a blank one.
        if (c < copies && c % (across_ * down_) == 0) {
            p_.newPage();
            p_.print(QString());
            p_.CurrentY = 0;
        }
        // Counting cells from 0, c is the cell of the chart still to come. With 3 across and 2
        // down, c = 4 gives column 1 of row 1, and c = 6 gives column 0 of row 0 on the new page.
        p_.setOrigin((c % across_) * w + m_, ((c / across_) % down_) * h + m_);
    }

private:
    PrintSurface &p_;
    double m_;
    int across_ = 1;
    int down_ = 1;
};

// One row of a chart: its outline and the divider at x = d.
void RowBox(PrintLayout &layout, double g, double y, double y2, double d, double r)
{
    PrintSurface &p = *layout.printer();
    p.setLineWidth(1);
    layout.PrintBox(g, y, r, y2);
    layout.PrintLine(d, y, d, y2, 1);
}

// Runs a printout step by step: a failure is reported and the next step runs.
void Guarded(const QString &place, int step, const std::function<void()> &f)
{
    // Changes that f made to captured variables before it threw remain, so a later step starts
    // from the y reached so far.
    try {
        f();
    } catch (const std::exception &e) {
        ReportError(place, 9, QString::fromUtf8(e.what()), step);
    }
}

}  // namespace

ImpThresholds ImpChartThresholds(const SessionState &s)
{
    if (s.T8Scoring == 1)
        return s.ImpsInUse;
    return StandardImpTable();
}

QStringList ImpChartRow(const ImpThresholds &t, int n)
{
    // t[n] is the highest score worth n IMPs and scores go in tens, so a row starts 10 above the
    // previous threshold. With t[0] = 10 and t[1] = 40, row 1 reads 20 - 40.
    const QString lower = n == 0 ? QStringLiteral("0") : QString::number(t[n - 1] + 10);
    if (n >= 24)
        return {lower, QStringLiteral(" + "), QString(), QString::number(n)};
    return {lower, QStringLiteral(" - "), QString::number(t[n]), QString::number(n)};
}

QStringList VPChartBands(const VPThresholds &t)
{
    // The empty entry at index 0 lets band k sit at index k.
    QStringList bands{QString()};
    int lo = 0;
    for (int k = 1; k <= 11; ++k) {
        const int hi = t[k];
        if (k == 11)
            bands << QString::number(lo) + QStringLiteral("+");
        else if (hi == lo)
            bands << QString::number(hi);
        else
            bands << QString::number(lo) + QStringLiteral(" - ") + QString::number(hi);
        // Bands join without gaps: upper limits 2 and 5 give "0 - 2" and then "3 - 5". A band
        // whose limit equals its start prints as one number, and the last is open-ended.
        lo = hi + 1;
    }
    return bands;
}

bool PrintImpScale(const SessionState &s, PrintLayout &layout)
{
    const QString place = QStringLiteral("ModTalvidor");
    const auto copies = AskCopies(s.NumTables);
    // The caller has already opened the job, so a cancelled question must also cancel the job.
    if (!copies) {
        layout.AbortDoc();
        return true;
    }
    if (*copies == 0) {  // nothing to print: the document ends without a page
        layout.EndDoc();
        return true;
    }
    PrintSurface &p = *layout.printer();
    // The font is set before anything is measured, since the margin and the columns take their
    // widths from it.
    p.setFontSize(12);
    const double m = p.textWidth(QStringLiteral("00"));
    ChartTiler tiler(p, m);
    const double g = p.textWidth(QStringLiteral("BB"));
    layout.ClearColumns();
    layout.AddColumn(QStringLiteral("score1"), QStringLiteral("99999"), g);
    layout.AddColumn(QStringLiteral("-"), QStringLiteral(" - "), 0);
    layout.AddColumn(QStringLiteral("score2"), QStringLiteral("99999"), 0);
    const double d = layout.ColumnsRight();
    layout.AddColumn(QStringLiteral("Imp"), QStringLiteral("9999"), 0);
    const double r = layout.ColumnsRight();
    // The columns start at g, so adding g to their right edge leaves equal margins on both sides.
    const double w = g + r;
    const ImpThresholds t = ImpChartThresholds(s);
    const QString prefix = s.T8Scoring == 1 && s.ImpScale != 0 ? QStringLiteral("MODIFIED ") : QStringLiteral("STANDARD ");

    for (int c = 1; c <= *copies; ++c) {
        double y = g;
        Guarded(place, 1, [&] {
            p.setFontSize(10);
            layout.PrintCentredAcross(w, y, QStringLiteral("TEAMS OF ") + QString::number(s.NumPairs));
            y = p.CurrentY;
            layout.PrintCentredAcross(w, y, prefix + QStringLiteral("IMP SCALE"));
            // One and a half lines down from the top of the second title leaves half a line clear
            // above the heading row.
            y += 1.5 * p.textHeight(QStringLiteral("V"));
            const double y2 = y + p.textHeight(QStringLiteral("1"));
            RowBox(layout, g, y, y2, d, r);
            layout.PrintColCentre(QStringLiteral("IMP"), y, QStringLiteral("IMP"));
            y = y2;
        });
        Guarded(place, 2, [&] {
            // The titles used size 10; the rows need the size the columns were measured in.
            p.setFontSize(12);
            for (int n = 0; n <= 24; ++n) {
                const double y2 = y + p.textHeight(QStringLiteral("1"));
                RowBox(layout, g, y, y2, d, r);
                const QStringList row = ImpChartRow(t, n);
                layout.PrintColRight(QStringLiteral("score1"), y, row[0]);
                layout.PrintColLeft(QStringLiteral("-"), y, row[1]);
                if (!row[2].isEmpty())
                    layout.PrintColLeft(QStringLiteral("score2"), y, row[2]);
                layout.PrintColCentre(QStringLiteral("Imp"), y, row[3]);
                y = y2;
            }
        });
        y += g;
        p.setLineWidth(1);
        // The outer frame comes last because its height is the y reached by the rows.
        layout.PrintBox(0, 0, w, y);
        tiler.next(c, *copies, w, y);
    }
    return layout.EndDoc();
}

void PrintImpScaleCommand(const SessionState &s, QWidget *owner)
{
    PrintLayout &layout = ModPrint();
    if (!layout.ChoosePrinter(owner))
        return;
    PrintImpScale(s, layout);
}

void PrintVPScaleCommand(SessionState &s, QWidget *owner)
{
    const auto boardsText = App().prompter->input(QStringLiteral("How many boards in each match?"),
                                                  QStringLiteral("Matches of .."), QString::number(s.BoardsPerRound));
    if (!boardsText || boardsText->trimmed().isEmpty())
        return;
    const auto boards = WholeNumberAnswer(*boardsText, 1, 999);
    if (!boards) {
        App().prompter->message(QStringLiteral("The number of boards must be a whole number from 1 to 999"));
        return;
    }
    const auto copies = AskCopies(s.NumTables);
    // No job is open yet, so there is nothing to abort here; after the printer dialog every path
    // has to end it.
    if (!copies)
        return;
    PrintLayout &layout = ModPrint();
    if (!layout.ChoosePrinter(owner))
        return;
    if (*copies == 0) {
        layout.EndDoc();
        return;
    }
    // This must precede VPChartBands, which reads s.VPTable. It also follows every point where the
    // user can back out, so a cancelled command does not reach it.
    SetVPScale(s, *boards);

    PrintSurface &p = *layout.printer();
    p.setFontSize(12);
    const double m = p.textWidth(QStringLiteral("00"));
    ChartTiler tiler(p, m);
    const double g = p.textWidth(QStringLiteral("BBB"));
    layout.ClearColumns();
    layout.AddColumn(QStringLiteral("IMPs"), QStringLiteral("000 - 000"), g);
    const double d = layout.ColumnsRight();
    layout.AddColumn(QStringLiteral("VPs"), QStringLiteral("000 - 000"), 0);
    const double r = layout.ColumnsRight();
    const double w = g + r;
    const QStringList bands = VPChartBands(s.VPTable);

    for (int c = 1; c <= *copies; ++c) {
        double y = g;
        Guarded(QStringLiteral("frmTraveller"), 1, [&] {
            layout.PrintCentredAcross(w, y, QStringLiteral("VP Scale"));
            y = p.CurrentY;
            layout.PrintCentredAcross(w, y, QStringLiteral("Matches of ") + *boardsText +
                                                QStringLiteral(" boards"));
            y += 1.5 * p.textHeight(QStringLiteral("V"));
            const double y2 = y + p.textHeight(QStringLiteral("1"));
            RowBox(layout, g, y, y2, d, r);
            layout.PrintColCentre(QStringLiteral("IMPs"), y, QStringLiteral("IMPs"));
            layout.PrintColCentre(QStringLiteral("VPs"), y, QStringLiteral("VPs"));
            y = y2;
            // The two VP figures of a row add up to 20, from "10 - 10" at k = 1 to "20 - 0" at k =
            // 11.
            for (int k = 1; k <= 11; ++k) {
                const double y2k = y + p.textHeight(QStringLiteral("1"));
                RowBox(layout, g, y, y2k, d, r);
                layout.PrintColCentre(QStringLiteral("IMPs"), y, bands[k]);
                layout.PrintColCentre(QStringLiteral("VPs"), y,
                                      QString::number(9 + k) + QStringLiteral(" - ") + QString::number(11 - k));
                y = y2k;
            }
        });
        y += g;
        p.setLineWidth(1);
        layout.PrintBox(0, 0, w, y);
        tiler.next(c, *copies, w, y);
    }
    layout.EndDoc();
}

void InstallScaleChartHooks()
{
    // The session is looked up at each call, not at installation, so the entry follows the current
    // session and does nothing when there is none.
    TheTravellerHooks().printImpScale = [](QWidget *parent) {
        if (App().session)
            PrintImpScaleCommand(*App().session, parent);
    };
    TheTravellerHooks().printVPScale = [](QWidget *parent) {
        if (App().session)
            PrintVPScaleCommand(*App().session, parent);
    };
}
