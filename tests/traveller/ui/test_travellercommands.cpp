// The traveller's commands: section keys, the ways out, "Results" and the menus.
#include "engine/contractscore.h"
#include "engine/resultsfile.h"
#include "engine/sessionlock.h"
#include "engine/sessionstate.h"
#include "traveller/travellerhooks.h"
#include "travellerwindowtest.h"

#include <QAction>
#include <QFile>
#include <QGroupBox>
#include <QPushButton>

namespace {

// Sections of a session, each with its own results file.
class SectionKeysTest : public TravellerWindowTest {
protected:
    // Writes one results file per section, each with its own mark in the lead of board 1, row 1,
    // and leaves the session on the section to be shown. For example, sections(5, 3) saves the
    // marks S1 to S5 and then holds S3 in memory.
    void sections(int n, int shown)
    {
        s.NumSections = n;
        for (int k = 1; k <= n; ++k) {
            s.SectionName[static_cast<std::size_t>(k)] = QString("Section %1").arg(k);
            s.CurSection = k;
            // The file name follows CurSection, so it is rebuilt after the section is set and
            // before the save. With a stale name each pass would write over the same file.
            BuildResultsFileName(s);
            s.TravText(1, 1, 3) = QString("S%1").arg(k);  // marks whose file this is
            SaveResultsFile(s);
        }
        s.CurSection = shown;
        BuildResultsFileName(s);
        // The loop ends with the mark of section n in memory, so the shown section's own mark is
        // put back.
        s.TravText(1, 1, 3) = QString("S%1").arg(shown);
    }
    // Starts from the Board box, so that the key meets the same focus whichever row box was used
    // before.
    void press(Qt::Key key)
    {
        w->txtBoard->setFocus();
        PressKey(key);
    }
};

// With two sections F2 means the other one: section 1 here, section 2 when section 1 is shown. The
// window closes instead of staying up with the new section, and SwitchSection at -1 asks the
// caller to open it again.
TEST_F(SectionKeysTest, TwoSectionsSwitchWithF2)
{
    sections(2, 2);
    open();
    EXPECT_EQ(label("lblSection"), "F2: Section 1");
    press(Qt::Key_F2);
    EXPECT_EQ(s.CurSection, 1);
    EXPECT_EQ(s.SwitchSection, -1);
    EXPECT_EQ(s.TravText(1, 1, 3), "S1");
    EXPECT_FALSE(w->isVisible());
}

// With five sections the keys are fixed: F2 is section 1, so F4 is section 3 and F7 would be
// section 6 of 5. Both are ignored and the window stays open.
TEST_F(SectionKeysTest, FiveSectionsIgnoreTheirOwnKeyAndKeysBeyond)
{
    sections(5, 3);
    open();
    press(Qt::Key_F4);  // section 3's own key
    press(Qt::Key_F7);
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(s.CurSection, 3);
    // Typing on board 1 of section 3, then F2: saved, section 1 loaded.
    board(1);
    edit("txtScore_0")->setFocus();
    TypeKeys("420");
    PressKey(Qt::Key_Return);
    press(Qt::Key_F2);
    EXPECT_EQ(s.CurSection, 1);
    EXPECT_EQ(s.SwitchSection, -1);
    EXPECT_EQ(s.TravText(1, 1, 3), "S1");
    // By now s holds section 1, so section 3's file is read into a second state to see that the
    // score was saved before the switch.
    SessionState three;
    MakeMitchell(three);
    three.CurSection = 3;
    BuildResultsFileName(three);
    ASSERT_TRUE(LoadResultsFile(three));
    EXPECT_EQ(three.TravScore(1, 1, 1), Value(420));
}

// F2 to F11 reach ten sections, and with twelve F12 can no longer stand for a single one. It
// closes the window with CurSection unchanged and SwitchSection at 0, and no other section is
// loaded: the mark is still S4.
TEST_F(SectionKeysTest, TwelveSectionsF12KeepsTheSection)
{
    sections(12, 4);
    open();
    EXPECT_TRUE(label("lblSection").endsWith("F11: Section 10\nF12: Other sections"));
    press(Qt::Key_F12);
    EXPECT_FALSE(w->isVisible());
    EXPECT_EQ(s.CurSection, 4);
    EXPECT_EQ(s.SwitchSection, 0);
    EXPECT_EQ(s.TravText(1, 1, 3), "S4");
    EXPECT_TRUE(ResultsFilePath(s).endsWith("S4.TMx"));
}

// Eleven is the largest count at which each section has a key of its own, F2 to F12, so here F12
// loads section 11.
TEST_F(SectionKeysTest, ElevenSectionsF12OpensSectionEleven)
{
    sections(11, 2);
    open();
    press(Qt::Key_F12);
    EXPECT_EQ(s.CurSection, 11);
    EXPECT_EQ(s.SwitchSection, -1);
    EXPECT_EQ(s.TravText(1, 1, 3), "S11");
}

TEST_F(SectionKeysTest, OneSectionHasNoKeys)
{
    open();
    press(Qt::Key_F2);
    EXPECT_TRUE(w->isVisible());
    // A label in a hidden window would not be visible either, so this says something only because
    // the window was seen open just before.
    EXPECT_FALSE(Child<QLabel>(w.get(), "lblSection")->isVisible());
}

// Every way out saves; "< Close" locks a session whose lock is pending only
// when it is the event's one section of one session, the others always.
class ClosingTest : public TravellerWindowTest {
protected:
    // Leaves a lock waiting: the password and end date are set, but no lock file exists until a
    // way out writes it.
    void pendingLock()
    {
        s.LockPending = 1;
        s.LockPassword = "secret    ";
        s.LockUntil = "31/12/2026";
    }
    // Looks for the lock file on disk, under the path of a fresh fixture session, so the answer
    // does not rest on s.LockPending.
    bool locked()
    {
        SessionState one;
        MakeMitchell(one);
        return QFile::exists(SessionLockFilePath(one));
    }
};

TEST_F(ClosingTest, CloseSavesAndLocks)
{
    pendingLock();
    open();
    w->cmdCancel->click();
    EXPECT_FALSE(w->isVisible());
    EXPECT_TRUE(QFile::exists(savedFile()));
    EXPECT_TRUE(locked());
    EXPECT_EQ(s.LockPending, 0);
    EXPECT_EQ(s.SwitchSection, 0);
}

TEST_F(ClosingTest, TheCloseBoxSavesOnceAndLocks)
{
    pendingLock();
    open();
    board(1);
    edit("txtScore_0")->setFocus();
    TypeKeys("420");
    PressKey(Qt::Key_Return);
    // The steps above have saved already. Without this removal the check after close() would pass
    // on the old file.
    EXPECT_TRUE(QFile::remove(savedFile()));
    w->close();
    EXPECT_TRUE(QFile::exists(savedFile()));
    EXPECT_TRUE(locked());
    SessionState back;
    MakeMitchell(back);
    ASSERT_TRUE(LoadResultsFile(back));
    EXPECT_EQ(back.TravScore(1, 1, 1), Value(420));
}

TEST_F(ClosingTest, CloseInTwoSectionsSavesWithoutLocking)
{
    s.NumSections = 2;
    pendingLock();
    open();
    w->cmdCancel->click();
    EXPECT_FALSE(w->isVisible());
    EXPECT_TRUE(QFile::exists(savedFile()));
    EXPECT_FALSE(locked());
    // The lock stays waiting, so another way out can still set it, as "Stop" does in
    // StopInTwoSectionsLocks.
    EXPECT_EQ(s.LockPending, 1);
}

TEST_F(ClosingTest, CloseInATwoSessionEventSavesWithoutLocking)
{
    s.NumSessions = 2;
    pendingLock();
    open();
    w->cmdCancel->click();
    EXPECT_TRUE(QFile::exists(savedFile()));
    EXPECT_EQ(s.LockPending, 1);
}

TEST_F(ClosingTest, StopInTwoSectionsLocks)
{
    s.NumSections = 2;
    pendingLock();
    open();
    // Answers are queued in the order of the questions: the lock message first, then the exit.
    // Answering No to the exit does not undo the lock.
    app.prompter.answer(Answer::OK);  // "The session has been password protected until ..."
    app.prompter.answer(Answer::No);  // not the exit
    w->cmdStop->click();
    EXPECT_EQ(app.prompter.lastText(), "Confirm that you wish to exit Talvidor");
    EXPECT_TRUE(locked());
    EXPECT_EQ(s.LockPending, 0);
}

TEST_F(ClosingTest, StopAnsweredNoStaysOpen)
{
    open();
    app.prompter.answer(Answer::No);
    w->cmdStop->click();
    EXPECT_TRUE(w->isVisible());
    // The save does not depend on the answer: the file is there although the exit was refused.
    EXPECT_TRUE(QFile::exists(savedFile()));
    EXPECT_EQ(app.prompter.lastText(), "Confirm that you wish to exit Talvidor");
    EXPECT_TRUE(QFile::remove(savedFile()));
    w->close();
    EXPECT_TRUE(QFile::exists(savedFile()));  // the close box saves again
}

TEST_F(ClosingTest, ResultsCalculatesAndSaves)
{
    open();
    board(1);
    edit("txtScore_0")->setFocus();
    TypeKeys("420");
    PressKey(Qt::Key_Return);
    // Removed so that the file found below must come from "Results" itself.
    EXPECT_TRUE(QFile::remove(savedFile()));
    w->cmdPrint->click();
    EXPECT_EQ(s.CalcOK, -1);
    EXPECT_TRUE(QFile::exists(savedFile()));
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(FocusName(), "txtBoard");
}

// Finds a menu action by its object name, or gives null when there is none. Triggering the action
// directly spares the tests from opening the menu.
QAction *Item(QWidget *w, const char *name)
{
    return w->findChild<QAction *>(name);
}

TEST_F(TravellerWindowTest, PairsMethodMenu)
{
    // The adjustment gives the change of method something to warn about; the message is checked
    // below.
    s.PairAdjust(3) = Value(2);
    open();
    board(1);
    ASSERT_TRUE(Item(w.get(), "ScoreMethod_1"));
    Item(w.get(), "ScoreMethod_1")->trigger();
    EXPECT_EQ(s.ScoreMethod, "Butler");
    EXPECT_TRUE(w->lblDatum->isVisible());
    EXPECT_TRUE(w->lblDatumHead->isVisible());
    EXPECT_EQ(w->lblMPs->text(), "IMP");
    EXPECT_EQ(w->lblScoring->text(), "Butler scoring");
    EXPECT_EQ(app.prompter.lastText(), "You will need to change the adjustments");
    Item(w.get(), "ScoreMethod_0")->trigger();
    EXPECT_EQ(s.ScoreMethod, "Cross-Imp");
    EXPECT_FALSE(w->lblDatum->isVisible());
    EXPECT_EQ(w->lblMPs->text(), "Cross-Imp");
    EXPECT_TRUE(Item(w.get(), "ScoreMethod_0")->isChecked());
    EXPECT_FALSE(Item(w.get(), "ScoreMethod_1")->isChecked());
}

TEST_F(TravellerWindowTest, TeamsMethodShowsTheImpScaleOnlyForAddThenImp)
{
    // The scale menu follows the team method: hidden at first, shown for method 1, hidden again
    // for method 2.
    open();
    EXPECT_FALSE(w->mnuScaleAction->isVisible());
    Item(w.get(), "TeamMethod_1")->trigger();
    EXPECT_EQ(s.T8Scoring, 1);
    EXPECT_TRUE(w->mnuScaleAction->isVisible());
    EXPECT_EQ(Item(w.get(), "TeamMethod_1")->text(), "Add then IMP");
    Item(w.get(), "mnuImpScale_1")->trigger();
    EXPECT_EQ(s.ImpScale, -1);
    EXPECT_FALSE(Item(w.get(), "mnuImpScale_0")->isChecked());
    Item(w.get(), "TeamMethod_2")->trigger();
    EXPECT_FALSE(w->mnuScaleAction->isVisible());
}

TEST_F(TravellerWindowTest, IgnoreVulnerabilityToggles)
{
    open();
    QAction *item = Item(w.get(), "mnuCheckVul");
    item->trigger();
    // The item is the reverse of the field: checked means CheckVul is 0, unchecked means -1.
    EXPECT_EQ(s.CheckVul, 0);
    EXPECT_TRUE(item->isChecked());
    board(1);
    edit("txtScore_0")->setFocus();
    TypeKeys("620");  // game vulnerable: possible once vulnerability is ignored
    PressKey(Qt::Key_Return);
    EXPECT_EQ(s.TravScore(1, 1, 1), Value(620));
    item->trigger();
    EXPECT_EQ(s.CheckVul, -1);
    EXPECT_FALSE(item->isChecked());
}

TEST_F(TravellerWindowTest, DeleteScoresOfThisBoardAndAllBoards)
{
    // Board 2 gets a result as well, to show that deleting this board leaves it alone and that
    // deleting all boards reaches one that is not shown.
    s.TravScore(1, 1, 1) = Value(420);
    s.TravScore(1, 1, 2) = Value(-420);
    s.TravText(1, 1, 0) = "4S";
    s.TravScore(2, 1, 1) = Value(100);
    s.TravScore(2, 1, 2) = Value(-100);
    open();
    Item(w.get(), "mnuDeleteThis")->trigger();  // no board shown: nothing asked
    EXPECT_TRUE(app.prompter.texts().isEmpty());
    board(1);
    app.prompter.answer(Answer::No);
    Item(w.get(), "mnuDeleteThis")->trigger();
    EXPECT_EQ(app.prompter.lastText(), "Delete all scores on board 1?");
    EXPECT_EQ(app.prompter.shown.back().buttons, Buttons::YesNoDefaultNo);
    EXPECT_EQ(s.TravScore(1, 1, 1), Value(420));
    app.prompter.answer(Answer::Yes);
    Item(w.get(), "mnuDeleteThis")->trigger();
    EXPECT_TRUE(s.TravScore(1, 1, 1).isNull());
    EXPECT_EQ(s.TravText(1, 1, 0), "");
    EXPECT_EQ(label("lblNSplus_0"), "");
    EXPECT_EQ(s.TravScore(2, 1, 1), Value(100));
    app.prompter.answer(Answer::Yes);
    Item(w.get(), "mnuDeleteAll")->trigger();
    EXPECT_EQ(app.prompter.lastText(), "Delete all scores on all boards?");
    EXPECT_EQ(app.prompter.shown.back().buttons, Buttons::YesNoDefaultNo);
    EXPECT_TRUE(s.TravScore(2, 1, 1).isNull());
    // Label numbers start at 0, so lblTop_1 counts the results of board 2.
    EXPECT_EQ(label("lblTop_1"), "0");
}

TEST_F(TravellerWindowTest, MovementHelpWithoutAPlan)
{
    s.Movement(1, 1, 1) = -1;
    TheTravellerHooks().openMovementHelp = [](QWidget *) {};
    open();
    Item(w.get(), "mnuHelpMvmt")->trigger();
    EXPECT_EQ(app.prompter.lastText(), "No help is available for this movement");
    // The hooks outlive the test, so this one is taken out again.
    TheTravellerHooks().openMovementHelp = nullptr;
}

TEST_F(TravellerWindowTest, ButlerShowsTheDatum)
{
    s.ScoreMethod = "Butler";
    // The method is set by hand here and not through the menu, so its precision is set by hand
    // too, before the window opens.
    SetMethodPrecision(s);
    open();
    EXPECT_TRUE(w->lblDatum->isVisible());
    board(1);
    edit("txtScore_0")->setFocus();
    // Return moves down a row each time, so the three scores fill rows 1 to 3 of board 1.
    for (const char *score : {"420", "450", "-50"}) {
        TypeKeys(score);
        PressKey(Qt::Key_Return);
    }
    EXPECT_FALSE(w->lblDatum->text().isEmpty());
    EXPECT_TRUE(w->lblDatum->text().contains('/'));
    EXPECT_FALSE(label("lblNSmp_0").isEmpty());
}

// "< Close" leaves the lock waiting when there are two sections; a section key sets it all the
// same.
TEST_F(SectionKeysTest, ASectionKeyLocksAPendingLockToo)
{
    sections(2, 1);
    s.LockPending = 1;
    s.LockPassword = "secret    ";
    s.LockUntil = "31/12/2026";
    open();
    press(Qt::Key_F2);
    EXPECT_EQ(s.LockPending, 0);
    EXPECT_EQ(s.CurSection, 2);
    EXPECT_EQ(s.SwitchSection, -1);
    EXPECT_EQ(s.TravText(1, 1, 3), "S2");
    EXPECT_TRUE(QFile::exists(SessionLockFilePath(s)));
}

} // namespace
