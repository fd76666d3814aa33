/*
 * Keeps split scores in the session's Weighted array: for each record, fields 0 to 2 hold board,
 * position and side, 3 to 7 the percentages and 8 to 12 the scores, so part p sits in fields p + 3
 * and p + 8. StartingParts looks the row up through FindRowRecords and hands out the record's
 * number, which StoreWeightedParts takes back to rewrite that record or, for 0, to append one. The
 * store writes its parts unchecked, so CheckWeightedParts has to come first.
 */
#include "traveller/weightedscore.h"

#include "core/value.h"
#include "engine/sessionstate.h"
#include "traveller/scorecheck.h"
#include "traveller/travelupdate.h"

bool WeightedParts::none() const
{
    for (int p : percent)
        if (p > 0)
            return false;
    return true;
}

int WeightedParts::total() const
{
    int sum = 0;
    for (int p : percent)
        sum += p;
    return sum;
}

RowRecords FindRowRecords(const SessionState &s, int board, int position)
{
    RowRecords found;
    // Testing the last field, 12, also stops the search where the array ends, should the count be
    // larger than the array.
    for (int k = 1; k <= s.WeightedCount && s.Weighted.inRange(12, k); ++k) {
        if (s.Weighted(0, k).toDouble() != board || s.Weighted(1, k).toDouble() != position)
            continue;
        // A later record of the same side replaces an earlier one.
        const int side = Clamped16(s.Weighted(2, k).toDouble());
        if (side == 1)
            found.ns = k;
        else if (side == 2)
            found.ew = k;
    }
    return found;
}

WeightedParts StartingParts(const SessionState &s, int board, int position, int side, int &record)
{
    const RowRecords rows = FindRowRecords(s, board, position);
    record = side == 1 ? rows.ns : rows.ew;
    int from = record;
    double sign = 1;
    // Only the parts are borrowed: record stays 0, so storing them makes an East-West record and
    // leaves the North-South one alone. A North-South 420 opens as -420.
    if (from == 0 && side == 2 && rows.ns != 0) {
        from = rows.ns;
        sign = -1;
    }
    WeightedParts parts;
    if (from == 0)
        return parts;
    for (int p = 0; p < 5; ++p) {
        // A share read from a file may hold any number: held within 16 bits,
        // so that the five still add up without overflow.
        const int pct = Clamped16(s.Weighted(p + 3, from).toDouble());
        // An unused part keeps its place but not its stored score, and typed stays false.
        if (pct <= 0)
            continue;
        parts.percent[p] = pct;
        parts.score[p] = sign * s.Weighted(p + 8, from).toDouble();
        // -0 reads as 0 in the box.
        if (parts.score[p] == 0)
            parts.score[p] = 0;
        parts.typed[p] = true;
    }
    return parts;
}

int StoreWeightedParts(SessionState &s, int board, int position, int side, int record,
                       const WeightedParts &parts)
{
    if (record < 1 || record > s.WeightedCount) {
        // The store grows by one record, keeping the others.
        const int count = s.WeightedCount + 1;
        Array2<Value> grown;
        grown.redim(12, count);
        for (int k = 1; k <= s.WeightedCount && s.Weighted.inRange(12, k); ++k)
            for (int f = 0; f <= 12; ++f)
                grown(f, k) = s.Weighted(f, k);
        s.Weighted = std::move(grown);
        s.WeightedCount = count;
        record = count;
        s.Weighted(0, record) = Value(board);
        s.Weighted(1, record) = Value(position);
        s.Weighted(2, record) = Value(side);
    }
    int slot = 0;
    for (int p = 0; p < 5; ++p) {
        if (parts.percent[p] <= 0)
            continue;
        s.Weighted(slot + 3, record) = Value(parts.percent[p]);
        s.Weighted(slot + 8, record) = Value(parts.score[p]);
        ++slot;
    }
    // Slots left over are zeroed, or a record cut from three parts to two would keep its old
    // third. Percentages 50, 0, 50 fill slots 0 and 1, and 2 to 4 are cleared.
    for (; slot < 5; ++slot) {
        s.Weighted(slot + 3, record) = Value(0);
        s.Weighted(slot + 8, record) = Value(0);
    }
    return record;
}

QString CheckWeightedParts(const WeightedParts &parts)
{
    // No percentages at all total 0 and fail here, so an empty split has to be recognised with
    // none() before this check.
    if (parts.total() != 100)
        return QStringLiteral("The percentages must add up to 100");
    for (int i = 0; i < 5; ++i) {
        const bool hasScore = parts.typed[i];
        const int q = parts.percent[i];
        if (!hasScore && q > 0)
            return QStringLiteral("Entry ") + QString::number(i + 1) +
                   QStringLiteral(" is invalid - you have a % but no score");
        // A typed 0 without a percentage passes, since the store drops such a part.
        if (q == 0 && hasScore && parts.score[i] != 0)
            return QStringLiteral("Entry ") + QString::number(i + 1) +
                   QStringLiteral(" is invalid - you have a score but no %");
    }
    return QString();
}

void CheckWeightedScore(const SessionState &s, int board, double x, int &verdict, QString &text)
{
    text.clear();
    if (x == 0) {
        verdict = VerdictPossible;
        return;
    }
    CheckScoreTable(x, false, verdict, text, 0, ScoreCheckRulesFor(s, board));
}
