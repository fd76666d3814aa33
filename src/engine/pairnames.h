// What people read for a pair: its display name, the check that every pair in
// play has both names, and the short labels printed for pairs.
#pragma once

#include <QString>

class SessionState;

// The two players' names joined by the separator (" & " on screens and
// printouts, " &amp; " on web pages), "ano" for a missing one; "Pair " and the
// pair's number (NS3, EW2 with two winners) when neither name is known.
QString GetPairName(const SessionState &s, int pair, const QString &separator);
// True when every pair in play (every pair once a board has been played,
// else every pair) but the phantom has both names.
bool CheckPairNames(const SessionState &s);
// Fills PairLabels for the current section.
void BuildPairLabels(SessionState &s);
