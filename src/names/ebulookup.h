// Looking up players' EBU numbers in the EBU member list: for the player last
// typed, or for every player who has none. The choice among the people found
// is made in the EBU number chooser, given here as a function (null when the
// chooser is not there).
#pragma once

#include <QString>
#include <functional>

class SessionState;
struct EBULookupRequest;

using EbuChooser = std::function<void(EBULookupRequest &)>;

// The message when the EBU number chooser is not there.
QString EbuChooserUnavailable();
// The search key for a surname: its characters stand for themselves, none
// of them is a wildcard. With `prefix`, every surname that begins with it.
QString LiteralSurnameKey(const QString &surname, bool prefix);

// A name found by EBU number is stored as the results file keeps it: each
// character the file cannot keep is "?". When the name holds such characters,
// the words that tell the director so, once the name is shown; else "".
QString NameFoundAsKept(const QString &found, QString &notKept);

// "Lookup player's EBU number" for player row `row`. True when the player
// took the chosen person's name and number; `newName` is then the name to
// show (as the results file keeps it) and `notKept` what to tell once it is
// shown ("" for nothing).
bool LookupPlayerEbu(SessionState &s, int row, const EbuChooser &choose,
                     EBULookupRequest &request, QString &newName, QString &notKept);

// "Lookup all missing EBU numbers". Stops at "Stop all lookups", keeping the
// choices already made. Returns what to tell once the names are shown: the
// first name taken that the results file cannot keep whole ("" for none).
QString LookupAllMissingEbu(SessionState &s, const EbuChooser &choose,
                            EBULookupRequest &request);
