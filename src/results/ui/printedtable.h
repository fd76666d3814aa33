// Layout steps the printed results share: fitting a table of print columns to
// the page by trying font sizes downward, centring it, and the question for a
// number of copies.
#pragma once

#include <QString>
#include <functional>
#include <optional>
#include <set>

class PrintLayout;
class PrintSurface;
class SessionState;
class Value;

// Lays the table out at each font size from `largest` down to `smallest`:
// sets the size, clears the column table and calls `addColumns` with the gap
// (the width of "2" at that size). The first size whose last column ends
// inside the printable width is kept; when none does, the columns stay as
// laid out at `smallest` and the result is one point smaller. The font is
// left at the size returned.
int FitColumns(PrintLayout &layout, int largest, int smallest, const std::function<void(double gap)> &addColumns);

// Moves the horizontal origin so that x = 0 to `width` is centred on the page.
void CentreTable(PrintSurface &p, double width);

// The most copies of a chart one command prints.
inline constexpr int MaxChartCopies = 100;

// Asks "How many copies?" (title "Number of copies") suggesting `suggested`.
// An empty answer or Cancel gives nullopt; so does an answer that is not a
// whole number from 0 to MaxChartCopies, after saying so.
std::optional<int> AskCopies(int suggested);
// Reads a whole number from `low` to `high` typed in an input box; nullopt
// otherwise (surrounding blanks allowed).
std::optional<int> WholeNumberAnswer(const QString &text, int low, int high);

// The split scores a table showed by their marks ("W1"), each explained in a
// line under the table with the weighted record's text: a cell is too narrow
// for "60% 620 / 40% -100".
class SplitNotes {
public:
    void note(const Value &score);
    bool empty() const { return codes_.empty(); }
    // One line per split score, from x = 0 at the current line ("W1 = 60% 620
    // / 40% -100"); `room` is called before each line (a page check).
    void print(const SessionState &s, PrintLayout &layout, const std::function<void()> &room = {});

private:
    std::set<int> codes_;
};
