// The calls set-up makes into subsystems above it or not built yet (hand
// records, terminals, the traveller and results windows, two-session events
// and the Ecats import). The providing subsystem installs them.
#pragma once

#include <QString>
#include <functional>

class QWidget;
class SessionState;

struct SetupHooks {
    // Offer pre-dealt hand records for the new session.
    std::function<void(SessionState &)> offerPreDealtHands = [](SessionState &) {};
    // The terminals' database of the new session.
    std::function<void(SessionState &)> prepareTerminals = [](SessionState &) {};
    // Whether the terminals' control software may hold the database at
    // `path` open (false: nothing is running that could).
    std::function<bool(const QString &path)> terminalsInUse = [](const QString &) { return false; };
    // The traveller window, after set-up or reopening (null: the road ends
    // back at the main window).
    std::function<void(QWidget *parent)> openTraveller;
    // The results window on the session in memory (null: not shown).
    std::function<void(QWidget *parent)> openResults;
    // The two-session window, for a reopened two-session event (null until
    // two-session events are built: the road then ends at the main window).
    std::function<void(QWidget *parent)> openTwoSessions;
    // The Ecats import as a further section: the result 0 when imported, -1
    // when cancelled or failed (null: "Import" stays disabled). Set-up
    // installs the import's own window; tests put a stand-in here.
    std::function<int(QWidget *parent, const QString &dateText)> importEcats;
};

SetupHooks &TheSetupHooks();
