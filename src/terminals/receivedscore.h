// The score of one result as the tables send it: the contract, declarer and
// result texts of the terminals' control software, scored for North-South.
#pragma once

#include <QString>
#include <optional>

// Why a received result could not be scored; None when it was.
enum class ReceivedScoreFault { None, InvalidContract, InvalidResult, Inconsistent };

struct ReceivedScore {
    ReceivedScoreFault fault = ReceivedScoreFault::None;
    int score = 0;         // North-South's score (valid only without a fault)
    bool pass = false;     // the board was passed out
    QString declarer;      // the declarer trimmed ("N", "EW", ...)
    int tricks = 0;        // over (+) or under (-) the contract
    QString contract;      // the contract as a typed one is kept ("3NTx"), "Pass" for a pass
    QString message;       // the message for the user when there is a fault
};

// Scores contract texts such as "4 S", "3 NT x", "3 N x" and "2 H xx" (the
// doubling follows the strain however it is written), "PASS", a result "="
// or a signed number of tricks, on the board's vulnerability (board 17 as
// board 1). A declarer other than N, S, NS, E, W, EW is refused with the
// invalid-contract message rather than scored for the wrong side, and so is
// a contract or declarer holding a character no table sends (a control
// character); a result text holding one gets the invalid-result message.
ReceivedScore CalculateScore(int board, const QString &contract, const QString &declarer, const QString &result);

// The lead as a typed one is kept ("S5", "C10", "Hx") when the text the
// tables sent is one card: a suit letter and a rank (10 as "10", "T" or
// "1"), either first, blanks allowed. Nothing for any other text, so that a
// lead is never made up out of what was not a card.
std::optional<QString> ReceivedLead(const QString &received);

// A received text as messages and the log show it: each character that
// cannot be shown (a control character) as "?", and a text longer than any
// column of the tables holds cut short with "...".
QString ShownReceivedText(const QString &text);
