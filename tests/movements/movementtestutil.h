// Helpers shared by the movement tests: writing small movement files.
#pragma once

#include "engine/sessionstate.h"
#include "core/codec.h"

#include <QDir>
#include <QFile>
#include <QString>
#include <QStringList>

#include <array>
#include <vector>

// A movement's pair table: seat[t][r] = {set, NS, EW}, 0-based lists.
using SeatTable = std::vector<std::vector<std::array<int, 3>>>;

struct MovementText {
    QString desc = "Mitchell";
    int sets = 0;
    int rows = 0;
    int phantom = 0;
    int winners = 2;
    int style = 0;
    int rounds = 0;
    SeatTable seats;
    QString tail;  // items after the pair table

    // The traveller order follows from the pair table: per set, its plays by round.
    QString text() const
    {
        QStringList lines;
        lines << QString("\"%1\",%2,%3,%4,%5,%6,%7").arg(desc).arg(sets).arg(rows).arg(phantom).arg(winners)
                     .arg(style).arg(rounds);
        const int tables = static_cast<int>(seats.size());
        const int nr = tables ? static_cast<int>(seats[0].size()) : 0;
        for (int s = 1; s <= sets; ++s) {
            QStringList items;
            for (int r = 0; r < nr; ++r)
                for (int t = 0; t < tables; ++t)
                    if (seats[t][r][0] == s)
                        items << QString("%1,%2,%3").arg(r + 1).arg(seats[t][r][1]).arg(seats[t][r][2]);
            lines << items.join(',');
        }
        for (int t = 0; t < tables; ++t) {
            QStringList items;
            for (int r = 0; r < nr; ++r)
                items << QString("%1,%2,%3").arg(seats[t][r][0]).arg(seats[t][r][1]).arg(seats[t][r][2]);
            lines << items.join(',');
        }
        if (!tail.isEmpty())
            lines << tail;
        return lines.join("\r\n") + "\r\n";
    }
};

// A two-winner Mitchell of n tables (n odd): NS t stays at table t, EW pairs
// (written 1..n) move up one table, boards down one.
inline MovementText MitchellText(int n)
{
    MovementText m;
    m.desc = QString("Mitchell %1 tables").arg(n);
    m.sets = n;
    m.rows = n;
    m.seats.assign(n, std::vector<std::array<int, 3>>(n));
    for (int t = 0; t < n; ++t)
        for (int r = 0; r < n; ++r)
            m.seats[t][r] = {(t + r) % n + 1, t + 1, ((t - r) % n + n) % n + 1};
    return m;
}

// The same Mitchell written for one winner: East-West pairs n + 1 to 2n.
inline MovementText OneWinnerMitchellText(int n)
{
    MovementText m = MitchellText(n);
    m.winners = 1;
    for (auto &table : m.seats)
        for (auto &seat : table)
            seat[2] += n;
    return m;
}

inline QString WriteFile(const QString &path, const QByteArray &bytes)
{
    QDir().mkpath(path.left(path.lastIndexOf('/')));
    QFile f(path);
    f.open(QIODevice::WriteOnly | QIODevice::Truncate);
    f.write(bytes);
    return path;
}

inline QString WriteMovement(const QString &folder, const QString &name, const QString &text)
{
    return WriteFile(folder + "/movement/" + name, EncodeText(text));
}
