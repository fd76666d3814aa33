// Overwriting a stored session while the terminals' control software runs on
// its database: the overwrite stops before any file has moved. Once the
// control software has ended, the database goes to the trash with the rest
// of the old session.
#include "names/nameshooks.h"
#include "setup/setuphooks.h"
#include "shell/shellhooks.h"
#include "traveller/travellerhooks.h"
#include "setup/commitmovement.h"
#include "setup/movementchoice.h"
#include "terminals/controlsoftware.h"
#include "terminals/terminalsdatabase.h"
#include "terminals/ui/terminaloptionsdialog.h"
#include "terminalsfixture.h"

#include <QTemporaryDir>

namespace {

class OverwriteWithTerminals : public TerminalsTest {
protected:
    void SetUp() override
    {
        TerminalsTest::SetUp();
        qputenv("XDG_DATA_HOME", home.path().toUtf8());
        InstallTerminalsHooks();
        app.seed("movement");
        // A program name of this test's own, so that no other test's copy runs under it.
        Options().BMProExe = OwnStandIn(app.dataFolder(), "bmpro-overwrite");
        Options().PrefBoards[0] = 0;  // no question about the number of boards
        Options().PrefBoards[1] = 99;
    }
    void TearDown() override
    {
        if (standIn.state() != QProcess::NotRunning) {
            standIn.kill();
            standIn.waitForFinished(5000);
        }
        TheSetupHooks() = setup;
        TheShellHooks() = shell;
        TheTravellerHooks() = traveller;
        TheNamesHooks() = names;
        Options() = options;
        qunsetenv("XDG_DATA_HOME");
        TerminalsTest::TearDown();
    }
    // The 3-table Mitchell of 14 December set up and saved.
    CommitResult setUp()
    {
        s.SessionDate = QDate(2026, 12, 14);
        ChooseMovement(s, "MITCH03.CTM", Options());
        return CommitMovement(s, 1);
    }
    QStringList trashed() const { return QDir(home.path() + "/Trash/files").entryList(QDir::Files, QDir::Name); }
    QStringList stored() const
    {
        return QDir(app.dataFolder() + "/RES2026").entryList({"1214*"}, QDir::Files, QDir::Name);
    }

    QTemporaryDir home;
    SetupHooks setup = TheSetupHooks();
    ShellHooks shell = TheShellHooks();
    TravellerHooks traveller = TheTravellerHooks();
    NamesHooks names = TheNamesHooks();
    ClubOptions options = Options();
    QProcess standIn;
};

TEST_F(OverwriteWithTerminals, TheDatabaseGoesToTheTrashOnlyOnceTheControlSoftwareHasEnded)
{
    ASSERT_EQ(setUp(), CommitResult::Committed);
    ASSERT_TRUE(CreateTerminalsDatabase(bwsPath()));
    ASSERT_TRUE(FillTerminalsDatabase(s, Terminals(), bwsPath()));
    standIn.start(Options().BMProExe, {"/f:[" + bwsPath() + "] /r"});
    ASSERT_TRUE(standIn.waitForStarted(5000));
    ASSERT_TRUE(WaitFor([this] {
        QFile log(app.dataFolder() + "/RES2026/bmpro-standin.log");
        return log.open(QIODevice::ReadOnly) && log.readAll().contains("Tables logged on");
    }));
    const QStringList before = stored();
    ASSERT_TRUE(before.contains("1214S1TMx.bws"));

    app.prompter.clear();
    app.prompter.answer(Answer::Yes);
    EXPECT_EQ(setUp(), CommitResult::Stopped);
    EXPECT_EQ(app.prompter.lastText(), "The Bridgemate file " + bwsPath() +
                                           " cannot be deleted\r\nPlease make sure that the Bridgemate Control "
                                           "is not running and try again");
    EXPECT_EQ(stored(), before);
    EXPECT_TRUE(trashed().isEmpty());

    standIn.terminate();
    ASSERT_TRUE(standIn.waitForFinished(10000));
    ASSERT_TRUE(WaitFor([] { return !IsBMProRunning(); }));
    app.prompter.clear();
    app.prompter.answer(Answer::Yes);
    EXPECT_EQ(setUp(), CommitResult::Committed);
    EXPECT_TRUE(trashed().contains("1214S1TMx.bws"));
    EXPECT_TRUE(trashed().contains("1214S1.TMx"));
    EXPECT_EQ(stored(), QStringList{"1214S1.TMx"});
}

}  // namespace
