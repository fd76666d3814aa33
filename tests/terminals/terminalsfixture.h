// A data folder, settings store and session for the terminal tests, with a
// session shape built by hand and saved section by section.
#pragma once

#include "core/appcontext.h"
#include "core/settingsstore.h"
#include "engine/enginehooks.h"
#include "engine/resultsfile.h"
#include "engine/sessionstate.h"
#include "terminals/terminalshooks.h"
#include "terminals/terminalstate.h"
#include "testapp.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QThread>
#include <gtest/gtest.h>
#include <memory>

// A simple movement: North-South pair t stays at table t; East-West pairs
// move up one table a round and the boards down one set.
inline void FillMovement(SessionState &s)
{
    const int T = s.NumTables;
    s.Movement.redim(T, s.NumRounds, 2);
    for (int t = 1; t <= T; ++t)
        for (int r = 1; r <= s.NumRounds; ++r) {
            s.Movement(t, r, 0) = (t + r - 2) % s.NumSets + 1;
            s.Movement(t, r, 1) = t;
            s.Movement(t, r, 2) = (t - r + T * 4) % T + 1 + (s.Winners == 1 ? T : 0);
        }
}

class TerminalsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        store = std::make_unique<SettingsStore>(app.settingsFolder());
        store->setAppName("Orv terminals test");
        App().settings = store.get();
        App().session = &s;
        Options().TerminalName = "Bridgemate";
        Options().BMProExe = StandIn();
        Terminals() = TerminalState{};
        savedEngine = TheEngineHooks();
        savedTerminals = TheTerminalsHooks();
        TheEngineHooks().reloadMovementPairs = [](SessionState &st) { FillMovement(st); };
        app.clock.set(QDateTime(QDate(2026, 12, 14), QTime(19, 0, 0)));
    }
    void TearDown() override
    {
        TheEngineHooks() = savedEngine;
        TheTerminalsHooks() = savedTerminals;
        Terminals() = TerminalState{};
    }

    static QString StandIn() { return QString(TALVIDOR_BIN_DIR) + "/bmpro-standin"; }

    // The session's shape in memory (section `section` current).
    void shape(int tables, int rounds, int bpr, int winners = 1, int phantom = 0, int section = 1, int sections = 1)
    {
        s.NumSections = sections;
        s.CurSection = section;
        s.NumTables = tables;
        s.NumPairs = 2 * tables;
        s.NumRounds = rounds;
        s.RoundsToPlay = rounds;
        s.NumSets = tables;
        s.BoardsPerRound = bpr;
        s.NumBoards = tables * bpr;
        s.TravRows = rounds;
        s.Winners = winners;
        s.Phantom = phantom;
        s.SessionDate = QDate(2026, 12, 14);
        s.DimSessionArrays();
        FillMovement(s);
        BuildResultsFileName(s);
    }
    // Sections 1 to n saved to their results files, section 1 current.
    void saveSections(int n, int tables, int rounds, int bpr)
    {
        for (int sec = n; sec >= 1; --sec) {
            shape(tables + sec - 1, rounds, bpr, 1, 0, sec, n);
            s.SectionName[size_t(sec)] = QString("Room %1").arg(sec);
            QDir().mkpath(app.dataFolder() + "/RES2026");
            SaveResultsFile(s);
            ASSERT_EQ(s.SaveOK, -1);
        }
    }
    QString bwsPath() const { return app.dataFolder() + "/RES2026/1214S1TMx.bws"; }

    TestApp app;
    std::unique_ptr<SettingsStore> store;
    SessionState s;
    EngineHooks savedEngine;
    TerminalsHooks savedTerminals;
};

// Waits (up to 20 s) until `done` holds.
template <typename F>
bool WaitFor(F done, int ms = 20000)
{
    QElapsedTimer t;
    t.start();
    while (!done()) {
        if (t.elapsed() > ms)
            return false;
        QThread::msleep(25);
    }
    return true;
}

// A copy of the stand-in control program under a name of its own, so that
// tests running side by side never end each other's copies.
inline QString OwnStandIn(const QString &folder, const QString &name = QStringLiteral("bmpro-test"))
{
    const QString to = folder + "/" + name + QString::number(QCoreApplication::applicationPid());
    QFile::remove(to);
    QFile::copy(QString(TALVIDOR_BIN_DIR) + "/bmpro-standin", to);
    QFile(to).setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    return to;
}
