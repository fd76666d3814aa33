// The rules behind the number-of-tables dialog of a section in a session of
// several sections or two sessions: the table options in half-table steps,
// the date and time of day taken from the clock, the default strata and the
// checks of "Next >".
#pragma once

#include <QDateTime>
#include <QString>

class SessionState;
struct ClubOptions;

// The 49 table options: option n is 2, 2½, 3, ... 25½, 26 tables.
constexpr int kTableOptions = 49;
QString TableOptionCaption(int n);
// Choosing option n: NumTables, HalfTable and NumPairs.
void ChooseTableOption(SessionState &s, int n);
// Whether option n is offered when at most `tablesLeft` tables are left.
bool TableOptionAllowed(int n, int tablesLeft);

// A single session's date and time of day when the dialog opens: from the
// clock unless DateKnown, the club's "yesterday until" rule, then the club's
// afternoon/evening override.
void TakeSessionDateAndTime(SessionState &s, const QDateTime &now, const ClubOptions &club);

// The club's default strata for the session's time of day and weekday.
void LoadDefaultStrata(SessionState &s, const ClubOptions &club);

// "Next >" refusals before the movement is chosen, in the dialog's order;
// empty when it may go on.
QString StrataRefusal(const SessionState &s, bool rankCodesFound);
QString MovementsRefusal(bool movementsFound);
// Whether the data folder's movement folder holds any movement file.
bool MovementFilesExist();
// Whether the rank-codes file stratification needs is in the data folder.
bool RankCodesFileFound();
