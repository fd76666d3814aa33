// The one printing layer: a page in twips (1/1440 inch) with a current x and
// y, an origin that reports may shift, the current font, text measuring,
// lines, new page, end and abort. The job starts at the first drawing, so a
// report may still change the orientation after the printer dialog.
#pragma once

#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <vector>

class QWidget;

enum class PageOrientation { Portrait, Landscape };

class PrintSurface {
public:
    virtual ~PrintSurface() = default;

    // The print position, relative to the origin.
    double CurrentX = 0;
    double CurrentY = 0;

    // Puts x = 0, y = 0 at these offsets from the printable area's top-left.
    void setOrigin(double left, double top) { originX_ = left; originY_ = top; }
    double originX() const { return originX_; }
    double originY() const { return originY_; }

    void setFontName(const QString &name) { fontName_ = name; }
    QString fontName() const { return fontName_; }
    void setFontSize(double points) { fontSize_ = points; }
    double fontSize() const { return fontSize_; }
    void setBold(bool on) { bold_ = on; }
    bool bold() const { return bold_; }
    void setItalic(bool on) { italic_ = on; }
    bool italic() const { return italic_; }
    void setLineWidth(int dots) { lineWidth_ = dots < 1 ? 1 : dots; }
    int lineWidth() const { return lineWidth_; }

    // Width and line height of a text in the current font, in twips.
    virtual double textWidth(const QString &text) = 0;
    virtual double textHeight(const QString &text = QStringLiteral("X")) = 0;

    // The printable area in the current orientation, in twips.
    virtual double pageWidth() = 0;
    virtual double pageHeight() = 0;
    virtual PageOrientation orientation() const = 0;
    virtual void setOrientation(PageOrientation o) = 0;
    virtual void setCopies(int) {}
    virtual void setDuplex(bool) {}
    // The printer's name as the system knows it ("" when it has none).
    virtual QString deviceName() const { return {}; }

    // Prints the text at the current position. With a line end the position
    // moves to x = 0 one line lower; otherwise just after the text.
    void print(const QString &text, bool lineEnd = true);
    void drawLine(double x1, double y1, double x2, double y2);
    // Four strokes: (x2,y2) to (x1,y2) to (x1,y1) to (x2,y1) and back.
    void drawBox(double x1, double y1, double x2, double y2);

    virtual void newPage() = 0;
    // Ends the document. A document that drew nothing sends no job. False
    // too when the job was not written whole.
    virtual bool endDoc() = 0;
    virtual void abortDoc() = 0;
    // Why the job failed, naming its file ("" when it did not fail, or the
    // printer gave no reason).
    virtual QString errorString() const { return {}; }
    // True once something was drawn (the job has started).
    virtual bool started() const = 0;

    // The text as it is drawn: the symbol font's suit codes 167-170 become
    // the suit characters.
    static QString mapSymbolText(const QString &fontName, const QString &text);
    // "Arial" is drawn in Liberation Sans, "Arial Narrow" in Liberation Sans
    // Narrow; "symbol" in the ordinary font.
    static QString mapFontFamily(const QString &fontName);

protected:
    // Absolute positions in twips from the printable area's top-left.
    virtual void drawTextAt(double x, double y, const QString &text) = 0;
    virtual void drawLineAt(double x1, double y1, double x2, double y2) = 0;

    double originX_ = 0;
    double originY_ = 0;
    QString fontName_ = QStringLiteral("Arial");
    double fontSize_ = 10;
    bool bold_ = false;
    bool italic_ = false;
    int lineWidth_ = 1;
};

// Records every drawing and measures text with a fixed metric, so layouts
// are repeatable in tests: a character is 0.6 of the font size wide and a
// line 1.2 of it high (at 10 points: 120 and 240 twips).
class RecordingPrintSurface : public PrintSurface {
public:
    struct Op {
        enum Kind { Text, Line, NewPage, End, Abort } kind = Text;
        double x = 0, y = 0, x2 = 0, y2 = 0;  // absolute twips
        QString text;
        QString font;
        double size = 0;
        bool bold = false;
        int page = 1;
        int lineWidth = 1;
    };

    RecordingPrintSurface(double width = 11000, double height = 15500)
        : portraitW_(width), portraitH_(height) {}

    double textWidth(const QString &text) override;
    double textHeight(const QString &text = QStringLiteral("X")) override;
    double pageWidth() override { return orient_ == PageOrientation::Portrait ? portraitW_ : portraitH_; }
    double pageHeight() override { return orient_ == PageOrientation::Portrait ? portraitH_ : portraitW_; }
    PageOrientation orientation() const override { return orient_; }
    void setOrientation(PageOrientation o) override { orient_ = o; orientations.push_back(o); }
    void setCopies(int n) override { copies = n; }
    void setDuplex(bool on) override { duplex = on; }
    QString deviceName() const override { return device; }
    void newPage() override;
    bool endDoc() override;
    void abortDoc() override;
    bool started() const override { return started_; }

    // Every text drawn, in order.
    QStringList texts() const;
    std::vector<Op> textOps() const;
    int pages() const { return page_; }

    std::vector<Op> ops;
    std::vector<PageOrientation> orientations;
    std::function<double(const QString &, double size)> widthOverride;
    int copies = 1;
    bool duplex = false;
    QString device;
    bool ended = false;
    bool aborted = false;

protected:
    void drawTextAt(double x, double y, const QString &text) override;
    void drawLineAt(double x1, double y1, double x2, double y2) override;

private:
    // A record of the given kind at the current page, font and line width.
    Op record(Op::Kind kind) const;

    double portraitW_, portraitH_;
    PageOrientation orient_ = PageOrientation::Portrait;
    bool started_ = false;
    int page_ = 1;
};

// Shows the printer dialog and gives the surface to print on, or null when
// the user cancelled. The window build uses the system's printers (or a PDF
// file the user names); tests install one that records or writes a PDF.
class PrinterService {
public:
    virtual ~PrinterService() = default;
    virtual std::unique_ptr<PrintSurface> choose(QWidget *parent) = 0;
    // The printer last chosen (at first the system's default) without the
    // printer dialog, for the commands that print "on the default printer";
    // null when the service has none or the user called the printout off.
    virtual std::unique_ptr<PrintSurface> current(QWidget *parent = nullptr)
    {
        static_cast<void>(parent);
        return nullptr;
    }
    // True when the last choose() or current() gave no surface because the
    // user said no (a cancelled dialog, a file not to be replaced), so
    // nothing needs saying.
    bool declined() const { return declined_; }

protected:
    bool declined_ = false;
};

class RecordingPrinterService : public PrinterService {
public:
    std::unique_ptr<PrintSurface> choose(QWidget *parent) override;
    std::unique_ptr<PrintSurface> current(QWidget *parent = nullptr) override;
    bool cancel = false;
    PageOrientation startOrientation = PageOrientation::Portrait;
    double width = 11000, height = 15500;
    QString deviceName;  // the name of the printer "chosen"
    RecordingPrintSurface *last = nullptr;  // valid while the printout holds it
    // A copy of every surface handed out, taken when its printout let it go.
    std::vector<RecordingPrintSurface> finished;
    int shown = 0;
};

