// Declarer's tricks against the other tables and against double dummy: the
// check that flags a traveller row whose trick count in a strain differs from
// another table's by more than a threshold, or from the hand record's
// double-dummy figure by more than a second threshold.
#pragma once

#include <array>
#include <optional>
#include <vector>

class SessionState;

// Which checks are on (-1) and their thresholds in whole tricks: (0) the
// tricks check, (1) the double-dummy check.
struct TrickChecks {
    std::array<int, 2> on{};
    std::array<int, 2> threshold{};
};
// The checks in force: SuspicOpt of the session, SuspicNo of the club options.
TrickChecks TrickChecksInForce(const SessionState &s);

struct BoardTricks {
    bool suspicious = false;
    // Per row 0..TravRows (0 unused): North-South's tricks, -1 for a row
    // without a contract; empty for index 0.
    std::vector<std::optional<int>> rowTricks;
    // Per kind (0 tricks check, 1 double-dummy check) and row: the flagged
    // difference, from North-South's side (positive: they took more); empty
    // where the row was not flagged.
    std::array<std::vector<std::optional<int>>, 2> rowDiffs;
};

BoardTricks CheckBoardTricks(const SessionState &s, int board, const TrickChecks &checks);
BoardTricks CheckBoardTricks(const SessionState &s, int board);
