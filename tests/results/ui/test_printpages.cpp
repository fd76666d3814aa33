// Long printouts stay on their pages: with six teams a side and with fifteen
// tables, nothing is drawn past the bottom or the sides of a page.
#include "platform/printlayout.h"
#include "printfixture.h"
#include "results/ui/resultssummaryprint.h"
#include "results/ui/teamresultsprint.h"
#include "results/ui/travellersprint.h"
#include "platform/ui/qtprintsurface.h"

#include <QFile>
#include <QTemporaryDir>

namespace {

// Prints sessions of several shapes and checks where the output lands and what it says. Two
// measures are used: run records the drawing operations, which ExpectOnThePage judges by estimated
// text sizes, while the team results go to a real PDF whose words are checked by
// PdfWordsOffThePage. The tests set up s, with HalfShown, before each printout. The remaining
// tests read the recorded texts for page headings and board numbers, and print sessions that hold
// no data.
class PrintPages : public PrintTest {
protected:
    // Every text and line inside the printable area of its page.
    static void ExpectOnThePage(const RecordingPrintSurface &p, const std::string &what)
    {
        // The page size is asked of a copy, so the recording handed in stays const.
        RecordingPrintSurface measure = p;
        const double w = measure.pageWidth();
        const double h = measure.pageHeight();
        int outside = 0;
        QStringList seen;
        for (const auto &op : p.ops) {
            const int before = outside;
            if (op.kind == RecordingPrintSurface::Op::Text) {
                // An estimate, not a font measurement: each character counts as 12 units wide and
                // 24 high per unit of size. Twenty characters at size 10 take 2400 by 240.
                const double right = op.x + op.text.size() * op.size * 12.0;
                const double bottom = op.y + op.size * 24.0;
                // One unit of slack at every edge lets a text that ends exactly on the border
                // pass.
                if (op.x < -1 || right > w + 1 || op.y < -1 || bottom > h + 1)
                    ++outside;
            } else if (op.kind == RecordingPrintSurface::Op::Line) {
                // A line may be drawn from either end, so the smaller and larger coordinates are
                // compared, not the start and the end.
                if (std::min(op.y, op.y2) < -1 || std::max(op.y, op.y2) > h + 1 || std::min(op.x, op.x2) < -1 ||
                    std::max(op.x, op.x2) > w + 1)
                    ++outside;
            }
            // The count having grown marks this operation as the one outside. Four examples are
            // enough for the message, while the count goes on.
            if (outside > before && seen.size() < 4)
                seen << QString("%1 at %2,%3 page %4").arg(op.text).arg(op.x).arg(op.y).arg(op.page);
        }
        EXPECT_EQ(outside, 0) << what << " " << seen.join("; ").toStdString() << " page " << w << "x" << h;
    }
    QTemporaryDir dir;
    RecordingPrintSurface &run(const std::function<void(PrintLayout &)> &f)
    {
        // The printer is chosen within the recorded call, and a failed choice leaves only the
        // lambda: f is then not run, but the caller still gets a surface to look at.
        return record([&] {
            ASSERT_TRUE(ModPrint().ChoosePrinter(nullptr));
            f(ModPrint());
        });
    }
};

TEST_F(PrintPages, SixTeamsASide)
{
    for (int method : {0, 1, 2}) {
        MakeTeams("TEAMS6.CTT", method);
        s.HalfShown = 0;
        auto &summary = run([&](PrintLayout &l) { PrintResultsSummary(s, l, {}); });
        // With three pages or more, the check below covers page breaks and not just a first page.
        EXPECT_GE(summary.pages(), 3) << method;
        ExpectOnThePage(summary, "summary " + std::to_string(method));
        // The team results are landscape tables of many columns: measured
        // in the real narrow font of a PDF.
        for (int half : {1, 2})
            for (int side : {1, 2}) {
                s.HalfShown = half;
                const QString pdf = dir.path() + "/team.pdf";
                // The same file name is used for all twelve printouts (three methods, two halves,
                // two sides). Without the removal, a printout that wrote nothing would be judged
                // by the PDF before it.
                QFile::remove(pdf);
                PdfPrinterService service(pdf);
                PrinterService *saved = App().printers;
                App().printers = &service;
                ASSERT_TRUE(ModPrint().ChoosePrinter(nullptr));
                PrintTeamResults(s, ModPrint(), side);
                // Put back before the service goes out of scope at the end of this pass.
                App().printers = saved;
                EXPECT_EQ(PdfWordsOffThePage(pdf), QStringList())
                    << "team " << method << half << side;
            }
        // The loop above leaves the half at 2; the travellers are printed with 0, like the
        // summary.
        s.HalfShown = 0;
        ExpectOnThePage(run([&](PrintLayout &l) { PrintTravellers(s, l, {}); }), "travellers");
    }
}

// Proves the measure itself: an empty list from PdfWordsOffThePage means something only if a word
// over the edge is reported and one inside is not.
TEST_F(PrintPages, TheCheckSeesAWordOffThePage)
{
    const QString pdf = dir.path() + "/off.pdf";
    {
        // The block ends the document and destroys the surface and the service before the file is
        // read.
        PdfPrinterService service(pdf);
        auto surface = service.choose(nullptr);
        surface->CurrentX = 1000;
        surface->print("Inside");
        // Starts 200 units short of the right edge, so the word begins on the page and runs off
        // it.
        surface->CurrentX = surface->pageWidth() - 200;
        surface->print("Outside");
        surface->endDoc();
    }
    const QStringList off = PdfWordsOffThePage(pdf);
    ASSERT_EQ(off.size(), 1);
    // Only the beginning is compared, so the test also holds if the word is read back cut short.
    EXPECT_TRUE(off[0].startsWith("Out")) << off[0].toStdString();
}

TEST_F(PrintPages, LaterPagesOfTheSummaryAreHeaded)
{
    MakeTeams("TEAMS6.CTT", 0);
    s.HalfShown = 0;
    auto &p = run([&](PrintLayout &l) { PrintResultsSummary(s, l, {}); });
    for (int page = 2; page <= p.pages(); ++page) {
        QString first;
        // The first text in drawing order is taken, not the topmost. A page without text leaves it
        // empty and fails.
        for (const auto &op : p.textOps())
            if (op.page == page) {
                first = op.text;
                break;
            }
        EXPECT_EQ(first, "Riverside v Hilltop - December 14, 2026") << page;
    }
}

}  // namespace

namespace {

TEST_F(PrintPages, SessionsWithoutDataPrintWithoutFailing)
{
    // Nothing dimensioned, then a shape with no boards and no rows.
    for (int shape = 0; shape < 2; ++shape) {
        s = SessionState();
        if (shape == 1) {
            // The counts are set before the arrays are dimensioned from the session; the number of
            // boards stays as a new session has it.
            s.NumTables = 4;
            s.NumPairs = 8;
            s.NumTeams = 2;
            s.DimSessionArrays();
        }
        app.prompter.clear();
        run([&](PrintLayout &l) { PrintResultsSummary(s, l, {}); });
        run([&](PrintLayout &l) { PrintTeamResults(s, l, 1); });
        run([&](PrintLayout &l) { PrintTravellers(s, l, {}); });
        EXPECT_TRUE(last().ended) << shape;
        EXPECT_EQ(app.prompter.texts(), QStringList()) << shape;  // nothing to report either
    }
}

TEST_F(PrintPages, AnOddNumberOfBoards)
{
    MakeTeams2();
    // 23 boards: the first half is boards 1 to 11, the second 12 to 23.
    s.NumBoards = 23;
    s.HalfShown = 2;
    const QStringList team = run([&](PrintLayout &l) { PrintTeamResults(s, l, 1); }).texts();
    // The list is searched for whole texts, so a 12 inside a longer text does not count. 12 and 23
    // are the two ends of the second half.
    EXPECT_TRUE(team.contains("12"));
    EXPECT_TRUE(team.contains("23"));
    s.HalfShown = 0;
    const QStringList summary = run([&](PrintLayout &l) { PrintResultsSummary(s, l, {}); }).texts();
    EXPECT_TRUE(summary.contains("H1"));
    EXPECT_TRUE(summary.contains("H2"));
}

}  // namespace
