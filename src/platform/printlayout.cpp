/*
 * Places text, lines and named columns on the current print surface, which one shared PrintLayout
 * holds between calls. A job starts with ChoosePrinter or UseCurrentPrinter, goes on with column
 * set-up and printing, and finishes with EndDoc or AbortDoc, which let go of a surface the layout
 * owns. The column methods turn a name into edges and pass them to the plain text and line
 * methods, which do nothing while no printer is set. Columns are measured in the font in force
 * when they are added, so that font has to be set first.
 */
#include "platform/printlayout.h"

#include "core/appcontext.h"
#include "core/prompter.h"
#include "core/textutil.h"

#include <cmath>

PrintLayout &ModPrint()
{
    static PrintLayout layout;
    return layout;
}

bool PrintLayout::ChoosePrinter(QWidget *owner)
{
    // A new job: what the last one told is no answer for this one.
    declined_ = false;
    failureTold_ = false;
    // Start-up installs the system's printers; without them nothing prints.
    if (!App().printers)
        return false;
    auto surface = App().printers->choose(owner);
    if (!surface) {
        declined_ = App().printers->declined();
        return false;
    }
    // Reached only with a new surface in hand; a failed choice leaves the previous printer_ and
    // owned_ as they were. The assignment destroys the surface owned before, so printer_ must be
    // reset right after it.
    owned_ = std::move(surface);
    printer_ = owned_.get();
    return true;
}

bool PrintLayout::UseCurrentPrinter(QWidget *owner)
{
    declined_ = false;
    failureTold_ = false;
    if (!App().printers)
        return false;
    auto surface = App().printers->current(owner);
    if (!surface) {
        declined_ = App().printers->declined();
        return false;
    }
    owned_ = std::move(surface);
    printer_ = owned_.get();
    return true;
}

bool PrintLayout::EndDoc()
{
    failureTold_ = false;
    if (!printer_)
        return false;
    bool ok = printer_->endDoc();
    // The error text is fetched before the surface is released below. failureTold_ records that
    // the user has seen a message, and stays false when the failure came without a text.
    if (!ok && !printer_->errorString().isEmpty()) {
        App().prompter->message(printer_->errorString());
        failureTold_ = true;
    }
    // Only an owned surface is dropped; a printer_ that points elsewhere stays set for further
    // use.
    if (owned_.get() == printer_) {
        owned_.reset();
        printer_ = nullptr;
    }
    return ok;
}

void PrintLayout::AbortDoc()
{
    if (!printer_)
        return;
    printer_->abortDoc();
    if (owned_.get() == printer_) {
        owned_.reset();
        printer_ = nullptr;
    }
}

void PrintLayout::PrintAt(OptPos x, OptPos y, const QString &text)
{
    if (!printer_)
        return;
    if (x)
        printer_->CurrentX = *x;
    if (y)
        printer_->CurrentY = *y;
    printer_->print(text, true);
}

void PrintLayout::PrintRight(double x, OptPos y, const QString &text)
{
    if (!printer_)
        return;
    PrintAt(x - printer_->textWidth(text), y, text);
}

void PrintLayout::PrintCentred(double x, OptPos y, const QString &text)
{
    if (!printer_)
        return;
    // Whole units, halves to even, then halved with the remainder dropped.
    long long w = static_cast<long long>(RoundHalfEven(printer_->textWidth(text)));
    // A text 101 wide is moved back by 50, not 50.5, so centred at 500 it starts at 450.
    // PrintCentredAcross keeps the fraction.
    PrintAt(x - static_cast<double>(w / 2), y, text);
}

void PrintLayout::PrintCentredAcross(double width, OptPos y, const QString &text)
{
    if (!printer_)
        return;
    PrintAt((width - printer_->textWidth(text)) / 2, y, text);
}

void PrintLayout::PrintClipped(OptPos x, OptPos y, const QString &text, double maxWidth)
{
    if (!printer_)
        return;
    QString t = text;
    if (maxWidth > 0 && printer_->textWidth(t) > maxWidth) {
        // Drops one character at a time from the end until the text fits. At least one character
        // is kept, even if it is wider than maxWidth.
        for (qsizetype n = text.size() - 1; n >= 1; --n) {
            t = text.left(n);
            if (printer_->textWidth(t) <= maxWidth)
                break;
        }
    }
    PrintAt(x, y, t);
}

void PrintLayout::PrintFitted(OptPos x, OptPos y, const QString &text, double maxWidth)
{
    if (!printer_)
        return;
    double saved = printer_->fontSize();
    if (maxWidth > 0 && printer_->textWidth(text) > maxWidth) {
        // Tries whole sizes downwards from the rounded current one: 10.4 tries 10, 9, 8 and so on.
        // At size 1 the text is printed whether or not it fits, and the saved size is put back
        // afterwards.
        for (int s = static_cast<int>(RoundHalfEven(saved)); s >= 1; --s) {
            printer_->setFontSize(s);
            if (printer_->textWidth(text) <= maxWidth)
                break;
        }
    }
    PrintAt(x, y, text);
    printer_->setFontSize(saved);
}

void PrintLayout::PrintLine(double x1, double y1, double x2, double y2, int thickness)
{
    if (!printer_)
        return;
    printer_->setLineWidth(thickness);
    printer_->drawLine(x1, y1, x2, y2);
}

void PrintLayout::PrintRule(int thickness, double length)
{
    if (!printer_)
        return;
    double y = printer_->CurrentY;
    PrintLine(0, y, length, y, thickness);
}

void PrintLayout::PrintBox(double x1, double y1, double x2, double y2)
{
    if (printer_)
        printer_->drawBox(x1, y1, x2, y2);
}

void PrintLayout::AddColumn(const QString &name, const QString &sample, double gap)
{
    // Each column starts gap units after the right edge of the one before. With gap 10 and samples
    // 50 and 30 wide, the first spans 10 to 60 and the second 70 to 100.
    double left = (count_ > 0 ? cols_[count_ - 1].right : 0) + gap;
    double width = printer_ ? printer_->textWidth(sample) : 0;
    Column c{name.toLower(), left, left + width};
    // cols_ may hold more entries than count_ says are in use; those slots are overwritten before
    // the list grows.
    if (static_cast<int>(cols_.size()) > count_)
        cols_[count_] = c;
    else
        cols_.push_back(c);
    ++count_;
}

// Column numbers start at 1, so 0 can mean "not found" and callers can test the result directly.
// If a name was added twice, the first one is found.
int PrintLayout::FindColumn(const QString &name) const
{
    QString lower = name.toLower();
    for (int i = 0; i < count_; ++i)
        if (cols_[i].name == lower)
            return i + 1;
    return 0;
}

void PrintLayout::PrintColLeft(const QString &name, OptPos y, const QString &text)
{
    // The 0 turns clipping off, so a long text runs on past the right edge of the column.
    if (int i = FindColumn(name))
        PrintClipped(ColumnLeft(i), y, text, 0);
}

void PrintLayout::PrintColRight(const QString &name, OptPos y, const QString &text)
{
    if (int i = FindColumn(name))
        PrintRight(ColumnRight(i), y, text);
}

void PrintLayout::PrintColCentre(const QString &name, OptPos y, const QString &text)
{
    if (int i = FindColumn(name))
        PrintCentred((ColumnLeft(i) + ColumnRight(i)) / 2, y, text);
}

void PrintLayout::PrintColFitted(const QString &name, OptPos y, const QString &text)
{
    if (int i = FindColumn(name))
        PrintFitted(ColumnLeft(i), y, text, ColumnRight(i) - ColumnLeft(i));
}

void PrintLayout::PrintSpanCentre(const QString &first, const QString &last, OptPos y, const QString &text)
{
    int a = FindColumn(first);
    int b = FindColumn(last);
    // Both names must be known, or nothing is printed.
    if (a && b)
        PrintCentred((ColumnLeft(a) + ColumnRight(b)) / 2, y, text);
}

void PrintLayout::PrintColSuits(const QString &name, OptPos y, const QString &text)
{
    int i = FindColumn(name);
    if (!i || !printer_)
        return;
    printer_->CurrentX = ColumnLeft(i);
    if (y)
        printer_->CurrentY = *y;
    const QString font = printer_->fontName();
    const double size = printer_->fontSize();
    // Each symbol is raised from this saved height, so the shifts do not add up along the text.
    const double top = printer_->CurrentY;
    for (QChar c : text) {
        // C, D, H and S become 1 to 4 and then codes 167 to 170, which are the club, diamond,
        // heart and spade in the Symbol font. The match is for capitals only, and it replaces
        // these letters wherever they occur in the text.
        int k = QStringLiteral("CDHS").indexOf(c) + 1;
        if (k == 0) {
            printer_->print(QString(c), false);
            continue;
        }
        QString symbol(QChar(166 + k));
        printer_->setFontName(QStringLiteral("symbol"));
        // The symbol sits slightly raised.
        printer_->CurrentY = top - printer_->textHeight(symbol) / 10;
        printer_->print(symbol, false);
        printer_->setFontName(font);
        printer_->setFontSize(size);
        printer_->CurrentY = top;
    }
    printer_->print(QString(), true);
}

void PrintLayout::PrintColRule(const QString &name, double y, int thickness)
{
    if (int i = FindColumn(name))
        PrintLine(ColumnLeft(i), y, ColumnRight(i), y, thickness);
}

void PrintLayout::PrintColDivider(const QString &name, double y1, double y2, int thickness)
{
    int i = FindColumn(name);
    if (!i)
        return;
    // The line runs midway through the gap before the column: with columns 10 to 60 and 70 to 100,
    // the second one's divider is at 65. The first column has no neighbour on its left, so its own
    // left edge is used.
    double x = i == 1 ? ColumnLeft(1) : (ColumnRight(i - 1) + ColumnLeft(i)) / 2;
    PrintLine(x, y1, x, y2, thickness);
}
