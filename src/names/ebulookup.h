// Looking up players' EBU numbers in the EBU member list: for the player last
// typed, or for every player who has none. The choice among the people found
// is made in the EBU number chooser, given here as a function.
#pragma once

#include <QString>
#include <functional>

class SessionState;
struct NamesHooks;
struct EBULookupRequest;

using EbuChooser = std::function<void(EBULookupRequest &)>;

// The message when the EBU member list or the chooser is not installed.
QString EbuListUnavailable();
// True when both the search and the chooser are there.
bool EbuLookupAvailable(const NamesHooks &hooks);

// "Lookup player's EBU number" for player row `row`. True when the player
// took the chosen person's name and number; `newName` is then the name to
// show.
bool LookupPlayerEbu(SessionState &s, int row, const NamesHooks &hooks, const EbuChooser &choose,
                     EBULookupRequest &request, QString &newName);

// "Lookup all missing EBU numbers". Stops at "Stop all lookups", keeping the
// choices already made.
void LookupAllMissingEbu(SessionState &s, const NamesHooks &hooks, const EbuChooser &choose,
                         EBULookupRequest &request);
