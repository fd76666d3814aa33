// Stratification of a session's players by their EBU ranks: the stratum of
// each named player (from the member of the same name, else the EBU number),
// the pair strata, the players left for the categories window, and the
// saved default levels by time of day and weekday.
#pragma once

#include <QString>
#include <functional>

class SessionState;
struct MembersTable;

// Gives every named player of the current section a stratum; players found
// neither among the members nor in the EBU list go to the categories window.
// Cancelled is -1 on return only when names were missing.
void StratifyPlayers(SessionState &s);
// The stratum of a member row by its rank override, else its EBU rank; rank
// receives the value used.
int GetMemberStratum(const SessionState &s, const MembersTable &members, int member, double &rank);
// The stratum of a rank value against the session's levels.
int StratumOfRank(const SessionState &s, double rank);
// Each pair takes the smaller stratum of its two players.
void SetPairStrata(SessionState &s);
// The letter of a stratum (0 A, 1 B, ...).
QChar StratumLetter(int stratum);

// The categories window, installed by the windows (null: none is shown and
// the players keep the strata they have).
std::function<void(SessionState &)> &StratCategoriesHook();

// The default levels StratDef(time, weekday, 1..3) copied into StratCodes for
// the session's time of day and weekday (Sunday 1).
void LoadDefaultStratCodes(SessionState &s);
// The levels of the event in hand, for a section after its first: those
// section 1 of session 1 was stratified with (its file's strata record),
// else those already held when they are complete. False when the event has
// none yet; the session's levels are then unchanged.
bool TakeEventStrata(SessionState &s);

// The weekday of a date with Sunday as 1.
int SundayWeekday(const class QDate &date);
