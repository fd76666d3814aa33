// Builds the movement library shipped in data/movement: Mitchell, Howell and
// home-v-away teams movements, constructed here and checked before they are
// written, with a short help text for each in movement/help.
//
//   gen-movements <output folder>     (the folder that receives movement/)
#include "core/safefile.h"

#include <QByteArray>
#include <QDir>
#include <QString>
#include <QStringList>

#include <algorithm>
#include <array>
#include <cstdio>
#include <functional>
#include <map>
#include <numeric>
#include <random>
#include <set>
#include <vector>

namespace {

struct Seat {
    int set = 0;
    int ns = 0;
    int ew = 0;
};

struct Movement {
    QString fileName;
    QString desc;
    int tables = 0;  // = board sets
    int rounds = 0;
    int winners = 1;
    int phantom = 0;
    int style = 0;  // 0 numbered, 1 unnumbered travellers
    int change1 = 0;
    int change2 = 0;
    bool mitchell = false;
    bool howell = false;
    int teams = 0;  // teams per club for a teams movement
    QStringList help;
    // seat[t][r], 1-based; East-West pairs of a two-winner movement 1..tables.
    std::vector<std::vector<Seat>> seat;

    void size(int t, int r)
    {
        tables = t;
        rounds = r;
        seat.assign(t + 1, std::vector<Seat>(r + 1));
    }
};

int Mod(int a, int n) { return ((a % n) + n) % n; }

// The real pair number of an East-West seat.
int EwPair(const Movement &m, int written) { return m.winners == 2 ? written + m.tables : written; }

// Every property a shipped movement must have; returns the first fault.
QString Check(const Movement &m)
{
    const int n = m.tables;
    std::map<int, int> plays;                      // set -> plays
    std::map<int, std::set<int>> setsOfPair;       // pair -> sets played
    std::map<int, std::set<int>> opponents;        // pair -> opponents met
    std::map<int, int> gamesOfPair;
    for (int r = 1; r <= m.rounds; ++r) {
        std::set<int> seated;
        for (int t = 1; t <= n; ++t) {
            const Seat &s = m.seat[t][r];
            const int ns = s.ns, ew = EwPair(m, s.ew);
            if (s.set < 1 || s.set > n)
                return QStringLiteral("set out of range at table %1 round %2").arg(t).arg(r);
            if (!seated.insert(ns).second || !seated.insert(ew).second)
                return QStringLiteral("a pair plays twice in round %1").arg(r);
            ++plays[s.set];
            for (int p : {ns, ew})
                if (!setsOfPair[p].insert(s.set).second)
                    return QStringLiteral("pair %1 plays set %2 twice").arg(p).arg(s.set);
            // Teams meet the same opposing team's pairs again in their second stanza.
            if ((!opponents[ns].insert(ew).second || !opponents[ew].insert(ns).second) && m.teams == 0)
                return QStringLiteral("pairs %1 and %2 meet twice").arg(ns).arg(ew);
            ++gamesOfPair[ns];
            ++gamesOfPair[ew];
        }
    }
    const int rows = plays.begin()->second;
    for (int s = 1; s <= n; ++s)
        if (plays[s] != rows)
            return QStringLiteral("set %1 is played %2 times, not %3").arg(s).arg(plays[s]).arg(rows);
    if (m.mitchell)
        for (int t = 1; t <= n; ++t)
            for (int r = 2; r <= m.rounds; ++r)
                if (m.seat[t][r].ns != m.seat[t][1].ns)
                    return QStringLiteral("North-South pair moves at table %1").arg(t);
    if (m.howell)
        for (auto &[p, opp] : opponents)
            if (static_cast<int>(opp.size()) != gamesOfPair[p])
                return QStringLiteral("pair %1 meets an opponent twice").arg(p);
    if (m.teams > 0) {
        // Each board's result for a team is comparable: its two pairs sit in
        // opposite directions against the two pairs of one opposing team.
        const int T = m.teams;
        auto team = [&](int p) { return Mod(p - 1, T) + 1 + (p > n ? T : 0); };
        for (int s = 1; s <= n; ++s) {
            std::map<int, std::vector<std::pair<int, int>>> seen;  // team -> (direction, opposing team)
            for (int t = 1; t <= n; ++t)
                for (int r = 1; r <= m.rounds; ++r) {
                    const Seat &x = m.seat[t][r];
                    if (x.set != s)
                        continue;
                    seen[team(x.ns)].push_back({1, team(x.ew)});
                    seen[team(x.ew)].push_back({2, team(x.ns)});
                }
            if (static_cast<int>(seen.size()) != 2 * T)
                return QStringLiteral("set %1 is not played by every team").arg(s);
            for (auto &[k, v] : seen) {
                if (v.size() != 2 || v[0].first == v[1].first || v[0].second != v[1].second)
                    return QStringLiteral("team %1 cannot be compared on set %2").arg(k).arg(s);
                if ((k <= T) == (v[0].second <= T))
                    return QStringLiteral("team %1 meets its own club on set %2").arg(k).arg(s);
            }
        }
    }
    return {};
}

// Mitchell: North-South stationary, East-West move up one table, boards down
// one. Odd tables as they are; even tables either skip a table halfway (one
// round short of the tables) or share boards between the first and last
// tables with a set resting on a relay stand in the middle of the room.
Movement Mitchell(int n, bool relay)
{
    Movement m;
    m.mitchell = true;
    m.winners = 2;
    m.style = 0;
    const bool even = n % 2 == 0;
    const int rounds = (even && !relay) ? n - 1 : n;
    m.size(n, rounds);
    // Board positions round the room; with a relay the first and last tables
    // share position 0 and position n / 2 is the relay stand.
    auto position = [&](int t) {
        if (!even || !relay)
            return t - 1;
        if (t == n)
            return 0;
        return t <= n / 2 ? t - 1 : t;
    };
    for (int r = 1; r <= rounds; ++r)
        for (int t = 1; t <= n; ++t) {
            Seat &s = m.seat[t][r];
            s.ns = t;
            s.set = Mod(position(t) + r - 1, n) + 1;
            int shift = r - 1;
            if (even && !relay && r > n / 2)
                ++shift;
            s.ew = Mod(t - 1 - shift, n) + 1;
        }
    return m;
}

// Home-v-away teams: teams of four, T per club, on 2T tables. Away team k is
// pairs k and k + T, home team j pairs 2T + j and 3T + j. Away pair k sits
// North-South at table k, home pair 3T + j North-South at table T + j; in
// round r away team k meets home team ((k + r) mod T) at tables k and T + j,
// where both tables play set r + 2k (mod 2T). So each match shares its set
// between its two tables, every team plays every set once against one
// opposing team, and each club meets each other team over two rounds.
Movement Teams(int T)
{
    Movement m;
    m.teams = T;
    m.winners = 1;
    m.style = 1;
    const int n = 2 * T;
    m.size(n, n);
    for (int r0 = 0; r0 < n; ++r0)
        for (int k0 = 0; k0 < T; ++k0) {
            const int j0 = Mod(k0 + r0, T);
            const int set = Mod(r0 + 2 * k0, n) + 1;
            Seat &a = m.seat[k0 + 1][r0 + 1];
            a.set = set;
            a.ns = k0 + 1;
            a.ew = 2 * T + j0 + 1;
            Seat &b = m.seat[T + j0 + 1][r0 + 1];
            b.set = set;
            b.ns = 3 * T + j0 + 1;
            b.ew = T + k0 + 1;
        }
    m.change1 = T;
    return m;
}

// Howell for n tables and 2n pairs, n board sets and n rounds: every round
// each set is played at one table, no pair plays a set twice and no two pairs
// meet twice. Found by a seeded random search with restarts, so the output
// is the same on every run; table t plays set t + r - 1 in round r, so the
// boards go down one table a round.
bool HowellSearch(int n, std::vector<std::vector<std::array<int, 3>>> &rounds)
{
    const int pairs = 2 * n;
    std::mt19937 rng(20261217u + static_cast<unsigned>(n));
    for (int attempt = 0; attempt < 2000000; ++attempt) {
        std::vector<std::vector<char>> played(pairs + 1, std::vector<char>(n + 1, 0));
        std::vector<std::vector<char>> met(pairs + 1, std::vector<char>(pairs + 1, 0));
        rounds.assign(n, {});
        bool ok = true;
        for (int r = 0; r < n && ok; ++r) {
            std::vector<char> seated(pairs + 1, 0);
            std::vector<int> order(n);
            std::iota(order.begin(), order.end(), 1);
            std::shuffle(order.begin(), order.end(), rng);
            for (int s : order) {
                std::vector<std::pair<int, int>> options;
                for (int a = 1; a <= pairs; ++a) {
                    if (seated[a] || played[a][s])
                        continue;
                    for (int b = a + 1; b <= pairs; ++b)
                        if (!seated[b] && !played[b][s] && !met[a][b])
                            options.push_back({a, b});
                }
                if (options.empty()) {
                    ok = false;
                    break;
                }
                auto [a, b] = options[rng() % options.size()];
                seated[a] = seated[b] = 1;
                played[a][s] = played[b][s] = 1;
                met[a][b] = met[b][a] = 1;
                rounds[r].push_back({s, a, b});
            }
        }
        if (ok)
            return true;
    }
    return false;
}

Movement Howell(int n)
{
    Movement m;
    m.howell = true;
    m.winners = 1;
    m.style = 1;
    m.size(n, n);
    std::vector<std::vector<std::array<int, 3>>> rounds;
    if (n == 2) {
        // Two tables cannot each play their own set without a pair meeting a
        // set twice: both tables share the round's set instead.
        const int seats[2][2][3] = {{{1, 4, 1}, {1, 2, 3}}, {{2, 3, 4}, {2, 1, 2}}};
        for (int r = 0; r < 2; ++r)
            for (int t = 0; t < 2; ++t)
                m.seat[t + 1][r + 1] = {seats[r][t][0], seats[r][t][1], seats[r][t][2]};
        return m;
    }
    if (!HowellSearch(n, rounds)) {
        std::fprintf(stderr, "Howell %d tables: no movement found\n", n);
        return m;
    }
    for (int r = 0; r < n; ++r)
        for (auto &[set, a, b] : rounds[r]) {
            const int t = Mod(set - 1 - r, n) + 1;
            Seat &s = m.seat[t][r + 1];
            s.set = set;
            // Pairs take turns at North-South so that no one is always East-West.
            if ((a + b + r) % 2 == 0) {
                s.ns = a;
                s.ew = b;
            } else {
                s.ns = b;
                s.ew = a;
            }
        }
    return m;
}

// The file's items in order, CR LF line ends, Windows-1252 text.
QByteArray Render(const Movement &m)
{
    QString out;
    auto line = [&](const QString &s) { out += s + QStringLiteral("\r\n"); };
    // Traveller order: per set its plays by round, then by table.
    std::vector<std::vector<std::array<int, 3>>> plays(m.tables + 1);
    for (int r = 1; r <= m.rounds; ++r)
        for (int t = 1; t <= m.tables; ++t) {
            const Seat &s = m.seat[t][r];
            plays[s.set].push_back({r, s.ns, s.ew});
        }
    const int rows = static_cast<int>(plays[1].size());
    const int roundsItem = m.rounds == m.tables ? 0 : m.rounds;
    line(QStringLiteral("\"%1\",%2,%3,%4,%5,%6,%7")
             .arg(m.desc)
             .arg(m.tables)
             .arg(rows)
             .arg(m.phantom)
             .arg(m.winners)
             .arg(m.style)
             .arg(roundsItem));
    for (int s = 1; s <= m.tables; ++s) {
        QStringList items;
        for (auto &p : plays[s])
            items << QStringLiteral("%1,%2,%3").arg(p[0]).arg(p[1]).arg(p[2]);
        line(items.join(','));
    }
    for (int t = 1; t <= m.tables; ++t) {
        QStringList items;
        for (int r = 1; r <= m.rounds; ++r) {
            const Seat &s = m.seat[t][r];
            items << QStringLiteral("%1,%2,%3").arg(s.set).arg(s.ns).arg(s.ew);
        }
        line(items.join(','));
    }
    if (m.change1 || m.change2)
        line(QStringLiteral("%1,%2").arg(m.change1).arg(m.change2));
    return out.toLatin1();
}

QByteArray RenderHelp(const Movement &m)
{
    QString out;
    auto line = [&](const QString &s) { out += s + QStringLiteral("\r\n"); };
    line(QStringLiteral("*S16"));
    line(QStringLiteral("*C1"));
    line(m.desc.simplified());  // the heading reads without the list's padding
    line(QStringLiteral("*S11"));
    line(QStringLiteral("*C0"));
    line(QString());
    for (const QString &s : m.help)
        line(s);
    return out.toLatin1();
}

bool Write(const QString &path, const QByteArray &bytes)
{
    return SaveFileSafely(path, bytes).ok;
}

QString Half(int whole) { return QString::number(whole) + QChar(0xBD); }
// The Mitchell movements run past 9 tables: a table count of one digit takes
// a leading blank, so that the movement list, sorted by description, shows
// them in table order.
QString Tables(const QString &count)
{
    const bool oneDigit = count.size() == 1 || !count.at(1).isDigit();
    return oneDigit ? QLatin1Char(' ') + count : count;
}

}  // namespace

int main(int argc, char **argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: gen-movements <data folder>\n");
        return 2;
    }
    const QString root = QString::fromLocal8Bit(argv[1]);
    QDir().mkpath(root + "/movement/help");

    std::vector<Movement> all;
    for (int n = 3; n <= 15; ++n) {
        const bool even = n % 2 == 0;
        for (int variant = 0; variant < (even ? 2 : 1); ++variant) {
            const bool relay = even && variant == 1;
            Movement m = Mitchell(n, relay);
            QString kind = !even ? QString() : relay ? QStringLiteral(" share and relay") : QStringLiteral(" with skip");
            m.desc = QStringLiteral("Mitchell %1 tables%2").arg(Tables(QString::number(n))).arg(kind);
            m.fileName = QStringLiteral("MITCH%1%2.CTM").arg(n, 2, 10, QChar('0')).arg(!even ? "" : relay ? "R" : "S");
            m.help << QStringLiteral("Two winners: North-South pairs stay at their tables.")
                   << QStringLiteral("East-West pairs move up one table each round;")
                   << QStringLiteral("boards move down one table.");
            if (even && relay)
                m.help << QStringLiteral("Tables 1 and %1 share boards.").arg(n)
                       << QStringLiteral("One set rests on a relay between tables %1 and %2.").arg(n / 2).arg(n / 2 + 1);
            if (even && !relay)
                m.help << QStringLiteral("*C4")
                       << QStringLiteral("After round %1 East-West pairs skip a table.").arg(n / 2);
            all.push_back(m);
            if (n == 3)
                continue;
            // The same movement with a half table: North-South pair n sits out.
            Movement h = m;
            h.phantom = n;
            h.desc = QStringLiteral("Mitchell %1 tables%2").arg(Tables(Half(n - 1))).arg(kind);
            h.fileName = QStringLiteral("MITCH%1%2H.CTM").arg(n - 1, 2, 10, QChar('0')).arg(!even ? "" : relay ? "R" : "S");
            h.help << QStringLiteral("*C12")
                   << QStringLiteral("Table %1 has no North-South pair: East-West pairs reaching it sit out.").arg(n);
            all.push_back(h);
        }
    }
    for (int n = 2; n <= 7; ++n) {
        Movement m = Howell(n);
        m.desc = QStringLiteral("Howell %1 tables - %2 pairs").arg(n).arg(2 * n);
        m.fileName = QStringLiteral("HOWELL%1.CTH").arg(2 * n, 2, 10, QChar('0'));
        m.help << QStringLiteral("One winner: every pair plays North-South and East-West.")
               << QStringLiteral("Pairs change tables and directions from round to round.")
               << QStringLiteral("Follow the table cards for your next table.");
        if (n == 2)
            m.help << QStringLiteral("Both tables share the boards of each round.");
        all.push_back(m);
        if (n == 2)
            continue;
        Movement h = m;
        h.phantom = 2 * n;
        h.desc = QStringLiteral("Howell %1 tables - %2 pairs").arg(Half(n - 1)).arg(2 * n - 1);
        h.fileName = QStringLiteral("HOWELL%1.CTH").arg(2 * n - 1, 2, 10, QChar('0'));
        h.help << QStringLiteral("*C12") << QStringLiteral("There is no pair %1: the pair due to meet it sits out.").arg(2 * n);
        all.push_back(h);
    }
    for (int T = 1; T <= 6; ++T) {
        Movement m = Teams(T);
        m.desc = QStringLiteral("Teams - %1 team%2 a club, home v away").arg(T).arg(T == 1 ? "" : "s");
        m.fileName = QStringLiteral("TEAMS%1.CTT").arg(T);
        m.help << QStringLiteral("Away teams: pairs %1 to %2; home teams: pairs %3 to %4.")
                      .arg(1).arg(2 * T).arg(2 * T + 1).arg(4 * T)
               << QStringLiteral("Away pairs 1 to %1 and home pairs %2 to %3 stay North-South.")
                      .arg(T).arg(3 * T + 1).arg(4 * T)
               << QStringLiteral("The two tables of each match share their boards.")
               << QStringLiteral("*C2")
               << QStringLiteral("Each team meets every team of the other club twice.");
        all.push_back(m);
    }

    int faults = 0;
    for (const Movement &m : all) {
        const QString fault = Check(m);
        if (!fault.isEmpty()) {
            std::fprintf(stderr, "%s: %s\n", qPrintable(m.fileName), qPrintable(fault));
            ++faults;
            continue;
        }
        if (!Write(root + "/movement/" + m.fileName, Render(m)) ||
            !Write(root + "/movement/help/" + m.fileName, RenderHelp(m))) {
            std::fprintf(stderr, "%s: cannot write\n", qPrintable(m.fileName));
            ++faults;
        }
    }
    std::printf("%d movements written, %d refused\n", static_cast<int>(all.size()) - faults, faults);
    return faults ? 1 : 0;
}
