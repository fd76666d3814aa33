// The traveller in a session scored with terminals: rows the tables sent (an
// arbitral score, an erased result) are kept as they came when their boxes
// are only visited, and opening the window while the control software runs
// (the stand-in, a real second process) offers to resume its session.
#include "../../terminals/terminalsfixture.h"
#include "engine/resultsfile.h"
#include "terminals/controlsoftware.h"
#include "terminals/controlstart.h"
#include "terminals/receiveresults.h"
#include "terminals/terminalsdatabase.h"
#include "traveller/travellerhooks.h"
#include "travellerwindowtest.h"

#include <QCheckBox>
#include <QPushButton>
#include <QTest>

namespace {

class WithTerminals : public TravellerWindowTest {
protected:
    void SetUp() override
    {
        TravellerWindowTest::SetUp();
        s.UseBridgemates = -1;
        Options().TerminalName = "Bridgemate";
        Terminals() = TerminalState{};
        TheTravellerHooks().openTerminals = [this](QWidget *, const std::function<void()> &) { ++terminalCommands; };
    }
    void TearDown() override
    {
        w.reset();
        TheTravellerHooks() = saved;
        Terminals() = TerminalState{};
        TravellerWindowTest::TearDown();
    }

    // A row of board b's traveller as the tables send it.
    ReceivedResult sent(int b, int row, const QString &contract, const QString &seat, const QString &result,
                        const QString &remarks = {}, bool erased = false) const
    {
        ReceivedResult r;
        r.Section = 1;
        r.Table = row;
        r.Round = s.TravPairs(b, row, 0);
        r.Board = b;
        r.PairNS = s.TravPairs(b, row, 1);
        r.PairEW = s.TravPairs(b, row, 2) - s.NumTables;  // the tables number East-West from 1
        r.NSEW = seat.leftJustified(2);
        r.Contract = contract;
        r.Result = result;
        r.Remarks = remarks;
        r.Erased = erased;
        return r;
    }
    void receive(QList<ReceivedResult> rows)
    {
        const PassOutcome out =
            ProcessResults(s, Terminals(), rows, ReceiveEvents{}, [](const QList<qint64> &) { return true; });
        ASSERT_EQ(out.written, rows.size());
    }
    // Opens the window, answering No to its question about the terminals.
    void openAnsweringNo()
    {
        app.prompter.answer(Answer::No);
        open();
        app.prompter.clear();
    }

    TravellerHooks saved = TheTravellerHooks();
    int terminalCommands = 0;
};

// Each way of leaving one of a row's boxes without typing in it.
struct WayOut {
    const char *name;
    std::function<void(TravellerWindow *)> leave;
};

const WayOut kWaysOut[] = {
    {"Tab", [](TravellerWindow *) { PressKey(Qt::Key_Tab); }},
    {"Return", [](TravellerWindow *) { PressKey(Qt::Key_Return); }},
    {"Down", [](TravellerWindow *) { PressKey(Qt::Key_Down); }},
    {"Up", [](TravellerWindow *) { PressKey(Qt::Key_Up); }},
    {"Home", [](TravellerWindow *) { PressKey(Qt::Key_Home); }},
    {"End", [](TravellerWindow *) { PressKey(Qt::Key_End); }},
    {"Show Hand Records", [](TravellerWindow *w) { QTest::mouseClick(w->chkShowHands, Qt::LeftButton); }},
    {"a click in another row", [](TravellerWindow *w) {
         QTest::mouseClick(w->findChild<QLineEdit *>("txtContract_5"), Qt::LeftButton);
     }},
};

// Board 6, row 2: the tables sent 4S-2 by South, then an arbitral 40%-60%.
TEST_F(WithTerminals, AnArbitralScoreStaysWhenTheRowIsOnlyVisited)
{
    TheTravellerHooks().boardHand = [](const SessionState &, int) -> std::optional<BoardHand> {
        BoardHand hand;
        hand.deal = QString(26, 'a');
        return hand;
    };
    s.HandsLoaded = -1;
    receive({sent(6, 2, "4 S", "S", "-2"), sent(6, 2, "", "", "", "40%-60%")});
    ASSERT_EQ(s.TravScore(6, 2, 1), Value(9001));
    ASSERT_EQ(s.TravScore(6, 2, 2), Value(9003));
    openAnsweringNo();
    board(6);
    ASSERT_EQ(edit("txtContract_1")->text(), "4S-2S");
    for (const char *box : {"txtContract_1", "txtLead_1", "txtScore_1"})
        for (const WayOut &way : kWaysOut) {
            QTest::mouseClick(edit(box), Qt::LeftButton);
            ASSERT_EQ(FocusName(), box);
            way.leave(w.get());
            EXPECT_EQ(s.TravScore(6, 2, 1), Value(9001)) << box << ", " << way.name;
            EXPECT_EQ(s.TravScore(6, 2, 2), Value(9003)) << box << ", " << way.name;
            EXPECT_EQ(label("lblNSplus_1"), "Ave-") << box << ", " << way.name;
            EXPECT_EQ(label("lblEWplus_1"), "Ave+") << box << ", " << way.name;
            EXPECT_EQ(edit("txtContract_1")->text(), "4S-2S") << box << ", " << way.name;
        }
    w->cmdCancel->click();
    SessionState back;
    MakeMitchell(back);
    ASSERT_TRUE(LoadResultsFile(back));
    EXPECT_EQ(back.TravScore(6, 2, 1), Value(9001));
    EXPECT_EQ(back.TravScore(6, 2, 2), Value(9003));
    EXPECT_EQ(back.TravText(6, 2, 0), "4S");
    EXPECT_EQ(back.TravText(6, 2, 2), "-2");
}

TEST_F(WithTerminals, AContractTypedOverAnArbitralScoreIsScored)
{
    receive({sent(6, 2, "4 S", "S", "-2"), sent(6, 2, "", "", "", "40%-60%")});
    openAnsweringNo();
    board(6);
    QLineEdit *contract = edit("txtContract_1");
    QTest::mouseClick(contract, Qt::LeftButton);
    contract->selectAll();
    TypeKeys("3n=s");  // North-South not vulnerable: 400
    PressKey(Qt::Key_Return);
    EXPECT_EQ(s.TravScore(6, 2, 1), Value(400));
    EXPECT_EQ(s.TravScore(6, 2, 2), Value(-400));
    EXPECT_EQ(label("lblNSplus_1"), "400");

    // Typed again as it stands, a contract is scored again: the score the
    // row holds goes (here the same score).
    QTest::mouseClick(contract, Qt::LeftButton);
    contract->selectAll();
    TypeKeys("3NT=S");
    PressKey(Qt::Key_Return);
    EXPECT_EQ(s.TravScore(6, 2, 1), Value(400));
}

// An erased result keeps its texts and no score; visiting its contract box
// scores nothing.
TEST_F(WithTerminals, AnErasedResultStaysUnscoredWhenVisited)
{
    receive({sent(6, 2, "3 NT", "W", "-2"), sent(6, 2, "", "", "", "", true)});
    ASSERT_TRUE(s.TravScore(6, 2, 1).isNull());
    openAnsweringNo();
    board(6);
    EXPECT_EQ(edit("txtContract_1")->text(), "3NT-2W");
    QTest::mouseClick(edit("txtContract_1"), Qt::LeftButton);
    PressKey(Qt::Key_Return);
    PressKey(Qt::Key_Return);
    EXPECT_TRUE(s.TravScore(6, 2, 1).isNull());
    EXPECT_EQ(label("lblNSplus_1"), "");
    EXPECT_EQ(label("lblTop_5"), "0");
}

// Results the tables send while the terminal session window is open show in
// the rows of the board shown when the window closes.
TEST_F(WithTerminals, TheBoardShownShowsWhatTheTablesSent)
{
    openAnsweringNo();
    board(6);
    TheTravellerHooks().openTerminals = [this](QWidget *, const std::function<void()> &) {
        ++terminalCommands;
        receive({sent(6, 3, "4 S", "N", "="), sent(6, 5, "3 NT", "W", "-2")});
    };
    QTest::mouseClick(w->cmdMate, Qt::LeftButton);
    EXPECT_EQ(terminalCommands, 1);
    EXPECT_EQ(label("lblNSplus_2"), "420");
    EXPECT_EQ(edit("txtContract_2")->text(), "4S=N");
    EXPECT_EQ(label("lblNSplus_4"), "200");
    EXPECT_EQ(label("lblNSmp_2"), label("lblEWmp_4"));  // both tops of two
    EXPECT_EQ(label("lblTop_5"), "2");
}

// The question asked on opening a single-section session scored with
// terminals that still misses a result.
class ResumeQuestion : public WithTerminals {
protected:
    void SetUp() override
    {
        WithTerminals::SetUp();
        Options().BMProExe = OwnStandIn(app.dataFolder(), "bmpro-resume");
        TheTravellerHooks().isControlSoftwareRunning = [] { return IsBMProRunning(); };
    }
    void TearDown() override
    {
        app.prompter.clear();
        app.prompter.answer(Answer::Yes);
        CloseBMPro(QStringLiteral("close"));
        App().outside = &app.outside;
        WithTerminals::TearDown();
    }
    // The stand-in control software started on the session's database.
    void startControlSoftware()
    {
        QDir().mkpath(QFileInfo(ResultsFilePath(s)).absolutePath());
        const QString bws = TerminalsDatabasePath(s);
        ASSERT_TRUE(CreateTerminalsDatabase(bws));
        App().outside = &real;
        ASSERT_TRUE(ResumeControlSoftware(bws));
        ASSERT_TRUE(WaitFor([] { return IsBMProRunning(); }));
    }
    QStringList asked(Answer answer)
    {
        app.prompter.answer(answer);
        open();
        return app.prompter.texts();
    }

    Outside real;
};

TEST_F(ResumeQuestion, WhileTheControlSoftwareRunsAskToResume)
{
    startControlSoftware();
    EXPECT_EQ(asked(Answer::Yes), QStringList{"Do you want to resume the Bridgemate session?"});
    EXPECT_EQ(app.prompter.shown.back().buttons, Buttons::YesNo);
    EXPECT_EQ(terminalCommands, 1);
}

TEST_F(ResumeQuestion, ResumeAnsweredNoLeavesTheTerminalsAlone)
{
    startControlSoftware();
    EXPECT_EQ(asked(Answer::No), QStringList{"Do you want to resume the Bridgemate session?"});
    EXPECT_EQ(terminalCommands, 0);
    EXPECT_TRUE(IsBMProRunning());
    EXPECT_EQ(FocusName(), "txtBoard");
}

TEST_F(ResumeQuestion, WithoutTheControlSoftwareAskToActivate)
{
    EXPECT_EQ(asked(Answer::Yes), QStringList{"Do you want to activate the Bridgemates now?"});
    EXPECT_EQ(terminalCommands, 1);
}

TEST_F(ResumeQuestion, EveryResultInAsksNothing)
{
    for (int b = 1; b <= s.NumBoards; ++b)
        for (int r = 1; r <= s.TravRows; ++r) {
            s.TravScore(b, r, 1) = Value(0);
            s.TravScore(b, r, 2) = Value(0);
        }
    startControlSoftware();
    EXPECT_TRUE(asked(Answer::Yes).isEmpty());
    EXPECT_EQ(terminalCommands, 0);
}

} // namespace
