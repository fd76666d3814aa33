// The layout routines every printout uses on the current printer: text at a
// point, right-aligned, centred, clipped or shrunk to a width; lines, rules
// and boxes; and one program-wide table of named print columns whose edges
// come from sample texts. A report owns its pages: these routines never start
// or end one.
#pragma once

#include "platform/printsurface.h"

#include <QString>
#include <memory>
#include <optional>
#include <vector>

class QWidget;

using OptPos = std::optional<double>;

class PrintLayout {
public:
    // Shows the printer dialog and opens the job on the chosen printer; false
    // when the user cancelled or the printer cannot be used.
    bool ChoosePrinter(QWidget *owner);
    // Opens the job on the current printer without the printer dialog; false
    // when there is none or the user called the printout off.
    bool UseCurrentPrinter(QWidget *owner = nullptr);
    // True when the last ChoosePrinter or UseCurrentPrinter gave no printer
    // because the user said no: nothing more needs saying.
    bool declined() const { return declined_; }
    // The current printer (null before ChoosePrinter or after EndDoc).
    PrintSurface *printer() const { return printer_; }
    // Prints on a surface the caller owns (tests, previews).
    void usePrinter(PrintSurface *surface) { printer_ = surface; owned_.reset(); }
    // Ends the document; a document that drew nothing sends no job. A job
    // that was not written whole (a PDF on a full disk) is told here, once,
    // for every printout.
    bool EndDoc();
    // True when the last EndDoc already told the user why the job failed;
    // cleared when the next job opens a printer.
    bool failureTold() const { return failureTold_; }
    void AbortDoc();

    void PrintAt(OptPos x, OptPos y, const QString &text);
    void PrintRight(double x, OptPos y, const QString &text);
    void PrintCentred(double x, OptPos y, const QString &text);
    void PrintCentredAcross(double width, OptPos y, const QString &text);
    void PrintClipped(OptPos x, OptPos y, const QString &text, double maxWidth);
    void PrintFitted(OptPos x, OptPos y, const QString &text, double maxWidth);

    void PrintLine(double x1, double y1, double x2, double y2, int thickness);
    void PrintRule(int thickness, double length);
    void PrintBox(double x1, double y1, double x2, double y2);

    void ClearColumns() { count_ = 0; }
    void AddColumn(const QString &name, const QString &sample, double gap);
    double ColumnsRight() const { return count_ > 0 ? cols_[count_ - 1].right : 0; }
    int FindColumn(const QString &name) const;  // 1-based, 0 when missing
    double ColumnLeft(int i) const { return i >= 1 && i <= count_ ? cols_[i - 1].left : 0; }
    double ColumnRight(int i) const { return i >= 1 && i <= count_ ? cols_[i - 1].right : 0; }

    void PrintColLeft(const QString &name, OptPos y, const QString &text);
    void PrintColRight(const QString &name, OptPos y, const QString &text);
    void PrintColCentre(const QString &name, OptPos y, const QString &text);
    void PrintColFitted(const QString &name, OptPos y, const QString &text);
    void PrintSpanCentre(const QString &first, const QString &last, OptPos y, const QString &text);
    void PrintColSuits(const QString &name, OptPos y, const QString &text);
    void PrintColRule(const QString &name, double y, int thickness);
    void PrintColDivider(const QString &name, double y1, double y2, int thickness);

private:
    struct Column {
        QString name;
        double left;
        double right;
    };
    PrintSurface *printer_ = nullptr;
    std::unique_ptr<PrintSurface> owned_;
    bool declined_ = false;
    bool failureTold_ = false;
    std::vector<Column> cols_;
    int count_ = 0;
};

// The one layout state of the program (its column table is shared by all reports).
PrintLayout &ModPrint();
