// The two-session window, the session-2 pairs window and the start
// positions sheet, driven through their named controls.
#include "twosessionfixture.h"

#include "activewindow.h"
#include "core/settingsstore.h"
#include "ebu/chargerates.h"
#include "engine/enginehooks.h"
#include "engine/sessionlock.h"
#include "names/twosession.h"
#include "names/ui/sess2pairswindow.h"
#include "names/ui/twosessionwindow.h"
#include "readablelayout.h"
#include "testapp.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// Fills the movement table as the movement reader would for a Mitchell.
void MitchellMovement(SessionState &st)
{
    st.Movement.redim(st.NumTables, st.NumRounds, 2);
    const int n = st.NumTables;
    for (int t = 1; t <= n; ++t)
        for (int r = 1; r <= st.NumRounds; ++r) {
            st.Movement(t, r, 0) = ((t + r - 2) % n) + 1;
            st.Movement(t, r, 1) = t;
            const int ew = ((t - r + n) % n) + 1;
            st.Movement(t, r, 2) = st.Winners == 2 ? ew : n + ew;
        }
}

struct TwoSessionWindows : ::testing::Test {
    TestApp app;
    SettingsStore store{app.settingsFolder()};
    SessionState s;
    EngineHooks engine = TheEngineHooks();
    ClubOptions options = Options();
    ChargeRatesTable rates = TheChargeRates();

    void SetUp() override
    {
        store.setAppName(SettingsStore::AppNameFor(app.dataFolder()));
        App().settings = &store;
        App().session = &s;
        s.SessionDate = QDate(2026, 12, 14);
        s.NumSessions = 2;
        TheEngineHooks().reloadMovementPairs = MitchellMovement;
        auto &r = TheChargeRates();
        r.ChargeRates = {ChargeRate(), {"10", "club", "Club sessions", "y"}, {"45", "county", "County events", "y"},
                         {"45", "county2", "County events again", "y"}};
        r.ChargeRateCount = 3;
    }
    void TearDown() override
    {
        TheEngineHooks() = engine;
        Options() = options;
        TheChargeRates() = rates;
    }
    template <typename T>
    T *find(QWidget *w, const char *name)
    {
        T *c = w->findChild<T *>(name);
        EXPECT_NE(c, nullptr) << name;
        return c;
    }
};

TEST_F(TwoSessionWindows, ButtonsFollowTheSessionsSetUp)
{
    Options().Affiliated = 0;
    struct Case {
        int one, two;
        bool session2, print1, print2, del, combined;
    } cases[] = {
        {0, 0, false, false, false, false, false},
        {-1, 0, true, true, false, false, false},
        {-1, -1, true, true, true, true, true},
    };
    for (const Case &c : cases) {
        s.SessionSetUp = {0, c.one, c.two};
        TwoSessionWindow w(s);
        w.show();
        EXPECT_EQ(w.cmdSession[1]->isEnabled(), c.session2);
        EXPECT_EQ(w.cmdPrintStart[0]->isEnabled(), c.print1);
        EXPECT_EQ(w.cmdPrintStart[1]->isEnabled(), c.print2);
        EXPECT_EQ(w.cmdDelete->isEnabled(), c.del);
        EXPECT_EQ(w.cmdCombine->isEnabled(), c.combined);
        EXPECT_TRUE(w.cmdSession[0]->isEnabled());
        EXPECT_TRUE(w.cmdCancel->isEnabled());
        // Not affiliated: no master points.
        EXPECT_FALSE(w.fraMP->isVisible());
        EXPECT_EQ(s.ShowMPs, 0);
        w.hide();
    }
}

TEST_F(TwoSessionWindows, QualiFinalAndPairsInTheFinal)
{
    Options().Affiliated = 0;
    s.SessionSetUp = {0, -1, -1};
    s.FinalPairs = 0;
    TwoSessionWindow w(s);
    w.show();
    w.chkQualiFinal->setChecked(true);
    EXPECT_EQ(w.txtnpairs->text(), "14");
    EXPECT_TRUE(w.txtnpairs->isVisible());
    EXPECT_FALSE(w.cmdCombine->isVisible());
    const struct {
        const char *text;
        bool accepted;
    } cases[] = {{"5", false}, {"41", false}, {"abc", false}, {"6", true}, {"40", true}};
    for (const auto &c : cases) {
        app.prompter.clear();
        s.FinalPairs = 14;
        w.txtnpairs->setText(c.text);
        EXPECT_EQ(w.txtnpairsValidate(), c.accepted) << c.text;
        EXPECT_EQ(s.FinalPairs, c.accepted ? QString(c.text).toInt() : 14) << c.text;
        EXPECT_EQ(app.prompter.texts().join("|"), c.accepted ? "" : "no. of pairs must be between 6 and 40");
    }
    w.chkQualiFinal->setChecked(false);
    EXPECT_TRUE(w.cmdCombine->isVisible());
    EXPECT_TRUE(w.cmdCombine->isEnabled());
}

TEST_F(TwoSessionWindows, MasterPointOptionsOfAnAffiliatedClub)
{
    Options().Affiliated = -1;
    s.SessionSetUp = {0, 0, 0};
    s.ChargeCode = "99";
    s.MPScale = 5;
    TwoSessionWindow w(s);
    w.show();
    EXPECT_TRUE(w.fraMP->isVisible());
    EXPECT_EQ(w.cmbP2PChargeRates->currentIndex(), 0);  // no rate "99"
    EXPECT_EQ(w.lblP2PChargeRates->text(), "Club sessions");
    EXPECT_TRUE(w.chkBlack->isChecked());
    EXPECT_EQ(w.cmbScale->currentIndex(), 4);
    EXPECT_FALSE(w.fraQF->isVisible());
    w.cmbScale->setCurrentIndex(5);
    EXPECT_TRUE(w.fraQF->isVisible());
    w.cmbScale->setCurrentIndex(4);
    EXPECT_FALSE(w.fraQF->isVisible());
    // The user's choice is not undone when the window is active again.
    w.chkBlack->setChecked(false);
    w.activate();
    EXPECT_FALSE(w.chkBlack->isChecked());
    EXPECT_EQ(s.ShowMPs, 0);

    s.ChargeCode.clear();
    TwoSessionWindow again(s);
    EXPECT_EQ(s.ChargeCode, "10");
    s.ChargeCode = "45";
    TwoSessionWindow last(s);
    EXPECT_EQ(last.cmbP2PChargeRates->currentIndex(), 2);  // the last rate of that code
    EXPECT_EQ(last.lblP2PChargeRates->text(), "County events again");
}

// A rate the EBU file does not allow (its allowed text empty) is not
// offered, as in the one-session windows; the description shown is the
// offered line's own.
TEST_F(TwoSessionWindows, OnlyTheChargeRatesTheFileAllowsAreOffered)
{
    Options().Affiliated = -1;
    s.SessionSetUp = {0, 0, 0};
    auto &r = TheChargeRates();
    r.ChargeRates = {ChargeRate(), {"99", "Free", "Not charged", ""}, {"10", "club", "Club sessions", "y"},
                     {"98", "Trial", "Trial sessions", ""}, {"45", "county", "County events", "y"}};
    r.ChargeRateCount = 4;
    s.ChargeCode = "45";
    TwoSessionWindow w(s);
    w.show();
    QStringList offered;
    for (int i = 0; i < w.cmbP2PChargeRates->count(); ++i)
        offered << w.cmbP2PChargeRates->itemText(i);
    EXPECT_EQ(offered.join("|"), "10 : club|45 : county");
    EXPECT_EQ(w.cmbP2PChargeRates->currentText(), "45 : county");
    EXPECT_EQ(w.lblP2PChargeRates->text(), "County events");
    w.cmbP2PChargeRates->setCurrentIndex(0);
    EXPECT_EQ(w.lblP2PChargeRates->text(), "Club sessions");
    // A code the file does not allow is not kept as the choice.
    s.ChargeCode = "99";
    TwoSessionWindow free(s);
    EXPECT_EQ(free.cmbP2PChargeRates->currentText(), "10 : club");
}

TEST_F(TwoSessionWindows, DeleteSessionTwoListsAndDeletesOnlyItsFiles)
{
    QTemporaryDir trash;
    qputenv("XDG_DATA_HOME", trash.path().toUtf8());
    Options().Affiliated = 0;
    WriteSection(1, 1, 1, 3);
    WriteSection(2, 1, 2, 3);
    WriteSection(2, 2, 2, 3);
    QFile bws(App().resFolder + "2026/1214S1TW2.bws");
    ASSERT_TRUE(bws.open(QIODevice::WriteOnly));
    bws.close();
    s.SessionSetUp = {0, -1, -1};
    TwoSessionWindow w(s);
    w.show();
    w.cmdDelete->click();
    EXPECT_TRUE(w.fraDelete->isVisible());
    EXPECT_FALSE(w.fraQuali->isVisible());
    QStringList listed;
    for (int i = 0; i < w.lstDelete->count(); ++i)
        listed << w.lstDelete->item(i)->text();
    EXPECT_EQ(listed, QStringList({"1214S1.TW2", "1214S2.TW2", "1214S1TW2.bws"}));
    EXPECT_EQ(w.lblFolder->text(), App().resFolder + "2026/");
    w.cmdDelOK->click();
    EXPECT_FALSE(QFile::exists(App().resFolder + "2026/1214S1.TW2"));
    EXPECT_FALSE(QFile::exists(App().resFolder + "2026/1214S1TW2.bws"));
    EXPECT_TRUE(QFile::exists(App().resFolder + "2026/1214S1.TMx"));
    EXPECT_EQ(s.SessionSetUp[2], 0);
    EXPECT_FALSE(w.cmdCombine->isEnabled());
    EXPECT_FALSE(w.cmdDelete->isEnabled());
    EXPECT_FALSE(w.fraDelete->isVisible());
    EXPECT_TRUE(w.fraQuali->isVisible());
    EXPECT_FALSE(w.fraMP->isVisible());
    qunsetenv("XDG_DATA_HOME");
}

TEST_F(TwoSessionWindows, TheCloseBoxStoresTheOptionsAndLocks)
{
    Options().Affiliated = 0;
    WriteSection(1, 1, 1, 3);
    s.SessionSetUp = {0, -1, 0};
    s.LockPending = 1;
    s.LockPassword = "secret    ";
    s.LockUntil = "01/01/2027";
    TwoSessionWindow w(s);
    w.show();
    w.chkQualiFinal->setChecked(true);
    w.close();
    EXPECT_EQ(s.LockPending, 0);
    EXPECT_TRUE(app.prompter.texts().join("|").contains("The session has been password protected until"))
        << app.prompter.texts().join("|").toStdString();
    s.CurSession = 1;
    s.CurSection = 1;
    BuildResultsFileName(s);
    EXPECT_TRUE(QFile::exists(SessionLockFilePath(s)));
    EXPECT_EQ(s.QualiFinal, -1);
}

// The start positions of session 2 of a two-winner event: names through the
// allocation, the phantom's side blank, round 1 not played.
TEST_F(TwoSessionWindows, StartPositionsOfSessionTwo)
{
    Options().Affiliated = 0;
    WriteSection(1, 1, 1, 4, 2);
    WriteSection(2, 1, 1, 3, 2, [](SessionState &two) {
        // Pair p of session 2 is session-1 pair p + 1; pair 6 is the sit-out.
        for (int p = 1; p <= 5; ++p)
            two.Sess2Pair(p) = p + 1;
        two.Phantom = 6;
        two.RoundNotPlayed(1) = 1;
    });
    s.SessionSetUp = {0, -1, -1};
    app.printers.height = 15500;
    TwoSessionWindow w(s);
    w.show();
    w.cmdPrintStart[1]->click();
    ASSERT_EQ(app.printers.finished.size(), 1u) << app.prompter.texts().join("|").toStdString();
    const QStringList texts = app.printers.finished[0].texts();
    EXPECT_EQ(texts.value(0), "STARTING POSITIONS FOR SESSION 2");
    EXPECT_TRUE(texts.contains("NORTH/SOUTH"));
    EXPECT_TRUE(texts.contains("EAST/WEST"));
    // Round 2: table 1 has NS pair 1 (session-1 pair 2) and EW pair 3 of the
    // line, session-2 pair 6: the sit-out, left blank.
    EXPECT_TRUE(texts.contains(PlayerName(1, 1, 2, 1) + " & " + PlayerName(1, 1, 2, 2)));
    // Line by line (North-South, then East-West): round 2's seating, where
    // table 1's East-West pair is the sit-out.
    QStringList names;
    for (const QString &t : texts)
        if (t.contains(" & "))
            names << t.section(' ', 1, 1);
    EXPECT_EQ(names, QStringList({"P2", "P3", "P5", "P4", "P6"}));
    EXPECT_EQ(app.printers.finished[0].pages(), 1);
}

TEST_F(TwoSessionWindows, ATallSheetGoesOnToANewPage)
{
    Options().Affiliated = 0;
    WriteSection(1, 1, 1, 15);
    s.SessionSetUp = {0, -1, 0};
    app.printers.height = 4000;
    TwoSessionWindow w(s);
    w.show();
    w.cmdPrintStart[0]->click();
    ASSERT_EQ(app.printers.finished.size(), 1u);
    const auto &sheet = app.printers.finished[0];
    EXPECT_GT(sheet.pages(), 1);
    for (const auto &op : sheet.textOps())
        EXPECT_LE(op.y, 4000) << op.text.toStdString();
    EXPECT_EQ(sheet.texts().count("Table"), 2 * sheet.pages());
    EXPECT_TRUE(sheet.texts().contains(PlayerName(1, 1, 15, 1) + " & " + PlayerName(1, 1, 15, 2)));
}

// Every text of the window is shown whole, in each of its states.
TEST_F(TwoSessionWindows, EveryTextIsShownWhole)
{
    Options().Affiliated = -1;
    s.SessionSetUp = {0, -1, -1};
    TwoSessionWindow w(s);
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    EXPECT_EQ(readable::UnreadableTexts(&w, readable::Extent::Everything).join("\n").toStdString(), "");
    w.chkQualiFinal->setChecked(true);
    w.cmbScale->setCurrentIndex(5);  // a scale that asks for the original tables
    ASSERT_TRUE(w.fraQF->isVisible());
    EXPECT_EQ(readable::UnreadableTexts(&w, readable::Extent::Everything).join("\n").toStdString(), "");
    // Deleting session 2 shows its own frame in place of the others.
    w.fraQuali->hide();
    w.fraMP->hide();
    w.fraDelete->show();
    w.fraDelete->raise();
    w.findChild<QLabel *>("lblWait")->show();
    EXPECT_EQ(readable::UnreadableTexts(&w, readable::Extent::Everything).join("\n").toStdString(), "");
}

struct Sess2Window : TwoSessionWindows {
    void SetUp() override
    {
        TwoSessionWindows::SetUp();
        ASSERT_TRUE(LoadSessionTwoAfterOneRound(s));
    }
};

TEST_F(Sess2Window, ANewSessionTwoOpensEmptyAndBoxesTakeListingNumbers)
{
    Sess2PairsWindow w(s);
    ASSERT_TRUE(ShowActive(&w));
    for (int i = 0; i < 6; ++i) {
        EXPECT_TRUE(w.txtSess1[i]->text().isEmpty());
        EXPECT_TRUE(w.lblNames[i]->text().isEmpty());
    }
    EXPECT_FALSE(w.findChild<QLabel *>("lblWD")->isVisible());
    EXPECT_EQ(w.findChild<QTableWidget *>("grdSess1")->rowCount(), 8);
    EXPECT_EQ(w.findChild<QTableWidget *>("grdSess1")->item(7, 2)->text(), "Phantom");

    auto *box = w.findChild<QLineEdit *>("txtSess1(0)");
    box->setFocus();
    QTest::keyClicks(box, "3a-");
    EXPECT_EQ(box->text(), "3");
    QTest::keyClick(box, Qt::Key_Return);
    EXPECT_TRUE(w.txtSess1[1]->hasFocus());
    EXPECT_EQ(w.lblNames[0]->text(), PlayerName(1, 1, 3, 1) + " & " + PlayerName(1, 1, 3, 2));
    EXPECT_EQ(s.Sess2Pair(1).toInt(), 3);

    // Above session 1's pairs: a beep, the focus stays, the text too.
    QTest::keyClicks(w.txtSess1[1], "9");
    QTest::keyClick(w.txtSess1[1], Qt::Key_Return);
    EXPECT_EQ(app.prompter.beeps, 1);
    EXPECT_TRUE(w.txtSess1[1]->hasFocus());
    EXPECT_EQ(w.txtSess1[1]->text(), "9");
    EXPECT_EQ(s.Sess2Pair(2).toInt(), 0);
    w.txtSess1[1]->clear();

    // Up from the first box goes to the last, Down from the last to the first.
    w.txtSess1[0]->setFocus();
    QTest::keyClick(w.txtSess1[0], Qt::Key_Up);
    EXPECT_TRUE(w.txtSess1[5]->hasFocus());
    QTest::keyClick(w.txtSess1[5], Qt::Key_Down);
    EXPECT_TRUE(w.txtSess1[0]->hasFocus());
    QTest::keyClick(w.txtSess1[0], Qt::Key_End);
    EXPECT_TRUE(w.txtSess1[5]->hasFocus());
    QTest::keyClick(w.txtSess1[5], Qt::Key_Home);
    EXPECT_TRUE(w.txtSess1[0]->hasFocus());
}

TEST_F(Sess2Window, WithdrawnMarksAndClosingWithPhantomScores)
{
    Sess2PairsWindow w(s);
    w.show();
    // Pair 2 given a session-1 pair, then marked withdrawn by a click.
    w.txtSess1[1]->setText("2");
    ASSERT_TRUE(w.commitBox(1));
    QTest::mouseClick(w.lblName[1], Qt::LeftButton);
    EXPECT_EQ(s.Sess2Withdrawn(2), 1);
    EXPECT_TRUE(w.findChild<QLabel *>("lblWD")->isVisible());
    EXPECT_EQ(w.lblName[1]->palette().color(QPalette::Window), QColor(255, 0, 0));

    // Pair 1 has played; as the phantom, closing asks about its scores.
    w.txtSess1[0]->setText("8");
    ASSERT_TRUE(w.commitBox(0));
    EXPECT_EQ(w.lblNames[0]->text(), "Phantom");
    EXPECT_EQ(s.Phantom, 1);
    app.prompter.answer(Answer::No);
    w.findChild<QPushButton *>("cmdDone")->click();
    EXPECT_TRUE(w.isVisible());
    app.prompter.answer(Answer::Yes);
    w.findChild<QPushButton *>("cmdDone")->click();
    EXPECT_FALSE(w.isVisible());
    EXPECT_EQ(w.result(), QDialog::Accepted);

    app.prompter.clear();
    w.mnuWithdrawnClick();
    EXPECT_EQ(app.prompter.lastText(),
              "Click on pair number to change withdrawn status (only necessary for Bridgemates users)");
}

// Every text of the window and every pair of session 1 in its grid are shown
// whole, at the size the window opens at and on a 1600x1000 screen: session 1
// of ten pairs, every session-2 pair given one and pair 2 withdrawn.
TEST_F(TwoSessionWindows, SessionTwoPairsWindowShowsEveryTextAndEveryPairOfSessionOne)
{
    for (int winners : {1, 2}) {
        WriteSection(1, 1, 1, 5, winners);
        WriteSection(2, 1, 1, 5, winners, [](SessionState &two) {
            for (int p = 1; p <= two.NumPairs; ++p)
                two.Sess2Pair(p) = p;
        });
        GetSess1Info(s);
        s.CurSession = 2;
        s.CurSection = 1;
        BuildResultsFileName(s);
        ASSERT_TRUE(LoadResultsFile(s));
        ASSERT_EQ(s.Sess1Pairs, 10);
        s.Sess2Withdrawn(2) = 1;
        for (const readable::Size &at : readable::kSizes) {
            SCOPED_TRACE(std::string(at.name) + ", winners " + std::to_string(winners));
            Sess2PairsWindow w(s);
            readable::ShowAt(w, at);
            ASSERT_TRUE(w.findChild<QLabel *>("lblWD")->isVisible());
            EXPECT_EQ(readable::UnreadableTexts(&w, at.extent).join("\n").toStdString(), "");
            auto *grid = w.findChild<QTableWidget *>("grdSess1");
            ASSERT_EQ(grid->rowCount(), 10);
            EXPECT_EQ(readable::HiddenRows(grid), QList<int>());
            // The list of session 1 reaches down the window, not a strip
            // above an empty window.
            const int gridBottom = grid->mapTo(&w, QPoint(0, grid->height())).y();
            EXPECT_GE(gridBottom, w.height() - 120) << "the grid ends at " << gridBottom << " of " << w.height();
        }
    }
}

}  // namespace
