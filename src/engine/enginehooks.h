// The calls the engine makes into subsystems above it (movements, set-up,
// hand records, two-session events, stratification). Each defaults to doing
// nothing; the subsystem that provides the service installs it in its own
// Install...Hooks(), which start-up calls. Tests that need a real service
// install it themselves.
#pragma once

#include <QString>
#include <functional>

class SessionState;

struct EngineHooks {
    // Movements: rebuild the movement table from MovementPath after a load,
    // with the rounds marked in RoundArrow switched.
    std::function<void(SessionState &)> reloadMovementPairs = [](SessionState &) {};
    // Hand records: reopen HandFile (sets HandsLoaded).
    std::function<void(SessionState &)> openHandRecords = [](SessionState &) {};
    // Session calculation: the rounds check window; false when the user stopped.
    std::function<bool(SessionState &)> checkRounds = [](SessionState &) { return true; };
    // Session calculation: the suspicious-scores report of the hand records.
    std::function<void(SessionState &)> suspiciousScores = [](SessionState &) {};
    // Session calculation: carry a two-session final forward.
    std::function<void(SessionState &)> carryForward = [](SessionState &) {};
    // Set-up: the password prompt with the given message line; the typed
    // text, "*" when cancelled. Null: the engine asks through the prompter.
    std::function<QString(const QString &message)> askSessionPassword;
    // Combining sections: stratify the section's players; sets Cancelled when
    // the names are not all entered.
    std::function<void(SessionState &)> stratifyPlayers = [](SessionState &) {};
};

EngineHooks &TheEngineHooks();
