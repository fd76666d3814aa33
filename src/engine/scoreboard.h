// Scoring one board of the current section by the session's scoring method:
// match points ("Pairs", with Neuberg factoring, averages, split scores and
// fouled boards) here, the other methods in methodscoring.h.
#pragma once

#include "engine/methodscoring.h"

#include <vector>

class SessionState;

// Rescores board `board` into TravPoints by s.ScoreMethod, after counting its
// results. A board needs BoardEntries of every board current, since the top
// follows from the fullest traveller.
void ScoreBoard(SessionState &s, int board);

// BoardEntries(board) = rows with a North-South result; ScaleAndTop(1) = the
// board's own top, 2 x that count - 2.
void CountBoardEntries(SessionState &s, int board);

// Match points of both sides of the board into TravPoints; `fouled` (-1 or 0)
// lets a group of at most a third of the results be scored by the small-group
// rule.
void MatchPointBoard(SessionState &s, int board, int fouled);

// Sorts positions 1..n of `order` (entry numbers) best score first, carrying
// `rows` along, and fills MPGroupCount, MPEntryGroup and MPGroupTotal of the
// side. Equal scores keep their order and share a group.
void SortBoardEntries(SessionState &s, int n, int side, const std::vector<double> &scores,
                      const std::vector<double> &weights, std::vector<int> &order,
                      std::vector<int> &rows);
