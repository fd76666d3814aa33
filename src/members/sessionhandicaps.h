// The handicaps a handicap event starts from: each named player of the
// section who has no handicap yet takes the one the club holds for the
// member of that name in the members file. (The copy a reopened handicap
// event keeps beside its results file is written and read back by set-up
// only; handicaps are always taken from the members file.)
#pragma once

#include "core/value.h"

#include <QList>
#include <QString>

class SessionState;
struct MembersTable;

// A member's name and handicap, by members-table row 0..NumMembers.
struct KnownHandicap {
    QString name;
    Value handicap;  // a number, or empty
};
using KnownHandicaps = QList<KnownHandicap>;

KnownHandicaps MembersHandicaps(const MembersTable &members);
// Fills the empty PlayerHandicap of each named player: by the member number
// typed for the player when that member's name is the player's, else by the
// first member of the same name (case and surplus blanks aside). Players
// left without one stay empty. Returns how many were filled.
int FillKnownHandicaps(SessionState &s, const KnownHandicaps &known);
