/*
 * Fits and centres printed tables, reads the number of copies, and explains split scores below a
 * table. SplitNotes works in two stages: note collects codes as scores are handed to it, then
 * print writes their lines and empties the collection.
 */
#include "results/ui/printedtable.h"

#include "core/appcontext.h"
#include "core/prompter.h"
#include "platform/printlayout.h"
#include "results/printedtexts.h"

int FitColumns(PrintLayout &layout, int largest, int smallest, const std::function<void(double gap)> &addColumns)
{
    PrintSurface &p = *layout.printer();
    for (int size = largest; size >= smallest; --size) {
        p.setFontSize(size);
        const double gap = p.textWidth(QStringLiteral("2"));
        // Column positions depend on the font size, so each attempt starts from an empty column
        // table.
        layout.ClearColumns();
        addColumns(gap);
        if (layout.ColumnsRight() < p.pageWidth())
            return size;
    }
    p.setFontSize(smallest - 1);
    return smallest - 1;
}

void CentreTable(PrintSurface &p, double width)
{
    // On a page 600 wide, a table of 400 starts at 100.
    p.setOrigin((p.pageWidth() - width) / 2, p.originY());
}

std::optional<int> WholeNumberAnswer(const QString &text, int low, int high)
{
    bool ok = false;
    const int n = text.trimmed().toInt(&ok);
    if (!ok || n < low || n > high)
        return std::nullopt;
    return n;
}

std::optional<int> AskCopies(int suggested)
{
    const auto answer = App().prompter->input(QStringLiteral("How many copies?"), QStringLiteral("Number of copies"),
                                              QString::number(suggested));
    // Cancel and a blank answer end quietly; only an unusable number brings the message.
    if (!answer || answer->trimmed().isEmpty())
        return std::nullopt;
    const auto copies = WholeNumberAnswer(*answer, 0, MaxChartCopies);
    if (!copies)
        App().prompter->message(
            QStringLiteral("The number of copies must be a whole number from 0 to %1").arg(MaxChartCopies));
    return copies;
}

void SplitNotes::note(const Value &score)
{
    // The set keeps a repeated code once and lists the codes in ascending order.
    if (IsSplitCode(score))
        codes_.insert(static_cast<int>(score.toDouble()));
}

void SplitNotes::print(const SessionState &s, PrintLayout &layout, const std::function<void()> &room)
{
    for (int code : codes_) {
        if (room)
            room();
        layout.PrintAt(0, std::nullopt,
                       SplitScoreMark(code) + QStringLiteral(" = ") + WeightedRecordText(s, Value(code)));
    }
    // Cleared so that the next table starts without these notes.
    codes_.clear();
}
