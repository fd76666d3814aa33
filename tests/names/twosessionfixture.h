// Two-session events for the tests: Mitchell sections written as session 1
// or session 2 results files of one date, with players' names made from
// their pair and seat.
#pragma once

#include "namesfixture.h"

#include "core/appcontext.h"
#include "engine/resultsfile.h"
#include "engine/sessionstate.h"
#include "names/twosession.h"

// "S<session> P<pair> <seat>", unique over sections through the section letter.
inline QString PlayerName(int session, int section, int pair, int seat)
{
    return QStringLiteral("S%1%2 P%3 %4").arg(session).arg(QChar('a' + section - 1)).arg(pair).arg(seat);
}

// Writes a section of `tables` tables as section `section` of `sections`
// of the session; `fill` may change it before it is saved.
template <typename Fill>
void WriteSection(int session, int section, int sections, int tables, int winners, Fill fill)
{
    SessionState one;
    MakeSection(one, tables, winners);
    one.CurSession = session;
    one.NumSessions = 2;
    one.CurSection = section;
    one.NumSections = sections;
    const char *names[] = {"", "red", "blue", "green"};
    for (int i = 1; i <= sections && i <= 3; ++i)
        one.SectionName[i] = names[i];
    if (session == 1)
        for (int p = 1; p <= one.NumPairs; ++p) {
            one.PlayerNames(p, 1) = PlayerName(session, section, p, 1);
            one.PlayerNames(p + one.NumPairs, 1) = PlayerName(session, section, p, 2);
        }
    fill(one);
    BuildResultsFileName(one);
    SaveResultsFile(one);
}

inline void WriteSection(int session, int section, int sections, int tables, int winners = 1)
{
    WriteSection(session, section, sections, tables, winners, [](SessionState &) {});
}

// Session 1 of 4 tables (pair 8 its phantom) and session 2 of 3 tables where
// only pair 1 (against pair 4) has played round 1; `s` is left at session 2,
// loaded. False when session 2's results file would not load.
inline bool LoadSessionTwoAfterOneRound(SessionState &s)
{
    WriteSection(1, 1, 1, 4, 1, [](SessionState &one) { one.Phantom = 8; });
    WriteSection(2, 1, 1, 3, 1, [](SessionState &two) { PlayRounds(two, 1, 1); });
    GetSess1Info(s);
    s.CurSession = 2;
    s.CurSection = 1;
    BuildResultsFileName(s);
    return LoadResultsFile(s);
}
