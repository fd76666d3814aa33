// What a printed hand record shows of each board, worked out apart from the
// page: the four hands by suit with their high-card points, the shape totals
// of the closing statistics line, the boards chosen, the double-dummy figures
// as shown and each side's best scores (theoretical and actually achieved).
#pragma once

#include <QList>
#include <QString>
#include <array>
#include <optional>

class SessionState;
struct DealRecord;

// One board's hands: SuitCards(4 x hand + suit), hands North 0, East 1,
// South 2, West 3, suits spades 0 .. clubs 3, rank letters from
// "AKQJT98765432" highest first; and each hand's high-card points.
struct HandDiagram {
    std::array<QString, 16> SuitCards;
    std::array<int, 4> HandHCP{};
    // Appends card 0..51 (0 the ace of spades, 51 the two of clubs) to a hand.
    void AddCardToHand(int card, int hand);
};
// The diagram of a deal string; an empty or damaged deal gives sixteen empty
// suits and no points.
HandDiagram DiagramOf(const QString &deal);

// The closing line's totals per hand (North, East, South, West).
struct HandTotals {
    std::array<int, 4> hcp{}, balanced{}, longSuits{}, singletons{}, voids{};
    int boards = 0;
    void add(const HandDiagram &d);
    // "N E S W | HCP: 10.0  ... | Bal: 1  ... | >6: ... | =1: ... | =0: ..."
    QString line() const;
};

// The boards to print: every board from first to last, or only those played
// (a North-South score in some traveller row) up to NumBoards.
QList<int> BoardsToPrint(const SessionState &s, int first, int last, bool allBoards);

// A double-dummy figure as printed: the tricks, or for a Dealer 4 file the
// level the seat can make (tricks less 6, blank below 1).
QString DDFigureText(int tricks, bool dealer4);
// The side's best undoubled contract made exactly, double dummy: the highest
// positive score over the strains at the level of the better seat's tricks
// less 6; none when the side can make nothing. northSouth false: East-West.
std::optional<int> TheoreticalBest(const DealRecord &rec, int board, bool northSouth);
// The side's best score at the tables: the largest of its traveller scores
// above 0 and below 9000 (adjusted and split-score codes passed over).
std::optional<int> ActualBest(const SessionState &s, int board, bool northSouth);

// The heading offered for the printout: the club's name in capitals, " -
// session n" in a two-session event, and the date ("Tuesday 7 May 2024").
QString DefaultHandsHeading(const SessionState &s, const QString &clubName);
