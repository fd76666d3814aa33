// The traveller window's commands: its ways out ("< Close", "Stop", the
// close box and the section keys), "Results", "Names", and the Scoring,
// Options, Session data and Help menus.
#include "traveller/ui/travellerwindow.h"

#include "members/ui/sessionhandicapswindow.h"

#include "engine/calculate.h"
#include "engine/contractscore.h"
#include "engine/resultsfile.h"
#include "engine/sessionlock.h"
#include "engine/sessionstate.h"
#include "core/prompter.h"
#include "core/appcontext.h"
#include "core/errorreport.h"
#include "traveller/travellerhooks.h"
#include "core/settingsstore.h"
#include "core/textutil.h"
#include "traveller/rowentry.h"

#include <QAction>
#include <QCloseEvent>
#include <QLabel>
#include <QLineEdit>

// ---- Commands ----

void TravellerWindow::saveResults()
{
    SaveResultsFile(s_);
}

void TravellerWindow::applyPendingLock()
{
    // "Stop", the close box and the section keys lock a session whose lock
    // is pending, so a session set up with a password is not left open.
    if (s_.LockPending == 1)
        LockSession(s_);
}

void TravellerWindow::finishClosing()
{
    // The flag is raised before the terminal window is unloaded and the dialog ends, so it already
    // stands while both happen.
    closing_ = true;
    if (TheTravellerHooks().unloadTerminalWindow)
        TheTravellerHooks().unloadTerminalWindow();
    done(QDialog::Accepted);
}

// An entry that applyTypedEntry refuses keeps the window open, with nothing saved or locked.
void TravellerWindow::cmdCancelClick()
{
    if (!applyTypedEntry())
        return;
    // Tells unloadSteps that the saving is done, so it does not save or lock again if the closing
    // passes through it.
    alreadySaved_ = -1;
    saveResults();
    // The other sections (or the other session) are still to be scored:
    // only an event of one section and one session is locked here.
    if (s_.NumSections == 1 && s_.NumSessions == 1)
        applyPendingLock();
    // At 0 this ends the loop in OpenTraveller, so the traveller does not open again.
    s_.SwitchSection = 0;
    finishClosing();
}

void TravellerWindow::cmdStopClick()
{
    if (!applyTypedEntry())
        return;
    // Set before ExitProgram so that a close of this window on the way out does not repeat the
    // save and the lock.
    alreadySaved_ = -1;
    saveResults();
    applyPendingLock();
    closing_ = true;
    ExitProgram();
    // Reached when ExitProgram returns. The window is then still in use, so both flags go back and
    // a later close saves again.
    closing_ = false;
    alreadySaved_ = 0;
}

void TravellerWindow::cmdPrintClick()
{
    if (!applyTypedEntry())
        return;
    // The handicap window and the calculation both report a cancel through this flag, so an old
    // value must not be left in it.
    s_.Cancelled = 0;
    // A handicap event asks for the section's handicaps before its first
    // calculation with them.
    if (s_.Handicapped != 0 && s_.CurSection >= 0 && s_.CurSection < 27 && s_.SectionHandiDone[s_.CurSection] != -1) {
        EnterSessionHandicaps(s_, this);
        // Backing out of the handicaps abandons the results. SectionHandiDone stays unset, so the
        // next "Results" asks again.
        if (s_.Cancelled != 0) {
            s_.Cancelled = 0;
            return;
        }
        s_.SectionHandiDone[s_.CurSection] = -1;
    }
    // The precision belongs to the scoring method and is set before the calculation that follows.
    SetMethodPrecision(s_);
    CalculateSession(s_, 0);
    if (s_.Cancelled != 0)
        return;
    // Any value but -1 stops here, before the save and the results window, and returns the user to
    // the board number.
    if (s_.CalcOK != -1) {
        txtBoard->setFocus();
        return;
    }
    // The EBU features apply to an affiliated club's session, except the
    // second session of a two-session event.
    const bool useEbu = Options().Affiliated != 0 && s_.CurSession != 2;
    if (TheTravellerHooks().fillEbuNumbers && useEbu)
        TheTravellerHooks().fillEbuNumbers(Options().UMSCreate == 0);
    // Saved after the calculation and the EBU numbers, so the file holds both before the results
    // window opens.
    saveResults();
    if (TheTravellerHooks().openResults)
        TheTravellerHooks().openResults(this);
    // The results window can change the scoring methods, so the menu ticks are brought into line
    // before the board is shown again.
    SetMenusUp();
    showBoardAgain();  // scored by the methods the results window left
    txtBoard->setFocus();
}

void TravellerWindow::cmdNamesClick()
{
    if (TheTravellerHooks().openNames)
        TheTravellerHooks().openNames(this);
    // The names may have been changed in that window, so the labels are written again.
    UpdateBoardLabels();
    txtBoard->setFocus();
}

// Works out which section the key asks for, then saves, switches and closes; OpenTraveller opens
// the traveller again when SwitchSection is left at -1. Keys without a section, and the key of the
// current section, do nothing.
void TravellerWindow::CheckFKeys(int keyCode)
{
    const int n = keyCode - Qt::Key_F1;  // F2 gives 1
    const int sections = s_.NumSections;
    int target = 0;
    bool others = false;
    if (sections == 2) {
        if (n != 1)
            return;
        // With two sections F2 alone switches, to whichever is not current: 3 - 1 = 2 and 3 - 2 =
        // 1.
        target = 3 - s_.CurSection;
    } else if (sections >= 3 && sections <= 11) {
        // F2 is section 1 and F12 section 11, so up to eleven sections each have a key of their
        // own.
        if (n < 1 || n > sections || n == s_.CurSection)
            return;
        target = n;
    } else if (sections >= 12) {
        if (n < 1 || n > 11)
            return;
        // With twelve or more sections F2 to F11 reach sections 1 to 10, and F12 closes the
        // traveller without choosing one: CurSection stays and SwitchSection remains 0.
        if (n == 11)
            others = true;
        else if (n == s_.CurSection)
            return;
        target = n;
    } else {
        return;
    }
    if (!applyTypedEntry())
        return;
    // The save and the lock must come before CurSection changes below, while the session still
    // holds the old section's data and file name.
    saveResults();
    applyPendingLock();
    s_.SwitchSection = 0;
    if (!others) {
        // The new section is made current only once its file has been read,
        // so no later save writes one section's data into another's file.
        const int old = s_.CurSection;
        s_.CurSection = target;
        BuildResultsFileName(s_);
        if (LoadResultsFile(s_)) {
            // This makes OpenTraveller go round again with the section just loaded.
            s_.SwitchSection = -1;
        } else {
            // When the file cannot be read, the old section and its file name are both put back.
            // SwitchSection stays 0, so the opener's loop ends.
            s_.CurSection = old;
            BuildResultsFileName(s_);
        }
    }
    alreadySaved_ = -1;
    finishClosing();
}

void TravellerWindow::SetMenusUp()
{
    static const char *defaults[] = {"Teams of 4", "Add then IMP", "Cross-Imp"};
    for (int i = 0; i < 3; ++i) {
        const QString caption = s_.T8Captions[static_cast<std::size_t>(i)];
        // A caption kept with the session takes precedence over the built-in one.
        TeamMethod[i]->setText(caption.isEmpty() ? QString(defaults[i]) : caption);
        TeamMethod[i]->setChecked(i == s_.T8Scoring);
    }
    if (s_.ScoreMethod == QLatin1String("Cross-Imp"))
        lblMPs->setText("Cross-Imp");
    else if (s_.ScoreMethod == QLatin1String("Butler"))
        lblMPs->setText("IMP");
    if (s_.ShowStep > 1)
        s_.ShowStep = 1;
    ScoreMethodItem[0]->setChecked(s_.ScoreMethod == QLatin1String("Cross-Imp"));
    ScoreMethodItem[1]->setChecked(s_.ScoreMethod == QLatin1String("Butler"));
    // The scale items belong to the second team method (index 1) and are hidden for the others;
    // teamMethodClick keeps the same rule.
    mnuScaleAction->setVisible(s_.T8Scoring == 1);
    MinusScale->setVisible(s_.T8Scoring == 1);
    mnuImpScale[0]->setChecked(s_.ImpScale != -1);
    mnuImpScale[1]->setChecked(s_.ImpScale != 0);
}

void TravellerWindow::teamMethodClick(int i)
{
    s_.T8Scoring = i;
    // All three items are set, so exactly one stays ticked, even when the current method is chosen
    // again.
    for (int k = 0; k < 3; ++k)
        TeamMethod[k]->setChecked(k == i);
    mnuScaleAction->setVisible(i == 1);
    MinusScale->setVisible(i == 1);
}

void TravellerWindow::impScaleClick(int i)
{
    // ImpScale holds -1 for the second scale and 0 for the first, and the ticks are derived from
    // that value as in SetMenusUp.
    s_.ImpScale = i == 1 ? -1 : 0;
    mnuImpScale[0]->setChecked(s_.ImpScale != -1);
    mnuImpScale[1]->setChecked(s_.ImpScale != 0);
}

void TravellerWindow::scoreMethodClick(int i)
{
    s_.ScoreMethod = i == 0 ? QStringLiteral("Cross-Imp") : QStringLiteral("Butler");
    lblMPs->setText(i == 0 ? "Cross-Imp" : "IMP");
    // Follows the change of ScoreMethod, so the precision is set for the new method before the
    // board is scored and shown again.
    SetMethodPrecision(s_);
    if (s_.ShowStep > 1)
        s_.ShowStep = 1;
    showScoringLabel(false);
    const bool butler = i == 1;
    lblDatum->setVisible(butler);
    lblDatumHead->setVisible(butler);
    ScoreMethodItem[0]->setChecked(i == 0);
    ScoreMethodItem[1]->setChecked(i == 1);
    // The values passed are those row 1 already holds, so the board goes through the update
    // without any result being changed.
    if (boardShown() && s_.TravRows >= 1)
        Travelupdate(0, s_.TravScore(s_.CurBoard, 1, 1), s_.TravScore(s_.CurBoard, 1, 2),
                     s_.TravText(s_.CurBoard, 1, 0));
    for (int p = 1; p <= s_.NumPairs; ++p) {
        // One adjustment other than zero is enough for the warning, and the break keeps it to a
        // single message. The adjustments themselves are left as they are.
        if (s_.PairAdjust.inRange(p) && s_.PairAdjust(p).toDouble() != 0) {
            App().prompter->message("You will need to change the adjustments", Buttons::OK, Icon::Warning);
            break;
        }
    }
}

void TravellerWindow::checkVulClick()
{
    s_.CheckVul = s_.CheckVul == -1 ? 0 : -1;
    mnuCheckVul->setChecked(s_.CheckVul != -1);
}

void TravellerWindow::deleteThisClick()
{
    if (!boardShown())
        return;
    // No is the default button, so a stray Enter deletes nothing.
    if (App().prompter->message("Delete all scores on board " + QString::number(s_.CurBoard) + "?",
                                Buttons::YesNoDefaultNo) != Answer::Yes)
        return;
    for (int r = 1; r <= s_.TravRows; ++r) {
        // Null is the stored form of "no result"; HasResult is false for it.
        s_.TravScore(s_.CurBoard, r, 1) = Value::null();
        s_.TravScore(s_.CurBoard, r, 2) = Value::null();
        ClearRowTexts(s_, s_.CurBoard, r);
    }
    ShowBoard();
    UpdateBoardLabels();
}

void TravellerWindow::deleteAllClick()
{
    if (App().prompter->message("Delete all scores on all boards?", Buttons::YesNoDefaultNo) != Answer::Yes)
        return;
    for (int b = 1; b <= s_.NumBoards; ++b)
        for (int r = 1; r <= s_.TravRows; ++r) {
            s_.TravScore(b, r, 1) = Value::null();
            s_.TravScore(b, r, 2) = Value::null();
        }
    // This empties the whole array, including texts outside the boards and rows the loop above
    // covers.
    for (QString &t : s_.TravText.raw())
        t.clear();
    // With no board shown there is nothing to redisplay; the rows stay blank.
    if (boardShown())
        ShowBoard();
    UpdateBoardLabels();
}

void TravellerWindow::sessionDataClick()
{
    if (!TheTravellerHooks().openSessionData)
        return;
    TheTravellerHooks().openSessionData(this);
    // The title and date may have been edited, so the caption is built again. OpenTraveller
    // composes it in the same way, and the two should be kept alike.
    QString caption = s_.SessionTitle + " ";
    if (s_.NumSessions > 1)
        caption += "(session " + QString::number(s_.CurSession) + ") ";
    caption += FormatDate(s_.SessionDate, "dd/mm/yy");
    setWindowTitle(caption);
    mnuStratAction->setVisible(s_.Stratified != 0);
    showScoringLabel(true);
}

void TravellerWindow::movementHelpClick()
{
    // The range is tested first, so a movement array without this element is not read; a -1 there
    // means the movement has no help to show.
    if (s_.Movement.inRange(1, 1, 1) && s_.Movement(1, 1, 1) == -1) {
        App().prompter->message("No help is available for this movement");
        return;
    }
    if (TheTravellerHooks().openMovementHelp)
        TheTravellerHooks().openMovementHelp(this);
}

// ---- Closing ----

void TravellerWindow::unloadSteps()
{
    closing_ = true;
    // The commands that save for themselves set this to -1, and so does the end of this method, so
    // the steps run once however many closing paths lead here.
    if (alreadySaved_ == -1)
        return;
    saveResults();
    applyPendingLock();
    s_.SwitchSection = 0;
    alreadySaved_ = -1;
}

void TravellerWindow::closeEvent(QCloseEvent *event)
{
    // QDialog::closeEvent may go on to call reject, which runs unloadSteps a second time;
    // alreadySaved_ makes that call return early.
    unloadSteps();
    QDialog::closeEvent(event);
}

void TravellerWindow::reject()
{
    unloadSteps();
    QDialog::reject();
}
