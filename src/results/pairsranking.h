// The pairs' places as the results window shows them, worked out once for
// everything that shows or sends a ranking: the window, the printed results,
// talvidor-score and the BridgeWebs results file. A place always follows the
// figure written beside it.
#pragma once

#include <QString>
#include <vector>

class SessionState;

struct RankedPair {
    int pair = 0;
    float score = 0;     // the figure ranked, as the window shows it
    float percent = 0;   // the pair's percentage (pairs sessions only)
    QString place;       // the 7-character place text ("   1st ", "  2nd=")
    bool placed = true;  // false for a pair that cannot be placed (no boards)
};

struct RankedLine {
    QString name;  // "North-South", "East-West", the club's name; empty for one line
    int side = 0;  // of a teams match: 1 the away club, 2 the home club
    int first = 0, last = 0;
    // What a pair of the line would score with a top on every board: the
    // figure its percentage is of (0 where the pairs have no percentages).
    double top = 0;
    // Best first, the phantom pair and every pair that played no board left
    // out: neither is placed. Tied pairs of a pairs session
    // are listed by their numbers, as its window always listed them; a
    // match's keep the order its printed summary always gave them.
    std::vector<RankedPair> pairs;
};

struct PairsRanking {
    bool teamsMatch = false;
    bool percentages = false;  // the pairs have percentages to show
    std::vector<RankedLine> lines;
    // The pair's entry (null for a pair not listed).
    const RankedPair *find(int pair) const;
    // Every listed pair, line after line, best first in each.
    std::vector<RankedPair> pairsInOrder() const;
};

// The ranking of the calculated session for `part` of the match (0 the whole
// session, 1 or 2 a half): a pairs session ranks each line of play by the
// pairs' factored totals (PairScore) and shows their percentages; a home v
// away match ranks each club's pairs apart, by their totals for the whole
// match or by the sum of their results over the half. Nothing in the
// session changes.
PairsRanking RankPairsAsShown(const SessionState &s, int part);

// The decimals the window shows a ranked pair's total with: PairTotalDecimals
// (results/figures.h).

// A pair's figure as the window writes it: "145.95", "57.92"; empty for a
// pair that cannot be placed.
QString RankedScoreText(const RankedPair &p);
QString RankedPercentText(const RankedPair &p);
