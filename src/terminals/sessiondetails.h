// The session described in plain lines for the director to check before it
// is handed to the terminals: tables, movement, winners, boards, rounds not
// played, the sit-out, arrow switches and withdrawn pairs, section by section.
#pragma once

#include <QStringList>

class SessionState;

struct SessionDetails {
    QStringList lines;
    // A section without a movement ends the list; the session cannot go on.
    bool movementMissing = false;
};

// Makes every section current in turn (the last one is current at the end,
// or the one without a movement).
SessionDetails DescribeSession(SessionState &s);
