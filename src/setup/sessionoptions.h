// The checks and small rules behind the choose-movement dialog's options:
// typed numbers, boards per round, rounds to be played, the phantom pair, the
// session date. Plain functions, so the dialog only shows and collects.
#pragma once

#include <QDate>
#include <QString>
#include <optional>

// Typed numbers are read with Val and stored rounded half to even
// (shell/textutil.h).
// The whole number a typed field stands for.
int TypedWholeNumber(const QString &text);

// The result of a field check: the value to store, or the message refusing it.
struct FieldCheck {
    bool ok = false;
    int value = 0;
    QString message;
};

// Largest boards per round: 50 \ sets for pairs, 70 \ sets for teams.
int LargestBoardsPerRound(int numSets, bool teams);
// Boards per round to start from: the club's preferred largest number of
// boards over the rounds played, at least 2 and at most the largest allowed.
int PreferredBoardsPerRound(int prefMax, int roundsToPlay, int largest);

FieldCheck CheckBoardsPerRound(const QString &typed, int largest);
FieldCheck CheckRoundsToPlay(const QString &typed, int numRounds);
// The phantom pair typed into the sit-out box; `eastWest` when "East/West" is
// selected in a two-winner movement. The value is the pair number to store.
FieldCheck CheckPhantomPair(const QString &typed, int numTables, int winners, bool eastWest);

// Reads a typed date from the fixed list of forms the program accepts:
// day month year with "/", "-", "." or blanks between, the month as a number
// or an English name (full or three letters), two- or four-digit years, and
// ISO yyyy-mm-dd; also the month's name first ("May 14 2024") and either
// form without a year, which is then `currentYear` (0: the program's clock).
// Nothing else is guessed.
std::optional<QDate> ParseSessionDate(const QString &typed, int currentYear = 0);
// "That is not a valid date", a line feed, "Enter date in the form " and the
// current date in short form.
QString InvalidDateMessage(const QDate &current);
// "14 December 2026" style (day without leading zero) and "14 December 2026"
// with two-digit day, English month names whatever the locale.
QString DateLong(const QDate &d);        // d mmmm yyyy
QString DateLongPadded(const QDate &d);  // dd mmmm yyyy
QString DateShort(const QDate &d);       // dd/mm/yyyy
