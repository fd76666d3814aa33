// The session's hand-record table: the deal string both ways, growing the
// table as the readers meet boards, and loading a hand-record file by its
// extension (`OpenHandRecords`). The table and its flags live in the session
// state (Hands, HandFile, HandsLoaded, DDLoaded, OptimumLoaded, HandSource).
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <array>

class SessionState;
struct DealRecord;

// The holder (North 0, East 1, South 2, West 3) of each of the 52 cards, in
// the card order spades to clubs, ace to two (index 0 the ace of spades).
using CardHolders = std::array<int, 52>;

// The 26-letter deal string of the holders: letter k stands for cards 2k and
// 2k + 1 as "a" + 4 x holder(first) + holder(second).
QString DealFromHolders(const CardHolders &holders);
// The holders of a deal string; false (holders untouched) unless it is 26
// letters "a" to "p" in either case.
bool HoldersFromDeal(const QString &deal, CardHolders &holders);

// The general code kept in HandSource for a PBN file that does not carry the
// Dealer 4 marker.
inline const QString GeneralHandSource = QStringLiteral("PBN");

// The highest board number the table holds (its upper bound), -1 when empty.
int HandsUpperBound(const SessionState &s);
// The board's record, growing the table (records kept) when the board lies
// beyond it. Null for a negative board.
DealRecord *GrowHands(SessionState &s, int board);
// The board's record when the table holds it; null beyond its upper bound.
const DealRecord *HandRecordOf(const SessionState &s, int board);

// The file a stored hand-record path names here: the path itself when it
// exists, else (a path written on another machine, with backslashes) the file
// of the same base name, matched without regard to case, in the hand-record
// folder or the data folder. Empty when there is none.
QString ResolveHandFile(const QString &storedPath);

// Loads the hand-record file `path` (callers pass HandFile) into the table:
// re-creates it with boards 0 and 1 empty, then reads a ".pbn" or ".dlm" file
// (extension compared lower-cased). A missing file or another extension is
// told (not while QuietHandLoad is -1). See the readers for what they set.
void OpenHandRecords(SessionState &s, const QString &path);

// The lines of a hand-record file: Windows-1252 (a UTF-8 byte-order mark is
// dropped), ended by CR LF, LF or CR; no empty line after the last line end.
QStringList HandFileLines(const QByteArray &bytes);

// The place word of the hand-record modules' error reports.
inline const QString HandsPlace = QStringLiteral("ModTalvidor");
