// Pair names, the names check and pair labels.
#include "engine/pairnames.h"

#include "engine/sessionstate.h"

namespace {

// A player's name, trimmed; a row outside the table has no name.
QString PlayerName(const SessionState &s, int row)
{
    if (!s.PlayerNames.inRange(row, 1))
        return QString();
    return s.PlayerNames(row, 1).toText().trimmed();
}

// Row `pair` of PlayerNames holds the pair's first player and row `pair + NumPairs` the second:
// with 14 pairs, pair 3 has rows 3 and 17.
bool HasBothNames(const SessionState &s, int pair)
{
    return !PlayerName(s, pair).isEmpty() && !PlayerName(s, pair + s.NumPairs).isEmpty();
}

// A pair outside PairBoardsPlayed counts as having played nothing, so the names check can ask
// about any pair number.
int BoardsPlayed(const SessionState &s, int pair)
{
    return s.PairBoardsPlayed.inRange(pair) ? s.PairBoardsPlayed(pair) : 0;
}

}  // namespace

QString GetPairName(const SessionState &s, int pair, const QString &separator)
{
    QString first = PlayerName(s, pair);
    QString second = PlayerName(s, pair + s.NumPairs);
    if (first.isEmpty() && second.isEmpty()) {
        QString number = QString::number(pair);
        // With two winners the pairs above NumTables are the East-West ones, counted from 1 again:
        // at 7 tables pair 3 reads NS3 and pair 9 reads EW2.
        if (s.Winners == 2)
            number = pair <= s.NumTables ? QStringLiteral("NS") + QString::number(pair)
                                         : QStringLiteral("EW") + QString::number(pair - s.NumTables);
        return QStringLiteral("Pair ") + number;
    }
    if (first.isEmpty())
        first = QStringLiteral("ano");
    if (second.isEmpty())
        second = QStringLiteral("ano");
    return first + separator + second;
}

bool CheckPairNames(const SessionState &s)
{
    bool anyPlayed = false;
    // Stops at the first pair with a board; until one exists no pair is excused below.
    for (int p = 1; p <= s.NumPairs && !anyPlayed; ++p)
        anyPlayed = BoardsPlayed(s, p) > 0;
    for (int p = 1; p <= s.NumPairs; ++p) {
        if (p == s.Phantom)
            continue;
        if (anyPlayed && BoardsPlayed(s, p) <= 0)
            continue;
        if (!HasBothNames(s, p))
            return false;
    }
    return true;
}

void BuildPairLabels(SessionState &s)
{
    if (s.CurSection > 0) {
        // Entry 0 is a filler, so that labels are indexed by pair number.
        s.PairLabels = QList<PairLabel>(qMax(0, s.NumPairs) + 1);
        int offset = 0;
        // The last pair of the first line. With 14 pairs, 2 winners and 7 tables, pair 7 keeps
        // label 7 and pair 8 becomes 1. With one winner it is the last pair of all, so the offset
        // is never used.
        const int lineEnd = s.Winners != 0 ? s.NumPairs / s.Winners : s.NumPairs;
        for (int i = 1; i <= s.NumPairs; ++i) {
            s.PairLabels[i].ShortLabel = QString::number(i - offset);
            if (i == lineEnd) {
                // With two winners the East-West pairs are numbered from 1 again.
                offset = s.NumTables;
            }
        }
        return;
    }
    // Outside a numbered section the list keeps its size and entries; each label is taken from the
    // PairNo already stored there.
    for (int i = 1; i < s.PairLabels.size(); ++i)
        s.PairLabels[i].ShortLabel = QString::number(s.PairLabels[i].PairNo);
}
