// The club options window, driven through its named controls.
#include "shellfixture.h"

#include "activewindow.h"
#include "shell/ui/optionsdialog.h"
#include "core/safefile.h"
#include "core/scrambler.h"
#include "filesizelimit.h"
#include "filewrites.h"
#include "settingsfaults.h"
#include "shell/settingsexport.h"
#include "shell/ui/startup.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QTest>

#include <cerrno>
#include <cstring>
#include <functional>

namespace {

// Fixture for the options window. A test puts settings in the store, opens the window, works its
// controls by object name, and then compares three places: the stored settings, Options() in
// memory and the messages the prompter recorded. Password questions are answered from a queue, so
// no password window opens.
class Options_ : public ShellTest {
protected:
    // A value put in the store reaches Options() through ReadSettings, so tests that set more
    // options call it again before they open the window.
    void SetUp() override
    {
        ShellTest::SetUp();
        set("Club", "AutoUpdate", "0");
        ReadSettings();
    }
    // A fresh window, as the main window opens it.
    std::unique_ptr<OptionsDialog> open(bool fromMain = true)
    {
        // Set before the window is built, because where it was opened from decides whether the
        // affiliation frame is shown.
        Shell().OptionsFromMain = fromMain ? -1 : 0;
        auto dlg = std::make_unique<OptionsDialog>();
        // Records each question as "message|caption" and answers with the next queued password.
        // With the queue empty it answers "*", which the password change takes as giving up.
        dlg->askPassword = [this](QWidget *, const QString &m, const QString &c) {
            prompts << (m + "|" + c);
            return passwords.isEmpty() ? QString("*") : passwords.takeFirst();
        };
        dlg->show();
        return dlg;
    }
    // setText sends no key events, so a box's key filter is not exercised this way; the time box
    // test uses keyClicks for that.
    void type(QLineEdit *box, const QString &text)
    {
        box->clear();
        box->setText(text);
    }
    // Taken from the front, so list them in the order the window asks.
    QStringList passwords;
    QStringList prompts;
};

}  // namespace

// Both limits are held to at most 50, and a high below the low is raised to it, not swapped: 30
// and 20 store 30 and 30. Text counts by its leading number, so "12 boards" gives 12 and "abc"
// gives 0.
TEST_F(Options_, PreferredBoardsAreKeptInOrderAndAtMostFifty)
{
    struct Case {
        const char *low, *high;
        const char *storedLow, *storedHigh;
    } cases[] = {
        {"30", "20", "30", "30"},
        {"60", "70", "50", "50"},
        {"24", "28", "24", "28"},
        {"abc", "12 boards", "0", "12"},
        {"20.5", "21.5", "20", "22"},  // halves to even
    };
    for (const auto &c : cases) {
        auto dlg = open();
        type(dlg->findChild<QLineEdit *>("txtPrefBoards0"), c.low);
        type(dlg->findChild<QLineEdit *>("txtPrefBoards1"), c.high);
        QTest::mouseClick(dlg->findChild<QPushButton *>("cmdOK"), Qt::LeftButton);
        EXPECT_TRUE(dlg->closedByOK());
        EXPECT_EQ(get("Boards", "Min"), c.storedLow) << c.low;
        EXPECT_EQ(get("Boards", "Max"), c.storedHigh) << c.high;
    }
}

TEST_F(Options_, CloseBoxAndCancelStoreNothingAndSetCancelled)
{
    // Round 0 uses the window's close box and round 1 the Cancel button; both must end the same
    // way.
    for (int how = 0; how < 2; ++how) {
        // Cleared in each round, so the -1 below is set by this window and not left from the round
        // before.
        session.Cancelled = 0;
        auto dlg = open();
        type(dlg->findChild<QLineEdit *>("txtClubName"), "Changed");
        dlg->findChild<QCheckBox *>("chkAutoLaunch")->setChecked(true);
        if (how == 0)
            dlg->close();
        else
            QTest::mouseClick(dlg->findChild<QPushButton *>("cmdCancel"), Qt::LeftButton);
        EXPECT_EQ(session.Cancelled, -1);
        EXPECT_FALSE(dlg->closedByOK());
        EXPECT_EQ(get("Club", "Name"), "<none>");
        EXPECT_EQ(get("Club", "AutoLaunch"), "<none>");
        EXPECT_FALSE(QFile::exists(SettingsExportPath()));
    }
}

// Control numbers are not always the stored values: optColRow1 stores RowCol 0 and optTableOrder0
// stores TableOrder -1. Ticked boxes store -1 and a time gains its seconds, 09:30 becoming
// 09:30:00. Options left alone, such as CleanupAge, are written too.
TEST_F(Options_, OkStoresEveryOptionAndWritesTheBackup)
{
    auto dlg = open();
    dlg->findChild<QRadioButton *>("optTrav1")->setChecked(true);
    dlg->findChild<QRadioButton *>("optAftEve2")->setChecked(true);
    dlg->findChild<QRadioButton *>("optColRow1")->setChecked(true);
    dlg->findChild<QRadioButton *>("optTableOrder0")->setChecked(true);
    dlg->findChild<QRadioButton *>("optEmail1")->setChecked(true);
    dlg->findChild<QRadioButton *>("optWirelessType1")->setChecked(true);
    dlg->findChild<QCheckBox *>("chkYesterday")->setChecked(true);
    type(dlg->findChild<QLineEdit *>("txtYesterday"), "09:30");
    dlg->findChild<QCheckBox *>("chkSuspic1")->setChecked(true);
    type(dlg->findChild<QLineEdit *>("txtSuspic1"), "2");
    type(dlg->findChild<QLineEdit *>("txtClubName"), "Oxford BC");
    dlg->findChild<QCheckBox *>("chkUserNameShow")->setChecked(false);
    QTest::mouseClick(dlg->findChild<QPushButton *>("cmdOK"), Qt::LeftButton);
    struct Case {
        const char *section, *key, *value;
    } cases[] = {
        {"Club", "Trav", "1"},          {"Club", "AftEve", "2"},         {"Names", "RowCol", "0"},
        {"Names", "TableOrder", "-1"},  {"Web", "EmailProg", "1"},       {"Club", "BridgemateType", "1"},
        {"Club", "Yesterday", "-1"},    {"Club", "YesterdayUntil", "09:30:00"},
        {"Club", "SuspicDDOpt", "-1"},  {"Club", "SuspicDDno", "2"},     {"Club", "Name", "Oxford BC"},
        {"Club", "UserNameShow", "0"},  {"Club", "Affiliated", "0"},     {"Club", "AutoLogFile", "-1"},
        {"Club", "BMPassword", "||*||"}, {"Club", "CleanupAge", "14"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(get(c.section, c.key), c.value) << c.section << "/" << c.key;
    // The name is not typed anywhere: it follows from the terminal type chosen with
    // optWirelessType1.
    EXPECT_EQ(Options().TerminalName, "BridgePad");
    // The traveller and the calculation read the checks from the session.
    EXPECT_EQ(session.SuspicOpt, (std::array<int, 2>{0, -1}));
    // The club was not affiliated: no EBU key is stored.
    EXPECT_EQ(get("P2P", "Strat"), "<none>");
    // The backup export holds what was stored.
    QFile f(SettingsExportPath());
    // An assertion that stops the test, as there is nothing to read if the export was not written.
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_TRUE(f.readAll().contains("\"Name\",\"Oxford BC\""));
}

// OK stores every option, the EBU page's included, in one write of the
// settings file, not one write for each.
TEST_F(Options_, OkStoresEveryOptionInOneWrite)
{
    set("Club", "Affiliated", "-1");
    ReadSettings();
    // The writes are counted by bare file name within the settings folder, so the path is cut off.
    const QString file = QFileInfo(store->fileName(store->appName())).fileName();
    // Started after the settings above are stored, so that those writes are not counted with the
    // one made by OK.
    FileWrites writes(app.settingsFolder());
    ASSERT_TRUE(writes.watching());
    auto dlg = open();
    dlg->findChild<QRadioButton *>("optTrav1")->setChecked(true);
    type(dlg->findChild<QLineEdit *>("txtClubName"), "Oxford BC");
    type(dlg->findChild<QLineEdit *>("txtEBUno"), "1234");
    QTest::mouseClick(dlg->findChild<QPushButton *>("cmdOK"), Qt::LeftButton);
    EXPECT_TRUE(dlg->closedByOK());
    EXPECT_EQ(writes.count(file), 1);
    EXPECT_EQ(get("Club", "Trav"), "1");
    EXPECT_EQ(get("Club", "Name"), "Oxford BC");
    // Neither this option nor Usebio was touched; they show that the single write also carries
    // unchanged options from both pages.
    EXPECT_EQ(get("Club", "SuspicDDno"), QString::number(Options().SuspicNo[1]));
    EXPECT_EQ(get("P2P", "Club"), "1234");
    EXPECT_EQ(get("P2P", "Usebio"), QString::number(Options().Usebio));
    EXPECT_TRUE(app.prompter.texts().isEmpty()) << app.prompter.texts().join("|").toStdString();
}

// OK on a full disk: the settings file is not written at all, so no option is
// half saved; the failure is told once, every option in force stays as it
// was, and the window stays open with what was chosen, so a later OK stores it.
TEST_F(Options_, OkOnAFullDiskKeepsEveryOldOptionInForceAndOnDisk)
{
    // True means the test has been run in a child process, where the file size limit cannot
    // disturb the other tests; the body below is then skipped here.
    if (RunInLimitedChild())
        return;
    set("Club", "Affiliated", "-1");
    // Padding of 40 lines with 24 characters each, to bring the settings file near the limit used
    // below.
    for (int i = 0; i < 40; ++i)
        set("News", QStringLiteral("Line%1").arg(i), QString(24, QChar('a' + i % 26)));
    ReadSettings();
    // A copy, not a reference, so that it keeps the old values while OK works on the options in
    // force.
    const ClubOptions before = Options();
    session.SuspicOpt = {0, 0};
    const QString path = store->fileName(store->appName());
    const QByteArray onDisk = ReadWholeFile(path).value_or("");
    // The size must lie in this range for the test to mean anything. The old file has to fit under
    // the 2048-byte limit by itself, yet pass it once the 615-character opening path and the other
    // choices are added.
    ASSERT_GT(onDisk.size(), 1200);
    ASSERT_LT(onDisk.size(), 1800);

    auto dlg = open();
    dlg->findChild<QRadioButton *>("optTrav1")->setChecked(true);
    dlg->findChild<QRadioButton *>("optWirelessType1")->setChecked(true);
    dlg->findChild<QCheckBox *>("chkSuspic1")->setChecked(true);
    dlg->findChild<QCheckBox *>("chkAutoLaunch")->setChecked(true);
    dlg->findChild<QPlainTextEdit *>("txtOpeningFile")->setPlainText("/home/club/" + QString(600, 'o') + ".rtf");
    type(dlg->findChild<QLineEdit *>("txtClubName"), "Oxford BC");
    type(dlg->findChild<QLineEdit *>("txtEBUno"), "1234");
    type(dlg->findChild<QLineEdit *>("txtPrefBoards0"), "20");
    {
        // The limit ends with this block, so the checks and the second OK run with room to write.
        FileSizeLimit limit(2048);
        QTest::mouseClick(dlg->findChild<QPushButton *>("cmdOK"), Qt::LeftButton);
    }
    EXPECT_TRUE(ReadWholeFile(path).value_or("") == onDisk) << "the settings file was changed";
    ASSERT_EQ(app.prompter.texts().size(), 1) << app.prompter.texts().join("|").toStdString();
    // The cause is taken from strerror, so the expected text follows the system's own wording for
    // EFBIG. The form's name comes first, then the cause, the file and the error number.
    EXPECT_TRUE(app.prompter.texts()[0].startsWith("frmOptions\r\n" + QString::fromLocal8Bit(std::strerror(EFBIG)) +
                                                   " for file " + path + "\r\nError no. 61\r\n"))
        << app.prompter.texts()[0].toStdString();
    EXPECT_FALSE(QFile::exists(SettingsExportPath()));
    EXPECT_FALSE(dlg->closedByOK());
    EXPECT_TRUE(dlg->isVisible());
    // What the program goes on with is what the file holds.
    const ClubOptions &now = Options();
    EXPECT_EQ(now.TravOption, before.TravOption);
    EXPECT_EQ(now.BridgemateType, before.BridgemateType);
    EXPECT_EQ(now.TerminalName, before.TerminalName);
    EXPECT_EQ(now.SuspicOpt[1], before.SuspicOpt[1]);
    EXPECT_EQ(now.AutoLaunch, before.AutoLaunch);
    EXPECT_EQ(now.OpeningFile, before.OpeningFile);
    EXPECT_EQ(now.ClubName, before.ClubName);
    EXPECT_EQ(now.P2PClub, before.P2PClub);
    EXPECT_EQ(now.PrefBoards[0], before.PrefBoards[0]);
    // The session has its own copy of the suspicion checks, so it must be left alone too when the
    // store fails.
    EXPECT_EQ(session.SuspicOpt, (std::array<int, 2>{0, 0}));
    // A second store reads the file afresh, so values merely held in the first store's memory
    // cannot pass for saved ones.
    SettingsStore again(app.settingsFolder());
    again.setAppName(store->appName());
    for (const char *key : {"Trav", "BridgemateType", "SuspicDDOpt", "AutoLaunch", "OpeningFile", "Name"})
        EXPECT_EQ(again.read("Club", key, "<none>"), "<none>") << key;
    EXPECT_EQ(again.read("P2P", "Club", "<none>"), "<none>");

    // With room on the disk again, the same OK stores what was chosen.
    app.prompter.clear();
    // Nothing is typed again: the window must have kept the choices through the failure. The
    // values below therefore also show that the failed OK did not reset the controls.
    QTest::mouseClick(dlg->findChild<QPushButton *>("cmdOK"), Qt::LeftButton);
    EXPECT_TRUE(dlg->closedByOK());
    EXPECT_TRUE(app.prompter.texts().isEmpty()) << app.prompter.texts().join("|").toStdString();
    EXPECT_EQ(get("Club", "Trav"), "1");
    EXPECT_EQ(get("Club", "Name"), "Oxford BC");
    EXPECT_EQ(get("P2P", "Club"), "1234");
    EXPECT_EQ(Options().TerminalName, "BridgePad");
    EXPECT_EQ(session.SuspicOpt, (std::array<int, 2>{0, -1}));
}

// The tabs depend on affiliation: two without it and a third, EBU, with it.
TEST_F(Options_, TabsAndTheAffiliationFrame)
{
    {
        auto dlg = open(true);
        auto *tabs = dlg->findChild<QTabBar *>("tabStrip");
        ASSERT_EQ(tabs->count(), 2);
        EXPECT_EQ(tabs->tabText(0), "General");
        EXPECT_EQ(tabs->tabText(1), "Club Name");
        EXPECT_TRUE(dlg->findChild<QFrame *>("fraStrip0")->isVisible());
        EXPECT_TRUE(dlg->findChild<QGroupBox *>("fraAffiliated")->isVisible());
        tabs->setCurrentIndex(1);
        // Tab positions and frame numbers differ: the second tab, index 1, shows fraStrip2.
        EXPECT_TRUE(dlg->findChild<QFrame *>("fraStrip2")->isVisible());
        EXPECT_FALSE(dlg->findChild<QFrame *>("fraStrip0")->isVisible());
    }
    {
        // From the traveller the affiliation cannot be changed.
        auto dlg = open(false);
        EXPECT_FALSE(dlg->findChild<QGroupBox *>("fraAffiliated")->isVisible());
    }
    // Changed in memory only, which is enough because the window builds its tabs from Options()
    // and not from the store.
    Options().Affiliated = -1;
    auto dlg = open(true);
    ASSERT_EQ(dlg->findChild<QTabBar *>("tabStrip")->count(), 3);
    EXPECT_EQ(dlg->findChild<QTabBar *>("tabStrip")->tabText(2), "EBU");
}

// Unticking the stars stores 0 over the 3 that was there. Usebio stores 1 when ticked, unlike the
// -1 of the ticked boxes on the general page.
TEST_F(Options_, EbuPageStoresStarsAndUsebio)
{
    set("Club", "Affiliated", "-1");
    set("P2P", "StratStar", "3");
    ReadSettings();
    {
        auto dlg = open();
        EXPECT_EQ(dlg->findChild<QLineEdit *>("txtStar")->text(), "3");
        dlg->findChild<QCheckBox *>("chkStar")->setChecked(false);
        dlg->findChild<QCheckBox *>("chkUsebio")->setChecked(true);
        type(dlg->findChild<QLineEdit *>("txtEBUno"), "1234");
        QTest::mouseClick(dlg->findChild<QPushButton *>("cmdOK"), Qt::LeftButton);
    }
    EXPECT_EQ(get("P2P", "StratStar"), "0");
    EXPECT_EQ(get("P2P", "Usebio"), "1");
    EXPECT_EQ(get("P2P", "Club"), "1234");
    // Next time the box offers 2 stars, unticked.
    auto dlg = open();
    EXPECT_EQ(dlg->findChild<QLineEdit *>("txtStar")->text(), "2");
    EXPECT_FALSE(dlg->findChild<QCheckBox *>("chkStar")->isChecked());
    EXPECT_FALSE(dlg->findChild<QLineEdit *>("txtStar")->isEnabled());
}

TEST_F(Options_, BecomingAffiliatedRunsStartUpAgainInPlace)
{
    Main();
    ShowMainWindow();
    // Kept to compare after the restart, which must reuse this window and not build another.
    MainWindow *main = TheMainWindow();
    // Drops what the first start-up said, so that the affiliation question is the first text
    // recorded. The answers after it are used in the order they are queued.
    app.prompter.clear();
    app.prompter.answer(Answer::Yes);  // become affiliated
    app.prompter.answer(Answer::No);   // no download of the EBU files now
    {
        auto dlg = open(true);
        dlg->findChild<QCheckBox *>("chkAffiliated")->setChecked(true);
        QTest::mouseClick(dlg->findChild<QPushButton *>("cmdOK"), Qt::LeftButton);
        EXPECT_TRUE(dlg->closedByOK());
    }
    ASSERT_FALSE(app.prompter.texts().isEmpty());
    EXPECT_EQ(app.prompter.texts()[0],
              "You are making a change to become EBU affiliated?\r\n\r\nTalvidor will load EBU options and "
              "restart.\r\nThen click on Options to see the EBU options\r\n\r\nDo you wish to change to being "
              "EBU affiliated?");
    EXPECT_EQ(get("Club", "Affiliated"), "-1");
    EXPECT_EQ(Options().Affiliated, -1);
    // Start-up ran again: the EBU lines are in the new start window's list.
    QStringList lines;
    for (int i = 0; i < TheStartWindow()->lstLog->count(); ++i)
        lines << TheStartWindow()->lstLog->item(i)->text();
    EXPECT_TRUE(lines.contains("Checking EBU files on this computer"));
    // One main window, the same as before.
    EXPECT_EQ(TheMainWindow(), main);
    // TheMainWindow() names just one window, so a second left over by the restart would show up
    // only among all the top-level widgets.
    int mains = 0;
    for (QWidget *w : QApplication::topLevelWidgets())
        mains += qobject_cast<MainWindow *>(w) ? 1 : 0;
    EXPECT_EQ(mains, 1);
}

// Cancel and No differ. Cancel abandons the OK, leaving the window open and nothing stored; No
// goes on with the OK and stores the club as not affiliated.
TEST_F(Options_, AffiliationQuestionAnsweredCancelOrNo)
{
    {
        app.prompter.answer(Answer::Cancel);
        auto dlg = open();
        dlg->findChild<QCheckBox *>("chkAffiliated")->setChecked(true);
        QTest::mouseClick(dlg->findChild<QPushButton *>("cmdOK"), Qt::LeftButton);
        EXPECT_FALSE(dlg->closedByOK());
        EXPECT_TRUE(dlg->isVisible());
        EXPECT_EQ(get("Club", "Affiliated"), "<none>");
    }
    app.prompter.answer(Answer::No);
    auto dlg = open();
    dlg->findChild<QCheckBox *>("chkAffiliated")->setChecked(true);
    QTest::mouseClick(dlg->findChild<QPushButton *>("cmdOK"), Qt::LeftButton);
    EXPECT_TRUE(dlg->closedByOK());
    EXPECT_EQ(get("Club", "Affiliated"), "0");
}

// The blocks build on one another: the first sets the password that the second fails to give and
// the third gives correctly, and the last starts with protection off again. Keep their order.
TEST_F(Options_, SwitchingTheTerminalPasswordOnAndOff)
{
    {
        // Switching on asks for the new password twice; switching off, further down, asks once for
        // the existing one.
        passwords = {"secret", "secret"};
        auto dlg = open();
        dlg->findChild<QCheckBox *>("chkBMPassword")->setChecked(true);
        QTest::mouseClick(dlg->findChild<QPushButton *>("cmdOK"), Qt::LeftButton);
        EXPECT_EQ(prompts, (QStringList{"|Enter a new Bridgemate Options password", "|Reenter password to proceed"}));
        EXPECT_EQ(Options().BMPasswordOn, -1);
        // The store holds the result of StoredPassword and not the typed text.
        EXPECT_EQ(get("Club", "BMPassword"), StoredPassword("secret"));
    }
    {
        // A wrong existing password keeps protection on and stores nothing.
        prompts.clear();
        passwords = {"wrong"};
        auto dlg = open();
        EXPECT_TRUE(dlg->findChild<QPushButton *>("cmdPassword")->isVisible());
        dlg->findChild<QCheckBox *>("chkBMPassword")->setChecked(false);
        type(dlg->findChild<QLineEdit *>("txtClubName"), "Not stored");
        QTest::mouseClick(dlg->findChild<QPushButton *>("cmdOK"), Qt::LeftButton);
        EXPECT_EQ(app.prompter.lastText(), "Password is incorrect - present password retained");
        EXPECT_FALSE(dlg->closedByOK());
        // The window puts the tick back, so that what it shows agrees with the protection still in
        // force.
        EXPECT_TRUE(dlg->findChild<QCheckBox *>("chkBMPassword")->isChecked());
        EXPECT_NE(get("Club", "Name"), "Not stored");
    }
    {
        passwords = {"secret"};
        auto dlg = open();
        dlg->findChild<QCheckBox *>("chkBMPassword")->setChecked(false);
        QTest::mouseClick(dlg->findChild<QPushButton *>("cmdOK"), Qt::LeftButton);
        EXPECT_EQ(Options().BMPasswordOn, 0);
        EXPECT_EQ(get("Club", "BMPassword"), "||*||");
    }
    {
        // Two different new passwords switch protection off.
        passwords = {"one", "two"};
        auto dlg = open();
        dlg->findChild<QCheckBox *>("chkBMPassword")->setChecked(true);
        QTest::mouseClick(dlg->findChild<QPushButton *>("cmdOK"), Qt::LeftButton);
        EXPECT_EQ(app.prompter.lastText(), "The passwords do not agree - passwords switched off");
        EXPECT_EQ(Options().BMPasswordOn, 0);
        // Unlike a wrong existing password, two new ones that disagree do not hold the window
        // open: the OK goes through with protection off.
        EXPECT_TRUE(dlg->closedByOK());
    }
}

// The questions come in the order existing password, new one, new one again. The first three cases
// must leave "old" in force, since the next case relies on it; the case that succeeds therefore
// comes last.
TEST_F(Options_, ChangePasswordStoresAtOnce)
{
    Options().BMPassword = "old";
    Options().BMPasswordOn = -1;
    struct Case {
        QStringList typed;
        const char *message;  // nullptr: no message
        const char *password;
    } cases[] = {
        {{"bad"}, "Password is incorrect - present password retained", "old"},
        {{"old", "*"}, nullptr, "old"},
        {{"old", "new1", "new2"}, "The passwords do not agree - present password retained", "old"},
        {{"old", "new1", "new1"}, nullptr, "new1"},
    };
    for (const auto &c : cases) {
        app.prompter.clear();
        passwords = c.typed;
        auto dlg = open();
        QTest::mouseClick(dlg->findChild<QPushButton *>("cmdPassword"), Qt::LeftButton);
        if (c.message)
            EXPECT_EQ(app.prompter.lastText(), c.message);
        else
            EXPECT_TRUE(app.prompter.texts().isEmpty());
        EXPECT_EQ(Options().BMPassword, c.password);
    }
    // cmdOK was never clicked, so this value was stored by cmdPassword itself.
    EXPECT_EQ(get("Club", "BMPassword"), StoredPassword("new1"));
}

// A new terminal options password that cannot be stored (a full disk) is
// reported, and the password in force stays the one the store holds.
TEST_F(Options_, ChangePasswordOnAFullDiskKeepsTheOldOne)
{
    if (RunInLimitedChild())
        return;
    set("Club", "BMPassword", StoredPassword("old"));
    set("Club", "OpeningFile", QString(600, 'o'));
    ReadSettings();
    const QString path = store->fileName(store->appName());
    const QByteArray before = ReadWholeFile(path).value_or("");
    // All three answers are right, so the change gets as far as storing and the full disk is the
    // one thing that can stop it.
    passwords = {"old", "new1", "new1"};
    auto dlg = open();
    {
        // The 600-character opening path already makes the settings file larger than 256 bytes, so
        // writing it again fails whatever the length of the password.
        FileSizeLimit limit(256);
        QTest::mouseClick(dlg->findChild<QPushButton *>("cmdPassword"), Qt::LeftButton);
    }
    EXPECT_TRUE(ReadWholeFile(path).value_or("") == before) << "the settings file was changed";
    ASSERT_EQ(app.prompter.texts().size(), 1);
    EXPECT_TRUE(app.prompter.texts()[0].startsWith("frmOptions\r\n" + QString::fromLocal8Bit(std::strerror(EFBIG)) +
                                                   " for file " + path + "\r\nError no. 61\r\n"))
        << app.prompter.texts()[0].toStdString();
    // Had the new password stayed in memory, it would work until the program ended and then be
    // lost.
    EXPECT_EQ(Options().BMPassword, "old");
}

TEST_F(Options_, TimeBoxRefusesOtherKeysAndBadTimes)
{
    Options().Yesterday = -1;
    auto dlg = open();
    // Focus changes reach the box only in an active window, and the check on leaving it depends on
    // them.
    ASSERT_TRUE(ShowActive(dlg.get()));
    auto *box = dlg->findChild<QLineEdit *>("txtYesterday");
    box->setFocus();
    box->clear();
    // The letters a and x are refused with a beep each, hence two beeps; the other keys give
    // 12:30.
    QTest::keyClicks(box, "1a2:3x0");
    EXPECT_EQ(box->text(), "12:30");
    EXPECT_EQ(app.prompter.beeps, 2);
    // setText goes round the key filter, so the box can hold a time without its colon. Moving the
    // focus away then brings the message.
    box->setText("1230");
    dlg->findChild<QLineEdit *>("txtClubName")->setFocus();
    EXPECT_EQ(app.prompter.lastText(), "Please enter a time in the format 12:30");
}

TEST_F(Options_, ExportAndImportMenus)
{
    auto dlg = open();
    set("Club", "Name", "Exported");
    // The window was opened before the name was stored, so the export must take it from the store
    // and not from the window's box.
    dlg->findChild<QAction *>("mnuExport")->trigger();
    EXPECT_EQ(app.prompter.lastText(), "Settings were saved successfully to file\r\n" + SettingsExportPath());
    // An empty path is what a cancelled file choice gives. It is reported as a failed import and
    // the window stays.
    dlg->chooseImportFile = [](QWidget *, const QString &) { return QString(); };
    dlg->findChild<QAction *>("mnuImport")->trigger();
    EXPECT_EQ(app.prompter.lastText(), "Settings could not be imported");
    EXPECT_TRUE(dlg->isVisible());
    // A good file: imported, the window closes and start-up runs again.
    set("Club", "Name", "Changed since");
    // Imports the file just exported: the name goes from "Changed since" back to "Exported", which
    // shows that the values came from the file.
    dlg->chooseImportFile = [](QWidget *, const QString &) { return SettingsExportPath(); };
    app.prompter.clear();
    dlg->findChild<QAction *>("mnuImport")->trigger();
    // The first message is the one checked, as the start-up that follows may add more; value(0)
    // gives an empty string if there is none.
    EXPECT_EQ(app.prompter.texts().value(0), "Settings imported successfully\r\n\r\nTalvidor will now restart");
    EXPECT_FALSE(dlg->isVisible());
    EXPECT_EQ(Options().ClubName, "Exported");
    EXPECT_TRUE(StartWindowExists());
}

// "Import Settings" on a full disk stores none of the file: the failure is
// told, once, and start-up does not run again.
TEST_F(Options_, ImportOnAFullDiskStoresNothingAndDoesNotRestart)
{
    if (RunInLimitedChild())
        return;
    set("Club", "Name", "Before");
    const QString path = store->fileName(store->appName());
    const QByteArray before = ReadWholeFile(path).value_or("");
    QFile in(app.dataFolder() + "/in.txt");
    ASSERT_TRUE(in.open(QIODevice::WriteOnly));
    // The 1200-character Notes value alone passes the 1024-byte limit. Name stands before it, so
    // an import that stored entry by entry would already have saved "After" when it failed.
    in.write("\"[Club]\",0\r\n\"Name\",\"After\"\r\n\"[Web]\",0\r\n\"Notes\",\"" + QByteArray(1200, 'n') +
             "\"\r\n");
    in.close();
    auto dlg = open();
    dlg->chooseImportFile = [this](QWidget *, const QString &) { return app.dataFolder() + "/in.txt"; };
    {
        FileSizeLimit limit(1024);
        dlg->findChild<QAction *>("mnuImport")->trigger();
    }
    EXPECT_TRUE(ReadWholeFile(path).value_or("") == before) << "the settings file was changed";
    ASSERT_EQ(app.prompter.texts().size(), 1) << app.prompter.texts().join("|").toStdString();
    // The message names ModTalvidor and not frmOptions, as it does when OK fails.
    EXPECT_TRUE(app.prompter.texts()[0].startsWith("ModTalvidor\r\n" + QString::fromLocal8Bit(std::strerror(EFBIG)) +
                                                   " for file " + path + "\r\nError no. 61\r\n"))
        << app.prompter.texts()[0].toStdString();
    EXPECT_TRUE(dlg->isVisible());
    EXPECT_FALSE(StartWindowExists());
    EXPECT_EQ(get("Club", "Name"), "Before");
}

TEST_F(Options_, OpeningFileBrowse)
{
    auto dlg = open();
    dlg->findChild<QCheckBox *>("chkOpeningMessage")->setChecked(true);
    auto *box = dlg->findChild<QPlainTextEdit *>("txtOpeningFile");
    box->setPlainText("/before.rtf");
    // A cancelled choice changes neither the path nor the tick, even though /before.rtf does not
    // exist.
    dlg->chooseOpeningFile = [](QWidget *, const QString &) { return QString(); };
    QTest::mouseClick(dlg->findChild<QPushButton *>("cmdBrowse"), Qt::LeftButton);
    EXPECT_EQ(box->toPlainText(), "/before.rtf");
    EXPECT_TRUE(dlg->findChild<QCheckBox *>("chkOpeningMessage")->isChecked());
    const QString real = app.dataFolder() + "/news.rtf";
    // Creates an empty file; the temporary QFile closes it when it is destroyed. It need only
    // exist for the tick to stay.
    QFile(real).open(QIODevice::WriteOnly);
    dlg->chooseOpeningFile = [real](QWidget *, const QString &) { return real; };
    QTest::mouseClick(dlg->findChild<QPushButton *>("cmdBrowse"), Qt::LeftButton);
    EXPECT_EQ(box->toPlainText(), real);
    dlg->chooseOpeningFile = [](QWidget *, const QString &) { return QString("/no/such/file.rtf"); };
    QTest::mouseClick(dlg->findChild<QPushButton *>("cmdBrowse"), Qt::LeftButton);
    // A chosen file that does not exist switches the opening message off.
    EXPECT_FALSE(dlg->findChild<QCheckBox *>("chkOpeningMessage")->isChecked());
}

TEST_F(Options_, SubmissionFolderBrowse)
{
    // The browse button belongs to the EBU page, so affiliation is set before the window opens.
    Options().Affiliated = -1;
    auto dlg = open();
    dlg->browseForFolder = [](QWidget *) { return QString(); };
    QTest::mouseClick(dlg->findChild<QPushButton *>("cmdP2PBrowse"), Qt::LeftButton);
    EXPECT_EQ(Options().P2PFolder, "");
    dlg->browseForFolder = [](QWidget *) { return QString("/home/club/ums"); };
    QTest::mouseClick(dlg->findChild<QPushButton *>("cmdP2PBrowse"), Qt::LeftButton);
    // The folder gets a closing slash when it is chosen, and the label shows the same text as the
    // option.
    EXPECT_EQ(Options().P2PFolder, "/home/club/ums/");
    EXPECT_EQ(dlg->findChild<QLabel *>("lblFolder")->text(), "/home/club/ums/");
    EXPECT_EQ(get("P2P", "Folder"), "<none>");  // stored only by OK
}

namespace {

// The options fixture with the kind of fault as its parameter, so one test body covers them all.
class OptionsNotSaved : public Options_, public ::testing::WithParamInterface<SettingsFault> {};

}  // namespace

// OK and "Import Settings" when the settings file cannot take what they
// store (another program holds it, or the disk is full): each shows one
// message, naming the file and the cause; nothing is stored; the window
// stays open and start-up does not run again. Once the fault is gone, the
// same OK stores every option and closes.
TEST_P(OptionsNotSaved, OneMessageNothingStoredAndTheWindowStaysOpen)
{
    // True means the test was run elsewhere for this fault, and nothing is left to do here.
    if (InjectedSettingsFault::RunElsewhere(GetParam()))
        return;
    set("Club", "Name", "Before");
    // Done before the file's bytes are read below, so the padding is part of what must stay
    // unchanged.
    InjectedSettingsFault::PadBeyondTheLimit(*store);
    const QString path = store->fileName(store->appName());
    const QByteArray before = ReadWholeFile(path).value_or("");
    QFile in(app.dataFolder() + "/in.txt");
    ASSERT_TRUE(in.open(QIODevice::WriteOnly));
    in.write("\"[Club]\",0\r\n\"Name\",\"Imported\"\r\n\"[Boards]\",0\r\n\"Min\",\"18\"\r\n");
    in.close();
    // One window serves both failed acts and the final OK, so what is typed here has to survive
    // them.
    auto dlg = open();
    dlg->chooseImportFile = [this](QWidget *, const QString &) { return app.dataFolder() + "/in.txt"; };
    type(dlg->findChild<QLineEdit *>("txtClubName"), "Oxford BC");
    dlg->findChild<QRadioButton *>("optTrav1")->setChecked(true);
    struct Act {
        const char *name;
        // The name that the error message begins with, which differs between the two acts.
        const char *place;
        std::function<void()> act;
    } acts[] = {
        {"OK", "frmOptions", [&] { QTest::mouseClick(dlg->findChild<QPushButton *>("cmdOK"), Qt::LeftButton); }},
        {"Import Settings", "ModTalvidor", [&] { dlg->findChild<QAction *>("mnuImport")->trigger(); }},
    };
    for (const Act &a : acts) {
        SCOPED_TRACE(a.name);
        app.prompter.clear();
        QString told;
        {
            // The fault lasts for this block only. Its message is worked out while it is in place,
            // and it is gone before the file is read and compared.
            InjectedSettingsFault fault(GetParam(), *store);
            told = fault.told(a.place);
            a.act();
        }
        // Stops the test if the count is wrong, since the next line reads the first text.
        ASSERT_EQ(app.prompter.texts().size(), 1) << app.prompter.texts().join("|").toStdString();
        EXPECT_TRUE(app.prompter.texts()[0].startsWith(told)) << app.prompter.texts()[0].toStdString();
        EXPECT_TRUE(ReadWholeFile(path).value_or("") == before) << "the settings file was changed";
        EXPECT_TRUE(dlg->isVisible());
        EXPECT_FALSE(dlg->closedByOK());
        EXPECT_FALSE(StartWindowExists());
        EXPECT_EQ(get("Club", "Name"), "Before");
    }

    app.prompter.clear();
    // The same click that failed in the loop now succeeds; the stored name is "Oxford BC" and not
    // "Imported", so nothing of the failed import remained.
    QTest::mouseClick(dlg->findChild<QPushButton *>("cmdOK"), Qt::LeftButton);
    EXPECT_TRUE(app.prompter.texts().isEmpty()) << app.prompter.texts().join("|").toStdString();
    EXPECT_TRUE(dlg->closedByOK());
    EXPECT_EQ(get("Club", "Name"), "Oxford BC");
    EXPECT_EQ(get("Club", "Trav"), "1");
}

// Runs the test once for each fault; SettingsFaultName supplies the names shown for the cases.
INSTANTIATE_TEST_SUITE_P(Options_, OptionsNotSaved,
                         ::testing::Values(SettingsFault::LockHeld, SettingsFault::DiskFull), SettingsFaultName);

// Options stored, but the settings export that keeps the club's copy of
// them cannot be written: OK says so, and closes, the options in force.
TEST_F(Options_, OkTellsOfAnExportThatFailed)
{
    // A folder with the export's name cannot be opened for writing, so the export fails while the
    // settings file stays writable.
    ASSERT_TRUE(QDir().mkpath(SettingsExportPath()));  // a folder where the export would go
    auto dlg = open();
    type(dlg->findChild<QLineEdit *>("txtClubName"), "Oxford BC");
    QTest::mouseClick(dlg->findChild<QPushButton *>("cmdOK"), Qt::LeftButton);
    ASSERT_EQ(app.prompter.texts().size(), 1) << app.prompter.texts().join("|").toStdString();
    EXPECT_TRUE(app.prompter.texts()[0].startsWith("Settings could not be saved\r\n"))
        << app.prompter.texts()[0].toStdString();
    EXPECT_TRUE(app.prompter.texts()[0].endsWith(" : line 2")) << app.prompter.texts()[0].toStdString();
    // A failed export does not undo the OK: the options were stored before it, so the window
    // closes, unlike when the settings file itself cannot be written.
    EXPECT_TRUE(dlg->closedByOK());
    EXPECT_EQ(get("Club", "Name"), "Oxford BC");
}
