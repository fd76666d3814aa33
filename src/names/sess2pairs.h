// The rules of the session-2 pairs window: which session-1 pair each
// session-2 pair is, the phantom that follows from it, withdrawn pairs, and
// the phantom's scores at closing. Windows show; these decide.
#pragma once

#include <QString>
#include <vector>

class SessionState;

// Listing number of each key (the reverse of Sess1Key), 0 for none.
std::vector<int> ListingNumbers(const SessionState &s);

// The names shown for session-1 pair `key`: its two players joined by " & ",
// "Phantom" for session 1's phantom, "" for none.
QString Session1PairText(const SessionState &s, int key);

// A box left with `text` for session-2 pair `pair`: false (nothing changed)
// when the number lies above Sess1Pairs; otherwise the allocation, the two
// names and (when cleared) the withdrawn mark change, and the phantom is
// worked out again.
bool CommitSession2Pair(SessionState &s, int pair, const QString &text);

// The phantom of session 2: the highest pair holding session 1's phantom.
// When none does, a sit-out of the session-2 movement (a pair without a
// session-1 pair) stays the phantom.
void FindSession2Phantom(SessionState &s);

// True when `pair` has a score on some traveller row.
bool PairSideScored(const SessionState &s, int pair);
// Nulls the pair's own side of every row where it has a score.
void ClearPairSideScores(SessionState &s, int pair);

// A click on the pair's number: marks or unmarks it withdrawn, or says why
// not. `boxValue` is the listing number in its box. True when the mark changed.
bool ToggleSession2Withdrawn(SessionState &s, int pair, int boxValue);

// "Close": asks about the phantom's scores (No: false, the window stays),
// clears them on Yes, saves the section and gives true.
bool CloseSession2Pairs(SessionState &s);

// One line of the reference grid of session 1's pairs.
struct Session1GridRow {
    int listing = 0;
    QString label;
    QString names;
    bool qualified = false;  // in the final's places: shown pink
};
std::vector<Session1GridRow> Session1Grid(const SessionState &s);
