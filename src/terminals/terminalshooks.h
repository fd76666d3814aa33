// The calls the terminal set-up makes into subsystems not built below it yet.
// The providing subsystem installs them.
#pragma once

#include <QString>
#include <functional>
#include <vector>

class SessionState;

struct TerminalsHooks {
    // Hand records: the deals of the current section, indexed by board
    // (index 0 unused; the list may end before the section's last board),
    // each 26 letters a to p. Empty when the section has none loaded.
    std::function<std::vector<QString>(const SessionState &)> sectionDeals =
        [](const SessionState &) { return std::vector<QString>{}; };
};

TerminalsHooks &TheTerminalsHooks();
