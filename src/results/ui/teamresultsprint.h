// The printed results for one side of the teams match: at every table of
// the side the contract, declarer, lead and score of each board of the half
// shown, each team's and the side's IMPs in round blocks with their totals,
// then a summary of the side's teams ("Teams of 4") or the cross-IMP details
// ("Cross-Imp"). Printed in landscape.
#pragma once

#include <QString>

class PrintLayout;
class SessionState;

// Prints the side's results (1 away, 2 home) on the job open in `layout`
// and ends it; false when the job did not reach the printer.
bool PrintTeamResults(const SessionState &s, PrintLayout &layout, int side);

// The contract text as the team results print it: every lower-case x of a
// double becomes "*".
QString PrintedContract(const QString &contract);
