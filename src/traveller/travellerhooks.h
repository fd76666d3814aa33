// The calls score entry makes into subsystems above it or not built yet.
// Each window is null until its subsystem installs it; a command whose window
// is missing stays disabled.
#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <array>
#include <functional>
#include <optional>
#include <vector>

class QWidget;
class SessionState;

// One board's hand record as the traveller's hand panel reads it.
struct BoardHand {
    // 26 lower-case letters: letter i holds cards 2(i - 1) and 2(i - 1) + 1 of
    // the 52 ordered spades, hearts, diamonds, clubs, ace down; its code less
    // 97 is 4 x the first card's holder + the second's (0 N, 1 E, 2 S, 3 W).
    QString deal;
    // Double-dummy tricks by player (0 N, 1 S, 2 E, 3 W) and strain
    // (0 clubs, 1 diamonds, 2 hearts, 3 spades, 4 no trumps).
    std::array<std::array<int, 5>, 4> tricks{};
};

struct TravellerHooks {
    // Hand records: the suspicious-score check of one board; true when some
    // row is suspicious; diffs[row] = {tricks difference, double-dummy difference}.
    std::function<bool(SessionState &, int board, std::vector<std::array<int, 2>> &diffs)> checkBoardTricks;
    std::function<void(QWidget *parent)> openNames;          // "Names"
    // The terminal button: `resultsCommand` is the traveller's own "Results",
    // run when the user asks to see the results once every one is in.
    std::function<void(QWidget *parent, const std::function<void()> &resultsCommand)> openTerminals;
    std::function<void(QWidget *parent)> openMovementHelp;   // movement guidance window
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

    // Hand records (null: no hand records, "Dealt hands" stays disabled).
    // The hand record of a board; nullopt when the board has none.
    std::function<std::optional<BoardHand>(const SessionState &, int board)> boardHand;
    // Whether the loaded hand records carry double-dummy tricks (DDLoaded).
    std::function<bool(const SessionState &)> doubleDummyLoaded;
    // ChooseHandRecordFile: the file dialog; on a choice stores HandFile and
    // reads it, on cancel empties HandFile, clears HandsLoaded, sets Cancelled.
    std::function<void(QWidget *parent, SessionState &)> chooseHandRecordFile;
    // The hand-record printing dialog.
    std::function<void(QWidget *parent)> printHandRecords;

    // Terminals (null: no control software, no terminals database).
    // IsBMProRunning: the control software runs.
    std::function<bool()> isControlSoftwareRunning;
    // The session's terminals database exists (BwsPath, filled when empty).
    std::function<bool(SessionState &)> terminalsDatabaseExists;
    // Starts the control software on the database in resume mode; false
    // when its program file is missing.
    std::function<bool(SessionState &)> startControlSoftware;
    // UpdateRoundData: rewrites the terminals' round data of the section from
    // BMUpdateFromRound on with RoundBoards, reports it and clears BMUpdate.
    std::function<void(SessionState &)> updateRoundData;
};

TravellerHooks &TheTravellerHooks();
