// The calls the names window makes into subsystems above it or not built yet:
// the EBU member list and its files, the EBU number chooser of the members
// windows, the terminals, and the second session's pairs window. Each is null
// until its subsystem installs it; the names window then says the service is
// not available, or goes on without it.
#pragma once

#include <QString>
#include <functional>
#include <optional>

class QWidget;
class SessionState;

// The hand-over of the EBU number chooser ("Lookup EBU number"): the request
// it reads and the answer it gives.
struct EBULookupRequest {
    QString LookupName;      // the player's name as entered
    QString LookupFirst;     // the name split at its last blank
    QString LookupSurname;
    QString LookupKey;       // the surname, or its first letter and "*"
    QString LookupEBU;       // the player's current EBU number
    int LookupCount = 0;     // the match the chooser offers first
    int LookupAll = 0;       // -1: offer "Stop all lookups"
    QString LookupResult;    // the chosen number; "" cancelled; "STOP"
    QString LookupResultFirst;
    QString LookupResultSurname;
};

// One person of the EBU member list.
struct EbuPerson {
    QString first;
    QString surname;
};

// How a search key is compared with the EBU members' surnames, in capitals.
// The key is always literal text: no character of it is a wildcard.
enum class SurnameMatch { Exact, Prefix };

struct NamesHooks {
    // EBU reference data: whether the EBU members file is present.
    std::function<bool()> ebuMembersFilePresent;
    // EBU reference data: the number of EBU members whose surname matches
    // the key (0 for none); `position` is the match to offer first, the one
    // holding `currentEbu` when there is one, else one chosen by first name.
    std::function<int(const QString &first, const QString &key, SurnameMatch match,
                      const QString &currentEbu, int &position)>
        searchEbuMembers;
    // EBU reference data: the first person of the list with that number.
    std::function<std::optional<EbuPerson>(qint64 number)> findEbuMember;
    // Master points: every player but the phantom pair who has no EBU number
    // takes it from the members by name.
    std::function<void(SessionState &, bool showMessage)> fillEbuNumbers;
    // EBU reference data: download and reread the files, writing progress lines.
    std::function<void(const std::function<void(const QString &)> &addLine)> downloadEbuFiles;
    // Members windows: the EBU number chooser, shown modally.
    std::function<void(QWidget *parent, EBULookupRequest &request)> chooseEbuNumber;
    // Terminals: whether the control software runs, and the rewrite of the
    // terminals' round data from BMUpdateFromRound (it shows its own message
    // and clears BMUpdate).
    std::function<bool()> isControlSoftwareRunning;
    std::function<void(SessionState &)> updateRoundData;
    // Two-session events: the session-2 pairs window, which the traveller's
    // "Names" opens in the second session.
    std::function<void(QWidget *parent)> openSessionTwoPairs;
};

NamesHooks &TheNamesHooks();
