// What happens when a name box is left: a member number or an EBU number
// typed becomes the player's name, the player's EBU number is found from the
// members, the handicap goes when the name changed, and a name entered twice
// is reported.
#pragma once

#include "names/namesgrid.h"

#include <QString>

struct MembersTable;
class SessionState;

struct LeftBox {
    QString text;             // what the box shows afterwards
    bool beep = false;        // an unusable number
    bool lookGiven = false;   // the box's colour and tip are to be set from `look`
    BoxLook look;
    QString notKept;          // an EBU number's name the results file cannot keep whole, told; "" when none
    QString duplicate;        // the message for a name entered twice, "" when none
};

// Stores what box of player row `row` holds (`typed`, as it stands) in the
// session: PlayerNames (row, 0) and (row, 1), PlayerEBU and PlayerHandicap.
// An EBU number is looked for among the members, then in the EBU member list.
// `entryText` is the box's text when it received the focus.
LeftBox LeaveNameBox(SessionState &s, const MembersTable &members, int row, const QString &typed,
                     const QString &entryText);

// The EBU number of the member whose display name is exactly `name` ("" when
// no member has that name).
QString MemberEbuByName(const MembersTable &members, const QString &name);
// The message when another player row holds exactly `name`, else "".
QString DuplicateNameMessage(const SessionState &s, int row, const QString &name);
