// The PDF print surface: what is drawn can be read back from the file.
#include "platform/ui/qtprintsurface.h"
#include "testapp.h"

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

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
