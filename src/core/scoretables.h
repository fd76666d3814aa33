// The tables that never change during a run: the three score tables read from
// "scores.csv" (the possible duplicate scores, the IMP scale and the older VP
// scales) and the built-in ones (vulnerability of the boards, default
// movements, master-point scales, session names).
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <array>

// The tables of "scores.csv", all 16-bit whole numbers.
struct ScoreTables {
    // ScoreTable[vul][dbl][row]: vul 0 not vulnerable, 1 vulnerable; dbl 0
    // undoubled, 1 doubled, 2 redoubled; rows 0 to 66 the possible scores of
    // a made contract and rows 67 to 79 the penalties for 1 to 13 down, each
    // group ascending.
    qint16 ScoreTable[2][3][80] = {};
    // ImpTable[i]: the largest score difference worth i IMPs.
    qint16 ImpTable[25] = {};
    // VPTableOld[column][band]: column 0 the band's largest number of boards,
    // columns 1 to 11 the IMP margins of that band's scale.
    qint16 VPTableOld[12][8] = {};
};

// The tables in use. Until "scores.csv" is read they hold the standard values
// the shipped file carries, so code that scores can run without it.
ScoreTables &TheScoreTables();
// The standard tables (what the shipped file holds).
ScoreTables StandardScoreTables();
// The 601 numbers of a score tables file, in file order.
QList<int> ScoreTablesNumbers(const ScoreTables &t);

// How reading the file ended.
struct ScoreTablesRead {
    enum Stage { Ok, CannotFind, NeedsUpdating };
    Stage stage = Ok;
    QString errorDescription;  // the failure of the first stage ("File not found", ...)
};
// Reads the numbers of a score tables file into `out` (filled only on success).
ScoreTablesRead ParseScoreTables(const QByteArray &bytes, ScoreTables &out);
// Start-up's step: reads App().appFolder's "scores.csv" into TheScoreTables().
// A missing or short file shows its message and ends the program.
void ReadScoreTablesFile();

// Vulnerability codes: 0 none, 1 North-South, 2 East-West, 3 both.
// Vulnerability[b] for boards 1 to 16 (slot 0 unused).
extern const std::array<int, 17> Vulnerability;
// The vulnerability of any board: board 17 is board 1 again.
int BoardVulnerability(int board);
QString VulName(int code);       // "Love all", "NS vul", "EW vul", "All vul"
QString VulNameShort(int code);  // "None", "NS", "EW", "All"

// The movement offered first for each number of pairs (slots 0 to 52, or more
// when the ini file names more); an empty slot means no default.
QStringList &DefaultMovement();
// Fills DefaultMovement with the built-in defaults for 6 to 34 pairs.
void SetDefaultMovements();

// The master-point scales, positions 1 to 10.
QString ScaleNames(int position);
QString EventLevels(int position);
float ScaleFactor(int position);

// "First Session", "Second Session".
QString SessionName(int session);
// The line feed the windows put between the lines of their messages.
inline const QString LineFeed = QStringLiteral("\n");

// Fills every built-in table (start-up, before the file is read).
void FillFixedTables();
