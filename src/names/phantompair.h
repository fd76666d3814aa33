// Making a pair the phantom (sit-out) pair or an ordinary pair again, and
// withdrawing a pair by removing its results from the travellers. Questions
// and messages go through the prompter.
#pragma once

class SessionState;
struct NamesHooks;

struct PhantomChange {
    bool changed = false;
    int oldPhantom = 0;  // the phantom pair before (0 = none)
    int newPhantom = 0;  // the phantom pair now (0 = none)
};

// The round from which the terminals are updated: one after the last round
// with a result on any traveller, 1 when none has.
int TerminalUpdateRound(const SessionState &s, bool *scoresExist = nullptr);

// True when pair p has a result on any traveller.
bool PairHasScores(const SessionState &s, int pair);

// "Phantom Pair" for pair p, whose row's name boxes hold text when
// `rowHasNames`. Updates Phantom and the names of the pairs involved, and the
// terminals when their control software runs.
PhantomChange ChangePhantomPair(SessionState &s, int pair, bool rowHasNames, const NamesHooks &hooks);

// "Withdrawn Pair" for pair p: true when its results were removed.
bool WithdrawPair(SessionState &s, int pair);
