// The printed hand records: a heading, then one framed cell per board (the
// four hands with suit symbols, board number, dealer and vulnerability,
// high-card points, and the double-dummy block with the best scores) in a
// grid spread over the pages asked for, at the largest type size the grid
// allows, and a closing line of hand statistics.
#pragma once

#include <QString>

#include <functional>

struct HandDiagram;
class PrintLayout;
class PrintSurface;
class SessionState;

// What the print window hands over.
struct HandsPrintChoice {
    int FirstBoard = 1;
    int LastBoard = 0;
    bool PrintAllBoards = true;
    bool IncludeStats = false;
    int PageCount = 1;
};

// The measures of the grid, in twips and points.
struct HandsGrid {
    double S = 16;        // the diagram's type size
    double W = 0, H = 0;  // width of "AKQJT98765432" and height of "A" at S
    double cellWidth = 0;  // 2W, or wider where the boards' hands need it
    double cellHeight = 0;
    double A = 0;         // room for the heading and the closing lines
    int C = 1, R = 1, P = 1;
    double mx = 0, my = 0;
};

// Chooses the type size and the grid for n boards on `pageCount` pages.
// `widthNeeded`, when given, tells the cell width the boards' hands need at
// a diagram size; a cell is never narrower than 2W.
HandsGrid FitHandsGrid(PrintSurface &p, int n, int pageCount, bool optimumLoaded, bool includeStats,
                       const std::function<double(double size)> &widthNeeded = {});

// Where one board's hands stand in its cell at diagram size `size`, told by
// their real widths so that no text of the cell overlaps another: West at the
// width of "A", East at W or clear of West, North and South at W/2 or clear
// of the labels and the points beside them; `width` is the cell width that
// keeps every hand clear of the double-dummy block (or of the frame).
struct HandPlaces {
    double northX = 0, eastX = 0, southX = 0, westX = 0;
    double width = 0;
};
HandPlaces PlaceHands(PrintSurface &p, const HandDiagram &d, int board, double size, bool doubleDummy);

// True when boards `first` to `last` hold at least one deal of the hand
// records: a range that is back to front or lies beyond the file holds none.
bool RangeHoldsDeal(const SessionState &s, int first, int last);
// What the user is told for such a range, with the boards as asked for.
QString NoHandsInRangeText(int first, int last);

// Prints the chosen boards on the layout's current printer and ends the
// document. The range is the caller's to check (RangeHoldsDeal) before it
// opens the job. False (and nothing printed) when none of the boards was
// played and only played boards were asked for: "No results have been
// entered"; false too when the job was not written whole (told by the layout).
bool PrintHands(PrintLayout &layout, SessionState &s, const HandsPrintChoice &choice, const QString &heading);
