// The members window's handicap menu and NGS panel, the handicap settings
// dialog and the session chooser, driven through their named controls.
#include "../membersfixture.h"
#include "../pastsessions.h"
#include "activewindow.h"
#include "core/codec.h"
#include "core/safefile.h"
#include "core/scrambler.h"
#include "core/settingsstore.h"
#include "filesizelimit.h"
#include "members/handicapcalc.h"
#include "members/handicapsettings.h"
#include "members/ngsgrades.h"
#include "members/ui/handicapcalcdialog.h"
#include "members/ui/handicapchooser.h"
#include "members/ui/memberswindow.h"
#include "members/ui/ngspanel.h"
#include "platform/http.h"
#include "settingsfaults.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// Drives the members window's handicap commands and NGS panel, the settings dialog and the session
// chooser, and checks the grid, files, messages and reports. A test sets its options and saves its
// members before open builds the window. Callbacks such as showHandiCalc and showChooser take the
// place of dialogs, questions are answered from a queue filled beforehand, and web answers come
// from a recorder. An accepted run carries the new handicaps back to whoever opened the dialog,
// and the grid changes without the members file being written. Settings, options and the web
// pointer are shared, so TearDown puts them back.
struct HandicapWindows : ::testing::Test, MembersFileFixture {
    SettingsStore store{app.settingsFolder()};
    // Tests change the options in place, so a copy is taken before SetUp for TearDown to put back.
    ClubOptions savedOptions = Options();
    std::unique_ptr<MembersWindow> w;

    void SetUp() override
    {
        store.setAppName(SettingsStore::AppNameFor(app.dataFolder()));
        App().settings = &store;
    }
    void TearDown() override
    {
        // The window goes first, while the settings and options it was opened with are still
        // there.
        w.reset();
        Options() = savedOptions;
        App().settings = nullptr;
        App().http = nullptr;
    }
    // Options and members must be in place before this call: whether the NGS commands show, for
    // one, depends on Affiliated.
    void open()
    {
        w = std::make_unique<MembersWindow>();
        w->show();
        QApplication::processEvents();
    }
    // Finds the row by membership number, so the answer does not depend on the grid's order; "?"
    // means that no row has the number.
    QString hcap(int number)
    {
        for (int r = 1; r <= w->grid().rowCount(); ++r)
            if (w->grid().membershipNumber(r) == number)
                return w->grid().cell(r, GridCol::Handicap);
        return "?";
    }
};

TEST_F(HandicapWindows, MenuCommandsChangeTheGridOnly)
{
    SaveAndLoad(MakeTable(4, {{"", "Ann", "Lee", "", "", "", "3"}, {"", "Wu", "Li"}, {"", "Bob", "Ray"}}));
    const QByteArray file = *ReadWholeFile(path());
    open();
    for (const char *name : {"mnuHandiClear", "mnuHandiDNQ", "mnuHandiCalc", "mnuHandiSave", "mnuHandiRead"})
        EXPECT_TRUE(w->findChild<QAction *>(name)->isEnabled()) << name;
    EXPECT_FALSE(w->findChild<QAction *>("mnuHandiNGS")->isVisible());  // not affiliated

    // Ann's handicap is left alone and Bob's empty one becomes -50. Wu Li stays empty here but
    // gets the mark after the accepted calculation below, so the two commands do not mark by the
    // same rule.
    w->findChild<QAction *>("mnuHandiDNQ")->trigger();
    EXPECT_EQ(hcap(1), "3");
    EXPECT_EQ(hcap(2), "");
    EXPECT_EQ(hcap(3), "-50");
    EXPECT_TRUE(w->MembersChanged);

    // A calculation that was not accepted changes nothing.
    QList<Value> seenOld;
    bool accept = false;
    // Takes the place of the settings dialog. The old handicaps are indexed by membership number,
    // with Ann's 3 at index 1. An accepted run brings one result, -1.5 for member 3, and HandiDNQ
    // set to -1 turns the members without a result into non-qualifiers.
    w->showHandiCalc = [&](QWidget *, const QList<Value> &old, HandicapRun &run, HandiSettings &h) {
        seenOld = old;
        if (!accept)
            return false;
        HandiResult r;
        r.Memb1 = 3;
        r.NewHandicap = Value(-1.5);
        run.HandiResults = {r};
        h.HandiDNQ = -1;
        return true;
    };
    // The DNQ command has already set the flag; cleared here, it shows what the cancelled
    // calculation does.
    w->MembersChanged = false;
    w->findChild<QAction *>("mnuHandiCalc")->trigger();
    EXPECT_EQ(seenOld.value(1), Value("3"));
    EXPECT_EQ(hcap(3), "-50");
    EXPECT_FALSE(w->MembersChanged);
    accept = true;
    w->findChild<QAction *>("mnuHandiCalc")->trigger();
    EXPECT_EQ(hcap(3), "-1.5");
    EXPECT_EQ(hcap(1), "-50");
    EXPECT_EQ(hcap(2), "-50");
    EXPECT_TRUE(w->MembersChanged);

    // Saved outside the "Handicaps" folder only after the warning's OK.
    const QString outside = app.dataFolder() + "/elsewhere.csv";
    w->chooseSaveFile = [&](QWidget *, const QString &) { return outside; };
    app.prompter.answer(Answer::Cancel);
    w->findChild<QAction *>("mnuHandiSave")->trigger();
    EXPECT_TRUE(app.prompter.lastText().startsWith("Warning - you should normally save handicaps to \r\n"));
    EXPECT_FALSE(QFile::exists(outside));
    // The same command again, this time with no Cancel waiting, goes through and writes the file.
    w->findChild<QAction *>("mnuHandiSave")->trigger();
    // Member 4 has neither name, so the space that joins them is all that is written.
    EXPECT_EQ(*ReadWholeFile(outside), "1,\"Ann Lee\",\"-50\"\r\n2,\"Wu Li\",\"-50\"\r\n3,\"Bob Ray\",\"-1.5\"\r\n"
                                       "4,\" \",\"-50\"\r\n");
    EXPECT_TRUE(QDir(app.dataFolder() + "/Handicaps").exists());

    // Emptied first, so that the -1.5 found afterwards can have come from the file alone.
    w->findChild<QAction *>("mnuHandiClear")->trigger();
    EXPECT_EQ(hcap(3), "");
    w->chooseOpenFile = [&](QWidget *, const QString &) { return outside; };
    w->findChild<QAction *>("mnuHandiRead")->trigger();
    EXPECT_EQ(hcap(3), "-1.5");
    EXPECT_EQ(*ReadWholeFile(path()), file);  // the members file waits for Save
}

TEST_F(HandicapWindows, NgsHandicapsAskBeforeTheyReachTheGrid)
{
    Options().Affiliated = -1;
    SaveAndLoad(MakeTable(2, {{"", "Ann", "Lee", "", "", "", "", "", "", "", "", "51.5"}, {"", "Bob", "Ray"}}));
    open();
    EXPECT_TRUE(w->findChild<QAction *>("mnuHandiNGS")->isVisible());
    // The questions are answered in the order they are asked. The first round opens the report and
    // leaves the grid alone; the second declines the report and still updates, so neither answer
    // decides the other.
    app.prompter.answer(Answer::Yes);  // see the report
    app.prompter.answer(Answer::No);   // but do not update
    w->findChild<QAction *>("mnuHandiNGS")->trigger();
    EXPECT_EQ(app.prompter.shown[0].text, "1 handicaps have been calculated\nThere is no NGS information for 1 "
                                          "members\n\nWould you like to see the handicaps?");
    EXPECT_EQ(app.outside.opened, QStringList({app.dataFolder() + "/QVh1.txt"}));
    EXPECT_EQ(hcap(1), "");
    app.prompter.answer(Answer::No);
    app.prompter.answer(Answer::Yes);
    w->findChild<QAction *>("mnuHandiNGS")->trigger();
    EXPECT_EQ(hcap(1), "-1");
    EXPECT_TRUE(w->MembersChanged);
}

// On a full disk the handicaps file keeps what it held, and the reports are
// neither opened nor said to be written: the user is told of each failure.
TEST_F(HandicapWindows, AFullDiskKeepsTheHandicapsFileAndReportsTheReports)
{
    // When this returns true the test ends here, and the steps below are left to the run in which
    // it returns false.
    if (RunInLimitedChild())
        return;
    Options().Affiliated = -1;
    Options().P2PClub = "12345";
    SavePastSession(MakePastSession({2026, 11, 2}, PlayerRows({{"Ann Lee", "Hal Jude"}})));
    QList<QStringList> rows = {{"", "Ann", "Lee", "", "", "", "1", "123", "", "", "", "51.5"},
                               {"", "Hal", "Jude"},
                               {"", "Bob", "Ray", "", "", "", "4"}};
    // Seven more members make the list too long for the limit below: a line such as 4,"Member
    // 4","1" takes 18 bytes with its line end, so four of them already pass 64.
    for (int n = 4; n <= 10; ++n)
        rows << QStringList{"", "Member", QString::number(n), "", "", "", QString::number(n % 3)};
    SaveAndLoad(MakeTable(10, rows));
    const QString list = app.dataFolder() + "/Handicaps/club.csv";
    QDir().mkpath(app.dataFolder() + "/Handicaps");
    // The old content is 302 bytes, itself beyond the limit, so it could not be put back once
    // overwritten; it has to stay untouched.
    WriteBytes(list, QByteArray(300, 'h') + "\r\n");
    const QByteArray before = *ReadWholeFile(list);
    open();
    w->chooseSaveFile = [&](QWidget *, const QString &) { return list; };
    RecordingHttp http;
    App().http = &http;
    RecordingHttp::Canned club;
    club.body = "<r><response><Member><ebu>123</ebu><forenames>Ann</forenames><surname>Lee</surname>"
                "<grade>44</grade></Member></response></r>";
    http.serve(NgsSiteAddress() + "/members/api/api.php?uid=00012345&pw=pw&cm=all", club);
    HandiSettings h;
    h.HandiDateRange = {"01/11/2026", "07/11/2026"};
    h.HandiRound = 1;
    h.HandiMinCount = 1;
    h.HandiSessions[1][2] = true;
    // The old handicaps are indexed by membership number: member 1 has 1, member 3 has 4, and the
    // entry at 0 belongs to nobody.
    HandicapChooser chooser(h, {Value(), Value("1"), Value(), Value("4")}, TheMembers());
    {
        // The limit of 64 bytes holds to the end of this block. The files the test itself needs,
        // such as the members file and the past session, are written before it.
        FileSizeLimit limit(64);
        w->findChild<QAction *>("mnuHandiSave")->trigger();
        EXPECT_TRUE(*ReadWholeFile(list) == before) << "the handicaps file was changed";
        EXPECT_EQ(app.prompter.texts(), QStringList{"File too large"});

        app.prompter.clear();
        app.prompter.answer(Answer::Yes);  // see the handicaps
        app.prompter.answer(Answer::Yes);  // go on after the report
        app.prompter.answer(Answer::No);   // do not update
        w->findChild<QAction *>("mnuHandiNGS")->trigger();
        // Question, failure, question: a report that could not be written does not stop the user
        // from deciding on the update.
        ASSERT_EQ(app.prompter.texts().size(), 3);
        EXPECT_TRUE(app.prompter.texts()[1].startsWith("frmMembers\r\nFile too large for file " + app.dataFolder() +
                                                       "/QVh1.txt\r\nError no. 61\r\n"))
            << app.prompter.texts()[1].toStdString();

        app.prompter.clear();
        app.prompter.answer(Answer::Yes);  // see the handicaps
        app.prompter.answer(Answer::Yes);  // go on after the report
        app.prompter.answer(Answer::No);   // do not update
        chooser.cmdOK->click();
        ASSERT_EQ(app.prompter.texts().size(), 3);
        EXPECT_TRUE(app.prompter.texts()[1].startsWith("frmHandiChoose\r\nFile too large for file " +
                                                       app.dataFolder() + "/QVh1.txt\r\nError no. 61\r\n"))
            << app.prompter.texts()[1].toStdString();

        app.prompter.clear();
        w->setCurrentCell(1, 2);
        w->findChild<QPushButton *>("cmdNGSinfo")->click();
        w->fraNGS->txtPassword->setText("pw");
        // Even unticked, the box leads to a settings write, which is why a message about the
        // settings file comes before the one about the report.
        w->fraNGS->chkRemember->setChecked(false);
        w->fraNGS->cmdNGSall->click();
        // The password's setting is not saved either: the lock that guards the
        // settings file against other programs needs a file larger than that,
        // and says why it could not be made.
        ASSERT_EQ(app.prompter.texts().size(), 2);
        EXPECT_TRUE(app.prompter.texts()[0].startsWith("ModTalvidor\r\nFile too large for file " +
                                                       store.fileName(store.appName()) + "\r\nError no. 61\r\n"))
            << app.prompter.texts()[0].toStdString();
        EXPECT_TRUE(app.prompter.texts()[1].startsWith("frmMembers\r\nFile too large for file " + app.dataFolder() +
                                                       "/QV3.txt\r\nError no. 61\r\n"))
            << app.prompter.texts()[1].toStdString();
    }
    EXPECT_TRUE(app.outside.opened.isEmpty());
    EXPECT_FALSE(QFile::exists(app.dataFolder() + "/QVh1.txt"));
    EXPECT_FALSE(QFile::exists(app.dataFolder() + "/QV3.txt"));
}

TEST_F(HandicapWindows, NgsPanelOpensOnTheRowAndKeepsThePasswordOnlyWhenAsked)
{
    Options().Affiliated = -1;
    Options().P2PClub = "12345";
    SaveAndLoad(MakeTable(2, {{"", "Ann", "Lee", "", "", "", "", "123"}, {"", "Bob", "Ray"}}));
    open();
    auto *button = w->findChild<QPushButton *>("cmdNGSinfo");
    ASSERT_TRUE(button->isVisible());
    ASSERT_TRUE(button->isEnabled());
    // Bob has no EBU number, so the single request is not offered for him.
    w->setCurrentCell(2, 2);
    button->click();
    NgsPanel *panel = w->fraNGS;
    EXPECT_TRUE(panel->isVisible());
    EXPECT_EQ(panel->lblEBU->text(), "no number");
    EXPECT_FALSE(panel->cmdNGS1->isEnabled());
    EXPECT_EQ(panel->fraNGS1->title(), "NGS info for #2 Bob Ray");
    w->setCurrentCell(1, 2);
    // Pressing the button again while the panel is open moves it to the current row.
    button->click();
    EXPECT_EQ(panel->lblEBU->text(), "123");
    EXPECT_TRUE(panel->cmdNGS1->isEnabled());
    EXPECT_EQ(panel->txtEBUno->text(), "12345");
    EXPECT_FALSE(panel->cmdNGSall->isEnabled());  // no password yet
    panel->txtPassword->setText("s&cret");
    EXPECT_TRUE(panel->cmdNGSall->isEnabled());
    // The club request needs more than a password: with the four digits 1234 as club number it is
    // switched off again.
    panel->txtEBUno->setText("1234");
    EXPECT_FALSE(panel->cmdNGSall->isEnabled());
    panel->txtEBUno->setText("12345");

    RecordingHttp http;
    App().http = &http;
    RecordingHttp::Canned one;
    one.body = "<r><response><grade>44</grade><gradeband>Nine</gradeband></response></r>";
    http.serve(NgsSiteAddress() + NgsMemberPath(123), one);
    panel->cmdNGS1->click();
    EXPECT_EQ(w->grid().cell(1, GridCol::Grade), "44");
    EXPECT_EQ(panel->lstNGSinfo->item(0)->text(), "grade : 44");
    EXPECT_TRUE(w->MembersChanged);

    // Not remembered: nothing stored. Remembered: stored scrambled.
    RecordingHttp::Canned club;
    club.body = "<r><response><status>none</status></response></r>";
    http.serve(NgsSiteAddress() + "/members/api/api.php?uid=00012345&pw=s%26cret&cm=all", club);
    panel->chkRemember->setChecked(false);
    // The club's answer has no Member, so no grades arrive in either run; whether the password is
    // kept depends on the tick.
    panel->cmdNGSall->click();
    EXPECT_EQ(app.prompter.lastText(), "No members found");
    EXPECT_EQ(store.read("P2P", "PW"), "");
    panel->chkRemember->setChecked(true);
    panel->cmdNGSall->click();
    const QString stored = store.read("P2P", "PW");
    EXPECT_TRUE(stored.startsWith("||*||"));
    EXPECT_FALSE(stored.contains("s&cret"));
    EXPECT_EQ(UnscrambleSetting(stored), "s&cret");
    // Opened again, the panel fills in the password from the settings and ticks the box.
    button->click();
    EXPECT_EQ(panel->txtPassword->text(), "s&cret");
    EXPECT_TRUE(panel->chkRemember->isChecked());

    http.online = false;
    panel->cmdNGS1->click();
    EXPECT_EQ(app.prompter.lastText(), "You must connect to the internet first");
    panel->cmdDone->click();
    EXPECT_FALSE(panel->isVisible());
}

TEST_F(HandicapWindows, SettingsDialogChecksAndAcceptsOnlyAnAcceptedCalculation)
{
    HandicapCalcDialog d({}, TheMembers());
    ASSERT_TRUE(ShowActive(&d));
    EXPECT_EQ(d.windowTitle(), "Handicaps");
    EXPECT_EQ(d.txtRange[0]->text(), "-5");
    EXPECT_EQ(d.txtRange[1]->text(), "5");
    EXPECT_EQ(d.txtRound->text(), "0.1");
    EXPECT_EQ(d.txtCount->text(), "5");
    EXPECT_EQ(d.txtFactor->text(), "1");
    EXPECT_TRUE(d.optBy[0]->isChecked());
    EXPECT_EQ(d.lblEgRound->text(), "5.70");

    d.txtRange[0]->setFocus();
    d.txtRange[0]->selectAll();
    // A plus sign is refused with a beep and leaves the selection, so the -3 typed next replaces
    // the old -5.
    QTest::keyClicks(d.txtRange[0], "+");
    EXPECT_EQ(app.prompter.beeps, 1);
    QTest::keyClicks(d.txtRange[0], "-3");
    // The Delete key edits the box, as Backspace does: its text, the control
    // character DEL as the X11 keyboard gives it, is no character typed.
    QTest::keyClick(d.txtRange[0], Qt::Key_Home);
    QTest::sendKeyEvent(QTest::Click, d.txtRange[0], Qt::Key_Delete, QString(QChar(0x7f)), Qt::NoModifier);
    EXPECT_EQ(d.txtRange[0]->text(), "3");
    EXPECT_EQ(app.prompter.beeps, 1);
    QTest::keyClicks(d.txtRange[0], "-");
    EXPECT_EQ(d.txtRange[0]->text(), "-3");
    QTest::keyClick(d.txtRange[0], Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), d.txtRange[1]);
    d.txtRound->setText("0.25");
    d.txtRound->setFocus();
    QTest::keyClick(d.txtRound, Qt::Key_Return);
    // Return redraws the example: 5.75 is 23 quarters, whereas 5.70 is no multiple of 0.25.
    EXPECT_EQ(d.lblEgRound->text(), "5.75");
    d.txtRound->setText("2");
    QTest::keyClick(d.txtRound, Qt::Key_Return);
    EXPECT_EQ(app.prompter.lastText(), "Rounding must be between 0.01 and 1");
    d.txtRound->setText("0.25");
    QTest::keyClick(d.txtRound, Qt::Key_Return);

    int shown = 0;
    bool acceptRun = false;
    // Takes the place of the session chooser and checks, at each call, that the settings typed
    // above have reached it. Its return value says whether the user accepted, and a result goes
    // into the run only then.
    d.showChooser = [&](const HandiSettings &h, HandicapRun &run) {
        ++shown;
        EXPECT_EQ(h.HandiRange[0], -3);
        EXPECT_DOUBLE_EQ(h.HandiRound, 0.25);
        EXPECT_TRUE(h.HandiSessions[2][2]);
        if (acceptRun)
            run.HandiResults = {HandiResult{}};
        return acceptRun;
    };
    // The checks stop at the first problem: the start date, then the order of the dates, then the
    // sessions. A range of one day is valid, since with 01/11/2026 at both ends the next complaint
    // is about the sessions.
    d.cmdOK->click();
    EXPECT_EQ(app.prompter.lastText(), "Please enter a valid start date");
    d.txtDate[0]->setText("01/11/2026");
    d.txtDate[1]->setText("31/10/2026");
    d.cmdOK->click();
    EXPECT_EQ(app.prompter.lastText(), "The end date must be after the start date");
    d.txtDate[1]->setText("01/11/2026");
    d.cmdOK->click();
    EXPECT_EQ(app.prompter.lastText(), "You must select at least 1 session");
    EXPECT_EQ(store.read("handicap", "DateRange0"), "");  // nothing saved
    d.cmdSelect[1]->click();
    // The second click must not untick the seven boxes from 7 to 13. With them ticked, the chooser
    // finds HandiSessions[2][2] set.
    d.cmdSelect[1]->click();
    for (int k = 7; k < 14; ++k)
        EXPECT_TRUE(d.chkSessions[k]->isChecked());
    d.cmdOK->click();  // the chooser comes back cancelled
    EXPECT_EQ(shown, 1);
    EXPECT_TRUE(d.isVisible());
    EXPECT_EQ(d.result(), QDialog::Rejected);
    // The settings are stored once the checks pass, before the chooser opens, so cancelling there
    // does not undo them.
    EXPECT_EQ(store.read("handicap", "DateRange0"), "01/11/2026");
    acceptRun = true;
    d.cmdOK->click();
    EXPECT_EQ(d.result(), QDialog::Accepted);
    EXPECT_EQ(d.run().HandiResults.size(), 1);
}

// Adds the fault as a parameter, so that the test below runs once for a held lock and once for a
// full disk.
struct HandicapSettingsNotSaved : HandicapWindows, ::testing::WithParamInterface<SettingsFault> {};

// OK in the settings dialog when the settings file cannot take the ten
// settings (another program holds it, or the disk is full): told once,
// naming the file and the cause; none is stored, no search starts, and the
// dialog stays open. Once the fault is gone, OK stores them and searches.
TEST_P(HandicapSettingsNotSaved, OneMessageNoneStoredAndTheDialogStaysOpen)
{
    if (InjectedSettingsFault::RunElsewhere(GetParam()))
        return;
    // The padding comes before the copy of the file is taken, as the comparison below expects the
    // padded content.
    InjectedSettingsFault::PadBeyondTheLimit(store);
    const QString path = store.fileName(store.appName());
    const QByteArray before = ReadWholeFile(path).value_or("");
    HandicapCalcDialog d({}, TheMembers());
    d.show();
    int shown = 0;
    d.showChooser = [&](const HandiSettings &, HandicapRun &run) {
        ++shown;
        run.HandiResults = {HandiResult{}};
        return true;
    };
    d.txtDate[0]->setText("01/11/2026");
    d.txtDate[1]->setText("30/11/2026");
    d.cmdSelect[0]->click();
    QString told;
    {
        // The fault lasts to the end of this block, so that the second OK meets a settings file
        // that can be written. The expected text is asked for while the fault is there.
        InjectedSettingsFault fault(GetParam(), store);
        told = fault.told("frmHandiCalc");
        d.cmdOK->click();
    }
    ASSERT_EQ(app.prompter.texts().size(), 1) << app.prompter.texts().join("|").toStdString();
    EXPECT_TRUE(app.prompter.texts()[0].startsWith(told)) << app.prompter.texts()[0].toStdString();
    EXPECT_TRUE(ReadWholeFile(path).value_or("") == before) << "the settings file was changed";
    EXPECT_EQ(shown, 0);
    EXPECT_TRUE(d.isVisible());

    d.cmdOK->click();
    EXPECT_EQ(shown, 1);
    EXPECT_EQ(d.result(), QDialog::Accepted);
    EXPECT_EQ(store.read("handicap", "DateRange1"), "30/11/2026");
    EXPECT_EQ(store.getAll(store.appName(), "handicap").size(), 10);
}

INSTANTIATE_TEST_SUITE_P(HandicapWindows, HandicapSettingsNotSaved,
                         ::testing::Values(SettingsFault::LockHeld, SettingsFault::DiskFull), SettingsFaultName);

TEST_F(HandicapWindows, ChooserListsMovesAndCalculates)
{
    SavePastSession(MakePastSession({2026, 11, 2}, PlayerRows({{"Ann Lee", "Hal Jude"}})));
    // The second session is scored by Butler, which the chooser lists but will not use.
    SavePastSession(MakePastSession({2026, 11, 3}, PlayerRows({{"Ann Lee", "Hal Jude"}}), 4, "Butler"));
    SaveAndLoad(MakeTable(2, {{"", "Ann", "Lee"}, {"", "Hal", "Jude"}}));
    HandiSettings h;
    h.HandiDateRange = {"01/11/2026", "07/11/2026"};
    h.HandiRound = 1;
    h.HandiMinCount = 2;
    for (int d = 1; d <= 7; ++d)
        h.HandiSessions[2][d] = true;
    HandicapChooser c(h, {Value(), Value("4")}, TheMembers());
    c.show();
    EXPECT_EQ(c.windowTitle(), "Create P2P files");
    // List 0 holds the sessions to be used and list 1 those left out; cmdAdd[0] moves an entry
    // into the first, cmdAdd[1] out of it.
    EXPECT_EQ(c.lstFiles[0]->count(), 1);
    EXPECT_EQ(c.lstFiles[1]->item(0)->text(), "2026/11/03 - Tuesday evening");
    EXPECT_TRUE(c.lblMess->text().endsWith("NO SESSIONS FOUND matching the above criteria"));
    EXPECT_TRUE(c.lblDay->text().startsWith("Club pairs\nMonday 02 November 2026"));

    c.lstFiles[1]->setCurrentRow(0);
    // The two lists share one selection, so choosing in one clears the other.
    EXPECT_EQ(c.lstFiles[0]->currentRow(), -1);
    EXPECT_TRUE(c.lblDay->text().contains("Butler scoring"));
    c.cmdAdd[0]->click();
    EXPECT_EQ(app.prompter.lastText(), "This session is Butler scoring");
    EXPECT_EQ(c.lstFiles[1]->count(), 1);

    // Two results are needed and each player has one: nothing to hand over.
    c.cmdOK->click();
    EXPECT_EQ(app.prompter.lastText(), "There are not enough results to calculate any handicaps");
    EXPECT_FALSE(c.accepted());

    c.lstFiles[0]->setCurrentRow(0);
    c.cmdAdd[1]->click();  // the last used entry moves out
    EXPECT_EQ(c.lstFiles[0]->count(), 0);
    // With no session left to use there is nothing to calculate or move out, so OK is switched off
    // and the second button hidden.
    EXPECT_FALSE(c.cmdOK->isEnabled());
    EXPECT_FALSE(c.cmdAdd[1]->isVisible());
    c.lstFiles[1]->setCurrentRow(0);  // "2026/11/02" sorts first
    c.cmdAdd[0]->click();
    EXPECT_TRUE(c.cmdOK->isEnabled());
}

TEST_F(HandicapWindows, ChooserAcceptedRunReachesTheMembersGrid)
{
    SavePastSession(MakePastSession({2026, 11, 2}, PlayerRows({{"Ann Lee", "Hal Jude"}})));
    SaveAndLoad(MakeTable(3, {{"", "Ann", "Lee", "", "", "", "1"}, {"", "Hal", "Jude"}, {"", "Bob", "Ray", "", "", "", "4"}}));
    HandiSettings h;
    h.HandiDateRange = {"01/11/2026", "07/11/2026"};
    h.HandiRound = 1;
    h.HandiMinCount = 1;
    h.HandiSessions[1][2] = true;
    // The old handicaps go by membership number; Hal, member 2, has none, which leaves the Old
    // column blank in his line of the report.
    HandicapChooser c(h, {Value(), Value("1"), Value(), Value("4")}, TheMembers());
    app.prompter.answer(Answer::Yes);  // see the report
    app.prompter.answer(Answer::Yes);  // update
    c.cmdOK->click();
    ASSERT_TRUE(c.accepted());
    EXPECT_EQ(app.prompter.shown[0].text, "2 handicaps have been calculated\n2 for members\n0 for unknown names\n\n"
                                          "Would you like to see the handicaps?");
    const QString report = DecodeText(*ReadWholeFile(app.dataFolder() + "/QVh1.txt"));
    // Ann (pair 1, 0%) gets the most the range gives; her old handicap 1.
    EXPECT_TRUE(report.startsWith("Members\r\nMemb  Played   Old     New     Name\r\n"
                                  "   1      1      1       5     Ann Lee\r\n"
                                  "   2      1              5     Hal Jude\r\n"))
        << report.toStdString();
    // These are Ann and Hal; Bob did not play, so the run holds no result for him.
    ASSERT_EQ(c.run().HandiResults.size(), 2);
}

}  // namespace
