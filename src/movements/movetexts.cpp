// Movement queries and the per-table move instructions.
#include "movements/movetexts.h"

#include "engine/sessionstate.h"
#include "core/errorreport.h"

#include <algorithm>
#include <stdexcept>

namespace {

const QString HelpPlace = QStringLiteral("frmHelp");

// The number passed tells which function failed: 1 for WhereTo, 2 for BoardsTo, 3 for GetStatPair
// and 4 for BuildTableMoveTexts.
void ReportRange(int line)
{
    ReportError(HelpPlace, 9, QStringLiteral("Subscript out of range"), line);
}

// The words start with a space so that they can be joined directly to other text.
QString SideWord(int side) { return side == 1 ? QStringLiteral(" NS") : QStringLiteral(" EW"); }

}  // namespace

QString BoardsDestination::text() const
{
    switch (kind) {
    case Kind::Table:
        return QString::number(table);
    case Kind::Relay:
        return QStringLiteral("relay");
    case Kind::Finished:
        break;
    }
    return QStringLiteral("finished");
}

// Gives the first table where the pair sits in that round, or 0 if there is none or the round lies
// outside the table. Direction 1 is North-South and 2 is East-West.
int WhereTo(const SessionState &s, int pair, int round, int direction)
{
    try {
        for (int t = 1; t <= s.NumTables; ++t) {
            if (s.Movement(t, round, direction) == pair)
                return t;
            // With one winner a pair may sit on either side, and 3 - direction is the other one.
            // With two winners the same number can mean a different pair there, so it is not
            // looked at. Direction 0 has no opposite side.
            if (direction > 0 && s.Winners == 1 && s.Movement(t, round, 3 - direction) == pair)
                return t;
        }
    } catch (const std::out_of_range &) {
        ReportRange(1);
    }
    return 0;
}

BoardsDestination BoardsTo(const SessionState &s, int boardSet, int fromTable, int round, int lastRound)
{
    BoardsDestination out;
    try {
        // No distance round the room can reach the number of tables unless that is 0, so the first
        // table found always beats this start value.
        int best = s.NumTables;
        bool found = false;
        for (int b = 1; b <= s.NumTables; ++b) {
            if (s.Movement(b, round, 0) != boardSet)
                continue;
            // At 9 tables, going from 8 to 2 gives -6 and then 3, which stands. Going from 1 to 8
            // gives 7, more than half of 9, and so becomes 2.
            int d = b - fromTable;
            if (d < 0)
                d += s.NumTables;
            // The distance round the room, whichever way is shorter.
            if (d > s.NumTables / 2.0)
                d = s.NumTables - d;
            // The strict comparison gives a tie to the lower table number.
            if (d < best) {
                out.kind = BoardsDestination::Kind::Table;
                out.table = b;
                best = d;
                found = true;
            }
        }
        if (found)
            return out;
        // Past this round the boards are not needed again, so only rounds up to the smaller of the
        // two limits can make the set wait at a relay.
        const int last = std::min(lastRound, s.NumRounds);
        for (int r = round + 1; r <= last; ++r)
            for (int b = 1; b <= s.NumTables; ++b)
                if (s.Movement(b, r, 0) == boardSet) {
                    out.kind = BoardsDestination::Kind::Relay;
                    return out;
                }
    } catch (const std::out_of_range &) {
        ReportRange(2);
    }
    // Reached when no later round uses the set, and also after a range error has been reported.
    out.kind = BoardsDestination::Kind::Finished;
    return out;
}

// Finds a pair that is at the table in every round, on whichever side. The round 1 North-South
// pair is tried first, so it wins if both stay. The value of switched has a meaning only when
// stationaryPair is above 0.
void GetStatPair(const SessionState &s, int table, int &stationaryPair, bool &switched)
{
    stationaryPair = 0;
    switched = false;
    try {
        for (int side = 1; side <= 2; ++side) {
            const int p = s.Movement(table, 1, side);
            stationaryPair = p;
            switched = false;
            for (int r = 1; r <= s.NumRounds; ++r) {
                if (s.Movement(table, r, 1) == p || s.Movement(table, r, 2) == p) {
                    if (s.Movement(table, r, 3 - side) == p)
                        switched = true;
                } else {
                    stationaryPair = 0;
                    break;
                }
            }
            if (stationaryPair > 0)
                return;
        }
    } catch (const std::out_of_range &) {
        ReportRange(3);
    }
}

void BuildTableMoveTexts(const SessionState &s, MoveTextTable &moveText)
{
    // Tables count from 1, so entry 0 is spare. All texts start empty, which is what AllMoveInfo
    // looks for.
    moveText.assign(static_cast<std::size_t>(std::max(s.NumTables, 0)) + 1, {});
    try {
        for (int t = 1; t <= s.NumTables; ++t) {
            for (int side = 1; side <= 2; ++side) {
                const int p = s.Movement(t, 1, side);
                // A movement of one round has no next table: everyone stays.
                if (s.NumRounds < 2) {
                    moveText[t][side] = SideWord(side) + QStringLiteral(" remain at this table");
                    continue;
                }
                int found = 0;
                int foundSide = 0;
                for (int u = 1; u <= s.NumTables && !found; ++u) {
                    // With two winners a pair is sought only on its own side, because the other
                    // side may use the same number for another pair.
                    if ((s.Winners == 1 || side == 1) && s.Movement(u, 2, 1) == p) {
                        found = u;
                        foundSide = 1;
                    } else if ((s.Winners == 1 || side == 2) && s.Movement(u, 2, 2) == p) {
                        found = u;
                        foundSide = 2;
                    }
                }
                QString text;
                if (!found) {
                    text = QStringLiteral(" Pair %1 seem to go nowhere!").arg(p);
                } else if (found != t) {
                    // Rounds 1 and 2 gave the move; this checks that whoever sits here in each
                    // later round follows it too. The side is named only if that holds, since it
                    // may differ from round to round. With two rounds there is nothing more to
                    // check.
                    bool same = true;
                    for (int b = 2; b <= s.NumRounds - 1 && same; ++b)
                        if (s.Movement(t, b, side) != s.Movement(found, b + 1, foundSide))
                            same = false;
                    text = SideWord(side) + QStringLiteral(" move to table ") + QString::number(found) +
                           QStringLiteral(" ");
                    if (same)
                        text += SideWord(foundSide);
                } else if (foundSide == side) {
                    text = SideWord(side) + QStringLiteral(" remain at this table");
                } else {
                    text = SideWord(side) + QStringLiteral(" move to ") + SideWord(foundSide) +
                           QStringLiteral(" at this table");
                }
                moveText[t][side] = text;
            }
        }
    } catch (const std::out_of_range &) {
        // Texts not yet written stay empty, so AllMoveInfo returns false after such an error.
        ReportRange(4);
    }
}

bool AllMoveInfo(const SessionState &s, const MoveTextTable &moveText)
{
    for (int t = 1; t <= s.NumTables; ++t)
        for (int side = 1; side <= 2; ++side)
            if (t >= static_cast<int>(moveText.size()) || moveText[t][side].isEmpty())
                return false;
    return true;
}

void GetMovementText(const SessionState &s, int &distance, QString &text)
{
    distance = 0;
    text.clear();
    const int n = s.NumTables;
    if (n < 1)
        return;
    std::vector<int> roundOneTable(static_cast<std::size_t>(n) + 1, 0);
    try {
        for (int t = 1; t <= n; ++t) {
            int e = s.Movement(t, 1, 2);
            // Brings raised East-West numbers back to 1 to n: at 7 tables, pair 10 becomes 3.
            if (e > n)
                e -= n;
            if (e >= 1 && e <= n)
                roundOneTable[e] = t;
        }
    } catch (const std::out_of_range &) {
        ReportError(QStringLiteral("ModTalvidor"), 9, QStringLiteral("Subscript out of range"), 1);
        return;
    }
    std::vector<int> dist(static_cast<std::size_t>(n) + 1, 0);
    for (int e = 1; e <= n; ++e) {
        // Counts tables upwards with a wrap at the end: at 7 tables, East-West 6 starting at table
        // 1 gives -5 and then 2.
        dist[e] = roundOneTable[e] - e;
        if (dist[e] < 0)
            dist[e] += n;
    }
    // One sentence can describe the start only if all pairs move equally far. Otherwise the
    // distance stays 0 with an empty text, which a caller can tell from the home table case by the
    // text.
    for (int e = 2; e <= n; ++e)
        if (dist[e] != dist[1])
            return;
    distance = dist[1];
    if (distance == 0)
        text = QStringLiteral("East-West pairs start at their home table.");
    else
        text = QStringLiteral("East-West pairs move %1 table(s) up before the first round.").arg(distance);
}
