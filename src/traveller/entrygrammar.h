// What the scorer types in a traveller row, read without any window: the
// contract with declarer and result ("3n-1e"), the opening lead ("s9") and a
// score typed directly ("+420", "a", "mp"). Each reader returns the normal
// form the row stores, or nothing when the text is refused.
#pragma once

#include <QString>
#include <optional>

// The number at the start of a text, as the scorer's boxes read it: blanks
// skipped, a sign and a decimal point allowed, 0 when there is no number.
double LeadingNumber(const QString &text);

struct ContractEntry {
    int level = 0;         // 0 for a pass
    QString strain;        // "C", "D", "H", "S" or "NT"; empty for a pass
    QString doubling;      // "", "x" or "xx"
    int tricks = 0;        // over (+) or under (-) the contract
    QString contract;      // "3NTx", or "Pass"
    QString declarer;      // "N", "S", "E" or "W"; empty for a pass
    QString result;        // "=", "+2", "-13" (a lone "+" for +0); empty for a pass

    bool isPass() const { return level == 0; }
    // What the Contract box shows: contract, result and declarer ("3NTx-1E").
    QString display() const { return contract + result + declarer; }
};

// Reads a typed contract; nothing when the text is refused. An empty text is
// not a contract either: callers treat it as deleting the row's result.
std::optional<ContractEntry> ParseContract(const QString &typed);

// Reads a typed lead into its stored form (c10, ct and c1 give "C10"; hx gives
// "Hx"); nothing when the text is refused. An empty text is refused too.
std::optional<QString> ParseLead(const QString &typed);

// The refusal texts of the two boxes.
QString InvalidContractText();
QString InvalidLeadText();

// A score typed in the score box before it is checked: s is the North-South
// value and e the East-West value. The artificial-score letters m, a, p, w
// become the digits 1 to 4; one code digit stands for both sides ("a" and "2"
// give 22). With scores typed in tens, "+42" stands for 420.
struct TypedScore {
    double s = 0;
    double e = 0;
    bool hadLetter = false;
};
TypedScore ReadTypedScore(const QString &typed, bool omitTrailingZero);

// The values stored for a checked typed score: a two-digit code d e (digits 1
// to 4) becomes 9000 + d for North-South and 9000 + e for East-West; any other
// value s stores s and -s (0 and 0 for a passed-out board).
struct StoredScore {
    double ns = 0;
    double ew = 0;
};
StoredScore StoredScoreFor(double s);
