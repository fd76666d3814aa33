// Creating the session's UMS submission file from the choices of the
// "Universal Membership Subscription" window: the checks and questions, the
// file's name and the pairs or teams writer.
#pragma once

#include <QString>

class SessionState;

struct UmsChoices {
    QString chargeEntry;  // the chosen charge-rate line ("60 : Green points")
    int MPChoice = 0;     // 0 award master points, 1 no master points
};

// "Create UMS File". Names the file, sets the writer flags and runs the
// writer, unless a check or a question stops it.
void CreateUMSFile(SessionState &s, const UmsChoices &choices);
void P2P_Pairs(SessionState &s, const UmsChoices &choices);
void P2P_Teams(SessionState &s, const UmsChoices &choices);
// The EBU's members' page ("/members/" on its site).
QString EbuMembersPage();
