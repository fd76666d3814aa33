// The keys and focus handling of the traveller's boxes: the Board box, and in
// each row the Contract, Lead and Score boxes. Each box is checked when it is
// left (or by its own Enter and arrow keys), and the focus then moves along
// the enabled rows.
#include "engine/sessionstate.h"
#include "core/prompter.h"
#include "core/appcontext.h"
#include "traveller/travellerhooks.h"
#include "core/settingsstore.h"
#include "core/textutil.h"
#include "traveller/entrygrammar.h"
#include "traveller/movementchanges.h"
#include "traveller/rowentry.h"
#include "traveller/ui/travellerwindow.h"
#include "traveller/travelupdate.h"

#include <QApplication>
#include <QCheckBox>
#include <QFocusEvent>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <cmath>
#include <cstdlib>

namespace {

// Marks a box check as running for as long as it runs, whatever way it ends.
struct CheckRunning {
    // The destructor writes false, not the value found at the start, so two of these must not nest
    // on one flag. The flag must outlive the guard, which holds a reference to it.
    explicit CheckRunning(bool &flag) : flag_(flag) { flag_ = true; }
    ~CheckRunning() { flag_ = false; }
    bool &flag_;
};

// Only the digits 0 to 9 make numbers; digits of other scripts read as none.
bool IsPlainDigit(QChar c)
{
    return c >= '0' && c <= '9';
}

bool IsEnter(int key)
{
    return key == Qt::Key_Return || key == Qt::Key_Enter;
}

} // namespace

bool TravellerWindow::eventFilter(QObject *watched, QEvent *event)
{
    bool result = false;
    if (!guarded(2, [&] { result = boxEvent(watched, event); }))
        return true;
    return result;
}

bool TravellerWindow::boxEvent(QObject *watched, QEvent *event)
{
    if (isEntryCommand(watched)) {
        // A row box left for this button keeps its text only until the
        // button's command runs; the focus going elsewhere drops it.
        if (event->type() == QEvent::FocusOut && leftForCommand_ && !closing_) {
            // Qt has already moved the focus when FocusOut arrives, so focusWidget() names the new
            // holder. If that is the box that was left, its text stays.
            const Qt::FocusReason reason = static_cast<QFocusEvent *>(event)->reason();
            if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason
                && QApplication::focusWidget() != leftForCommand_)
                dropTypedEntry();
        }
        return false;
    }
    auto *box = qobject_cast<QLineEdit *>(watched);
    if (!box)
        return QDialog::eventFilter(watched, event);
    const bool isBoard = box == txtBoard;
    // Rows count from 0 in rows_ and in the box's "row" property, but from 1 in the session's
    // tables, hence the i + 1 in calls that take s_. The Board box gets -1, which must not be used
    // as an index.
    const int i = isBoard ? -1 : box->property("row").toInt();
    const QString kind = box->property("kind").toString();

    switch (event->type()) {
    case QEvent::FocusIn:
    case QEvent::FocusOut: {
        const Qt::FocusReason reason = static_cast<QFocusEvent *>(event)->reason();
        // Switching to another window or a menu is not leaving the box.
        if (quietFocus_ || closing_ || reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason)
            return false;
        if (event->type() == QEvent::FocusIn) {
            if (leftForCommand_ == box)
                leftForCommand_ = nullptr;  // back in the box, still typing
            else if (leftForCommand_)
                dropTypedEntry();
            if (isBoard) {
                boardGotFocus();
                // A click places the caret after the focus came; the number
                // is still selected whole, so that typing replaces it.
                if (reason == Qt::MouseFocusReason)
                    QMetaObject::invokeMethod(txtBoard, &QLineEdit::selectAll, Qt::QueuedConnection);
            }
            else if (kind == QLatin1String("contract"))
                contractGotFocus(i);
            return false;
        }
        // The key handler has already checked this box and is now moving the focus; this FocusOut
        // would check it a second time. The mark counts for one leave and is used up here.
        if (skipLeave_ == box) {
            skipLeave_ = nullptr;
            return false;
        }
        if (inCheck_)
            return false;
        if (!isBoard && isEntryCommand(QApplication::focusWidget())) {
            // The command applies the box, with its checks, before it goes on.
            leftForCommand_ = box;
            return false;
        }
        if (isBoard)
            boardCheck();
        else if (kind == QLatin1String("contract"))
            contractCheck(i);
        else if (kind == QLatin1String("lead"))
            leadCheck(i);
        else
            scoreCheck(i);
        // A refused text took the focus back: the box keeps its selection.
        return QApplication::focusWidget() == box;
    }
    case QEvent::KeyPress: {
        auto *ke = static_cast<QKeyEvent *>(event);
        const int key = ke->key();
        if (key == Qt::Key_Tab || key == Qt::Key_Backtab)
            return false;
        if (key == Qt::Key_F1) {
            if (!isBoard) {
                helpKeyDown_ = true;
                helpKeyDown_ = false;
            }
            openEntryHelp();
            return true;
        }
        // A key passes two stages: the KeyDown handlers take keys by code, such as Enter and the
        // arrows, and what they leave goes on to the KeyPress handlers as a character.
        bool swallowed = false;
        if (isBoard)
            swallowed = boardKeyDown(key);
        else if (kind == QLatin1String("contract"))
            swallowed = contractKeyDown(i, key);
        else if (kind == QLatin1String("lead"))
            swallowed = leadKeyDown(i, key);
        else
            swallowed = scoreKeyDown(i, key, ke->modifiers());
        if (swallowed || closing_)
            return true;
        const QString text = ke->text();
        // Keys without text and Ctrl or Alt combinations go to the box unjudged, so that copying
        // and pasting by keyboard still work.
        if (text.isEmpty() || (ke->modifiers() & (Qt::ControlModifier | Qt::AltModifier)))
            return false;
        const QChar c = text[0];
        // 0x7f is the character of the Delete key, left to the box. A Score box does not get this
        // far, as scoreKeyDown takes the key.
        if (c.unicode() == 0x7f)
            return false;
        if (isBoard)
            return boardKeyPress(c);
        if (kind == QLatin1String("contract"))
            return contractKeyPress(i, c);
        if (kind == QLatin1String("lead"))
            return leadKeyPress(i, c);
        return scoreKeyPress(i, c);
    }
    default:
        return false;
    }
}

void TravellerWindow::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_F1) {
        openEntryHelp();
        return;
    }
    // QDialog would close the window on Esc. Here the key hides the rows, so an Esc that reaches
    // the window is dropped.
    if (event->key() == Qt::Key_Escape)
        return;
    QDialog::keyPressEvent(event);
}

bool TravellerWindow::receivingButton() const
{
    // A check asks this to learn that its box was left for a button, and then does not apply the
    // text. While applyTypedEntry runs, the button may hold the focus too; without
    // applyingForCommand_ the text would be dropped instead of applied.
    return !applyingForCommand_ && qobject_cast<QPushButton *>(QApplication::focusWidget()) != nullptr;
}

bool TravellerWindow::isEntryCommand(const QObject *o) const
{
    return o && (o == cmdCancel || o == cmdStop || o == cmdPrint);
}

bool TravellerWindow::applyTypedEntry()
{
    // False means that the check refused the text; true is also the answer when there was nothing
    // to apply. With no box waiting, the row box that still has the focus is taken. The pointer is
    // cleared first, so that focus changes during the check find nothing to drop.
    QLineEdit *box = leftForCommand_;
    leftForCommand_ = nullptr;
    if (!box)
        box = qobject_cast<QLineEdit *>(QApplication::focusWidget());
    if (!box || box == txtBoard || box->window() != this || !box->property("row").isValid())
        return true;
    const int i = box->property("row").toInt();
    if (i < 0 || i >= static_cast<int>(rows_.size()))
        return true;
    const QString kind = box->property("kind").toString();
    const CheckRunning applying(applyingForCommand_);
    bool applied = true;
    if (kind == QLatin1String("contract")) {
        // Set beforehand because contractCheck can return without touching the flag, for instance
        // with no board shown; an old refusal would then pass for a new one. The same holds for
        // leadOK_ and entryAccepted_ below.
        contractOK_ = -1;
        contractCheck(i);
        applied = contractOK_ == -1;
    } else if (kind == QLatin1String("lead")) {
        leadOK_ = -1;
        leadCheck(i);
        applied = leadOK_ == -1;
    } else {
        entryAccepted_ = -1;
        scoreCheck(i);
        applied = entryAccepted_ == -1;
    }
    return applied;
}

void TravellerWindow::dropTypedEntry()
{
    QLineEdit *box = leftForCommand_;
    leftForCommand_ = nullptr;
    if (box)
        showStoredEntry(box);
}

void TravellerWindow::showStoredEntry(QLineEdit *box)
{
    const int i = box->property("row").toInt();
    if (!boardShown() || i < 0 || i >= static_cast<int>(rows_.size()))
        return;
    Row &r = rows_[static_cast<std::size_t>(i)];
    // The Score box is emptied whichever row box was left. setText below also clears the box's
    // modified mark, so contractCheck later takes a restored contract as not typed.
    r.score->clear();
    if (box == r.contract)
        r.contract->setText(ShownContract(s_, s_.CurBoard, i + 1));
    else if (box == r.lead)
        r.lead->setText(s_.TravText(s_.CurBoard, i + 1, 3));
}

void TravellerWindow::refocus(QWidget *w)
{
    // setFocus sends its focus events before it returns, so the flag around it keeps both the box
    // losing the focus and the one gaining it from being handled.
    quietFocus_ = true;
    w->setFocus(Qt::OtherFocusReason);
    quietFocus_ = false;
}

void TravellerWindow::moveAfterCheck(QObject *box, const std::function<void()> &move)
{
    // The mark is cleared after the move because the focus may end in the same box, with no
    // FocusOut to use it up. Left set, it would skip the check of the next real leave.
    skipLeave_ = box;
    move();
    skipLeave_ = nullptr;
}

// ---- Board box ----

void TravellerWindow::boardGotFocus()
{
    panel1->setText("Press + or > or . for next board, - or < or , for previous board");
    // The state is -1 while the number in the box awaits its check and 1 once a board is accepted.
    // Row checks return at once at -1, so nothing is stored against a number not yet read.
    boardState_ = -1;
    txtBoard->selectAll();
}

bool TravellerWindow::boardKeyDown(int key)
{
    // Esc is no exception: the rows come back here and boardKeyPress hides them again, so a second
    // Esc leaves them hidden.
    showRows();
    if (IsEnter(key) || key == Qt::Key_Down) {
        boardCheck();
        if (boardState_ == 1)
            FirstFocus();
        return true;
    }
    CheckFKeys(key);
    return false;
}

bool TravellerWindow::boardKeyPress(QChar c)
{
    if (IsPlainDigit(c) || c == '\b')
        return false;
    if (c == '\r')
        return true;
    if (c.unicode() == 27) {
        fraBlank->setVisible(false);
        return true;
    }
    if (c == '+' || c == '>' || c == '.') {
        stepBoard(1);
        return true;
    }
    if (c == '-' || c == '<' || c == ',') {
        stepBoard(-1);
        return true;
    }
    beep();
    return true;
}

void TravellerWindow::stepBoard(int delta)
{
    // The step wraps round at both ends: with 24 boards, + at 24 gives 25 and so 1, while - at 1
    // gives 0 and so 24.
    int n = static_cast<int>(std::trunc(LeadingNumber(txtBoard->text()))) + delta;
    if (n > s_.NumBoards)
        n = 1;
    if (n < 1)
        n = s_.NumBoards;
    txtBoard->setText(QString::number(n));
    boardState_ = -1;
    boardCheck();
    if (boardState_ == 1)
        FirstFocus();
}

int TravellerWindow::CheckBoardNumber()
{
    const double v = LeadingNumber(txtBoard->text());
    // The result is 1 for a board of this session, 0 for blank and -1 for a refused number. The
    // limit keeps the cast within the range of int. The fraction is cut, so 7.9 counts as 7 and
    // 0.5 as blank.
    const int n = std::fabs(v) < 1e6 ? static_cast<int>(std::trunc(v)) : -1;
    if (n == 0) {
        s_.CurBoard = 0;
        fraBlank->setVisible(false);
        return 0;
    }
    if (n >= 1 && n <= s_.NumBoards) {
        s_.CurBoard = n;
        return 1;
    }
    // A refused number never becomes the board: the board shown stays current.
    beep();
    return -1;
}

void TravellerWindow::boardCheck()
{
    panel1->setText("Press F1 for help with entering scores, contract or lead");
    if (receivingButton())
        return;
    // After Enter the state is 1, and the move to the rows sends a FocusOut that leads here again.
    // Without this test the board would be shown and saved twice.
    if (boardState_ != -1)
        return;
    boardState_ = CheckBoardNumber();
    if (boardState_ == 1) {
        const bool hands = s_.HandsLoaded != 0;
        chkShowHands->setVisible(hands);
        fraHand->setVisible(false);
        ShowBoard();
        saveResults();
        panel2->setText("Results saved at " + TimeText(s_.SavedAt));
        return;
    }
    // On Enter the focus is still in the box; after a FocusOut it has to be fetched back. refocus
    // suppresses the FocusIn handling, so boardGotFocus is called directly: it restores the prompt
    // and sets the state to -1 for the next try.
    if (QApplication::focusWidget() != txtBoard)
        refocus(txtBoard);
    boardGotFocus();
    chkShowHands->setVisible(false);
    fraHand->setVisible(false);
}

// ---- Row navigation ----

void TravellerWindow::FirstFocus()
{
    const int n = static_cast<int>(rows_.size());
    if (n == 0 || !boardShown()) {
        txtBoard->setFocus();
        return;
    }
    int i = 0;
    // The loop stops short of the last row, so i stays a valid index when no row is waiting: with
    // 8 rows it ends at 7. The last row is therefore tested by the if below, not here.
    for (; i < n - 1; ++i)
        if (rows_[static_cast<std::size_t>(i)].score->isEnabled() && !HasResult(s_.TravScore(s_.CurBoard, i + 1, 1)))
            break;
    Row &r = rows_[static_cast<std::size_t>(i)];
    if (r.score->isEnabled() && !HasResult(s_.TravScore(s_.CurBoard, i + 1, 1))) {
        if (s_.EnterContract != 0)
            r.contract->setFocus();
        else
            r.score->setFocus();
    } else {
        NewFocus(-1, 1);
    }
}

template <typename Pick>
static void WalkRows(int start, int step, int count, QWidget *board, Pick pick)
{
    int i = start;
    for (;;) {
        // The step comes before the look, so start itself is not a candidate and may lie just
        // outside the rows, as -1 or count. Disabled boxes are passed over. Running off either end
        // goes to the Board box and ends the loop, so step must not be 0.
        i += step;
        if (i < 0 || i >= count) {
            board->setFocus();
            return;
        }
        QWidget *w = pick(i);
        if (w->isEnabled()) {
            w->setFocus();
            return;
        }
    }
}

void TravellerWindow::NewFocus(int start, int step)
{
    WalkRows(start, step, static_cast<int>(rows_.size()), txtBoard,
             [this](int i) { return rows_[static_cast<std::size_t>(i)].score; });
}

void TravellerWindow::NewCFocus(int start, int step)
{
    WalkRows(start, step, static_cast<int>(rows_.size()), txtBoard,
             [this](int i) { return rows_[static_cast<std::size_t>(i)].contract; });
}

void TravellerWindow::NewLFocus(int start, int step)
{
    WalkRows(start, step, static_cast<int>(rows_.size()), txtBoard,
             [this](int i) { return rows_[static_cast<std::size_t>(i)].lead; });
}

// ---- Contract box ----

void TravellerWindow::contractGotFocus(int i)
{
    // At the check an empty box looks the same whether its contract was deleted or there was none.
    // This flag, taken on the way in, lets ApplyContractText tell the two apart.
    contractHadText_ = rows_[static_cast<std::size_t>(i)].contract->text().isEmpty() ? 0 : -1;
}

bool TravellerWindow::contractKeyDown(int i, int key)
{
    QLineEdit *box = rows_[static_cast<std::size_t>(i)].contract;
    if (IsEnter(key)) {
        contractCheck(i);
        if (contractOK_ == -1)
            moveAfterCheck(box, [this, i] {
                if (s_.EnterLead != 0)
                    rows_[static_cast<std::size_t>(i)].lead->setFocus();
                else
                    NewCFocus(i, 1);
            });
        return true;
    }
    if (key == Qt::Key_Down || key == Qt::Key_Up || key == Qt::Key_End) {
        contractCheck(i);
        if (contractOK_ == -1)
            moveAfterCheck(box, [this, i, key] {
                if (key == Qt::Key_End)
                    NewCFocus(s_.TravRows, -1);
                else
                    NewCFocus(i, key == Qt::Key_Down ? 1 : -1);
            });
        return true;
    }
    if (key == Qt::Key_Home) {
        contractCheck(i);
        moveAfterCheck(box, [this] { txtBoard->setFocus(); });
        return true;
    }
    return false;
}

// A value is the final answer for the key, and the caller returns it as it is. nullopt means "/"
// on a shown board, which the caller handles by copying from a row above.
std::optional<bool> TravellerWindow::rowBoxKey(QChar c, const QString &accepted)
{
    // Esc hides the rows in place; the box's own characters and Backspace go
    // through; Enter is taken; anything but "/" on a shown board beeps.
    if (c.unicode() == 27) {
        hideRowsInPlace();
        return true;
    }
    showRows();
    if (c == '\b' || accepted.contains(c.toUpper()))
        return false;
    if (c == '\r')
        return true;
    if (c != '/' || !boardShown()) {
        beep();
        return true;
    }
    return std::nullopt;
}

bool TravellerWindow::contractKeyPress(int i, QChar c)
{
    if (auto done = rowBoxKey(c, QStringLiteral("0123456789NSEWHDC=+-XP")))
        return *done;
    // "/" copies the nearest contract above into an empty box.
    QLineEdit *box = rows_[static_cast<std::size_t>(i)].contract;
    const int b = s_.CurBoard;
    const int above = box->text().isEmpty() ? RowAboveWithContract(s_, b, i + 1) : 0;
    if (above == 0) {
        beep();
        return true;
    }
    QString contract = s_.TravText(b, above, 0);
    if (contract.startsWith('F'))
        contract.remove(0, 1);
    // The leading F belongs to the row, not to the contract: the source row's is taken off and
    // this row's own is kept. With F4H above, a row marked F gets F4H and an unmarked one 4H; the
    // box shows the contract without the F either way.
    const QString mark = s_.TravText(b, i + 1, 0).startsWith('F') ? QStringLiteral("F") : QString();
    s_.TravText(b, i + 1, 0) = mark + contract;
    s_.TravText(b, i + 1, 1) = s_.TravText(b, above, 1);
    s_.TravText(b, i + 1, 2) = s_.TravText(b, above, 2);
    box->setText(contract + s_.TravText(b, above, 2) + s_.TravText(b, above, 1));
    box->setModified(true);  // copied, and scored when the box is left
    // The focus moves without moveAfterCheck because the copy has not been checked yet: the
    // FocusOut must reach contractCheck. That is also why the modified mark, cleared by setText,
    // is set again above.
    if (s_.EnterLead != 0)
        rows_[static_cast<std::size_t>(i)].lead->setFocus();
    else
        NewCFocus(i, 1);
    return true;
}

void TravellerWindow::contractCheck(int i)
{
    if (boardState_ == -1 || !boardShown())
        return;
    Row &r = rows_[static_cast<std::size_t>(i)];
    if (receivingButton()) {
        // The half-typed text is dropped: the box shows what the row holds.
        showStoredEntry(r.contract);
        return;
    }
    if (helpKeyDown_)
        return;
    entryAccepted_ = -1;
    contractOK_ = -1;
    if (!r.contract->isModified()) {
        // Nothing typed: the row keeps what it holds, also a score that is
        // not its contract's (an adjusted score, an erased result).
        if (!r.contract->text().trimmed().isEmpty())
            s_.EnterContract = -1;
        return;
    }
    const CheckRunning running(inCheck_);
    const ContractOutcome out = ApplyContractText(s_, s_.CurBoard, i + 1, r.contract->text(), contractHadText_ != 0);
    switch (out.kind) {
    case ContractOutcome::Emptied:
        break;
    case ContractOutcome::Deleted:
        Travelupdate(i, out.ns, out.ew, out.contract);
        r.lead->clear();
        break;
    case ContractOutcome::Refused:
        App().prompter->message(InvalidContractText());
        contractOK_ = 0;
        refocus(r.contract);
        break;
    case ContractOutcome::Accepted:
        // setText clears the modified mark, so leaving the box again without typing does not score
        // the same contract a second time.
        r.contract->setText(out.shown);
        Travelupdate(i, out.ns, out.ew, out.contract);
        break;
    }
}

// ---- Lead box ----

bool TravellerWindow::leadKeyDown(int i, int key)
{
    QLineEdit *box = rows_[static_cast<std::size_t>(i)].lead;
    if (IsEnter(key) || key == Qt::Key_Down || key == Qt::Key_Up || key == Qt::Key_End) {
        leadCheck(i);
        if (leadOK_ == -1)
            moveAfterCheck(box, [this, i, key] {
                if (IsEnter(key))
                    NewCFocus(i, 1);
                else if (key == Qt::Key_End)
                    NewCFocus(s_.TravRows, -1);
                else
                    NewLFocus(i, key == Qt::Key_Down ? 1 : -1);
            });
        return true;
    }
    if (key == Qt::Key_Home) {
        leadCheck(i);
        moveAfterCheck(box, [this] { txtBoard->setFocus(); });
        return true;
    }
    return false;
}

bool TravellerWindow::leadKeyPress(int i, QChar c)
{
    if (auto done = rowBoxKey(c, QStringLiteral("0123456789SHDCAKQJTX")))
        return *done;
    QLineEdit *box = rows_[static_cast<std::size_t>(i)].lead;
    const int b = s_.CurBoard;
    const int above = box->text().isEmpty() ? RowAboveWithLead(s_, b, i + 1) : 0;
    if (above == 0) {
        beep();
        return true;
    }
    // The lead is stored at once; the move then leaves the box, and leadCheck reads the copied
    // text as if it had been typed.
    s_.TravText(b, i + 1, 3) = s_.TravText(b, above, 3);
    box->setText(s_.TravText(b, above, 3));
    NewCFocus(i, 1);
    return true;
}

void TravellerWindow::leadCheck(int i)
{
    if (boardState_ == -1 || !boardShown())
        return;
    Row &r = rows_[static_cast<std::size_t>(i)];
    if (receivingButton()) {
        showStoredEntry(r.lead);
        return;
    }
    if (helpKeyDown_)
        return;
    entryAccepted_ = -1;
    leadOK_ = -1;
    const CheckRunning running(inCheck_);
    // Unlike a contract, a lead is read again even if nothing was typed, so an empty box gets here
    // too.
    const LeadOutcome out = ApplyLeadText(s_, s_.CurBoard, i + 1, r.lead->text());
    if (!out.accepted) {
        App().prompter->message(InvalidLeadText());
        leadOK_ = 0;
        refocus(r.lead);
    } else {
        r.lead->setText(out.shown);
    }
}

// ---- Score box ----

bool TravellerWindow::scoreKeyDown(int i, int key, Qt::KeyboardModifiers mods)
{
    QLineEdit *box = rows_[static_cast<std::size_t>(i)].score;
    bool swallowed = false;
    if (IsEnter(key) || key == Qt::Key_Down || key == Qt::Key_Up || key == Qt::Key_End) {
        scoreCheck(i);
        if (entryAccepted_ == -1)
            moveAfterCheck(box, [this, i, key] {
                if (key == Qt::Key_End)
                    NewFocus(s_.TravRows, -1);
                else
                    NewFocus(i, key == Qt::Key_Up ? -1 : 1);
            });
        swallowed = true;
    } else if (key == Qt::Key_Home) {
        scoreCheck(i);
        moveAfterCheck(box, [this] { txtBoard->setFocus(); });
        swallowed = true;
    } else if (key == Qt::Key_Delete) {
        if (boardShown()) {
            Row &r = rows_[static_cast<std::size_t>(i)];
            // Null for both sides takes the result out of the row. The boxes and the stored texts
            // are cleared as well, so that contract and lead do not outlive the score.
            Travelupdate(i, Value::null(), Value::null(), QString());
            r.lead->clear();
            r.contract->clear();
            ClearRowTexts(s_, s_.CurBoard, i + 1);
        }
        swallowed = true;
    } else if ((key == Qt::Key_Left || key == Qt::Key_Right) && (mods & (Qt::ShiftModifier | Qt::ControlModifier))) {
        switchRowPairs(i);
        swallowed = true;
    }
    if (!closing_ && box->text().isEmpty())
        CheckFKeys(key);
    return swallowed;
}

bool TravellerWindow::scoreKeyPress(int i, QChar c)
{
    Row &r = rows_[static_cast<std::size_t>(i)];
    QLineEdit *box = r.score;
    // What is typed is seen: any key but Esc shows the rows again, as the
    // Contract and Lead boxes do.
    if (c.unicode() != 27)
        showRows();
    // These keys type no score: they move to another board or, for f, switch the row's mark, so
    // they work beside a contract too. Other characters would compete with the score the contract
    // gives.
    const bool navigation = c == '.' || c == ',' || c == '>' || c == '<' || c == 'f';
    if (!r.contract->text().isEmpty() && !navigation) {
        if (c == '\b')
            return false;
        if (c == '\r')
            return true;
        if (c.unicode() == 27) {
            hideRowsInPlace();
            return true;
        }
        App().prompter->message("You cannot change a score once you have entered a contract\n"
                                "Delete the contract if you want to enter a score");
        return true;
    }
    if (IsPlainDigit(c)) {
        // The first digit gets a plus in front: for a 4 the box is set to "+", the caret goes
        // behind it, and the box itself then adds the 4, since false lets the key through.
        if (box->text().isEmpty()) {
            box->setText("+");
            box->setCursorPosition(1);
        }
        return false;
    }
    if (c == '+' || c == '-') {
        // The sign replaces the first character, which in a typed number is its sign: "+420" and -
        // give "-420". In an empty box it stands alone.
        QString t = box->text().isEmpty() ? QStringLiteral("+") : box->text();
        t[0] = c;
        box->setText(t);
        box->setCursorPosition(t.size());
        return true;
    }
    if (c == '\b')
        return false;
    if (c == '\r')
        return true;
    if (c.unicode() == 27) {
        hideRowsInPlace();
        return true;
    }
    if (c == 'm' || c == 'a' || c == 'p' || c == 'w')
        return false;
    if (!boardShown()) {
        beep();
        return true;
    }
    const int b = s_.CurBoard;
    if (c == '/') {
        const int above = box->text().isEmpty() ? RowAboveWithScore(s_, b, i + 1) : 0;
        if (above == 0) {
            beep();
            return true;
        }
        Travelupdate(i, s_.TravScore(b, above, 1), s_.TravScore(b, above, 2), s_.TravText(b, i + 1, 0));
        NewFocus(i, 1);
        return true;
    }
    if (c == 'f') {
        ToggleFouled(s_, b, i + 1);
        box->clear();
        // boardCheck does nothing unless the state is -1. Put back here, it shows the board again
        // with the mark changed and saves it.
        boardState_ = -1;
        boardCheck();
        if (boardState_ == 1)
            NewFocus(i, 1);
        return true;
    }
    if (c == '.' || c == '>' || c == ',' || c == '<') {
        if (!box->text().isEmpty()) {
            beep();
            return true;
        }
        stepBoard(c == '.' || c == '>' ? 1 : -1);
        return true;
    }
    beep();
    return true;
}

void TravellerWindow::scoreCheck(int i)
{
    if (boardState_ == -1 || !boardShown())
        return;
    Row &r = rows_[static_cast<std::size_t>(i)];
    if (receivingButton()) {
        showStoredEntry(r.score);
        return;
    }
    entryAccepted_ = -1;
    const int b = s_.CurBoard;
    const CheckRunning running(inCheck_);
    const ScoreOutcome out = ReadScoreEntry(s_, b, i + 1, r.score->text(), r.contract->text(),
                                            Options().OmitTrailingZero == -1);
    if (out.kind == ScoreOutcome::Empty) {
        r.check->setText(out.check);
        r.score->clear();
        return;
    }
    if (out.kind == ScoreOutcome::Refused) {
        r.check->setText(out.check);
        entryAccepted_ = 0;
        beep();
        showRows();
        refocus(r.score);
        return;
    }
    // The entry is stored all the same; the beep and the check text only draw attention to it.
    if (out.verdict != -1) {
        r.check->setText(out.check);
        beep();
    }
    Value sides[2] = {out.ns, out.ew};
    // A side that reads 9004 needs a weighted score. The record it gives is stored as 9100 plus
    // the record's number, so record 3 becomes 9103. The row is updated after both sides are
    // settled, so giving up at either one stores neither score.
    for (int side = 0; side < 2; ++side) {
        if (sides[side].toDouble() != 9004)
            continue;
        // At -1 the row checks return at once, so focus changes while the weighted score is
        // entered check nothing. The 0 afterwards lets them run again.
        boardState_ = -1;
        const std::optional<int> record = enterWeightedScore(b, i, side + 1);
        boardState_ = 0;
        if (!record) {
            entryAccepted_ = 0;
            s_.Cancelled = 0;
            r.score->clear();
                return;
        }
        sides[side] = Value(9100 + *record);
    }
    Travelupdate(i, sides[0], sides[1], s_.TravText(b, i + 1, 0));
}

void TravellerWindow::switchRowPairs(int i)
{
    if (s_.Winners != 1) {
        App().prompter->message("Cannot arrow switch 2-winner movements", Buttons::OK, Icon::Warning);
        return;
    }
    if (!boardShown())
        return;
    if (controlSoftwareRunning()) {
        const Row &r = rows_[static_cast<std::size_t>(i)];
        if (r.nsPlus->text().isEmpty() && r.ewPlus->text().isEmpty()) {
            App().prompter->message("You cannot arrow switch until you have received data from the " +
                                        Options().terminalWord() + "s for this score",
                                    Buttons::OK, Icon::Critical);
            return;
        }
        // Cancel on the warning leaves the row as it was.
        if (App().prompter->message("Warning - you will get a warning if you try to reread data from the " +
                                        Options().terminalWord() + "s for this score",
                                    Buttons::OKCancel, Icon::Information) != Answer::OK)
            return;
    }
    SwitchOneResult(s_, s_.CurBoard, i + 1);
    // The switch concerns the pairs of this one row, so the rest of the board is not drawn again.
    showRowPairs(i);
}
