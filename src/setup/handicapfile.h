// The handicap file of a handicap event: the members' handicaps as they were
// when the session was first reopened, so that later changes to the members
// file do not reach a session already scored. One line per member with a
// handicap: row number, quoted name, handicap.
#pragma once

#include <QList>
#include <QString>

class SessionState;
struct MembersTable;

// Fills HanMembers (rows 0..NumMembers) from the members table and writes
// HanFile; false when the file could not be written (reported).
bool HandiMembersCreate(SessionState &s, const MembersTable &members);
// Reads HanFile into HanMembers: records whose row is above the members
// table's rows are skipped. False when the file could not be read (reported).
bool LoadHandicapFile(SessionState &s, int numMembers);
