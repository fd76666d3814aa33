// The hand panel of the traveller: a board's deal as four hands suit by suit,
// the dealer and vulnerability line and the table of makeable contracts.
#pragma once

#include <QString>
#include <array>

struct BoardHand;

struct HandDiagram {
    QString dealerLine;                 // "Dealer East, NS vul"
    // Label i: holder i / 4 (0 N, 1 E, 2 S, 3 W), suit i % 4 (S, H, D, C);
    // the suit letter, a blank, the cards from the highest, "--" for a void.
    std::array<QString, 16> hands;
    // Makeable contracts by player row (0 N, 1 S, 2 E, 3 W) and strain
    // (0 C, 1 D, 2 H, 3 S, 4 N): the level, or "-" when none.
    std::array<std::array<QString, 5>, 4> makeable;
};

// The dealer of a board: "North", "East", "South" or "West".
QString BoardDealer(int board);

// The diagram of `board`. A damaged deal (a letter outside "a" to "p", or
// fewer than 26 letters) places only the cards it can read.
HandDiagram DescribeHand(const BoardHand &hand, int board);
