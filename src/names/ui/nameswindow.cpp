// The names window.
#include "names/ui/nameswindow.h"

#include "core/appcontext.h"
#include "core/prompter.h"
#include "core/settingsstore.h"
#include "ebu/ebudownload.h"
#include "ebu/ebufiles.h"
#include "ebu/ebunumbers.h"
#include "engine/resultsfile.h"
#include "engine/sessionstate.h"
#include "members/membersfile.h"
#include "names/ebulookup.h"
#include "names/leavebox.h"
#include "names/namesgrid.h"
#include "names/nametyping.h"
#include "names/phantompair.h"
#include "traveller/travellerhooks.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QCursor>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace {

// Positions are kept in the proportions of the form's twips: a tenth of a
// twip-measure in pixels keeps a name box's text readable.
constexpr int kTwip = 10;
constexpr int kRowStep = 240 / kTwip;      // rows of a block
constexpr int kPlayerGap = 1710 / kTwip;   // player 1 to player 2 of a row
constexpr int kBlockGap = 4000 / kTwip;    // left block to right block
constexpr int kLeft = 600 / kTwip;         // the first box of the left block
constexpr int kTop = 600 / kTwip;          // the first row
constexpr int kBoxWidth = 1650 / kTwip;
constexpr int kLabelWidth = 450 / kTwip;

const QColor kRed(255, 0, 0);
const QColor kYellow(255, 255, 0);
const QColor kCyan(0, 255, 255);

void Beep()
{
    if (Prompter *p = App().prompter)
        p->beep();
}

void Tell(const QString &text, Icon icon = Icon::None)
{
    if (Prompter *p = App().prompter)
        p->message(text, Buttons::OK, icon);
}

bool TableOrder() { return Options().TableOrder != 0; }

}  // namespace

NameBox::NameBox(NamesWindow *window, int index, QWidget *parent)
    : QLineEdit(parent), window_(window), index_(index)
{
    setObjectName(QStringLiteral("txtName(%1)").arg(index));
    setAlignment(Qt::AlignCenter);
    setMaxLength(30);
}

void NameBox::keyPressEvent(QKeyEvent *event)
{
    if (!window_->nameKeyDown(this, event))
        QLineEdit::keyPressEvent(event);
}

void NameBox::focusInEvent(QFocusEvent *event)
{
    QLineEdit::focusInEvent(event);
    window_->nameFocusIn(this, event->reason());
}

void NameBox::focusOutEvent(QFocusEvent *event)
{
    QLineEdit::focusOutEvent(event);
    window_->nameFocusOut(this, event->reason());
}

NamesWindow::NamesWindow(SessionState &state, QWidget *parent) : QDialog(parent), s_(state)
{
    setObjectName(QStringLiteral("frmNames"));
    setWindowTitle(QStringLiteral("Names"));
    build();
    load();
}

NamesWindow::~NamesWindow() = default;

void NamesWindow::build()
{
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    auto *bar = new QMenuBar(this);
    bar->setObjectName(QStringLiteral("menuBar"));
    outer->setMenuBar(bar);

    mnuOption = bar->addMenu(QStringLiteral("&Options"));
    mnuOption->setObjectName(QStringLiteral("mnuOption"));
    auto action = [this](QMenu *menu, const QString &text, const QString &name) {
        QAction *a = menu->addAction(text);
        a->setObjectName(name);
        return a;
    };
    mnuPhantom = action(mnuOption, QStringLiteral("&Phantom Pair"), QStringLiteral("mnuPhantom(0)"));
    mnuWithdraw = action(mnuOption, QStringLiteral("&Withdraw a Pair"), QStringLiteral("mnuWithdraw"));
    mnuOption->addSeparator();
    mnuTableOrder = action(mnuOption, QStringLiteral("&Round 1 Table Order"), QStringLiteral("mnuTableOrder"));
    mnuTableOrder->setCheckable(true);
    mnuOption->addSeparator();
    mnuColRow[0] = action(mnuOption, QStringLiteral("Enter by &Column"), QStringLiteral("mnuColRow(0)"));
    mnuColRow[1] = action(mnuOption, QStringLiteral("Enter by &Row"), QStringLiteral("mnuColRow(1)"));
    mnuColRow[0]->setCheckable(true);
    mnuColRow[1]->setCheckable(true);
    mnuOption->addSeparator();
    mnuErase = action(mnuOption, QStringLiteral("&Erase all names"), QStringLiteral("mnuErase"));

    connect(mnuPhantom, &QAction::triggered, this,
            [] { Tell(QStringLiteral("Click on pair number to change phantom pair")); });
    connect(mnuWithdraw, &QAction::triggered, this,
            [] { Tell(QStringLiteral("Click on pair number to withdraw a pair")); });
    connect(mnuTableOrder, &QAction::triggered, this, [this] { mnuTableOrderClick(); });
    connect(mnuColRow[0], &QAction::triggered, this, [this] { mnuColRowClick(0); });
    connect(mnuColRow[1], &QAction::triggered, this, [this] { mnuColRowClick(1); });
    connect(mnuErase, &QAction::triggered, this, [this] { mnuEraseClick(); });

    mnuClick = new QMenu(this);
    mnuClick->setObjectName(QStringLiteral("mnuClick"));
    mnuClickPhantom = action(mnuClick, QStringLiteral("Phantom Pair"), QStringLiteral("mnuClickPhantom"));
    mnuClickWithdraw = action(mnuClick, QStringLiteral("Withdrawn Pair"), QStringLiteral("mnuClickWithdraw"));
    mnuClickCancel = action(mnuClick, QStringLiteral("Cancel"), QStringLiteral("mnuClickCancel"));
    connect(mnuClickPhantom, &QAction::triggered, this, [this] { mnuClickPhantomClick(); });
    connect(mnuClickWithdraw, &QAction::triggered, this, [this] { mnuClickWithdrawClick(); });

    scroll_ = new QScrollArea(this);
    scroll_->setObjectName(QStringLiteral("scrollNames"));
    scroll_->setWidgetResizable(false);
    grid_ = new QWidget;
    grid_->setObjectName(QStringLiteral("fraNames"));
    scroll_->setWidget(grid_);
    outer->addWidget(scroll_);

    lblNS = new QLabel(QStringLiteral("Away team"), grid_);
    lblNS->setObjectName(QStringLiteral("lblNS"));
    lblEW = new QLabel(QStringLiteral("Home team"), grid_);
    lblEW->setObjectName(QStringLiteral("lblEW"));
    for (int i = 0; i < 2; ++i) {
        txtTeam[i] = new QLineEdit(grid_);
        txtTeam[i]->setObjectName(QStringLiteral("txtTeam(%1)").arg(i));
        txtTeam[i]->installEventFilter(this);
        connect(txtTeam[i], &QLineEdit::textEdited, this, [this, i](const QString &text) {
            // A pasted name loses what the results file cannot hold.
            QString clean;
            for (QChar c : text)
                if (IsCodePageCharacter(c))
                    clean += c;
            if (clean != text) {
                txtTeam[i]->setText(clean);
                QChar refused;
                for (QChar c : text)
                    if (!IsCodePageCharacter(c)) {
                        refused = c;
                        break;
                    }
                Tell(CodePageRefusal(refused), Icon::Warning);
            }
        });
        lblCol[i] = new QLabel(QStringLiteral("Pair"), grid_);
        lblCol[i]->setObjectName(QStringLiteral("lblCol(%1)").arg(i));
    }
    QPalette home = txtTeam[1]->palette();
    home.setColor(QPalette::Text, kRed);
    txtTeam[1]->setPalette(home);

    lstNames = new QListWidget(grid_);
    lstNames->setObjectName(QStringLiteral("lstNames"));
    // The list is clicked while the name box keeps the focus.
    lstNames->setFocusPolicy(Qt::NoFocus);
    lstNames->setUniformItemSizes(true);
    lstNames->hide();
    connect(lstNames, &QListWidget::itemClicked, this, [this] { lstNamesClick(); });

    chkFill = new QCheckBox(QStringLiteral("Autofill member's name (press # to toggle)"), grid_);
    chkFill->setObjectName(QStringLiteral("chkFill"));
    chkFill->setChecked(true);
    connect(chkFill, &QCheckBox::toggled, this, [this] { chkFillClick(); });

    auto button = [this](const QString &text, const QString &name) {
        auto *b = new QPushButton(text, grid_);
        b->setObjectName(name);
        b->setAutoDefault(false);
        return b;
    };
    cmdDone = button(QStringLiteral("Close"), QStringLiteral("cmdDone"));
    cmdLookup = button(QStringLiteral("Lookup player's EBU number"), QStringLiteral("cmdLookup"));
    cmdLookupAll = button(QStringLiteral("Lookup all missing EBU numbers"), QStringLiteral("cmdLookupAll"));
    cmdDownload = button(QStringLiteral("Download EBU database"), QStringLiteral("cmdDownload"));
    connect(cmdDone, &QPushButton::clicked, this, [this] { cmdDoneClick(); });
    connect(cmdLookup, &QPushButton::clicked, this, [this] { cmdLookupClick(); });
    connect(cmdLookupAll, &QPushButton::clicked, this, [this] { cmdLookupAllClick(); });
    connect(cmdDownload, &QPushButton::clicked, this, [this] { cmdDownloadClick(); });

    lblEBU = new QLabel(QStringLiteral("Yellow = EBU nos. missing"), grid_);
    lblEBU->setObjectName(QStringLiteral("lblEBU"));
    lblEBUguest = new QLabel(QStringLiteral("Cyan = EBU guest"), grid_);
    lblEBUguest->setObjectName(QStringLiteral("lblEBUguest"));
    for (QLabel *legend : {lblEBU, lblEBUguest}) {
        legend->setAutoFillBackground(true);
        QPalette pal = legend->palette();
        pal.setColor(QPalette::Window, legend == lblEBU ? kYellow : kCyan);
        legend->setPalette(pal);
        legend->hide();
    }

    lstLog = new QListWidget(this);
    lstLog->setObjectName(QStringLiteral("lstLog"));
    lstLog->hide();
}

void NamesWindow::load()
{
    const int pairs = qMax(0, s_.NumPairs);
    const int tables = qMax(0, s_.NumTables);

    // 1. Members and team names.
    index_.build(TheMembers());
    memberFree_.assign(static_cast<std::size_t>(index_.size()) + 1, 0);
    txtTeam[0]->setText(s_.TeamNames[1]);
    txtTeam[1]->setText(s_.TeamNames[2]);

    // 2. Without the movement's pairs only pair order makes sense.
    if (!MovementPairsKnown(s_)) {
        Options().TableOrder = 0;
        mnuTableOrder->setEnabled(false);
    }
    mnuTableOrder->setChecked(TableOrder());

    // 3, 4.
    setWindowTitle(NamesCaption(s_, false, false));
    mnuColRow[0]->setChecked(Options().RowCol != 0);
    mnuColRow[1]->setChecked(Options().RowCol == 0);
    autofillArmed_ = false;

    // 5. The rows: the left block holds rows 1..NumTables, the right block
    // the rest, on the same lines.
    for (int r = 1; r <= pairs; ++r) {
        auto *label = new QLabel(grid_);
        label->setObjectName(QStringLiteral("lblName(%1)").arg(r - 1));
        label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        label->setAutoFillBackground(true);
        label->installEventFilter(this);
        lblName.append(label);
    }
    for (int i = 0; i < 2 * pairs; ++i)
        txtName.append(new NameBox(this, i, grid_));
    for (int r = 1; r <= pairs; ++r) {
        const bool right = r > tables;
        const int line = right ? r - tables - 1 : r - 1;
        const int x = kLeft + (right ? kBlockGap : 0);
        const int y = kTop + line * kRowStep;
        lblName[r - 1]->setGeometry(x - kLabelWidth - 4, y, kLabelWidth, kRowStep);
        txtName[r - 1]->setGeometry(x, y, kBoxWidth, kRowStep);
        txtName[r - 1 + pairs]->setGeometry(x + kPlayerGap, y, kBoxWidth, kRowStep);
        connect(txtName[r - 1], &QLineEdit::textChanged, this, [this, r] { nameChanged(txtName[r - 1]); });
        connect(txtName[r - 1 + pairs], &QLineEdit::textChanged, this,
                [this, r, pairs] { nameChanged(txtName[r - 1 + pairs]); });
    }
    const int lines = qMax(1, qMax(tables, pairs - tables));
    lblNS->setGeometry(kLeft, kTop - 3 * kRowStep, kBoxWidth, kRowStep);
    txtTeam[0]->setGeometry(kLeft + kPlayerGap, kTop - 3 * kRowStep, kBoxWidth, kRowStep);
    lblEW->setGeometry(kLeft + kBlockGap, kTop - 3 * kRowStep, kBoxWidth, kRowStep);
    txtTeam[1]->setGeometry(kLeft + kBlockGap + kPlayerGap, kTop - 3 * kRowStep, kBoxWidth, kRowStep);
    lblCol[0]->setGeometry(kLeft - kLabelWidth - 4, kTop - kRowStep, kLabelWidth + 20, kRowStep);
    lblCol[1]->setGeometry(kLeft + kBlockGap - kLabelWidth - 4, kTop - kRowStep, kLabelWidth + 20, kRowStep);

    // Tab order: the boxes in turn, then the two lookups.
    QWidget *previous = txtTeam[1];
    setTabOrder(txtTeam[0], txtTeam[1]);
    for (NameBox *box : txtName) {
        setTabOrder(previous, box);
        previous = box;
    }
    setTabOrder(previous, cmdLookup);
    setTabOrder(cmdLookup, cmdLookupAll);

    // 6.
    rowPair_ = BuildRowPair(s_);

    // 7. Below the last row.
    const int lastTop = kTop + (lines - 1) * kRowStep;
    chkFill->setGeometry(kLeft, lastTop + 500 / kTwip, 2 * kPlayerGap, kRowStep);
    const int buttonsX = kLeft + kBlockGap + 2 * kPlayerGap + 20;
    cmdDone->setGeometry(buttonsX, kTop, 220, 2 * kRowStep);
    cmdLookup->setGeometry(buttonsX, kTop + 3 * kRowStep, 220, 2 * kRowStep);
    cmdLookupAll->setGeometry(buttonsX, kTop + 5 * kRowStep, 220, 2 * kRowStep);
    cmdDownload->setGeometry(buttonsX, kTop + 8 * kRowStep, 220, 2 * kRowStep);
    lblEBU->setGeometry(buttonsX, kTop + 11 * kRowStep, 220, kRowStep);
    lblEBUguest->setGeometry(buttonsX, kTop + 12 * kRowStep, 220, kRowStep);
    lstNames->setGeometry(5000 / kTwip, kTop, kBoxWidth + 40, 12 * kRowStep);
    grid_->resize(buttonsX + 240, qMax(lastTop + 500 / kTwip + 2 * kRowStep, kTop + 14 * kRowStep));
    lstLog->setGeometry(40, 40, 600, 300);

    // 8.
    if (s_.UseEBU != 0)
        FillEBUNumbers(s_, false);

    // 9, 10.
    ShowNames();
    UpdateIndex();
    if (TableOrder() && s_.Winners == 1 && Options().TableOrder != Options().TableOrderDefault)
        Tell(QStringLiteral("Note that names are shown in round 1 table order") + QLatin1Char('\n') +
             QStringLiteral("To change to pair order click on options"));

    // 11.
    autofillArmed_ = true;
    namesChanged_ = false;
    showLookupCommands();
    cmdDownload->setVisible(Options().Affiliated != 0);
}

QWidget *NamesWindow::nameBoxAt(int index) const
{
    return index >= 0 && index < txtName.size() ? txtName[index] : nullptr;
}

bool NamesWindow::boxEnabled(int index) const
{
    QWidget *box = nameBoxAt(index);
    return box && box->isEnabled();
}

int NamesWindow::rowPair(int rowIndex) const
{
    return PairOfRow(rowIndex + 1, TableOrder(), rowPair_);
}

void NamesWindow::applyLook(QLineEdit *box, int colour, const QString &tip)
{
    QPalette pal = box->palette();
    const QPalette normal = QApplication::palette(box);
    switch (static_cast<BoxColour>(colour)) {
    case BoxColour::Yellow:
        pal.setColor(QPalette::Base, kYellow);
        lblEBU->show();
        break;
    case BoxColour::Cyan:
        pal.setColor(QPalette::Base, kCyan);
        lblEBUguest->show();
        break;
    case BoxColour::Normal:
        pal.setColor(QPalette::Base, normal.color(QPalette::Base));
        break;
    }
    box->setPalette(pal);
    box->setToolTip(tip);
}

void NamesWindow::setRowPhantom(int rowIndex, bool phantom)
{
    if (rowIndex < 0 || rowIndex >= lblName.size())
        return;
    QLabel *label = lblName[rowIndex];
    QPalette pal = label->palette();
    pal.setColor(QPalette::Window, phantom ? kRed : QApplication::palette(label).color(QPalette::Window));
    label->setPalette(pal);
    txtName[rowIndex]->setEnabled(!phantom);
    txtName[rowIndex + s_.NumPairs]->setEnabled(!phantom);
}

void NamesWindow::writeBox(QLineEdit *box, const QString &text)
{
    if (box->text() == text)
        return;
    writingSelf_ = true;
    box->setText(text);
    writingSelf_ = false;
}

void NamesWindow::ShowNames()
{
    filling_ = true;
    const bool tableOrder = TableOrder();
    const int pairs = s_.NumPairs;
    setWindowTitle(NamesCaption(s_, true, tableOrder));
    const QString heading = tableOrder ? QStringLiteral("Table") : QStringLiteral("Pair");
    lblCol[0]->setText(heading);
    lblCol[1]->setText(heading);
    lblNS->show();
    lblEW->show();
    phantomRow_ = -1;
    for (int r = 1; r <= pairs && r <= lblName.size(); ++r) {
        const int p = PairOfRow(r, tableOrder, rowPair_);
        lblName[r - 1]->setText(RowLabel(s_, r, tableOrder));
        const bool phantom = s_.Phantom != 0 && p == s_.Phantom;
        if (phantom) {
            phantomRow_ = r - 1;
            if (s_.PlayerNames.inRange(p, 1))
                s_.PlayerNames(p, 1) = QStringLiteral("Phantom pair");
        }
        setRowPhantom(r - 1, phantom);
        for (int player = 0; player < 2; ++player) {
            const int row = p + player * pairs;
            QLineEdit *box = txtName[r - 1 + player * pairs];
            const QString name = s_.PlayerNames.inRange(row, 1) ? s_.PlayerNames(row, 1).toText() : QString();
            box->setText(name);
            QPalette pal = box->palette();
            pal.setColor(QPalette::Text,
                         p > s_.NumTables ? kRed : QApplication::palette(box).color(QPalette::Text));
            box->setPalette(pal);
            const BoxLook look = PlayerBoxLook(s_, row, name);
            applyLook(box, static_cast<int>(look.colour), look.tip);
        }
    }
    filling_ = false;
}

void NamesWindow::UpdateIndex()
{
    memberFree_ = ::UpdateIndex(s_, TheMembers());
}

// ---- Moving between boxes and typing ----

void NamesWindow::moveToBox(int from, int direction)
{
    const int to = MoveToNextBox(from, direction, Options().RowCol, s_.NumPairs,
                                 [this](int i) { return boxEnabled(i); });
    if (QWidget *box = nameBoxAt(to))
        box->setFocus(direction > 0 ? Qt::TabFocusReason : Qt::BacktabFocusReason);
}

bool NamesWindow::nameKeyDown(NameBox *box, QKeyEvent *event)
{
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
        moveToBox(last, +1);
        return true;
    case Qt::Key_End:
        moveToBox(0, -1);
        return true;
    default:
        break;
    }
    const QString text = event->text();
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
    lstNames->move(x < 4000 / kTwip ? 5000 / kTwip : 1000 / kTwip, lstNames->y());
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
        if (s_.PlayerEBU.inRange(row))
            s_.PlayerEBU(row).clear();
        box->setToolTip(QString());
    }
    if (!autofillArmed_ || filling_ || writingSelf_)
        return;
    const QString s = box->text().toLower();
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
        box->setSelection(name.size(), -(name.size() - caret));
        completing_ = false;
        lstNames->hide();
        if (!selfWrite_)
            Beep();
        selfWrite_ = false;
    }
    lstNames->setVisible(found.size() > 1);
    if (lstNames->isVisible())
        lstNames->raise();
}

void NamesWindow::leaveBox(NameBox *box)
{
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
    entryText_ = left.text;
    if (left.beep)
        Beep();
    if (left.lookGiven)
        applyLook(box, static_cast<int>(left.look.colour), left.look.tip);
    UpdateIndex();
    if (!left.duplicate.isEmpty())
        Tell(left.duplicate, Icon::Warning);
    leaving_ = false;
}

void NamesWindow::commitFocusedBox()
{
    if (auto *box = qobject_cast<NameBox *>(QApplication::focusWidget()); box && box->window() == this)
        leaveBox(box);
    for (int i = 0; i < 2; ++i)
        if (txtTeam[i]->hasFocus())
            s_.TeamNames[i + 1] = txtTeam[i]->text();
}

// ---- Team names, the number labels ----

bool NamesWindow::eventFilter(QObject *watched, QEvent *event)
{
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
                if (i == 0)
                    txtTeam[1]->setFocus(Qt::TabFocusReason);
                else if (QWidget *first = nameBoxAt(MoveToNextBox(2 * s_.NumPairs, +1, Options().RowCol,
                                                                  s_.NumPairs, [this](int b) { return boxEnabled(b); })))
                    first->setFocus(Qt::TabFocusReason);
                return true;
            }
            const QString text = key->text();
            if (!text.isEmpty() && text[0].unicode() >= 0x20 && !IsCodePageCharacter(text[0])) {
                Tell(CodePageRefusal(text[0]), Icon::Warning);
                return true;
            }
        }
        return false;
    }
    if (event->type() == QEvent::MouseButtonPress) {
        for (int i = 0; i < lblName.size(); ++i)
            if (watched == lblName[i]) {
                lblNameClick(i);
                return true;
            }
    }
    return QDialog::eventFilter(watched, event);
}

void NamesWindow::preparePairMenu(int index)
{
    clickedRow_ = index;
    const int p = rowPair(index);
    mnuClickWithdraw->setVisible(s_.Phantom == 0 || p != s_.Phantom);
}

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
    selfWrite_ = true;
    box->setText(item->text());
    selfWrite_ = false;
    lstNames->hide();
    box->setFocus(Qt::OtherFocusReason);
}

void NamesWindow::chkFillClick()
{
    if (currentBox_ < txtName.size())
        txtName[currentBox_]->setFocus(Qt::OtherFocusReason);
}

void NamesWindow::mnuTableOrderClick()
{
    commitFocusedBox();
    Options().TableOrder = mnuTableOrder->isChecked() ? -1 : 0;
    ShowNames();
}

void NamesWindow::mnuColRowClick(int index)
{
    mnuColRow[index]->setChecked(true);
    mnuColRow[1 - index]->setChecked(false);
    Options().RowCol = index == 0 ? -1 : 0;
    if (App().settings)
        App().settings->write(QStringLiteral("Names"), QStringLiteral("RowCol"),
                              index == 0 ? QStringLiteral("-1") : QStringLiteral("0"));
}

void NamesWindow::mnuEraseClick()
{
    Prompter *p = App().prompter;
    if (!p || p->message(QStringLiteral("Please confirm that you wish to delete all names?"), Buttons::YesNo) !=
                  Answer::Yes)
        return;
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
    if (change.oldPhantom != 0 && phantomRow_ >= 0) {
        setRowPhantom(phantomRow_, false);
        txtName[phantomRow_]->setText(QString());
    }
    if (change.newPhantom != 0) {
        phantomRow_ = clickedRow_;
        setRowPhantom(phantomRow_, true);
        txtName[phantomRow_]->setText(QStringLiteral("Phantom Pair"));
        txtName[phantomRow_ + pairs]->setText(QString());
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
    commitFocusedBox();
    QString name;
    const EbuChooser choose =
        TheNamesHooks().chooseEbuNumber ? EbuChooser([this](EBULookupRequest &q) { chooseEbu(q); }) : EbuChooser();
    if (!LookupPlayerEbu(s_, lastRow_, choose, lookup_, name))
        return;
    if (QLineEdit *box = lastBox_ < txtName.size() ? txtName[lastBox_] : nullptr) {
        // The box shows the chosen person; the number comes with the choice.
        writeBox(box, name);
        const QString ebu = s_.PlayerEBU(lastRow_);
        applyLook(box, static_cast<int>(BoxColour::Normal), QStringLiteral("ebuno: ") + ebu);
    }
    namesChanged_ = true;
    UpdateIndex();
}

void NamesWindow::cmdLookupAllClick()
{
    commitFocusedBox();
    const EbuChooser choose =
        TheNamesHooks().chooseEbuNumber ? EbuChooser([this](EBULookupRequest &q) { chooseEbu(q); }) : EbuChooser();
    LookupAllMissingEbu(s_, choose, lookup_);
    ShowNames();
    UpdateIndex();
}

void NamesWindow::cmdDownloadClick()
{
    lstLog->clear();
    lstLog->show();
    lstLog->raise();
    DownloadEBUFiles([this](const QString &line) {
        lstLog->addItem(line);
        lstLog->scrollToBottom();
    });
    lstLog->hide();
    showLookupCommands();
}

void NamesWindow::showLookupCommands()
{
    const bool present = TheEbuFiles().EBUFiles[0].Found != 0;
    cmdLookup->setVisible(present);
    cmdLookupAll->setVisible(present);
}

void NamesWindow::cmdDoneClick()
{
    commitFocusedBox();
    if (namesChanged_ && s_.Handicapped != 0 && s_.CurSection >= 0 &&
        s_.CurSection < static_cast<int>(s_.SectionHandiDone.size()))
        s_.SectionHandiDone[s_.CurSection] = 0;
    if (namesChanged_ && s_.Stratified != 0 && s_.CurSection >= 0 &&
        s_.CurSection < static_cast<int>(s_.SectionStratified.size()))
        s_.SectionStratified[s_.CurSection] = 0;
    if (s_.TeamNames[1].isEmpty() || s_.TeamNames[2].isEmpty())
        Tell(QStringLiteral("You haven't provided the names of the teams"));
    close();
}

void NamesWindow::unload()
{
    if (unloaded_)
        return;
    commitFocusedBox();
    unloaded_ = true;
    Options().TableOrder = Options().TableOrderDefault;
    SaveResultsFile(s_);
}

void NamesWindow::closeEvent(QCloseEvent *event)
{
    unload();
    QDialog::closeEvent(event);
}

void NamesWindow::done(int result)
{
    unload();
    QDialog::done(result);
}

void OpenNamesWindow(QWidget *parent, SessionState &state)
{
    NamesWindow w(state, parent);
    w.setWindowState(w.windowState() | Qt::WindowMaximized);
    w.exec();
}

void InstallNamesHooks()
{
    TheTravellerHooks().openNames = [](QWidget *parent) {
        SessionState *s = App().session;
        if (!s)
            return;
        const NamesHooks &hooks = TheNamesHooks();
        if (hooks.isControlSoftwareRunning && hooks.isControlSoftwareRunning()) {
            const QString word = Options().TerminalName.isEmpty() ? QStringLiteral("Bridgemate") : Options().TerminalName;
            Tell(QStringLiteral("If you wish to make changes during a ") + word + QStringLiteral(" session") +
                 QLatin1Char('\n') + QStringLiteral("you should do it by clicking CHECK NAMES from") +
                 QLatin1Char('\n') + QStringLiteral("Talvidor's ") + word + QStringLiteral(" screen"));
        }
        if (s->CurSession == 1)
            OpenNamesWindow(parent, *s);
        else if (hooks.openSessionTwoPairs)
            hooks.openSessionTwoPairs(parent);
    };
}
