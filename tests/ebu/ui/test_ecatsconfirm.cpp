// The Ecats import's confirmation window: a new session or extra sections of
// the session stored for the date.
#include "core/settingsstore.h"
#include "ebu/ui/ecatsconfirmwindow.h"
#include "engine/resultsfile.h"
#include "engine/sessionstate.h"
#include "testapp.h"

#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <gtest/gtest.h>

namespace {

// Opens the confirmation window on a prepared session, presses its buttons or edits its date, and
// checks the listed target and the number the window answers with. That number is 0 for a new
// session, the count of existing sections when adding to a stored one, and -1 after Cancel.
// Fresh() supplies the incoming session and Lines() reads the list as the user sees it. The
// new-session case has to come before a session is saved for the same date and time, since the
// stored file changes what the window offers.
QStringList Lines(EcatsConfirmWindow &w)
{
    QStringList out;
    auto *list = w.findChild<QListWidget *>("lstAdd");
    for (int i = 0; i < list->count(); ++i)
        out << list->item(i)->text();
    return out;
}

SessionState Fresh()
{
    SessionState s;
    s.SessionTitle = "Ecats heat";
    s.SessionDate = QDate(2026, 11, 28);
    s.SessionTime = 2;
    s.NumSessions = 1;
    s.CurSession = 1;
    s.CurSection = 1;
    s.NumSections = 1;
    return s;
}

}  // namespace

TEST(EcatsConfirm, NewSessionThenExistingSections)
{
    TestApp app;
    SessionState s = Fresh();
    {
        EcatsConfirmWindow w(s, {"Imported file from folder:", "/x/", "Ecats heat", "7 tables"});
        EXPECT_EQ(Lines(w), (QStringList{"Add as a new evening session:", "Pairs scoring", "28 November 2026"}));
        w.findChild<QPushButton *>("cmdOK")->click();
        EXPECT_EQ(w.importExistingSections(), 0);
    }
    // A session stored for the date: its sections are added to.
    SessionState stored = Fresh();
    stored.SessionTitle = "Thursday pairs";
    stored.NumSections = 2;
    stored.NumTables = 3;
    stored.NumPairs = 6;
    stored.NumBoards = 2;
    stored.BoardsPerRound = 1;
    stored.NumSets = 2;
    stored.TravRows = 3;
    stored.NumRounds = 2;
    // The arrays take their sizes from the counts above, so those must be set first.
    stored.DimSessionArrays();
    BuildResultsFileName(stored);
    SaveResultsFile(stored);
    ASSERT_EQ(stored.SaveOK, -1);
    SessionState t = Fresh();
    EcatsConfirmWindow w(t, {});
    const QStringList lines = Lines(w);
    ASSERT_GE(lines.size(), 5);
    EXPECT_EQ(lines[0], "Add as extra sections to existing session:");
    EXPECT_EQ(lines[1], "Thursday pairs");
    EXPECT_EQ(lines[4], "No. of existing sections = 2");
    w.findChild<QPushButton *>("cmdOK")->click();
    EXPECT_EQ(w.importExistingSections(), 2);
}

TEST(EcatsConfirm, CancelGivesUp)
{
    TestApp app;
    SessionState s = Fresh();
    // The window lives only inside the lambda, so Cancelled is read from the session after the
    // window is gone.
    EXPECT_EQ([&] {
        EcatsConfirmWindow w(s, {});
        w.findChild<QPushButton *>("cmdCancel")->click();
        return w.importExistingSections();
    }(), -1);
    EXPECT_EQ(s.Cancelled, -1);
}

TEST(EcatsConfirm, AnInvalidDateHidesTheTarget)
{
    TestApp app;
    SessionState s = Fresh();
    EcatsConfirmWindow w(s, {});
    w.findChild<QLineEdit *>("txtDate")->setText("31 Febru");
    // isHidden() is used because the window is never shown: isVisible() would be false for the
    // list whatever the date.
    EXPECT_TRUE(w.findChild<QListWidget *>("lstAdd")->isHidden());
    w.findChild<QLineEdit *>("txtDate")->setText("01/12/2026");
    EXPECT_FALSE(w.findChild<QListWidget *>("lstAdd")->isHidden());
    EXPECT_EQ(Lines(w).last(), "01 December 2026");
}
