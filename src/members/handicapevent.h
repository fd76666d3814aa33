// Whether a section is a handicap event: one rule for the windows that
// reopen a stored session and for talvidor-score, so that both rank it
// alike.
#pragma once

#include <QString>

class SessionState;

// A section is a handicap event exactly when it was scored as one: its
// session handicap file (`handicapFile`, beside its results file) holds the
// handicaps it was scored with. Only pairs ranked by match points take
// handicaps. The club's "Always assume a handicap event" makes new sessions
// handicap events; it says nothing about a session already stored.
bool IsHandicapEvent(const SessionState &s, const QString &handicapFile);
// The same for the current section, by its SessFileStem and SessFileExt.
bool IsHandicapEvent(const SessionState &s);

// Gives the current section's named players the handicaps the section was
// scored with, from its session handicap file, so that a reopened handicap
// event asks for them with those in the boxes. Players the file has none
// for keep what they had; false, with the reason in *why, when the file
// cannot be read (ReadSessionHandicaps).
bool TakeScoredHandicaps(SessionState &s, QString *why);
