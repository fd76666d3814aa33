// The road of a new single session, from the main window's "1 session" to the
// saved results file.
#include "engine/resultsfile.h"
#include "movements/movementfile.h"
#include "setup/ui/choosemovementdialog.h"
#include "setup/ui/setuproad.h"
#include "hooksnapshot.h"
#include "setupfixture.h"
#include "engine/enginehooks.h"
#include "setup/setuphooks.h"
#include "shell/shellhooks.h"
#include "shell/ui/mainwindow.h"

#include <QApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTimer>

// Drives the set-up of a new single session through the real movement dialog and checks the
// session and the results file it leaves. The fixture fills the global hooks, so a click in the
// main window reaches NewSingleSession, and a counter takes the place of the traveller window. The
// dialog is modal and holds up the call that opens it, so a zero timer queued beforehand works its
// controls from inside its event loop. The hooks outlive a single test, hence the snapshot taken
// first and restored at the end.
class SetupRoad : public SetupTest {
protected:
    void SetUp() override
    {
        SetupTest::SetUp();
        saved = HookSnapshot();
        InstallSetupHooks();
        TheShellHooks().newSingleSession = [](QWidget *parent) { NewSingleSession(parent); };
        TheEngineHooks().reloadMovementPairs = [](SessionState &st) { ReloadMovementPairs(st); };
        // Set after InstallSetupHooks so that this counter is the hook in force. It holds the
        // fixture's address, so it must be gone before the fixture is.
        TheSetupHooks().openTraveller = [this](QWidget *) { ++travellerOpened; };
    }
    void TearDown() override { saved.restore(); }

    // A shipped Mitchell movement for 7 tables.
    QString mitchell7()
    {
        app.seed("movement");
        SessionState probe;
        for (const QString &path : ListMovementFiles()) {
            probe.MovementPath = path;
            // The header is read into probe first; the later conditions look at fields that a
            // successful read has filled. A description starting with "team" is passed over even
            // if it mentions Mitchell.
            if (ReadMovementHeader(probe) && probe.NumSets == 7 &&
                probe.MovementDesc.contains("Mitchell", Qt::CaseInsensitive) &&
                !probe.MovementDesc.startsWith("team", Qt::CaseInsensitive))
                return QFileInfo(path).fileName();
        }
        // ASSERT macros return void and cannot be used in a method with a result, so the failure
        // is recorded and the caller goes on with an empty name.
        ADD_FAILURE() << "no Mitchell movement for 7 tables is shipped";
        return {};
    }

    HookSnapshot saved;
    int travellerOpened = 0;
};

TEST_F(SetupRoad, OneSessionFromTheMainWindowSavesASevenTableSession)
{
    const QString file = mitchell7();
    bool dialogSeen = false;
    QTimer::singleShot(0, [&] {
        auto *dlg = qobject_cast<ChooseMovementDialog *>(QApplication::activeModalWidget());
        ASSERT_TRUE(dlg);
        dialogSeen = true;
        auto *list = dlg->findChild<QListWidget *>("lstMvmt");
        // The file name starts at character 80 of the row's text, counting from 0.
        for (int i = 0; i < list->count(); ++i)
            if (list->item(i)->text().mid(80) == file)
                list->setCurrentRow(i);
        dlg->findChild<QPushButton *>("cmdOK")->click();
        // If OK did not close the dialog, rejecting it lets the blocked click return, so the test
        // fails instead of hanging.
        if (dlg->isVisible())
            dlg->reject();
    });
    MainWindow w;
    w.load();
    ASSERT_TRUE(w.cmdNew->isEnabled());
    w.cmdNew->click();

    // A failed ASSERT in the timer leaves only the lambda, so the flag shows here whether the
    // dialog was really reached.
    EXPECT_TRUE(dialogSeen);
    EXPECT_EQ(travellerOpened, 1);
    EXPECT_EQ(s.Cancelled, 0);
    const QString path = app.dataFolder() + "/RES2026/1214S1.TMx";  // the test clock's 14 December 2026
    ASSERT_TRUE(QFile::exists(path));

    SessionState back;
    // The application points at the fresh session while the file is loaded, and goes back to s
    // before this local one is destroyed.
    App().session = &back;
    back.SessionDate = QDate(2026, 12, 14);
    BuildResultsFileName(back);
    EXPECT_TRUE(LoadResultsFile(back));
    EXPECT_EQ(back.NumTables, 7);
    EXPECT_EQ(back.NumPairs, 14);
    App().session = &s;
}

// What the last session's results window chose for its pairs belongs to that
// session: a new pairs session starts on match points and a new teams session
// on cross-IMPs. The title is offered again, as the dialog always does, for
// the director to keep or change.
TEST_F(SetupRoad, NewSessionStartsOnItsOwnMethodAndOffersTheLastTitle)
{
    // Called for the movement files it seeds; the name it returns is not needed.
    mitchell7();
    const struct {
        const char *file;
        const char *before;
        const char *method;
    } cases[] = {{"MITCH07.CTM", "Cross-Imp", "Pairs"}, {"TEAMS2.CTT", "Butler", "Cross-Imp"}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.file);
        s.ScoreMethod = c.before;
        s.SessionTitle = "Monday Pairs";
        QString offered;
        QTimer::singleShot(0, [&] {
            auto *dlg = qobject_cast<ChooseMovementDialog *>(QApplication::activeModalWidget());
            ASSERT_TRUE(dlg);
            auto *list = dlg->findChild<QListWidget *>("lstMvmt");
            for (int i = 0; i < list->count(); ++i)
                if (list->item(i)->text().mid(80) == c.file)
                    list->setCurrentRow(i);
            // Read before OK is clicked, while the box still holds what the dialog offered.
            offered = dlg->findChild<QLineEdit *>("txtHeader")->text();
            dlg->findChild<QPushButton *>("cmdOK")->click();
            if (dlg->isVisible())
                dlg->reject();
        });
        NewSingleSession(nullptr);
        EXPECT_EQ(s.ScoreMethod, c.method);
        EXPECT_EQ(offered, "Monday Pairs");
        EXPECT_EQ(s.SessionTitle, "Monday Pairs");
    }
}

TEST_F(SetupRoad, GoingBackEndsAtTheMainWindow)
{
    mitchell7();
    QTimer::singleShot(0, [] {
        if (auto *dlg = qobject_cast<ChooseMovementDialog *>(QApplication::activeModalWidget()))
            dlg->findChild<QPushButton *>("cmdCancel")->click();
    });
    NewSingleSession(nullptr);
    EXPECT_EQ(travellerOpened, 0);
    EXPECT_EQ(s.Cancelled, 0);  // read and cleared by the road
    EXPECT_FALSE(QDir(app.dataFolder() + "/RES2026").exists());
}

TEST_F(SetupRoad, EarlierSetUpLeavesNothingBehind)
{
    // Leftovers of an earlier set-up: the four flags must return to 0, but CurSection to 1.
    s.HalfTable = 1;
    s.ShowMPs = -1;
    s.Stratified = -1;
    s.DateKnown = -1;
    s.CurSection = 3;
    PrepareSingleSession(s);
    EXPECT_EQ(s.HalfTable, 0);
    EXPECT_EQ(s.ShowMPs, 0);
    EXPECT_EQ(s.Stratified, 0);
    EXPECT_EQ(s.DateKnown, 0);
    EXPECT_EQ(s.CurSection, 1);
}
