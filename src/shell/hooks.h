// Calls from one subsystem into another that may not be built yet, or that
// sits above it (the engine never calls a window). Each defaults to doing
// nothing; the subsystem that provides the service installs it in its own
// Install...Hooks(), which InstallAllHooks() (src/shell/installhooks.cpp)
// calls at start-up. Tests that need a real service install it themselves.
#pragma once

#include <QString>
#include <array>
#include <functional>
#include <optional>
#include <vector>

class QWidget;
class SessionState;

struct Hooks {
    // Movements: rebuild the movement table from MovementPath after a load.
    std::function<void(SessionState &)> reloadMovementPairs = [](SessionState &) {};
    // Hand records: reopen HandFile (sets HandsLoaded).
    std::function<void(SessionState &)> openHandRecords = [](SessionState &) {};
    // Session calculation: the rounds check window; false when the user stopped.
    std::function<bool(SessionState &)> checkRounds = [](SessionState &) { return true; };
    // Session calculation: the suspicious-scores report of the hand records.
    std::function<void(SessionState &)> suspiciousScores = [](SessionState &) {};
    // Session calculation: carry a two-session final forward.
    std::function<void(SessionState &)> carryForward = [](SessionState &) {};
    // Set-up: offer pre-dealt hand records for the new session.
    std::function<void(SessionState &)> offerPreDealtHands = [](SessionState &) {};
    // Set-up: the terminals' database of the new session.
    std::function<void(SessionState &)> prepareTerminals = [](SessionState &) {};
    // Start-up: check, download and read the EBU reference files.
    std::function<void()> checkEbuFiles = [] {};

    // Windows. Each is null until its subsystem installs it; a caller whose
    // window is missing keeps its command disabled.
    std::function<void(QWidget *parent)> newSingleSession;   // main window "1 session"
    std::function<void(QWidget *parent)> openTraveller;      // after set-up or reopening
    std::function<void(QWidget *parent)> openResults;        // traveller "Results"
    std::function<void(QWidget *parent)> uploadResults;      // results window's upload offer

    // Main window commands whose windows belong to other subsystems (null: disabled).
    std::function<void(QWidget *parent)> openOldSession;     // "Old": the old-session list and on
    std::function<void(QWidget *parent)> openMembers;        // "Members"
    std::function<void(QWidget *parent)> emailMembers;       // "Email"
    // Terminals: asks `prompt` when the control software runs and ends it on
    // Yes; false when the user answered No. Null: no control software runs.
    std::function<bool(const QString &prompt)> closeControlSoftware;
    // Terminals: unloads the terminal session window when it is loaded.
    std::function<void()> unloadTerminalWindow;
    // EBU reference files (each null until installed): read them (true when
    // the members file was read whole), download all four writing progress
    // lines, copy the EBU ranks into the members file, load the charge rates.
    std::function<bool()> readEbuFiles;
    std::function<void(const std::function<void(const QString &)> &addLine)> downloadEbuFiles;
    std::function<void()> updateMemberRanks;
    std::function<void()> loadChargeRates;
    // Set-up: the password prompt with the given message line; the typed
    // text, "*" when cancelled. Null: the engine asks through the prompter.
    std::function<QString(const QString &message)> askSessionPassword;
    // Combining sections: stratify the section's players; sets Cancelled when
    // the names are not all entered.
    std::function<void(SessionState &)> stratifyPlayers = [](SessionState &) {};
    // Score entry: the windows and checks the traveller calls (null: the
    // command stays disabled, or the check finds nothing).
    // Hand records: the suspicious-score check of one board; true when some
    // row is suspicious; diffs[row] = {tricks difference, double-dummy difference}.
    std::function<bool(SessionState &, int board, std::vector<std::array<int, 2>> &diffs)> checkBoardTricks;
    // Split scores: the record number n of the split score entered for a side
    // (1 North-South, 2 East-West) of a row; nullopt when cancelled.
    std::function<std::optional<int>(QWidget *parent, int board, int rowIndex, int side)> enterWeightedScore;
    std::function<void(QWidget *parent)> openNames;          // traveller "Names"
    std::function<void(QWidget *parent)> openAdjustments;    // traveller "Adjustments"
    std::function<void(QWidget *parent)> openTerminals;      // traveller's terminal button
    std::function<void(QWidget *parent)> openMovementHelp;   // movement guidance window
    std::function<void(QWidget *parent)> openEntryHelp;      // entry help (F1)
    std::function<void(QWidget *parent)> openClubOptions;    // club options dialog
    std::function<void(QWidget *parent)> openSessionData;    // session-data dialog
    // Master points: fill missing EBU numbers from the members list.
    std::function<void(bool showMessage)> fillEbuNumbers;
};

Hooks &TheHooks();
// Calls every subsystem's Install...Hooks().
void InstallAllHooks();
