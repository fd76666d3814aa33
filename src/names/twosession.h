// Events played over two sessions: the listing of session 1's pairs in one
// numbering over its sections, the check that every session-2 pair has its
// session-1 pair, carrying session 1 into a final, and the combination of
// both sessions into one ranking (teams tables included).
#pragma once

#include <QList>

class SessionState;

// Reads session 1 into the listing (Sess1Key, Sess1Label, Sess1Players and
// the players' EBU numbers, handicaps and strata, Sess1Pairs, Sess1Phantom;
// in a quali-final Sess1Position). Leaves session 1 loaded, CurSession 1.
void GetSess1Info(SessionState &s);

// True when every session-2 pair but the phantom has a session-1 pair and no
// two share one; otherwise shows one message and gives false.
bool CheckSession2Allocation(SessionState &s);

// Loads and calculates session 2 (without carrying session 1 forward) and
// runs the allocation check; session 2's section 1 is loaded afterwards and
// QualiFinal is as it was.
bool CheckAllNamesEntered(SessionState &s);

// The pairs of the final (the phantom aside) whose session-1 pair number is
// missing or names no pair of session 1 (Sess1Pairs must be known).
QList<int> FinalPairsWithoutSession1(const SessionState &s);

// Calculates session 1 and keeps each of its pairs' figures (Sess1 arrays)
// for the final's calculation. Session 1 is worked on apart, so the session
// in memory (with any unsaved edits) is untouched; CalcOK is 0 when session
// 1's calculation was stopped, or when the final's section 1 has pairs
// without their session-1 number and the director chose to enter them first
// (asked only while CalcPrompts is set).
void CarrySession1Forward(SessionState &s);

// Both sessions into one ranking by session-1 pair number. CurSession is 3
// when it went through, 1 or 2 (that session loaded) when it stopped.
void CombineSessions(SessionState &s);

// One pair's combined score and percentage. With equal tops the total is
// scaled up to the most boards any pair played; otherwise from the pair's own
// possible total (its boards at each session's top) to the event's top.
struct CombinedScale {
    int top1 = 0, top2 = 0;        // each session's top per board
    int figure1 = 0, figure2 = 0;  // each session's boards-played figure
    int maxBoards = 0;             // most boards a pair played over both
    double step = 0;               // rounding step of the scoring method
    double top() const;            // the event's top
};
void ScaleCombinedPair(const CombinedScale &c, double total, int played1, int played2, float &score,
                       float &percent);
