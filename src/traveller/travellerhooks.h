// The calls score entry makes into subsystems above it or not built yet.
// Each window is null until its subsystem installs it; a command whose window
// is missing stays disabled.
#pragma once

#include <array>
#include <functional>
#include <optional>
#include <vector>

class QWidget;
class SessionState;

struct TravellerHooks {
    // Hand records: the suspicious-score check of one board; true when some
    // row is suspicious; diffs[row] = {tricks difference, double-dummy difference}.
    std::function<bool(SessionState &, int board, std::vector<std::array<int, 2>> &diffs)> checkBoardTricks;
    // Split scores: the record number n of the split score entered for a side
    // (1 North-South, 2 East-West) of a row; nullopt when cancelled.
    std::function<std::optional<int>(QWidget *parent, int board, int rowIndex, int side)> enterWeightedScore;
    std::function<void(QWidget *parent)> openNames;          // "Names"
    std::function<void(QWidget *parent)> openAdjustments;    // "Adjustments"
    std::function<void(QWidget *parent)> openTerminals;      // the terminal button
    std::function<void(QWidget *parent)> openMovementHelp;   // movement guidance window
    std::function<void(QWidget *parent)> openEntryHelp;      // entry help (F1)
    std::function<void(QWidget *parent)> openClubOptions;    // club options dialog
    std::function<void(QWidget *parent)> openSessionData;    // session-data dialog
    std::function<void(QWidget *parent)> openResults;        // "Results"
    std::function<void(QWidget *parent)> openMembers;        // "Members"
    std::function<void(QWidget *parent)> printImpScale;      // "Print", "IMP scale"
    std::function<void(QWidget *parent)> printVPScale;       // "Print", "Print VP scale"
    // Terminals: unloads the terminal session window when it is loaded.
    std::function<void()> unloadTerminalWindow;
    // Master points: fill missing EBU numbers from the members list.
    std::function<void(bool showMessage)> fillEbuNumbers;
};

TravellerHooks &TheTravellerHooks();
