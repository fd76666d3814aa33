// Ranking with shared places, ordinals and right-aligned number texts.
#pragma once

#include "engine/sessionstate.h"

#include <QString>
#include <vector>

// Orders entries first..last highest score first (order(i) is the entry at
// place index i) and, when withPlaces is non-zero, writes each entry's
// 7-character place text ("   1st ", "  12th="). Scores closer than 0.0001
// share a place; places count from `first`.
void RankScores(int first, int last, const Array1<float> &scores, Array1<int> &order,
                Array1<QString> &places, int withPlaces);
// The same on plain lists (places may be left empty when withPlaces is 0).
void RankScores(int first, int last, const std::vector<float> &scores, std::vector<int> &order,
                std::vector<QString> &places, int withPlaces);

// The ordinal of n ("1st", "22nd", "11th") right-aligned in `width` characters.
QString Ordinal(int n, int width);

// `value` with `decimals` digits after the point, right-aligned in
// intDigits + decimals + 1 characters (cut to that length when longer).
QString FormatRight(double value, int intDigits, int decimals);
