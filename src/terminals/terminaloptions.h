// The terminal options between the settings store ("bmpro"), the club
// defaults and the session's copy: what the options dialog does when it opens
// and when the club defaults are saved, without the dialog itself.
#pragma once

#include "terminals/bmoptions.h"

#include <QString>

struct TerminalState;

// Reads every keyed option of section "bmpro" into `club` with its default;
// IntermediateResults becomes 0 and BM2NameSource 1 whatever the store holds.
// A stored value that is not a number in the field's range is reported
// (place "frmBM") and leaves the field as it was.
void ReadClubOptions(BMOptionsRec &club);

// The director's PIN as the store keeps it (scrambled); `missing` when the
// key is absent. A value stored plain by an older version is taken as it is.
QString ReadStoredPin(const QString &missing);
// Stores the PIN scrambled, as the other passwords are.
void WriteStoredPin(const QString &pin);
// A fresh PIN from the system's random generator: four digits, leading zeros kept.
QString NewPin();

// The option steps of opening the options dialog: the club defaults from
// the store; the session takes the club's BM2NewPin; a new PIN (written to
// the store at once) unless the options are shown alone; the club defaults
// become the session's options unless shown alone, or when locating the
// control software.
void LoadBMOptions(TerminalState &t);

// "Save as Club Defaults": the session's options, the program location and
// the app flag to section "bmpro" (44 keys), the PIN scrambled, in one write
// of the settings file. Sets Options().BMProExe to `exePath` once stored.
// Does not touch the club copy. False, the failure told once, when the
// settings file could not take them: then none is stored.
bool SaveBMOptions(const TerminalState &t, const QString &exePath);

// Whether the terminal options are guarded by the options password: the club
// option holds -1 when a password is set, and anything else means none.
// The options dialog and the terminal session window both ask this.
bool OptionsPasswordOn();
