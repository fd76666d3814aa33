// Sessions played on the shipped movements and scored by the engine, shared
// by the tests of what is made from a scored session (the publishing pages
// and files, the submission files): a movement laid out, results and
// contracts entered, names, the calculation, and golden files.
#pragma once

#include "engine/calculate.h"
#include "engine/contractscore.h"
#include "engine/impvp.h"
#include "engine/sessionstate.h"
#include "movements/movementfile.h"
#include "results/resultsdisplay.h"
#include "testapp.h"

#include <QFile>
#include <gtest/gtest.h>

class PlayedSession {
public:
    explicit PlayedSession(QString folder) : goldenFolder(std::move(folder)) {}

protected:
    // Loads a shipped movement and lays out its travellers.
    void setUp(const QString &file, int tables, int boardsPerRound, const char *method)
    {
        s = SessionState();
        s.NumTables = tables;
        s.NumPairs = 2 * tables;
        s.NumTeams = tables / 2;
        s.T8Captions = {QStringLiteral("Teams of 4"), QStringLiteral("Add then IMP"), QStringLiteral("Cross-Imp")};
        ASSERT_TRUE(LoadMovement(s, MovementFolder() + "/" + file));
        s.BoardsPerRound = boardsPerRound;
        s.NumBoards = s.NumSets * boardsPerRound;
        s.ScoreMethod = method;
        s.CalcPrompts = 0;
        s.SessionTitle = "Tuesday Pairs";
        s.SessionDate = QDate(2025, 10, 5);
        s.CurSection = 1;
        s.SessFileExt = "TMx";
        s.DimSessionArrays();
        for (int b = 1; b <= s.NumBoards; ++b) {
            const int set = (b - 1) / s.BoardsPerRound + 1;
            for (int row = 1; row <= s.TravRows; ++row) {
                for (int f = 0; f <= 2; ++f)
                    s.TravPairs(b, row, f) = s.MovementSets.inRange(set, row, f) ? s.MovementSets(set, row, f) : 0;
                s.TravScore(b, row, 1) = Value::null();
                s.TravScore(b, row, 2) = Value::null();
            }
        }
        SetMethodPrecision(s);
        SetImpTable(s);
    }
    void score(int b, int row, int ns)
    {
        s.TravScore(b, row, 1) = ns;
        // An average-plus to North-South is an average-minus to East-West.
        s.TravScore(b, row, 2) = ns == 0 ? Value(0) : ns == 9003 ? Value(9001) : Value(-ns);
    }
    void contract(int b, int row, const char *c, const char *by, const char *res, const char *lead = "")
    {
        s.TravText(b, row, 0) = c;
        s.TravText(b, row, 1) = by;
        s.TravText(b, row, 2) = res;
        s.TravText(b, row, 3) = lead;
        int ns = 0, ew = 0;
        const QString text = c;
        const int level = text.left(1).toInt();
        const QString strain = text.mid(1).remove('x').remove('X');
        ContractScore(b, level, strain, text.count('x') == 2 ? "xx" : text.contains('x') ? "x" : "", res, by, ns, ew);
        score(b, row, ns);
    }
    // Players "First<p> Last<p>" for every pair.
    void names()
    {
        for (int p = 1; p <= s.NumPairs; ++p) {
            s.PlayerNames(p, 1) = Value(QString("Ann%1 Lee").arg(p));
            s.PlayerNames(p + s.NumPairs, 1) = Value(QString("Bob%1 Fox").arg(p));
        }
    }
    void calculate()
    {
        CalculateSession(s, 0);
        ASSERT_EQ(s.CalcOK, -1);
        GetButler(s);
    }
    QByteArray golden(const QString &name)
    {
        QFile f(TestApp::testData(goldenFolder + "/" + name));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    // Rewrites a golden file when TALVIDOR_WRITE_GOLDEN is set, else compares.
    void expectGolden(const QString &name, const QByteArray &bytes)
    {
        if (qEnvironmentVariableIsSet("TALVIDOR_WRITE_GOLDEN")) {
            QFile f(QString(TALVIDOR_TEST_DATA) + "/" + goldenFolder + "/" + name);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write(bytes);
            return;
        }
        EXPECT_EQ(QString::fromLatin1(bytes), QString::fromLatin1(golden(name))) << name.toStdString();
    }

    QString goldenFolder;  // below tests/data
    SessionState s;
};
