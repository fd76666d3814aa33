// The two HTML pages of a home-club v away-club match: the results page
// (headline, line-ups, board tables, pairs by Butler totals, travellers) and
// the BridgeWebs information page (the same without travellers, with the
// match's method and each team's total); a pairs session's information page
// is its title and its pairs' ranking alone. None touches the session's own
// ranking.
#pragma once

#include <QStringList>

class SessionState;

// "<title> - <Month d, yyyy>".
QString HtmlPageTitle(const SessionState &s);
// The results page, a line per item.
QStringList HtmlResultsPage(const SessionState &s);
// The information page, a line per item: a match's, or a pairs session's.
QStringList BWInformationPage(const SessionState &s);
