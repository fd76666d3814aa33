#include "platform/ui/qtprintsurface.h"

#include "core/appcontext.h"
#include "core/prompter.h"

#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QFontMetricsF>
#include <QPageLayout>
#include <QPdfWriter>
#include <QPrintDialog>
#include <QPrintEngine>
#include <QPrinter>
#include <QSaveFile>

QtPrintSurface::QtPrintSurface(std::unique_ptr<QPrinter> printer) : printer_(std::move(printer)) {}

QtPrintSurface::~QtPrintSurface()
{
    if (painter_ && painter_->isActive())
        painter_->end();
    // A job never ended is no printout: its file is not put in place.
    pdf_.reset();
    if (file_)
        file_->cancelWriting();
}

QString QtPrintSurface::fileName() const
{
    return printer_->outputFormat() == QPrinter::PdfFormat ? printer_->outputFileName() : QString();
}

void QtPrintSurface::failWith(const QString &cause)
{
    if (error_.isEmpty())
        error_ = QStringLiteral("A file cannot be created\n") + cause + QStringLiteral(" for file ") +
                 QDir::toNativeSeparators(fileName());
}

void QtPrintSurface::failPrinter()
{
    if (error_.isEmpty())
        error_ = QStringLiteral("The printer could not be used - nothing was printed");
}

bool QtPrintSurface::beginFile()
{
    file_ = std::make_unique<QSaveFile>(fileName());
    if (!file_->open(QIODevice::WriteOnly)) {
        failWith(file_->errorString());
        file_.reset();
        return false;
    }
    pdf_ = std::make_unique<QPdfWriter>(file_.get());
    pdf_->setResolution(printer_->resolution());
    pdf_->setPageLayout(printer_->pageLayout());
    pdf_->setPdfVersion(printer_->pdfVersion());
    pdf_->setTitle(printer_->docName());
    pdf_->setCreator(printer_->creator());
    return true;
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
    if (!fileName().isEmpty() && !beginFile()) {
        failed_ = true;
        return false;
    }
    painter_ = std::make_unique<QPainter>();
    if (!painter_->begin(pdf_ ? static_cast<QPaintDevice *>(pdf_.get()) : printer_.get())) {
        if (!pdf_)
            failPrinter();
        painter_.reset();
        pdf_.reset();
        if (file_)
            file_->cancelWriting();
        file_.reset();
        failed_ = true;
        return false;
    }
    painter_->setBackgroundMode(Qt::TransparentMode);
    return true;
}

double QtPrintSurface::textWidth(const QString &text)
{
    QFontMetricsF fm(currentFont(), printer_.get());
    return fm.horizontalAdvance(mapSymbolText(fontName_, text)) / scale();
}

double QtPrintSurface::textHeight(const QString &)
{
    QFontMetricsF fm(currentFont(), printer_.get());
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
    const auto orientation = o == PageOrientation::Landscape ? QPageLayout::Landscape : QPageLayout::Portrait;
    printer_->setPageOrientation(orientation);
    if (pdf_)
        pdf_->setPageOrientation(orientation);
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
    QFontMetricsF fm(f, printer_.get());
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
    if (!begin())
        return;
    if (pdf_)
        pdf_->newPage();
    else
        printer_->newPage();
}

bool QtPrintSurface::endDoc()
{
    if (!painter_)
        return false;  // nothing drawn: no job is sent
    bool ok = painter_->end();
    painter_.reset();
    if (!file_) {
        if (!ok || printer_->printerState() == QPrinter::Error) {
            failPrinter();
            return false;
        }
        return true;
    }
    // The painter reports success whatever the writes did: the file says.
    pdf_.reset();
    // A write that fails only when the buffer goes out is seen here, before
    // the file is put in place.
    if (ok && (!file_->flush() || file_->error() != QFileDevice::NoError))
        ok = false;
    if (!ok) {
        failWith(file_->errorString());
        file_->cancelWriting();
    } else if (!file_->commit()) {
        failWith(file_->errorString());
        ok = false;
    }
    file_.reset();
    return ok;
}

void QtPrintSurface::abortDoc()
{
    if (!painter_)
        return;
    if (file_) {
        // A job called off is no printout: its file is never put in place.
        painter_->end();
        painter_.reset();
        pdf_.reset();
        file_->cancelWriting();
        file_.reset();
        return;
    }
    printer_->abort();
    painter_.reset();
}

namespace {

// What the printer dialog chose, carried to another printer: the printer or
// the file, and the settings the dialog offers.
void CopyChoice(const QPrinter &from, QPrinter &to)
{
    if (from.outputFormat() == QPrinter::NativeFormat) {
        to.setPrinterName(from.printerName());
        // The dialog's job options (pages per sheet, odd or even pages, the
        // printer's own choices) live in the print engine under Qt's key for
        // them (PPK_CupsOptions), not in any of the settings below.
        const auto cupsOptions = QPrintEngine::PrintEnginePropertyKey(0xfe00);
        to.printEngine()->setProperty(cupsOptions, from.printEngine()->property(cupsOptions));
    } else {
        to.setOutputFormat(QPrinter::PdfFormat);
        to.setOutputFileName(from.outputFileName());
    }
    to.setPageLayout(from.pageLayout());
    to.setCopyCount(from.copyCount());
    to.setCollateCopies(from.collateCopies());
    to.setColorMode(from.colorMode());
    to.setDuplex(from.duplex());
    to.setPaperSource(from.paperSource());
    to.setPageOrder(from.pageOrder());
}

}  // namespace

QtPrinterService::QtPrinterService() = default;
QtPrinterService::~QtPrinterService() = default;

std::unique_ptr<QPrinter> QtPrinterService::jobPrinter() const
{
    auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    if (chosen_)
        CopyChoice(*chosen_, *printer);
    return printer;
}

QString QtPrinterService::askFileName(QWidget *parent, const QString &proposed) const
{
    QFileDialog dialog(parent, QStringLiteral("Print to File (PDF)"), QFileInfo(proposed).absolutePath(),
                       QStringLiteral("PDF files (*.pdf)"));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setDefaultSuffix(QStringLiteral("pdf"));
    // Replacing a file is asked below, in the program's own words.
    dialog.setOption(QFileDialog::DontConfirmOverwrite, true);
    dialog.selectFile(proposed);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    return dialog.selectedFiles().constFirst();
}

std::unique_ptr<PrintSurface> QtPrinterService::current(QWidget *parent)
{
    declined_ = false;
    auto printer = jobPrinter();
    if (chosen_ && chosen_->outputFormat() == QPrinter::PdfFormat) {
        // A printout to a file never writes over one unasked.
        QString file = printer->outputFileName();
        for (;;) {
            file = askFileName(parent, file);
            if (file.isEmpty()) {
                declined_ = true;
                return nullptr;
            }
            if (!QFileInfo::exists(file) ||
                App().prompter->message(QDir::toNativeSeparators(file) +
                                            QStringLiteral(" already exists.\nDo you want to replace it?"),
                                        Buttons::YesNoDefaultNo) == Answer::Yes)
                break;
        }
        printer->setOutputFileName(file);
        chosen_->setOutputFileName(file);  // offered next time
    }
    return std::make_unique<QtPrintSurface>(std::move(printer));
}

std::unique_ptr<PrintSurface> QtPrinterService::choose(QWidget *parent)
{
    declined_ = false;
    auto printer = jobPrinter();
    QPrintDialog dialog(printer.get(), parent);
    dialog.setOption(QAbstractPrintDialog::PrintSelection, false);
    dialog.setOption(QAbstractPrintDialog::PrintPageRange, false);
    dialog.setOption(QAbstractPrintDialog::PrintCurrentPage, false);
    if (dialog.exec() != QDialog::Accepted) {
        declined_ = true;
        return nullptr;
    }
    // The dialog's own printer is this job's; the choice is kept apart.
    auto chosen = std::make_unique<QPrinter>(QPrinter::HighResolution);
    CopyChoice(*printer, *chosen);
    chosen_ = std::move(chosen);
    return std::make_unique<QtPrintSurface>(std::move(printer));
}

std::unique_ptr<PrintSurface> PdfPrinterService::choose(QWidget *)
{
    auto p = std::make_unique<QPrinter>(QPrinter::HighResolution);
    p->setOutputFormat(QPrinter::PdfFormat);
    p->setOutputFileName(path_);
    p->setPageSize(QPageSize(size_));
    if (orientation_ == PageOrientation::Landscape)
        p->setPageOrientation(QPageLayout::Landscape);
    return std::make_unique<QtPrintSurface>(std::move(p));
}
