// The pairs' adjustments to their session results, as the adjustments dialog
// reads and shows them.
#pragma once

#include "core/value.h"

#include <QString>

class SessionState;

// The adjustment a typed text stands for: its leading number; 0 (or no
// number) is no adjustment (Empty).
Value AdjustmentFromText(const QString &text);
// What an adjustment box may hold: an optional sign first, then digits and
// points; and the pattern of that for the box's validator.
QString AdjustmentTextPattern();
bool AdjustmentTextAllowed(const QString &text);
// What a pair's box shows: its adjustment as a plain number, 0 for none.
QString AdjustmentText(const Value &adjust);
// A pair's label: its number within its line (East-West pairs of a
// two-winner movement counted again from 1) and, except for the phantom
// pair, a blank and the players' names joined by " & ".
QString AdjustmentLabel(const SessionState &s, int pair);
