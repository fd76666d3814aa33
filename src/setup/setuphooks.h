// The calls set-up makes into subsystems above it (hand records, terminals,
// the traveller window). The providing subsystem installs them.
#pragma once

#include <functional>

class QWidget;
class SessionState;

struct SetupHooks {
    // Offer pre-dealt hand records for the new session.
    std::function<void(SessionState &)> offerPreDealtHands = [](SessionState &) {};
    // The terminals' database of the new session.
    std::function<void(SessionState &)> prepareTerminals = [](SessionState &) {};
    // The traveller window, after set-up or reopening (null: the road ends
    // back at the main window).
    std::function<void(QWidget *parent)> openTraveller;
};

SetupHooks &TheSetupHooks();
