// The choose-movement dialog driven through its named controls.
#include "setup/ui/choosemovementdialog.h"
#include "setupfixture.h"
#include "core/codec.h"
#include "core/safefile.h"
#include "core/scoretables.h"

#include <QApplication>
#include <QCheckBox>
#include <QFile>
#include <QFocusEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>

// Each test puts movement files in the data folder, opens the dialog on the shared session state
// s, works its controls by object name, and then reads s, the labels and the prompter's recorded
// texts. The files and any preset fields of s must be in place before the dialog is built, because
// its constructor already reads the folder, picks a movement and can raise messages. The dialog
// writes its choices straight into s, so a value left by one dialog is still there for the next
// one in the same test.
class ChooseMovementDialogTest : public SetupTest {
protected:
    void SetUp() override
    {
        // The base set-up runs first, then the session gets a fixed date, on which the expected
        // date text and the results file name both depend.
        SetupTest::SetUp();
        s.SessionDate = QDate(2026, 12, 14);
        SetDefaultMovements();
    }
    // Leaves a field as the focus moving elsewhere would.
    static void leave(QWidget *field)
    {
        // The event is sent directly, so the field needs no real keyboard focus. sendEvent
        // delivers it before returning and does not take ownership, so it can live on the stack
        // and the caller can check the outcome on the next line.
        QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
        QApplication::sendEvent(field, &out);
    }
    // Matches the end of the row's text, case included, and gives the first hit. A file that is
    // not listed gives -1, which as a current row means nothing is selected.
    static int rowOf(QListWidget *list, const QString &file)
    {
        for (int i = 0; i < list->count(); ++i)
            if (list->item(i)->text().endsWith(file))
                return i;
        return -1;
    }
};

TEST_F(ChooseMovementDialogTest, OpensWithTheFirstMovementChosen)
{
    addMovement("list/mitch8.ct2");
    addMovement("list/howell7.ct1");
    addMovement("list/readme.txt");
    ChooseMovementDialog dlg(s);
    dlg.show();
    auto *list = dlg.findChild<QListWidget *>("lstMvmt");
    ASSERT_TRUE(list);
    EXPECT_EQ(dlg.windowTitle(), "Choose Movement");
    // Of the three files added, readme.txt is not taken for a movement.
    EXPECT_EQ(list->count(), 2);
    EXPECT_EQ(list->currentRow(), 0);
    // The Howell comes first in the list although the Mitchell was added before it, so row 0 is
    // not simply the first file added.
    EXPECT_EQ(s.MovementDesc, "Howell");
    EXPECT_EQ(s.NumTables, 7);
    EXPECT_TRUE(dlg.findChild<QPushButton *>("cmdOK")->isEnabled());
    EXPECT_EQ(dlg.findChild<QLineEdit *>("txtDate")->text(), "14 December 2026");
    EXPECT_EQ(dlg.findChild<QLineEdit *>("txtbpr")->text(), "3");
    // 7 rounds of 3 boards make 21.
    EXPECT_EQ(dlg.findChild<QLabel *>("lblBoards")->text(), "21");
    EXPECT_EQ(dlg.findChild<QLabel *>("lblRoundMax")->text(), "(max 7)");
    EXPECT_TRUE(app.prompter.texts().isEmpty());
}

TEST_F(ChooseMovementDialogTest, CaptionsForSectionsAndSessions)
{
    addMovement("mitch7.ct");
    struct Case {
        int sections, section, sessions, session;
        const char *caption;
        bool dateEnabled;
    } cases[] = {
        {1, 1, 1, 1, "Choose Movement", true},
        {3, 2, 1, 1, "Choose Movement - blue section.", true},
        {1, 1, 2, 2, "Choose Movement - Second Session", false},
    };
    for (const Case &c : cases) {
        // All the fields are set afresh for each case, since s outlives the dialog. The caption is
        // checked without show(), so it has to be ready once the constructor returns.
        s.NumSections = c.sections;
        s.CurSection = c.section;
        s.SectionName[2] = "blue";
        s.NumSessions = c.sessions;
        s.CurSession = c.session;
        ChooseMovementDialog dlg(s);
        EXPECT_EQ(dlg.windowTitle(), QString(c.caption));
        EXPECT_EQ(dlg.findChild<QLineEdit *>("txtDate")->isEnabled(), c.dateEnabled) << c.caption;
        if (c.sections > 1) {
            EXPECT_EQ(dlg.findChild<QLabel *>("lblSection")->text(), "blue section");
        }
        if (c.sessions > 1) {
            EXPECT_FALSE(dlg.findChild<QLineEdit *>("txtHeader")->isEnabled());
        }
        dlg.reject();
    }
}

TEST_F(ChooseMovementDialogTest, BackAndCloseBoxSetCancelled)
{
    addMovement("mitch7.ct");
    {
        ChooseMovementDialog dlg(s);
        dlg.show();
        dlg.findChild<QPushButton *>("cmdCancel")->click();
        EXPECT_EQ(s.Cancelled, -1);
        EXPECT_FALSE(dlg.isVisible());
    }
    // The first block left -1 here. Without the reset the check after close() would pass even if
    // closing set nothing.
    s.Cancelled = 0;
    {
        ChooseMovementDialog dlg(s);
        dlg.show();
        dlg.close();
        EXPECT_EQ(s.Cancelled, -1);
    }
}

TEST_F(ChooseMovementDialogTest, FieldChecksRefuseAndKeepTheValue)
{
    addMovement("mitch7.ct");
    ChooseMovementDialog dlg(s);
    dlg.show();
    auto *date = dlg.findChild<QLineEdit *>("txtDate");
    auto *rounds = dlg.findChild<QLineEdit *>("txtRound");
    auto *bpr = dlg.findChild<QLineEdit *>("txtbpr");

    // Well formed but not a day of the calendar: the message appears and the session keeps its old
    // date.
    date->setText("31/02/2026");
    leave(date);
    EXPECT_EQ(app.prompter.lastText(), "That is not a valid date\nEnter date in the form 14/12/2026");
    EXPECT_EQ(s.SessionDate, QDate(2026, 12, 14));
    // Day comes before month, so 5/1 is 5 January. An accepted date is rewritten in the long form
    // with a two-digit day.
    date->setText("5/1/2027");
    leave(date);
    EXPECT_EQ(s.SessionDate, QDate(2027, 1, 5));
    EXPECT_EQ(date->text(), "05 January 2027");

    rounds->setText("1");
    leave(rounds);
    EXPECT_EQ(app.prompter.lastText(), "The number of rounds must be between 2 and 7");
    EXPECT_EQ(s.RoundsToPlay, 7);
    // A fraction within the range is accepted and stored as the whole number 2.
    rounds->setText("2.5");
    leave(rounds);
    EXPECT_EQ(s.RoundsToPlay, 2);

    bpr->setText("0");
    leave(bpr);
    EXPECT_EQ(app.prompter.lastText(), "Boards per round must be between 0 and 7");
    EXPECT_EQ(s.BoardsPerRound, 3);
    bpr->setText("4");
    leave(bpr);
    EXPECT_EQ(s.BoardsPerRound, 4);
    // 7 times 4 boards: the total follows the movement's 7 rounds, not the 2 now to be played,
    // which would give 8.
    EXPECT_EQ(s.NumBoards, 28);
    EXPECT_EQ(dlg.findChild<QLabel *>("lblBoards")->text(), "28");
    EXPECT_EQ(dlg.findChild<QScrollBar *>("VScroll")->value(), 4);

    auto *title = dlg.findChild<QLineEdit *>("txtHeader");
    title->setText("Tuesday Pairs");
    leave(title);
    EXPECT_EQ(s.SessionTitle, "Tuesday Pairs");
}

TEST_F(ChooseMovementDialogTest, PhantomAndArrowSwitch)
{
    addMovement("mitch10.ct");
    // Set before the dialog is built, so that it opens with a sit-out pair to ask for.
    s.HalfTable = 1;
    ChooseMovementDialog dlg(s);
    dlg.show();
    auto *sitout = dlg.findChild<QLineEdit *>("txtSitout");
    auto *ew = dlg.findChild<QRadioButton *>("optSitout1");
    auto *oneWinner = dlg.findChild<QRadioButton *>("optArrow1");
    auto *twoWinners = dlg.findChild<QRadioButton *>("optArrow0");
    ASSERT_TRUE(sitout && ew && oneWinner && twoWinners);
    EXPECT_TRUE(dlg.findChild<QGroupBox *>("fraArrow")->isVisible());
    EXPECT_EQ(sitout->text(), "10");

    sitout->setText("3");
    ew->click();  // runs the phantom check
    // With two winners the field holds a number within one direction, while s.Phantom holds the
    // overall pair number: E/W 3 at 10 tables is 3 + 10 = 13.
    EXPECT_EQ(s.Phantom, 13);
    oneWinner->click();
    EXPECT_EQ(s.Winners, 1);
    // One winner means a single run of numbers, so the field shows 13 itself and the direction
    // buttons go.
    EXPECT_EQ(sitout->text(), "13");
    EXPECT_FALSE(ew->isVisible());
    EXPECT_EQ(dlg.findChild<QLabel *>("lblArrow")->text(), "E/W pair nos. are table number plus 10");
    // Ten tables seat 20 pairs, so 21 is just past the end and the stored 13 stays.
    sitout->setText("21");
    leave(sitout);
    EXPECT_EQ(app.prompter.lastText(), "Pair number must be between 1 and 20");
    EXPECT_EQ(s.Phantom, 13);
    twoWinners->click();
    EXPECT_EQ(s.Winners, 2);
    // The stored 13 is split again: above 10 it is E/W, and 13 - 10 = 3.
    EXPECT_EQ(sitout->text(), "3");
    EXPECT_TRUE(ew->isChecked());
}

// A movement that names its sit-out pair makes a half-table session on the
// single session's road too (the opener knows of no half table there); the
// next movement picked starts from the opener's again.
TEST_F(ChooseMovementDialogTest, AHalfTableMovementsSitOutIsTheSessionsUntilAnotherIsPicked)
{
    for (const QString file : {"MITCH04H.CTM", "MITCH05.CTM"})
        ASSERT_TRUE(QFile::copy(QString(TALVIDOR_SHIPPED_DATA) + "/movement/" + file,
                                app.dataFolder() + "/movement/" + file));
    // Starting from 0 shows that the 1 expected below comes from the movement.
    s.HalfTable = 0;
    ChooseMovementDialog dlg(s);
    dlg.show();
    auto *list = dlg.findChild<QListWidget *>("lstMvmt");
    auto *frame = dlg.findChild<QGroupBox *>("fraSitout");
    auto *sitout = dlg.findChild<QLineEdit *>("txtSitout");
    ASSERT_TRUE(list && frame && sitout);
    list->setCurrentRow(rowOf(list, "MITCH04H.CTM"));
    EXPECT_EQ(s.Phantom, 5);
    EXPECT_EQ(s.HalfTable, 1);
    EXPECT_TRUE(frame->isVisible());
    EXPECT_EQ(sitout->text(), "5");
    list->setCurrentRow(rowOf(list, "MITCH05.CTM"));
    EXPECT_EQ(s.Phantom, 0);
    EXPECT_EQ(s.HalfTable, 0);
    EXPECT_FALSE(frame->isVisible());
}

TEST_F(ChooseMovementDialogTest, TeamsOfEightAndImpScaleAreStored)
{
    addMovement("teams7.ct");
    ChooseMovementDialog dlg(s);
    dlg.show();
    auto *impFrame = dlg.findChild<QGroupBox *>("fraImpScale");
    EXPECT_FALSE(impFrame->isVisible());
    EXPECT_EQ(dlg.findChild<QRadioButton *>("optScoring0")->text(), "3 teams of 4");
    dlg.findChild<QRadioButton *>("optScoring1")->click();
    EXPECT_TRUE(impFrame->isVisible());
    EXPECT_EQ(s.T8Scoring, 1);
    // The click itself writes the setting to the store, with no need to press cmdOK first.
    EXPECT_EQ(store->read("KVW", "T8Scoring"), "1");
    dlg.findChild<QRadioButton *>("optImpScale1")->click();
    EXPECT_EQ(s.ImpScale, -1);
    EXPECT_EQ(store->read("KVW", "ImpScale"), "-1");
    EXPECT_FALSE(dlg.findChild<QLabel *>("lblPreferred")->isVisible());
}

TEST_F(ChooseMovementDialogTest, MakeDefault)
{
    addMovement("mitch7.ct");
    // The second file sorts ahead of mitch7.ct, so the later return to row 0 is a visible change
    // of row.
    addMovement("list/howell7.ct1");
    ChooseMovementDialog dlg(s);
    dlg.show();
    auto *list = dlg.findChild<QListWidget *>("lstMvmt");
    auto *makeDefault = dlg.findChild<QPushButton *>("cmdDefault");
    auto *line = dlg.findChild<QLabel *>("lblPreferred");
    list->setCurrentRow(rowOf(list, "mitch7.ct"));
    EXPECT_EQ(line->text(), "To make this movement the default club movement click on MAKE DEFAULT");

    // Answers are queued before the click that asks the question. After No, both the stored
    // default and its description are unchanged.
    app.prompter.answer(Answer::No);
    makeDefault->click();
    EXPECT_EQ(DefaultMovement()[14], "MITCH.114");
    EXPECT_EQ(dlg.defaultDesc(), "none");

    app.prompter.answer(Answer::Yes);
    makeDefault->click();
    EXPECT_EQ(app.prompter.texts().last(),
              "Do you wish to change the standard club movement\nfrom: none\nto:   Mitchell 7 tables");
    EXPECT_EQ(DefaultMovement()[14], "mitch7.ct");
    EXPECT_EQ(list->currentRow(), 0);  // back to the top of the list
    // The file is read back from disk as raw bytes and decoded before the search. The name must
    // stand in quotes on a line of its own.
    const auto ini = ReadWholeFile(app.dataFolder() + "/talvidor.ini");
    ASSERT_TRUE(ini.has_value());
    EXPECT_TRUE(DecodeText(*ini).contains("\r\n\"mitch7.ct\"\r\n"));

    // Accepting moved the selection to the top, so the movement has to be picked again. Being the
    // default already, it leaves the button nothing to do.
    list->setCurrentRow(rowOf(list, "mitch7.ct"));
    EXPECT_EQ(line->text(), "Mitchell 7 tables is the default club movement");
    EXPECT_FALSE(makeDefault->isEnabled());
}

TEST_F(ChooseMovementDialogTest, NextCommitsAndAnOverwriteRefusedKeepsTheDialogOpen)
{
    addMovement("mitch7.ct");
    {
        ChooseMovementDialog dlg(s);
        dlg.show();
        dlg.findChild<QPushButton *>("cmdOK")->click();
        EXPECT_TRUE(dlg.movementCommitted());
        EXPECT_EQ(s.Cancelled, 0);
        EXPECT_FALSE(dlg.isVisible());
    }
    // The commit creates this file, named from 14 December in a folder for the year. The second
    // block needs it to exist, or no overwrite question would be asked.
    EXPECT_TRUE(QFile::exists(app.dataFolder() + "/RES2026/1214S1.TMx"));
    {
        ChooseMovementDialog dlg(s);
        dlg.show();
        app.prompter.answer(Answer::No);
        dlg.findChild<QPushButton *>("cmdOK")->click();
        EXPECT_TRUE(app.prompter.lastText().startsWith("A file already exists for results for the"));
        EXPECT_FALSE(dlg.movementCommitted());
        EXPECT_TRUE(dlg.isVisible());
        // The refusal leaves the dialog working: it can still be cancelled afterwards.
        dlg.findChild<QPushButton *>("cmdCancel")->click();
        EXPECT_EQ(s.Cancelled, -1);
    }
}

TEST_F(ChooseMovementDialogTest, EmptyFolderLeavesNextDisabled)
{
    s.LastFavOption = 0;
    ChooseMovementDialog dlg(s);
    // Both messages come during construction and in this order: the favourites are tried first,
    // then all movements, which is why LastFavOption ends at 1. Comparing the whole list also
    // rules out any further message.
    EXPECT_EQ(app.prompter.texts(), (QStringList{"There are no favourite or default movements for this number of "
                                                 "tables.",
                                                 "There are no movements for this number of tables."}));
    EXPECT_FALSE(dlg.findChild<QPushButton *>("cmdOK")->isEnabled());
    EXPECT_EQ(s.LastFavOption, 1);
}
