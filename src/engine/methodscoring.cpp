// Board scoring by "Aggregate", "Butler" and "Cross-Imp".
#include "engine/methodscoring.h"

#include "engine/contractscore.h"
#include "engine/impvp.h"
#include "engine/sessionstate.h"
#include "core/errorreport.h"

#include <QStringList>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <stdexcept>
#include <vector>

namespace {

void Report(const std::exception &e, int line)
{
    ReportError(QStringLiteral("ModTalvidor"), 9, QString::fromUtf8(e.what()), line);
}

// One side's score of one row, read once per board.
struct SideScore {
    ScoreKind kind = ScoreKind::None;
    double score = 0;
    SplitScore split;
};

std::vector<SideScore> ReadSide(const SessionState &s, int board, int side)
{
    std::vector<SideScore> out(s.TravRows + 1);
    for (int r = 1; r <= s.TravRows; ++r) {
        SideScore &x = out[r];
        x.kind = ReadScore(s, s.TravScore(board, r, side), x.score, &x.split);
    }
    return out;
}

} // namespace

ScoreKind ReadScore(const SessionState &s, const Value &v, double &score, SplitScore *split)
{
    score = 0;
    if (v.isNull())
        return ScoreKind::None;
    const double x = v.toDouble();
    score = x;
    if (x < 9000) {
        score = std::max(x, -kScoreLimit);
        return ScoreKind::Plain;
    }
    if (x == 9001)
        return ScoreKind::AveMinus;
    if (x == 9002)
        return ScoreKind::Ave;
    if (x == 9003)
        return ScoreKind::AvePlus;
    const double k = x - 9100;
    const bool whole = k >= 1 && k <= s.Weighted.upper(1) && k == std::floor(k);
    const int record = whole ? static_cast<int>(k) : 0;
    if (!whole || !s.Weighted.inRange(12, record)) {
        ReportError(QStringLiteral("ModTalvidor"), 9,
                    QStringLiteral("Split score ") + FormatGeneral(x) + QStringLiteral(" has no record"),
                    5);
        return ScoreKind::None;
    }
    if (split) {
        split->count = 0;
        for (int p = 1; p <= 5; ++p) {
            const double pct = s.Weighted(p + 2, record).toDouble();
            if (pct > 0) {
                split->share[split->count] = pct * 0.01;
                split->score[split->count] =
                    std::clamp(s.Weighted(p + 7, record).toDouble(), -kScoreLimit, kScoreLimit);
                ++split->count;
            }
        }
    }
    return ScoreKind::Split;
}

int FullestTraveller(const SessionState &s)
{
    int most = 0;
    for (int b = 1; b <= s.NumBoards; ++b)
        most = std::max(most, s.BoardEntries(b));
    return most;
}

void ScoreAggregate(SessionState &s, int board)
{
    try {
        for (int side = 1; side <= 2; ++side) {
            const std::vector<SideScore> rows = ReadSide(s, board, side);
            // Wide enough for a whole combined field of games and slams.
            std::int64_t total = 0;
            int n = 0;
            for (int r = 1; r <= s.TravRows; ++r) {
                if (rows[r].kind == ScoreKind::Plain) {
                    total += static_cast<std::int64_t>(rows[r].score);
                    ++n;
                }
            }
            const double average = n > 0 ? RoundToUnit(static_cast<double>(total) / n, s.CalcStep) : 0.0;
            // The margin is a tenth of the average's size, so that an Ave+
            // never scores below an Ave- on a board that averages a loss.
            const double margin = RoundUpToUnit(std::fabs(average) * 0.1, s.CalcStep);
            for (int r = 1; r <= s.TravRows; ++r) {
                const SideScore &x = rows[r];
                double value = 0;
                switch (x.kind) {
                case ScoreKind::None: value = s.BMSessionOpen != 0 ? 0.0 : average; break;
                case ScoreKind::Ave: value = average; break;
                case ScoreKind::AveMinus: value = average - margin; break;
                case ScoreKind::AvePlus: value = average + margin; break;
                case ScoreKind::Split: {
                    double v = 0;
                    for (int p = 0; p < x.split.count; ++p)
                        v += x.split.share[p] * x.split.score[p];
                    value = RoundToUnit(v, 1.0);
                    break;
                }
                case ScoreKind::Plain: value = x.score; break;
                }
                s.TravPoints(board, r, side) = Value(std::nearbyint(value));
            }
        }
    } catch (const std::exception &e) {
        Report(e, 100);
    }
}

void ScoreButler(SessionState &s, int board)
{
    try {
        const int rows = s.TravRows;
        s.BoardRowOrder.redim(5 * rows);
        const int most = FullestTraveller(s);
        for (int side = 1; side <= 2; ++side) {
            s.ButlerDatum(board, side) = 0;
            const std::vector<SideScore> sc = ReadSide(s, board, side);
            std::vector<float> values(1), weights(1);
            int results = 0;  // rows that give the datum a value, a split row once
            for (int r = 1; r <= rows; ++r) {
                s.TravPoints(board, r, side) = Value::null();
                const SideScore &x = sc[r];
                switch (x.kind) {
                case ScoreKind::None: break;
                case ScoreKind::Plain:
                    values.push_back(static_cast<float>(x.score));
                    weights.push_back(1.0f);
                    ++results;
                    break;
                case ScoreKind::Split:
                    for (int p = 0; p < x.split.count; ++p) {
                        values.push_back(static_cast<float>(x.split.score[p]));
                        weights.push_back(static_cast<float>(x.split.share[p]));
                    }
                    if (x.split.count > 0)
                        ++results;
                    break;
                case ScoreKind::AveMinus: s.TravPoints(board, r, side) = -2; break;
                case ScoreKind::Ave: s.TravPoints(board, r, side) = 0; break;
                case ScoreKind::AvePlus: s.TravPoints(board, r, side) = 2; break;
                }
            }
            const int m = static_cast<int>(values.size()) - 1;
            if (m < 2)
                continue;

            // Highest first. Among equal values the order cannot change the
            // datum, so a stable sort stands in for the ranking's slower one.
            std::vector<int> order(m + 1);
            for (int i = 1; i <= m; ++i)
                order[i] = i;
            std::stable_sort(order.begin() + 1, order.end(),
                             [&values](int a, int b) { return values[a] > values[b]; });
            for (int i = 1; i <= m; ++i)
                s.BoardRowOrder(i) = order[i];

            // A board with fewer results than the fullest traveller is
            // weighted up to the size of the full field. A split result is
            // one result whatever its number of parts (its parts' weights add
            // up to 1), so the board's size is counted in results.
            const float f = static_cast<float>(most) / static_cast<float>(results);
            if (f > 1)
                for (int i = 1; i <= m; ++i)
                    weights[i] *= f;

            const int trim = most <= 3 ? 0 : (most > 12 ? 2 : 1);
            if (trim > 0) {
                // Take `trim` units of weight off the top, spilling a
                // negative remainder on to the next value down.
                int j = 1;
                weights[order[j]] -= static_cast<float>(trim);
                while (weights[order[j]] < 0 && j < m) {
                    weights[order[j + 1]] += weights[order[j]];
                    ++j;
                }
                j = m;
                weights[order[j]] -= static_cast<float>(trim);
                while (weights[order[j]] < 0 && j > 1) {
                    weights[order[j - 1]] += weights[order[j]];
                    --j;
                }
            }
            const int divisor = most - 2 * trim;
            if (divisor <= 0)
                continue;
            double sum = 0;
            for (int i = 1; i <= m; ++i)
                if (weights[i] > 0)
                    sum += static_cast<double>(values[i]) * weights[i];
            const int datum = static_cast<int>(RoundToUnit(sum / divisor, 10.0));
            s.ButlerDatum(board, side) = datum;

            for (int r = 1; r <= rows; ++r) {
                const SideScore &x = sc[r];
                if (x.kind == ScoreKind::Plain) {
                    s.TravPoints(board, r, side) = GetImps(x.score - datum);
                } else if (x.kind == ScoreKind::Split) {
                    double v = 0;
                    for (int p = 0; p < x.split.count; ++p)
                        v += x.split.share[p] * GetImps(x.split.score[p] - datum);
                    s.TravPoints(board, r, side) = v;
                }
            }
        }
    } catch (const std::exception &e) {
        Report(e, 200);
    }
}

namespace {

// The opponents one side's rows meet: plain scores gathered by value (a
// traveller of 400 results holds few distinct scores), split rows and the
// number of adjusted and of all results.
struct CrossField {
    std::vector<std::pair<double, int>> plain;  // score, how many rows
    std::vector<int> splitRows;
    int adjusted = 0;
    int results = 0;
};

CrossField GatherField(const std::vector<SideScore> &sc)
{
    CrossField f;
    std::vector<double> plain;
    for (int u = 1; u < static_cast<int>(sc.size()); ++u) {
        switch (sc[u].kind) {
        case ScoreKind::None: continue;
        case ScoreKind::Plain: plain.push_back(sc[u].score); break;
        case ScoreKind::Split: f.splitRows.push_back(u); break;
        default: ++f.adjusted; break;
        }
        ++f.results;
    }
    std::sort(plain.begin(), plain.end());
    for (double v : plain) {
        if (!f.plain.empty() && f.plain.back().first == v)
            ++f.plain.back().second;
        else
            f.plain.emplace_back(v, 1);
    }
    return f;
}

// Cross-IMPs of one row on one side against every other row of that side.
Value CrossImpValue(const std::vector<SideScore> &sc, const CrossField &field, int r, int m, double step)
{
    const SideScore &own = sc[r];
    switch (own.kind) {
    case ScoreKind::None: return Value::null();
    case ScoreKind::AveMinus: return Value(-2);
    case ScoreKind::Ave: return Value(0);
    case ScoreKind::AvePlus: return Value(2);
    default: break;
    }
    double ownShare[5], ownScore[5];
    int ownParts = 0;
    if (own.kind == ScoreKind::Plain) {
        ownShare[0] = 1;
        ownScore[0] = own.score;
        ownParts = 1;
    } else {
        for (int p = 0; p < own.split.count; ++p) {
            ownShare[p] = own.split.share[p];
            ownScore[p] = own.split.score[p];
        }
        ownParts = own.split.count;
    }

    // Every other result is an opponent; the row itself, if plain, sits in
    // its own score's group but scores 0 IMPs against itself.
    const int k = field.results - 1;
    const int adjusted = field.adjusted;
    double sum = 0;
    for (int p = 0; p < ownParts; ++p) {
        double part = 0;
        for (const auto &[y, count] : field.plain)
            part += count * GetImps(ownScore[p] - y);
        for (int u : field.splitRows) {
            if (u == r)
                continue;
            const SplitScore &opp = sc[u].split;
            for (int q = 0; q < opp.count; ++q)
                part += opp.share[q] * GetImps(ownScore[p] - opp.score[q]);
        }
        sum += ownShare[p] * part;
    }
    if (k <= 0 || m <= 0)
        return Value(0);
    // Comparisons missing (adjusted opponents and rows short of the fullest
    // traveller) are made up in proportion to those present.
    const int missing = adjusted + (m - k);
    const double f = missing <= 0 ? 1.0 : static_cast<double>(m + 1) / (m + 1 - missing);
    return Value(RoundToUnit(f * sum / m, step));
}

} // namespace

void ScoreCrossImps(SessionState &s, int board)
{
    try {
        const int m = FullestTraveller(s) - 1;
        const std::vector<SideScore> ns = ReadSide(s, board, 1);
        const std::vector<SideScore> ew = ReadSide(s, board, 2);
        const CrossField nsField = GatherField(ns);
        const CrossField ewField = GatherField(ew);
        for (int r = 1; r <= s.TravRows; ++r) {
            if (ns[r].kind == ScoreKind::None) {
                s.TravPoints(board, r, 1) = Value::null();
                s.TravPoints(board, r, 2) = Value::null();
                continue;
            }
            const Value v1 = CrossImpValue(ns, nsField, r, m, s.CalcStep);
            s.TravPoints(board, r, 1) = v1;
            const bool mirrored = ns[r].kind == ScoreKind::Plain && ew[r].kind == ScoreKind::Plain &&
                                  ew[r].score == -ns[r].score;
            if (mirrored)
                s.TravPoints(board, r, 2) = Value(0.0 - v1.toDouble());
            else
                s.TravPoints(board, r, 2) = CrossImpValue(ew, ewField, r, m, s.CalcStep);
        }
    } catch (const std::exception &e) {
        Report(e, 300);
    }
}

QString SplitScoreText(const SessionState &s, const Value &code)
{
    if (!code.isNumeric() || code.isNull())
        return QString();
    const double x = code.toDouble();
    const double k = x - 9100;
    if (k < 1 || k != std::floor(k))
        return QString();
    // Bounded before it is made whole: a damaged code may be any number.
    if (k > s.WeightedCount || !s.Weighted.inRange(12, static_cast<int>(k)))
        return QStringLiteral("W") + FormatGeneral(k);
    const int record = static_cast<int>(k);
    QStringList parts;
    for (int p = 1; p <= 5; ++p) {
        const double pct = s.Weighted(p + 2, record).toDouble();
        if (pct > 0)
            parts << FormatGeneral(pct) + QStringLiteral("% ") + FormatGeneral(s.Weighted(p + 7, record).toDouble());
    }
    if (parts.isEmpty())
        return QStringLiteral("W") + FormatGeneral(k);
    return parts.join(QStringLiteral(" / "));
}
