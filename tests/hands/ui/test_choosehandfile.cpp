// Choosing a hand-record file, the computer dealt hands window, the offer of
// pre-dealt hands at set-up, and the services installed for other subsystems.
#include "hands/ui/choosehandfile.h"
#include "hands/ui/handshooks.h"

#include "engine/enginehooks.h"
#include "engine/resultsfile.h"
#include "hands/handrecords.h"
#include "handstestutil.h"
#include "setup/setuphooks.h"
#include "terminals/terminalshooks.h"
#include "traveller/travellerhooks.h"

#include <QDir>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

// It ends inside board 1, so figures appended by a test belong to that board until another Board
// tag follows.
const QByteArray kPbn = "[Board \"1\"]\n[Deal \"N:AKQJT98765432... .AKQJT98765432.. ..AKQJT98765432. "
                        "...AKQJT98765432\"]\n";

void Touch(const QString &path, const QByteArray &bytes)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile f(path);
    f.open(QIODevice::WriteOnly | QIODevice::Truncate);
    f.write(bytes);
}

// The hooks this subsystem installs, put back after a test.
struct HandsHookSnapshot {
    // The copies are made when the snapshot is constructed, so it has to be declared before
    // InstallHandsHooks is called; afterwards it would save the new hooks.
    EngineHooks engine = TheEngineHooks();
    SetupHooks setup = TheSetupHooks();
    TravellerHooks traveller = TheTravellerHooks();
    TerminalsHooks terminals = TheTerminalsHooks();
    // Not done by a destructor: a test that installs the hooks calls it at its end, so the global
    // hooks do not stay changed for the tests that follow.
    void restore() const
    {
        TheTerminalsHooks() = terminals;
        TheEngineHooks() = engine;
        TheSetupHooks() = setup;
        TheTravellerHooks() = traveller;
    }
};

struct ChooseTest : ::testing::Test {
    HandsTestApp app;
    HandFilePicker saved = TheHandFilePicker();
    QStringList pickerFolders;
    QString answer;
    void SetUp() override
    {
        // The function refers to this fixture through its captured pointer, so it must not outlive
        // the test; TearDown puts back the picker that was saved when the fixture was built.
        TheHandFilePicker() = [this](QWidget *, const QString &folder) {
            pickerFolders << folder;
            return answer;
        };
    }
    void TearDown() override { TheHandFilePicker() = saved; }
    // Four events for four situations: one of another day, two of the session's day for different
    // times, and one folder without files. Of the two of that day, 240507a has a .pbn and 240507e
    // just a .dlm.
    QString events()
    {
        const QString root = app.dataFolder() + "/Dealer/events/";
        Touch(root + "240506/data/240506#1.pbn", kPbn);
        Touch(root + "240507a/data/240507a#1.pbn", kPbn);
        Touch(root + "240507e/data/240507e#1.dlm", "Board 1=aaaaaabffffffkkkkkklpppppp\r\n");
        QDir().mkpath(root + "240601");
        return root;
    }
    SessionState session(int time = 2)
    {
        SessionState s = SessionOf(24, 4);
        s.SessionDate = QDate(2024, 5, 7);
        s.SessionTime = time;
        return s;
    }
};

}  // namespace

TEST_F(ChooseTest, ChoosingAFileLoadsItAndRemembersTheFolder)
{
    const QString path = app.dataFolder() + "/club/0507.pbn";
    Touch(path, kPbn);
    // A folder that the chosen file is not in, so the checks can tell where the dialog started
    // from what was remembered afterwards.
    Options().DuplimateFolder = "/somewhere/";
    SessionState s = session();
    answer = path;
    ChooseHandRecordFile(nullptr, s);
    EXPECT_EQ(pickerFolders, QStringList{"/somewhere/"});
    EXPECT_EQ(s.HandFile, path);
    EXPECT_EQ(s.HandsLoaded, -1);
    EXPECT_EQ(Options().DuplimateFolder, app.dataFolder() + "/club/");
    // The new folder is written to the settings as well as to the options in memory, so it is
    // still known at the next start.
    EXPECT_EQ(GetSetting(AppName(), "Club", "DuplimateFolder"), app.dataFolder() + "/club/");

    // Cancelling: no file, Cancelled set, hand records no longer in use.
    answer.clear();
    ChooseHandRecordFile(nullptr, s);
    EXPECT_EQ(s.HandFile, "");
    EXPECT_EQ(s.Cancelled, -1);
    EXPECT_EQ(s.HandsLoaded, 0);
    // HandsLoaded therefore decides whether hand records are in use; a table with boards in it
    // does not prove that they are.
    EXPECT_EQ(HandsUpperBound(s), 1);  // the old table stays in memory
}

TEST_F(ChooseTest, EventsWindowSelectsTheEventOfTheDay)
{
    const QString root = events();
    Options().DuplimateFolder = root + "240506/data/";
    Options().DuplimateType = 0;
    SessionState s = session(2);
    // Set as if a file were in use, so that the 0 checked below is known to come from constructing
    // the window.
    s.HandsLoaded = -1;
    GetDuplimateDialog w(s);
    EXPECT_EQ(w.windowTitle(), "Computer Dealt Hands");
    EXPECT_EQ(s.HandsLoaded, 0);
    auto *list = w.findChild<QListWidget *>("lstEvents");
    ASSERT_EQ(list->count(), 4);
    EXPECT_EQ(list->item(0)->text(), "240506");
    // Two events carry the date, and time 2 picks the one with the "e". Opening on the first
    // event, or on the one the folder points to, would select 240506.
    EXPECT_EQ(list->currentItem()->text(), "240507e");
    EXPECT_TRUE(w.findChild<QRadioButton *>("optType0")->isChecked());

    // The evening event has only a .dlm: asked, and No stays in the window.
    w.show();
    // The answer is queued before the click because the question is asked and answered while the
    // click is being handled. After No the same button is pressed again with Yes, which shows that
    // the window is still usable.
    app.prompter.answer(Answer::No);
    QTest::mouseClick(w.findChild<QPushButton *>("cmdOK"), Qt::LeftButton);
    EXPECT_EQ(app.prompter.texts(),
              QStringList{"The file " + root + "240507e/data/240507e#1.pbn does not exist\r\nDo you wish to use the "
                          "following file instead?\r\n" + root + "240507e/data/240507e#1.dlm"});
    EXPECT_TRUE(w.isVisible());
    app.prompter.answer(Answer::Yes);
    QTest::mouseClick(w.findChild<QPushButton *>("cmdOK"), Qt::LeftButton);
    EXPECT_FALSE(w.isVisible());
    EXPECT_EQ(s.HandFile, root + "240507e/data/240507e#1.dlm");
    EXPECT_EQ(s.HandsLoaded, -1);
    EXPECT_EQ(Options().DuplimateFolder, root + "240507e/data/");
}

TEST_F(ChooseTest, EventsWindowOtherChoices)
{
    const QString root = events();
    Options().DuplimateFolder = root;
    SessionState s = session(1);
    {
        GetDuplimateDialog w(s);
        EXPECT_EQ(w.findChild<QListWidget *>("lstEvents")->currentItem()->text(), "240507a");
        // An event without either file.
        w.findChild<QListWidget *>("lstEvents")->setCurrentRow(3);
        // Row 3 is 240601, the folder without a data folder inside. The window stays open after
        // the message so that another event can be chosen.
        w.show();
        QTest::mouseClick(w.findChild<QPushButton *>("cmdOK"), Qt::LeftButton);
        EXPECT_EQ(app.prompter.lastText(), "No files can be found for this event");
        EXPECT_TRUE(w.isVisible());
        // Cancel.
        QTest::mouseClick(w.findChild<QPushButton *>("cmdCancel"), Qt::LeftButton);
        EXPECT_FALSE(w.isVisible());
        EXPECT_EQ(s.Cancelled, -1);
        EXPECT_EQ(s.HandsLoaded, 0);
    }
    {
        // The close box: HandsLoaded 0 as Load set it, Cancelled unchanged.
        s.Cancelled = 0;
        // Both values are the opposite of what Cancel would leave, so the checks show that the
        // close box is not treated as Cancel although the hands are dropped in both cases.
        s.HandsLoaded = -1;
        GetDuplimateDialog w(s);
        w.show();
        w.close();
        EXPECT_EQ(s.HandsLoaded, 0);
        EXPECT_EQ(s.Cancelled, 0);
    }
    {
        // Other Files hands over to the open dialog and closes the window.
        GetDuplimateDialog w(s);
        w.show();
        answer = root + "240507a/data/240507a#1.pbn";
        QTest::mouseClick(w.findChild<QPushButton *>("cmdOther"), Qt::LeftButton);
        EXPECT_FALSE(w.isVisible());
        EXPECT_EQ(s.HandFile, answer);
        EXPECT_EQ(s.HandsLoaded, -1);
    }
}

TEST_F(ChooseTest, EventsWindowWithoutEvents)
{
    const QString root = app.dataFolder() + "/Dealer/Events/";
    QDir().mkpath(root);
    Options().DuplimateFolder = root;
    SessionState s = session();
    GetDuplimateDialog w(s);
    // The window has to be shown before these checks: isVisible is false for every child of a
    // hidden window, so the two false results would prove nothing and the true one would fail.
    w.show();
    EXPECT_FALSE(w.findChild<QListWidget *>("lstEvents")->isVisible());
    EXPECT_FALSE(w.findChild<QPushButton *>("cmdOK")->isVisible());
    EXPECT_EQ(w.findChild<QLabel *>("lblNoEvents")->text(), "No events can be found in the folder:\r\n" + root);
    EXPECT_TRUE(w.findChild<QPushButton *>("cmdOther")->isVisible());
}

TEST_F(ChooseTest, SetUpOfferThroughTheInstalledHook)
{
    HandsHookSnapshot hooks;
    InstallHandsHooks();
    const QString root = events();
    Options().DuplimateFolder = root;
    Options().DuplimateType = 0;

    // Found and accepted.
    SessionState s = session(1);
    s.HandsLoaded = -1;
    app.prompter.answer(Answer::Yes);
    // Called through the hook, as the set-up does, so the test also covers the installation and
    // not just the function behind it.
    TheSetupHooks().offerPreDealtHands(s);
    EXPECT_EQ(s.HandFile, root + "240507a/data/240507a#1.pbn");
    EXPECT_EQ(s.HandsLoaded, -1);

    // Declined in the events layout: the events window follows.
    Options().DuplimateFolder = root;
    SessionState t = session(1);
    t.HandsLoaded = -1;
    app.prompter.answer(Answer::No);
    bool windowShown = false;
    // The offer opens a window that waits for the user, so the call below does not return until it
    // is closed. The timer is started first and fires inside the window's own event loop, where it
    // finds the window by name and presses Cancel. If no such window is open, windowShown stays
    // false.
    QTimer::singleShot(0, [&] {
        for (QWidget *w : QApplication::topLevelWidgets())
            if (w->objectName() == "frmGetDuplimate" && w->isVisible()) {
                windowShown = true;
                w->findChild<QPushButton *>("cmdCancel")->click();
            }
    });
    TheSetupHooks().offerPreDealtHands(t);
    EXPECT_TRUE(windowShown);
    EXPECT_EQ(t.HandFile, "");
    EXPECT_EQ(t.HandsLoaded, 0);

    // A plain folder with nothing of the day: the open dialog.
    Options().DuplimateFolder = app.dataFolder() + "/plain/";
    QDir().mkpath(Options().DuplimateFolder);
    pickerFolders.clear();
    answer.clear();
    // No question is asked about a file here, since there is none of the day, and the choice goes
    // straight to the picker. Its empty answer counts as a cancellation.
    TheSetupHooks().offerPreDealtHands(t);
    EXPECT_EQ(pickerFolders.size(), 1);
    EXPECT_EQ(t.Cancelled, -1);
    hooks.restore();
}

TEST_F(ChooseTest, EngineAndTravellerServices)
{
    HandsHookSnapshot hooks;
    InstallHandsHooks();
    SessionState s = session();
    // Board 1 gets a deal and figures, board 2 figures only. In the first tag the groups are N S E
    // W with notrump first, so West's "abcde" means 10 in notrump, 11, 12, then 13 in diamonds,
    // and the "e" for clubs is skipped.
    s.HandFile = app.write("0507.pbn", kPbn + "[DoubleDummyTricks \"89abc89abc12345abcde\"]\n[Board \"2\"]\n"
                                              "[DoubleDummyTricks \"99999999999999999999\"]\n");
    s.QuietHandLoad = -1;
    TheEngineHooks().openHandRecords(s);
    EXPECT_EQ(s.HandsLoaded, -1);
    EXPECT_EQ(s.DDLoaded, -1);

    // The traveller's check of one board: four 4S rows 10/10/10/7 against 9 double dummy.
    s.SuspicOpt = {-1, -1};
    Options().SuspicNo[0] = 2;
    Options().SuspicNo[1] = 0;
    EnterRow(s, 2, 1, "4S", "N", "=");
    EnterRow(s, 2, 2, "4S", "N", "=");
    EnterRow(s, 2, 3, "4S", "N", "=");
    EnterRow(s, 2, 4, "4S", "N", "-3");
    std::vector<std::array<int, 2>> diffs;
    ASSERT_TRUE(TheTravellerHooks().checkBoardTricks(s, 2, diffs));
    // Rows count from 1, so four rows need five elements and index 0 is spare. The second figure
    // of a row is the tricks taken less the double-dummy 9: 10 - 9 = 1 for the first row and 7 - 9
    // = -2 for the fourth.
    ASSERT_EQ(diffs.size(), 5u);
    EXPECT_EQ(diffs[1], (std::array<int, 2>{3, 1}));
    EXPECT_EQ(diffs[4], (std::array<int, 2>{-3, -2}));

    // The report after a calculation.
    app.prompter.answer(Answer::Yes);
    TheEngineHooks().suspiciousScores(s);
    EXPECT_EQ(app.prompter.lastText(), "There are 4 suspicious scores\r\n\r\nWould you see the details?");
    EXPECT_EQ(app.outside.opened, QStringList{app.dataFolder() + "/QV5.txt"});

    // The traveller's hand panel: one board's deal and figures.
    ASSERT_TRUE(TheTravellerHooks().doubleDummyLoaded(s));
    const auto hand = TheTravellerHooks().boardHand(s, 1);
    ASSERT_TRUE(hand.has_value());
    EXPECT_EQ(hand->deal, "aaaaaabffffffkkkkkklpppppp");
    EXPECT_EQ(hand->tricks[0][4], 8);   // North in notrump
    EXPECT_EQ(hand->tricks[3][1], 13);  // West in diamonds
    EXPECT_FALSE(TheTravellerHooks().boardHand(s, 2).has_value());  // figures without a deal
    EXPECT_FALSE(TheTravellerHooks().boardHand(s, 3).has_value());
    EXPECT_FALSE(TheTravellerHooks().boardHand(s, 0).has_value());

    // The terminals' database takes the section's deals, board by board.
    const std::vector<QString> deals = TheTerminalsHooks().sectionDeals(s);
    // Indexed by board number with index 0 unused, so two boards give three elements. A board with
    // figures but no deal still has its place, as an empty string, which keeps the later boards at
    // their own numbers.
    ASSERT_EQ(deals.size(), 3u);
    EXPECT_EQ(deals[1], "aaaaaabffffffkkkkkklpppppp");
    EXPECT_EQ(deals[2], "");
    // The table itself is not cleared here; the flag alone must be enough to hold the deals back.
    s.HandsLoaded = 0;
    EXPECT_TRUE(TheTerminalsHooks().sectionDeals(s).empty());
    hooks.restore();
}

TEST_F(ChooseTest, TheHandFileTravelsWithTheResultsFile)
{
    HandsHookSnapshot hooks;
    InstallHandsHooks();
    const QString path = app.dataFolder() + "/club/0507.pbn";
    Touch(path, kPbn + "[Board \"2\"]\n[OptimumScore \"EW 100\"]\n");
    SessionState s = session();
    s.NumSets = 2;
    s.BoardsPerRound = 2;
    s.NumBoards = 4;
    s.TravRows = 2;
    s.NumTables = 2;
    s.NumPairs = 4;
    s.NumRounds = 2;
    s.DimSessionArrays();
    s.HandFile = path;
    BuildResultsFileName(s);
    SaveResultsFile(s);
    ASSERT_EQ(s.SaveOK, -1);

    // A new session with no hand file set. The path has to come out of the results file, and the
    // hands, the optimum flag and the deal are then read again from that path.
    SessionState t = session();
    BuildResultsFileName(t);
    ASSERT_TRUE(LoadResultsFile(t));
    EXPECT_EQ(t.HandFile, path);
    EXPECT_EQ(t.HandsLoaded, -1);
    EXPECT_EQ(t.OptimumLoaded, -1);
    EXPECT_EQ(t.Hands[1].Deal, "aaaaaabffffffkkkkkklpppppp");
    // Back to 0 after the loading, so a later choice of a hand file by the user gives its messages
    // again.
    EXPECT_EQ(t.QuietHandLoad, 0);

    // The file gone: reopened without a word, hand records no longer in use.
    QFile::remove(path);
    SessionState u = session();
    BuildResultsFileName(u);
    ASSERT_TRUE(LoadResultsFile(u));
    EXPECT_EQ(u.HandsLoaded, 0);
    EXPECT_TRUE(app.prompter.shown.empty());
    hooks.restore();
}

TEST_F(ChooseTest, PrintCommandNeedsHandRecords)
{
    SessionState s = session();
    s.HandsLoaded = 0;
    ShowPrintHandRecords(nullptr, s);
    EXPECT_EQ(app.prompter.texts(), QStringList{"Please select the hand records first"});

    // The session is filled in by hand: the flag, a name and a table of three empty records are
    // enough to open the print window, and the named file need not exist.
    s.HandsLoaded = -1;
    s.HandFile = "/hands/x.pbn";
    s.Hands.assign(3, DealRecord{});
    bool shown = false;
    // Started before the command for the same reason as in the set-up test: the print window keeps
    // the call from returning until its Cancel button is pressed.
    QTimer::singleShot(0, [&] {
        for (QWidget *w : QApplication::topLevelWidgets())
            if (w->objectName() == "frmPrintHands" && w->isVisible()) {
                shown = true;
                w->findChild<QPushButton *>("cmdCancel")->click();
            }
    });
    ShowPrintHandRecords(nullptr, s);
    EXPECT_TRUE(shown);
}
