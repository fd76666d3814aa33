// The names grid's rows, boxes and looks.
#include "names/namesgrid.h"

#include "engine/sectiontitle.h"
#include "engine/sessionstate.h"
#include "movements/movementfile.h"
#include "names/nametyping.h"

namespace {

// Round 1's pairs as rows: every pair of the section exactly once, or nothing.
bool ReadRoundOne(const SessionState &s, std::vector<int> &rowPair)
{
    // Table order needs a readable round 1 and exactly two pairs for each table.
    if (!s.Movement.inRange(s.NumTables, 1, 2) || MovementDamaged(s) || s.NumPairs != 2 * s.NumTables)
        return false;
    // With two winners the EW pairs are numbered from 1 again in the movement. With 7 tables, EW
    // pair 3 at table 2 is pair 10 and goes in row 2 + 7 = 9.
    const int ewOffset = s.Winners == 2 ? s.NumTables : 0;
    std::vector<char> seen(static_cast<std::size_t>(s.NumPairs) + 1, 0);
    for (int t = 1; t <= s.NumTables; ++t) {
        const int pairs[2] = {s.Movement(t, 1, 1), s.Movement(t, 1, 2) + ewOffset};
        for (int k = 0; k < 2; ++k) {
            const int p = pairs[k];
            // NumPairs numbers, all in range and none repeated, must include every pair, so no
            // further test for missing pairs is needed.
            if (p < 1 || p > s.NumPairs || seen[p])
                return false;
            seen[p] = 1;
            rowPair[t + k * s.NumTables] = p;
        }
    }
    return true;
}

}  // namespace

bool MovementPairsKnown(const SessionState &s)
{
    // Only the verdict is wanted here; the rows read are thrown away.
    std::vector<int> rowPair(static_cast<std::size_t>(qMax(0, s.NumPairs)) + 1, 0);
    return ReadRoundOne(s, rowPair);
}

std::vector<int> BuildRowPair(const SessionState &s)
{
    std::vector<int> rowPair(static_cast<std::size_t>(qMax(0, s.NumPairs)) + 1, 0);
    // A failed read may have filled some rows already, so the loop below writes every row from 1
    // to NumPairs again.
    if (ReadRoundOne(s, rowPair))
        return rowPair;
    // Without a usable round 1 the rows stay in pair order.
    for (int r = 1; r <= s.NumPairs; ++r)
        rowPair[r] = r;
    return rowPair;
}

int PairOfRow(int row, bool tableOrder, const std::vector<int> &rowPair)
{
    // A row outside rowPair is returned unchanged, as in pair order.
    if (tableOrder && row >= 1 && row < static_cast<int>(rowPair.size()))
        return rowPair[row];
    return row;
}

int PlayerRowOfBox(int box, int numPairs, bool tableOrder, const std::vector<int> &rowPair)
{
    // Boxes count from 0, first players before second players. With 12 pairs, box 14 is the second
    // player of row 3; if that row holds pair 5, the player row is 17.
    const bool second = box >= numPairs;
    const int row = second ? box + 1 - numPairs : box + 1;
    const int pair = PairOfRow(row, tableOrder, rowPair);
    return second ? pair + numPairs : pair;
}

int PairOfPlayerRow(int playerRow, int numPairs)
{
    return playerRow > numPairs ? playerRow - numPairs : playerRow;
}

std::vector<int> EntryOrder(int rowCol, int numPairs)
{
    std::vector<int> order;
    order.reserve(static_cast<std::size_t>(qMax(0, numPairs)) * 2);
    // Adds both players' boxes of one row, the partner's standing numPairs further on.
    auto add = [&](int row) {
        order.push_back(row - 1);
        order.push_back(row - 1 + numPairs);
    };
    // With 12 pairs a nonzero rowCol gives boxes 0, 12, 1, 13 and so on, row by row. Zero takes a
    // row from each half in turn: 0, 12, 6, 18, 1, 13.
    if (rowCol != 0) {
        for (int row = 1; row <= numPairs; ++row)
            add(row);
    } else {
        const int half = numPairs / 2;
        for (int k = 1; k <= half; ++k) {
            add(k);
            add(half + k);
        }
        // An odd count leaves the last row after the lines.
        for (int row = 2 * half + 1; row <= numPairs; ++row)
            add(row);
    }
    return order;
}

int MoveToNextBox(int box, int direction, int rowCol, int numPairs, const std::function<bool(int)> &enabled)
{
    const std::vector<int> order = EntryOrder(rowCol, numPairs);
    const int n = static_cast<int>(order.size());
    if (n == 0)
        return 0;
    int pos = -1;
    for (int i = 0; i < n; ++i)
        if (order[i] == box)
            pos = i;
    // Starting at the opposite end makes the first step land on the first box going forward, or on
    // the last going back.
    if (pos < 0)
        pos = direction > 0 ? n - 1 : 0;  // from beyond either end
    for (int step = 0; step < n; ++step) {
        // The added n keeps the index from going negative when stepping back from position 0.
        // After n steps the search is back at its start, so a lone enabled box is found again.
        pos = ((pos + (direction > 0 ? 1 : -1)) % n + n) % n;
        if (!enabled || enabled(order[pos]))
            return order[pos];
    }
    return box;  // no box is enabled
}

QString NamesCaption(const SessionState &s, bool withOrder, bool tableOrder)
{
    QString caption = QStringLiteral("Names");
    // The section is named only when there are several and CurSection is a valid index.
    if (s.NumSections > 1 && s.CurSection >= 0 && s.CurSection < static_cast<int>(s.SectionName.size()))
        caption += QStringLiteral(" - ") + SectionTitle(s.SectionName[s.CurSection]);
    if (s.NumSessions == 2)
        caption += QStringLiteral(" - session ") + QString::number(s.CurSession);
    if (withOrder)
        caption += tableOrder ? QStringLiteral(" - in round 1 table order") : QStringLiteral(" - in pair order");
    return caption;
}

QString RowLabel(const SessionState &s, int row, bool tableOrder)
{
    // The second half of the rows is numbered from 1 again: with 7 tables, row 9 is labelled 2. In
    // pair order this happens only with two winners.
    if (row > s.NumTables && (tableOrder || s.Winners == 2))
        return QString::number(row - s.NumTables);
    return QString::number(row);
}

BoxLook PlayerBoxLook(const SessionState &s, int row, const QString &name)
{
    BoxLook look;
    const int pair = PairOfPlayerRow(row, s.NumPairs);
    // Both players of the phantom pair keep the default look, without colour or tip.
    if (s.Phantom != 0 && pair == s.Phantom)
        return look;
    const QString ebu = s.PlayerEBU.inRange(row) ? s.PlayerEBU(row) : QString();
    const bool guest = ebu == QLatin1String("88888888");
    const bool none = NameNumber(ebu) == 0;
    // Colour needs UseEBU and a name in the box, yellow for a missing number and cyan for a guest.
    // The tip below depends on the number alone.
    if (s.UseEBU != 0 && !name.isEmpty()) {
        if (none)
            look.colour = BoxColour::Yellow;
        else if (guest)
            look.colour = BoxColour::Cyan;
    }
    if (guest)
        look.tip = QStringLiteral("EBU guest");
    else if (!none)
        look.tip = QStringLiteral("ebuno: ") + ebu;
    return look;
}
