// The Check column: whether a traveller score is a possible duplicate score
// for the board's vulnerability, possible only doubled or redoubled, or
// impossible, judged against the table of valid scores.
#pragma once

#include "core/scoretables.h"
#include "core/value.h"

#include <QString>

// Verdicts of the check.
enum ScoreVerdict {
    VerdictPossible = -1,
    VerdictImpossible = 0,
    VerdictDoubled = 1,
    VerdictRedoubled = 2,
    VerdictDoubledOrRedoubled = 3,
};

// What the check needs besides the score: the table, the board's
// vulnerability (bit 1 North-South, bit 2 East-West) and CheckVul (-1 judges
// a score at the board's vulnerability only, 0 at either vulnerability).
struct ScoreCheckRules {
    const ScoreTables *tables = nullptr;
    int vulnerability = 0;
    int checkVul = -1;
};

// One side's check: x is the score seen from North-South. `text` comes in as
// the mode ("entry" for the score box) and goes out as the verdict's text.
void CheckScoreTable(double x, bool twoSided, int &verdict, QString &text, int side,
                     const ScoreCheckRules &rules);

// The Check text of a row. `text` comes in as the mode and goes out as the
// Check text; a fouled board (contract starting "F") reads "Fouled" and leaves
// the verdict as it was.
void ScoreValid(const Value &nsScore, const Value &ewScore, const QString &contract, int &verdict,
                QString &text, const ScoreCheckRules &rules);
