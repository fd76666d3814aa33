// The printed movement sheet: one page with, for every played round, the
// pairs and the board set at each table, then irregular board moves, relays
// and the boards of each set.
#pragma once

#include <QString>
#include <vector>

class QWidget;
class SessionState;
class PrintLayout;

// The "Print Movement" command of the movement help window. `roundNote` and
// `relaySets` (per table) are the window's own values, kept between prints.
void PrintMovementCommand(SessionState &s, QWidget *owner, QString &roundNote, std::vector<int> &relaySets);

// Lays out the sheet on the current printer with digit width d and letter
// width w (twips, measured in the fitted font) up to `lastRound`.
void PrintMovementSheet(const SessionState &s, PrintLayout &layout, double d, double w, int lastRound,
                        const QString &roundNote, std::vector<int> &relaySets);

// Width of the sheet for NumTables tables: 11 d + w + (tables - 1)(w + 6 d).
double MovementSheetWidth(int numTables, double d, double w);
// The letter of board set n: A for 1, B for 2, going on past Z.
QString SetLetter(int set);
// The last round not ticked off as not played, 0 when there is none.
int LastPlayedRound(const SessionState &s);
