// The terminal session window's commands and the visitors' and rankings
// windows, driven through their named controls (the control software is
// recorded, not run).
#include "receivefixture.h"
#include "terminals/liverankings.h"
#include "terminals/ui/rankingswindow.h"
#include "terminals/ui/terminalsessionwindow.h"
#include "terminals/ui/visitorswindow.h"

#include <QAction>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>

class TerminalWindow : public ReceiveTest {
protected:
    void SetUp() override
    {
        ReceiveTest::SetUp();
        qunsetenv("SystemDrive");
        QDir().mkpath(app.dataFolder() + "/Bridgemate");
        QFile names(app.dataFolder() + "/Bridgemate/BMPlayerDB.mdb");
        ASSERT_TRUE(names.open(QIODevice::WriteOnly));
    }
    std::unique_ptr<TerminalSessionWindow> loaded()
    {
        s.SessionDate = QDate(2026, 12, 14);
        ChooseMovement(s, "MITCH07.CTM", Options());
        app.prompter.answer(Answer::Yes);
        EXPECT_EQ(CommitMovement(s, 1), CommitResult::Committed);
        app.prompter.clear();
        LoadBMOptions(t());
        t().BwsPath = s.SessFileStem + s.SessFileExt + ".bws";
        t().NewBwsFile = -1;
        auto w = std::make_unique<TerminalSessionWindow>(s, t());
        w->openVisitors = [](QWidget *) {};
        w->loadSteps();
        EXPECT_TRUE(db.open(t().BwsPath));
        return w;
    }
};

TEST_F(TerminalWindow, LoadStartsTheControlSoftwareOnTheNewDatabase)
{
    auto w = loaded();
    ASSERT_EQ(app.outside.started.size(), 1u);
    EXPECT_EQ(app.outside.started[0].program, Options().BMProExe);
    EXPECT_EQ(app.outside.started[0].args.value(0), " /f:[" + t().BwsPath + "] /s /r");
    EXPECT_EQ(app.outside.started[0].args.value(2), store->folder());
    EXPECT_EQ(store->get(RfcmAppName, "Settings", "AnalyseNewHandrecord"), "yes");
    EXPECT_EQ(w->findChild<QPushButton *>("cmdReturn")->text(), "&Back");
    EXPECT_FALSE(w->findChild<QGroupBox *>("fraOther")->isVisibleTo(w.get()));
}

TEST_F(TerminalWindow, Commands)
{
    auto w = loaded();
    w->activationSteps();
    EXPECT_EQ(w->lblProgress->text(), "New session");
    EXPECT_FALSE(w->cmdStartProcessResults->isEnabled());
    EXPECT_TRUE(w->cmdStopProcessResults->isEnabled());
    EXPECT_EQ(w->Timer1->interval(), 5000);

    // "Results" twice: back where it was, every table marked 997.
    const int before = t().BMOptions.ShowResults;
    QTest::mouseClick(w->cmdBMResults, Qt::LeftButton);
    EXPECT_NE(t().BMOptions.ShowResults, before);
    QTest::mouseClick(w->cmdBMResults, Qt::LeftButton);
    EXPECT_EQ(t().BMOptions.ShowResults, before);
    DbRows rows;
    ASSERT_TRUE(db.select("SELECT count(*) FROM Tables WHERE UpdateFromRound = 997", rows));
    EXPECT_EQ(rows.first().value(0).toInt(), s.NumTables);
    ASSERT_TRUE(db.select("SELECT ShowResults FROM Settings", rows));
    EXPECT_EQ(rows.first().value(0).toInt() != 0, before != 0);

    // "Show Other Commands" twice.
    QTest::mouseClick(w->cmdOther, Qt::LeftButton);
    EXPECT_EQ(w->cmdOther->text(), "Hide Other Commands");
    QTest::mouseClick(w->cmdOther, Qt::LeftButton);
    EXPECT_EQ(w->cmdOther->text(), "Show Other Commands");

    // Print Hand Records without hand records: only the message, still receiving.
    w->mnuPrintHands->trigger();
    EXPECT_EQ(app.prompter.lastText(), "Please select the hand records first");
    EXPECT_EQ(w->Timer1->interval(), 5000);

    // TD pin code.
    w->mnuPin->trigger();
    EXPECT_EQ(app.prompter.lastText(), "TD pin code is " + t().BMOptions.BM2PINcode);

    // Check Names: the warning, a names window per section, receiving again after.
    int namesShown = 0;
    w->openNames = [&](QWidget *) {
        ++namesShown;
        EXPECT_EQ(w->CheckingNames, -1);
        EXPECT_EQ(w->Timer1->interval(), 0);
    };
    app.prompter.clear();
    w->cmdCheckNames_Click();
    EXPECT_EQ(namesShown, 1);
    EXPECT_TRUE(app.prompter.texts().value(0).startsWith("Warning - Talvidor will not receive any"));
    EXPECT_EQ(w->Timer1->interval(), 5000);

    // A result arrives by the timer's poll; "Read All" logs when nothing is there.
    add(1, 1, "N", "3 NT", "=");
    w->Timer1_Timer();
    EXPECT_EQ(s.TravText(1, 1, 0), "3NT");
    EXPECT_TRUE(w->lstLog->item(w->lstLog->count() - 1)->text().startsWith("Score received - round 1"));

    // Back before all is done: the warning, the window hidden, not receiving.
    app.prompter.clear();
    w->show();
    w->cmdReturn_Click();
    EXPECT_FALSE(w->isVisible());
    EXPECT_EQ(w->Timer1->interval(), 0);
    EXPECT_EQ(app.prompter.lastText(), "Warning - Talvidor will not receive any\r\n more results until you return "
                                       "to this screen.\r\n\r\nTo do that, click Bridgemate from the Traveller screen.");
}

TEST_F(TerminalWindow, MenuTicksAreKept)
{
    auto w = loaded();
    w->mnuAutoDisplay->trigger();
    EXPECT_EQ(w->AutoDisplayFlag, 0);
    EXPECT_EQ(store->read("bmpro", "AutoDisplayFlag"), "0");
    w->mnuSuppress->trigger();
    EXPECT_EQ(w->DisplayFlag, 0);
    EXPECT_EQ(store->read("bmpro", "DisplayFlag"), "0");
    auto again = std::make_unique<TerminalSessionWindow>(s, t());
    again->openVisitors = [](QWidget *) {};
    again->loadSteps();
    EXPECT_FALSE(again->mnuAutoDisplay->isChecked());
    EXPECT_TRUE(again->mnuSuppress->isChecked());
    EXPECT_EQ(again->lstLog->item(0)->text(), "Use existing database " + t().BwsPath);
}

TEST_F(TerminalWindow, VisitorsWindow)
{
    t().VisitorNames = QStringList{QString(), "Vera Visitor"};
    t().NumVisitors = 1;
    VisitorsWindow w(t());
    auto *list = w.findChild<QTreeWidget *>("lvwVisitors");
    auto *name = w.findChild<QLineEdit *>("txtName");
    ASSERT_EQ(list->topLevelItemCount(), 1);
    EXPECT_EQ(list->topLevelItem(0)->text(0), "5001");
    w.cmdAdd_Click();
    EXPECT_EQ(app.prompter.lastText(), "Please enter a name first");
    for (const char *n : {"Walt Wanderer", "Xena Xenos", "Yuri Young"}) {
        name->setText(n);
        w.cmdAdd_Click();
    }
    EXPECT_EQ(t().NumVisitors, 4);
    EXPECT_EQ(list->topLevelItem(3)->text(0), "5004");
    // A visitor in the middle keeps a blank slot; the last one goes.
    list->setCurrentItem(list->topLevelItem(1));
    w.lvwVisitors_Click();
    EXPECT_EQ(w.cmdDeleteName->text(), "Delete Walt Wanderer");
    w.cmdDeleteName_Click();
    list->setCurrentItem(list->topLevelItem(3));
    w.lvwVisitors_Click();
    w.cmdDeleteName_Click();
    EXPECT_EQ(t().NumVisitors, 3);
    name->setText("Zoe Zed");
    w.cmdAdd_Click();
    EXPECT_EQ(list->topLevelItem(3)->text(0), "5004");
    // Editing one.
    list->setCurrentItem(list->topLevelItem(2));
    w.lvwVisitors_Click();
    name->setText("Xena Renamed");
    w.cmdEdit_Click();
    w.cmdOK_Click();
    EXPECT_EQ(t().VisitorNames, QStringList({"", "Vera Visitor", "", "Xena Renamed", "Zoe Zed"}));
}

TEST(LiveRankings, SummaryAndLayout)
{
    EXPECT_EQ(SummaryFigure(12), " +12");
    EXPECT_EQ(SummaryFigure(0), " 0");
    SessionState s;
    s.NumTeams = 2;
    s.NumTables = 4;
    s.NumPairs = 8;
    s.NumBoards = 16;
    s.T8Scoring = 0;
    s.TeamNames[1] = "Away";
    s.TeamNames[2] = "Home";
    RankingsGrid g = RankingsLayout(s);
    EXPECT_EQ(g.rows, 8);
    EXPECT_EQ(g.cols, 4);
    EXPECT_EQ(g.at(0, 3), "Total");
    s.T8Scoring = 1;
    g = RankingsLayout(s);
    EXPECT_EQ(g.rows, 3);
    EXPECT_EQ(g.cols, 10);
    EXPECT_EQ(g.at(1, 0), "Score");
    EXPECT_EQ(g.at(0, 0), "Away");
    s.BoardEntries.redim(16);
    EXPECT_EQ(CurrentHalf(s), 1);
    s.BoardEntries(9) = 1;
    EXPECT_EQ(CurrentHalf(s), 2);
}

TEST(RankingsWindowTest, FillsAndClosesOnEsc)
{
    LiveRankings r;
    r.heading = "Round 3 complete";
    r.summary = "Session 1 : Home :  +12 IMP\r\n";
    r.grid.rows = 3;
    r.grid.cols = 3;
    r.grid.cells.assign(3, std::vector<QString>(3));
    r.grid.at(2, 1) = "5";
    RankingsWindow w;
    w.fill(r);
    EXPECT_EQ(w.findChild<QLabel *>("lblHeading")->text(), "Round 3 complete");
    EXPECT_EQ(w.findChild<QTableWidget *>("Grid")->item(2, 1)->text(), "5");
    EXPECT_GE(w.lblRank->font().pointSize(), 10);
    w.show();
    QTest::keyClick(w.Grid, Qt::Key_Escape);
    EXPECT_FALSE(w.isVisible());
}

// The traveller's terminal command on a session whose database exists and
// whose control software is not running.
TEST_F(TerminalWindow, CommandKeepsOrRecreatesTheDatabase)
{
    {
        auto w = loaded();  // makes the database
    }
    db.close();
    s.TeamNames[1] = "Away";
    s.TeamNames[2] = "Home";
    Options().BMProExe = OwnStandIn(app.dataFolder(), "bmpro-command");
    const QString keepQuestion = "Click Yes to continue with the existing Bridgemate files (recommended)\r\n\r\n"
                                 "Click No to recreate the Bridgemate files and start again\r\n"
                                 "(clicking No means starting the session from scratch)";
    // Cancel: nothing shown, nothing changed.
    app.prompter.answer(Answer::Cancel);
    RunTerminalCommand(nullptr, s);
    EXPECT_EQ(app.prompter.texts(), QStringList{keepQuestion});
    EXPECT_EQ(LoadedTerminalWindow(), nullptr);

    // Yes: the database is taken up and the window shown until "Back".
    app.prompter.clear();
    app.prompter.answer(Answer::Yes);
    int calcPromptsInside = 1;
    TerminalWindowSetUp() = [&](TerminalSessionWindow &w) {
        w.openVisitors = [](QWidget *) {};
        QTimer::singleShot(300, &w, [&w, &calcPromptsInside, this] {
            calcPromptsInside = s.CalcPrompts;
            w.cmdReturn_Click();
        });
    };
    RunTerminalCommand(nullptr, s);
    TerminalWindowSetUp() = nullptr;
    EXPECT_EQ(calcPromptsInside, 0);
    EXPECT_EQ(s.CalcPrompts, -1);
    EXPECT_EQ(s.BMSessionOpen, 0);
    EXPECT_EQ(t().NewBwsFile, 0);
    ASSERT_NE(LoadedTerminalWindow(), nullptr);  // hidden, still loaded
    EXPECT_EQ(LoadedTerminalWindow()->lstLog->item(0)->text(), "Use existing database " + t().BwsPath);
    EXPECT_FALSE(app.prompter.texts().contains("Do you want to see the results now?\r\n\r\nYes - show results\r\n\r\n"
                                               "No - see (and change) scores"));
    ASSERT_FALSE(app.outside.started.empty());
    EXPECT_EQ(app.outside.started.back().args.value(0), " /f:[" + t().BwsPath + "] /r");
    UnloadTerminalWindow();
    QCoreApplication::processEvents();
    EXPECT_EQ(LoadedTerminalWindow(), nullptr);
}
