// The score of one result as the tables send it: the contract, declarer and
// result texts of the terminals' control software, scored for North-South.
#pragma once

#include <QString>

// Why a received result could not be scored; None when it was.
enum class ReceivedScoreFault { None, InvalidContract, InvalidResult, Inconsistent };

struct ReceivedScore {
    ReceivedScoreFault fault = ReceivedScoreFault::None;
    int score = 0;         // North-South's score (valid only without a fault)
    bool pass = false;     // the board was passed out
    QString declarer;      // the declarer trimmed ("N", "EW", ...)
    int tricks = 0;        // over (+) or under (-) the contract
    QString message;       // the message for the user when there is a fault
};

// Scores contract texts such as "4 S", "3 NT x", "3 N x" and "2 H xx" (the
// doubling follows the strain however it is written), "PASS", a result "="
// or a signed number of tricks, on the board's vulnerability (board 17 as
// board 1). A declarer other than N, S, NS, E, W, EW is refused with the
// invalid-contract message rather than scored for the wrong side.
ReceivedScore CalculateScore(int board, const QString &contract, const QString &declarer, const QString &result);
