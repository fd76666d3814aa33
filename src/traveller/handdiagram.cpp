/*
 * Turns a packed deal and its trick table into display text: a dealer line, sixteen suit lines and
 * the makeable levels.
 */
#include "traveller/handdiagram.h"

#include "core/scoretables.h"
#include "traveller/travellerhooks.h"

namespace {

const QString kRanks = QStringLiteral("AKQJT98765432");
const QString kSuits = QStringLiteral("SHDC");

void AddCardToHand(HandDiagram &d, int card, int holder)
{
    if (card < 0 || card > 51 || holder < 0 || holder > 3)
        return;
    d.hands[static_cast<std::size_t>(4 * holder + card / 13)] += kRanks[card % 13];
}

} // namespace

QString BoardDealer(int board)
{
    static const char *names[] = {"North", "East", "South", "West"};
    // The second modulo keeps the index in range for board 0 or below: board 0 gives 3, West.
    const int k = ((board - 1) % 4 + 4) % 4;
    return QString::fromLatin1(names[k]);
}

HandDiagram DescribeHand(const BoardHand &hand, int board)
{
    HandDiagram d;
    d.dealerLine = QStringLiteral("Dealer ") + BoardDealer(board) + QStringLiteral(", ") +
                   VulName(BoardVulnerability(board));
    for (int i = 0; i < 16; ++i)
        d.hands[static_cast<std::size_t>(i)] = kSuits[i % 4] + QLatin1Char(' ');
    for (int i = 0; i < hand.deal.size() && i < 26; ++i) {
        // Each letter holds two cards' holders: a leading "g" is 6, so card 0 goes to holder 1 and
        // card 1 to holder 2.
        const int v = hand.deal[i].unicode() - 'a';
        if (v < 0 || v > 15)
            continue;
        AddCardToHand(d, 2 * i, v / 4);
        AddCardToHand(d, 2 * i + 1, v % 4);
    }
    for (QString &h : d.hands)
        if (h.size() == 2)
            h += QStringLiteral("--");
    for (int p = 0; p < 4; ++p)
        for (int t = 0; t < 5; ++t) {
            const int level = hand.tricks[static_cast<std::size_t>(p)][static_cast<std::size_t>(t)] - 6;
            d.makeable[static_cast<std::size_t>(p)][static_cast<std::size_t>(t)] =
                level > 0 ? QString::number(level) : QStringLiteral("-");
        }
    return d;
}
