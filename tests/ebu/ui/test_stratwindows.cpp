// The stratification windows driven through their controls.
#include "activewindow.h"
#include "core/settingsstore.h"
#include "ebu/ebufiles.h"
#include "ebu/ebureference.h"
#include "ebu/ui/stratwindows.h"
#include "core/safefile.h"
#include "engine/sessionstate.h"
#include "settingsfaults.h"
#include "testapp.h"

#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>

namespace {

// Drives the levels window and the categories window through their named controls and checks what
// they leave in the session, the settings and the options. SetUp gives each test a settings store,
// a table of four ranks and an evening session whose level B is code 70. Tests queue the answer to
// a prompt before the action that raises it. TearDown detaches the store and empties the rank
// table, because both are shared by the whole program.
class StratWindows : public ::testing::Test {
protected:
    void SetUp() override
    {
        store = std::make_unique<SettingsStore>(app.settingsFolder());
        App().settings = store.get();
        store->chooseSettingsTree(app.dataFolder());
        auto &t = TheEbuTables();
        t = EbuTables();
        // Row 0 is a blank placeholder, so a row number matches its index in the rank lists, where
        // index 0 reads "Unused".
        t.RankChoices.rows = {{"", ""}, {"90", "Grand Master"}, {"70", "Master"}, {"50", "Local Master"},
                              {"20", "Club Master"}};
        t.NumRankChoices = 4;
        s.SessionDate = QDate(2026, 12, 17);  // a Thursday
        s.SessionTime = 2;
        s.CurSection = 1;
        s.Stratified = -1;
        // Slot 0 is not a level; slot 1 holds level B's code and slot 2 level C's, and "0" means
        // unused.
        s.StratCodes = {"", "70", "0", "0"};
    }
    void TearDown() override
    {
        App().settings = nullptr;
        TheEbuTables() = EbuTables();
    }
    TestApp app;
    std::unique_ptr<SettingsStore> store;
    SessionState s;
};

}  // namespace

TEST_F(StratWindows, LevelsOpenOnTheSessionsCodesAndAreTaken)
{
    StratLevelsWindow w(s);
    auto *b = w.findChild<QComboBox *>("cboRank(0)");
    auto *c = w.findChild<QComboBox *>("cboRank(1)");
    EXPECT_EQ(b->currentText(), "Master");
    EXPECT_EQ(c->currentText(), "Unused");
    EXPECT_EQ(w.findChild<QRadioButton *>("optDefault(1)")->text(), "All  evening sessions");
    EXPECT_EQ(w.findChild<QRadioButton *>("optDefault(2)")->text(), "Just Thursday evening sessions");
    // A lower level is chosen further up the list (a higher code).
    c->setCurrentIndex(1);
    // Marks the strata as current, so the check below shows that taking new levels makes them out
    // of date.
    s.SectionStratified[1] = -1;
    w.findChild<QPushButton *>("cmdOK")->click();
    EXPECT_EQ(s.NumStrata, 3);
    EXPECT_EQ(s.StratCodes[1], "70");
    EXPECT_EQ(s.StratCodes[2], "90");
    EXPECT_EQ(s.SectionStratified[1], 0);
}

TEST_F(StratWindows, LevelsOutOfOrderOrOnlyOne)
{
    StratLevelsWindow w(s);
    w.findChild<QComboBox *>("cboRank(1)")->setCurrentIndex(2);  // the same as B
    EXPECT_FALSE(w.GetStratLevels());
    EXPECT_EQ(app.prompter.lastText(), "Level C must be lower rank than level B");
    // Index 3 is code 50 against B's 70: a lower code is a higher rank here, so C may not have it.
    w.findChild<QComboBox *>("cboRank(1)")->setCurrentIndex(3);  // further down than B
    EXPECT_FALSE(w.GetStratLevels());
    EXPECT_EQ(app.prompter.lastText(), "Level C must be lower rank than level B");
    // With B unused just one level is left; answering Yes turns stratification off, yet the call
    // still returns false because there are no levels to take.
    w.findChild<QComboBox *>("cboRank(0)")->setCurrentIndex(0);
    app.prompter.answer(Answer::Yes);
    EXPECT_FALSE(w.GetStratLevels());
    EXPECT_EQ(s.Stratified, 0);
    EXPECT_EQ(s.StratCodes[1], "0");
}

TEST_F(StratWindows, SaveForJustThisEveningWritesThreeKeys)
{
    StratLevelsWindow w(s);
    w.findChild<QRadioButton *>("optDefault(2)")->setChecked(true);
    app.prompter.answer(Answer::OK);
    w.findChild<QPushButton *>("cmdSave")->click();
    EXPECT_EQ(app.prompter.lastText(), "Confirm that you wish to set these levels as defaults for\r\nJust Thursday evening sessions");
    // The last three characters identify a default: 25 is shared by the keys for Thursday evening
    // and the final digit is the level, so 251 holds B's 70.
    QStringList keys;
    for (const auto &pair : GetAllSettings(AppName(), "P2P"))
        if (pair.first.startsWith("StratDef", Qt::CaseInsensitive))
            keys << pair.first.right(3);
    EXPECT_EQ(keys, (QStringList{"251", "252", "253"}));
    EXPECT_EQ(GetSetting(AppName(), "P2P", "StratDef251", ""), "70");
}

// Adds the fault as a parameter to the same fixture, so the test body runs with the usual store,
// ranks and session.
class StratDefaultsNotSaved : public StratWindows, public ::testing::WithParamInterface<SettingsFault> {};

// "Save" for all sessions (42 defaults) when the settings file cannot take
// them (another program holds it, or the disk is full): told once, naming
// the file and the cause; none is stored, and the defaults in force stay as
// they were. Once the fault is gone, the same Save stores all 42.
TEST_P(StratDefaultsNotSaved, OneMessageAndNoneStored)
{
    if (InjectedSettingsFault::RunElsewhere(GetParam()))
        return;
    InjectedSettingsFault::PadBeyondTheLimit(*store);
    const QString path = store->fileName(store->appName());
    // Read after the padding, so that the comparison below sees only what Save does.
    const QByteArray before = ReadWholeFile(path).value_or("");
    // Differs from the 70 that the window would store, so a default changed in memory despite the
    // failed save would show.
    Options().StratDef[2][5][1] = "0";
    StratLevelsWindow w(s);
    w.show();
    QString told;
    {
        // The fault lasts until the end of this block; the expected message is taken while it is
        // in force.
        InjectedSettingsFault fault(GetParam(), *store);
        told = fault.told("frmStrat");
        app.prompter.answer(Answer::OK);
        w.findChild<QPushButton *>("cmdSave")->click();
    }
    // Two prompts: the confirmation, then a single failure message rather than one for each of the
    // 42 defaults.
    ASSERT_EQ(app.prompter.texts().size(), 2) << app.prompter.texts().join("|").toStdString();
    EXPECT_TRUE(app.prompter.texts()[1].startsWith(told)) << app.prompter.texts()[1].toStdString();
    EXPECT_TRUE(ReadWholeFile(path).value_or("") == before) << "the settings file was changed";
    EXPECT_EQ(Options().StratDef[2][5][1], "0");
    EXPECT_TRUE(w.isVisible());

    // Clears the earlier texts, so the count of 1 below means the confirmation alone, with no
    // failure after it.
    app.prompter.clear();
    app.prompter.answer(Answer::OK);
    w.findChild<QPushButton *>("cmdSave")->click();
    EXPECT_EQ(app.prompter.texts().size(), 1);
    int stored = 0;
    for (const auto &pair : GetAllSettings(AppName(), "P2P"))
        stored += pair.first.startsWith("StratDef", Qt::CaseInsensitive) ? 1 : 0;
    EXPECT_EQ(stored, 42);
    EXPECT_EQ(Options().StratDef[2][5][1], "70");
}

INSTANTIATE_TEST_SUITE_P(StratWindows, StratDefaultsNotSaved,
                         ::testing::Values(SettingsFault::LockHeld, SettingsFault::DiskFull), SettingsFaultName);

TEST_F(StratWindows, ClosingTheLevelsWindowCancels)
{
    StratLevelsWindow w(s);
    w.show();
    w.close();
    EXPECT_EQ(s.Cancelled, -1);
}

// Players n and n + 20 form pair n, as there are 20 pairs: player 32 belongs to pair 12, shown as
// EW2 because East-West start after the 10 North-South pairs.
TEST_F(StratWindows, CategoriesTakeLettersOfTheLevelsInUse)
{
    s.NumTables = 10;
    s.NumPairs = 20;
    s.Winners = 2;
    s.NumStrata = 3;
    s.PlayerNames.redim(40, 2);
    s.PlayerStratum.redim(40);
    s.PairStratum.redim(20);
    s.PlayerNames(32, 1) = Value(QString("Ann Lee"));
    s.PlayerNames(3, 1) = Value(QString("Bob Fox"));
    s.PlayerStratum(3) = 1;
    // A pair takes the better, that is lower, stratum of its two players. With this one already in
    // C, moving player 32 to C makes the whole pair C; left at 0 it would keep the pair in A.
    s.PlayerStratum(12) = 2;  // pair 12's other player
    s.PlayerListCount = 2;
    // Slot 0 is unused; the window's row 0 shows slot 1, player 32.
    s.PlayerListIndex = {0, 32, 3};
    StratCategoriesWindow w(s);
    auto *row0 = w.findChild<QLineEdit *>("txtHand(0)");
    auto *row1 = w.findChild<QLineEdit *>("txtHand(1)");
    EXPECT_EQ(w.findChild<QLabel *>("lblPair(0)")->text(), "EW2");
    EXPECT_EQ(row0->text(), "A");
    EXPECT_EQ(row1->text(), "B");
    // Key presses and hasFocus() depend on the window being active, so the test stops if it cannot
    // be.
    ASSERT_TRUE(ShowActive(&w));
    row0->setFocus();
    QTest::keyClick(row0, 'c');
    EXPECT_EQ(row0->text(), "C");
    QTest::keyClick(row0, 'd');  // only three levels
    EXPECT_EQ(row0->text(), "C");
    EXPECT_EQ(app.prompter.beeps, 1);
    QTest::keyClick(row0, Qt::Key_Up);  // from the first row to the last
    EXPECT_TRUE(row1->hasFocus());
    w.findChild<QPushButton *>("cmdOK")->click();
    EXPECT_EQ(s.PlayerStratum(32), 2);
    EXPECT_EQ(s.PairStratum(12), 2);
    EXPECT_EQ(s.PairStratum(3), 0);  // its other player is in A
}

TEST_F(StratWindows, ClosingTheCategoriesWindowStoresNothing)
{
    s.NumPairs = 2;
    s.NumStrata = 2;
    s.PlayerNames.redim(4, 2);
    s.PlayerStratum.redim(4);
    s.PlayerListCount = 1;
    s.PlayerListIndex = {0, 1};
    StratCategoriesWindow w(s);
    // Puts an unsaved letter in the row; the player's stratum must stay 0 when the window closes
    // without OK.
    w.findChild<QLineEdit *>("txtHand(0)")->setText("B");
    w.show();
    w.close();
    EXPECT_EQ(s.PlayerStratum(1), 0);
    EXPECT_EQ(s.Cancelled, -1);
}
