/*
 * Keeps a print position on a page measured in twips and turns each call into absolute drawing
 * operations. print and drawLine add the origin, pass the result to the virtual drawTextAt or
 * drawLineAt, and then move CurrentX and CurrentY so that the next output can follow on. The
 * recording surface appends what it is given to ops, stamped with the page and font in force. The
 * recording service hands out such surfaces and keeps a copy of each one when it is destroyed.
 */
#include "platform/printsurface.h"

#include <QChar>

QString PrintSurface::mapFontFamily(const QString &fontName)
{
    if (fontName.compare("Arial", Qt::CaseInsensitive) == 0 ||
        fontName.compare("symbol", Qt::CaseInsensitive) == 0 || fontName.isEmpty())
        return QStringLiteral("Liberation Sans");
    if (fontName.compare("Arial Narrow", Qt::CaseInsensitive) == 0)
        return QStringLiteral("Liberation Sans Narrow");
    return fontName;
}

QString PrintSurface::mapSymbolText(const QString &fontName, const QString &text)
{
    if (fontName.compare("symbol", Qt::CaseInsensitive) != 0)
        return text;
    QString out = text;
    for (auto &c : out) {
        switch (c.unicode()) {
        case 167: c = QChar(0x2663); break;  // club
        case 168: c = QChar(0x2666); break;  // diamond
        case 169: c = QChar(0x2665); break;  // heart
        case 170: c = QChar(0x2660); break;  // spade
        default: break;
        }
    }
    return out;
}

void PrintSurface::print(const QString &text, bool lineEnd)
{
    // Measured on the unmapped text, so a surface whose suit characters differ in width has to map
    // them in its own textWidth.
    double w = textWidth(text);
    double h = textHeight(text);
    if (!text.isEmpty())
        drawTextAt(originX_ + CurrentX, originY_ + CurrentY, mapSymbolText(fontName_, text));
    else if (!started())
        drawTextAt(originX_ + CurrentX, originY_ + CurrentY, QString());  // opens the page
    // An empty text still moves down by one line height, which makes it a blank line.
    if (lineEnd) {
        CurrentX = 0;
        CurrentY += h;
    } else {
        CurrentX += w;
    }
}

void PrintSurface::drawLine(double x1, double y1, double x2, double y2)
{
    drawLineAt(originX_ + x1, originY_ + y1, originX_ + x2, originY_ + y2);
    CurrentX = x2;
    CurrentY = y2;
}

void PrintSurface::drawBox(double x1, double y1, double x2, double y2)
{
    // The order of the strokes matters to callers: the last one ends at (x2,y2), and drawLine
    // leaves the print position there.
    drawLine(x2, y2, x1, y2);
    drawLine(x1, y2, x1, y1);
    drawLine(x1, y1, x2, y1);
    drawLine(x2, y1, x2, y2);
}

double RecordingPrintSurface::textWidth(const QString &text)
{
    if (widthOverride)
        return widthOverride(text, fontSize_);
    // 0.6 of the size at 20 twips a point gives the factor 12: three characters at 10 points are
    // 360 twips wide.
    return text.size() * fontSize_ * 12.0;
}

double RecordingPrintSurface::textHeight(const QString &)
{
    return fontSize_ * 24.0;
}

RecordingPrintSurface::Op RecordingPrintSurface::record(Op::Kind kind) const
{
    Op op;
    op.kind = kind;
    op.font = fontName_;
    op.size = fontSize_;
    op.bold = bold_;
    op.page = page_;
    op.lineWidth = lineWidth_;
    return op;
}

void RecordingPrintSurface::drawTextAt(double x, double y, const QString &text)
{
    // Set before the empty check, so that an empty print opens the job without leaving a text
    // record.
    started_ = true;
    if (text.isEmpty())
        return;
    Op op = record(Op::Text);
    op.x = x;
    op.y = y;
    op.text = text;
    ops.push_back(op);
}

void RecordingPrintSurface::drawLineAt(double x1, double y1, double x2, double y2)
{
    started_ = true;
    Op op = record(Op::Line);
    op.x = x1;
    op.y = y1;
    op.x2 = x2;
    op.y2 = y2;
    ops.push_back(op);
}

void RecordingPrintSurface::newPage()
{
    started_ = true;
    // Raised before recording, so the first NewPage entry carries page 2, the page it opens.
    ++page_;
    ops.push_back(record(Op::NewPage));
}

bool RecordingPrintSurface::endDoc()
{
    ended = true;
    ops.push_back(record(Op::End));
    return started_;
}

void RecordingPrintSurface::abortDoc()
{
    aborted = true;
    ops.push_back(record(Op::Abort));
}

QStringList RecordingPrintSurface::texts() const
{
    QStringList out;
    for (const auto &op : ops)
        if (op.kind == Op::Text)
            out << op.text;
    return out;
}

std::vector<RecordingPrintSurface::Op> RecordingPrintSurface::textOps() const
{
    std::vector<Op> out;
    for (const auto &op : ops)
        if (op.kind == Op::Text)
            out.push_back(op);
    return out;
}

std::unique_ptr<PrintSurface> RecordingPrinterService::choose(QWidget *)
{
    ++shown;
    declined_ = cancel;
    if (cancel)
        return nullptr;
    return current();
}

std::unique_ptr<PrintSurface> RecordingPrinterService::current(QWidget *)
{
    declined_ = false;
    // Keeps a copy for the test once the printout is done with the surface.
    struct Kept : RecordingPrintSurface {
        Kept(double w, double h, RecordingPrinterService *svc) : RecordingPrintSurface(w, h), service(svc) {}
        ~Kept() override
        {
            // Copies only the RecordingPrintSurface part. The service is held by plain pointer and
            // must outlive every surface it gave out.
            service->finished.push_back(*this);
            // A newer surface may have taken over last by now, and that pointer must survive.
            if (service->last == this)
                service->last = nullptr;
        }
        RecordingPrinterService *service;
    };
    auto s = std::make_unique<Kept>(width, height, this);
    if (startOrientation != PageOrientation::Portrait)
        s->setOrientation(startOrientation);
    // Drops the entry made by the starting orientation, leaving only changes the printout makes
    // itself.
    s->orientations.clear();
    s->device = deviceName;
    last = s.get();
    return s;
}
