// The newspaper's summary of a week's results: for every session of the
// chosen weekdays and times in the seven days up to the end date, a heading
// and the top places with the players' names, as text (the e-mail body) and,
// when a printer is given, printed as it goes.
#pragma once

#include <QDate>
#include <QString>
#include <array>
#include <functional>

class SessionState;
class PrintLayout;
struct MembersTable;

struct NewsOptions {
    QDate WeekEnding;
    int PairsToList = 4;                         // 0: the top third
    bool custom = false;                         // names built from the members table
    std::array<bool, 4> parts{true, true, false, true};  // title, initial, first name, surname
};

// The Friday the summary ends on by default: Wednesday to Friday give this
// week's, Saturday to Tuesday the one before.
QDate DefaultWeekEnding(const QDate &today);
// The week line: "Results for week ending Friday October 10, 2025".
QString WeekLine(const QDate &weekEnding);
// The member row (1..NumMembers) whose display name is exactly `name`; 0 for none.
int GetMemb(const MembersTable &members, const QString &name);
// A pair's names as the summary lists them.
QString NewsPairName(const SessionState &s, int pair, const NewsOptions &options, const MembersTable &members);
// How many places each direction lists.
int PlacesToList(int pairsToList, int numPairs, int winners);
// The session's time of day: afternoon (1) or evening (2), from the session
// itself; a results file that does not say is judged by the time of day it
// was last saved on the session's date.
int NewsSessionTime(const SessionState &s, const QString &resultsFile);

// Builds the summary over the week (loading and recalculating each session
// it lists) and gives back its text. `progress` receives the progress texts.
// With `layout`, the summary is printed on its printer as it is built.
QString BuildNewsSummary(SessionState &s, const NewsOptions &options, PrintLayout *layout,
                         const std::function<void(const QString &)> &progress);

// Asks for the newspaper's address (kept under Web/`key`) and hands the
// summary to the desktop's mail program, the way mail to members goes.
void EmailSummary(const QString &summaryText, const QString &key);
