// The print surface on a real printer (through CUPS) or a PDF file.
#pragma once

#include "platform/printsurface.h"

#include <QFont>
#include <QPageSize>
#include <QPainter>
#include <memory>

class QPdfWriter;
class QPrinter;
class QSaveFile;

class QtPrintSurface : public PrintSurface {
public:
    // The surface owns its printer: one printer for one job, so a job that
    // fails leaves nothing behind for the next.
    explicit QtPrintSurface(std::unique_ptr<QPrinter> printer);
    ~QtPrintSurface() override;

    double textWidth(const QString &text) override;
    double textHeight(const QString &text = QStringLiteral("X")) override;
    double pageWidth() override;
    double pageHeight() override;
    PageOrientation orientation() const override;
    void setOrientation(PageOrientation o) override;
    void setCopies(int n) override;
    void setDuplex(bool on) override;
    QString deviceName() const override;
    void newPage() override;
    bool endDoc() override;
    void abortDoc() override;
    bool started() const override { return painter_ != nullptr; }
    QString errorString() const override { return error_; }

protected:
    void drawTextAt(double x, double y, const QString &text) override;
    void drawLineAt(double x1, double y1, double x2, double y2) override;

private:
    QFont currentFont() const;
    bool begin();
    bool beginFile();
    double scale() const;  // device dots per twip
    // "" when the job goes to a printer rather than a file.
    QString fileName() const;
    void failWith(const QString &cause);
    // A job for a printer (not a file) that the printer refused.
    void failPrinter();

    std::unique_ptr<QPrinter> printer_;
    // A printout to a PDF file is written to a temporary file beside it and
    // put in its place only once the whole file is known to be written: a
    // full disk then leaves no broken file, and a file that stood there
    // stays as it was. The printer keeps the job's settings.
    std::unique_ptr<QSaveFile> file_;
    std::unique_ptr<QPdfWriter> pdf_;
    std::unique_ptr<QPainter> painter_;
    bool failed_ = false;
    QString error_;
};

// The system's printers through the Qt print dialog (which also offers a PDF
// file). The printer chosen stays current for the rest of the run; each job
// prints on a printer of its own set up as the chosen one.
class QtPrinterService : public PrinterService {
public:
    QtPrinterService();
    ~QtPrinterService() override;
    std::unique_ptr<PrintSurface> choose(QWidget *parent) override;
    // When the current printer is a file, asks for the file's name (the last
    // one offered) and before replacing a file that exists.
    std::unique_ptr<PrintSurface> current(QWidget *parent = nullptr) override;

private:
    std::unique_ptr<QPrinter> jobPrinter() const;
    // "" when the user cancelled.
    QString askFileName(QWidget *parent, const QString &proposed) const;

    // The chosen printer's settings, never printed on. Null until a printer
    // is chosen: till then the jobs follow the system's default printer.
    std::unique_ptr<QPrinter> chosen_;
};

// Prints to a PDF file without a dialog (tests, and "print to file").
class PdfPrinterService : public PrinterService {
public:
    explicit PdfPrinterService(QString path, QPageSize::PageSizeId size = QPageSize::A4,
                               PageOrientation orientation = PageOrientation::Portrait)
        : path_(std::move(path)), size_(size), orientation_(orientation) {}
    std::unique_ptr<PrintSurface> choose(QWidget *parent) override;
    std::unique_ptr<PrintSurface> current(QWidget *parent = nullptr) override { return choose(parent); }

private:
    QString path_;
    QPageSize::PageSizeId size_;
    PageOrientation orientation_;
};
