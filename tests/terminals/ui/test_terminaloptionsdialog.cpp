// The terminal options dialog, driven through its named controls.
#include "core/safefile.h"
#include "core/scrambler.h"
#include "filewrites.h"
#include "settingsfaults.h"
#include "shell/shellhooks.h"
#include "terminals/terminaloptions.h"
#include "terminals/ui/terminaloptionsdialog.h"
#include "terminalsfixture.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTabBar>
#include <QApplication>
#include <QTimer>

// The fixture supplies an empty names database, a movement and scripted replies for the dialog's
// password prompt and file chooser. Each test builds its dialog with open() and works the real
// controls by name. It then compares the session, the terminal options, the settings store and the
// prompter's texts. On/off options are ints throughout, -1 for on and 0 for off.
class OptionsDialogTest : public TerminalsTest {
protected:
    void SetUp() override
    {
        TerminalsTest::SetUp();
        Options().BMPasswordOn = 0;
        Options().BMPassword.clear();
        Options().BridgemateType = 0;
        // OK refuses to close without the members' names database. The file only has to exist, so
        // an empty one will do.
        QDir().mkpath(app.dataFolder() + "/Bridgemate");
        QFile names(app.dataFolder() + "/Bridgemate/BMPlayerDB.mdb");
        ASSERT_TRUE(names.open(QIODevice::WriteOnly));
        qunsetenv("SystemDrive");
        shape(4, 4, 3);
        s.MovementDesc = "Test movement";
    }
    std::unique_ptr<TerminalOptionsDialog> open()
    {
        auto d = std::make_unique<TerminalOptionsDialog>(s, Terminals());
        // The handlers read typed and chosen at the moment they are called, so a test can change
        // the reply between two clicks on the same dialog. They capture the fixture, so the dialog
        // must not outlive it.
        d->askPassword = [this](QWidget *, const QString &m) {
            passwordAsked << m;
            return typed;
        };
        d->chooseProgram = [this](QWidget *, const QString &title, const QString &) {
            browseTitle = title;
            return chosen;
        };
        // Loading comes after both handlers are set, so no real prompt can open while the controls
        // are filled. The dialog is not shown here, which is why the tests ask isVisibleTo(dialog)
        // and not isVisible().
        d->load();
        return d;
    }
    // QTabBar counts hidden tabs too, so the expected lists only match when a withheld tab has
    // really been taken out of the strip.
    static QStringList tabs(TerminalOptionsDialog &d)
    {
        QStringList out;
        for (int i = 0; i < d.tabStrip->count(); ++i)
            out << d.tabStrip->tabText(i);
        return out;
    }
    QStringList passwordAsked;
    // An asterisk is the reply for a cancelled password prompt. As the default, it keeps the
    // options locked unless a test types something else.
    QString typed = "*";
    // Left unset, it stands for a cancelled file choice, after which the path box keeps its text.
    QString chosen;
    QString browseTitle;
};

TEST_F(OptionsDialogTest, FullSetUpShowsTheDetailsAndTheClubDefaults)
{
    auto d = open();
    EXPECT_EQ(d->windowTitle(), "Bridgemate setup");
    // All three tabs need both SetUp choices: the options password off and BridgemateType 0.
    // Either one set differently removes tabs.
    EXPECT_EQ(tabs(*d), QStringList({"Details", "Options", "BM2 Options"}));
    EXPECT_FALSE(d->cmdOptions->isVisibleTo(d.get()));
    EXPECT_EQ(d->pages->currentIndex(), 0);
    EXPECT_FALSE(d->cmdUndo->isVisibleTo(d.get()));
    ASSERT_GT(d->lstDetails->count(), 3);
    EXPECT_EQ(d->lstDetails->item(0)->text(), "4 tables");
    EXPECT_EQ(d->lstDetails->item(1)->text(), "Test movement");
    EXPECT_EQ(d->fraProgram->title(), "Bridgemate control program");
    EXPECT_EQ(d->chkReset->text(), "Reset the Bridgemates for each new session");

    // The defaults of an empty store, shown.
    EXPECT_EQ(d->cboPower->currentText(), "20");
    // Position and value differ in this list: 20 stands at index 15. Code that stored the index
    // would save the wrong time.
    EXPECT_EQ(d->cboPower->currentIndex(), 15);
    EXPECT_EQ(d->cboVerify->currentText(), "2");
    EXPECT_EQ(d->cboVerify->currentIndex(), 1);
    EXPECT_EQ(d->cboMaxRes->currentText(), "Unlimited");
    EXPECT_EQ(d->cboMaxRes->count(), 128);
    EXPECT_FALSE(d->chkBlank->isChecked());  // "Allow a blank entry": no
    EXPECT_TRUE(d->optContract[1]->isChecked());
    EXPECT_TRUE(d->optShowPlayerNames[1]->isChecked());
    EXPECT_FALSE(d->chkGroupSecs->isEnabled());  // one section
    EXPECT_TRUE(d->chkGroupSecs->isChecked());
    // An empty store has no PIN, so one is drawn at the opening. The test can therefore only
    // compare the box with the club copy and check its length.
    EXPECT_EQ(d->txtPINcode->text(), Terminals().BMOptionsClub.BM2PINcode);
    EXPECT_EQ(d->txtPINcode->text().size(), 4);
    EXPECT_EQ(d->txtFileLocation->text(), Options().BMProExe);
    // Filling the controls must not count as a change. If it did, OK below would first ask about
    // saving the club defaults and the list of texts would hold two questions.
    EXPECT_FALSE(d->optionsChanged());

    // OK: nothing changed, a pairs session; only the shared-boards question.
    app.prompter.answer(Answer::No);
    d->cmdOK->click();
    EXPECT_TRUE(d->okPressed());
    // Cancelled tells the caller how the dialog ended: 0 after OK, -1 after Cancel.
    EXPECT_EQ(s.Cancelled, 0);
    EXPECT_EQ(app.prompter.texts(),
              QStringList{"If you are sharing boards you might want to switch off the\r\nautomatic showing of board "
                          "numbers\r\n\r\nDo you want to switch off auto board number?"});
    EXPECT_EQ(Terminals().PlayerNumbersRead, 0);  // member numbers are awaited from the tables
    EXPECT_EQ(Terminals().BMOptions.BM2AutoBoardNumber, -1);
}

TEST_F(OptionsDialogTest, ControlsWriteTheirOptionsAndGovernOthers)
{
    auto d = open();
    // A reference to the live options: the controls write to them at once, not at OK. That is why
    // Undo and Cancel have to put values back, and why o shows the restored values afterwards.
    BMOptionsRec &o = Terminals().BMOptions;
    d->chkShowRes->setChecked(false);
    EXPECT_EQ(o.ShowResults, 0);
    EXPECT_FALSE(d->chkShowOwn->isEnabled());
    EXPECT_FALSE(d->cboMaxRes->isEnabled());
    EXPECT_FALSE(d->chkRepeat->isEnabled());
    EXPECT_EQ(o.ShowOwnResult, -1);  // disabled boxes keep their values
    EXPECT_TRUE(d->optionsChanged());

    d->chkBlank->setChecked(true);
    // Box and option are opposites: the box allows a blank entry, the option forbids it. Ticked
    // therefore stores 0.
    EXPECT_EQ(o.MemberNumbersNoBlankEntry, 0);
    d->chkPairNos->setChecked(false);
    EXPECT_FALSE(d->chkBlank->isEnabled());
    d->cboPower->setCurrentIndex(d->cboPower->count() - 1);
    EXPECT_EQ(o.AutopowerOffTime, 60);
    // The list has 128 entries, and its last index, 127, is stored unchanged as the maximum.
    d->cboMaxRes->setCurrentIndex(127);
    EXPECT_EQ(o.MaximumResults, 127);
    d->optPairNumberEntry[2]->setChecked(true);
    EXPECT_EQ(o.BM2PairNumberEntry, 2);

    // The points buttons depend on two controls. Ranking 0 disables both the summary box and the
    // buttons. Ranking 2 frees the box, but the buttons stay disabled while it is unticked. Only
    // the tick that follows enables them.
    d->cboRanking->setCurrentIndex(0);
    EXPECT_FALSE(d->chkGameSummary->isEnabled());
    EXPECT_FALSE(d->optSummaryPoints[0]->isEnabled());
    // setChecked works on a disabled box as well, so the summary is already off when the ranking
    // comes back.
    d->chkGameSummary->setChecked(false);
    d->cboRanking->setCurrentIndex(2);
    EXPECT_TRUE(d->chkGameSummary->isEnabled());
    EXPECT_FALSE(d->optSummaryPoints[1]->isEnabled());
    d->chkGameSummary->setChecked(true);
    EXPECT_TRUE(d->optSummaryPoints[1]->isEnabled());
    d->chkScoreRecap->setChecked(false);
    EXPECT_FALSE(d->chkScoreCorrection->isEnabled());
    EXPECT_FALSE(d->chkAutoShowScoreRecap->isEnabled());

    // The PIN is taken when its box is left.
    d->txtPINcode->setText("12345");
    EXPECT_EQ(d->txtPINcode->text(), "1234");  // four characters at most
    // setText does not emit editingFinished, so the test emits it to stand for the user leaving
    // the box. The PIN reaches the options through that signal.
    emit d->txtPINcode->editingFinished();
    EXPECT_EQ(o.BM2PINcode, "1234");

    // "Use both" warns each time it is ticked, and is not an option change.
    d->chkBoth->setChecked(true);
    d->chkBoth->setChecked(false);
    d->chkBoth->setChecked(true);
    // Three toggles but two messages: taking the tick away is silent.
    EXPECT_EQ(app.prompter.texts().size(), 2);
    EXPECT_EQ(Terminals().BMUseBoth, -1);

    // Undo brings back the options as opened; club defaults come back too.
    d->cmdUndo->click();
    // Undo must also work out again which controls are enabled, not just restore values:
    // chkShowOwn was disabled through chkShowRes and has to come back with it.
    EXPECT_EQ(o.ShowResults, -1);
    EXPECT_TRUE(d->chkShowOwn->isEnabled());
    EXPECT_EQ(o.AutopowerOffTime, 20);
    d->chkLead->setChecked(false);
    d->cmdDefaults->click();
    EXPECT_EQ(o.LeadCard, -1);
    EXPECT_TRUE(d->chkLead->isChecked());
}

TEST_F(OptionsDialogTest, OkSavesClubDefaultsBeforeItsLaterQuestions)
{
    s.ScoreMethod = "Aggregate";
    auto d = open();
    d->chkNotPlayed->setChecked(true);
    // Answers are used up in the order the questions appear, so these three lines also fix the
    // order of the questions.
    app.prompter.answer(Answer::Yes);  // save as club defaults
    app.prompter.answer(Answer::Yes);  // switch off the percentage
    app.prompter.answer(Answer::No);   // keep auto board numbers
    d->cmdOK->click();
    ASSERT_EQ(app.prompter.texts().size(), 3);
    EXPECT_EQ(app.prompter.texts()[0], "Do you wish to save your changes as your club defaults?");
    EXPECT_EQ(app.prompter.texts()[1], "You have specified Aggregate scoring\r\n\r\nDo you want to switch off "
                                       "showing the percentage score?");
    // The club defaults are stored while ShowPercentage is still -1. The Yes to the second
    // question then sets only the session's copy to 0. Saving after that question would switch the
    // percentage off for later sessions too.
    EXPECT_EQ(Terminals().BMOptions.ShowPercentage, 0);
    EXPECT_EQ(store->read("bmpro", "ShowPercentage"), "-1");  // the club keeps it on
    EXPECT_EQ(store->read("bmpro", "NotPlayedAsAverage"), "-1");
    EXPECT_EQ(store->read("bmpro", "exefile"), Options().BMProExe);

    // A teams event says so.
    s.TeamsScoring = 2;
    // A newly opened dialog has no changes, so OK skips the club defaults question and the teams
    // text comes first.
    auto again = open();
    app.prompter.clear();
    app.prompter.answer(Answer::No);
    app.prompter.answer(Answer::No);
    again->cmdOK->click();
    EXPECT_TRUE(app.prompter.texts()[0].startsWith("This is a teams event\r\n\r\n"));
}

TEST_F(OptionsDialogTest, OkRefusesWhatCannotWork)
{
    auto d = open();
    // OK makes its checks in turn: the app, then the program file, then the names database. Each
    // obstacle has to be cleared before the next refusal can be reached.
    d->chkBMapp->setChecked(true);
    d->cmdOK->click();
    EXPECT_FALSE(d->okPressed());
    EXPECT_EQ(app.prompter.lastText(), "You have selected the option to enable the Bridgemate app\r\n\r\n"
                                       "You must first enable the Bridgemate app in the Bridgemate Control Program");
    // This is written under the control program's own settings name, not this program's, since the
    // app has to be enabled over there.
    store->save(RfcmAppName, "app", "AppPublication", "yes");

    d->txtFileLocation->setText(app.dataFolder() + "/nothing");
    d->cmdOK->click();
    EXPECT_FALSE(d->okPressed());
    EXPECT_EQ(app.prompter.lastText(), "The Bridgemates Program " + app.dataFolder() + "/nothing does not exit\r\n");

    d->txtFileLocation->setText(StandIn());
    QFile::remove(app.dataFolder() + "/Bridgemate/BMPlayerDB.mdb");
    d->cmdOK->click();
    EXPECT_FALSE(d->okPressed());
    EXPECT_TRUE(app.prompter.lastText().startsWith("The Bridgemate database of members' names is missing."));
    EXPECT_EQ(Options().BMProExe, StandIn());  // already taken
}

TEST_F(OptionsDialogTest, CancelPutsTheOptionsBack)
{
    saveSections(3, 3, 3, 2);
    Terminals().ReturnSection = 2;
    SelectSection(s, 2);
    // A full set-up loads the club's options over the session's, here ShowResults -1 and a drawn
    // PIN. Finding "1111" again after Cancel shows that the values from before the opening were
    // kept and put back.
    Terminals().BMOptions.ShowResults = 0;
    Terminals().BMOptions.BM2PINcode = "1111";
    auto d = open();
    EXPECT_EQ(s.CurSection, 3);  // the details visit every section
    EXPECT_TRUE(d->chkGroupSecs->isEnabled());
    EXPECT_EQ(d->lstDetails->item(0)->text(), "SECTION 1 OF 3 - Room 1 section");
    d->chkShowRes->setChecked(false);
    d->cmdCancel->click();
    EXPECT_EQ(s.Cancelled, -1);
    // Filling the details left section 3 current. Cancel goes back to ReturnSection, so the caller
    // finds the section it had.
    EXPECT_EQ(s.CurSection, 2);
    EXPECT_EQ(Terminals().BMOptions.ShowResults, 0);
    EXPECT_EQ(Terminals().BMOptions.BM2PINcode, "1111");
    // The PIN drawn at the opening stays in the store.
    EXPECT_TRUE(store->read("bmpro", "BM2PINcode").startsWith(StoredPasswordMarker));
}

TEST_F(OptionsDialogTest, OptionsPasswordGuardsTheOptionTabs)
{
    Options().BMPasswordOn = -1;
    Options().BMPassword = "Secret";
    auto d = open();
    EXPECT_EQ(tabs(*d), QStringList{"Details"});
    EXPECT_TRUE(d->cmdOptions->isVisibleTo(d.get()));
    // The comparison is case-sensitive: "secret" does not match "Secret".
    typed = "secret";
    d->cmdOptions->click();
    EXPECT_EQ(passwordAsked, QStringList{"Enter the Bridgemate Options password"});
    EXPECT_EQ(app.prompter.lastText(), "Password is incorrect");
    EXPECT_EQ(tabs(*d), QStringList{"Details"});
    typed = "*";  // cancelled
    d->cmdOptions->click();
    EXPECT_EQ(tabs(*d), QStringList{"Details"});
    typed = "Secret";
    d->cmdOptions->click();
    EXPECT_EQ(tabs(*d), QStringList({"Details", "Options", "BM2 Options"}));
    EXPECT_FALSE(d->cmdOptions->isVisibleTo(d.get()));
    // Unlocking adds the tabs but leaves the user on Details.
    EXPECT_EQ(d->tabStrip->currentIndex(), 0);

    // Locating the control software does not get round the password.
    Terminals().BMOptionsOnly = -1;
    Terminals().BMLocateOnly = -1;
    typed = "*";
    // Options-only mode drops Details and the password holds back the other two, so no tab is left
    // and the pages are hidden as well. Without BMLocateOnly the same mode opens unlocked, as the
    // next test shows.
    auto locate = open();
    EXPECT_TRUE(tabs(*locate).isEmpty());
    EXPECT_FALSE(locate->pages->isVisibleTo(locate.get()));
    EXPECT_TRUE(locate->cmdOptions->isVisibleTo(locate.get()));
    typed = "Secret";
    locate->cmdOptions->click();
    EXPECT_EQ(tabs(*locate), QStringList({"Options", "BM2 Options"}));
    EXPECT_TRUE(locate->pages->isVisibleTo(locate.get()));
    // With Details gone, the first tab is Options, yet its page is still number 1. Tab positions
    // and page numbers must not be treated as the same.
    EXPECT_EQ(locate->pages->currentIndex(), 1);
}

TEST_F(OptionsDialogTest, OptionsAloneKeepTheSessionsOptions)
{
    BMOptionsRec &o = Terminals().BMOptions;
    // Start from the club's values, then alter three, so that an opening which reloaded the club
    // options would be noticed.
    ReadClubOptions(o);
    o.BM2PINcode = "3141";
    o.ShowResults = 0;
    o.HandRecordSections = "1";
    Terminals().BMOptionsOnly = -1;
    // OK in a full set-up resets this to 0. In options-only mode the count has to survive, because
    // the session is already under way.
    Terminals().PlayerNumbersRead = 5;
    Options().BMPasswordOn = -1;  // the session window has asked for it already
    auto d = open();
    EXPECT_EQ(tabs(*d), QStringList({"Options", "BM2 Options"}));
    EXPECT_EQ(d->pages->currentIndex(), 1);
    EXPECT_FALSE(d->chkBoth->isVisibleTo(d.get()));
    EXPECT_FALSE(d->chkBMapp->isVisibleTo(d.get()));
    EXPECT_EQ(d->txtPINcode->text(), "3141");
    EXPECT_FALSE(d->chkShowRes->isChecked());
    d->chkLead->setChecked(false);
    app.prompter.answer(Answer::No);
    d->cmdOK->click();
    EXPECT_TRUE(d->okPressed());
    // An option was changed, but in this mode it belongs to the session alone, so saving it for
    // the club is not offered.
    EXPECT_FALSE(app.prompter.texts().join('|').contains("club defaults"));
    EXPECT_EQ(Terminals().PlayerNumbersRead, 5);
    EXPECT_EQ(o.HandRecordSections, "1");
    // The fallback "none" comes back only when the key is absent, so no PIN was stored.
    EXPECT_EQ(store->read("bmpro", "BM2PINcode", "none"), "none");
}

TEST_F(OptionsDialogTest, BridgePadShowsOnlyWhatItUses)
{
    Options().BridgemateType = 1;
    Options().TerminalName = "BridgePad";
    auto d = open();
    EXPECT_EQ(tabs(*d), QStringList({"Details", "Options"}));
    // isHidden() reads the control's own flag. isVisibleTo() would also be false for controls on a
    // page that is not the current one, and so would prove nothing here.
    EXPECT_TRUE(d->fraResults->isHidden());
    EXPECT_TRUE(d->fraEntry->isHidden());
    EXPECT_TRUE(d->fraDisplay->isHidden());
    EXPECT_TRUE(d->chkShutDown->isHidden());
    EXPECT_TRUE(d->chkStartMin->isHidden());
    EXPECT_FALSE(d->chkReset->isHidden());
    EXPECT_EQ(d->fraProgram->title(), "BridgePad control program");
    EXPECT_EQ(d->chkReset->text(), "Reset the BridgePads for each new session");
    EXPECT_EQ(d->windowTitle(), "Bridgemate setup");

    d->cmdBrowse->click();
    EXPECT_EQ(browseTitle, "Please locate the BridgePad Control Software");
    EXPECT_EQ(d->txtFileLocation->text(), Options().BMProExe);  // cancelled
    chosen = "/opt/pad/pad";
    d->cmdBrowse->click();
    EXPECT_EQ(d->txtFileLocation->text(), "/opt/pad/pad");
    EXPECT_NE(Options().BMProExe, "/opt/pad/pad");  // only at OK or a save
}

TEST_F(OptionsDialogTest, SaveAsClubDefaults)
{
    auto d = open();
    d->chkOrder->setChecked(false);
    d->cmdSaveDefaults->click();
    // A save makes the present options the new starting point, so a later OK has nothing to ask
    // about.
    EXPECT_FALSE(d->optionsChanged());
    // Every option is written, not just the one that changed.
    EXPECT_EQ(store->getAll(store->appName(), "bmpro").size(), 44);
    EXPECT_EQ(store->read("bmpro", "BoardOrderVerification"), "0");
    EXPECT_EQ(Terminals().BMOptionsClub, Terminals().BMOptions);
}

// OK, and the button that saves the club defaults, write every option in one
// save of the settings file, not one save for each.
TEST_F(OptionsDialogTest, TheClubDefaultsAreSavedInOneWrite)
{
    const QString file = QFileInfo(store->fileName(store->appName())).fileName();
    FileWrites writes(app.settingsFolder());
    // Without a working watcher the counts below would mean nothing, so the test stops here.
    ASSERT_TRUE(writes.watching());
    auto d = open();
    // The result is dropped on purpose: each call starts the count afresh, and this one discards
    // what the opening wrote, such as the drawn PIN.
    writes.count(file);
    d->chkNotPlayed->setChecked(true);
    app.prompter.answer(Answer::Yes);  // save as club defaults
    app.prompter.answer(Answer::No);   // keep auto board numbers
    d->cmdOK->click();
    EXPECT_EQ(writes.count(file), 1);
    EXPECT_EQ(store->getAll(store->appName(), "bmpro").size(), 44);
    EXPECT_EQ(store->read("bmpro", "NotPlayedAsAverage"), "-1");

    auto again = open();
    writes.count(file);
    again->chkOrder->setChecked(false);
    again->cmdSaveDefaults->click();
    EXPECT_EQ(writes.count(file), 1);
    EXPECT_EQ(store->read("bmpro", "BoardOrderVerification"), "0");
}

// Adds the kind of fault as a parameter to the dialog fixture, so the test body runs once for each
// listed fault.
class ClubDefaultsNotSaved : public OptionsDialogTest, public ::testing::WithParamInterface<SettingsFault> {};

// OK (answering Yes to saving the club defaults) and "Save as Club Defaults"
// when the settings file cannot take them (another program holds it, or the
// disk is full): each tells once, naming the file and the cause; nothing is
// stored, the club copy stays as it was, and OK leaves the window open; once
// the fault is gone, OK stores them all and closes.
TEST_P(ClubDefaultsNotSaved, OneMessageNothingStoredAndTheWindowStaysOpen)
{
    if (InjectedSettingsFault::RunElsewhere(GetParam()))
        return;
    InjectedSettingsFault::PadBeyondTheLimit(*store);
    auto d = open();
    const QString path = store->fileName(store->appName());
    // Taken after the padding and the opening, since both can write to the file. A copy made
    // earlier would differ even if the failed saves changed nothing.
    const QByteArray before = ReadWholeFile(path).value_or("");
    const BMOptionsRec club = Terminals().BMOptionsClub;
    d->chkNotPlayed->setChecked(true);
    const QString question = "Do you wish to save your changes as your club defaults?";
    QString told;
    {
        // The fault lasts as long as this object. The inner block ends it, so the OK further down
        // meets a working settings file.
        InjectedSettingsFault fault(GetParam(), *store);
        told = fault.told("frmBM");
        app.prompter.answer(Answer::Yes);  // save as club defaults
        d->cmdOK->click();
        d->cmdSaveDefaults->click();
    }
    const QStringList texts = app.prompter.texts();
    // OK asks its question and reports the failure, then the save button reports it again without
    // asking: three texts. OK gave up at the failed save, so the shared-boards question did not
    // appear.
    ASSERT_EQ(texts.size(), 3) << texts.join("|").toStdString();
    EXPECT_EQ(texts[0], question);
    EXPECT_TRUE(texts[1].startsWith(told)) << texts[1].toStdString();
    EXPECT_TRUE(texts[2].startsWith(told)) << texts[2].toStdString();
    EXPECT_TRUE(ReadWholeFile(path).value_or("") == before) << "the settings file was changed";
    EXPECT_FALSE(d->okPressed());
    EXPECT_NE(d->result(), QDialog::Accepted);
    // The changes still count as unsaved, which is what makes the next OK offer the save again.
    EXPECT_TRUE(d->optionsChanged());
    EXPECT_EQ(Terminals().BMOptionsClub, club);

    app.prompter.clear();
    app.prompter.answer(Answer::Yes);  // save as club defaults
    app.prompter.answer(Answer::No);   // keep auto board numbers
    d->cmdOK->click();
    EXPECT_EQ(app.prompter.texts().size(), 2) << app.prompter.texts().join("|").toStdString();
    EXPECT_TRUE(d->okPressed());
    EXPECT_EQ(store->read("bmpro", "NotPlayedAsAverage"), "-1");
    EXPECT_EQ(store->getAll(store->appName(), "bmpro").size(), 44);
}

INSTANTIATE_TEST_SUITE_P(OptionsDialogTest, ClubDefaultsNotSaved,
                         ::testing::Values(SettingsFault::LockHeld, SettingsFault::DiskFull), SettingsFaultName);

TEST_F(OptionsDialogTest, ASectionWithoutMovementStopsTheDialog)
{
    saveSections(2, 3, 3, 2);
    Terminals().ReturnSection = 1;
    // Section 2 is given no sets, which the dialog takes as having no movement. The other section
    // is filled as usual.
    TheEngineHooks().reloadMovementPairs = [](SessionState &st) {
        FillMovement(st);
        if (st.CurSection == 2)
            st.NumSets = 0;
    };
    auto d = open();
    EXPECT_FALSE(d->cmdOK->isEnabled());
    EXPECT_EQ(d->lstDetails->item(d->lstDetails->count() - 1)->text(), "Movement must be set up");
    // Even when the details end early, the current section is put back to ReturnSection.
    EXPECT_EQ(s.CurSection, 1);
}

TEST_F(OptionsDialogTest, LocatingTheControlSoftware)
{
    // LocateControlSoftware blocks in a modal dialog, so the steps are queued beforehand and run
    // inside that dialog's own event loop. The path set below is therefore in place before they
    // start.
    QTimer::singleShot(0, [this] {
        auto *d = qobject_cast<TerminalOptionsDialog *>(QApplication::activeModalWidget());
        ASSERT_TRUE(d);
        EXPECT_EQ(d->tabStrip->count(), 2);
        d->txtFileLocation->setText(StandIn());
        app.prompter.answer(Answer::No);
        d->cmdOK->click();
    });
    Options().BMProExe = app.dataFolder() + "/missing";
    EXPECT_TRUE(LocateControlSoftware(s, nullptr));
    EXPECT_EQ(Options().BMProExe, StandIn());
    // Both mode flags are cleared afterwards. Left set, they would make the next full set-up open
    // without its Details tab.
    EXPECT_EQ(Terminals().BMOptionsOnly, 0);
    EXPECT_EQ(Terminals().BMLocateOnly, 0);
    EXPECT_EQ(store->read("bmpro", "BM2PINcode", "none"), "none");  // no PIN made
}

TEST_F(OptionsDialogTest, TheMainWindowClosesTheControlSoftwareThroughTheTerminals)
{
    // The hooks are global, so a copy is kept and put back at the end for the tests that follow.
    const ShellHooks saved = TheShellHooks();
    InstallTerminalsHooks();
    ASSERT_TRUE(TheShellHooks().closeControlSoftware);
    Options().BMProExe = app.dataFolder() + "/no-such-program";
    EXPECT_TRUE(TheShellHooks().closeControlSoftware("Close it?"));  // nothing can be running
    EXPECT_TRUE(app.prompter.texts().isEmpty());
    TheShellHooks() = saved;
}
