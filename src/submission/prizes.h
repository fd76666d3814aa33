// The prize winners of a two-session pairs event, from the combined result
// and each session's result: overall prizes down to a place, then a session-1,
// a session-2 and a best-improver prize, each to the best pair not already
// holding one (with the pairs tied with it); and the printed list.
#pragma once

#include <QString>
#include <QStringList>
#include <array>
#include <vector>

class SessionState;
class PrintLayout;

struct PrizeOptions {
    int places = 0;                                 // prizes down to this place
    std::array<bool, 3> prizes{true, true, true};   // session 1, session 2, best improver
    int improverType = 0;                           // 0..3, as the option buttons
};

struct PrizeList {
    QStringList items;           // the window's list, headings and exclusions included
    QString PrizeText;           // the prize lines only, for the printout
    std::vector<int> PrizeHolders;
    int overall = 0, session1 = 0, session2 = 0;
};

// The start value of the places box: 3 from 24 pairs up, else 2.
int DefaultPrizePlaces(int numPairs);
// The places kept: at most NumPairs - 6.
int LimitPrizePlaces(int places, int numPairs);
// Builds the list; uses BoardRowOrder as the improvers' order.
PrizeList BuildPrizeList(SessionState &s, const PrizeOptions &options);
// Prints the block on the layout's printer, the titles centred across the
// page in use (also when a block too wide for the page turns it to
// landscape; the orientation is restored afterwards).
void PrintPrizes(const SessionState &s, const QString &prizeText, PrintLayout &layout);
