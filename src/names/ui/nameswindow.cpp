// The names window: its controls, the filling of the grid, closing.
#include "names/ui/nameswindow.h"
#include "names/ui/nameswindowshared.h"

#include "core/appcontext.h"
#include "core/prompter.h"
#include "core/settingsstore.h"
#include "ebu/ebunumbers.h"
#include "engine/resultsfile.h"
#include "engine/sessionstate.h"
#include "members/membersfile.h"
#include "names/namesgrid.h"
#include "names/nametyping.h"
#include "traveller/travellerhooks.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

using namespace namesui;

// Builds the names window, fills it from the session and writes the session back when it closes.
// build() creates the controls and connections, and load() then needs them to make the rows, place
// everything and show the names. Rows are display positions: rowPair_ turns them into pair
// numbers, so ShowNames() can redraw the same boxes in pair or table order. The filling_ and
// writingSelf_ flags mark the window's own writes, which would otherwise look like typing. Both
// ways of closing meet in unload(), which commits the focused box and saves once.
NamesWindow::NamesWindow(SessionState &state, QWidget *parent) : QDialog(parent), s_(state)
{
    setObjectName(QStringLiteral("frmNames"));
    setWindowTitle(QStringLiteral("Names"));
    build();
    load();
}

// Qt deletes child widgets in the base class destructor, when s_, txtName and the other members
// are already gone. A focus event sent to a box at that point must find no window pointer.
NamesWindow::~NamesWindow()
{
    // The boxes outlive this part of the window while Qt takes them down.
    for (NameBox *box : txtName)
        box->detach();
}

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

    // These two entries only explain what to do; the change itself is made from the pop-up menu of
    // a pair number, which knows the row.
    connect(mnuPhantom, &QAction::triggered, this,
            [] { Tell(QStringLiteral("Click on pair number to change phantom pair")); });
    connect(mnuWithdraw, &QAction::triggered, this,
            [] { Tell(QStringLiteral("Click on pair number to withdraw a pair")); });
    // triggered fires on a user's choice but not on setChecked(), so load() can set the ticks
    // without running the handlers.
    connect(mnuTableOrder, &QAction::triggered, this, [this] { mnuTableOrderClick(); });
    connect(mnuColRow[0], &QAction::triggered, this, [this] { mnuColRowClick(0); });
    connect(mnuColRow[1], &QAction::triggered, this, [this] { mnuColRowClick(1); });
    connect(mnuErase, &QAction::triggered, this, [this] { mnuEraseClick(); });

    mnuClick = new QMenu(this);
    mnuClick->setObjectName(QStringLiteral("mnuClick"));
    mnuClickPhantom = action(mnuClick, QStringLiteral("Phantom Pair"), QStringLiteral("mnuClickPhantom"));
    mnuClickWithdraw = action(mnuClick, QStringLiteral("Withdrawn Pair"), QStringLiteral("mnuClickWithdraw"));
    // Cancel has no handler: choosing it closes the menu and changes nothing.
    mnuClickCancel = action(mnuClick, QStringLiteral("Cancel"), QStringLiteral("mnuClickCancel"));
    connect(mnuClickPhantom, &QAction::triggered, this, [this] { mnuClickPhantomClick(); });
    connect(mnuClickWithdraw, &QAction::triggered, this, [this] { mnuClickWithdrawClick(); });

    scroll_ = new QScrollArea(this);
    scroll_->setObjectName(QStringLiteral("scrollNames"));
    // The grid has no layout, so it keeps the size that load() gives it and the area scrolls when
    // the window is smaller.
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
        // textEdited reports only the user's edits, so neither load() filling the box nor the
        // setText() below comes back here.
        connect(txtTeam[i], &QLineEdit::textEdited, this, [this, i](const QString &text) {
            // A pasted name loses what the results file cannot hold.
            QString clean;
            for (QChar c : text)
                if (IsCodePageCharacter(c))
                    clean += c;
            if (clean != text) {
                txtTeam[i]->setText(clean);
                QChar refused;
                // Only the first refused character is named, so a paste with several of them gives
                // one message.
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
    // The same red that ShowNames() uses for players of pairs above NumTables.
    QPalette home = txtTeam[1]->palette();
    home.setColor(QPalette::Text, Red());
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
    // Ticked before the connection is made, so this does not run chkFillClick().
    chkFill->setChecked(true);
    connect(chkFill, &QCheckBox::toggled, this, [this] { chkFillClick(); });

    auto button = [this](const QString &text, const QString &name) {
        auto *b = new QPushButton(text, grid_);
        b->setObjectName(name);
        // Push buttons in a dialog are auto-default unless told otherwise, and Enter in a text box
        // could then press one of them.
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
        pal.setColor(QPalette::Window, legend == lblEBU ? Yellow() : Cyan());
        legend->setPalette(pal);
        // The legends stay hidden until applyLook() first gives a box their colour.
        legend->hide();
    }

    // A child of the dialog and not of the grid, so the log does not scroll away with the rows.
    lstLog = new QListWidget(this);
    lstLog->setObjectName(QStringLiteral("lstLog"));
    lstLog->hide();
}

// Runs once, after build(). The order matters: the rows and rowPair_ must exist before
// ShowNames(), and autofill is armed only at the end.
void NamesWindow::load()
{
    const int pairs = qMax(0, s_.NumPairs);
    const int tables = qMax(0, s_.NumTables);

    // 1. Members and team names.
    index_.build(TheMembers());
    // One entry more than the index holds, all 0 until UpdateIndex() replaces the whole vector.
    memberFree_.assign(static_cast<std::size_t>(index_.size()) + 1, 0);
    txtTeam[0]->setText(s_.TeamNames[1]);
    txtTeam[1]->setText(s_.TeamNames[2]);

    // 2. Without the movement's pairs only pair order makes sense.
    if (!MovementPairsKnown(s_)) {
        // The option is forced to pair order before anything reads it, and the entry is disabled
        // so that the user cannot switch it back on.
        Options().TableOrder = 0;
        mnuTableOrder->setEnabled(false);
    }
    mnuTableOrder->setChecked(TableOrder());

    // 3, 4.
    setWindowTitle(NamesCaption(s_, false, false));
    // A RowCol other than 0 means entry by column, matching the -1 that mnuColRowClick() stores.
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
        // eventFilter() turns a press on this label into the pair's pop-up menu.
        label->installEventFilter(this);
        lblName.append(label);
    }
    // Boxes 0..pairs-1 are the first players and the next pairs boxes their partners, so box i
    // goes with box i + pairs: with 8 pairs, row 3 has boxes 2 and 10. All of them are made before
    // the next loop, which reaches both halves at once.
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
    // The taller block decides: 5 tables and 12 pairs give max(5, 7) = 7 lines. The minimum of 1
    // keeps lastTop from rising above the first row when there are no pairs.
    const int lines = qMax(1, qMax(tables, pairs - tables));
    lblNS->setGeometry(kLeft, kTeamTop, kBoxWidth, kRowStep);
    txtTeam[0]->setGeometry(kLeft + kPlayerGap, kTeamTop, kBoxWidth, kRowStep);
    lblEW->setGeometry(kLeft + kBlockGap, kTeamTop, kBoxWidth, kRowStep);
    txtTeam[1]->setGeometry(kLeft + kBlockGap + kPlayerGap, kTeamTop, kBoxWidth, kRowStep);
    lblCol[0]->setGeometry(kLeft - kLabelWidth - 4, kTop - kRowStep, kLabelWidth + 20, kRowStep);
    lblCol[1]->setGeometry(kLeft + kBlockGap - kLabelWidth - 4, kTop - kRowStep, kLabelWidth + 20, kRowStep);

    // Tab order: the boxes in turn, then the two lookups.
    QWidget *previous = txtTeam[1];
    // Each call links two widgets only, so the chain is built link by link. It follows txtName:
    // all first players, then all partners.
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
    // Nothing else sizes the grid. The cyan legend ends 13 row steps below kTop, so the minimum of
    // 14 keeps the buttons and legends in reach even with a single row.
    grid_->resize(buttonsX + 240, qMax(lastTop + 500 / kTwip + 2 * kRowStep, kTop + 14 * kRowStep));
    lstLog->setGeometry(40, 40, 600, 300);

    // 8.
    if (s_.UseEBU != 0)
        FillEBUNumbers(s_, false);

    // 9, 10.
    ShowNames();
    UpdateIndex();
    // The note appears only when table order is on, there is one winner and the order differs from
    // the user's default.
    if (TableOrder() && s_.Winners == 1 && Options().TableOrder != Options().TableOrderDefault)
        Tell(QStringLiteral("Note that names are shown in round 1 table order") + QLatin1Char('\n') +
             QStringLiteral("To change to pair order click on options"));

    // 11.
    autofillArmed_ = true;
    // Cleared last, so that nothing done while filling counts as a user's change when
    // cmdDoneClick() looks at it.
    namesChanged_ = false;
    showLookupCommands();
    cmdDownload->setVisible(Options().Affiliated != 0);
}

// Out of range gives null and not an error, so callers can pass the result of a move that found no
// box.
QWidget *NamesWindow::nameBoxAt(int index) const
{
    return index >= 0 && index < txtName.size() ? txtName[index] : nullptr;
}

// The phantom's boxes are disabled, and an index outside the list counts as disabled too, so
// keyboard moves can skip both.
bool NamesWindow::boxEnabled(int index) const
{
    QWidget *box = nameBoxAt(index);
    return box && box->isEnabled();
}

// Callers count rows from 0 and PairOfRow() from 1, so index 4 asks for row 5.
int NamesWindow::rowPair(int rowIndex) const
{
    return PairOfRow(rowIndex + 1, TableOrder(), rowPair_);
}

// Sets background and tool tip together, so an empty tip removes the old one. A legend is only
// ever switched on here, never off.
void NamesWindow::applyLook(QLineEdit *box, int colour, const QString &tip)
{
    QPalette pal = box->palette();
    // The normal background comes from the application's palette, since the box's own may still be
    // yellow or cyan from an earlier look.
    const QPalette normal = QApplication::palette(box);
    switch (static_cast<BoxColour>(colour)) {
    case BoxColour::Yellow:
        pal.setColor(QPalette::Base, Yellow());
        lblEBU->show();
        break;
    case BoxColour::Cyan:
        pal.setColor(QPalette::Base, Cyan());
        lblEBUguest->show();
        break;
    case BoxColour::Normal:
        pal.setColor(QPalette::Base, normal.color(QPalette::Base));
        break;
    }
    box->setPalette(pal);
    box->setToolTip(tip);
}

// Changes only the label's colour and whether the two boxes can be used. The texts and phantomRow_
// are left to the caller.
void NamesWindow::setRowPhantom(int rowIndex, bool phantom)
{
    if (rowIndex < 0 || rowIndex >= lblName.size())
        return;
    QLabel *label = lblName[rowIndex];
    QPalette pal = label->palette();
    pal.setColor(QPalette::Window, phantom ? Red() : QApplication::palette(label).color(QPalette::Window));
    label->setPalette(pal);
    txtName[rowIndex]->setEnabled(!phantom);
    txtName[rowIndex + s_.NumPairs]->setEnabled(!phantom);
}

void NamesWindow::writeBox(QLineEdit *box, const QString &text)
{
    // Writing equal text would still move the cursor, so it is skipped.
    if (box->text() == text)
        return;
    // textChanged is delivered inside setText(), so nameChanged() sees the flag while this write
    // is going on.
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
    // Found again on every fill, because the phantom's row moves when the display order changes.
    phantomRow_ = -1;
    for (int r = 1; r <= pairs && r <= lblName.size(); ++r) {
        const int p = PairOfRow(r, tableOrder, rowPair_);
        lblName[r - 1]->setText(RowLabel(s_, r, tableOrder));
        const bool phantom = s_.Phantom != 0 && p == s_.Phantom;
        // The name is written into the session as well, so the first box below shows it. The range
        // check covers a name table too small for this pair.
        if (phantom) {
            phantomRow_ = r - 1;
            if (s_.PlayerNames.inRange(p, 1))
                s_.PlayerNames(p, 1) = QStringLiteral("Phantom pair");
        }
        setRowPhantom(r - 1, phantom);
        for (int player = 0; player < 2; ++player) {
            // The data row follows the pair, the box follows the display row. With 14 pairs, if
            // display row 2 stands for pair 9, the data rows are 9 and 23 while the boxes are 1
            // and 15.
            const int row = p + player * pairs;
            QLineEdit *box = txtName[r - 1 + player * pairs];
            const QString name = s_.PlayerNames.inRange(row, 1) ? s_.PlayerNames(row, 1).toText() : QString();
            box->setText(name);
            QPalette pal = box->palette();
            // The colour goes by pair number and not by block: with 7 tables, pair 9 is red
            // wherever its row stands.
            pal.setColor(QPalette::Text,
                         p > s_.NumTables ? Red() : QApplication::palette(box).color(QPalette::Text));
            box->setPalette(pal);
            const BoxLook look = PlayerBoxLook(s_, row, name);
            applyLook(box, static_cast<int>(look.colour), look.tip);
        }
    }
    filling_ = false;
}

void NamesWindow::UpdateIndex()
{
    // The member function hides the free function of the same name, so the :: is needed to reach
    // it.
    memberFree_ = ::UpdateIndex(s_, TheMembers());
}

void NamesWindow::cmdDoneClick()
{
    // Committed first, so that a name still being typed is in the session before the tests below.
    commitFocusedBox();
    // Changed names make the section's handicap work out of date, so its done flag is cleared; the
    // stratification flag below is treated the same way. The section number is checked against
    // each vector's own size.
    if (namesChanged_ && s_.Handicapped != 0 && s_.CurSection >= 0 &&
        s_.CurSection < static_cast<int>(s_.SectionHandiDone.size()))
        s_.SectionHandiDone[s_.CurSection] = 0;
    if (namesChanged_ && s_.Stratified != 0 && s_.CurSection >= 0 &&
        s_.CurSection < static_cast<int>(s_.SectionStratified.size()))
        s_.SectionStratified[s_.CurSection] = 0;
    // Only a reminder: the window closes whatever the answer.
    if (s_.TeamNames[1].isEmpty() || s_.TeamNames[2].isEmpty())
        Tell(QStringLiteral("You haven't provided the names of the teams"));
    close();
}

// Closing can pass through both closeEvent() and done(), as QDialog's own close handling rejects
// the dialog. unloaded_ lets only the first pass commit and save.
void NamesWindow::unload()
{
    if (unloaded_)
        return;
    // Must come before the save, or the last name typed would be missing from the file, and before
    // the order is reset, while the rows still have their meaning.
    commitFocusedBox();
    unloaded_ = true;
    // A table order chosen here lasts only as long as the window; the next one starts from the
    // default.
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
    // Escape rejects the dialog through done(), so the save is needed here as well, before the
    // base class ends exec().
    unload();
    QDialog::done(result);
}

// exec() blocks until the window is closed, so the window can live on the stack. It keeps a
// reference to `state` and edits it in place.
void OpenNamesWindow(QWidget *parent, SessionState &state)
{
    NamesWindow w(state, parent);
    w.setWindowState(w.windowState() | Qt::WindowMaximized);
    w.exec();
}

void InstallNamesHooks()
{
    // The session and the hooks are looked up at each call, so one installed or changed later is
    // still found.
    TheTravellerHooks().openNames = [](QWidget *parent) {
        SessionState *s = App().session;
        if (!s)
            return;
        const NamesHooks &hooks = TheNamesHooks();
        // This only informs the user; the window opens afterwards all the same.
        if (hooks.isControlSoftwareRunning && hooks.isControlSoftwareRunning()) {
            const QString word = Options().terminalWord();
            Tell(QStringLiteral("If you wish to make changes during a ") + word + QStringLiteral(" session") +
                 QLatin1Char('\n') + QStringLiteral("you should do it by clicking CHECK NAMES from") +
                 QLatin1Char('\n') + QStringLiteral("Talvidor's ") + word + QStringLiteral(" screen"));
        }
        // Set before the window is made, since load() reads it to decide whether to fill in the
        // EBU numbers.
        s->UseEBU = SessionUsesEBU(*s) ? -1 : 0;
        if (s->CurSession == 1)
            OpenNamesWindow(parent, *s);
        else if (hooks.openSessionTwoPairs)
            hooks.openSessionTwoPairs(parent);
    };
}
