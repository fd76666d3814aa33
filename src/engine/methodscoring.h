// Scoring one board by "Aggregate", "Butler" and "Cross-Imp". ScoreBoard
// calls these by the method text; each rewrites TravPoints of every row and
// side of the board.
#pragma once

#include <QString>

class SessionState;
class Value;

// No table score comes near a million; a damaged value is held there so
// that side totals, the datum and the IMP look-ups stay in range.
constexpr double kScoreLimit = 1e6;

// How the board scoring reads one side's score of a traveller row.
enum class ScoreKind { None, Plain, AveMinus, Ave, AvePlus, Split };

// The parts of a split (weighted) score with a share above 0: shares as
// fractions (a percentage x 0.01) and scores from the side's own view.
struct SplitScore {
    int count = 0;
    double share[5] = {};
    double score[5] = {};
};

// Classifies a score: Null is no result, below 9000 a table score, 9001 to
// 9003 the averages, anything else a split score. A split code whose record
// is missing is reported and read as no result.
ScoreKind ReadScore(const SessionState &s, const Value &v, double &score, SplitScore *split);

// Table scores kept; missing and adjusted results valued from the side's
// average score (rounded to CalcStep) and a tenth of it.
void ScoreAggregate(SessionState &s, int board);
// IMPs against a datum per side: the trimmed, weighted average of the board's
// results rounded to 10, also stored in ButlerDatum(board, side).
void ScoreButler(SessionState &s, int board);
// IMPs of each result against every other result, averaged over the field.
void ScoreCrossImps(SessionState &s, int board);

// The largest BoardEntries over boards 1 to NumBoards (the fullest traveller).
int FullestTraveller(const SessionState &s);

// The text a printout shows for a split (weighted) score code instead of the
// code itself: each part with a share above 0 as its percentage and its score
// from the side's own view, "60% 620 / 40% -100". A code without a record
// gives "W" and the record number, as the traveller shows it; any other value
// gives an empty text.
QString SplitScoreText(const SessionState &s, const Value &code);
