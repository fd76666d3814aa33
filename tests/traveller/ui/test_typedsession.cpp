// A whole session typed at the keyboard gives the same results file as the
// same results written straight into the session through the engine.
#include "activewindow.h"
#include "engine/contractscore.h"
#include "engine/resultsfile.h"
#include "engine/sessionstate.h"
#include "testapp.h"
#include "travellerfixture.h"
#include "traveller/ui/travellerwindow.h"

#include <QApplication>
#include <QFile>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// Types a whole session into the traveller window and compares the results file it leaves on disk
// with the bytes the engine makes from a second session. ContractFor and ScoreFor pick the entry
// for each board and row on both sides, so the typed keys and the values set by WriteDirectly
// describe the same result. The early boards are typed as contracts with leads, the rest as
// scores.
struct ContractRow {
    const char *typed;
    const char *lead;
    int level;
    const char *strain;
    const char *doubling;
    const char *contract;
    const char *declarer;
    const char *result;
    const char *storedLead;
};

// The typed and stored forms differ on purpose: ct is kept as C10, hx as Hx, and p as Pass with no
// declarer or result.
const ContractRow kContracts[] = {
    {"3n-1e", "s9", 3, "NT", "", "3NT", "E", "-1", "S9"},
    {"4s=n", "dq", 4, "S", "", "4S", "N", "=", "DQ"},
    {"2d+1s", "hx", 2, "D", "", "2D", "S", "+1", "Hx"},
    {"1c=n", "c2", 1, "C", "", "1C", "N", "=", "C2"},
    {"6h+1w", "sa", 6, "H", "", "6H", "W", "+1", "SA"},
    {"3sx-5S", "ck", 3, "S", "x", "3Sx", "S", "-5", "CK"},
    {"7nxx-13s", "d10", 7, "NT", "xx", "7NTxx", "S", "-13", "D10"},
    {"p", "s2", 0, "", "", "Pass", "", "", "S2"},
    {"4hx=e", "ct", 4, "H", "x", "4Hx", "E", "=", "C10"},
};

struct ScoreRow {
    const char *typed;
    double ns;
    double ew;
};

// The letters stand for adjusted scores, kept as codes from 9001 to 9003 instead of points.
const ScoreRow kScores[] = {
    {"110", 110, -110}, {"-140", -140, 140}, {"170", 170, -170}, {"0", 0, 0},
    {"a", 9002, 9002},  {"mp", 9001, 9003},  {"-200", -200, 200},
};

constexpr int kContractBoards = 14;

const ContractRow &ContractFor(int b, int r)
{
    // Board 1, row 1 gives (7 + 1) % 9 = 8, the last entry, and row 2 wraps to the first. As 7 and
    // 9 share no factor, a row meets all nine entries in nine boards.
    return kContracts[(b * 7 + r) % (sizeof kContracts / sizeof kContracts[0])];
}

const ScoreRow &ScoreFor(int b, int r)
{
    return kScores[(b + r) % (sizeof kScores / sizeof kScores[0])];
}

// The same results put straight into the state.
void WriteDirectly(SessionState &s)
{
    for (int b = 1; b <= s.NumBoards; ++b)
        for (int r = 1; r <= s.TravRows; ++r) {
            if (b <= kContractBoards) {
                const ContractRow &c = ContractFor(b, r);
                int ns = 0, ew = 0;
                // The board number is passed because vulnerability, and so the score, depends on
                // it.
                ContractScore(b, c.level, c.strain, c.doubling, c.result, c.declarer, ns, ew);
                s.TravScore(b, r, 1) = Value(ns);
                s.TravScore(b, r, 2) = Value(ew);
                s.TravText(b, r, 0) = c.contract;
                s.TravText(b, r, 1) = c.declarer;
                s.TravText(b, r, 2) = c.result;
                s.TravText(b, r, 3) = c.storedLead;
            } else {
                s.TravScore(b, r, 1) = Value(ScoreFor(b, r).ns);
                s.TravScore(b, r, 2) = Value(ScoreFor(b, r).ew);
            }
        }
}

TEST(TypedSession, KeyboardMatchesTheEngine)
{
    TestApp app;
    SessionState typed;
    MakeMitchell(typed);
    App().session = &typed;
    typed.EnterContract = -1;  // the last result was typed as a contract

    TravellerWindow w(typed);
    ASSERT_TRUE(ShowActive(&w));
    w.txtBoard->setFocus();
    TypeKeys("1");
    PressKey(Qt::Key_Return);
    for (int b = 1; b <= typed.NumBoards; ++b) {
        ASSERT_EQ(typed.CurBoard, b);
        // The board before was typed as contracts, so this one still opens in the Contract column.
        // The move is needed once: later boards open in the score column.
        if (b == kContractBoards + 1) {
            // From the Contract column to the score column: Tab, Tab.
            ASSERT_EQ(FocusName(), "txtContract_0");
            PressKey(Qt::Key_Tab);
            PressKey(Qt::Key_Tab);
        }
        for (int r = 1; r <= typed.TravRows; ++r) {
            if (b <= kContractBoards) {
                ASSERT_EQ(FocusName(), QString("txtContract_%1").arg(r - 1)) << b << " " << r;
                TypeKeys(ContractFor(b, r).typed);
                // Return leads from the contract to the lead, and from there to the next row's
                // contract.
                PressKey(Qt::Key_Return);
                TypeKeys(ContractFor(b, r).lead);
                PressKey(Qt::Key_Return);
            } else {
                ASSERT_EQ(FocusName(), QString("txtScore_%1").arg(r - 1)) << b << " " << r;
                TypeKeys(ScoreFor(b, r).typed);
                PressKey(Qt::Key_Return);
            }
        }
        // Past the last row the focus is back in the Board box.
        ASSERT_EQ(FocusName(), "txtBoard");
        if (b < typed.NumBoards)
            TypeKeys("+");
    }
    // A message here would mean that an entry was questioned or refused on the way.
    EXPECT_TRUE(app.prompter.texts().isEmpty()) << app.prompter.texts().join("|").toStdString();
    w.cmdCancel->click();

    SessionState direct;
    MakeMitchell(direct);
    WriteDirectly(direct);
    QFile f(ResultsFilePath(typed));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray onDisk = f.readAll();
    const QByteArray expected = ResultsFileBytes(direct);
    // The sizes come first because they print as numbers; the plain comparison below keeps a
    // failure from printing both files.
    EXPECT_EQ(onDisk.size(), expected.size());
    EXPECT_TRUE(onDisk == expected);
}

} // namespace
