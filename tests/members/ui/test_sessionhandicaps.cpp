// The session handicaps window driven through its boxes, and a handicap
// event end to end: handicaps typed there, the session calculated as the
// traveller's "Results" does, and the results window ranking the pairs by
// their handicapped scores.
#include "../pastsessions.h"
#include "activewindow.h"
#include "core/settingsstore.h"
#include "engine/sessionstate.h"
#include "members/ui/sessionhandicapswindow.h"
#include "results/ui/resultswindow.h"
#include "testapp.h"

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

// Runs `act` on the window once it is shown modally.
void OnWindow(std::function<void(SessionHandicapsWindow *)> act, int tries = 200)
{
    QTimer::singleShot(20, [act, tries] {
        if (auto *w = qobject_cast<SessionHandicapsWindow *>(QApplication::activeModalWidget()))
            act(w);
        else if (tries > 0)
            OnWindow(act, tries - 1);
        else
            ADD_FAILURE() << "the handicaps window never came up";
    });
}

QStringList Names8()
{
    QStringList rows;
    for (int p = 1; p <= 8; ++p)
        rows << QString("North %1").arg(p);
    for (int p = 1; p <= 8; ++p)
        rows << QString("South %1").arg(p);
    return rows;
}

struct SessionHandicaps : ::testing::Test {
    TestApp app;
    SettingsStore store{app.settingsFolder()};
    SessionState s = MakePastSession(QDate(2026, 12, 14), Names8());

    void SetUp() override
    {
        store.setAppName(SettingsStore::AppNameFor(app.dataFolder()));
        App().settings = &store;
        App().session = &s;
        s.Handicapped = -1;
    }
    void TearDown() override
    {
        App().session = nullptr;
        App().settings = nullptr;
    }
    QLineEdit *box(SessionHandicapsWindow *w, int i)
    {
        return w->findChild<QLineEdit *>(QString("txtHand(%1)").arg(i));
    }
};

TEST_F(SessionHandicaps, LabelsGapsAndFilling)
{
    s.PlayerHandicap(3) = Value(2.5);
    bool seen = false;
    OnWindow([&](SessionHandicapsWindow *w) {
        seen = true;
        // Pair 1's two players first, then pair 2's ...; 4 tables, two winners.
        ASSERT_EQ(w->txtHand.size(), 16);
        EXPECT_EQ(w->findChild<QLabel *>("lblPair(4)")->text(), "NS3");   // first player of pair 3
        EXPECT_EQ(w->findChild<QLabel *>("lblPair(11)")->text(), "EW2");  // second player of pair 6
        EXPECT_EQ(w->findChild<QLabel *>("lblName(11)")->text(), "South 6");
        EXPECT_EQ(box(w, 4)->text(), "2.5");
        const QColor yellow = box(w, 0)->palette().color(QPalette::Base);
        EXPECT_NE(yellow, box(w, 4)->palette().color(QPalette::Base));

        // Keys: a letter is refused with a beep; Up from the first box goes to the last.
        ASSERT_TRUE(ShowActive(w));
        box(w, 0)->setFocus();
        QTest::keyClicks(box(w, 0), "x+1");
        EXPECT_EQ(box(w, 0)->text(), "+1");
        EXPECT_EQ(app.prompter.beeps, 1);
        QTest::keyClick(box(w, 0), Qt::Key_Up);
        EXPECT_EQ(QApplication::focusWidget(), box(w, 15));
        QTest::keyClick(box(w, 15), Qt::Key_Down);
        EXPECT_EQ(QApplication::focusWidget(), box(w, 0));

        box(w, 1)->setText("   ");
        w->cmdOK->click();
        EXPECT_EQ(app.prompter.lastText(), "There are 14 missing handicaps\r\nPlease enter them now");
        EXPECT_TRUE(s.PlayerHandicap(1).isEmpty());

        w->txtFix->setText("abc");
        w->cmdFix->click();
        EXPECT_EQ(app.prompter.lastText(), "Please chose a number to set the missing handicaps to");
        EXPECT_EQ(box(w, 2)->text(), "");
        box(w, 2)->setText("-1.5");
        w->cmdDNQ->click();
        EXPECT_EQ(box(w, 3)->text(), "-50");
        EXPECT_EQ(box(w, 1)->text(), "   ");  // blanks are not empty: not filled
        box(w, 1)->setText("0");
        w->cmdOK->click();
    });
    EnterSessionHandicaps(s, nullptr);
    EXPECT_TRUE(seen);
    EXPECT_EQ(s.PlayerHandicap(1), Value(1.0));
    EXPECT_EQ(s.PlayerHandicap(9), Value(0.0));
    EXPECT_EQ(s.PlayerHandicap(2), Value(-1.5));
    EXPECT_EQ(s.PlayerHandicap(10), Value(-50.0));
    EXPECT_EQ(s.Cancelled, 0);
}

TEST_F(SessionHandicaps, PlayersStartFromTheHandicapsTheClubHolds)
{
    KnownHandicaps frozen(3);
    frozen[1] = {"North 2", Value(4)};
    frozen[2] = {"south 2", Value(-2)};
    OnWindow([&](SessionHandicapsWindow *w) {
        EXPECT_EQ(box(w, 2)->text(), "4");
        EXPECT_EQ(box(w, 3)->text(), "-2");
        EXPECT_EQ(box(w, 0)->text(), "");
        w->cmdCancel->click();
    });
    EnterSessionHandicaps(s, nullptr, frozen);
}

TEST_F(SessionHandicaps, NamesFirstAndCancelStoresNothing)
{
    s.PlayerNames(2, 1) = Value("");
    EnterSessionHandicaps(s, nullptr);
    EXPECT_EQ(app.prompter.lastText(), "You must enter names first");
    EXPECT_EQ(s.Cancelled, -1);

    s.Cancelled = 0;
    s.PlayerNames(2, 1) = Value("North 2");
    s.Winners = 1;
    OnWindow([&](SessionHandicapsWindow *w) {
        EXPECT_EQ(w->findChild<QLabel *>("lblPair(11)")->text(), "6");
        box(w, 0)->setText("4");
        w->cmdCancel->click();
    });
    EnterSessionHandicaps(s, nullptr);
    EXPECT_EQ(s.Cancelled, -1);
    EXPECT_TRUE(s.PlayerHandicap(1).isEmpty());
}

TEST_F(SessionHandicaps, AHandicapEventRanksByHandicappedScoresInTheResultsWindow)
{
    // Raw North-South percentages are 0, 33.33, 66.67 and 100 for pairs 1 to 4.
    // Handicaps this large need a club whose range allows them.
    ASSERT_TRUE(store.write("handicap", "Range0", "-40"));
    ASSERT_TRUE(store.write("handicap", "Range1", "40"));
    OnWindow([&](SessionHandicapsWindow *w) {
        box(w, 0)->setText("40");   // North 1
        box(w, 1)->setText("40");   // South 1: pair 1 to 80%
        box(w, 6)->setText("-30");  // North 4
        box(w, 7)->setText("-30");  // South 4: pair 4 to 40%
        w->cmdFix->click();         // the rest 0
        w->cmdOK->click();
    });
    EnterSessionHandicaps(s, nullptr);

    // The traveller's "Results": calculate, save, show.
    CalculateSession(s, 0);
    ASSERT_EQ(s.CalcOK, -1);
    BuildResultsFileName(s);
    SaveResultsFile(s);
    ResultsWindow results(s);
    auto *grid = results.findChild<QTableWidget *>("Flex");
    ASSERT_NE(grid, nullptr);
    QStringList order, percents;
    for (int r = 1; r <= 4; ++r) {
        order << grid->item(r, 1)->text();
        percents << grid->item(r, 4)->text();
    }
    EXPECT_EQ(order, QStringList({"1", "3", "4", "2"}));
    EXPECT_EQ(percents, QStringList({"80.00", "66.67", "40.00", "33.33"}));
    EXPECT_EQ(grid->item(1, 0)->text(), "1st");

    // Without the handicap flag the same session ranks as played.
    s.Handicapped = 0;
    CalculateSession(s, 0);
    ResultsWindow plain(s);
    auto *g2 = plain.findChild<QTableWidget *>("Flex");
    EXPECT_EQ(g2->item(1, 1)->text(), "4");
    EXPECT_EQ(g2->item(1, 4)->text(), "100.00");
}

// A handicap outside the club's range (-5 to 5 here) is a slip of the keys:
// "Next >" names the player and stores nothing until it is put right. The
// non-qualifier mark -50 is taken.
TEST_F(SessionHandicaps, AHandicapOutsideTheClubsRangeIsRefused)
{
    int shown = 0;
    OnWindow([&](SessionHandicapsWindow *w) {
        ++shown;
        w->txtFix->setText("1");
        w->cmdFix->click();
        box(w, 5)->setText("-50");
        box(w, 3)->setText("62");  // South 2
        w->cmdOK->click();
        EXPECT_EQ(app.prompter.lastText(),
                  "The handicap of South 2, 62, is outside the club's handicap range -5 to 5\r\nPlease correct it");
        EXPECT_TRUE(s.PlayerHandicap(2).isEmpty());
        EXPECT_TRUE(w->isVisible());
        EXPECT_EQ(QApplication::focusWidget(), box(w, 3));
        box(w, 3)->setText("5.1");
        w->cmdOK->click();
        EXPECT_EQ(app.prompter.lastText(),
                  "The handicap of South 2, 5.1, is outside the club's handicap range -5 to 5\r\nPlease correct it");
        box(w, 3)->setText("-5");
        w->cmdOK->click();
    });
    EnterSessionHandicaps(s, nullptr);
    EXPECT_EQ(shown, 1);
    EXPECT_EQ(s.PlayerHandicap(10), Value(-5.0));
    EXPECT_EQ(s.PlayerHandicap(11), Value(-50.0));
    EXPECT_EQ(s.PlayerHandicap(1), Value(1.0));
    EXPECT_EQ(s.Cancelled, 0);
}

}  // namespace
