// The submission windows opened directly and driven through their named
// controls: web page options, Ecats upload details, the newspaper summary and
// its days, prizes, the UMS window and the EBU download.
#include "submission/ui/submissionwindows.h"
#include "settingsfaults.h"
#include "testapp.h"

#include "core/safefile.h"
#include "core/settingsstore.h"
#include "ebu/chargerates.h"
#include "engine/ranking.h"
#include "engine/sessionstate.h"
#include "submission/forms.h"
#include "submission/newsdays.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QComboBox>
#include <QApplication>
#include <QFocusEvent>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>

namespace {

// A fixture shared by the tests below. It points the global App() at a settings store and session
// of its own, so the windows work on these objects instead of the user's, and a test can read back
// through `stored` or `s` what a window wrote.
class Windows : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The store is opened on the test folder before App() is given the raw pointer. The
        // unique_ptr keeps ownership and App() only borrows it.
        store = std::make_unique<SettingsStore>(app.settingsFolder());
        App().settings = store.get();
        store->chooseSettingsTree(app.dataFolder());
        App().session = &s;
        s.SessionTitle = "Tuesday Pairs";
        s.SessionDate = QDate(2026, 12, 14);
        // The form records are global and outlive a test, so they are emptied here. Otherwise a
        // title or Ecats answer left by one test would show up in the next.
        TheFormRecords() = FormRecords();
    }
    void TearDown() override
    {
        // App() outlives this fixture, so both borrowed pointers are cleared before the store and
        // session they point to are destroyed.
        App().settings = nullptr;
        App().session = nullptr;
    }
    // Finds a control by its Qt object name at any depth below the window. ASSERT_TRUE cannot be
    // used in a function that returns a value, so a wrong name or type is reported by EXPECT_TRUE
    // and a null pointer is still returned.
    template <typename T>
    static T *child(QWidget &w, const QString &name)
    {
        T *c = w.findChild<T *>(name);
        EXPECT_TRUE(c) << name.toStdString();
        return c;
    }
    QString stored(const QString &section, const QString &key)
    {
        return store->get(AppName(), section, key, QStringLiteral("<none>"));
    }

    // Members are destroyed in reverse order, so the store goes before the TestApp whose folder it
    // was opened on. Keep `app` declared first.
    TestApp app;
    std::unique_ptr<SettingsStore> store;
    SessionState s;
};

}  // namespace

TEST_F(Windows, WebPageOptions)
{
    {
        WebWindow w(s);
        EXPECT_EQ(w.windowTitle(), "Create Web Page");
        EXPECT_EQ(child<QLineEdit>(w, "txtInfo(0)")->text(), "index.htm");
        EXPECT_EQ(child<QLineEdit>(w, "txtInfo(1)")->text(), "results.htm");
        for (int i = 0; i < 4; ++i)
            EXPECT_TRUE(child<QCheckBox>(w, QString("chkInclude(%1)").arg(i))->isChecked());
        // The first include box is ticked but disabled, so the user cannot leave that part out.
        EXPECT_FALSE(child<QCheckBox>(w, "chkInclude(0)")->isEnabled());
        // Only the title changed: nothing stored, the title handed over.
        child<QLineEdit>(w, "txtInfo(2)")->setText("Northfield BC");
        QTest::mouseClick(child<QPushButton>(w, "cmdOK"), Qt::LeftButton);
        EXPECT_EQ(TheFormRecords().WebInfo[2], "Northfield BC");
        EXPECT_EQ(stored("Web", "Option2"), "<none>");
        EXPECT_EQ(stored("Web", "index"), "<none>");
    }
    {
        // The title is still in WebInfo[2] from the first window, yet a new window starts with it
        // blank. One changed option is then enough to store the whole set: Option1 gets "1" and
        // results its file name, although neither was touched.
        WebWindow w(s);
        EXPECT_EQ(child<QLineEdit>(w, "txtInfo(2)")->text(), "");  // never kept
        QTest::mouseClick(child<QCheckBox>(w, "chkInclude(2)"), Qt::LeftButton);
        QTest::mouseClick(child<QPushButton>(w, "cmdOK"), Qt::LeftButton);
        EXPECT_EQ(stored("Web", "Option2"), "0");
        EXPECT_EQ(stored("Web", "Option1"), "1");
        EXPECT_EQ(stored("Web", "results"), "results.htm");
    }
    {
        WebWindow w(s);
        EXPECT_FALSE(child<QCheckBox>(w, "chkInclude(2)")->isChecked());
        // Cancel after changes: nothing stored, the clicked value already held.
        QTest::mouseClick(child<QCheckBox>(w, "chkInclude(3)"), Qt::LeftButton);
        child<QLineEdit>(w, "txtInfo(0)")->setText("home.htm");
        QTest::mouseClick(child<QPushButton>(w, "cmdCancel"), Qt::LeftButton);
        // The two copies part here. The click has already set WebInclude[3] to 0 in the form
        // records, while the settings keep the "1" and "index.htm" written by the previous OK.
        EXPECT_EQ(s.Cancelled, -1);
        EXPECT_EQ(stored("Web", "Option3"), "1");
        EXPECT_EQ(stored("Web", "index"), "index.htm");
        EXPECT_EQ(TheFormRecords().WebInclude[3], 0);
    }
}

// WithParamInterface adds the fault parameter to the existing fixture, so SetUp and TearDown of
// Windows run for each fault as well.
class WebPageOptionsNotSaved : public Windows, public ::testing::WithParamInterface<SettingsFault> {};

// Create Webpage when the settings file cannot take the options (another
// program holds it, or the disk is full): one message names the file and the
// cause, nothing is stored or handed over, and the window stays open; once
// the fault is gone, Create Webpage stores them all and closes.
TEST_P(WebPageOptionsNotSaved, OneMessageNothingStoredAndTheWindowStaysOpen)
{
    if (InjectedSettingsFault::RunElsewhere(GetParam()))
        return;
    InjectedSettingsFault::PadBeyondTheLimit(*store);
    const QString path = store->fileName(store->appName());
    // The bytes are taken before the fault so that the file can be compared whole afterwards. A
    // missing file counts as empty on both sides.
    const QByteArray before = ReadWholeFile(path).value_or("");
    WebWindow w(s);
    w.show();
    child<QLineEdit>(w, "txtInfo(0)")->setText("home.htm");
    child<QLineEdit>(w, "txtInfo(2)")->setText("Northfield BC");
    child<QCheckBox>(w, "chkInclude(2)")->click();
    QString told;
    {
        // The fault lasts only as long as this object. The closing brace ends it, so the second
        // click on cmdOK further down meets a settings file that can be written again. The
        // expected message is fetched while the object still exists.
        InjectedSettingsFault fault(GetParam(), *store);
        told = fault.told("frmWeb");
        QTest::mouseClick(child<QPushButton>(w, "cmdOK"), Qt::LeftButton);
    }
    // This must be an ASSERT, as the next line indexes the first message and an empty list would
    // break it.
    ASSERT_EQ(app.prompter.texts().size(), 1) << app.prompter.texts().join("|").toStdString();
    EXPECT_TRUE(app.prompter.texts()[0].startsWith(told)) << app.prompter.texts()[0].toStdString();
    EXPECT_TRUE(ReadWholeFile(path).value_or("") == before) << "the settings file was changed";
    EXPECT_TRUE(w.isVisible());
    EXPECT_NE(w.result(), QDialog::Accepted);
    EXPECT_EQ(TheFormRecords().WebInfo[2], "");

    // The same window is clicked again with nothing retyped, so the values stored below prove that
    // the failed attempt kept the user's entries. The message count staying at 1 shows that the
    // second attempt was silent.
    QTest::mouseClick(child<QPushButton>(w, "cmdOK"), Qt::LeftButton);
    EXPECT_EQ(app.prompter.texts().size(), 1);
    EXPECT_FALSE(w.isVisible());
    EXPECT_EQ(w.result(), QDialog::Accepted);
    EXPECT_EQ(stored("Web", "index"), "home.htm");
    EXPECT_EQ(stored("Web", "Option2"), "0");
    EXPECT_EQ(TheFormRecords().WebInfo[2], "Northfield BC");
}

// Makes one run of the test for each fault, with SettingsFaultName supplying the suffix of the
// test's name.
INSTANTIATE_TEST_SUITE_P(Windows, WebPageOptionsNotSaved,
                         ::testing::Values(SettingsFault::LockHeld, SettingsFault::DiskFull), SettingsFaultName);

TEST_F(Windows, EcatsUploadDetails)
{
    // The clock and the session date both stand at 14 December 2026. The date range expected below
    // ends on that day and starts one month earlier, so a change to either date may need new
    // limits in the message.
    app.clock.set(QDateTime(QDate(2026, 12, 14), QTime(10, 0)));
    EcatsWindow w(s);
    w.show();
    EXPECT_EQ(child<QLabel>(w, "lblSession")->text(), "Tuesday Pairs\nMonday 14 Dec 2026");
    EXPECT_TRUE(child<QRadioButton>(w, "optSim(1)")->isChecked());  // Ecats bridge club at first
    EXPECT_EQ(child<QLineEdit>(w, "txtClub(8)")->text(), "2026");
    // Changing the kind of event empties box 8, which held the year, and writes "sim" to the form
    // records at once, before Done is pressed.
    child<QRadioButton>(w, "optSim(0)")->setChecked(true);
    EXPECT_EQ(child<QLineEdit>(w, "txtClub(8)")->text(), "");
    EXPECT_EQ(TheFormRecords().EcatsDetails[15], "sim");

    QTest::mouseClick(child<QPushButton>(w, "cmdDone"), Qt::LeftButton);
    EXPECT_EQ(app.prompter.lastText(), "You must complete the compulsory fields");
    // Label 3 turns red because its box is compulsory and empty. Label 1 belongs to a box that may
    // stay empty, so it keeps its colour.
    EXPECT_EQ(child<QLabel>(w, "Label1(3)")->palette().color(QPalette::WindowText), QColor(255, 0, 0));
    EXPECT_NE(child<QLabel>(w, "Label1(1)")->palette().color(QPalette::WindowText), QColor(255, 0, 0));

    // The position in the array is the number of the txtClub box. Boxes 1, 2, 4, 6, 7 and 9 stay
    // empty, and Done still gets past the compulsory check to the date, which is one day too early
    // at 13/11/2026.
    const char *values[] = {"Northfield", "", "", "England", "", "01234", "", "", "Sim 3", "", "13/11/2026"};
    for (int i = 0; i < 11; ++i)
        child<QLineEdit>(w, QString("txtClub(%1)").arg(i))->setText(values[i]);
    QTest::mouseClick(child<QPushButton>(w, "cmdDone"), Qt::LeftButton);
    EXPECT_EQ(app.prompter.lastText(), "The date must be between 14/11/2026 and 14/12/2026");
    EXPECT_NE(child<QLabel>(w, "Label1(3)")->palette().color(QPalette::WindowText), QColor(255, 0, 0));
    EXPECT_TRUE(w.isVisible());
    // The first day of the range is itself accepted, so the limits are inclusive.
    child<QLineEdit>(w, "txtClub(10)")->setText("14/11/2026");
    QTest::mouseClick(child<QPushButton>(w, "cmdDone"), Qt::LeftButton);
    EXPECT_EQ(w.result(), QDialog::Accepted);
    EXPECT_EQ(s.Cancelled, 0);
    EXPECT_EQ(TheFormRecords().EcatsDetails[3], "England");
}

TEST_F(Windows, NewsWindowAndItsDays)
{
    app.clock.set(QDateTime(QDate(2026, 12, 15), QTime(10, 0)));  // a Tuesday
    NewsWindow w(s);
    w.show();
    // The date offered is the Friday before the clock's Tuesday: 15 December less four days.
    EXPECT_EQ(child<QLineEdit>(w, "txtDate")->text(), "11 December 2026");
    EXPECT_TRUE(child<QRadioButton>(w, "optPairs(0)")->isChecked());
    EXPECT_EQ(child<QLineEdit>(w, "txtnPairs")->text(), "4");
    // The file is made on opening with every session included.
    EXPECT_EQ(QString::fromLatin1(*ReadWholeFile(NewsIniPath())).count("1\r\n"), 14);

    QLineEdit *count = child<QLineEdit>(w, "txtnPairs");
    // setText does not move the focus, so the box is sent a FocusOut by hand to set off its check.
    // sendEvent returns only after the event is handled, so the message can be read on the next
    // line.
    count->setText("0");
    QFocusEvent leave(QEvent::FocusOut);
    QApplication::sendEvent(count, &leave);
    EXPECT_EQ(app.prompter.lastText(), "No. of pairs must be greater than 0");
    EXPECT_EQ(stored("News", "nPairs"), "<none>");
    // The refused 0 was not stored on leaving the box. It is stored once optPairs(1) is chosen.
    // click() is used because it also emits clicked, which setChecked does not.
    child<QRadioButton>(w, "optPairs(1)")->click();
    EXPECT_EQ(stored("News", "nPairs"), "0");

    // isVisible is true only if the parents are shown too, which is why the window had to be shown
    // first.
    EXPECT_FALSE(child<QGroupBox>(w, "fraName")->isVisible());
    child<QRadioButton>(w, "optNames(1)")->setChecked(true);
    EXPECT_TRUE(child<QGroupBox>(w, "fraName")->isVisible());
    child<QCheckBox>(w, "chkName(2)")->setChecked(true);
    EXPECT_FALSE(child<QCheckBox>(w, "chkName(1)")->isChecked());

    // The days window: Monday evening unticked and kept with "&Back".
    {
        NewsDayWindow days;
        EXPECT_TRUE(child<QCheckBox>(days, "chkAft(8)")->isChecked());
        EXPECT_EQ(child<QCheckBox>(days, "chkAft(8)")->text(), "Monday");
        child<QCheckBox>(days, "chkAft(8)")->setChecked(false);
        QTest::mouseClick(child<QPushButton>(days, "cmdOK"), Qt::LeftButton);
    }
    EXPECT_EQ(QString::fromLatin1(*ReadWholeFile(NewsIniPath())).split("\r\n")[8], "0");
    {
        NewsDayWindow days;
        child<QCheckBox>(days, "chkAft(0)")->setChecked(false);
        QTest::mouseClick(child<QPushButton>(days, "cmdCancel"), Qt::LeftButton);
    }
    EXPECT_EQ(TheNewsDays().NewsDays[1][1], 1);
    EXPECT_EQ(QString::fromLatin1(*ReadWholeFile(NewsIniPath())).split("\r\n")[0], "1");
}

TEST_F(Windows, PrizesFromTheCombinedEvent)
{
    // Ten pairs are set up by hand. The arrays are sized before they are filled, and pairs are
    // numbered from 1.
    s.NumPairs = 10;
    for (auto *a : {&s.PairPercent, &s.Sess1Percent, &s.Sess2Percent, &s.PairAdjValue, &s.Sess1AdjValue,
                    &s.Sess2AdjValue})
        a->redim(10);
    for (auto *a : {&s.PairOrder, &s.Sess1Order, &s.Sess2Order})
        a->redim(10);
    for (auto *a : {&s.PairPosition, &s.Sess1Position, &s.Sess2Position})
        a->redim(10);
    s.PlayerNames.redim(20, 2);
    for (int p = 1; p <= 10; ++p) {
        // The three rankings differ on purpose. Overall runs from 69 down to 60, so pair 1 leads;
        // session 1 runs from 61 up to 70, so pair 10 leads; session 2 repeats 51, 52, 50 and so
        // contains ties.
        s.PairPercent(p) = 70.0f - p;
        s.Sess1Percent(p) = 60.0f + p;
        s.Sess2Percent(p) = 50.0f + p % 3;
    }
    // Ranking fills the order and position arrays from the percentages, so it has to follow the
    // loop and come before the window is opened.
    RankScores(1, 10, s.PairPercent, s.PairOrder, s.PairPosition, 1);
    RankScores(1, 10, s.Sess1Percent, s.Sess1Order, s.Sess1Position, 1);
    RankScores(1, 10, s.Sess2Percent, s.Sess2Order, s.Sess2Position, 1);
    PrizesWindow w(s);
    w.show();
    QLineEdit *box = child<QLineEdit>(w, "txtPrize");
    EXPECT_EQ(box->text(), "2");
    EXPECT_TRUE(child<QPushButton>(w, "cmdOK")->isEnabled());
    // The old text is selected so that the typed 5 replaces it; otherwise the box would hold two
    // digits. The 5 is then cut to 4, the most allowed here.
    box->selectAll();
    QTest::keyClicks(box, "5");
    EXPECT_EQ(box->text(), "4");
    QListWidget *list = child<QListWidget>(w, "lstWinn");
    // Rows count from 0, so the fourth prize is in row 3 and the empty row 4 ends that block.
    EXPECT_EQ(list->item(3)->text().left(7), "   4th ");
    EXPECT_EQ(list->item(4)->text(), "");
    // A letter is refused with a beep.
    QTest::keyClick(box, Qt::Key_A);
    EXPECT_EQ(box->text(), "4");
    EXPECT_EQ(app.prompter.beeps, 1);
    child<QCheckBox>(w, "ChkSession(0)")->setChecked(false);
    child<QCheckBox>(w, "ChkSession(1)")->setChecked(false);
    child<QCheckBox>(w, "ChkSession(2)")->setChecked(false);
    // With all three boxes cleared, the list is down to four rows, as many as the number of prizes
    // in the box.
    EXPECT_EQ(list->count(), 4);
    QTest::mouseClick(child<QPushButton>(w, "cmdCancel"), Qt::LeftButton);
    EXPECT_EQ(s.Cancelled, -1);
}

TEST_F(Windows, UmsWindowLists)
{
    ChargeRatesTable &rates = TheChargeRates();
    // A copy, not a reference, so that the shared table can be put back at the end.
    const ChargeRatesTable kept = rates;
    // Entry 0 is a blank filler and the rates start at 1, so the count is 2 for three entries. Row
    // 0 of the combo box is therefore entry 1, code "10".
    rates.ChargeRates = {ChargeRate(), {"10", "Club", "Club sessions", "1"}, {"60", "Green", "Green points", "1"}};
    rates.ChargeRateCount = 2;
    s.ChargeCode = "99";  // matches no rate
    s.MPScale = 1;
    s.QFTables = 0;
    UmsWindow w(s);
    w.show();
    EXPECT_EQ(w.windowTitle(), "Universal Membership Subscription ");
    EXPECT_EQ(child<QComboBox>(w, "cmbP2PChargeRates")->currentIndex(), 0);
    // Opening the window is enough to replace the unknown code "99" in the session with that of
    // the first rate.
    EXPECT_EQ(s.ChargeCode, "10");
    EXPECT_EQ(child<QLabel>(w, "lblP2PChargeRates")->text(), "Club sessions");
    EXPECT_EQ(child<QComboBox>(w, "cmbQF")->count(), 101);
    QComboBox *scale = child<QComboBox>(w, "cmbScale");
    scale->setCurrentIndex(5);  // the first qualifying-final scale
    EXPECT_TRUE(child<QGroupBox>(w, "fraQF")->isVisible());
    // The combo box counts from 0 and MPScale from 1, so row 5 gives scale 6.
    EXPECT_EQ(s.MPScale, 6);
    scale->setCurrentIndex(1);
    EXPECT_FALSE(child<QGroupBox>(w, "fraQF")->isVisible());
    child<QComboBox>(w, "cmbP2PChargeRates")->setCurrentIndex(1);
    EXPECT_EQ(s.ChargeCode, "60");
    child<QRadioButton>(w, "optMPButt(1)")->setChecked(true);
    EXPECT_EQ(UmsMPChoice(), 1);
    QTest::mouseClick(child<QPushButton>(w, "cmdP2PWeb"), Qt::LeftButton);
    ASSERT_EQ(app.outside.opened.size(), 1);
    EXPECT_TRUE(app.outside.opened[0].endsWith("/members/"));
    // UmsMPChoice() returns a reference to a shared value, so it is set back for later tests.
    UmsMPChoice() = 0;
    rates = kept;
}

TEST_F(Windows, EbuDownloadCancelAndFailure)
{
    {
        EbuDownloadWindow w;
        w.show();
        EXPECT_FALSE(child<QListWidget>(w, "lstLog")->isVisible());
        QTest::mouseClick(child<QPushButton>(w, "cmdCancel"), Qt::LeftButton);
        EXPECT_FALSE(w.isVisible());
        // Cancel leaves the flag at 0 here, unlike the web page and prizes windows, which set -1.
        // In this window -1 follows a failed download, as checked below.
        EXPECT_EQ(s.Cancelled, 0);
        EXPECT_TRUE(app.prompter.shown.empty());
    }
    // No server answers: the members' download fails and the window still closes.
    store->save(AppName(), "P2P", "EBUHost", "http://127.0.0.1:9");
    EbuDownloadWindow w;
    w.show();
    QTest::mouseClick(child<QPushButton>(w, "cmdDownload"), Qt::LeftButton);
    // Only the start of the text is compared, since the error that follows it depends on how the
    // connection failed.
    EXPECT_TRUE(app.prompter.lastText().startsWith("Members' database download failed - error "))
        << app.prompter.lastText().toStdString();
    EXPECT_EQ(s.Cancelled, -1);
    EXPECT_FALSE(w.isVisible());
    // The window is closed but not destroyed, so its log can still be read.
    EXPECT_GE(child<QListWidget>(w, "lstLog")->count(), 1);
}
