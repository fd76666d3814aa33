// The members list as the BridgeWebs members exchange sends it: one quoted
// line per member with a surname, and the competition code by rank.
#pragma once

#include <QByteArray>

struct MembersTable;

struct BWMembersOptions {
    bool visitorIfUnpaid = true;  // "Assume "visitor" if paid column empty"
    bool competitionCodes = false;
    double rankLimit = 0;  // a member above it is "N", else "E"
};

// The whole file, header first; `lines` receives the number of member lines.
QByteArray BridgeWebsMembersCsv(const MembersTable &members, const BWMembersOptions &options, int *lines = nullptr);
// "N" or "E" for a member row by its rank override, else its rank (1 counts
// as 18000, the unknown rank).
QString CompetitionCode(const MembersTable &members, int row, double limit);
