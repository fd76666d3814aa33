// The main window, driven through its named controls.
#include "shellfixture.h"

#include "activewindow.h"
#include "members/membersfile.h"
#include "shell/shellhooks.h"
#include "shell/ui/optionsdialog.h"
#include "shell/ui/startup.h"
#include "core/safefile.h"
#include "settingsfaults.h"

#include <QCheckBox>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTextBrowser>
#include <QTest>
#include <QTimer>

namespace {

// Opens the real main window on a prepared club and works its buttons and boxes, then looks at the
// prompts, the stored settings and the session. The fixture gives it ten members and saves the
// shell hooks, which decide both which commands are enabled and what they start. Options, power
// status and hooks that enable a command must be set before openMain(), because the window takes
// them in as it opens; to see a change, a test discards the window and opens another. Modal
// windows are answered by a timer queued before the call that opens them.
class MainWin : public ShellTest {
protected:
    void SetUp() override
    {
        ShellTest::SetUp();
        ReadSettings();
        saved = TheShellHooks();
        auto &m = TheMembers();
        m.NumMembers = 10;
        // The blank entry 0 lets a member's number serve directly as the index.
        m.MemberNames = QStringList{""};
        // Member 5 gets a single space, for the case of a row without a usable name.
        for (int i = 1; i <= 10; ++i)
            m.MemberNames << (i == 5 ? QString(" ") : QString("Member %1").arg(i));
        // The two parts are joined as they stand, giving "1.0.00" in the title and the version
        // label.
        Shell().AppVersion = "1.0";
        Shell().AppRevision = ".00";
    }
    void TearDown() override
    {
        TheShellHooks() = saved;
        // The members table is global, so the ten test members must not reach the next test.
        TheMembers() = MembersTable();
        ShellTest::TearDown();
    }
    // Shows the one shared main window and makes it active, which the key presses in the tests
    // rely on. Do not use the pointer after DiscardMainWindow().
    MainWindow *openMain()
    {
        MainWindow *w = ShowMainWindow();
        EXPECT_TRUE(ShowActive(w));
        return w;
    }
    // The main window of a club that asks for the director's and the
    // scorer's names before a new session, the scorer set to type "3" and
    // "Chris"; a new session's set-up does nothing.
    MainWindow *openMainAskingNames()
    {
        // Without movement files the new-session command stops with a message before it asks for
        // names.
        app.seed("movement");
        TheShellHooks().newSingleSession = [](QWidget *) {};
        Options().TDNameShow = -1;
        Options().UserNameShow = -1;
        // Replies are used up in the order of the questions: the director's first, then the
        // scorer's.
        app.prompter.type(QString("3"));
        app.prompter.type(QString("Chris"));
        return openMain();
    }
    ShellHooks saved;
};

}  // namespace

TEST_F(MainWin, LoadShowsTheClubVersionAndNameBoxes)
{
    // The ampersand must appear as typed; the plain text format also keeps markup in a club name
    // from being interpreted.
    Options().ClubName = "Smith & Jones BC";
    Options().UserNameShow = -1;
    Options().TDNameShow = 0;
    Options().UserName = "Pat";
    MainWindow *w = openMain();
    EXPECT_EQ(w->windowTitle(), "Talvidor (ostwyn teams) version 1.0.00");
    EXPECT_EQ(w->findChild<QLabel *>("lblVer")->text(), "Version 1.0.00");
    EXPECT_EQ(w->findChild<QLabel *>("lblClub")->text(), "Smith & Jones BC");
    EXPECT_EQ(w->findChild<QLabel *>("lblClub")->textFormat(), Qt::PlainText);
    EXPECT_TRUE(w->findChild<QGroupBox *>("fraUser")->isVisible());
    EXPECT_FALSE(w->findChild<QGroupBox *>("fraTD")->isVisible());
    EXPECT_EQ(w->findChild<QLineEdit *>("txtUser")->text(), "Pat");
    EXPECT_EQ(session.LastTeamsMethod, 1);
    EXPECT_EQ(session.T8Captions[2], "Cross-Imp");
    // Neither a battery warning nor an opening message may come up on a normal start.
    EXPECT_TRUE(app.prompter.texts().isEmpty());
}

TEST_F(MainWin, CommandsWithoutTheirWindowsStayDisabled)
{
    MainWindow *w = openMain();
    // No hooks are set yet, so these four have nothing to open; Options and Stop do not depend on
    // a hook.
    for (const char *name : {"cmdNew", "cmdOld", "cmdMembers", "cmdEmail"})
        EXPECT_FALSE(w->findChild<QPushButton *>(name)->isEnabled()) << name;
    EXPECT_TRUE(w->findChild<QPushButton *>("cmdOptions")->isEnabled());
    EXPECT_TRUE(w->findChild<QPushButton *>("cmdStop")->isEnabled());
    // The buttons are enabled as the window opens, so hooks set now show only in a new window.
    DiscardMainWindow();
    int members = 0;
    TheShellHooks().openMembers = [&](QWidget *) { ++members; };
    TheShellHooks().newSingleSession = [](QWidget *) {};
    w = openMain();
    EXPECT_TRUE(w->findChild<QPushButton *>("cmdMembers")->isEnabled());
    EXPECT_TRUE(w->findChild<QPushButton *>("cmdNew")->isEnabled());
    QTest::mouseClick(w->findChild<QPushButton *>("cmdMembers"), Qt::LeftButton);
    EXPECT_EQ(members, 1);
}

TEST_F(MainWin, NewSessionSetsTheSessionUpAndCallsTheSetUp)
{
    app.seed("movement");
    int calls = 0;
    // The checks sit inside the hook because the session has to be ready at the moment the set-up
    // starts, not just afterwards.
    TheShellHooks().newSingleSession = [&](QWidget *parent) {
        ++calls;
        EXPECT_EQ(parent, TheMainWindow());
        EXPECT_EQ(session.NumSessions, 1);
        EXPECT_EQ(session.NumSections, 1);
        EXPECT_EQ(session.CurSession, 1);
        EXPECT_EQ(session.NewSession, -1);
        EXPECT_EQ(session.Cancelled, 0);
        EXPECT_EQ(session.SessionDate, QDate(2026, 12, 14));
        // Acts as a user who backs out; the main window must clear this again, as the last check
        // shows.
        session.Cancelled = -1;  // the user went back
    };
    // Leftovers of an earlier session that the command has to reset before it calls the hook.
    session.NumSessions = 2;
    session.WeightedCount = 3;
    session.Cancelled = -1;
    MainWindow *w = openMain();
    QTest::mouseClick(w->findChild<QPushButton *>("cmdNew"), Qt::LeftButton);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(session.WeightedCount, 0);
    EXPECT_EQ(session.Cancelled, 0);
}

TEST_F(MainWin, NewSessionNeedsMovementsAndLeavesAllWhenTheControlSoftwareStays)
{
    int calls = 0;
    TheShellHooks().newSingleSession = [&](QWidget *) { ++calls; };
    MainWindow *w = openMain();
    // No movements are seeded yet, so the command refuses and the hook is not reached.
    QTest::mouseClick(w->findChild<QPushButton *>("cmdNew"), Qt::LeftButton);
    EXPECT_EQ(app.prompter.texts(), QStringList{"No movements available for this number of tables"});
    EXPECT_EQ(calls, 0);
    // No to closing the control software changes nothing.
    app.seed("movement");
    QString asked;
    // Set while the window is already open: unlike the enabling of buttons, this hook is looked up
    // at the click. Returning false means that the control software stays open.
    TheShellHooks().closeControlSoftware = [&](const QString &prompt) {
        asked = prompt;
        return false;
    };
    session.NumSessions = 2;
    session.WeightedCount = 4;
    QTest::mouseClick(w->findChild<QPushButton *>("cmdNew"), Qt::LeftButton);
    EXPECT_EQ(calls, 0);
    // The question comes before the session is reset, so a refusal keeps the old values.
    EXPECT_EQ(session.NumSessions, 2);
    EXPECT_EQ(session.WeightedCount, 4);
    EXPECT_EQ(asked, "Talvidor cannot create a new session whilst the Bridgemate Control Software is running\r\n\r\n"
                     "Please confirm that it is ok to close the program\r\nand that you want to start a new session");
}

TEST_F(MainWin, MissingNamesAreAskedForBeforeANewSession)
{
    MainWindow *w = openMainAskingNames();
    QTest::mouseClick(w->findChild<QPushButton *>("cmdNew"), Qt::LeftButton);
    EXPECT_EQ(app.prompter.texts(), (QStringList{"Director's name or CLUB NUMBER (optional)",
                                                 "Scorer's name or CLUB NUMBER (optional)"}));
    // The typed "3" is looked up as a member number, while "Chris" is kept as a name.
    EXPECT_EQ(w->findChild<QLineEdit *>("txtTD")->text(), "Member 3");
    EXPECT_EQ(get("Club", "TDName"), "Member 3");
    EXPECT_EQ(get("Club", "UserName"), "Chris");
    // The director's name goes to the session as well as to the settings.
    EXPECT_EQ(session.TDName, "Member 3");
}

// The two names asked for before a new session when another program holds
// the settings file: told once, naming the file and the cause, and neither
// stored.
TEST_F(MainWin, MissingNamesNotStoredAreToldOnce)
{
    if (SettingsLockHolder::HoldIfAsked())
        return;
    MainWindow *w = openMainAskingNames();
    const QString path = store->fileName(store->appName());
    // Kept to compare byte for byte later; a settings file that does not exist counts as empty.
    const QByteArray before = ReadWholeFile(path).value_or("");
    QString told;
    {
        // The block limits the fault to the click. It has ended before the file is read again
        // below.
        InjectedSettingsFault fault(SettingsFault::LockHeld, *store);
        told = fault.told("frmMain");
        QTest::mouseClick(w->findChild<QPushButton *>("cmdNew"), Qt::LeftButton);
    }
    const QStringList texts = app.prompter.texts();
    // Two questions and one message: both names fail to be stored, yet the user is told once.
    ASSERT_EQ(texts.size(), 3) << texts.join("|").toStdString();
    EXPECT_TRUE(texts[2].startsWith(told)) << texts[2].toStdString();
    EXPECT_TRUE(ReadWholeFile(path).value_or("") == before) << "the settings file was changed";
}

TEST_F(MainWin, MemberNumbersTypedIntoANameBox)
{
    Options().UserNameShow = -1;
    // With ten members, 12 is out of range and -2 is no member, so both clear the box. 0 stays as
    // typed, 2.5 finds member 2, and 10 is the last valid number.
    struct Case {
        const char *typed;
        const char *result;
    } cases[] = {
        {"12", ""}, {"3", "Member 3"}, {"0", "0"}, {"Ann Smith", "Ann Smith"},
        {"5", ""},  // a member row without a name
        {"-2", ""}, {"2.5", "Member 2"}, {"10", "Member 10"},
    };
    MainWindow *w = openMain();
    auto *box = w->findChild<QLineEdit *>("txtUser");
    for (const auto &c : cases) {
        box->setFocus();
        box->clear();
        QTest::keyClicks(box, c.typed);
        // Return completes the entry: the number is replaced by the name and the result is stored.
        QTest::keyClick(box, Qt::Key_Return);
        EXPECT_EQ(box->text(), c.result) << c.typed;
        // A refused number is stored as an empty name, so the name from the case before does not
        // survive.
        EXPECT_EQ(get("Club", "UserName"), c.result) << c.typed;
    }
}

TEST_F(MainWin, ADoubleQuoteIsRefusedWithABeep)
{
    Options().TDNameShow = -1;
    MainWindow *w = openMain();
    auto *box = w->findChild<QLineEdit *>("txtTD");
    box->setFocus();
    // The quote is dropped as it is typed and the letters around it are kept.
    QTest::keyClicks(box, "Jo\"e");
    EXPECT_EQ(box->text(), "Joe");
    EXPECT_EQ(app.prompter.beeps, 1);
}

TEST_F(MainWin, BatteryWarning)
{
    using M = PowerStatus::Mains;
    // Only Offline warns; Unknown is treated like mains power. The charge line appears for 40 but
    // not for 100 or 255.
    struct Case {
        M mains;
        int percent;
        const char *message;  // nullptr: none
    } cases[] = {
        {M::Online, 50, nullptr},
        {M::Unknown, 50, nullptr},
        {M::Offline, 100, "Please be aware that the laptop is not plugged in to the mains."},
        {M::Offline, 255, "Please be aware that the laptop is not plugged in to the mains."},
        {M::Offline, 40,
         "Please be aware that the laptop is not plugged in to the mains.\r\n\r\nBattery is 40% charged"},
    };
    for (const auto &c : cases) {
        app.prompter.clear();
        // Must be set before the window opens, since the warning is given during opening. The old
        // window is therefore discarded for each case.
        power.value = {c.mains, c.percent};
        DiscardMainWindow();
        openMain();
        if (c.message) {
            ASSERT_EQ(app.prompter.shown.size(), 1u);
            EXPECT_EQ(app.prompter.shown[0].text, c.message);
            EXPECT_EQ(app.prompter.shown[0].icon, Icon::Critical);
        } else {
            EXPECT_TRUE(app.prompter.texts().isEmpty());
        }
    }
}

TEST_F(MainWin, EscapeAndTheCloseBoxAskBeforeEnding)
{
    // With automatic shut-down off, the exit question is the only one asked.
    Options().AutoShutDown = 0;
    MainWindow *w = openMain();
    ASSERT_TRUE(QTest::qWaitForWindowActive(w));
    app.prompter.answer(Answer::No);
    QTest::keyClick(w, Qt::Key_Escape);
    EXPECT_EQ(app.prompter.texts(), QStringList{"Confirm that you wish to exit Talvidor"});
    EXPECT_TRUE(w->isVisible());
    app.prompter.answer(Answer::No);
    // After No the window must refuse the close event and stay visible.
    w->close();
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(app.prompter.texts().size(), 2);
    app.prompter.answer(Answer::Yes);
    // Called directly and not through a click, because an exception must not pass through Qt's
    // event delivery.
    EXPECT_THROW(w->cmdStop_Click(), ProgramEnded);
}

TEST_F(MainWin, OpeningMessage)
{
    Options().OpeningMessage = -1;
    Options().OpeningFile = app.dataFolder() + "/news.rtf";
    // The option is on but the file does not exist yet, so opening warns and shows no message
    // window.
    openMain();
    EXPECT_EQ(app.prompter.texts(),
              QStringList{"Cannot find your opening message file:\r\n" + app.dataFolder() +
                          "/news.rtf\r\n\r\nClick on Options and change the option to show a message\r\n"
                          "or browse for an existing file"});
    DiscardMainWindow();
    QFile f(app.dataFolder() + "/news.rtf");
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\f0 Tonight: \\b pairs\\b0  final\\par}");
    f.close();
    QString shown;
    // openMain() blocks while the message is shown, so the timer reads the text and clicks OK from
    // inside that window's event loop.
    QTimer::singleShot(0, [&] {
        for (QWidget *top : QApplication::topLevelWidgets())
            if (top->objectName() == "frmMess" && top->isVisible()) {
                shown = top->findChild<QTextBrowser *>("rtf")->toPlainText();
                QTest::mouseClick(top->findChild<QPushButton *>("cmdOK"), Qt::LeftButton);
            }
    });
    app.prompter.clear();
    openMain();
    // Of the two spaces after \b0 the first ends the control word, so one is left before "final".
    // Trimming takes off what the closing \par adds.
    EXPECT_EQ(shown.trimmed(), "Tonight: pairs final");
    EXPECT_TRUE(app.prompter.texts().isEmpty());
}

TEST_F(MainWin, OptionsOpensTheClubOptionsAndRefreshes)
{
    MainWindow *w = openMain();
    int fromMain = 0;
    QTimer::singleShot(0, [&] {
        for (QWidget *top : QApplication::topLevelWidgets())
            if (auto *dlg = qobject_cast<OptionsDialog *>(top); dlg && dlg->isVisible()) {
                // Can only be caught while the dialog is open: it is -1 then and back to 0 once
                // the dialog has closed.
                fromMain = Shell().OptionsFromMain;
                dlg->findChild<QLineEdit *>("txtClubName")->setText("New Name BC");
                dlg->findChild<QCheckBox *>("chkTDNameShow")->setChecked(true);
                QTest::mouseClick(dlg->findChild<QPushButton *>("cmdOK"), Qt::LeftButton);
            }
    });
    QTest::mouseClick(w->findChild<QPushButton *>("cmdOptions"), Qt::LeftButton);
    EXPECT_EQ(fromMain, -1);
    EXPECT_EQ(Shell().OptionsFromMain, 0);
    // The same window shows the new name and the director's box, so the options are taken in again
    // after OK without reopening it.
    EXPECT_EQ(w->findChild<QLabel *>("lblClub")->text(), "New Name BC");
    EXPECT_TRUE(w->findChild<QGroupBox *>("fraTD")->isVisible());
}
