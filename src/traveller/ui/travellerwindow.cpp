// The traveller window: its controls, loading, the entries panel, the board
// display and the row update. Its commands are in travellercommands.cpp and
// the keys of its boxes in travellerkeys.cpp.
#include "traveller/ui/travellerwindow.h"

#include "engine/contractscore.h"
#include "engine/scoreboard.h"
#include "engine/sectiontitle.h"
#include "engine/sessionstate.h"
#include "engine/teamsmatch.h"
#include "core/clock.h"
#include "core/prompter.h"
#include "core/appcontext.h"
#include "core/errorreport.h"
#include "traveller/travellerhooks.h"
#include "core/settingsstore.h"
#include "core/textutil.h"
#include "traveller/travelupdate.h"
#include "traveller/ui/adjustdialog.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPaintEvent>
#include <QPushButton>
#include <QStyleOptionGroupBox>
#include <QStylePainter>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>
#include <new>
#include <stdexcept>
#include <cstdlib>

namespace {

// Colour numbers keep red in the lowest byte, then green, then blue, the reverse of the usual
// RRGGBB order. So 0xFFFF, used for the NS+ and EW+ labels, splits into red 255, green 255, blue 0
// and shows yellow, while 0xFF00FF gives red 255, green 0, blue 255. Bits above the third byte are
// ignored.
QColor VbColour(unsigned c)
{
    return QColor(static_cast<int>(c & 0xFF), static_cast<int>((c >> 8) & 0xFF), static_cast<int>((c >> 16) & 0xFF));
}

void SetBack(QWidget *w, const QColor &c)
{
    // A colour already shown is left alone: each new palette costs the
    // widget a style pass, and every typed result recolours all the boards.
    if (w->autoFillBackground() && w->palette().color(QPalette::Window) == c)
        return;
    // A plain label does not paint its own background, so a palette colour alone would not show.
    // This is also why the early return tests the fill flag as well as the colour: a label that
    // merely inherits colour c from its parent still has to get past it.
    w->setAutoFillBackground(true);
    QPalette p = w->palette();
    p.setColor(QPalette::Window, c);
    w->setPalette(p);
}

// Sets the text colour through a changed copy of the palette, since palette() gives a read-only
// reference. There is no test for an unchanged colour as in SetBack, so each call costs a style
// pass; here it runs once per count label, while the entries panel is built.
void SetFore(QWidget *w, const QColor &c)
{
    QPalette p = w->palette();
    p.setColor(QPalette::WindowText, c);
    w->setPalette(p);
}

// The rows frame. In a session of several sections its caption alone shows
// the section's colours: the rows inside keep the window's own, so they read
// as in a one-section session.
class RowsFrame : public QGroupBox {
public:
    using QGroupBox::QGroupBox;
    // Keeps the colours for paintEvent and asks for a repaint. An invalid back colour puts the
    // frame back to its ordinary drawing, because paintEvent takes the validity of captionBack_ as
    // its switch.
    void setCaptionColours(const QColor &text, const QColor &back)
    {
        captionText_ = text;
        captionBack_ = back;
        update();
    }

protected:
    // Draws the frame the standard way until a valid caption colour is set, which is the case in a
    // one-section session. Otherwise it paints the caption's background itself and then lets the
    // style draw frame and text over it.
    void paintEvent(QPaintEvent *event) override
    {
        if (!captionBack_.isValid()) {
            QGroupBox::paintEvent(event);
            return;
        }
        QStylePainter painter(this);
        QStyleOptionGroupBox option;
        initStyleOption(&option);
        // The style works out the caption's place from the option, so initStyleOption must have
        // filled in the title and alignment first. The rectangle is then widened by 2 pixels on
        // the left and right to give the text a margin.
        const QRect caption =
            style()->subControlRect(QStyle::CC_GroupBox, &option, QStyle::SC_GroupBoxLabel, this);
        painter.fillRect(caption.adjusted(-2, 0, 2, 0), captionBack_);
        // The colours go to this drawing only, never to the frame's palette,
        // which every label inside inherits.
        option.textColor = captionText_;
        option.palette.setColor(QPalette::WindowText, captionText_);
        // This must follow fillRect: drawn the other way round, the filled rectangle would cover
        // the caption's text.
        painter.drawComplexControl(QStyle::CC_GroupBox, option);
    }

private:
    QColor captionText_;
    QColor captionBack_;
};

// The parent owns the label and deletes it, so callers may keep the bare pointer for as long as
// the parent lives.
QLabel *NamedLabel(QWidget *parent, const QString &name, const QString &text = {})
{
    auto *l = new QLabel(text, parent);
    l->setObjectName(name);
    return l;
}

// A command's handler: a failure is reported and the window goes on.
template <typename F>
auto Guard(F f)
{
    // The handler is copied into the returned function, so it may outlive the statement that made
    // it. Handlers that capture the window's this pointer rely on being connected with the window
    // as context object: Qt drops those connections when the window goes.
    return [f]() { TravellerWindow::guarded(1, f); };
}

} // namespace

// The state is kept by reference and must outlive the window. The order matters: load fills and
// shows or hides controls that buildControls has created. Load runs guarded, so a failure it
// catches is reported and the window still comes into being, with the steps after the failing one
// left undone.
TravellerWindow::TravellerWindow(SessionState &state, QWidget *parent) : QDialog(parent), s_(state)
{
    setObjectName("frmTraveller");
    setWindowTitle("Traveller");
    setWindowFlags(windowFlags() & ~Qt::WindowMinimizeButtonHint);
    buildControls();
    wireEntryCommands();
    guarded(1, [this] { load(); });
}

// Runs f and returns true when it came to its end. Memory failure is reported as error 7; a
// container asked for an impossible size or an index outside its range is reported as error 9, for
// example std::vector::at(5) on a vector of five. Other exceptions pass on to the caller. Whatever
// f changed before it failed stays changed.
bool TravellerWindow::guarded(int line, const std::function<void()> &f)
{
    try {
        f();
        return true;
    } catch (const std::bad_alloc &) {
        ReportError("frmTraveller", 7, "Out of memory", line);
    } catch (const std::length_error &) {
        ReportError("frmTraveller", 9, "Subscript out of range", line);
    } catch (const std::out_of_range &) {
        ReportError("frmTraveller", 9, "Subscript out of range", line);
    }
    return false;
}

TravellerWindow::~TravellerWindow()
{
    // The destructor's body runs before the base class deletes the child controls, so the flag is
    // already set while they are being taken down.
    closing_ = true;
}

// Creates the controls that do not depend on the size of the session. The result rows, the section
// legend and the entries panel are added later by load, into the frames and layouts made here.
void TravellerWindow::buildControls()
{
    auto *main = new QVBoxLayout(this);
    auto *bar = new QMenuBar(this);
    bar->setObjectName("menuBar");
    main->setMenuBar(bar);
    buildMenus(bar);

    auto *top = new QHBoxLayout;
    // Takes the member pointer by reference and fills it, so each call both creates a button and
    // stores it. The order of the calls below is the order of the buttons from left to right.
    auto button = [&](QPushButton *&b, const char *name, const QString &caption) {
        b = new QPushButton(caption, this);
        b->setObjectName(name);
        // Buttons in a QDialog are auto-default unless told otherwise, and Enter pressed in one of
        // the line edits would then click one of them.
        b->setAutoDefault(false);
        // Reached by a click or its shortcut, never by Tab from a row.
        b->setFocusPolicy(Qt::ClickFocus);
        top->addWidget(b);
    };
    button(cmdNames, "cmdNames", "&Names");
    button(cmdPrint, "cmdPrint", "&Results");
    button(cmdMembers, "cmdMembers", "&Members");
    button(cmdAdjust, "cmdAdjust", "&Adjustments");
    button(cmdMate, "cmdMate", Options().terminalWord());
    button(cmdCancel, "cmdCancel", "< &Close");
    button(cmdStop, "cmdStop", "&Stop");
    top->addStretch();
    main->addLayout(top);

    auto *boardLine = new QHBoxLayout;
    lblBrd = NamedLabel(this, "lblBrd", "Board");
    txtBoard = new QLineEdit(this);
    txtBoard->setObjectName("txtBoard");
    txtBoard->setMaxLength(2);
    txtBoard->setProperty("tag", "Board");
    txtBoard->setFixedWidth(40);
    txtBoard->installEventFilter(this);
    // A number typed in the box is checked when the box is left, however
    // the box got the focus (quietly, on coming back from another window).
    connect(txtBoard, &QLineEdit::textEdited, this, [this] { boardState_ = -1; });
    lblVul = NamedLabel(this, "lblVul");
    lblScoring = NamedLabel(this, "lblScoring");
    lblDatumHead = NamedLabel(this, "lblDatumHead", "Datum NS/EW");
    lblDatum = NamedLabel(this, "lblDatum");
    lblVul->setMinimumWidth(70);
    lblScoring->setMinimumWidth(140);
    lblDatum->setMinimumWidth(80);
    boardLine->addWidget(lblBrd);
    boardLine->addWidget(txtBoard);
    boardLine->addSpacing(20);
    boardLine->addWidget(lblVul);
    boardLine->addSpacing(20);
    boardLine->addWidget(lblScoring);
    boardLine->addSpacing(20);
    boardLine->addWidget(lblDatumHead);
    boardLine->addWidget(lblDatum);
    boardLine->addStretch();
    main->addLayout(boardLine);

    auto *middle = new QHBoxLayout;
    auto *left = new QVBoxLayout;
    // The member is held as a plain group box, but load casts it to RowsFrame to set the caption
    // colours. The object made here must therefore stay a RowsFrame.
    fraBlank = new RowsFrame(this);
    fraBlank->setObjectName("fraBlank");
    // Hidden rows leave their place empty: the panels beside and below them
    // stay where the scorer knows them.
    QSizePolicy keepPlace = fraBlank->sizePolicy();
    keepPlace.setRetainSizeWhenHidden(true);
    fraBlank->setSizePolicy(keepPlace);
    rowGrid_ = new QGridLayout(fraBlank);
    rowGrid_->setVerticalSpacing(1);
    const char *heads[][2] = {{"lblHead1", "Rnd"},  {"lblHead2", "NS"},       {"lblHead3", "EW"},
                              {"Label1", "Contract"}, {"Label2", "Lead"},     {"lblHead4", "NS Score"},
                              {"lblHead5", "NS+"},  {"lblHead6", "EW+"}};
    // The eight headings take columns 0 to 7 of grid row 0, Matchpoints spans 8 and 9, and Check
    // lands in 10. buildRows places its cells with these column numbers written out, so a column
    // added here has to be added there too.
    int col = 0;
    for (const auto &h : heads)
        rowGrid_->addWidget(NamedLabel(fraBlank, h[0], h[1]), 0, col++);
    lblMPs = NamedLabel(fraBlank, "lblMPs", "Matchpoints");
    rowGrid_->addWidget(lblMPs, 0, col, 1, 2);
    col += 2;
    rowGrid_->addWidget(NamedLabel(fraBlank, "lblHead8", "Check"), 0, col);
    left->addWidget(fraBlank);
    lblSusp = NamedLabel(this, "lblSusp", "Hover mouse over Check column to see details of suspicious scores");
    SetBack(lblSusp, VbColour(kColourLightRed));
    lblSusp->hide();
    lblSection = NamedLabel(this, "lblSection");
    lblSection->hide();
    left->addWidget(lblSusp);
    left->addWidget(lblSection);
    left->addStretch();
    middle->addLayout(left);

    auto *right = new QVBoxLayout;
    fraTops = new QGroupBox("Entries", this);
    fraTops->setObjectName("fraTops");
    right->addWidget(fraTops);
    chkShowHands = new QCheckBox("Show Hand Records", this);
    chkShowHands->setObjectName("chkShowHands");
    chkShowHands->hide();
    right->addWidget(chkShowHands);
    fraHand = new QGroupBox(this);
    fraHand->setObjectName("fraHand");
    fraHand->hide();
    right->addWidget(fraHand);
    right->addStretch();
    middle->addLayout(right);
    middle->addStretch();
    main->addLayout(middle, 1);

    auto *status = new QHBoxLayout;
    auto panel = [&](QLabel *&l, const char *name, int stretch) {
        l = NamedLabel(this, name);
        l->setFrameShape(QFrame::Panel);
        l->setFrameShadow(QFrame::Sunken);
        status->addWidget(l, stretch);
    };
    panel(panel1, "StatusBar1_1", 1);
    panel(panel2, "StatusBar1_2", 1);
    panel(panel3, "StatusBar1_3", 0);
    panel(panel4, "StatusBar1_4", 0);
    main->addLayout(status);

    // Command buttons and menu items whose windows are not part of the
    // program yet stay disabled.
    cmdNames->setEnabled(static_cast<bool>(TheTravellerHooks().openNames));
    // The hooks are tested once, while the window is being built. A hook set afterwards does not
    // enable its button until the window is opened anew.
    cmdMembers->setEnabled(static_cast<bool>(TheTravellerHooks().openMembers));
    cmdMate->setEnabled(static_cast<bool>(TheTravellerHooks().openTerminals));

    for (QPushButton *b : {cmdCancel, cmdStop, cmdPrint})
        b->installEventFilter(this);
    connect(cmdCancel, &QPushButton::clicked, this, Guard([this] { cmdCancelClick(); }));
    connect(cmdStop, &QPushButton::clicked, this, Guard([this] { cmdStopClick(); }));
    connect(cmdPrint, &QPushButton::clicked, this, Guard([this] { cmdPrintClick(); }));
    connect(cmdNames, &QPushButton::clicked, this, Guard([this] { cmdNamesClick(); }));
    connect(cmdMembers, &QPushButton::clicked, this, Guard([this] {
        if (TheTravellerHooks().openMembers)
            TheTravellerHooks().openMembers(this);
        txtBoard->setFocus();
    }));
    connect(cmdAdjust, &QPushButton::clicked, this, Guard([this] {
        AdjustDialog dialog(s_, this);
        dialog.exec();
        txtBoard->setFocus();
    }));
    connect(cmdMate, &QPushButton::clicked, this, Guard([this] { cmdMateClick(); }));
}

// Opens the terminals' window through its hook, handing it a callback that runs the results
// command. Results may have come in meanwhile, so the counts and any board on the rows are brought
// up to date afterwards. It is reached from the button and, during loading, from
// askResumeQuestion.
void TravellerWindow::cmdMateClick()
{
    s_.ReplaceWarned = 0;
    if (TheTravellerHooks().openTerminals)
        TheTravellerHooks().openTerminals(this, [this] { cmdPrintClick(); });
    UpdateBoardLabels();
    showBoardAgain();
    txtBoard->setFocus();
}

// Builds the menu bar with two helpers: one adds a named item, the other adds it disabled. Items
// and menus whose state depends on the session are kept in members, so that load and the commands
// can tick, hide or enable them later.
void TravellerWindow::buildMenus(QMenuBar *bar)
{
    auto action = [this](QMenu *menu, const char *name, const QString &caption) {
        QAction *a = menu->addAction(caption);
        a->setObjectName(name);
        return a;
    };
    auto disabled = [&](QMenu *menu, const char *name, const QString &caption) {
        QAction *a = action(menu, name, caption);
        a->setEnabled(false);
        return a;
    };

    QMenu *score = bar->addMenu("Scorin&g");
    score->setObjectName("Score");
    // The index is captured by value, so each item passes its own number, 0, 1 or 2, to the
    // handler. Captured by reference it would refer to a loop variable that no longer exists when
    // the item is clicked. The scale and pairs items below follow the same pattern.
    for (int i = 0; i < 3; ++i) {
        TeamMethod[i] = action(score, "", QString());
        TeamMethod[i]->setObjectName(QString("TeamMethod_%1").arg(i));
        TeamMethod[i]->setCheckable(true);
        connect(TeamMethod[i], &QAction::triggered, this, Guard([this, i] { teamMethodClick(i); }));
    }
    MinusScale = score->addSeparator();
    MinusScale->setObjectName("MinusScale");
    // Adding an existing menu to another one does not hand over ownership, so the parent given
    // here is what gets this menu deleted.
    mnuScale = new QMenu("Imp Scale", score);
    mnuScale->setObjectName("mnuScale");
    mnuScaleAction = score->addMenu(mnuScale);
    const char *scaleCaptions[] = {"Standard Imp Scale", "Modified Imp Scale"};
    for (int i = 0; i < 2; ++i) {
        mnuImpScale[i] = action(mnuScale, "", scaleCaptions[i]);
        mnuImpScale[i]->setObjectName(QString("mnuImpScale_%1").arg(i));
        mnuImpScale[i]->setCheckable(true);
        connect(mnuImpScale[i], &QAction::triggered, this, Guard([this, i] { impScaleClick(i); }));
    }
    score->addSeparator()->setObjectName("MinusPairs");
    QMenu *pairs = score->addMenu("Pairs scoring");
    pairs->setObjectName("Pairs");
    const char *methodCaptions[] = {"Cross-&Imp", "&Butler (IMPs)"};
    for (int i = 0; i < 2; ++i) {
        ScoreMethodItem[i] = action(pairs, "", methodCaptions[i]);
        ScoreMethodItem[i]->setObjectName(QString("ScoreMethod_%1").arg(i));
        ScoreMethodItem[i]->setCheckable(true);
        connect(ScoreMethodItem[i], &QAction::triggered, this, Guard([this, i] { scoreMethodClick(i); }));
    }

    QMenu *opt = bar->addMenu("&Options");
    opt->setObjectName("mnuOpt");
    connect(action(opt, "mnuOptions", "&Club Options"), &QAction::triggered, this, Guard([this] {
        if (TheTravellerHooks().openClubOptions)
            TheTravellerHooks().openClubOptions(this);
    }));
    mnuCheckVul = action(opt, "mnuCheckVul", "&Ignore Vulnerability");
    // A click flips the tick before checkVulClick runs, so the handler finds the new state. The
    // setChecked call in load does not emit triggered, so opening the window does not run the
    // command.
    mnuCheckVul->setCheckable(true);
    connect(mnuCheckVul, &QAction::triggered, this, Guard([this] { checkVulClick(); }));
    connect(action(opt, "mnuWrong", "&WrongBd/Pair"), &QAction::triggered, this, Guard([] {
        App().prompter->message("Click with the right mouse button the pair number to change");
    }));
    QMenu *del = opt->addMenu("&Delete scores");
    del->setObjectName("mnuDel");
    connect(action(del, "mnuDeleteThis", "this board"), &QAction::triggered, this, Guard([this] { deleteThisClick(); }));
    connect(action(del, "mnuDeleteAll", "all boards"), &QAction::triggered, this, Guard([this] { deleteAllClick(); }));

    // Movement changes during play: connected by wireEntryCommands.
    QMenu *movement = bar->addMenu("Mo&vement");
    movement->setObjectName("mnuMovement");
    mnuArrow = disabled(movement, "mnuArrow", "&ArrowSwitch");
    disabled(movement, "mnuRoundsPlayed", "&RoundsPlayed");
    disabled(movement, "mnuBoardsPerRound", "&Boards per round");
    mnuConvert = disabled(movement, "mnuConvert", "&Convert to single winner");

    QAction *sessionData = bar->addAction("Session &data");
    sessionData->setObjectName("mnuBasic");
    sessionData->setEnabled(static_cast<bool>(TheTravellerHooks().openSessionData));
    connect(sessionData, &QAction::triggered, this, Guard([this] { sessionDataClick(); }));

    mnuStratification = bar->addMenu("S&tratification");
    mnuStratification->setObjectName("mnuStratification");
    disabled(mnuStratification, "mnuStratLevels", "Change levels");
    disabled(mnuStratification, "mnuStratList", "List Pairs in each level");
    disabled(mnuStratification, "mnuStratModify", "Modify players' level");
    // The menu's own action is its entry in the bar, and hiding that entry hides the whole menu.
    // Load shows it when the session is stratified; the Print menu is handled the same way through
    // mnuTeamsAction.
    mnuStratAction = mnuStratification->menuAction();
    mnuStratAction->setVisible(false);

    QMenu *dupl = bar->addMenu("D&ealt hands");
    dupl->setObjectName("mnuDupl");
    disabled(dupl, "mnuDuplimate", "Choose hand record file");
    disabled(dupl, "mnuPrintHands", "Print hand records");

    QAction *withdraw = bar->addAction("&Withdrawn Pair");
    withdraw->setObjectName("mnuWithdraw");
    withdraw->setVisible(false);
    connect(withdraw, &QAction::triggered, this, Guard([] {
        App().prompter->message("Use the Names menu to withdraw a pair - click on their pair number");
    }));

    mnuTeams = bar->addMenu("&Print");
    mnuTeams->setObjectName("mnuTeams");
    // The VP scale's entry is kept hidden; only the IMP scale is offered.
    QAction *vp = action(mnuTeams, "mnuPrintVP", "Print VP scale");
    vp->setVisible(false);
    vp->setEnabled(static_cast<bool>(TheTravellerHooks().printVPScale));
    connect(vp, &QAction::triggered, this, Guard([this] {
        if (TheTravellerHooks().printVPScale)
            TheTravellerHooks().printVPScale(this);
    }));
    QAction *imp = action(mnuTeams, "mnuPrintImp", "IMP scale");
    imp->setEnabled(static_cast<bool>(TheTravellerHooks().printImpScale));
    connect(imp, &QAction::triggered, this, Guard([this] {
        if (TheTravellerHooks().printImpScale)
            TheTravellerHooks().printImpScale(this);
    }));
    mnuTeamsAction = mnuTeams->menuAction();

    QMenu *help = bar->addMenu("&Help");
    help->setObjectName("mnuHelp");
    QAction *helpMvmt = action(help, "mnuHelpMvmt", "&Movement");
    helpMvmt->setEnabled(static_cast<bool>(TheTravellerHooks().openMovementHelp));
    connect(helpMvmt, &QAction::triggered, this, Guard([this] { movementHelpClick(); }));
    QAction *helpScore = action(help, "mnuHelpScore", "&Entering results");
    connect(helpScore, &QAction::triggered, this, Guard([this] { openEntryHelp(); }));
}

// Creates one line of widgets per traveller row and keeps the pointers in rows_; the widgets
// belong to fraBlank. Index i counts from 0, grid line i + 1 leaves room for the headings, and the
// session's tables also count rows from 1, so rows_[0] shows row 1 of the board.
void TravellerWindow::buildRows()
{
    rows_.resize(static_cast<std::size_t>(std::max(0, s_.TravRows)));
    for (int i = 0; i < s_.TravRows; ++i) {
        Row &r = rows_[static_cast<std::size_t>(i)];
        const QString n = QString::number(i);
        // A colour of 0 means that the label is left unpainted, so black cannot be asked for here.
        // The Check label uses this: its background is set when results are shown.
        auto label = [&](QLabel *&l, const char *name, unsigned colour, int col) {
            l = NamedLabel(fraBlank, QString(name) + "_" + n);
            l->setMinimumWidth(36);
            if (colour)
                SetBack(l, VbColour(colour));
            rowGrid_->addWidget(l, i + 1, col);
        };
        // A maxLength of 0 keeps Qt's own limit, as for the score box. The width follows from the
        // length: the lead box with 3 characters gets 40 pixels, the contract and score boxes 80.
        // The row and kind properties travel with the widget, so code that receives just the box
        // can tell which one it is.
        auto box = [&](QLineEdit *&e, const char *name, int maxLength, const char *kind, int col) {
            e = new QLineEdit(fraBlank);
            e->setObjectName(QString(name) + "_" + n);
            if (maxLength)
                e->setMaxLength(maxLength);
            e->setProperty("row", i);
            e->setProperty("kind", kind);
            e->setFixedWidth(maxLength == 3 ? 40 : 80);
            e->installEventFilter(this);
            rowGrid_->addWidget(e, i + 1, col);
        };
        label(r.round, "lblRound", kColourGrey, 0);
        label(r.ns, "lblNS", kColourGreen, 1);
        label(r.ew, "lblEW", kColourGreen, 2);
        box(r.contract, "txtContract", 9, "contract", 3);
        box(r.lead, "txtLead", 3, "lead", 4);
        box(r.score, "txtScore", 0, "score", 5);
        label(r.nsPlus, "lblNSplus", 0xFFFF, 6);
        label(r.ewPlus, "lblEWplus", 0xFFFF, 7);
        label(r.nsMp, "lblNSmp", 0xFF00FF, 8);
        label(r.ewMp, "lblEWmp", 0xFF00FF, 9);
        label(r.check, "lblCheck", 0, 10);
        r.check->setMinimumWidth(60);
    }
    // Keyboard order: the Board box first, then each row across.
    QWidget *prev = txtBoard;
    for (Row &r : rows_) {
        for (QWidget *w : {static_cast<QWidget *>(r.contract), static_cast<QWidget *>(r.lead),
                           static_cast<QWidget *>(r.score)}) {
            setTabOrder(prev, w);
            prev = w;
        }
    }
}

// Lists which function key belongs to which section. With a single section the label stays hidden
// and takes no text.
void TravellerWindow::buildSectionLegend()
{
    if (s_.NumSections < 2)
        return;
    lblSection->setVisible(true);
    lblSection->clear();
    QString text;
    // With two sections the legend names just the other one: 3 - CurSection turns 1 into 2 and 2
    // into 1. This relies on CurSection being 1 or 2.
    if (s_.NumSections == 2) {
        text = "F2: " + SectionTitle(s_.SectionName[static_cast<std::size_t>(3 - s_.CurSection)]);
    } else {
        // Section i goes with key F(i + 1). Eleven sections fill F2 to F12 exactly. From twelve
        // on, only the first ten are named, on F2 to F11, and F12 stands for all the rest.
        const int last = s_.NumSections >= 12 ? 10 : s_.NumSections;
        for (int i = 1; i <= last; ++i)
            text += "F" + QString::number(i + 1) + ": " +
                    SectionTitle(s_.SectionName[static_cast<std::size_t>(i)]) + "\n";
        if (s_.NumSections >= 12)
            text += "F12: Other sections";
    }
    lblSection->setText(text);
}

// Lays the boards out with one line for each set of boards played in a round. With 3 boards per
// round, board 8 has k = 7, so set 2 and col 1, and its number and count go to grid columns 2 and
// 3. Entry k of both label lists belongs to board k + 1.
void TravellerWindow::buildEntriesPanel()
{
    auto *grid = new QGridLayout(fraTops);
    grid->setSpacing(1);
    // A session without a set length counts as one board per round; a zero here would divide by
    // zero below.
    const int perRound = std::max(1, s_.BoardsPerRound);
    for (int k = 0; k < s_.NumBoards; ++k) {
        auto *board = NamedLabel(fraTops, QString("lblBoard_%1").arg(k), QString::number(k + 1));
        auto *count = NamedLabel(fraTops, QString("lblTop_%1").arg(k));
        board->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        board->setMinimumWidth(18);
        count->setMinimumWidth(18);
        count->setAlignment(Qt::AlignCenter);
        SetBack(count, VbColour(kColourDarkGreen));
        SetFore(count, Qt::white);
        const int set = k / perRound;
        const int col = k % perRound;
        grid->addWidget(board, set, 2 * col);
        grid->addWidget(count, set, 2 * col + 1);
        lblBoard.push_back(board);
        lblTop.push_back(count);
    }
}

// Brings the window into line with the session. It creates the rows, the legend and the entries
// panel rather than refreshing them, so it must run once per window; a second run would add a
// second set of widgets. The steps that may put questions or open other windows come last, when
// the controls are complete.
void TravellerWindow::load()
{
    mnuStratAction->setVisible(s_.Stratified != 0);
    mnuTeamsAction->setVisible(s_.TeamsScoring != 0);
    cmdMate->setText(Options().terminalWord());
    const bool butler = s_.ScoreMethod == QLatin1String("Butler");
    lblDatum->setVisible(butler);
    lblDatumHead->setVisible(butler);
    chkShowHands->setChecked(s_.ShowHandRecords != 0);
    // The tick follows CheckVul, which is kept between openings.
    mnuCheckVul->setChecked(s_.CheckVul != -1);
    s_.BMUpdate = 0;
    mnuConvert->setVisible(s_.Winners != 1);
    alreadySaved_ = 0;
    if (s_.NumSections > 1 && s_.CurSection >= 1 && s_.CurSection <= 26) {
        fraBlank->setTitle(SectionTitle(s_.SectionName[static_cast<std::size_t>(s_.CurSection)]));
        // White on the section's colour; a colour never set is black.
        const QColor colour = s_.SectionColour[static_cast<std::size_t>(s_.CurSection)];
        // The caption takes its colours through this call alone. In a one-section session it is
        // not made, so the frame keeps its standard look.
        static_cast<RowsFrame *>(fraBlank)->setCaptionColours(Qt::white,
                                                              colour.isValid() ? colour : QColor(Qt::black));
    }
    showScoringLabel(true);
    helpKeyDown_ = false;
    SetMenusUp();
    buildRows();
    buildSectionLegend();
    buildEntriesPanel();
    // Needs the panel built just before: the counts are written into its labels, and without them
    // the loops there would have nothing to fill.
    UpdateBoardLabels();
    if (s_.NumTables > 917)
        fraTops->hide();
    mnuArrow->setEnabled(s_.Winners != 2);
    panel3->setText("NUM");
    // The time is written once here because the timer's first tick comes only after a second. The
    // application's clock is used when there is one, otherwise the system time. The text shows
    // minutes but is renewed each second, so it changes promptly with the minute.
    panel4->setText(FormatDate(App().clock ? App().clock->now() : QDateTime::currentDateTime(), "hh:nn"));
    clock_ = new QTimer(this);
    connect(clock_, &QTimer::timeout, this, [this] {
        panel4->setText(FormatDate(App().clock ? App().clock->now() : QDateTime::currentDateTime(), "hh:nn"));
    });
    clock_->start(1000);
    // Marks the last round to be played, and the one before it when the session has more than 11
    // rounds. With 13 rounds, all to be played, rounds 13 and 12 are marked; with 9, just round 9.
    // The flag is cleared afterwards, so opening the window again does not repeat the switch.
    if (s_.OneWinnerArrow != 0) {
        // The last rounds come to the arrow switch's list ticked and are
        // switched as new switches.
        if (s_.RoundArrow.inRange(s_.RoundsToPlay))
            s_.RoundArrow(s_.RoundsToPlay) = 1;
        if (s_.NumRounds > 11 && s_.RoundArrow.inRange(s_.RoundsToPlay - 1))
            s_.RoundArrow(s_.RoundsToPlay - 1) = 1;
        mnuArrowClick();
        s_.OneWinnerArrow = 0;
    }
    if (s_.NewSession != 0 && TheTravellerHooks().openMovementHelp)
        TheTravellerHooks().openMovementHelp(this);
    askResumeQuestion();
    txtBoard->setFocus();
}

// Offers to open the terminals when results are still missing. It applies to a single-section
// session that uses them, and both loops stop at the first missing result. A Yes runs the same
// command as the button, while load is still under way.
void TravellerWindow::askResumeQuestion()
{
    if (s_.NumSections != 1 || s_.UseBridgemates == 0)
        return;
    bool missing = false;
    for (int b = 1; b <= s_.NumBoards && !missing; ++b)
        for (int r = 1; r <= s_.TravRows && !missing; ++r) {
            // Layer 0 of TravPairs holds the row's round, layers 1 and 2 its NS and EW pairs. A
            // round marked as not played is passed over, since its empty rows are no reason to
            // ask.
            const int round = s_.TravPairs(b, r, 0);
            if (s_.RoundNotPlayed.inRange(round) && s_.RoundNotPlayed(round) != 0)
                continue;
            // A row against the sit-out pair, or without a pair, never gets
            // a result: it is not a missing one.
            const int ns = std::abs(s_.TravPairs(b, r, 1));
            // A pair number may be stored negative, so the sign is dropped before comparing: with
            // sit-out pair 7, a stored -7 must match as well. Phantom 0 means that there is no
            // sit-out pair.
            const int ew = std::abs(s_.TravPairs(b, r, 2));
            if (ns == 0 || ew == 0 || (s_.Phantom != 0 && (ns == s_.Phantom || ew == s_.Phantom)))
                continue;
            missing = !HasResult(s_.TravScore(b, r, 1));
        }
    if (!missing)
        return;
    // A running control software has the session open: offer to go back to it.
    const QString q = controlSoftwareRunning()
                          ? "Do you want to resume the " + Options().terminalWord() + " session?"
                          : "Do you want to activate the " + Options().terminalWord() + "s now?";
    if (App().prompter->message(q, Buttons::YesNo) == Answer::Yes)
        cmdMateClick();
}

// Composes a text such as "Handicap Butler scoring". The first word needs both the caller's
// consent and a handicapped session.
void TravellerWindow::showScoringLabel(bool withHandicap)
{
    lblScoring->setText((withHandicap && s_.Handicapped != 0 ? "Handicap " : "") + s_.ScoreMethod + " scoring");
}

// Tells whether CurBoard is a board of this session, from 1 to NumBoards. It does not tell whether
// that board is on the rows; boardOnRows_ keeps that.
bool TravellerWindow::boardShown() const
{
    return s_.CurBoard >= 1 && s_.CurBoard <= s_.NumBoards;
}

void TravellerWindow::beep()
{
    App().prompter->beep();
}

// ---- The entries panel ----

void TravellerWindow::UpdateBoardLabels()
{
    const QColor window = palette().color(QPalette::Window);
    const bool checks = s_.SuspicOpt[0] != 0 || s_.SuspicOpt[1] != 0;
    std::vector<std::array<int, 2>> diffs;  // one buffer for every board
    // Each board is recounted before its count is read for the label. The second limit keeps the
    // loop within the labels that exist, as board b uses label b - 1. Colouring waits until after
    // the loop because it compares the counts of all the boards.
    for (int b = 1; b <= s_.NumBoards && b <= static_cast<int>(lblTop.size()); ++b) {
        CountBoardEntries(s_, b);
        lblTop[static_cast<std::size_t>(b - 1)]->setText(QString::number(s_.BoardEntries(b)));
        if (checks) {
            const bool flag = CheckBoardSuspicions(s_, b, diffs);
            SetBack(lblBoard[static_cast<std::size_t>(b - 1)], flag ? VbColour(kColourLightRed) : window);
        }
    }
    ColourEntries();
}

void TravellerWindow::ColourEntries()
{
    // The board or boards with the most results are green and the others red: counts of 8, 8 and 6
    // give green, green, red. The yardstick is at least 2, so a session in which no board has more
    // than one result shows red throughout.
    int most = 0;
    for (int b = 1; b <= s_.NumBoards; ++b)
        most = std::max(most, s_.BoardEntries(b));
    if (most <= 1)
        most = 2;
    for (int b = 1; b <= s_.NumBoards && b <= static_cast<int>(lblTop.size()); ++b)
        SetBack(lblTop[static_cast<std::size_t>(b - 1)],
                VbColour(s_.BoardEntries(b) == most ? kColourDarkGreen : kColourDarkRed));
}

// ---- The board display and the row update ----

void TravellerWindow::showScoredResults(const BoardView &view)
{
    // This covers what can change on every row when a single result changes: points, check marks
    // and datum. ShowBoard and Travelupdate share it, so typing one result need not rewrite the
    // contracts and leads of the other rows.
    lblSusp->setVisible(view.suspicious);
    if (s_.ScoreMethod == QLatin1String("Butler"))
        lblDatum->setText(view.datum);
    const QColor window = palette().color(QPalette::Window);
    for (std::size_t k = 0; k < rows_.size() && k < view.rows.size(); ++k) {
        const TravRowView &v = view.rows[k];
        rows_[k].nsMp->setText(v.nsPoints);
        rows_[k].ewMp->setText(v.ewPoints);
        rows_[k].check->setToolTip(v.checkTip);
        SetBack(rows_[k].check, v.suspicious ? VbColour(kColourLightRed) : window);
    }
}

// Fills the parts of a row that belong to its own stored result; the points and the check mark's
// tip come from showScoredResults. The index must be valid in both rows_ and view.rows, as neither
// is tested here.
void TravellerWindow::applyRowView(int i, const BoardView &view)
{
    const TravRowView &v = view.rows[static_cast<std::size_t>(i)];
    Row &r = rows_[static_cast<std::size_t>(i)];
    // A round of 0 or less leaves the label's text as it is.
    if (v.round > 0)
        r.round->setText(QString::number(v.round));
    applyRowPairs(r, v);
    r.nsPlus->setText(v.nsPlus);
    r.ewPlus->setText(v.ewPlus);
    r.contract->setText(v.contract);
    r.lead->setText(v.lead);
    // A stored result shows in NS+ and EW+, never in the score box: text
    // left there (a score refused on the board shown before) goes.
    r.score->clear();
    enableRow(r, v.enabled);
    r.check->setText(v.check);
}

// Shows the pairs and what is unusual about them: a red round label means an arrow switch, a red
// pair number one set by hand. Contract, lead and result are not touched.
void TravellerWindow::applyRowPairs(Row &r, const TravRowView &v)
{
    SetBack(r.round, VbColour(v.arrowSwitched ? kColourRed : kColourGrey));
    r.ns->setText(v.ns);
    r.ns->setToolTip(v.nsTip);
    r.ew->setText(v.ew);
    r.ew->setToolTip(v.ewTip);
    SetBack(r.ns, VbColour(v.nsByHand ? kColourRed : kColourGreen));
    SetBack(r.ew, VbColour(v.ewByHand ? kColourRed : kColourGreen));
}

// The casts are needed because the list mixes labels and line edits, and a braced list in a range
// loop must have one element type.
void TravellerWindow::enableRow(Row &r, bool enabled)
{
    for (QWidget *w : {static_cast<QWidget *>(r.ns), static_cast<QWidget *>(r.ew), static_cast<QWidget *>(r.score),
                       static_cast<QWidget *>(r.contract), static_cast<QWidget *>(r.lead)})
        w->setEnabled(enabled);
}

// Shows the current board afresh after something else may have changed the data. If no board is on
// the rows it does nothing; calling ShowBoard directly would then put one there, falling back to
// board 1 when none is chosen.
void TravellerWindow::showBoardAgain()
{
    if (boardOnRows_ && boardShown())
        ShowBoard();
}

// Scores the current board and fills all the rows from it. Scoring, and for a teams match the
// match score too, must come before DescribeBoard, which composes its texts from the session as it
// then stands.
void TravellerWindow::ShowBoard()
{
    if (!boardShown()) {
        s_.CurBoard = 1;
        // Setting the text from code does not emit textEdited, so this does not mark the box as
        // holding a typed number that still has to be checked.
        txtBoard->setText("1");
    }
    boardOnRows_ = true;
    const int b = s_.CurBoard;
    ScoreBoard(s_, b);
    if (IsTeamsMatch(s_))
        ScoreTeamsMatch(s_);
    const BoardView view = DescribeBoard(s_, b);
    lblVul->setText(view.vulnerability);
    showScoredResults(view);
    for (int i = 0; i < static_cast<int>(rows_.size()); ++i)
        applyRowView(i, view);
    if (s_.HandsLoaded != 0)
        Showhand();
}

// Takes in a new result for row i, counted from 0, of the board on show. It writes the row's own
// texts, stores the result and then renews what depends on it: every row's points, the board's
// flag and count, and the panel's colours. With no valid board or row it returns without storing
// anything.
void TravellerWindow::Travelupdate(int i, const Value &ns, const Value &ew, const QString &contract)
{
    if (!boardShown() || i < 0 || i >= static_cast<int>(rows_.size()))
        return;
    const int b = s_.CurBoard;
    Row &r = rows_[static_cast<std::size_t>(i)];
    QString nsText, ewText;
    GetScoreTexts(nsText, ewText, ns, ew, 0);
    r.nsPlus->setText(nsText);
    r.ewPlus->setText(ewText);
    r.score->clear();
    // The session counts rows from 1, hence i + 1. This must come before DescribeScoredResults,
    // which gets just the session and the board and would otherwise describe the board without the
    // new result.
    StoreRowResult(s_, b, i + 1, ns, ew);
    BoardView view;
    DescribeScoredResults(s_, b, view);
    showScoredResults(view);
    // ScoreValid hands back a verdict and a text; only the text is used here. The red flags come
    // from the view instead, which looks at the board as a whole.
    int verdict = 0;
    QString text;
    ScoreValid(ns, ew, contract, verdict, text, ScoreCheckRulesFor(s_, b));
    r.check->setText(text);
    if (b <= static_cast<int>(lblTop.size())) {
        SetBack(lblBoard[static_cast<std::size_t>(b - 1)],
                view.suspicious ? VbColour(kColourLightRed) : palette().color(QPalette::Window));
        lblTop[static_cast<std::size_t>(b - 1)]->setText(QString::number(s_.BoardEntries(b)));
    }
    // All the boards are recoloured because one new result can raise the highest count. With three
    // boards at 5, all green, a sixth result on one of them leaves that one green and turns the
    // other two red.
    ColourEntries();
}
