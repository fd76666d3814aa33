// The terminal session window's commands and the visitors' and rankings
// windows, driven through their named controls (the control software is
// recorded, not run).
#include "receivefixture.h"
#include "platform/processlist.h"
#include "terminals/controlsoftware.h"
#include "terminals/liverankings.h"
#include "terminals/playernames.h"
#include "terminals/ui/rankingswindow.h"
#include "terminals/ui/terminaloptionsdialog.h"
#include "terminals/ui/terminalsessionwindow.h"
#include "terminals/ui/visitorswindow.h"

#include <QAction>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QScrollBar>
#include <QPushButton>
#include <QTabBar>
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
        ASSERT_TRUE(CreatePlayerDatabase(app.dataFolder() + "/Bridgemate/BMPlayerDB.mdb"));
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

// Another program's copy of the control software (another test run, say)
// runs on the computer: the window never takes it for its own.
TEST_F(TerminalWindow, AnotherRunsCopyOfTheControlSoftwareIsNotThisOnes)
{
    QProcess other;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.remove("TALVIDOR_TEST_RUN");
    other.setProcessEnvironment(env);
    const QString elsewhere = app.dataFolder() + "/elsewhere";
    QDir().mkpath(elsewhere);
    other.start(StandIn(), {"/f:[" + elsewhere + "/none.bws] /r", "--settings", elsewhere});
    ASSERT_TRUE(other.waitForStarted(5000));
    ASSERT_TRUE(WaitFor([&] {
        QFile f(elsewhere + "/bmpro-standin.log");
        return f.open(QIODevice::ReadOnly) && f.readAll().contains("waiting for it");
    }));
    ProcessList machine;
    ASSERT_GE(machine.count(QFileInfo(StandIn()).fileName()), 1);

    auto w = loaded();
    EXPECT_FALSE(IsBMProRunning());
    EXPECT_TRUE(app.prompter.texts().isEmpty()) << app.prompter.texts().join("\n----\n").toStdString();
    ASSERT_EQ(app.outside.started.size(), 1u);
    EXPECT_EQ(app.outside.started[0].args.value(0), " /f:[" + t().BwsPath + "] /s /r");
    EXPECT_TRUE(CloseBMPro(QStringLiteral("close")));
    EXPECT_EQ(other.state(), QProcess::Running);  // never ended from here
    other.terminate();
    EXPECT_TRUE(other.waitForFinished(10000));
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
    RunTerminalCommand(nullptr, s, {});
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
    RunTerminalCommand(nullptr, s, {});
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

// The session window's "Bridgemate Options" and the options dialog agree on
// whether the options password is on: only the setting's -1 means it is.
TEST_F(TerminalWindow, OptionsPasswordIsOnForMinusOneOnly)
{
    auto w = loaded();
    Options().BMPassword = "Secret";
    const QString prompt = "Enter the Bridgemates Options password";
    for (const int on : {-1, 0, 1, 2}) {
        Options().BMPasswordOn = on;
        const bool expected = on == -1;

        app.prompter.clear();
        app.prompter.type(QStringLiteral("Secret"));
        w->openOptions = [this](QWidget *) { s.Cancelled = -1; };
        w->cmdOptions_Click();
        const bool asked = app.prompter.texts().contains(prompt);
        EXPECT_EQ(asked, expected) << "BMPasswordOn " << on;

        t().BMOptionsOnly = 0;
        t().BMLocateOnly = 0;
        TerminalOptionsDialog d(s, t());
        d.askPassword = [](QWidget *, const QString &) { return QStringLiteral("*"); };
        d.load();
        const bool guarded = d.cmdOptions->isVisibleTo(&d) && d.tabStrip->count() == 1;
        EXPECT_EQ(guarded, expected) << "BMPasswordOn " << on;
        EXPECT_EQ(asked, guarded) << "BMPasswordOn " << on;
    }
    Options().BMPasswordOn = 0;
    Options().BMPassword.clear();
}

// "Print Hand Records" with hand records loaded: logged, and no result is
// taken while the printout window is open; receiving goes on after it.
TEST_F(TerminalWindow, PrintHandRecordsPausesReceivingWhileItPrints)
{
    auto w = loaded();
    w->activationSteps();
    s.HandsLoaded = -1;
    int printouts = 0;
    int takenDuring = -1;
    w->openPrintHands = [&](QWidget *) {
        ++printouts;
        EXPECT_EQ(w->Timer1->interval(), 0);
        EXPECT_TRUE(w->cmdStartProcessResults->isEnabled());
        add(1, 1, "N", "3 NT", "=");
        w->Timer1_Timer();  // a tick while the printout is open
        takenDuring = unmarked();
    };
    const int before = w->lstLog->count();
    w->mnuPrintHands->trigger();
    EXPECT_EQ(printouts, 1);
    EXPECT_EQ(takenDuring, 1);  // still waiting in the database
    QStringList lines;
    for (int i = before; i < w->lstLog->count(); ++i)
        lines << w->lstLog->item(i)->text();
    ASSERT_GE(lines.size(), 3);
    EXPECT_EQ(lines[0], "User clicked Print Hand Records");
    EXPECT_EQ(lines[1], "Stop reading results");
    EXPECT_GT(lines.indexOf("Start reading results"), 1) << lines.join('|').toStdString();
    EXPECT_EQ(w->Timer1->interval(), 5000);
    EXPECT_EQ(unmarked(), 0);
    EXPECT_EQ(s.TravText(1, 1, 0), "3NT");
}

// The visitors' window shows each visitor's number whole: it is the number
// the visitor keys in at the table.
TEST_F(TerminalWindow, VisitorsNumbersShowWhole)
{
    t().VisitorNames = QStringList{QString(), "Vera Visitor", "Walt Wanderer"};
    t().NumVisitors = 2;
    VisitorsWindow w(t());
    auto *list = w.findChild<QTreeWidget *>("lvwVisitors");
    auto *name = w.findChild<QLineEdit *>("txtName");
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    name->setText("Xena Xenos");
    w.cmdAdd_Click();
    ASSERT_EQ(list->topLevelItemCount(), 3);
    EXPECT_EQ(list->topLevelItem(0)->text(0), "5001");
    EXPECT_EQ(list->topLevelItem(2)->text(0), "5003");
    // Wide enough for what its items and heading need, so nothing is cut short.
    EXPECT_GE(list->columnWidth(0), static_cast<QAbstractItemView *>(list)->sizeHintForColumn(0));
    EXPECT_GE(list->header()->sectionSize(0), list->header()->sectionSizeHint(0));
    for (int i = 0; i < list->topLevelItemCount(); ++i) {
        const QRect cell = list->visualRect(list->model()->index(i, 0));
        EXPECT_GE(cell.width(), list->sizeHintForIndex(list->model()->index(i, 0)).width()) << i;
        EXPECT_GE(cell.left(), 0);
        EXPECT_LE(cell.right(), list->viewport()->width());
    }
}

// At its first size the session window shows a whole log line and every
// round of a 7-round movement; it can be enlarged and maximised, and the log
// and the rounds grid grow with it.
TEST_F(TerminalWindow, FirstSizeShowsAWholeLogLineAndEveryRound)
{
    auto w = loaded();
    ASSERT_EQ(s.NumRounds, 7);
    w->show();
    QApplication::setActiveWindow(w.get());
    ASSERT_TRUE(QTest::qWaitForWindowExposed(w.get()));
    QTRY_VERIFY(w->Timer1->interval() == 5000);  // the activation steps have run
    // A result of the last round gives the log's usual longest line.
    int board = 0, row = 0;
    for (int b = 1; b <= s.NumBoards && !board; ++b)
        for (int k = 1; k <= s.TravRows; ++k)
            if (s.TravPairs(b, k, 0) == 7 && s.TravPairs(b, k, 1) == 7) {
                board = b;
                row = k;
            }
    ASSERT_GT(board, 0);
    add(board, row, "N", "3 NT", "=");
    w->PollResults();
    const QList<QListWidgetItem *> lines =
        w->lstLog->findItems("Score received - round 7 - table 7 - board ", Qt::MatchStartsWith);
    ASSERT_EQ(lines.size(), 1);
    // The line's whole text lies within the list's visible width.
    const QModelIndex line = w->lstLog->model()->index(w->lstLog->row(lines.first()), 0);
    EXPECT_EQ(w->lstLog->horizontalScrollBar()->value(), 0);
    EXPECT_LE(w->lstLog->sizeHintForIndex(line).width(), w->lstLog->viewport()->width())
        << lines.first()->text().toStdString();

    ASSERT_EQ(w->Flex->columnCount(), 8);
    for (int c = 0; c <= 7; ++c) {
        EXPECT_GE(w->Flex->columnViewportPosition(c), 0) << c;
        EXPECT_LE(w->Flex->columnViewportPosition(c) + w->Flex->columnWidth(c), w->Flex->viewport()->width()) << c;
        EXPECT_GE(w->Flex->columnWidth(c), static_cast<QAbstractItemView *>(w->Flex)->sizeHintForColumn(c)) << c;
    }
    EXPECT_EQ(w->Flex->item(0, 7)->text(), "7");

    // Larger, then maximised: the log and the grid grow.
    EXPECT_TRUE(w->windowFlags() & Qt::WindowMaximizeButtonHint);
    EXPECT_FALSE(w->windowFlags() & Qt::WindowCloseButtonHint);
    const QSize log = w->lstLog->size(), grid = w->Flex->size(), first = w->size();
    EXPECT_LT(w->minimumSize().width(), first.width() + 1);
    EXPECT_GT(w->maximumSize().width(), first.width());
    w->resize(first + QSize(300, 200));
    QTRY_VERIFY(w->lstLog->width() > log.width() && w->lstLog->height() > log.height());
    EXPECT_GT(w->Flex->width(), grid.width());
    w->showMaximized();
    QTRY_VERIFY(w->isMaximized());
}
