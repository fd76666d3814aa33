// The contents of a printed hand record.
#include "hands/handsheet.h"

#include "core/textutil.h"
#include "engine/contractscore.h"
#include "engine/sessionstate.h"
#include "hands/handrecords.h"

namespace {
// Works out what a printed hand record shows, without drawing it. DiagramOf decodes a deal string
// and deals its cards one by one into a HandDiagram, whose suits and points HandTotals then adds
// up for the closing line. The remaining functions read the session's traveller scores or a
// record's double-dummy tricks and are independent of the diagrams. The letters here are indexed
// by a card's rank, 0 for the ace to 12 for the two.
const QString kRankLetters = QStringLiteral("AKQJT98765432");
}

void HandDiagram::AddCardToHand(int card, int hand)
{
    if (card < 0 || card > 51 || hand < 0 || hand > 3)
        return;
    // Card 14 gives suit 1 and rank 1, the king of hearts, worth 4 - 1 = 3 points.
    const int suit = card / 13;
    const int rank = card % 13;
    SuitCards[static_cast<std::size_t>(4 * hand + suit)] += kRankLetters[rank];
    if (rank <= 3)
        HandHCP[static_cast<std::size_t>(hand)] += 4 - rank;
}

HandDiagram DiagramOf(const QString &deal)
{
    HandDiagram d;
    CardHolders holders{};
    if (!HoldersFromDeal(deal, holders))
        return d;
    // Going up through the card numbers puts the highest rank first in each suit, since
    // AddCardToHand only appends.
    for (int card = 0; card < 52; ++card)
        d.AddCardToHand(card, holders[static_cast<std::size_t>(card)]);
    return d;
}

void HandTotals::add(const HandDiagram &d)
{
    // A diagram without cards still counts as a board and adds four voids to each hand, so it
    // shifts the averages and counts.
    ++boards;
    for (int h = 0; h < 4; ++h) {
        const std::size_t hi = static_cast<std::size_t>(h);
        hcp[hi] += d.HandHCP[hi];
        int doubletons = 0;
        bool even = true;
        for (int suit = 0; suit < 4; ++suit) {
            const auto n = d.SuitCards[static_cast<std::size_t>(4 * h + suit)].size();
            if (n == 0)
                ++voids[hi];
            else if (n == 1)
                ++singletons[hi];
            else if (n >= 7)
                ++longSuits[hi];
            // Suits of two to five cards with at most one doubleton leave just the balanced
            // shapes: 5-4-2-2 passes this test but has two doubletons, and 4-4-4-1 fails here on
            // its singleton.
            if (n < 2 || n > 5)
                even = false;
            if (n == 2)
                ++doubletons;
        }
        // 4-3-3-3, 4-4-3-2 and 5-3-3-2.
        if (even && doubletons <= 1)
            ++balanced[hi];
    }
}

QString HandTotals::line() const
{
    QString t = QStringLiteral("N E S W | HCP:");
    // Points are averaged over the boards added, with 0 shown when there are none to divide by;
    // the shape figures that follow are plain counts.
    for (int h = 0; h < 4; ++h)
        t += FormatNumber(boards > 0 ? static_cast<double>(hcp[static_cast<std::size_t>(h)]) / boards : 0.0,
                          QStringLiteral(" 0.0 "));
    auto counts = [&](const char *label, const std::array<int, 4> &c) {
        t += QLatin1String(label);
        for (int n : c)
            t += FormatNumber(n, QStringLiteral(" 0 "));
    };
    counts("| Bal:", balanced);
    counts("| >6:", longSuits);
    counts("| =1:", singletons);
    counts("| =0:", voids);
    return t;
}

static bool HasScore(const Value &v)
{
    return !v.isEmpty() && !v.isNull();
}

QList<int> BoardsToPrint(const SessionState &s, int first, int last, bool allBoards)
{
    QList<int> boards;
    if (allBoards) {
        // This range is not cut at NumBoards, unlike the one for played boards.
        for (int b = first; b <= last; ++b)
            boards << b;
        return boards;
    }
    for (int b = first; b <= std::min(last, s.NumBoards); ++b) {
        for (int r = 1; r <= s.TravRows; ++r) {
            if (s.TravScore.inRange(b, r, 1) && HasScore(s.TravScore(b, r, 1))) {
                boards << b;
                // One score is enough; going on would list the board once for each scored row.
                break;
            }
        }
    }
    return boards;
}

QString DDFigureText(int tricks, bool dealer4)
{
    if (!dealer4)
        return QString::number(tricks);
    // Nine tricks print as "3"; six or fewer print as nothing.
    return tricks - 6 < 1 ? QString() : QString::number(tricks - 6);
}

std::optional<int> TheoreticalBest(const DealRecord &rec, int board, bool northSouth)
{
    static const char *strains[5] = {"C", "D", "H", "S", "NT"};
    // DDTricks is ordered North, South, East, West, unlike the clockwise hand order of
    // HandDiagram.
    const int first = northSouth ? 0 : 3;   // North, or West
    const int second = northSouth ? 1 : 2;  // South, or East
    std::optional<int> best;
    for (int st = 4; st >= 0; --st) {
        const int tricks = std::max(rec.DDTricks[static_cast<std::size_t>(first)][static_cast<std::size_t>(st)],
                                    rec.DDTricks[static_cast<std::size_t>(second)][static_cast<std::size_t>(st)]);
        const int level = tricks - 6;
        // Six tricks or fewer give level 0 or below, which is no contract.
        if (level < 1 || level > 7)
            continue;
        int ns = 0, ew = 0;
        ContractScore(board, level, QLatin1String(strains[st]), QString(), QStringLiteral("="),
                      northSouth ? QStringLiteral("N") : QStringLiteral("W"), ns, ew);
        const int own = northSouth ? ns : ew;
        // All strains are compared by score because the highest level need not pay best: not
        // vulnerable, ten tricks in spades score 420 and eleven in clubs 400.
        if (best ? own > *best : own > 0)
            best = own;
    }
    return best;
}

std::optional<int> ActualBest(const SessionState &s, int board, bool northSouth)
{
    const int side = northSouth ? 1 : 2;
    std::optional<int> best;
    for (int r = 1; r <= s.TravRows; ++r) {
        // Rows are read in rising order, so once one is out of range the later ones are too.
        if (!s.TravScore.inRange(board, r, side))
            break;
        const Value &v = s.TravScore(board, r, side);
        if (!v.isNumeric())
            continue;
        const double score = v.toDouble();
        if (score > 0 && score < 9000 && (!best || score > *best))
            best = static_cast<int>(score);
    }
    return best;
}

QString DefaultHandsHeading(const SessionState &s, const QString &clubName)
{
    QString heading = clubName.toUpper();
    if (s.NumSessions > 1)
        heading += " - session " + QString::number(s.CurSession);
    return heading + ' ' + FormatDate(s.SessionDate, QStringLiteral("dddd d mmmm yyyy"));
}
