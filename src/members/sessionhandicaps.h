// The handicaps a handicap event starts from: each named player of the
// section who has no handicap yet takes the one the club holds for the
// member of that name in the members file. And the handicaps a section is
// scored with, kept in its session handicap file so that the section can be
// worked out again with them (talvidor-score) after the program has ended.
#pragma once

#include "core/value.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <array>
#include <optional>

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

// The session handicap file of a section: beside its results file, the
// results file's stem and extension followed by ".han" (1215S1TMx.han). One
// line per item: membership number, quoted name, handicap. The membership
// number is the member's row in the members file (1 up, never renumbered)
// for every routine that writes or reads the file. Once the section's
// handicaps are entered it holds one line per player scored with a
// handicap, the player's member row (PlayerNames column 0), 0 for a player
// who is not a member; a section that has the file is a handicap event
// (IsHandicapEvent), and merely opening a session never writes it.
QString SessionHandicapPath(const QString &stem, const QString &ext);

// Writes the handicaps the current section is scored with (PlayerHandicap
// of each named player, the phantom pair's excepted) to its session
// handicap file, in one safe write. False when it could not be written: the
// error is reported and the old file is left as it was; false too, with
// nothing written, for a section whose results file has no name yet.
bool SaveSessionHandicaps(const SessionState &s);

// The club's lowest and highest handicap (the handicap settings' "Handicaps
// must be between"; their defaults when the two read make no range): read
// once for a whole file or form and handed to the two below.
std::array<double, 2> ClubHandicapRange();
// The handicaps a player may be given: a finite number within the club's
// handicap range, or the non-qualifier mark -50.
constexpr double NonQualifierHandicap = -50;
bool HandicapAllowed(double handicap, const std::array<double, 2> &range = ClubHandicapRange());
// The club's range as told in a message: "-5 to 5".
QString ClubHandicapRangeText(const std::array<double, 2> &range = ClubHandicapRange());

struct HandicapLine {
    int number = 0;  // membership number; 0 for none
    QString name;
    Value handicap;
};
// Reads a session handicap file; nullopt, with the reason in *why, when the
// file is missing, a line cannot be read, a membership number is not a
// member's row (a whole number from 0 to the most rows a members file
// holds) or a handicap is not one a player may be given (HandicapAllowed):
// such a file is damaged and none of it is taken. Lines without a handicap
// are left out.
std::optional<QList<HandicapLine>> ReadSessionHandicaps(const QString &path, QString *why);

// Gives every named player of the current section (the phantom pair's
// excepted) the handicap of their line: the line of their membership number
// when it bears their name, else the lines of their name (case and surplus
// blanks aside) without a number, else any line of their name; lines found
// that disagree give none. Returns the names of the players left without a
// handicap, who keep what they had.
QStringList TakeSessionHandicaps(SessionState &s, const QList<HandicapLine> &lines);
