// IMP and VP scales.
#include "engine/impvp.h"

#include "engine/contractscore.h"
#include "engine/sessionstate.h"
#include "core/scoretables.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include <cmath>

namespace {

const ImpThresholds kStandardImps = {10,   40,   80,   120,  160,  210,  260,  310,  360,
                                     420,  490,  590,  740,  890,  1090, 1290, 1490, 1740,
                                     1990, 2240, 2490, 2990, 3490, 3990, 9999};

} // namespace

const ImpThresholds &DefaultImpTable() { return kStandardImps; }

namespace {

// The standard scale as the score tables hold it, with a direct look-up of
// the IMPs of every whole difference up to the top threshold: a board of
// 400 results makes 160,000 comparisons under cross-IMPs.
struct ImpCache {
    qint16 source[25] = {};
    bool built = false;
    ImpThresholds table{};
    std::vector<unsigned char> byDifference;
};

ImpCache &CurrentImps()
{
    static ImpCache cache;
    const qint16 *now = TheScoreTables().ImpTable;
    if (!cache.built || std::memcmp(cache.source, now, sizeof cache.source) != 0) {
        std::memcpy(cache.source, now, sizeof cache.source);
        bool any = false;
        for (int i = 0; i <= 24; ++i) {
            cache.table[i] = now[i];
            any = any || now[i] != 0;
        }
        if (!any)
            cache.table = kStandardImps;
        const int top = std::clamp(*std::max_element(cache.table.begin(), cache.table.end()), 0, 20000);
        cache.byDifference.assign(static_cast<std::size_t>(top) + 1, 24);
        for (int d = 0; d <= top; ++d) {
            for (int i = 0; i <= 24; ++i) {
                if (cache.table[i] >= d) {
                    cache.byDifference[d] = static_cast<unsigned char>(i);
                    break;
                }
            }
        }
        cache.built = true;
    }
    return cache;
}

} // namespace

const ImpThresholds &StandardImpTable()
{
    return CurrentImps().table;
}

int GetImps(double difference, const ImpThresholds &thresholds)
{
    const double a = std::fabs(difference);
    int imps = 24;
    for (int i = 0; i <= 24; ++i) {
        if (thresholds[i] >= a) {
            imps = i;
            break;
        }
    }
    return difference < 0 ? -imps : imps;
}

int GetImps(double difference)
{
    const ImpCache &c = CurrentImps();
    const double a = std::fabs(difference);
    if (a < static_cast<double>(c.byDifference.size())) {
        const auto whole = static_cast<std::size_t>(a);
        if (static_cast<double>(whole) == a) {
            const int imps = c.byDifference[whole];
            return difference < 0 ? -imps : imps;
        }
    }
    return GetImps(difference, c.table);
}

void SetImpTable(SessionState &s)
{
    const ImpThresholds &base = StandardImpTable();
    // Fewer than one team a side (a one-table section) has nothing to scale
    // by: the thresholds stay standard instead of all falling to 0.
    const double f = s.ImpScale != 0 ? std::sqrt(static_cast<double>(std::max(s.NumTeams, 1))) : 1.0;
    for (int i = 0; i <= 23; ++i)
        s.ImpsInUse[i] = static_cast<int>(RoundToUnit(f * base[i], 10.0));
    s.ImpsInUse[24] = 9999;
}

void SetVPScale(SessionState &s, int boards)
{
    VPThresholds &vp = s.VPTable;
    if (s.OldVPScales != 0) {
        const OldVPTable &old = OldVPScaleTable();
        int row = 0;
        for (int r = 0; r <= 7; ++r) {
            if (boards <= old[0][r]) {
                row = r;
                break;
            }
        }
        for (int i = 1; i <= 11; ++i)
            vp[i] = old[i][row];
        return;
    }

    // The continuous scale: VP = 10 + 10 (1 - tau^(3M/B)) / (1 - tau^3) up to
    // the margin B of a 20-0 result; entry i + 1 is the last whole margin
    // whose score rounds to 10 + i VPs.
    // A match has at least one board; no number of boards may give a
    // table that is not ascending.
    const double b = 15.0 * std::sqrt(static_cast<double>(std::max(boards, 1)));
    const double tau = (std::sqrt(5.0) - 1.0) / 2.0;
    const double t = tau * tau * tau;
    for (int i = 0; i <= 9; ++i) {
        const double x = (i + 10.5) / 10.0 - 1.0;
        vp[i + 1] = static_cast<int>(std::floor(b * std::log(1.0 - x * (1.0 - t)) / std::log(t)));
    }
    // No VP step may be narrower than the one below it; the drawn step spans
    // margins -VPTable(1) to +VPTable(1).
    auto width = [&vp](int i) { return i == 1 ? 2 * vp[1] + 1 : vp[i] - vp[i - 1]; };
    for (int i = 1; i <= 9; ++i) {
        if (width(i + 1) < width(i))
            vp[i] -= 1;
    }
    vp[11] = 9999;
}

int VPsForMargin(const VPThresholds &table, double margin)
{
    const double a = std::fabs(margin);
    int vp = 0;
    for (int i = 1; i <= 11; ++i) {
        if (table[i] >= a) {
            vp = 9 + i;
            break;
        }
    }
    if (vp == 0)
        vp = 20;
    return margin < 0 ? 20 - vp : vp;
}

const OldVPTable &OldVPScaleTable()
{
    static OldVPTable table{};
    const ScoreTables &t = TheScoreTables();
    for (int c = 0; c <= 11; ++c)
        for (int b = 0; b <= 7; ++b)
            table[c][b] = t.VPTableOld[c][b];
    return table;
}
