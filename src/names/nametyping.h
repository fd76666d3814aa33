// What typing does in a name box: capitalisation, the characters refused,
// the number a name box reads, and the split of a name for the EBU lookups.
#pragma once

#include <QChar>
#include <QString>

enum class TypedAction {
    Accept,          // the character goes into the box (perhaps made upper case)
    Swallow,         // nothing goes in
    ToggleAutofill,  // "#": nothing goes in; autofill is switched on or off
    Beep,            // a double quote: refused with a beep
    NotInCodePage,   // a character the results file cannot hold: refused with a message
};

struct TypedCharacter {
    TypedAction action = TypedAction::Accept;
    QChar ch;
};

// One typed character. `boxEmpty` says the box holds nothing (or nothing the
// character will not replace); `capNext` carries the capitalisation from one
// character to the next.
TypedCharacter TypeNameCharacter(QChar c, bool boxEmpty, bool &capNext);

// The whole text as if typed into an empty box: "jean-luc o'brien" gives
// "Jean-Luc O'brien". Characters a name box refuses are left out.
QString CapitaliseAsTyped(const QString &text);

// True when the character can be written to the results file (Windows-1252).
bool IsCodePageCharacter(QChar c);
// The message for a character that cannot be saved.
QString CodePageRefusal(QChar c);
// The text without the characters a name box refuses (a pasted text).
QString WithoutRefusedCharacters(const QString &text, QChar *firstRefused = nullptr);

// The leading number of a text after any leading blanks; 0 when it does not
// begin with a number: "12 Lloyd" gives 12, "Lloyd" 0.
double NameNumber(const QString &text);

// Splits a name at its last blank. False when there is no blank or nothing
// before or after it; "Anna Jo Lloyd" gives "Anna Jo" and "Lloyd".
bool SplitName(const QString &name, QString &first, QString &surname);
