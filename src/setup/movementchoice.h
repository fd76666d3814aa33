// What picking a movement in the choose-movement dialog does to the session,
// and the rules of the options that follow from it (arrow switch, phantom
// pair, traveller hint). The dialog shows what these return.
#pragma once

#include <QString>

class SessionState;
struct ClubOptions;

// How the phantom pair is shown in its frame.
struct PhantomView {
    bool shown = false;           // fraSitout / txtSitout (half-table sessions)
    QString text;                 // txtSitout
    bool optionsVisible = false;  // optSitout shown (two winners)
    int side = 0;                 // 0 "North/South", 1 "East/West"
};

struct ChoiceView {
    bool loaded = true;           // false: the file could not be read
    bool pairs = true;            // lblPreferred and "Make default" shown
    int largestBoardsPerRound = 1;
    int roundsSpinnerMax = 2;
    int roundsSpinnerValue = 2;
    QString t8Caption[3];
    bool impScaleShown = false;
    int impScaleIndex = 0;
    PhantomView phantom;
    bool arrowShown = false;      // fraArrow (two-winner movements)
    bool arrowNoEnabled = true;   // "No - 2 winners"
    int arrowIndex = -1;          // the option left selected, -1 none
    bool arrowNoteShown = false;  // lblArrow
    QString arrowNote;
    bool longTravellersShown = false;  // lblTravel
    bool sitoutEnabled = true;
};

// Loads the movement file `fileName` of the movement folder and fills the
// session's counts and options from it: tables, pairs, teams, rounds to be
// played, boards per round (from the club's preferred largest number of
// boards), phantom pair, winners and the arrow switch, traveller options,
// teams-of-eight captions and the IMP table.
ChoiceView ChooseMovement(SessionState &s, const QString &fileName, const ClubOptions &club);

// The arrow-switch option (0 "No - 2 winners", 1 "Yes - 1 winner"): sets
// Winners and OneWinnerArrow and updates the note, the traveller hint and the
// phantom pair's view into `view`.
void ApplyArrowSwitch(SessionState &s, int index, ChoiceView &view);
// The phantom pair as its frame shows it for the current Winners and Phantom.
PhantomView PhantomViewFor(const SessionState &s);
// "Use long travellers" is shown for numbered travellers of a long movement.
bool LongTravellersShown(const SessionState &s);
// The phantom typed into the sit-out box (or an option clicked): stores the
// new Phantom (and Sess1Phantom in the first session). Returns the refusal
// message, empty when accepted.
QString ApplyPhantomPair(SessionState &s, const QString &typed, bool eastWest);
