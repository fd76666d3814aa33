// The names window's commands: team names, the pair numbers' pop-up menu,
// the menus, the EBU lookups and the download.
#include "names/ui/nameswindow.h"
#include "names/ui/nameswindowshared.h"

#include "core/appcontext.h"
#include "core/prompter.h"
#include "core/settingsstore.h"
#include "ebu/ebudownload.h"
#include "ebu/ebufiles.h"
#include "engine/sessionstate.h"
#include "names/ebulookup.h"
#include "names/namesgrid.h"
#include "names/nametyping.h"
#include "names/phantompair.h"

#include <QAction>
#include <QCheckBox>
#include <QCursor>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>

using namespace namesui;

// ---- Team names, the number labels ----

bool NamesWindow::eventFilter(QObject *watched, QEvent *event)
{
    // Team box i maps to TeamNames[i + 1], so box 0 fills slot 1. Typing alone does not reach the
    // session; the name is stored when the box loses the focus.
    for (int i = 0; i < 2; ++i) {
        if (watched != txtTeam[i])
            continue;
        if (event->type() == QEvent::FocusIn) {
            txtTeam[i]->selectAll();
        } else if (event->type() == QEvent::FocusOut) {
            s_.TeamNames[i + 1] = txtTeam[i]->text();
        } else if (event->type() == QEvent::KeyPress) {
            auto *key = static_cast<QKeyEvent *>(event);
            if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter || key->key() == Qt::Key_Down) {
                // From the second team box the search starts at 2 * NumPairs, one past the last
                // name box: with 8 pairs the boxes are 0..15 and the start is 16. An index outside
                // the boxes makes nameBoxAt() return null, and the focus then stays where it is.
                if (i == 0)
                    txtTeam[1]->setFocus(Qt::TabFocusReason);
                else if (QWidget *first = nameBoxAt(MoveToNextBox(2 * s_.NumPairs, +1, Options().RowCol,
                                                                  s_.NumPairs, [this](int b) { return boxEnabled(b); })))
                    first->setFocus(Qt::TabFocusReason);
                // Returning true swallows the key, so neither the line edit nor the dialog sees
                // it.
                return true;
            }
            // Keys without text, such as the arrows, and control characters below 0x20, such as
            // Backspace, pass through. Pasted text makes no such key text; the textEdited handler
            // set up in build() filters it.
            const QString text = key->text();
            if (!text.isEmpty() && text[0].unicode() >= 0x20 && !IsCodePageCharacter(text[0])) {
                Tell(CodePageRefusal(text[0]), Icon::Warning);
                return true;
            }
        }
        return false;
    }
    // A QLabel has no clicked signal, so the presses come through the filter that load() installs
    // on each number label. Any mouse button opens the menu.
    if (event->type() == QEvent::MouseButtonPress) {
        for (int i = 0; i < lblName.size(); ++i)
            if (watched == lblName[i]) {
                lblNameClick(i);
                return true;
            }
    }
    return QDialog::eventFilter(watched, event);
}

// The menu's actions carry no row, so the row is remembered in clickedRow_ for the handlers that
// run later. It is a display row counted from 0, and rowPair() turns it into a pair number under
// the current order.
void NamesWindow::preparePairMenu(int index)
{
    clickedRow_ = index;
    const int p = rowPair(index);
    // With Phantom 5, the entry is hidden on pair 5 and shown on pair 3. Phantom 0 means there is
    // none, so the entry is shown for every row.
    mnuClickWithdraw->setVisible(s_.Phantom == 0 || p != s_.Phantom);
}

// popup() returns at once and the choice arrives later through the actions' signals, so the row
// has to be set before the menu opens.
void NamesWindow::lblNameClick(int index)
{
    preparePairMenu(index);
    mnuClick->popup(QCursor::pos());
}

// ---- Handlers ----

void NamesWindow::lstNamesClick()
{
    QListWidgetItem *item = lstNames->currentItem();
    NameBox *box = currentBox_ < txtName.size() ? txtName[currentBox_] : nullptr;
    if (!item || !box)
        return;
    // setText() emits textChanged before it returns, so nameChanged() runs inside the call. The
    // flag must be up for exactly that time.
    selfWrite_ = true;
    box->setText(item->text());
    selfWrite_ = false;
    lstNames->hide();
    box->setFocus(Qt::OtherFocusReason);
}

// Clicking the check box takes the focus away from the name being typed, so it is handed back to
// the current box.
void NamesWindow::chkFillClick()
{
    if (currentBox_ < txtName.size())
        txtName[currentBox_]->setFocus(Qt::OtherFocusReason);
}

void NamesWindow::mnuTableOrderClick()
{
    // The focused box is committed while rows still stand for pairs in the old order. After the
    // switch the same row may belong to another pair, and ShowNames() overwrites the boxes from
    // the session.
    commitFocusedBox();
    Options().TableOrder = mnuTableOrder->isChecked() ? -1 : 0;
    ShowNames();
}

void NamesWindow::mnuColRowClick(int index)
{
    // Both ticks are set by hand, as Qt would otherwise untick an entry that is clicked while
    // already ticked. setChecked() does not emit triggered, so this handler is not entered again.
    mnuColRow[index]->setChecked(true);
    mnuColRow[1 - index]->setChecked(false);
    Options().RowCol = index == 0 ? -1 : 0;
    SaveSetting(AppName(), QStringLiteral("Names"), QStringLiteral("RowCol"),
                index == 0 ? QStringLiteral("-1") : QStringLiteral("0"));
}

void NamesWindow::mnuEraseClick()
{
    // Without a prompter nothing can be confirmed, so nothing is erased; any answer but Yes also
    // leaves the session alone.
    Prompter *p = App().prompter;
    if (!p || p->message(QStringLiteral("Please confirm that you wish to delete all names?"), Buttons::YesNo) !=
                  Answer::Yes)
        return;
    // Each pair has two player rows, p and p + NumPairs: with 8 pairs, pair 3 uses rows 3 and 11.
    s_.PlayerNames.redim(2 * qMax(0, s_.NumPairs), 2);
    // The numbers and handicaps belonged to the names just erased.
    s_.PlayerEBU.fill(QString());
    s_.PlayerHandicap.fill(Value());
    ShowNames();
    UpdateIndex();
    namesChanged_ = true;
}

void NamesWindow::mnuClickPhantomClick()
{
    const int p = rowPair(clickedRow_);
    const int pairs = s_.NumPairs;
    const bool rowHasNames = !txtName[clickedRow_]->text().isEmpty() || !txtName[clickedRow_ + pairs]->text().isEmpty();
    const PhantomChange change = ChangePhantomPair(s_, p, rowHasNames, TheNamesHooks());
    if (!change.changed)
        return;
    namesChanged_ = true;
    filling_ = true;
    // The old row is released before phantomRow_ moves on. Going from pair 3 to pair 5, pair 3's
    // row is enabled again and its first box emptied, then pair 5's row is disabled. phantomRow_
    // is -1 when no displayed row is the phantom.
    if (change.oldPhantom != 0 && phantomRow_ >= 0) {
        setRowPhantom(phantomRow_, false);
        txtName[phantomRow_]->setText(QString());
    }
    if (change.newPhantom != 0) {
        phantomRow_ = clickedRow_;
        setRowPhantom(phantomRow_, true);
        txtName[phantomRow_]->setText(QStringLiteral("Phantom Pair"));
        txtName[phantomRow_ + pairs]->setText(QString());
        // The replaced players may have left a yellow or cyan box and a tool tip, neither of which
        // fits the phantom.
        for (QLineEdit *box : {static_cast<QLineEdit *>(txtName[phantomRow_]),
                               static_cast<QLineEdit *>(txtName[phantomRow_ + pairs])})
            applyLook(box, static_cast<int>(BoxColour::Normal), QString());
    } else {
        phantomRow_ = -1;
    }
    filling_ = false;
    UpdateIndex();
}

void NamesWindow::mnuClickWithdrawClick()
{
    WithdrawPair(s_, rowPair(clickedRow_));
}

void NamesWindow::chooseEbu(EBULookupRequest &request)
{
    if (TheNamesHooks().chooseEbuNumber)
        TheNamesHooks().chooseEbuNumber(this, request);
}

void NamesWindow::cmdLookupClick()
{
    // The focused box is committed first because the lookup works on the session, not on the box.
    // lastRow_ is a player row in the session and lastBox_ a box index; in table order they need
    // not match.
    commitFocusedBox();
    QString name, notKept;
    // An empty chooser is passed when no hook is installed, so the lookup can tell that nobody can
    // be asked.
    const EbuChooser choose =
        TheNamesHooks().chooseEbuNumber ? EbuChooser([this](EBULookupRequest &q) { chooseEbu(q); }) : EbuChooser();
    if (!LookupPlayerEbu(s_, lastRow_, choose, lookup_, name, notKept))
        return;
    if (QLineEdit *box = lastBox_ < txtName.size() ? txtName[lastBox_] : nullptr) {
        // The box shows the chosen person; the number comes with the choice.
        writeBox(box, name);
        const QString ebu = s_.PlayerEBU(lastRow_);
        applyLook(box, static_cast<int>(BoxColour::Normal), QStringLiteral("ebuno: ") + ebu);
    }
    namesChanged_ = true;
    UpdateIndex();
    // Shown after the box and the index are up to date, since the lookup itself succeeded.
    if (!notKept.isEmpty())
        Tell(notKept, Icon::Warning);
}

void NamesWindow::cmdLookupAllClick()
{
    commitFocusedBox();
    const EbuChooser choose =
        TheNamesHooks().chooseEbuNumber ? EbuChooser([this](EBULookupRequest &q) { chooseEbu(q); }) : EbuChooser();
    const QString notKept = LookupAllMissingEbu(s_, choose, lookup_);
    // Any row may have gained a number, so all boxes are refilled, not just one.
    ShowNames();
    UpdateIndex();
    if (!notKept.isEmpty())
        Tell(notKept, Icon::Warning);
}

void NamesWindow::cmdDownloadClick()
{
    lstLog->clear();
    lstLog->show();
    lstLog->raise();
    // The callback adds each line as it is reported; the log is visible only while the download
    // call runs.
    DownloadEBUFiles([this](const QString &line) {
        lstLog->addItem(line);
        lstLog->scrollToBottom();
    });
    lstLog->hide();
    // The download may have changed which files are present, so the lookup buttons are judged
    // again.
    showLookupCommands();
}

void NamesWindow::showLookupCommands()
{
    const bool present = TheEbuFiles().EBUFiles[0].Found != 0;
    cmdLookup->setVisible(present);
    cmdLookupAll->setVisible(present);
}

