// The names window's name boxes: typing, autofill, moving between boxes and
// what leaving a box stores.
#include "names/ui/nameswindow.h"
#include "names/ui/nameswindowshared.h"

#include "core/prompter.h"
#include "core/settingsstore.h"
#include "engine/sessionstate.h"
#include "members/membersfile.h"
#include "names/leavebox.h"
#include "names/namesgrid.h"
#include "names/nametyping.h"

#include <QApplication>
#include <QCheckBox>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QMenu>

using namespace namesui;

// Passes keys and focus changes from each name box to the window, which holds the state the boxes
// share. A key the window does not consume goes on to normal line editing; the text change is then
// handled by nameChanged, which clears the old player number and may complete the name. Entering a
// box remembers its text, and leaving it hands old and new text to LeaveNameBox and writes the
// outcome back. Flags such as completing_, filling_ and leaving_ keep the program's own writes
// from being treated as typing.
NameBox::NameBox(NamesWindow *window, int index, QWidget *parent)
    : QLineEdit(parent), window_(window), index_(index)
{
    setObjectName(QStringLiteral("txtName(%1)").arg(index));
    setAlignment(Qt::AlignCenter);
    setMaxLength(30);
}

void NameBox::keyPressEvent(QKeyEvent *event)
{
    if (!window_ || !window_->nameKeyDown(this, event))
        QLineEdit::keyPressEvent(event);
}

void NameBox::focusInEvent(QFocusEvent *event)
{
    // The base class goes first, so the window's selectAll is applied on top of Qt's own focus
    // handling.
    QLineEdit::focusInEvent(event);
    if (window_)
        window_->nameFocusIn(this, event->reason());
}

void NameBox::focusOutEvent(QFocusEvent *event)
{
    QLineEdit::focusOutEvent(event);
    if (window_)
        window_->nameFocusOut(this, event->reason());
}

// ---- Moving between boxes and typing ----

void NamesWindow::moveToBox(int from, int direction)
{
    const int to = MoveToNextBox(from, direction, Options().RowCol, s_.NumPairs,
                                 [this](int i) { return boxEnabled(i); });
    // Moving the focus is what stores the old box: its focus-out event leads to leaveBox before
    // the new box is entered.
    if (QWidget *box = nameBoxAt(to))
        box->setFocus(direction > 0 ? Qt::TabFocusReason : Qt::BacktabFocusReason);
}

bool NamesWindow::nameKeyDown(NameBox *box, QKeyEvent *event)
{
    // Each key arms autofill again, except Backspace and Delete, which disarm it; otherwise a
    // completed name would be put back as soon as its tail was deleted.
    autofillArmed_ = true;
    const int last = 2 * s_.NumPairs;
    switch (event->key()) {
    case Qt::Key_Backspace:
    case Qt::Key_Delete:
        autofillArmed_ = false;
        return false;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        capNext_ = false;
        moveToBox(box->index(), +1);
        return true;
    case Qt::Key_Down:
        moveToBox(box->index(), +1);
        return true;
    case Qt::Key_Up:
        moveToBox(box->index(), -1);
        return true;
    case Qt::Key_Home:
        // Home asks for the box after the last one and End for the one before the first, so both
        // use the same search and its test for enabled boxes.
        moveToBox(last, +1);
        return true;
    case Qt::Key_End:
        moveToBox(0, -1);
        return true;
    default:
        break;
    }
    const QString text = event->text();
    // Shortcuts and keys without text are left to the line edit.
    if (text.isEmpty() || (event->modifiers() & (Qt::ControlModifier | Qt::AltModifier)))
        return false;
    const QChar c = text[0];
    if (c.unicode() < 0x20 || c.unicode() == 0x7F)
        return false;
    // A box whose whole text is selected is about to be replaced: its new
    // name starts with a capital as an empty box's does.
    const bool empty = box->text().isEmpty() || box->selectedText() == box->text();
    const TypedCharacter t = TypeNameCharacter(c, empty, capNext_);
    switch (t.action) {
    case TypedAction::Accept:
        if (t.ch != c) {
            // The converted character is sent as a new event with the same key and modifiers, and
            // the original is consumed so that the typed character is not entered as well.
            QKeyEvent changed(event->type(), event->key(), event->modifiers(), QString(t.ch));
            box->typeKey(&changed);
            return true;
        }
        return false;
    case TypedAction::Swallow:
        return true;
    case TypedAction::ToggleAutofill:
        chkFill->toggle();
        return true;
    case TypedAction::Beep:
        Beep();
        return true;
    case TypedAction::NotInCodePage:
        Tell(CodePageRefusal(c), Icon::Warning);
        return true;
    }
    return false;
}

void NamesWindow::nameFocusIn(NameBox *box, Qt::FocusReason reason)
{
    autofillArmed_ = true;
    // Coming back to the window is not entering the box again.
    if (reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason)
        return;
    box->selectAll();
    currentBox_ = box->index();
    const int x = box->mapTo(grid_, QPoint(0, 0)).x();
    // The list goes to the side away from the box: for a box left of 4000 it is placed at 5000,
    // otherwise at 1000, each divided by kTwip.
    lstNames->move(x < 4000 / kTwip ? 5000 / kTwip : 1000 / kTwip, lstNames->y());
    // Kept as the starting text that LeaveNameBox compares or restores from when the box is left.
    entryText_ = box->text();
}

void NamesWindow::nameFocusOut(NameBox *box, Qt::FocusReason reason)
{
    if (reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason)
        return;
    leaveBox(box);
}

void NamesWindow::nameChanged(NameBox *box)
{
    // The completion below calls setText itself; without this test that write would be handled as
    // another edit.
    if (completing_)
        return;
    namesChanged_ = true;
    if (!filling_ && !writingSelf_) {
        // A pasted text: what a name box refuses is taken out.
        QChar refused;
        const QString clean = WithoutRefusedCharacters(box->text(), &refused);
        if (clean != box->text()) {
            writeBox(box, clean);
            Tell(refused == QLatin1Char('"') ? QStringLiteral("A name cannot hold a double quote")
                                             : CodePageRefusal(refused),
                 Icon::Warning);
        }
        const int row = PlayerRowOfBox(box->index(), s_.NumPairs, TableOrder(), rowPair_);
        // The stored number belonged to the name before the edit, so typing over it clears the
        // number. Writes made by the program skip this block and keep it.
        if (s_.PlayerEBU.inRange(row))
            s_.PlayerEBU(row).clear();
        box->setToolTip(QString());
    }
    if (!autofillArmed_ || filling_ || writingSelf_)
        return;
    const QString s = box->text().toLower();
    // Names are offered only from two characters on, and not for text that NameNumber reads as a
    // number.
    if (!chkFill->isChecked() || NameNumber(s) != 0 || s.size() < 2) {
        lstNames->hide();
        return;
    }
    const QList<int> found = index_.matches(s, memberFree_);
    QStringList offered;
    offered.reserve(found.size());
    for (int m : found)
        offered << index_.displayName(m);
    // A short name can offer a good part of the club: one fill, drawn once.
    lstNames->setUpdatesEnabled(false);
    lstNames->clear();
    lstNames->addItems(offered);
    lstNames->setUpdatesEnabled(true);
    if (found.size() == 1) {
        const QString name = index_.displayName(found.first());
        const int caret = index_.completionCaret(found.first(), box->text(), box->cursorPosition());
        completing_ = true;
        box->setText(name);
        // The negative length selects backwards from the end, leaving the cursor at the caret. For
        // a 10-character name with caret 3 it is setSelection(10, -7): the last seven characters
        // are selected and the next key typed replaces them.
        box->setSelection(name.size(), -(name.size() - caret));
        completing_ = false;
        lstNames->hide();
        if (!selfWrite_)
            Beep();
        selfWrite_ = false;
    }
    // A single match has already been written into the box, so the list shows only when there is a
    // choice.
    lstNames->setVisible(found.size() > 1);
    if (lstNames->isVisible())
        lstNames->raise();
}

void NamesWindow::leaveBox(NameBox *box)
{
    // Storing a box can write text and show messages, so the flag turns away a second call made
    // while the first is still running.
    if (leaving_ || unloaded_)
        return;
    leaving_ = true;
    lstNames->hide();
    const int row = PlayerRowOfBox(box->index(), s_.NumPairs, TableOrder(), rowPair_);
    lastRow_ = row;
    lastBox_ = box->index();
    selfWrite_ = false;
    const LeftBox left = LeaveNameBox(s_, TheMembers(), row, box->text(), entryText_);
    if (box->text() != left.text)
        namesChanged_ = true;
    writeBox(box, left.text);
    // The stored text becomes the new starting text, because commitFocusedBox can store a box that
    // keeps the focus and is left again later.
    entryText_ = left.text;
    if (left.beep)
        Beep();
    if (left.lookGiven)
        applyLook(box, static_cast<int>(left.look.colour), left.look.tip);
    UpdateIndex();
    // Messages wait until the box, its look and the index are up to date.
    if (!left.notKept.isEmpty())
        Tell(left.notKept, Icon::Warning);
    if (!left.duplicate.isEmpty())
        Tell(left.duplicate, Icon::Warning);
    leaving_ = false;
}

void NamesWindow::commitFocusedBox()
{
    // A box that still has the focus has not been through nameFocusOut, so its text is stored
    // here. The window test skips a name box belonging to another window.
    if (auto *box = qobject_cast<NameBox *>(QApplication::focusWidget()); box && box->window() == this)
        leaveBox(box);
    for (int i = 0; i < 2; ++i)
        if (txtTeam[i]->hasFocus())
            s_.TeamNames[i + 1] = txtTeam[i]->text();
}

