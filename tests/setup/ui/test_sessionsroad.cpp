// End to end through the windows: a three-section evening is set up, a board
// is typed in each section, the sections are combined; "Old" reopens section
// 2 with its figures as they were, its date is changed from the traveller's
// "Session data", and the session is deleted to the trash.
#include "../sessionfiles.h"
#include "activewindow.h"
#include "core/safefile.h"
#include "hooksnapshot.h"
#include "modalsteps.h"
#include "results/ui/resultswindow.h"
#include "setupfixture.h"
#include "setup/ui/choosemovementdialog.h"
#include "setup/ui/multiplesectionsdialog.h"
#include "setup/ui/numberoftablesdialog.h"
#include "setup/ui/oldsessiondialog.h"
#include "setup/ui/sectionsdialog.h"
#include "setup/ui/sessiondatadialog.h"
#include "shell/shellhooks.h"
#include "shell/ui/mainwindow.h"
#include "traveller/ui/travellerwindow.h"

#include <QAction>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>

namespace {

// Plays a whole evening through the real windows, with the hooks of the whole program installed.
// Each modal window blocks the code that opened it, so the test works by steps: When leaves an
// action waiting for a window, and the next click opens that window. OpenSection picks a section
// in the hub, sets it up if it has no movement and hands over to InTraveller, which types a board
// with TypeBoard, closes the traveller and runs the next action once the hub is back. All windows
// share the session state s, and files are checked between the stages.
class SessionsRoad : public SetupTest {
protected:
    void SetUp() override
    {
        SetupTest::SetUp();
        app.seed("movement");
        app.seed("scores.csv");
        qputenv("XDG_DATA_HOME", home.path().toUtf8());
        app.clock.set(QDateTime(QDate(2026, 12, 14), QTime(19, 30)));
        // Taken again here, after the base set-up and before all hooks are installed, so that
        // TearDown returns to the state between the two.
        saved = HookSnapshot();
        InstallAllHooks();
    }
    void TearDown() override
    {
        saved.restore();
        qunsetenv("XDG_DATA_HOME");
        Options() = ClubOptions();
    }

    static void Choose(const QString &file)
    {
        // Finds the movement by its file name, which follows the first 80 characters of a list
        // entry, in either case of letters.
        auto *dlg = Modal<ChooseMovementDialog>();
        auto *list = dlg->findChild<QListWidget *>("lstMvmt");
        for (int i = 0; i < list->count(); ++i)
            if (list->item(i)->text().mid(80).compare(file, Qt::CaseInsensitive) == 0)
                list->setCurrentRow(i);
        dlg->cmdOK->click();
    }
    // Three tables and the three-table Mitchell, from the number-of-tables dialog on.
    static void SetUpSection()
    {
        auto *n = Modal<NumberOfTablesDialog>();
        n->optTables[2]->setChecked(true);
        // The step for the movement list must be waiting before OK is clicked, as the click
        // returns only when that list has closed.
        When([] { return Modal<ChooseMovementDialog>() != nullptr; }, [] { Choose("MITCH03.CTM"); });
        n->cmdOK->click();
    }
    // Types board `board`'s results in the traveller, one row after another.
    void TypeBoard(TravellerWindow *w, int board)
    {
        // Typing goes to whichever widget has the focus, and Qt reports a focus widget only while
        // one of the program's windows is active.
        ASSERT_TRUE(ShowActive(w));
        auto *box = w->findChild<QLineEdit *>("txtBoard");
        box->setFocus();
        box->selectAll();
        TypeInto(box, QString::number(board));
        PressEnter(box);
        const QStringList contracts = {"4s=n", "3n-1e", "4s+1n"};
        // Scores possible at any vulnerability, so none is left refused in its box.
        const QStringList scores = {"110", "-140", "170"};
        // Which text a row gets depends on the board, so sections differ: board 1 takes entries 1,
        // 2, 0 for its first three rows, and board 2 takes 2, 0, 1.
        for (int r = 0; r < s.TravRows; ++r) {
            // The box that has the focus tells whether this row wants a plain score or a contract;
            // Enter then moves on to the next box.
            QWidget *f = QApplication::focusWidget();
            if (f && f->objectName().startsWith("txtScore")) {
                TypeInto(f, scores[(r + board) % 3]);
                PressEnter(f);
            } else {
                TypeInto(f, contracts[(r + board) % 3]);
                PressEnter(f);
                // The focus is asked for again because Enter has moved it from the contract to the
                // box after it.
                TypeInto(QApplication::focusWidget(), "s9");
                PressEnter(QApplication::focusWidget());
            }
        }
    }
    // Waits for the traveller (closing the movement guidance of a new
    // section), types a board and closes it; then runs `after`.
    void InTraveller(int board, std::function<void()> after)
    {
        // The condition is tried again and again, so it can also clear the way: it closes the
        // guidance window whenever that is on top, and holds only once the traveller is the modal
        // window. Values are captured by copy because the step runs after this function has
        // returned.
        When([] {
            if (QWidget *help = ModalNamed("frmHelp"))
                help->close();
            return Modal<TravellerWindow>() != nullptr;
        }, [this, board, after] {
            auto *w = Modal<TravellerWindow>();
            TypeBoard(w, board);
            ++typed;
            // Left waiting before the traveller is closed, since closing it is what brings the hub
            // back.
            if (after)
                When([] { return Modal<MultipleSectionsDialog>() != nullptr; }, after);
            w->findChild<QPushButton *>("cmdCancel")->click();
        });
    }
    void OpenSection(int k, std::function<void()> after)
    {
        auto *m = Modal<MultipleSectionsDialog>();
        // Rows count from 0 and sections from 1. Selecting the row makes that section current in
        // s, which the test of NumSets below relies on.
        m->lstSection->setCurrentRow(k - 1);
        // No sets means no movement yet, so the number-of-tables dialog will come up before the
        // traveller.
        if (s.NumSets < 1)
            When([] { return Modal<NumberOfTablesDialog>() != nullptr; }, [] { SetUpSection(); });
        // The section number doubles as the board number, so section 2 gets board 2.
        InTraveller(k, after);
        m->cmdSection->click();
    }
    // Sorted by name, so that the result can be compared with a fixed list.
    QStringList trashed() const { return QDir(home.path() + "/Trash/files").entryList(QDir::Files, QDir::Name); }

    QTemporaryDir home;
    HookSnapshot saved;
    // Counts the boards typed; a count of 3 at the end shows that no nested step was left waiting.
    int typed = 0;
};

TEST_F(SessionsRoad, ThreeSectionsFromSetUpToTheTrash)
{
    const QDate day(2026, 12, 14);
    const QDate moved(2026, 12, 10);
    WriteFile(StoredPath(QDate(2026, 12, 1), 1), "another session");  // must stay where it is

    // Set-up: three sections, section 1 through the number-of-tables dialog.
    s.NumSessions = 1;
    s.NumSections = 1;
    s.CurSession = 1;
    When([] { return Modal<SectionsDialog>() != nullptr; }, [] {
        auto *d = Modal<SectionsDialog>();
        d->txtSections->setText("3");
        When([] { return Modal<NumberOfTablesDialog>() != nullptr; }, [] { SetUpSection(); });
        d->cmdOK->click();
    });
    ShowSections(nullptr);
    // The prompts are printed on failure, as they tell at which window the set-up stopped.
    ASSERT_EQ(s.Cancelled, 0) << app.prompter.texts().join(" | ").toStdString();
    EXPECT_TRUE(app.prompter.texts().contains("You will now be asked to set up details for section 1"));
    // Sections 2 and 3 have files from the start, although only section 1 has a movement so far.
    for (int c = 1; c <= 3; ++c)
        ASSERT_TRUE(QFile::exists(StoredPath(day, c))) << c;

    // A board in each section (sections 2 and 3 set up on the way), then combine.
    bool combined = false;
    When([] { return Modal<MultipleSectionsDialog>() != nullptr; }, [&] {
        EXPECT_FALSE(Modal<MultipleSectionsDialog>()->cmdCombine->isEnabled());
        // Each section is opened from the step that follows the one before it, so the innermost
        // block runs when all three are set up and typed. There the combined results are shown and
        // closed, and Cancel then closes the hub, which lets ShowMultipleSections return.
        OpenSection(1, [&] {
            OpenSection(2, [&] {
                OpenSection(3, [&] {
                    auto *m = Modal<MultipleSectionsDialog>();
                    EXPECT_TRUE(m->cmdCombine->isEnabled());
                    When([] { return Modal<ResultsWindow>() != nullptr; }, [&] {
                        combined = true;
                        Modal<ResultsWindow>()->close();
                    });
                    m->cmdCombine->click();
                    m->cmdCancel->click();
                });
            });
        });
    });
    s.CurSection = 1;
    ShowMultipleSections(nullptr);
    EXPECT_EQ(typed, 3);
    EXPECT_TRUE(combined) << app.prompter.texts().join(" | ").toStdString();
    // Section number 0 is the file of the combined results.
    EXPECT_TRUE(QFile::exists(StoredPath(day, 0)));

    // Section 2 as stored.
    SessionState stored;
    stored.CurSection = 2;
    ASSERT_TRUE(ReadResultsFileBytes(stored, *ReadWholeFile(StoredPath(day, 2))));
    // Without this, two empty sections would also compare equal below.
    ASSERT_GT(stored.NumSets, 0);

    // "Old": section 2 reopens with its figures; its date changes from "Session data".
    MainWindow main;
    main.load();
    ASSERT_TRUE(main.cmdOld->isEnabled());
    bool sameFigures = false;
    bool dateChanged = false;
    When([] { return Modal<OldSessionDialog>() != nullptr; }, [&] {
        auto *old = Modal<OldSessionDialog>();
        EXPECT_EQ(old->lstFiles->item(0)->text(), "Monday 14 December 2026");
        EXPECT_TRUE(old->lblDay->text().contains("3 sections"));
        When([] { return Modal<MultipleSectionsDialog>() != nullptr; }, [&] {
            auto *m = Modal<MultipleSectionsDialog>();
            // Row 1 is section 2, whose stored copy was read above.
            m->lstSection->setCurrentRow(1);
            When([] { return Modal<TravellerWindow>() != nullptr; }, [&] {
                auto *w = Modal<TravellerWindow>();
                // Compares the raw arrays of scores and typed texts, so a single changed cell in
                // the reopened section shows up.
                sameFigures = s.CurSection == 2 && s.TravScore.raw() == stored.TravScore.raw() &&
                              s.TravText.raw() == stored.TravText.raw() && s.NumTables == stored.NumTables;
                When([] { return Modal<SessionDataDialog>() != nullptr; }, [&] {
                    auto *d = Modal<SessionDataDialog>();
                    d->txtDate->setText("10/12/2026");
                    d->cmdOK->click();
                    // The dialog stays open on a refused date, so being hidden means the change
                    // went through.
                    dateChanged = !d->isVisible();
                });
                w->findChild<QAction *>("mnuBasic")->trigger();
                // Closing the traveller returns to the hub, which needs its own step to close it;
                // otherwise the click on Old would not return.
                When([] { return Modal<MultipleSectionsDialog>() != nullptr; },
                     [] { Modal<MultipleSectionsDialog>()->cmdCancel->click(); });
                w->findChild<QPushButton *>("cmdCancel")->click();
            });
            m->cmdSection->click();
        });
        old->cmdOK->click();
    });
    main.cmdOld->click();
    EXPECT_TRUE(sameFigures);
    EXPECT_TRUE(dateChanged);
    // From 0, so that the combined results must move along with the three sections.
    for (int c = 0; c <= 3; ++c) {
        EXPECT_FALSE(QFile::exists(StoredPath(day, c))) << c;
        EXPECT_TRUE(QFile::exists(StoredPath(moved, c))) << c;
    }

    // "Old" again: the session is listed on its new date and deleted.
    When([] { return Modal<OldSessionDialog>() != nullptr; }, [&] {
        auto *old = Modal<OldSessionDialog>();
        ASSERT_GE(old->lstFiles->count(), 1);
        EXPECT_EQ(old->lstFiles->item(0)->text(), "Thursday 10 December 2026");
        old->cmdDelete->click();
        // The combined results and the three sections.
        EXPECT_EQ(old->lstDelete->count(), 4);
        old->cmdDelOK->click();
        old->cmdCancel->click();
    });
    main.cmdOld->click();
    // The names carry the new date and there are just four, so the earlier change of date put
    // nothing in the trash.
    EXPECT_EQ(trashed(), QStringList({"1210S0.TMx", "1210S1.TMx", "1210S2.TMx", "1210S3.TMx"}));
    EXPECT_EQ(QDir(App().resFolder + "2026").entryList({"*.TMx"}, QDir::Files), QStringList({"1201S1.TMx"}));
}

}  // namespace
