// The work behind one traveller entry, without any window: storing a row's
// scores and rescoring its board (`StoreRowResult`), and what the traveller
// shows for a board (`DescribeBoard`): every row's pairs, contract, scores,
// scored result and Check cell, the board's vulnerability and datum.
#pragma once

#include "core/value.h"
#include "traveller/scorecheck.h"

#include <QString>
#include <array>
#include <vector>

class SessionState;

// Colours of the traveller, red in the low byte.
constexpr unsigned kColourRed = 255;
constexpr unsigned kColourGrey = 12632256;
constexpr unsigned kColourGreen = 65280;
constexpr unsigned kColourLightRed = 12632319;
constexpr unsigned kColourDarkGreen = 0x8000;
constexpr unsigned kColourDarkRed = 0xC0;

struct TravRowView {
    int round = 0;           // TravPairs(b, r, 0); 0 or less leaves the label alone
    bool arrowSwitched = false;
    QString ns, ew;          // the pair numbers as shown
    QString nsTip, ewTip;    // the pairs' names
    bool nsByHand = false, ewByHand = false;  // stored negative: changed by hand
    QString contract;        // contract, result and declarer without a fouled mark
    QString lead;
    QString nsPlus, ewPlus;  // the score texts
    QString nsPoints, ewPoints;  // the scored result as shown
    QString check;           // ScoreValid's text
    QString checkTip;        // the suspicious-score details
    bool suspicious = false;
    bool enabled = true;     // the row is in play
};

struct BoardView {
    int board = 0;
    QString vulnerability;   // "Love all", "NS vul", ...
    bool suspicious = false; // some row is suspicious
    QString datum;           // "240/-240" when scoring Butler, else empty
    int entries = 0;
    std::vector<TravRowView> rows;  // index r - 1
};

// The score-check rules of a board: the table of valid scores in use, the
// board's vulnerability and CheckVul.
ScoreCheckRules ScoreCheckRulesFor(const SessionState &s, int board);

// True when a stored score is a result (not Empty or Null).
bool HasResult(const Value &score);

// Stores the row's two scores (Null for none) and rescores the board by the
// session's method, and the teams match for a teams event.
void StoreRowResult(SessionState &s, int board, int row, const Value &ns, const Value &ew);

// The suspicious-score check of a board: per row (0..TravRows) the tricks and
// the double-dummy differences; the result says whether any row is flagged.
bool CheckBoardSuspicions(SessionState &s, int board, std::vector<std::array<int, 2>> &diffs);

// Everything the traveller shows for the board, from the state as it stands
// (rescore first). `withChecks` false leaves every row's Check text empty.
BoardView DescribeBoard(SessionState &s, int board, bool withChecks = true);
// One row's scored-result and Check-tooltip cells (the cells every row update
// refreshes), filled into `view`.
void DescribeScoredResults(SessionState &s, int board, BoardView &view);

// The Check text of one row from what it stores.
QString RowCheckText(const SessionState &s, int board, int row);

// The contract as the Contract box shows it: contract, result and declarer,
// trimmed, with every "F" (the fouled mark) removed.
QString ShownContract(const SessionState &s, int board, int row);
