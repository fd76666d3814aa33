// The PDF print surface: what is drawn can be read back from the file.
#include "platform/printlayout.h"
#include "platform/ui/qtprintsurface.h"
#include "testapp.h"

#include <QFile>
#include <QPrinter>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

// No printer of the machine is ever reached: the printers are looked for on
// a print server that does not exist, as on a machine without a printer.
static const bool kNoPrintServer = qputenv("CUPS_SERVER", "/nonexistent/talvidor-tests/cups.sock");

TEST(PdfPrintSurface, TextAndSuitsReachTheFile)
{
    QTemporaryDir dir;
    QString pdf = dir.path() + "/out.pdf";
    PdfPrinterService service(pdf);
    {
        auto s = service.choose(nullptr);
        ASSERT_TRUE(s);
        EXPECT_FALSE(s->started());
        s->setOrientation(PageOrientation::Landscape);  // still allowed before the first drawing
        EXPECT_GT(s->pageWidth(), s->pageHeight());
        s->setFontName("Arial");
        s->setFontSize(12);
        s->CurrentX = 1440;
        s->CurrentY = 1440;
        s->print("Movement sheet");
        s->setFontName("symbol");
        s->print(QString(QChar(170)));
        s->drawBox(100, 100, 2000, 2000);
        EXPECT_TRUE(s->endDoc());
    }
    ASSERT_TRUE(QFile::exists(pdf));
    QProcess p;
    p.start("pdftotext", {pdf, "-"});
    ASSERT_TRUE(p.waitForFinished(20000));
    QString text = QString::fromUtf8(p.readAllStandardOutput());
    EXPECT_TRUE(text.contains("Movement sheet")) << text.toStdString();
    EXPECT_TRUE(text.contains(QChar(0x2660))) << text.toStdString();
}

TEST(PdfPrintSurface, NothingDrawnLeavesNoJob)
{
    QTemporaryDir dir;
    QString pdf = dir.path() + "/empty.pdf";
    PdfPrinterService service(pdf);
    auto s = service.choose(nullptr);
    EXPECT_FALSE(s->endDoc());
    s.reset();
    EXPECT_FALSE(QFile::exists(pdf));
}

TEST(PdfPrintSurface, PaperSizeAndOrientation)
{
    QTemporaryDir dir;
    PdfPrinterService a4(dir.path() + "/a4.pdf");
    PdfPrinterService letter(dir.path() + "/letter.pdf", QPageSize::Letter);
    PdfPrinterService wide(dir.path() + "/wide.pdf", QPageSize::A4, PageOrientation::Landscape);
    auto sa = a4.choose(nullptr);
    auto sl = letter.current();
    auto sw = wide.choose(nullptr);
    // Letter is wider and shorter than A4.
    EXPECT_GT(sl->pageWidth(), sa->pageWidth());
    EXPECT_LT(sl->pageHeight(), sa->pageHeight());
    EXPECT_EQ(sw->orientation(), PageOrientation::Landscape);
    EXPECT_GT(sw->pageWidth(), sw->pageHeight());
    // Arial Narrow measures narrower than Arial.
    sa->setFontName("Arial");
    const double arial = sa->textWidth("Contract 7NT**-13");
    sa->setFontName("Arial Narrow");
    EXPECT_LT(sa->textWidth("Contract 7NT**-13"), arial * 0.9);
}

// A job called off after its first drawing (table cards larger than the
// page) leaves no file that looks like a printout.
TEST(PdfPrintSurface, AJobCalledOffLeavesNoFile)
{
    QTemporaryDir dir;
    const QString pdf = dir.path() + "/cards.pdf";
    PdfPrinterService service(pdf);
    auto s = service.choose(nullptr);
    s->print("Table 1");
    ASSERT_TRUE(s->started());
    s->abortDoc();
    EXPECT_FALSE(s->started());
    s.reset();
    EXPECT_FALSE(QFile::exists(pdf));
}

// A job for a printer that cannot be used (here the machine has no printer)
// says so through the layout, once, for every printout.
TEST(PrinterPrintSurface, APrinterThatCannotBeUsedIsToldOnce)
{
    ASSERT_TRUE(kNoPrintServer);
    TestApp app;
    QtPrintSurface surface(std::make_unique<QPrinter>(QPrinter::HighResolution));
    PrintLayout layout;
    layout.usePrinter(&surface);
    layout.PrintAt(1440, 1440, "Table 1");
    EXPECT_FALSE(layout.EndDoc());
    EXPECT_EQ(surface.errorString(), "The printer could not be used - nothing was printed");
    EXPECT_TRUE(layout.failureTold());
    EXPECT_EQ(app.prompter.texts(), QStringList({"The printer could not be used - nothing was printed"}));
}
