// Stored pairs sessions for the handicap tests: small Mitchell sections of
// known results written as results files, the way the club's old sessions
// lie in the results folder.
#pragma once

#include "engine/calculate.h"
#include "engine/combine.h"
#include "engine/contractscore.h"
#include "engine/impvp.h"
#include "engine/resultsfile.h"
#include "engine/sessionstate.h"

#include <QDate>
#include <QStringList>

// A section of `tables` tables and 2 x tables boards, two winners. North-South
// pair r scores 10 x r on every board, so the North-South line ranks by
// number; each East-West pair meets every North-South pair. `names` gives the
// players row by row (row p and p + NumPairs for pair p); missing ones are
// left blank. With `scored` false no result is entered.
inline SessionState MakePastSession(const QDate &date, const QStringList &names, int tables = 4,
                                    const QString &method = "Pairs", bool scored = true, int section = 1,
                                    int numSections = 1)
{
    SessionState s;
    s.SessionDate = date;
    s.SessionTitle = "Club pairs";
    s.CurSection = section;
    s.NumSections = numSections;
    for (int k = 1; k <= numSections; ++k)
        s.SectionName[k] = QString(QChar('A' + k - 1));
    s.NumTables = tables;
    s.NumPairs = 2 * tables;
    s.NumTeams = tables / 2;
    s.NumSets = 2 * tables;
    s.BoardsPerRound = 1;
    s.NumBoards = 2 * tables;
    s.TravRows = tables;
    s.NumRounds = 2 * tables;
    s.Winners = 2;
    s.MovementDesc = "Mitchell";
    s.ScoreMethod = method;
    s.CalcPrompts = 0;
    s.DimSessionArrays();
    s.TravScore.fill(Value::null());
    for (int b = 1; b <= s.NumBoards; ++b)
        for (int r = 1; r <= tables; ++r) {
            s.TravPairs(b, r, 0) = b;
            s.TravPairs(b, r, 1) = r;
            s.TravPairs(b, r, 2) = tables + (r + b) % tables + 1;
            if (scored) {
                s.TravScore(b, r, 1) = Value(10 * r);
                s.TravScore(b, r, 2) = Value(-10 * r);
            }
        }
    for (int row = 1; row <= names.size() && row <= 2 * s.NumPairs; ++row)
        s.PlayerNames(row, 1) = Value(names[row - 1]);
    SetMethodPrecision(s);
    SetImpTable(s);
    return s;
}

inline void SavePastSession(SessionState s)
{
    BuildResultsFileName(s);
    if (s.CalcPrompts == 0 && s.ScoreMethod == "Pairs")
        CalculateSession(s, 0);
    SaveResultsFile(s);
}

// Player rows of a section of `numPairs` pairs, the given pairs first: rows
// 1..numPairs are the first players, then the second; the rest are blank.
inline QStringList PlayerRows(const QList<QPair<QString, QString>> &pairs, int numPairs = 8)
{
    QStringList rows;
    for (int p = 0; p < numPairs; ++p)
        rows << (p < pairs.size() ? pairs[p].first : QString());
    for (int p = 0; p < numPairs; ++p)
        rows << (p < pairs.size() ? pairs[p].second : QString());
    return rows;
}
