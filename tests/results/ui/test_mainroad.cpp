// The main road end to end: "1 session" in the main window, a shipped
// movement chosen, results typed in the traveller, "Results", and the
// results window showing what the engine worked out.
#include "activewindow.h"
#include "engine/sessionstate.h"
#include "results/resultsdisplay.h"
#include "results/ui/resultswindow.h"
#include "setup/ui/choosemovementdialog.h"
#include "shell/shellhooks.h"
#include "shell/ui/mainwindow.h"
#include "core/settingsstore.h"
#include "hooksnapshot.h"
#include "modalsteps.h"
#include "roadtest.h"
#include "testapp.h"
#include "traveller/ui/travellerwindow.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>

namespace {

struct MainRoad : RoadTest {
    void SetUp() override
    {
        RoadTest::SetUp();
        Options().PrefBoards[0] = 18;
        Options().PrefBoards[1] = 26;
    }

    // The road from "1 session" to the results window and back; `inResults`
    // looks at the results window while it is open.
    void Road(const QString &movement, int boards, std::function<void(ResultsWindow *)> inResults)
    {
        bool reachedResults = false;
        When([] { return Modal<ChooseMovementDialog>() != nullptr; }, [&] {
            // A new session's traveller first shows the movement's help.
            When([] {
                if (QWidget *help = QApplication::activeModalWidget();
                    help && help->objectName() == QLatin1String("frmHelp"))
                    help->close();
                return Modal<TravellerWindow>() != nullptr;
            }, [&] {
                auto *w = Modal<TravellerWindow>();
                TypeBoards(w, boards);
                // With rounds not all played the rounds check asks first: go on.
                When([] {
                    QWidget *m = QApplication::activeModalWidget();
                    return m && (m->objectName() == QLatin1String("frmRounds") || Modal<ResultsWindow>());
                }, [] {
                    QWidget *m = QApplication::activeModalWidget();
                    if (m->objectName() == QLatin1String("frmRounds"))
                        m->findChild<QPushButton *>("cmdYes")->click();
                });
                When([] { return Modal<ResultsWindow>() != nullptr; }, [&] {
                    reachedResults = true;
                    inResults(Modal<ResultsWindow>());
                    Modal<ResultsWindow>()->close();
                });
                w->findChild<QPushButton *>("cmdPrint")->click();
                w->findChild<QPushButton *>("cmdCancel")->click();
            });
            Choose(movement);
        });
        MainWindow main;
        main.load();
        ASSERT_TRUE(main.cmdNew->isEnabled());
        main.cmdNew->click();
        EXPECT_TRUE(reachedResults) << app.prompter.texts().join(" | ").toStdString();
    }
};

TEST_F(MainRoad, TeamsMatchShowsTheEnginesFigures)
{
    QString net, netAway, expectedNet, expectedAway, gross;
    bool teamsShown = false;
    Road("TEAMS2.CTT", 2, [&](ResultsWindow *w) {
        teamsShown = w->findChild<QLabel *>("lblTeam(0)")->isVisible();
        net = w->findChild<QLabel *>("lblImp(0)")->text();
        netAway = w->findChild<QLabel *>("lblImp(1)")->text();
        gross = w->findChild<QLabel *>("lblGross(0)")->text();
        ResultsDisplay d = DisplayResults(s, 2);
        expectedNet = d.net[0];
        expectedAway = d.net[1];
    });
    EXPECT_GT(s.TeamsScoring, 0);
    EXPECT_EQ(s.NumTeams, 2);
    EXPECT_TRUE(teamsShown);
    EXPECT_EQ(net, expectedNet);
    EXPECT_EQ(netAway, expectedAway);
    EXPECT_FALSE(gross.isEmpty());
    // Typed boards have results; the match has IMPs on them.
    EXPECT_GT(s.BoardEntries(1), 0);
    EXPECT_FALSE(s.T4Imps(1, 1).isNull());
}

TEST_F(MainRoad, PairsSessionShowsTheRanking)
{
    QString heading;
    int rows = 0;
    Road("MITCH07.CTM", 3, [&](ResultsWindow *w) {
        auto *flex = w->findChild<QTableWidget *>("Flex");
        heading = flex->horizontalHeaderItem(0)->text();
        rows = flex->rowCount();
    });
    EXPECT_EQ(s.TeamsScoring, 0);
    EXPECT_EQ(s.ScoreMethod, "Pairs");
    EXPECT_EQ(heading, "Place");
    EXPECT_EQ(rows, 2 + 14);  // two line headings and fourteen pairs
}

}  // namespace
