// EBU numbers and ranks of the people the program knows: the search of the
// EBU members list by surname, the session's players given their members'
// numbers, the warning of players without one, and the club members' ranks.
#pragma once

#include <QList>
#include <QString>

class SessionState;
struct MembersTable;

// The lookup hand-over shared with the EBU-number lookup window: positions in
// the EBU members list (entries 1..n; entry 0 holds nothing) and its result.
struct EbuLookup {
    QList<int> EBUMatches{0};
    QString LookupResult;
};
EbuLookup &TheEbuLookup();

// Finds the EBU members whose upper-case surname matches `key` as a pattern
// ("*", "?", "#", [list], [!list]). count: -1 for an empty key, 0 for no
// match, else the matches (written to EBUMatches 1..count, in list order);
// best: the entry that matches best (held number, then first name, then
// initial, then 1). With lookupAll, a held number found gives "NO CHANGE".
void SearchEBUMembers(const QString &firstName, const QString &key, const QString &heldNumber, int &count,
                      int &best, bool lookupAll);

// EBU numbers apply to an affiliated club's session, except the second
// session of a two-session event: the one rule for a session set up, reopened
// or combined.
bool SessionUsesEBU(const SessionState &s);

// Gives every player without an EBU number the number of the club member of
// the same name; with `tell`, says how many are still missing.
void FillEBUNumbers(SessionState &s, bool tell);
// Two line breaks and the count of players without an EBU number (their names
// too when there are ten or fewer); empty when none is missing.
QString MissingEBUNumbersText(const SessionState &s);

// Writes each member's EBU rank (column 10) from the EBU list by the member's
// EBU number (column 8): "1" when the list does not hold the number, empty for
// no number. Clears MembersOldFormat; with `save`, saves and reloads the
// members file. An empty EBU list changes nothing: ranks are never rewritten
// from a list that was not read.
void UpdateMemberRanks(MembersTable &table, int rows, bool save);
