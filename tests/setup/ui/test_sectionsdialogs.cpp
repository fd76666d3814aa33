// The sections, number-of-tables and multiple-sections dialogs.
#include "../sessionfiles.h"
#include "core/safefile.h"
#include "setup/sections.h"
#include "hooksnapshot.h"
#include "modalsteps.h"
#include "setup/ui/choosemovementdialog.h"
#include "setupfixture.h"
#include "setup/setuphooks.h"
#include "setup/ui/multiplesectionsdialog.h"
#include "setup/ui/numberoftablesdialog.h"
#include "setup/ui/sectionsdialog.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>

namespace {

// Builds the dialogs for the number of sections, the tables of one section and the list of
// sections on the shared session state, presses their widgets, and reads back widgets, session
// fields, prompts and stored files. Tests of the section list first write section files with
// StoreSection, where a table count of 0 leaves a section without a movement, and load section 1
// before building the dialog. Only the quali-final test steps through nested modal windows; the
// others press buttons on dialogs they hold themselves. The fixture sends the trash to a temporary
// folder and puts hooks and club options back afterwards.
class SectionWindows : public SetupTest {
protected:
    void SetUp() override
    {
        SetupTest::SetUp();
        // The desktop trash lives under this folder, so files a test deletes land in the temporary
        // directory and not in the user's own trash.
        qputenv("XDG_DATA_HOME", home.path().toUtf8());
    }
    void TearDown() override
    {
        saved.restore();
        qunsetenv("XDG_DATA_HOME");
        // The options are global to the program: without this reset the affiliated club of one
        // test would change the dialogs of the next.
        Options() = ClubOptions();
    }
    QTemporaryDir home;
    // Taken when the fixture is constructed, before a test body can replace importEcats, so
    // TearDown has the earlier hooks to go back to.
    HookSnapshot saved;
    const QDate date{2026, 12, 14};
};

TEST_F(SectionWindows, TheSectionsDialogRefusesAnOutOfRangeCount)
{
    SectionsDialog d(s);
    EXPECT_EQ(d.txtSections->text(), "1");
    // One above the upper limit of 26; the refusal must leave the count in the session at 1.
    d.txtSections->setText("27");
    d.cmdOK->click();
    EXPECT_EQ(app.prompter.lastText(), "The number of sections must be between 1 and 26");
    EXPECT_EQ(s.NumSections, 1);
    d.cmdCancel->click();
    EXPECT_EQ(s.Cancelled, -1);
}

TEST_F(SectionWindows, TheNumberOfTablesDialogOpensOnTheClock)
{
    s.NumSessions = 1;
    s.NumSections = 3;
    s.CurSection = 2;
    s.SectionName[2] = "blue";
    s.SectionColour[2] = QColor(0, 0, 128);
    // One minute before the evening starts: 17:59 selects the afternoon button, and 18:00 further
    // down selects the evening one.
    app.clock.set(QDateTime(date, QTime(17, 59)));
    {
        NumberOfTablesDialog d(s);
        EXPECT_TRUE(d.optSession[1]->isChecked());  // afternoon
        EXPECT_EQ(s.NumTables, 2);
        // The dialog is not shown yet, so isVisible() would be false for every child;
        // isVisibleTo() tells whether the frame would appear with the dialog.
        EXPECT_FALSE(d.fraMP->isVisibleTo(&d));     // a club not affiliated
        // The buttons go up in half tables: index 0 is 2 tables, index 1 is 2½ and index 2 is 3. A
        // half table is rounded up, so 2½ gives NumTables 3 with HalfTable 1, and NumPairs is 2 x
        // 3 = 6 with the missing pair counted.
        d.optTables[1]->setChecked(true);
        EXPECT_EQ(s.NumTables, 3);
        EXPECT_EQ(s.HalfTable, 1);
        EXPECT_EQ(s.NumPairs, 6);
        d.show();
        EXPECT_EQ(d.windowTitle(), "Number of Tables - blue section.");
        EXPECT_EQ(d.lblSection->text(), "blue section");
        d.cmdOK->click();  // no movement files
        EXPECT_EQ(app.prompter.lastText(), "No movements available for this number of tables");
        d.cmdCancel->click();
        EXPECT_EQ(s.Cancelled, -1);
    }
    app.clock.set(QDateTime(date, QTime(18, 0)));
    // The cancelled dialog above left -1 in the shared state, which must not carry over into the
    // evening case.
    s.Cancelled = 0;
    NumberOfTablesDialog evening(s);
    EXPECT_TRUE(evening.optSession[0]->isChecked());
    EXPECT_EQ(s.SessionTime, 2);
    EXPECT_EQ(evening.txtDate->text(), "14 December 2026");
}

// Session 1 of a two-session event is set up on the event's date, which
// the director chose before the two-session window opened.
TEST_F(SectionWindows, SessionOneOfATwoSessionEventKeepsTheEventsDate)
{
    s.NumSessions = 2;
    s.CurSession = 1;
    s.CurSection = 1;
    s.SessionDate = QDate(2026, 12, 20);
    // The clock says 14 December and the event 20 December, so a dialog that took its date from
    // the clock, as it does for a single session, would be caught.
    app.clock.set(QDateTime(date, QTime(19, 0)));
    NumberOfTablesDialog d(s);
    EXPECT_EQ(s.SessionDate, QDate(2026, 12, 20));
    EXPECT_EQ(d.txtDate->text(), "20 December 2026");
    EXPECT_TRUE(d.txtDate->isEnabled());
}

TEST_F(SectionWindows, AnAffiliatedClubSetsTheMasterPoints)
{
    // Set before the dialog is built, because its constructor is what fills in the master point
    // choices checked below.
    Options().Affiliated = -1;
    s.UserType = 2;
    NumberOfTablesDialog d(s);
    EXPECT_TRUE(d.optMPaward[0]->isChecked());
    EXPECT_EQ(s.ShowMPs, -1);
    EXPECT_EQ(d.cmbAllowed->currentText(), "NAL event");
    EXPECT_EQ(d.cmbScale->currentText(), "National (4 x club)");
    EXPECT_EQ(d.cmbQF->count(), 101);
    d.cmbScale->setCurrentIndex(6);
    EXPECT_TRUE(d.fraQF->isVisibleTo(&d));
}

TEST_F(SectionWindows, TheHubListsSectionsAndCombinesOnlyWhenEveryMovementIsIn)
{
    StoreSection(s, date, 1, 3, 4);
    StoreSection(s, date, 2, 3, 0);
    StoreSection(s, date, 3, 3, 5);
    LoadSection(s, 1);
    MultipleSectionsDialog d(s);
    ASSERT_EQ(d.lstSection->count(), 3);
    EXPECT_EQ(d.lstSection->item(1)->text(), "blue");
    EXPECT_FALSE(d.cmdCombine->isEnabled());
    EXPECT_FALSE(d.cmdImport->isEnabled());  // no Ecats import to call
    // 4 + 0 + 5: the section without a movement adds nothing to the total.
    EXPECT_EQ(d.totalTables(), 9);
    d.lstSection->setCurrentRow(1);
    EXPECT_EQ(d.lblSection->text(), "Movement not yet entered");
    d.lstSection->setCurrentRow(2);
    EXPECT_EQ(d.lblSection->text(), "5 tables\nTest Mitchell");

    // Renaming: another case is a new name, the same name is refused.
    d.txtSectName->setText("Red");
    // Called directly, since no focus change takes place here; true means the name was accepted,
    // false that it was refused.
    EXPECT_TRUE(d.leaveName());
    EXPECT_EQ(d.lstSection->item(2)->text(), "Red");
    d.txtSectName->setText("blue");
    EXPECT_FALSE(d.leaveName());
    EXPECT_EQ(app.prompter.lastText(), "You have already used that name for another section");

    // Insert beside "New 1" and "red".
    d.lstSection->setCurrentRow(0);
    d.txtSectName->setText("New 1");
    d.leaveName();
    // The new section goes to the end of the list under the first free "New" number: "New 1" has
    // just been given to section 1, so it becomes "New 2" in row 3.
    d.cmdInsert->click();
    EXPECT_EQ(d.lstSection->item(3)->text(), "New 2");
    EXPECT_EQ(d.lblSection->text(), "Movement not yet entered");
}

TEST_F(SectionWindows, TwentySixSectionsAllowNoMore)
{
    // The Import button is enabled only where an import is installed, so the hook must be in place
    // before the dialog is built. The button is not pressed here, so the result does not matter.
    TheSetupHooks().importEcats = [](QWidget *, const QString &) { return -1; };
    // 25 sections are one short of the limit, which leaves room for exactly one insert.
    for (int c = 1; c <= 25; ++c)
        StoreSection(s, date, c, 25, 3);
    LoadSection(s, 1);
    MultipleSectionsDialog d(s);
    EXPECT_TRUE(d.cmdInsert->isEnabled());
    EXPECT_TRUE(d.cmdImport->isEnabled());
    d.cmdInsert->click();
    EXPECT_EQ(s.NumSections, 26);
    EXPECT_FALSE(d.cmdInsert->isEnabled());
    // An import adds a section just as an insert does, so the limit closes both buttons.
    EXPECT_FALSE(d.cmdImport->isEnabled());
}

TEST_F(SectionWindows, AnImportedEventBecomesTheListedNewSection)
{
    StoreSection(s, date, 1, 2, 4);
    StoreSection(s, date, 2, 2, 4);
    LoadSection(s, 1);
    // The import writes the event as one more section, under the date in its files.
    TheSetupHooks().importEcats = [this](QWidget *, const QString &) {
        // Mimics an import into a two-section event: the count goes to 3, the new section becomes
        // the current one, and the date moves to 13 December, a day before the event.
        s.NumSections += 1;
        s.CurSection = s.NumSections;
        s.SessionDate = QDate(2026, 12, 13);
        ShapeSection(s, 6, "Imported from Ecats");
        s.MovementPath.clear();
        // The file name is made from the date and section number, so it is built after both have
        // changed and before the save.
        BuildResultsFileName(s);
        SaveResultsFile(s);
        return 0;
    };
    MultipleSectionsDialog d(s);
    d.cmdImport->click();
    ASSERT_EQ(d.lstSection->count(), 3);
    EXPECT_EQ(d.lstSection->item(2)->text(), "New 1");
    EXPECT_EQ(s.NumSections, 3);
    EXPECT_FALSE(QFile::exists(StoredPath(QDate(2026, 12, 13), 4)));
    // Read from disk into a fresh state, so that the checks see what was stored and not what s
    // still holds. The section must have been filed under the event's own date.
    SessionState t;
    t.CurSection = 3;
    ASSERT_TRUE(ReadResultsFileBytes(t, *ReadWholeFile(StoredPath(date, 3))));
    EXPECT_EQ(t.MovementDesc, "Imported from Ecats");
    EXPECT_EQ(t.NumTables, 6);
    EXPECT_EQ(t.SessionDate, date);
    SessionState first;
    first.CurSection = 1;
    ASSERT_TRUE(ReadResultsFileBytes(first, *ReadWholeFile(StoredPath(date, 1))));
    // Section 1 was stored as one of two sections; its file must have been rewritten with the new
    // count and the new name.
    EXPECT_EQ(first.NumSections, 3);
    EXPECT_EQ(first.SectionName[3], "New 1");
}

TEST_F(SectionWindows, DeletingTheLastSectionLeavesOnlyBack)
{
    StoreSection(s, date, 1, 1, 4);
    LoadSection(s, 1);
    MultipleSectionsDialog d(s);
    // Queued before the click, because the deletion asks for confirmation while the click is still
    // being handled.
    app.prompter.answer(Answer::Yes);
    d.cmdDelete->click();
    EXPECT_EQ(d.txtSectName->text(), "No sections remain");
    EXPECT_FALSE(d.cmdDelete->isEnabled());
    EXPECT_FALSE(d.cmdSection->isEnabled());
    EXPECT_TRUE(d.cmdCancel->isEnabled());
    EXPECT_FALSE(QFile::exists(StoredPath(date, 1)));
}

TEST_F(SectionWindows, ASecondSessionStopsWhenTooFewTablesAreLeft)
{
    s.NumSessions = 2;
    s.CurSession = 2;
    // Sections 1 and 2 take 5 + 4 = 9 of these ten tables, so 1 is left for section 3, and the
    // window stops before asking for its tables.
    s.Sess1Pairs = 20;  // ten tables in the first session
    StoreSection(s, date, 1, 3, 5, "Final", 2);
    StoreSection(s, date, 2, 3, 4, "Final", 2);
    StoreSection(s, date, 3, 3, 0, "Final", 2);
    LoadSection(s, 1);
    MultipleSectionsDialog d(s);
    EXPECT_EQ(d.windowTitle(), "Multiple Sections - Session 2");
    d.lstSection->setCurrentRow(2);
    d.cmdSection->click();
    EXPECT_EQ(app.prompter.lastText(), "1 tables left\nDelete this section to play the session without it");

    // The way on it names: the section without tables goes, and the two
    // set up can be played and combined.
    app.prompter.answer(Answer::Yes);
    d.cmdDelete->click();
    EXPECT_EQ(s.NumSections, 2);
    EXPECT_EQ(d.lstSection->count(), 2);
    EXPECT_TRUE(d.cmdCombine->isEnabled());
}


// The first session of a quali-final: once its last section is set up in
// the multiple-sections window its pairs are known, and a final too large
// for them to leave a secondary final is told there and then.
TEST_F(SectionWindows, TheLastSectionOfAQualiFinalsFirstSessionTellsTheShortfall)
{
    app.seed("movement");
    app.seed("scores.csv");
    s.NumSessions = 2;
    s.CurSession = 1;
    s.QualiFinal = -1;
    s.FinalPairs = 14;
    StoreSection(s, date, 1, 2, 4, "Quali-final");
    StoreSection(s, date, 2, 2, 0, "Quali-final");
    LoadSection(s, 1);
    MultipleSectionsDialog d(s);
    // Nothing is said yet: section 2 has no movement, so the number of pairs in the session is
    // still open.
    EXPECT_EQ(app.prompter.texts(), QStringList());
    d.lstSection->setCurrentRow(1);
    // Each step is left waiting before the click that opens its window, since that click does not
    // return until the modal window has closed.
    When([] { return Modal<NumberOfTablesDialog>() != nullptr; }, [] {
        auto *n = Modal<NumberOfTablesDialog>();
        n->optTables[2]->setChecked(true);
        When([] { return Modal<ChooseMovementDialog>() != nullptr; }, [] {
            auto *m = Modal<ChooseMovementDialog>();
            // The movement's file name starts after the first 80 characters of a list entry.
            auto *list = m->findChild<QListWidget *>("lstMvmt");
            for (int i = 0; i < list->count(); ++i)
                if (list->item(i)->text().mid(80).compare("MITCH03.CTM", Qt::CaseInsensitive) == 0)
                    list->setCurrentRow(i);
            m->cmdOK->click();
        });
        n->cmdOK->click();
    });
    d.cmdSection->click();
    ASSERT_EQ(s.NumPairs, 6) << app.prompter.texts().join(" | ").toStdString();
    // Four tables and three tables give 8 + 6 = 14 pairs, all taken by the final. A secondary
    // final needs 3 more, the fewest pairs that round up to two tables, hence 14 + 3 = 17.
    EXPECT_TRUE(app.prompter.texts().contains("Session 1 has 14 pairs: a final of 14 pairs and a secondary final "
                                              "of at least 2 tables need 17 or more"))
        << app.prompter.texts().join(" | ").toStdString();
}

}  // namespace
