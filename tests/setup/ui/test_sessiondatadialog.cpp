// The session data dialog: title, names and a new date.
#include "../sessionfiles.h"
#include "setupfixture.h"
#include "setup/ui/sessiondatadialog.h"

#include <QLineEdit>
#include <QPushButton>

namespace {

// Checks that the session data dialog writes its title, director and date to the session on OK,
// moving the stored files to the new date, and leaves everything alone on a bad date or Cancel.
// The fixture stores a two-section session and loads section 1 from its file, so the dialog starts
// from stored data.
class SessionDataWindow : public SetupTest {
protected:
    void SetUp() override
    {
        SetupTest::SetUp();
        StoreSession(s, QDate(2026, 12, 14), 2);
        s.CurSection = 1;
        BuildResultsFileName(s);
        LoadResultsFile(s);
    }
};

TEST_F(SessionDataWindow, ShowsTheSessionAndMovesItToANewDate)
{
    SessionDataDialog d(s);
    EXPECT_EQ(d.windowTitle(), "Session data");
    EXPECT_EQ(d.txtDate->text(), "14 December 2026");
    EXPECT_EQ(d.txtHeader->text(), "Club pairs");
    d.txtHeader->setText("Christmas pairs");
    d.txtTD->setText("Jo Bloggs");
    d.txtDate->setText("10/12/2026");
    d.cmdOK->click();
    EXPECT_FALSE(d.isVisible());
    EXPECT_EQ(s.SessionDate, QDate(2026, 12, 10));
    EXPECT_EQ(s.SessionTitle, "Christmas pairs");
    EXPECT_EQ(s.TDName, "Jo Bloggs");
    // Section 2 was not the one loaded, so its file on the new date shows that the whole session
    // moved.
    EXPECT_TRUE(QFile::exists(StoredPath(QDate(2026, 12, 10), 2)));
    EXPECT_FALSE(QFile::exists(StoredPath(QDate(2026, 12, 14), 1)));
}

TEST_F(SessionDataWindow, AnInvalidDateIsRefusedAndCancelChangesNothing)
{
    {
        SessionDataDialog d(s);
        // Well formed, but February has no 31st day.
        d.txtDate->setText("31/02/2026");
        d.cmdOK->click();
        EXPECT_EQ(app.prompter.lastText(), "That is not a valid date\nEnter date in the form 14/12/2026");
        EXPECT_EQ(s.SessionDate, QDate(2026, 12, 14));
    }
    SessionDataDialog d(s);
    d.txtHeader->setText("Other");
    // A valid date, so only Cancel keeps it from being used.
    d.txtDate->setText("1/12/2026");
    d.cmdCancel->click();
    EXPECT_EQ(s.SessionTitle, "Club pairs");
    EXPECT_TRUE(QFile::exists(StoredPath(QDate(2026, 12, 14), 1)));
}

}  // namespace
