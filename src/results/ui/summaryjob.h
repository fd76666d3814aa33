// What the two halves of the printed results summary share within one job:
// the printer, the line thicknesses, the width of the table in hand, the
// heading lines reprinted on each new page, and the page guard that keeps a
// long table from running off the bottom of a page.
#pragma once

#include <QString>
#include <array>

class PrintLayout;
class PrintSurface;
class SessionState;

struct SummaryJob {
    SummaryJob(SessionState &state, PrintLayout &layout);

    // Heading lines 1, 2, 4 and 5 in Arial 14 bold, centred over w at the
    // current line (an empty line is left out); the font is left as it was.
    void reprintHeadings();
    // Starts a new page headed by the reprinted lines when k more lines of
    // the current font would run past the bottom of this one. An open box is
    // closed at the break and opened again under the headings.
    void needLines(int k);
    // Opens a box at the current line; closes it (thickness thick) to the
    // current line.
    void openBox();
    void closeBox();
    void emptyLine();

    // The part of the match the tables show, half by half: {1}, {2} or {1, 2}.
    std::array<int, 2> halves() const;
    int halfCount() const { return part == 0 ? 2 : 1; }
    // The boards of half h and the board shown in column k (from 1) of it.
    int boardsInHalf(int h) const;
    int boardOf(int h, int k) const;
    // Columns of board tables: as many as the longer half.
    int boardColumns() const;

    SessionState &s;
    PrintLayout &L;
    PrintSurface &p;
    int part = 0;  // the part shown: 0 the whole session, 1 or 2 a half of a match
    int thin = 4;
    int thick = 8;
    double w = 0;
    int digits = 2;
    int awaySize = 8;
    std::array<QString, 6> heading{};  // 1 to 5
    double boxTop = -1;                // the open box's top (-1: none)
};

// The away scores table and the pairs pages (ranking and board table); the
// summary runs them after its own tables, on the same job.
void PrintAwayScores(SummaryJob &job);
void PrintPairsPages(SummaryJob &job);
