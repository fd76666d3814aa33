// The printed hand records: a heading, then one framed cell per board (the
// four hands with suit symbols, board number, dealer and vulnerability,
// high-card points, and the double-dummy block with the best scores) in a
// grid spread over the pages asked for, at the largest type size the grid
// allows, and a closing line of hand statistics.
#pragma once

#include <QString>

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
    double cellHeight = 0;
    double A = 0;         // room for the heading and the closing lines
    int C = 1, R = 1, P = 1;
    double mx = 0, my = 0;
};

// Chooses the type size and the grid for n boards on `pageCount` pages.
HandsGrid FitHandsGrid(PrintSurface &p, int n, int pageCount, bool optimumLoaded, bool includeStats);

// Prints the chosen boards on the layout's current printer and ends the
// document; false (and nothing printed) when none of the boards was played
// and only played boards were asked for: "No results have been entered";
// false too when the job was not written whole (told by the layout).
bool PrintHands(PrintLayout &layout, SessionState &s, const HandsPrintChoice &choice, const QString &heading);
