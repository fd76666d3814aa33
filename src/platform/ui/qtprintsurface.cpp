#include "platform/ui/qtprintsurface.h"

#include <QFontMetricsF>
#include <QPageLayout>
#include <QPrintDialog>
#include <QPrinter>

QtPrintSurface::QtPrintSurface(QPrinter *printer) : printer_(printer) {}

QtPrintSurface::~QtPrintSurface()
{
    if (painter_ && painter_->isActive())
        painter_->end();
}

double QtPrintSurface::scale() const { return printer_->resolution() / 1440.0; }

QFont QtPrintSurface::currentFont() const
{
    QFont f(mapFontFamily(fontName_));
    f.setPointSizeF(fontSize_ > 0 ? fontSize_ : 1);
    f.setBold(bold_);
    f.setItalic(italic_);
    return f;
}

bool QtPrintSurface::begin()
{
    if (painter_)
        return true;
    if (failed_)
        return false;
    painter_ = std::make_unique<QPainter>();
    if (!painter_->begin(printer_)) {
        painter_.reset();
        failed_ = true;
        return false;
    }
    painter_->setBackgroundMode(Qt::TransparentMode);
    return true;
}

double QtPrintSurface::textWidth(const QString &text)
{
    QFontMetricsF fm(currentFont(), printer_);
    return fm.horizontalAdvance(mapSymbolText(fontName_, text)) / scale();
}

double QtPrintSurface::textHeight(const QString &)
{
    QFontMetricsF fm(currentFont(), printer_);
    return fm.height() / scale();
}

double QtPrintSurface::pageWidth()
{
    return printer_->pageLayout().paintRectPixels(printer_->resolution()).width() / scale();
}

double QtPrintSurface::pageHeight()
{
    return printer_->pageLayout().paintRectPixels(printer_->resolution()).height() / scale();
}

PageOrientation QtPrintSurface::orientation() const
{
    return printer_->pageLayout().orientation() == QPageLayout::Landscape ? PageOrientation::Landscape
                                                                         : PageOrientation::Portrait;
}

void QtPrintSurface::setOrientation(PageOrientation o)
{
    // Once the job runs, a change applies from the next page on.
    printer_->setPageOrientation(o == PageOrientation::Landscape ? QPageLayout::Landscape
                                                                 : QPageLayout::Portrait);
}

QString QtPrintSurface::deviceName() const { return printer_->printerName(); }

void QtPrintSurface::setCopies(int n) { printer_->setCopyCount(n); }

void QtPrintSurface::setDuplex(bool on)
{
    printer_->setDuplex(on ? QPrinter::DuplexAuto : QPrinter::DuplexNone);
}

void QtPrintSurface::drawTextAt(double x, double y, const QString &text)
{
    if (!begin() || text.isEmpty())
        return;
    QFont f = currentFont();
    painter_->setFont(f);
    painter_->setPen(Qt::black);
    QFontMetricsF fm(f, printer_);
    // Positions are the text's top-left corner.
    painter_->drawText(QPointF(x * scale(), y * scale() + fm.ascent()), text);
}

void QtPrintSurface::drawLineAt(double x1, double y1, double x2, double y2)
{
    if (!begin())
        return;
    QPen pen(Qt::black);
    // A line width counts dots at 600 dpi: scale it so a rule keeps its
    // weight at any resolution.
    pen.setWidthF(lineWidth_ * printer_->resolution() / 600.0);
    painter_->setPen(pen);
    painter_->drawLine(QPointF(x1 * scale(), y1 * scale()), QPointF(x2 * scale(), y2 * scale()));
}

void QtPrintSurface::newPage()
{
    if (begin())
        printer_->newPage();
}

bool QtPrintSurface::endDoc()
{
    if (!painter_)
        return false;  // nothing drawn: no job is sent
    bool ok = painter_->end();
    painter_.reset();
    return ok;
}

void QtPrintSurface::abortDoc()
{
    if (painter_) {
        printer_->abort();
        painter_.reset();
    }
}

// The chosen printer stays current for the rest of the run.
static QPrinter &SystemPrinter()
{
    static QPrinter printer(QPrinter::HighResolution);
    return printer;
}

std::unique_ptr<PrintSurface> QtPrinterService::current()
{
    return std::make_unique<QtPrintSurface>(&SystemPrinter());
}

std::unique_ptr<PrintSurface> QtPrinterService::choose(QWidget *parent)
{
    QPrinter &printer = SystemPrinter();
    QPrintDialog dialog(&printer, parent);
    dialog.setOption(QAbstractPrintDialog::PrintSelection, false);
    dialog.setOption(QAbstractPrintDialog::PrintPageRange, false);
    dialog.setOption(QAbstractPrintDialog::PrintCurrentPage, false);
    if (dialog.exec() != QDialog::Accepted)
        return nullptr;
    return std::make_unique<QtPrintSurface>(&printer);
}

std::unique_ptr<PrintSurface> PdfPrinterService::choose(QWidget *)
{
    // Kept alive with the surface: one PDF printer per choice.
    struct PdfSurface : QtPrintSurface {
        explicit PdfSurface(std::unique_ptr<QPrinter> p) : QtPrintSurface(p.get()), printer(std::move(p)) {}
        ~PdfSurface() override { endDoc(); }
        std::unique_ptr<QPrinter> printer;
    };
    auto p = std::make_unique<QPrinter>(QPrinter::HighResolution);
    p->setOutputFormat(QPrinter::PdfFormat);
    p->setOutputFileName(path_);
    p->setPageSize(QPageSize(size_));
    if (orientation_ == PageOrientation::Landscape)
        p->setPageOrientation(QPageLayout::Landscape);
    return std::make_unique<PdfSurface>(std::move(p));
}
