// Sections and members for the names tests: a Mitchell section whose pair
// table is held as the movement reader holds it, and a members file written
// and read back through the members file routines.
#pragma once

#include "ebu/ebureference.h"
#include "engine/contractscore.h"
#include "engine/resultsfile.h"
#include "engine/sessionstate.h"
#include "members/membersfile.h"

#include <QDir>
#include <QString>
#include <QStringList>
#include <vector>

// A Mitchell of `tables` tables and `tables` rounds of `boardsPerRound`
// boards: North-South stay, East-West move up a table, the boards down. With
// two winners the movement counts East-West pairs within their line.
inline void MakeSection(SessionState &s, int tables, int winners = 1, int boardsPerRound = 2)
{
    s = SessionState();
    s.NumTables = tables;
    s.NumPairs = 2 * tables;
    s.NumRounds = tables;
    s.RoundsToPlay = tables;
    s.NumSets = tables;
    s.BoardsPerRound = boardsPerRound;
    s.NumBoards = tables * boardsPerRound;
    s.TravRows = tables;
    s.Winners = winners;
    s.SessionTitle = QStringLiteral("Club pairs");
    s.SessionDate = QDate(2026, 12, 14);
    s.MovementDesc = QStringLiteral("Mitchell");
    s.ScoreMethod = QStringLiteral("Pairs");
    s.T8Captions = {QStringLiteral("Teams of 4"), QStringLiteral("Add then IMP"), QStringLiteral("Cross-Imp")};
    SetMethodPrecision(s);
    s.DimSessionArrays();
    for (int t = 1; t <= tables; ++t)
        for (int r = 1; r <= tables; ++r) {
            const int set = ((t + r - 2) % tables) + 1;
            const int ewInLine = ((t - r + tables) % tables) + 1;
            s.Movement(t, r, 0) = set;
            s.Movement(t, r, 1) = t;
            s.Movement(t, r, 2) = winners == 2 ? ewInLine : tables + ewInLine;
            for (int k = 1; k <= boardsPerRound; ++k) {
                const int b = (set - 1) * boardsPerRound + k;
                s.TravPairs(b, t, 0) = r;
                s.TravPairs(b, t, 1) = t;
                s.TravPairs(b, t, 2) = tables + ewInLine;
            }
        }
    for (Value &v : s.TravScore.raw())
        v = Value::null();
    BuildResultsFileName(s);
}

// Gives every row that `pair` played in rounds 1..rounds a result.
inline void PlayRounds(SessionState &s, int rounds, int pair = 0)
{
    for (int b = 1; b <= s.NumBoards; ++b)
        for (int r = 1; r <= s.TravRows; ++r) {
            if (s.TravPairs(b, r, 0) > rounds)
                continue;
            if (pair != 0 && s.TravPairs(b, r, 1) != pair && s.TravPairs(b, r, 2) != pair)
                continue;
            s.TravScore(b, r, 1) = 420;
            s.TravScore(b, r, 2) = -420;
            s.TravText(b, r, 0) = QStringLiteral("4S");
            s.TravText(b, r, 1) = QStringLiteral("N");
            s.TravText(b, r, 2) = QStringLiteral("=");
        }
}

struct MemberRow {
    QString first;
    QString surname;
    QString ebu;  // "" none
};

// Writes the members to Membersh.dat in `folder` and reads them back into
// TheMembers(). An empty first name and surname make an empty member row.
inline void LoadMembers(const QString &folder, const std::vector<MemberRow> &rows)
{
    MembersTable t;
    t.MembersPath = QDir(folder).filePath(QStringLiteral("Membersh.dat"));
    const int n = static_cast<int>(rows.size());
    t.NumMembers = n;
    t.clear(13, n);
    for (int r = 1; r <= n; ++r) {
        t.setCell(1, r, QString::number(r));
        t.setCell(2, r, rows[r - 1].first);
        t.setCell(3, r, rows[r - 1].surname);
        t.setCell(8, r, rows[r - 1].ebu);
    }
    TheMembers() = MembersTable();
    TheMembers().MembersPath = t.MembersPath;
    SaveMembersFile(t, n, 13, QStringLiteral("14/12/2026"));
    LoadMembersFile();
}

// Many members for the autofill benchmark and tests.
inline std::vector<MemberRow> ManyMembers(int count)
{
    static const QStringList firsts = {"Peter", "Petra", "Paul", "Anna", "John", "Mary", "Jean", "Ian"};
    static const QStringList surnames = {"Lloyd", "Long", "Green", "Smith", "Brown", "Jones", "Taylor", "Evans"};
    std::vector<MemberRow> rows;
    for (int i = 0; i < count; ++i)
        rows.push_back({firsts[i % firsts.size()] + QString::number(i / 64),
                        surnames[(i / firsts.size()) % surnames.size()] + QString::number(i),
                        QString::number(100000 + i)});
    return rows;
}

// The EBU member list as read from its file: lines of number, first name,
// surname, county, town and rank.
inline void LoadEbuList(const QByteArray &lines)
{
    TheEbuTables() = EbuTables();
    QString error;
    int step = 0;
    ParseEBUMembers(lines, TheEbuTables(), error, step);
}
