// The live standing of the home-v-away teams match while results arrive:
// the summary half by half and the grid of figures, board by board ("Add
// then IMP", "Cross-Imp") or team against team ("Teams of 4").
#pragma once

#include <QString>
#include <QStringList>
#include <vector>

class SessionState;

struct RankingsGrid {
    int rows = 2;
    int cols = 2;
    std::vector<std::vector<QString>> cells;  // [row][col]
    std::vector<int> clubRows;                // rows given the club colour
    QString &at(int r, int c) { return cells[size_t(r)][size_t(c)]; }
    const QString &at(int r, int c) const { return cells[size_t(r)][size_t(c)]; }
};

struct LiveRankings {
    QString caption = QStringLiteral("Rankings");
    QString heading;    // the progress caption
    QString summary;    // "Session 1 : Away : +12 IMP" ...
    int half = 1;
    RankingsGrid grid;
};

// The half in play: 2 once a board of the second half has a result.
int CurrentHalf(const SessionState &s);
// " +12", " 0": a positive or zero figure as the summary writes it.
QString SummaryFigure(double figure);
// Recalculates the current section (and combines several sections, which
// leaves the combined section current) and builds the display.
LiveRankings ShowRankings(SessionState &s, const QString &progressCaption);
// The grid's layout for the session's method (SetDisplayUp).
RankingsGrid RankingsLayout(const SessionState &s);
