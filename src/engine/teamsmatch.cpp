#include "engine/teamsmatch.h"

#include "engine/contractscore.h"
#include "engine/impvp.h"
#include "engine/methodscoring.h"
#include "engine/sessionstate.h"
#include "core/errorreport.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <functional>

namespace {

// While the differences are collected an adjusted code c is held as 90,000 + c.
constexpr double AdjustedMarker = 90000;
// A pair that cannot be placed ranks below every real score.
constexpr double Unplaceable = -999999;

// Runs one step of the match; a failure is reported and the next step runs.
void Step(int line, const std::function<void()> &step)
{
    try {
        step();
    } catch (const std::exception &e) {
        ReportError(QStringLiteral("ModTalvidor"), 9, QString::fromUtf8(e.what()), line);
    }
}

double Num(const Value &v) { return v.isNull() ? 0 : v.toDouble(); }

void Add(Value &to, double amount) { to = Value(Num(to) + amount); }

bool IsAverageCode(double v) { return v == 9001 || v == 9002 || v == 9003; }

// A split code stands for the weighted sum of its record's parts. A code whose
// record is missing gives Null: the row counts as no result.
Value SplitValue(const SessionState &s, double code)
{
    // The record number is bounded before it is made whole: a damaged field
    // may hold any number at all.
    const double record = code - 9100;
    if (!(record >= 1 && record <= s.WeightedCount))
        return Value::null();
    const int k = static_cast<int>(record);
    if (!s.Weighted.inRange(12, k))
        return Value::null();
    // As the board scoring does, each part is bounded to a real table score.
    double sum = 0;
    for (int part = 1; part <= 5; ++part) {
        const double share = s.Weighted(part + 2, k).toDouble();
        const double score = s.Weighted(part + 7, k).toDouble();
        if (share > 0 && std::isfinite(share) && std::isfinite(score))
            sum += share / 100.0 * std::clamp(score, -kScoreLimit, kScoreLimit);
    }
    return Value(RoundToUnit(std::clamp(sum, -kScoreLimit, kScoreLimit), 1));
}

// A table score as the match reads it: split codes become their weighted
// score, so that only the three averages remain as adjusted codes.
Value MatchScore(const SessionState &s, const Value &v)
{
    if (v.isNull() || v.isEmpty())
        return v;
    const double d = v.toDouble();
    if (d >= 9000 && !IsAverageCode(d) && d != 9000)
        return SplitValue(s, d);
    return v;
}

int Part(const SessionState &s, int board) { return board <= s.NumBoards / 2 ? 1 : 2; }

// The VP thresholds for a match of this many boards, taken from the VP scale
// without disturbing the scale the printouts last built.
void FillMatchVPTable(SessionState &s)
{
    const auto kept = s.VPTable;
    SetVPScale(s, s.NumBoards);
    s.MatchVPTable = s.VPTable;
    s.VPTable = kept;
}

}  // namespace

int TeamOfPair(const SessionState &s, int pair)
{
    const int h = s.NumTables / 2;
    if (h < 1 || pair < 1)
        return 0;
    int team = (pair - 1) % h + 1;
    if (pair > s.NumTables)
        team += h;
    return team;
}

bool IsTeamsMatch(const SessionState &s)
{
    return s.TeamsScoring > 0 && s.MovementDesc.left(4).compare(QLatin1String("team"), Qt::CaseInsensitive) == 0;
}

void ScoreTeamsMatch(SessionState &s)
{
    const int t = s.NumTables;
    const int nb = s.NumBoards;
    const int nt = s.NumTeams;

    Step(1, [&] {
        s.TeamVsIMPs.redim(t, t, 2);
        s.TeamVsTotal.redim(t, t, 2);
        s.TeamBoardDiff.redim(t, nb);
        s.TeamBoardOpp.redim(t, nb);
        s.TeamBoardIMPs.redim(t, nb);
        s.T4Imps.redim(2, nb);
        s.T4Total.redim(2, 2);
        s.MatchVPs.redim(2);
        s.AddScore.redim(2, nb);
        s.AddImps.redim(2, nb);
        s.AddTotal.redim(2, 2);
        s.PairingImps.redim(2, nt * nt, nb);
        s.XImps.redim(2, nb);
        s.XImpTotal.redim(2, 2);
    });

    Step(2, [&] {
        if (s.TeamNames[1].isEmpty())
            s.TeamNames[1] = QStringLiteral("Away team");
        if (s.TeamNames[2].isEmpty())
            s.TeamNames[2] = QStringLiteral("Home team");
    });

    // The sit-out pair's own team, whichever side it sits on.
    const int ph = s.Phantom > 0 ? TeamOfPair(s, s.Phantom) : 0;

    // Each team's difference on each board: the sum of its two pairs' scores,
    // each for the pair's own direction; an adjusted code decides the board.
    Step(4, [&] {
        for (int b = 1; b <= nb; ++b) {
            for (int row = 1; row <= s.TravRows; ++row) {
                for (int side = 1; side <= 2; ++side) {
                    const int p = std::abs(s.TravPairs(b, row, side));
                    const int q = std::abs(s.TravPairs(b, row, 3 - side));
                    // The team formula would fold a pair number beyond the
                    // match's pairs into a real team: such a pair has none.
                    if (p > 2 * t)
                        continue;
                    const bool oppKnown = q <= 2 * t;
                    const int k = TeamOfPair(s, p);
                    const int o = oppKnown ? TeamOfPair(s, q) : 0;
                    const Value v = MatchScore(s, s.TravScore(b, row, side));
                    Value &diff = s.TeamBoardDiff(k, b);
                    if (v.isNull()) {
                        diff = Value::null();
                        continue;
                    }
                    const double d = Num(v);
                    if (d < 9000) {
                        if (diff.isEmpty() || (!diff.isNull() && diff.toDouble() < AdjustedMarker))
                            Add(diff, d);
                    } else {
                        diff = Value(AdjustedMarker + d);
                    }
                    if (oppKnown)
                        s.TeamBoardOpp(k, b) = Value(o);
                }
            }
        }
    });

    // Each team's IMPs on each board and its totals against each opponent.
    Step(5, [&] {
        for (int k = 1; k <= t; ++k) {
            for (int b = 1; b <= nb; ++b) {
                const int part = Part(s, b);
                Value &diff = s.TeamBoardDiff(k, b);
                if (diff.isNull() || k == ph) {
                    s.TeamBoardIMPs(k, b) = Value::null();
                    continue;
                }
                double d = Num(diff);
                if (d > AdjustedMarker) {
                    // Ave- gives -100, Ave 0 and Ave+ +100.
                    d = (d - (AdjustedMarker + 9002)) * 100;
                    diff = Value(d);
                }
                const int imps = GetImps(d);
                s.TeamBoardIMPs(k, b) = Value(imps);
                int opp = s.TeamBoardOpp(k, b).toInt();
                if (opp < 0 || opp > t)
                    opp = 0;
                Add(s.TeamVsIMPs(k, opp, 0), d);
                Add(s.TeamVsIMPs(k, opp, part), d);
                Add(s.TeamVsTotal(k, opp, 0), imps);
                Add(s.TeamVsTotal(k, opp, part), imps);
            }
        }
    });

    Step(6, [&] {
        for (int k = 1; k <= t; ++k)
            for (int o = 1; o <= t; ++o)
                for (int part = 0; part <= 2; ++part) {
                    Add(s.TeamVsIMPs(k, 0, part), Num(s.TeamVsIMPs(k, o, part)));
                    Add(s.TeamVsTotal(k, 0, part), Num(s.TeamVsTotal(k, o, part)));
                }
    });

    // Side figures board by board; side 2 is always side 1 negated.
    Step(7, [&] {
        if (s.ImpsInUse[24] != 9999)
            SetImpTable(s);  // the scale in use has not been built for this session
        for (int b = 1; b <= nb; ++b) {
            const int part = Part(s, b);
            for (int j = 1; j <= nt && j <= t; ++j) {
                Add(s.T4Imps(1, b), Num(s.TeamBoardIMPs(j, b)));
                Add(s.AddScore(1, b), Num(s.TeamBoardDiff(j, b)));
            }
            const int addImps = GetImps(Num(s.AddScore(1, b)), s.ImpsInUse);
            s.AddImps(1, b) = Value(addImps);
            Add(s.AddTotal(1, part), addImps);
            Add(s.AddTotal(1, 0), addImps);
            s.T4Imps(2, b) = Value(-Num(s.T4Imps(1, b)));
            s.AddScore(2, b) = Value(-Num(s.AddScore(1, b)));
            s.AddImps(2, b) = Value(-addImps);
        }
    });

    Step(8, [&] {
        for (int part = 0; part <= 2; ++part) {
            double total = 0;
            for (int j = 1; j <= nt && j <= t; ++j)
                total += Num(s.TeamVsTotal(j, 0, part));
            s.T4Total(1, part) = Value(total);
        }
        for (int part = 0; part <= 2; ++part) {
            s.T4Total(2, part) = Value(-Num(s.T4Total(1, part)));
            s.AddTotal(2, part) = Value(-Num(s.AddTotal(1, part)));
        }
    });

    Step(9, [&] { ScoreMatchCrossImps(s); });

    // The match VPs follow side 1's "Teams of 4" total.
    Step(10, [&] {
        FillMatchVPTable(s);
        const double v = Num(s.T4Total(1, 0));
        int vp = 0;
        for (int i = 1; i <= 11; ++i) {
            if (s.MatchVPTable[i] >= std::fabs(v)) {
                vp = 9 + i;
                break;
            }
        }
        // A scale whose last step is a real margin: beyond it is still 20-0.
        if (vp == 0)
            vp = 20;
        if (v < 0)
            vp = 20 - vp;
        s.MatchVPs(1) = Value(vp);
        s.MatchVPs(2) = Value(20 - vp);
    });

    // Marks last, so that they never reach the side totals.
    Step(11, [&] {
        if (ph >= 1 && ph <= t) {
            s.TeamVsIMPs(ph, 0, 0) = Value(Unplaceable);
            s.TeamVsTotal(ph, 0, 0) = Value(Unplaceable);
        }
        if (s.Phantom >= 1 && s.PairBoardsPlayed.inRange(s.Phantom))
            s.PairBoardsPlayed(s.Phantom) = 0;
    });
}

void ScoreMatchCrossImps(SessionState &s)
{
    const int t = s.NumTables;
    const int nb = s.NumBoards;
    const int nt = s.NumTeams;

    Step(101, [&] { s.XImpScores.redim(2, t, nb); });
    if (nt < 1)
        return;

    // Each pair's board score, by side and by its team's slot: North-South
    // entries in slots 1..NumTeams, East-West entries after them.
    Step(102, [&] {
        for (int b = 1; b <= nb; ++b) {
            for (int row = 1; row <= s.TravRows; ++row) {
                for (int dir = 1; dir <= 2; ++dir) {
                    const int p = std::abs(s.TravPairs(b, row, dir));
                    if (p < 1 || !s.PairBoardScore.inRange(b, p))
                        continue;
                    const int side = p > t ? 2 : 1;
                    const int slot = (p - 1) % nt + 1 + (dir - 1) * nt;
                    if (slot > t)
                        continue;
                    s.XImpScores(side, slot, b) = MatchScore(s, s.PairBoardScore(b, p));
                }
            }
        }
    });

    Step(103, [&] {
        for (int b = 1; b <= nb; ++b) {
            const int part = Part(s, b);
            for (int sd = 1; sd <= 2; ++sd) {
                auto ordinary = [&](const Value &v) { return !v.isNull() && Num(v) < 9000; };
                int h = 0;
                int j = 0;
                for (int k = 1; k <= nt; ++k) {
                    if (ordinary(s.XImpScores(sd, k, b)))
                        ++h;
                    if (nt + k <= t && ordinary(s.XImpScores(sd, nt + k, b)))
                        ++j;
                }
                // Worked out afresh for every side and board: the combinations
                // present stand for the whole field of NumTables results.
                const double f = (h > 0 && j > 0) ? double(t) / (h + j) : 0.0;
                const int w = 6 - h * j;
                for (int k = 1; k <= nt; ++k) {
                    for (int m = 1; m <= nt; ++m) {
                        const int n = (k - 1) * nt + m;
                        const Value a = s.XImpScores(sd, k, b);
                        const Value c = nt + m <= t ? s.XImpScores(sd, nt + m, b) : Value();
                        Value &out = s.PairingImps(sd, n, b);
                        if (a.isNull() || c.isNull()) {
                            out = Value::null();
                        } else if (Num(a) > 9000 || Num(c) > 9000) {
                            if (k == m) {
                                const double x = (Num(a) > 9000 ? Num(a) - 9002 : 0)
                                                 + (Num(c) > 9000 ? Num(c) - 9002 : 0);
                                out = Value(x * w);
                            } else {
                                out = Value(0);
                            }
                        } else {
                            out = Value(f * GetImps(Num(a) + Num(c)));
                        }
                    }
                }
            }
            for (int sd = 1; sd <= 2; ++sd) {
                double sum = 0;
                for (int n = 1; n <= nt * nt; ++n)
                    sum += Num(s.PairingImps(sd, n, b));
                const double x = RoundToUnit(sum, 1);
                s.XImps(sd, b) = Value(x);
                Add(s.XImpTotal(sd, part), x);
                Add(s.XImpTotal(sd, 0), x);
            }
        }
    });
}
