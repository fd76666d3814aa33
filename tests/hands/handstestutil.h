// Shared set-up of the hand-record tests: an application context with its
// own settings store, and sessions with travellers to fill.
#pragma once

#include "core/appcontext.h"
#include "core/settingsstore.h"
#include "engine/sessionstate.h"
#include "testapp.h"

#include <QFile>
#include <QString>
#include <memory>

struct HandsTestApp : TestApp {
    HandsTestApp() : store(settingsFolder())
    {
        store.chooseSettingsTree(dataFolder());
        App().settings = &store;
    }
    ~HandsTestApp() { App().settings = nullptr; }

    // Writes a file in the data folder (bytes as given) and gives its path.
    QString write(const QString &name, const QByteArray &bytes)
    {
        const QString path = dataFolder() + "/" + name;
        QFile f(path);
        f.open(QIODevice::WriteOnly | QIODevice::Truncate);
        f.write(bytes);
        return path;
    }

    SettingsStore store;
};

// A pairs session of `boards` boards and `rows` traveller rows.
inline SessionState SessionOf(int boards, int rows, int tables = 0)
{
    SessionState s;
    s.NumBoards = boards;
    s.TravRows = rows;
    s.NumTables = tables > 0 ? tables : rows;
    s.NumPairs = 2 * s.NumTables;
    s.NumSets = boards;
    s.BoardsPerRound = 1;
    s.DimSessionArrays();
    s.SessFileStem = QStringLiteral("/res/RES2024/0507S1");
    s.SessFileExt = QStringLiteral("TMx");
    return s;
}

// Enters one traveller row as the traveller stores it: contract, declarer,
// result and the two scores.
inline void EnterRow(SessionState &s, int board, int row, const QString &contract, const QString &by,
                     const QString &result, const Value &ns = Value(), int nsPair = 0, int ewPair = 0)
{
    s.TravText(board, row, 0) = contract;
    s.TravText(board, row, 1) = by;
    s.TravText(board, row, 2) = result;
    if (!ns.isEmpty()) {
        s.TravScore(board, row, 1) = ns;
        s.TravScore(board, row, 2) = ns.isNumber() && ns.toDouble() < 9000 ? Value(-ns.toDouble()) : ns;
    }
    s.TravPairs(board, row, 1) = nsPair ? nsPair : row;
    s.TravPairs(board, row, 2) = ewPair ? ewPair : row + s.NumTables;
}
