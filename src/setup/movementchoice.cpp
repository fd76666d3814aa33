#include "setup/movementchoice.h"

#include "engine/impvp.h"
#include "engine/sessionstate.h"
#include "movements/movementfile.h"
#include "setup/sessionoptions.h"
#include "core/settingsstore.h"

#include <algorithm>

PhantomView PhantomViewFor(const SessionState &s)
{
    PhantomView v;
    if (s.HalfTable == 0)
        return v;
    v.shown = true;
    const int p = s.Phantom;
    if (s.Winners == 2) {
        v.optionsVisible = true;
        if (p > s.NumTables) {
            v.text = QString::number(p - s.NumTables);
            v.side = 1;
        } else {
            v.text = QString::number(p);
            v.side = 0;
        }
    } else {
        v.text = QString::number(p);
    }
    return v;
}

bool LongTravellersShown(const SessionState &s)
{
    return s.TravelOptions[0] == 0 && s.TravelOptions[1] != 0;
}

void ApplyArrowSwitch(SessionState &s, int index, ChoiceView &view)
{
    s.Winners = index == 0 ? 2 : 1;
    if (s.Winners == 1 && s.TeamsScoring == 0) {
        view.arrowNoteShown = true;
        view.arrowNote = "E/W pair nos. are table number plus " + QString::number(s.NumTables);
        s.OneWinnerArrow = -1;
    } else {
        view.arrowNoteShown = false;
        s.OneWinnerArrow = 0;
    }
    view.arrowIndex = index;
    view.longTravellersShown = LongTravellersShown(s);
    if (s.HalfTable == 0) {
        s.Phantom = 0;
        view.phantom = PhantomView();
    } else {
        view.phantom = PhantomViewFor(s);
    }
    view.sitoutEnabled = s.CurSession != 2;
}

QString ApplyPhantomPair(SessionState &s, const QString &typed, bool eastWest)
{
    const FieldCheck c = CheckPhantomPair(typed, s.NumTables, s.Winners, eastWest);
    if (!c.ok)
        return c.message;
    s.Phantom = c.value;
    if (s.CurSession == 1)
        s.Sess1Phantom = s.Phantom;
    return {};
}

// The rounds spinner runs from 2 to NumRounds; a value set outside that range
// settles on the nearer end, as the spinner does.
static int spinnerRounds(int rounds, int numRounds)
{
    const int top = std::max(2, numRounds);
    return std::clamp(rounds, 2, top);
}

ChoiceView ChooseMovement(SessionState &s, const QString &fileName, const ClubOptions &club)
{
    ChoiceView v;
    s.MovementPath = MovementFolder() + "/" + fileName;
    s.MovementHelpPath = MovementHelpFolder() + "/" + fileName;

    // The first load supplies the counts; the second, below, reads the pair
    // table for the movement's own number of tables.
    if (!LoadMovement(s)) {
        // Reported by the reader. The previous pick's shape must not be
        // committed under this file's name, so "Next >" finds nothing to save.
        s.NumSets = s.TravRows = s.NumBoards = 0;
        v.loaded = false;
        return v;
    }
    v.pairs = s.TeamsScoring == 0;

    if (s.RoundsToPlay == 0)
        s.RoundsToPlay = s.NumRounds;
    v.roundsSpinnerMax = std::max(2, s.NumRounds);
    s.RoundsToPlay = spinnerRounds(s.RoundsToPlay, s.NumRounds);
    v.roundsSpinnerValue = s.RoundsToPlay;

    v.largestBoardsPerRound = LargestBoardsPerRound(s.NumSets, s.TeamsScoring != 0);
    s.BoardsPerRound = PreferredBoardsPerRound(club.PrefBoards[1], s.RoundsToPlay, v.largestBoardsPerRound);
    s.NumBoards = s.NumSets * s.BoardsPerRound;

    s.NumTables = s.NumSets;
    LoadMovement(s);
    s.NumTeams = s.NumTables / 2;
    SetImpTable(s);
    s.NumPairs = 2 * s.NumSets;

    // Small movements always start at 24 boards or so.
    if (s.NumTables <= 6 && s.NumSets > 0)
        s.BoardsPerRound = 24 / s.NumSets;
    if (s.BoardsPerRound < 2)
        s.BoardsPerRound = 2;
    s.NumBoards = s.NumSets * s.BoardsPerRound;

    if (s.RoundsToPlay == 0)
        s.RoundsToPlay = s.NumRounds;

    v.t8Caption[0] = QString::number(s.NumTeams) + " teams of 4";
    v.t8Caption[1] = "Teams of " + QString::number(s.NumPairs);
    v.t8Caption[2] = "Cross-Imps";
    s.T8Captions[0] = v.t8Caption[0];
    s.T8Captions[1] = v.t8Caption[1];
    v.impScaleShown = s.T8Scoring == 1;
    v.impScaleIndex = s.ImpScale ? 1 : 0;

    // A movement that names its sit-out pair is a half-table movement, on
    // whichever road the session was set up.
    if (s.Phantom != 0)
        s.HalfTable = 1;
    if (s.HalfTable != 0) {
        if (s.Phantom == 0)
            s.Phantom = s.NumTables;
    } else {
        s.Phantom = 0;
    }
    v.phantom = PhantomViewFor(s);

    s.OneWinnerArrow = 0;
    v.arrowShown = s.Winners == 2;
    s.TravelOptions[1] = (s.NumTables > 8 && s.Winners != 2) ? -1 : 0;
    v.arrowNoteShown = false;
    v.longTravellersShown = LongTravellersShown(s);

    // A two-session event always plays a two-winner movement with one winner.
    if (s.NumSessions == 2 && s.Winners == 2) {
        v.arrowNoEnabled = false;
        ApplyArrowSwitch(s, 1, v);
    }
    if (s.Winners == 2) {
        ApplyArrowSwitch(s, 0, v);
        if (s.TeamsScoring == 0 && club.SuggestOneWinner)
            ApplyArrowSwitch(s, 1, v);
    }
    v.longTravellersShown = LongTravellersShown(s);
    return v;
}
