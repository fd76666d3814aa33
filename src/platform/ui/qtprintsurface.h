// The print surface on a real printer (through CUPS) or a PDF file.
#pragma once

#include "platform/printsurface.h"

#include <QFont>
#include <QPageSize>
#include <QPainter>
#include <memory>

class QPrinter;

class QtPrintSurface : public PrintSurface {
public:
    // The printer is not owned; it outlives the surface.
    explicit QtPrintSurface(QPrinter *printer);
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

protected:
    void drawTextAt(double x, double y, const QString &text) override;
    void drawLineAt(double x1, double y1, double x2, double y2) override;

private:
    QFont currentFont() const;
    bool begin();
    double scale() const;  // device dots per twip

    QPrinter *printer_;
    std::unique_ptr<QPainter> painter_;
    bool failed_ = false;
};

// The system's printers through the Qt print dialog (which also offers a PDF file).
class QtPrinterService : public PrinterService {
public:
    std::unique_ptr<PrintSurface> choose(QWidget *parent) override;
    std::unique_ptr<PrintSurface> current() override;
};

// Prints to a PDF file without a dialog (tests, and "print to file").
class PdfPrinterService : public PrinterService {
public:
    explicit PdfPrinterService(QString path, QPageSize::PageSizeId size = QPageSize::A4,
                               PageOrientation orientation = PageOrientation::Portrait)
        : path_(std::move(path)), size_(size), orientation_(orientation) {}
    std::unique_ptr<PrintSurface> choose(QWidget *parent) override;
    std::unique_ptr<PrintSurface> current() override { return choose(nullptr); }

private:
    QString path_;
    QPageSize::PageSizeId size_;
    PageOrientation orientation_;
};
