// The traveller's dialogs: split scores typed as "w", the adjustments and the
// entry help.
#include "activewindow.h"
#include "engine/calculate.h"
#include "engine/resultsfile.h"
#include "engine/sessionstate.h"
#include "modalscript.h"
#include "traveller/adjustments.h"
#include "traveller/ui/adjustdialog.h"
#include "traveller/ui/travhelpwindow.h"
#include "traveller/ui/weightdialog.h"
#include "travellerwindowtest.h"

#include <QAction>
#include <QPushButton>
#include <QTreeWidget>

namespace {

// Fills rows from the top and leaves later rows as they were, so a test that wants a shorter list
// in a dialog already filled must pass empty strings for the rows to clear. The text goes in with
// setText, not as key presses, so the checks made while typing are covered by the tests that use
// TypeKeys.
void Fill(WeightDialog *d, std::initializer_list<std::pair<const char *, const char *>> rows)
{
    int i = 0;
    for (const auto &[pct, score] : rows) {
        d->txtPC[i]->setText(pct);
        d->txtScore[i]->setText(score);
        ++i;
    }
}

// Runs the split-score entry through the real traveller window. The dialogs open while the Return
// key is being handled, so a test registers its handlers first, in the order the dialogs will
// appear, and types afterwards.
class SplitScoreEntry : public TravellerWindowTest {
protected:
    // Types "w" (or the given letters) into row 3 of board 5 and leaves the box.
    void typeOnRow3(const QString &letters)
    {
        // A failed ASSERT in a helper leaves only the helper; the calling test carries on with its
        // own checks.
        ASSERT_TRUE(ShowActive(w.get()));
        // A second call in the same test finds board 5 already current and goes straight to the
        // row.
        if (s.CurBoard != 5)
            board(5);
        // Widget names count rows from 0 and TravScore counts them from 1, so txtScore_2 is the
        // box behind TravScore(5, 3, side).
        edit("txtScore_2")->setFocus();
        TypeKeys(letters);
        PressKey(Qt::Key_Return);
    }
    ModalScript script;
};

// One "w" leads to two dialogs, North-South first. What is accepted there becomes the starting
// content of the East-West dialog with the signs turned: 620 opens as -620 and -100 as 100. The
// second half types "w" on the same row to show that existing records are edited and no new ones
// are added.
TEST_F(SplitScoreEntry, NorthSouthThenEastWestThenEditedInPlace)
{
    open();
    script.on<WeightDialog>([](WeightDialog *d) {
        EXPECT_EQ(d->lblNSEW->text(), "North/South");
        EXPECT_TRUE(d->lblInfo->isHidden());
        EXPECT_EQ(d->lblScore->text(), "NS+");
        // The percentages come to 60 + 40 = 100, which the dialog demands before OK closes it.
        Fill(d, {{"60", "620"}, {"40", "-100"}});
        d->cmdok->click();
    });
    script.on<WeightDialog>([](WeightDialog *d) {
        EXPECT_EQ(d->lblNSEW->text(), "East/West");
        EXPECT_FALSE(d->lblInfo->isHidden());
        EXPECT_EQ(d->txtPC[0]->text(), "60");
        EXPECT_EQ(d->txtScore[0]->text(), "-620");
        EXPECT_EQ(d->txtScore[1]->text(), "100");
        EXPECT_EQ(d->lblPC->text(), "100");
        d->cmdok->click();
    });
    typeOnRow3("w");
    EXPECT_TRUE(script.done());
    // A split row holds a code in place of a score: 9101 on side 1 for the first record and 9102
    // on side 2 for the second. The row's labels show the same records as W1 and W2.
    EXPECT_EQ(s.TravScore(5, 3, 1), Value(9101));
    EXPECT_EQ(s.TravScore(5, 3, 2), Value(9102));
    EXPECT_EQ(label("lblNSplus_2"), "W1");
    EXPECT_EQ(label("lblEWplus_2"), "W2");
    EXPECT_EQ(s.Weighted(0, 1).toDouble(), 5);
    EXPECT_EQ(s.Weighted(1, 1).toDouble(), 2);

    // "w" again: the North-South dialog opens on the row's own parts.
    script.on<WeightDialog>([](WeightDialog *d) {
        EXPECT_EQ(d->txtScore[0]->text(), "620");
        // Only North-South changes here. The next dialog must still open on -620, not -650,
        // because a side that already has a record no longer takes its start from the other side.
        Fill(d, {{"50", "650"}, {"50", "-100"}});
        d->cmdok->click();
    });
    script.on<WeightDialog>([](WeightDialog *d) {
        EXPECT_EQ(d->txtScore[0]->text(), "-620");  // East-West's own record
        d->cmdok->click();
    });
    typeOnRow3("w");
    EXPECT_TRUE(script.done());
    // Still two records after the second round: record 1 was rewritten in place, so the cell keeps
    // 9101 while the first part's score in the record is now 650.
    EXPECT_EQ(s.WeightedCount, 2);
    EXPECT_EQ(s.Weighted(8, 1).toDouble(), 650);
    EXPECT_EQ(s.TravScore(5, 3, 1), Value(9101));
}

// A letter after the "w" settles East-West at once. With "wa" only the North-South dialog opens,
// and side 2 gets the code 9002 with no record of its own.
TEST_F(SplitScoreEntry, SplitNorthSouthAverageEastWest)
{
    open();
    script.on<WeightDialog>([](WeightDialog *d) {
        // A single part is enough as long as it carries the full 100 per cent; the other rows stay
        // blank.
        Fill(d, {{"100", "420"}});
        d->cmdok->click();
    });
    typeOnRow3("wa");
    EXPECT_EQ(script.handled(), 1);
    EXPECT_EQ(s.TravScore(5, 3, 1), Value(9101));
    EXPECT_EQ(s.TravScore(5, 3, 2), Value(9002));
}

// Leaving the first dialog without OK ends the whole entry. The parts filled in are valid on
// purpose, so that it is the way out, and not a failed check, that keeps them from being stored.
TEST_F(SplitScoreEntry, CancelOrTheCloseBoxStoresNothing)
{
    open();
    script.on<WeightDialog>([](WeightDialog *d) {
        Fill(d, {{"100", "420"}});
        d->cmdCancel->click();
    });
    typeOnRow3("w");
    EXPECT_EQ(script.handled(), 1);  // no East-West dialog
    EXPECT_TRUE(s.TravScore(5, 3, 1).isNull());
    EXPECT_EQ(s.WeightedCount, 0);
    // The typed "w" is taken out of the box again, so the second attempt below starts from an
    // empty one.
    EXPECT_EQ(edit("txtScore_2")->text(), "");

    script.on<WeightDialog>([](WeightDialog *d) {
        Fill(d, {{"100", "420"}});
        // Closing the window directly must count as Cancel, even though the parts would pass the
        // checks.
        d->close();
    });
    typeOnRow3("w");
    EXPECT_TRUE(script.done());
    EXPECT_TRUE(s.TravScore(5, 3, 1).isNull());
    EXPECT_EQ(s.WeightedCount, 0);
}

// Tests the dialog by itself, without a traveller window. It is shown and not run modally, so the
// tests work on it directly and need no script.
class WeightDialogTest : public ::testing::Test {
protected:
    void SetUp() override { MakeMitchell(s); }
    // Side 1 is North-South and side 2 East-West. Without start parts the dialog opens empty. The
    // window has to be active, since the tests below depend on keyboard focus.
    void show(int board, int side, WeightedParts start = {})
    {
        d = std::make_unique<WeightDialog>(s, board, side, start);
        ASSERT_TRUE(ShowActive(d.get()));
    }
    TestApp app;
    SessionState s;
    // Declared after the application and the session, so it is destroyed before both of them.
    std::unique_ptr<WeightDialog> d;
};

// OK runs the checks and closes the dialog only when they pass. The total is wrong in the first
// try (50 + 40 = 90). It is right in the second, which lets the check for a missing score speak.
TEST_F(WeightDialogTest, CloseChecksKeepTheDialogOpen)
{
    show(1, 1);
    Fill(d.get(), {{"50", "420"}, {"40", "-50"}});
    d->cmdok->click();
    EXPECT_EQ(app.prompter.lastText(), "The percentages must add up to 100");
    EXPECT_TRUE(d->isVisible());
    // The blank second row is needed to wipe the 40 and -50 left from the first try; otherwise the
    // total would be 140.
    Fill(d.get(), {{"100", ""}, {"", ""}});
    d->cmdok->click();
    EXPECT_EQ(app.prompter.lastText(), "Entry 1 is invalid - you have a % but no score");
    EXPECT_TRUE(d->isVisible());
    // A passed-out part is a score.
    Fill(d.get(), {{"60", "420"}, {"40", "0"}});
    d->cmdok->click();
    EXPECT_FALSE(d->isVisible());
    EXPECT_FALSE(d->cancelled());
    // The accepted parts can still be read after the dialog has closed. They count from 0, so
    // percent[1] is the second row.
    EXPECT_EQ(d->parts().percent[1], 40);
}

// East-West scores are typed from their own side, so the sign has to be turned before the
// vulnerability check. 620 is a vulnerable game and cannot be made by a side that is not
// vulnerable; 420 is the matching score that can.
TEST_F(WeightDialogTest, EastWestScoresAreCheckedFromNorthSouth)
{
    // Board 2: North-South vulnerable, East-West not.
    show(2, 2);
    d->txtScore[0]->setFocus();
    TypeKeys("620");
    // Moving the focus away sets off the check. A bad score marks the row and pulls the focus back
    // to its box, which is why the next lines can type the correction there.
    d->txtPC[1]->setFocus();
    EXPECT_EQ(d->lblCheck[0]->text(), "invalid");
    EXPECT_EQ(QApplication::focusWidget(), d->txtScore[0]);
    d->txtScore[0]->selectAll();
    TypeKeys("+420");
    d->txtPC[1]->setFocus();
    EXPECT_EQ(d->txtScore[0]->text(), "420");  // the typed "+" is dropped
    EXPECT_EQ(d->lblCheck[0]->text(), "");
}

// A percentage is a whole number, so the point in "1.5" is refused with one beep and the digits on
// either side join up as 15. The score box drops a point as well but takes a leading minus, so
// "-1.10" becomes -110.
TEST_F(WeightDialogTest, KeysOfTheBoxes)
{
    show(1, 1);
    d->txtPC[0]->setFocus();
    const int beeps = app.prompter.beeps;
    TypeKeys("1.5");
    EXPECT_EQ(d->txtPC[0]->text(), "15");
    EXPECT_EQ(app.prompter.beeps, beeps + 1);
    PressKey(Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), d->txtScore[0]);
    TypeKeys("-1.10");
    EXPECT_EQ(d->txtScore[0]->text(), "-110");
    EXPECT_EQ(d->lblPC->text(), "15");
    // Index 4 is the last row; Return there goes round to the first percentage box.
    d->txtScore[4]->setFocus();
    PressKey(Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), d->txtPC[0]);
    PressKey(Qt::Key_Escape);
    EXPECT_TRUE(d->cancelled());
    EXPECT_FALSE(d->isVisible());
}

// ---- Adjustments ----

class AdjustmentsTest : public TravellerWindowTest {
protected:
    // Stands in for the base class's SetUp and does not call it, so the session is hooked up to
    // the application here. The argument 8 with one winner gives a single run of sixteen pairs;
    // PhantomRowAndTwoWinnerColumns switches to two winners.
    void SetUp() override
    {
        MakeMitchell(s, 8);
        s.Winners = 1;
        App().session = &s;
    }
    ModalScript script;
};

// Follows the adjustments from the keys typed, through the session, to the results file. Boxes
// count from 0 and pairs from 1, so txtAdjust[2] belongs to pair 3.
TEST_F(AdjustmentsTest, StoredAsTypedAndSaved)
{
    open();
    ASSERT_TRUE(w->cmdAdjust->isEnabled());
    script.on<AdjustDialog>([](AdjustDialog *d) {
        EXPECT_EQ(d->windowTitle(), "Adjustments");
        EXPECT_TRUE(d->lblNS->isHidden());
        EXPECT_TRUE(d->lblEW->isHidden());
        ASSERT_EQ(d->txtAdjust.size(), 16u);
        // Pairs 9 to 16 stand in a second column, beside pairs 1 to 8.
        EXPECT_GT(d->lblName[8]->x(), d->lblName[7]->x());
        EXPECT_EQ(d->lblName[8]->y(), d->lblName[0]->y());
        EXPECT_TRUE(d->lblName[2]->text().startsWith("3 "));
        d->txtAdjust[2]->setFocus();
        TypeKeys("1.5");
        PressKey(Qt::Key_Return);
        EXPECT_EQ(QApplication::focusWidget(), d->txtAdjust[3]);
        // This lands in pair 4's box. A typed 0 means no adjustment, and the session is expected
        // to hold an empty value there, not a number.
        TypeKeys("0");
        PressKey(Qt::Key_Down);
        TypeKeys("-3");
        TypeKeys("-");  // a sign after a digit beeps
        EXPECT_EQ(d->txtAdjust[4]->text(), "-3");
        PressKey(Qt::Key_Up);
        PressKey(Qt::Key_End, Qt::ControlModifier);  // Home and End alone move in the box
        EXPECT_EQ(QApplication::focusWidget(), d->txtAdjust[15]);
        PressKey(Qt::Key_Home, Qt::ControlModifier);
        EXPECT_EQ(QApplication::focusWidget(), d->txtAdjust[0]);
        // Up from the first box goes round to the last.
        PressKey(Qt::Key_Up);
        EXPECT_EQ(QApplication::focusWidget(), d->txtAdjust[15]);
        d->txtAdjust[6]->setFocus();
        TypeKeys("2");
        PressKey(Qt::Key_Escape);  // Esc closes; the box being typed in counts
    });
    w->cmdAdjust->click();
    EXPECT_TRUE(script.done());
    EXPECT_EQ(s.PairAdjust(3), Value(1.5));
    EXPECT_TRUE(s.PairAdjust(4).isEmpty());
    EXPECT_EQ(s.PairAdjust(5), Value(-3));
    EXPECT_EQ(s.PairAdjust(7), Value(2));
    // A second session built the same way starts without these adjustments, so what it holds after
    // loading can only have come from the file.
    SessionState t;
    MakeMitchell(t, 8);
    ASSERT_TRUE(LoadResultsFile(t));
    EXPECT_EQ(t.PairAdjust(3), Value(1.5));
    EXPECT_TRUE(t.PairAdjust(4).isEmpty());
}

// A click in a box puts the cursor where it lands and clears the selection
// that entering gave: a box showing 0 still takes what is typed in place of
// the 0, its sign too; Ctrl+A, Home, End, Backspace and Delete edit the box
// as in any line edit; a sign that cannot stand first is refused with the box
// unchanged; and the results file holds what each box shows.
TEST_F(AdjustmentsTest, AClickedBoxTakesWhatIsTypedSignAndAll)
{
    // Three starting states: pair 2 has no adjustment and shows 0, pair 3 has one digit and pair 4
    // has two.
    s.PairAdjust(3) = Value(4);
    s.PairAdjust(4) = Value(15);
    open();
    // Copied while the dialog is open, for comparison with the file once it has closed.
    QStringList shown;
    int beeps = 0;
    script.on<AdjustDialog>([&](AdjustDialog *d) {
        // Clicks three pixels inside the left or right edge, to put the cursor at that end of the
        // text. The selection must be gone afterwards, or the typing below would simply replace
        // selected text and prove nothing.
        auto clickAt = [](QLineEdit *box, bool right) {
            QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(right ? box->width() - 3 : 3, box->height() / 2));
            ASSERT_EQ(QApplication::focusWidget(), box);
            EXPECT_TRUE(box->selectedText().isEmpty());
        };
        QLineEdit *two = d->txtAdjust[1];
        ASSERT_EQ(two->text(), "0");
        clickAt(two, true);
        // The cursor stands after the 0, where a minus would normally be refused; the lone 0 gives
        // way to it, and the result is -3 and not 0-3.
        QTest::keyClicks(two, "-3");
        EXPECT_EQ(two->text(), "-3");
        QTest::keyClick(two, Qt::Key_Tab);

        QLineEdit *three = d->txtAdjust[2];
        ASSERT_EQ(three->text(), "4");
        clickAt(three, true);
        // Selecting the text again lets the minus replace the 4, since it then stands first.
        QTest::keyClick(three, Qt::Key_A, Qt::ControlModifier);
        EXPECT_EQ(three->selectedText(), "4");
        QTest::keyClicks(three, "-2");
        EXPECT_EQ(three->text(), "-2");

        QLineEdit *four = d->txtAdjust[3];
        ASSERT_EQ(four->text(), "15");
        // The steps on this box: 15, Backspace at the end leaves 1, typing 2 gives 12, Delete at
        // the front leaves 2, and typing -1 before it gives -12.
        clickAt(four, false);
        QTest::keyClick(four, Qt::Key_End);
        ASSERT_EQ(QApplication::focusWidget(), four);  // End stays in the box
        QTest::keyClick(four, Qt::Key_Backspace);
        QTest::keyClicks(four, "2");
        EXPECT_EQ(four->text(), "12");
        beeps = app.prompter.beeps;
        QTest::keyClicks(four, "-");  // after the digits: refused, the box as it was
        EXPECT_EQ(four->text(), "12");
        EXPECT_EQ(app.prompter.beeps, beeps + 1);
        QTest::keyClick(four, Qt::Key_Home);
        ASSERT_EQ(QApplication::focusWidget(), four);
        QTest::keyClick(four, Qt::Key_Delete);
        EXPECT_EQ(four->text(), "2");
        QTest::keyClicks(four, "-1");
        EXPECT_EQ(four->text(), "-12");
        QTest::keyClick(four, Qt::Key_Tab);
        for (QLineEdit *box : d->txtAdjust)
            shown << box->text();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    });
    w->cmdAdjust->click();
    EXPECT_TRUE(script.done());
    EXPECT_EQ(s.PairAdjust(2), Value(-3));
    EXPECT_EQ(s.PairAdjust(3), Value(-2));
    EXPECT_EQ(s.PairAdjust(4), Value(-12));
    SessionState t;
    MakeMitchell(t, 8);
    ASSERT_TRUE(LoadResultsFile(t));
    ASSERT_EQ(shown.size(), 16);
    // AdjustmentText turns the loaded value back into the form a box shows, so pairs without an
    // adjustment are compared too. Pair 4, for example, is checked against shown[3], which is -12.
    for (int p = 1; p <= 16; ++p)
        EXPECT_EQ(AdjustmentText(t.PairAdjust(p)), shown[p - 1]) << "pair " << p;
}

TEST_F(AdjustmentsTest, TotalsChangeByExactlyTheAdjustment)
{
    for (int b = 1; b <= s.NumBoards; ++b)
        for (int r = 1; r <= s.TravRows; ++r) {
            // The remainder runs from 0 to 10, so score runs from -50 to 50 in tens and the stored
            // figure from -500 to 500 in hundreds. Board 1, row 1 gives 10 % 11 = 10, so score 50
            // and 500 stored. East-West gets the same figure with the sign turned.
            const int score = 10 * ((r * 7 + b * 3) % 11) - 50;
            s.TravScore(b, r, 1) = Value(score * 10);
            s.TravScore(b, r, 2) = Value(-score * 10);
        }
    CalculateSession(s, 0);
    // Taken after a first calculation, so the difference below holds the adjustment and nothing
    // else. Pair 4 is the control that must not move.
    const float before = s.PairAdjValue(3);
    const float other = s.PairAdjValue(4);
    open();
    script.on<AdjustDialog>([](AdjustDialog *d) {
        d->txtAdjust[2]->setFocus();
        TypeKeys("1.5");
        d->cmdDone->click();
    });
    w->cmdAdjust->click();
    CalculateSession(s, 0);
    EXPECT_FLOAT_EQ(s.PairAdjValue(3) - before, 1.5f);
    EXPECT_FLOAT_EQ(s.PairAdjValue(4), other);
}

// With two winners the pairs are numbered afresh in each direction: the ninth box is East-West
// pair 1. The phantom's row keeps its bare number, its box is disabled, and the arrow keys step
// over it.
TEST_F(AdjustmentsTest, PhantomRowAndTwoWinnerColumns)
{
    s.Winners = 2;
    s.Phantom = 5;
    s.NumSections = 2;
    s.CurSection = 1;
    s.SectionName[1] = "red";
    // The section settings above were changed after the session was made, so the file name has to
    // be built again before the window opens.
    BuildResultsFileName(s);
    open();
    script.on<AdjustDialog>([](AdjustDialog *d) {
        EXPECT_EQ(d->windowTitle(), "Adjustments - red section.");
        EXPECT_FALSE(d->lblEW->isHidden());
        EXPECT_EQ(d->lblName[4]->text(), "5");
        EXPECT_FALSE(d->txtAdjust[4]->isEnabled());
        EXPECT_TRUE(d->lblName[8]->text().startsWith("1 "));
        d->txtAdjust[3]->setFocus();
        PressKey(Qt::Key_Down);
        EXPECT_EQ(QApplication::focusWidget(), d->txtAdjust[5]);
        d->cmdDone->click();
    });
    w->cmdAdjust->click();
    EXPECT_TRUE(script.done());
}

// ---- Entry help ----

TEST_F(SplitScoreEntry, EntryHelpFromF1AndTheMenu)
{
    open();
    // One handler for the F1 key and one for the menu item; both ways must bring up the same
    // window.
    for (int k = 0; k < 2; ++k)
        script.on<TravHelpWindow>([](TravHelpWindow *h) {
            EXPECT_EQ(h->windowTitle(), "Traveller Help");
            EXPECT_EQ(h->lvwScores->topLevelItemCount(), 13);
            EXPECT_EQ(h->lvwCont->topLevelItemCount(), 5);
            EXPECT_EQ(h->lvwLead->topLevelItemCount(), 5);
            EXPECT_EQ(h->lvwScores->headerItem()->text(1), "Action");
            // Items count from 0, so this is the tenth row, the same "wa" that
            // SplitNorthSouthAverageEastWest types.
            EXPECT_EQ(h->lvwScores->topLevelItem(9)->text(0), "wa");
            EXPECT_EQ(h->lvwLead->topLevelItem(2)->text(1), "The 10 of spades");
            QTest::keyClick(h, Qt::Key_Escape);
        });
    board(1);
    edit("txtContract_0")->setFocus();
    PressKey(Qt::Key_F1);
    QAction *help = w->findChild<QAction *>("mnuHelpScore");
    ASSERT_TRUE(help && help->isEnabled());
    help->trigger();
    EXPECT_TRUE(script.done());
}

} // namespace
