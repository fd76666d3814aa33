// What the results window shows, worked out without a window: the match
// boxes, the team-against-team table and the board-by-board grid of the
// teams and pairs of one side (or, for a pairs session, the pairs' ranking),
// and the Butler totals that the printouts and publishing read.
#pragma once

#include <QColor>
#include <QString>
#include <QStringList>
#include <vector>

class SessionState;

// Colours of the grid: every team row, and the IMP row of the method in use.
inline const QColor TeamRowColour(255, 255, 162);
inline const QColor MethodRowColour(255, 162, 255);

struct GridRow {
    QStringList cells;
    QColor colour;        // invalid for none
    bool centredLabel = false;
};

struct ResultsGrid {
    QStringList headings;
    int textColumn = 0;  // the column of names, aligned left
    std::vector<GridRow> rows;
    // The row whose first cell is `label` (-1 when none).
    int find(const QString &label) const;
};

struct ResultsDisplay {
    bool teamsMatch = false;
    // Index 0 is the home side's boxes, 1 the away side's.
    QString teamName[2];
    QString gross[2];
    QString net[2];
    bool netVisible[2] = {false, false};
    bool teamTableShown = false;
    ResultsGrid teamTable;  // Flex2
    ResultsGrid boardGrid;  // Flex
};

// The first half of a match is boards 1 to NumBoards \ 2, whatever the count.
int FirstHalfBoards(const SessionState &s);
bool SecondHalfPlayed(const SessionState &s);

// Builds the display for the side shown (1 away, 2 home) from the calculated
// session and the window's choices in the state (HalfShown, T8Scoring,
// OmitOptions, ScoreMethod), and fills PrintHalfTotal.
ResultsDisplay DisplayResults(SessionState &s, int shownSide);

// A pairs session's ranking as the window lists it: the name of each line
// of play (none for one line) on a row of its own, then its pairs best
// first, each with its place, number, names, score and (match points) its
// percentage.
ResultsGrid PairsRankingGrid(const SessionState &s);

// The pairs method the results window shows a session by: a match's pairs
// by IMPs ("Cross-Imp" when so scored, else "Butler"), a pairs session's by
// its own method.
QString PairsMethodShown(const SessionState &s);

// Each pair's results added up by half into ButlerTotals.
void GetButler(SessionState &s);
