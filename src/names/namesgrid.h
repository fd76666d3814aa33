// The names window's grid in terms of the session: which pair each row shows,
// which player row each name box stands for, the order in which Enter visits
// the boxes, the caption and labels, and each box's colour and tip.
#pragma once

#include <QString>
#include <functional>
#include <vector>

class SessionState;

// False when the movement's pair table could not be read, or its round 1
// does not seat every pair of the section once.
bool MovementPairsKnown(const SessionState &s);

// RowPair(1..NumPairs), entry 0 unused: in round 1 table order, the North-South
// pair of table t in row t and its East-West pair in row t + NumTables.
std::vector<int> BuildRowPair(const SessionState &s);

// The pair shown in row `row` (1..NumPairs).
int PairOfRow(int row, bool tableOrder, const std::vector<int> &rowPair);
// The player row of PlayerNames that box `box` (0..2 x NumPairs - 1) stands for.
int PlayerRowOfBox(int box, int numPairs, bool tableOrder, const std::vector<int> &rowPair);
// The pair of a player row.
int PairOfPlayerRow(int playerRow, int numPairs);

// The order in which Enter visits the boxes: by column (rowCol -1) down the
// pairs of the left block and then the right block, each pair's player 1 then
// player 2; by row (rowCol 0) across both blocks line by line.
std::vector<int> EntryOrder(int rowCol, int numPairs);
// The box reached from `box` moving `direction` (+1, -1) in the entry order,
// wrapping at either end and passing over boxes that are not enabled. A box
// beyond the last (2 x NumPairs) moving forward lands on the first box.
int MoveToNextBox(int box, int direction, int rowCol, int numPairs,
                  const std::function<bool(int)> &enabled);

// "Names", the section (with several sections), the session (in a two-session
// event) and, with `withOrder`, " - in round 1 table order" or " - in pair order".
QString NamesCaption(const SessionState &s, bool withOrder, bool tableOrder);
// The number label of row `row`.
QString RowLabel(const SessionState &s, int row, bool tableOrder);

enum class BoxColour { Normal, Yellow, Cyan };
struct BoxLook {
    BoxColour colour = BoxColour::Normal;
    QString tip;
};
// The colour and tip of the box of player row `row` holding `name`.
BoxLook PlayerBoxLook(const SessionState &s, int row, const QString &name);
