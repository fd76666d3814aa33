/*
 * Drives the window where a movement is picked and the session's options are set, keeping its
 * controls and one shared SessionState in step. The constructor builds and connects the controls,
 * then load() fills them and lists the movements. Picking a row runs ChooseMovement, and its
 * ChoiceView is painted by showChoice, showArrow and showPhantom in turn. Typed fields are checked
 * by leaveField when they lose the focus and once more on commit. While syncing_ is up, the
 * handlers that test it ignore changes made by code, so raise it when setting a control whose
 * handler must stay quiet.
 */
#include "setup/ui/choosemovementdialog.h"

#include "engine/impvp.h"
#include "engine/sectiontitle.h"
#include "engine/sessionstate.h"
#include "core/prompter.h"
#include "setup/commitmovement.h"
#include "setup/movementlist.h"
#include "setup/sessionoptions.h"
#include "core/appcontext.h"
#include "core/errorreport.h"
#include "core/scoretables.h"
#include "core/settingsstore.h"
#include "core/textutil.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QEvent>
#include <QFocusEvent>
#include <QFontDatabase>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTimer>
#include <QVBoxLayout>

// Returns the pointer with its own type, so a control can be created, named and stored in one
// expression.
template <typename T>
static T *named(T *w, const char *name)
{
    w->setObjectName(QString::fromLatin1(name));
    return w;
}

static QLabel *label(QWidget *parent, const char *name, const QString &text = {})
{
    return named(new QLabel(text, parent), name);
}

// A maxLength of 0 keeps QLineEdit's own limit; the boards and rounds boxes pass 2 and so take at
// most two characters.
static QLineEdit *textBox(QWidget *parent, const char *name, int maxLength = 0)
{
    auto *t = named(new QLineEdit(parent), name);
    if (maxLength > 0)
        t->setMaxLength(maxLength);
    return t;
}

// A vertical spinner whose upper arrow counts upwards.
static QScrollBar *spinner(QWidget *parent, const char *name)
{
    auto *sb = named(new QScrollBar(Qt::Vertical, parent), name);
    sb->setInvertedAppearance(true);
    sb->setFixedHeight(40);
    return sb;
}

// Qt makes radio buttons with the same parent exclude one another, so the parent passed here also
// decides which buttons form a group. The index is added to the object name, as in optSitout1.
static QRadioButton *option(QWidget *parent, const QString &base, int index, const QString &caption)
{
    auto *r = new QRadioButton(caption, parent);
    r->setObjectName(base + QString::number(index));
    return r;
}

// The state's yes/no fields hold -1 for true and 0 for false, so a checkbox's bool goes through
// here before it is stored.
static int answerFlag(bool b) { return b ? -1 : 0; }

ChooseMovementDialog::ChooseMovementDialog(SessionState &s, QWidget *parent) : QDialog(parent), s_(s)
{
    setObjectName("frmMvmt");
    setWindowTitle("Choose Movement");
    if (parent)
        setWindowIcon(parent->window()->windowIcon());
    // Must be noted before load(), which may already pick the first movement, and a pick writes
    // this value back into the state.
    openerHalfTable_ = s_.HalfTable;
    buildControls();
    load();
}

// Creates the controls, lays them out and connects the handlers last, so the ranges and defaults
// set on the way run none of them. The controls have Qt parents, which delete them with the
// dialog.
void ChooseMovementDialog::buildControls()
{
    lblSession = label(this, "lblSession");
    lblSection = label(this, "lblSection");
    Shape1 = named(new QFrame(this), "Shape1");
    Shape1->setFixedSize(24, 24);
    Shape1->setAutoFillBackground(true);
    // These three stay hidden unless load() finds more than one section or session.
    lblSession->hide();
    lblSection->hide();
    Shape1->hide();

    lblPreferred = label(this, "lblPreferred");
    lblPreferred->setWordWrap(true);
    lstMvmt = named(new QListWidget(this), "lstMvmt");
    lstMvmt->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    lstMvmt->setMinimumWidth(560);
    cmdDefault = named(new QPushButton("Make default", this), "cmdDefault");
    cmdFav = named(new QPushButton("Add to favourites", this), "cmdFav");

    lblBoard = label(this, "lblBoard", "No. of boards in play");
    lblBoards = label(this, "lblBoards");
    Label2 = label(this, "Label2", "=");
    txtbpr = textBox(this, "txtbpr", 2);
    VScroll = spinner(this, "VScroll");
    Label1 = label(this, "Label1", "boards/round");
    lblBoard->hide();
    lblBoards->hide();
    txtbpr->hide();

    lblRound = label(this, "lblRound", "No. of rounds to be played");
    txtRound = textBox(this, "txtRound", 2);
    VSRound = spinner(this, "VSRound");
    // Holds the spinner at 2 until a movement is picked; showChoice then raises the maximum and
    // keeps 2 as the lower bound.
    VSRound->setRange(2, 2);
    lblRoundMax = label(this, "lblRoundMax");

    fraScoring = named(new QGroupBox("Scoring Method", this), "fraScoring");
    auto *scoringLayout = new QVBoxLayout(fraScoring);
    for (int i = 0; i < 3; ++i) {
        // The captions stay blank until showChoice fills them from the view's t8Caption.
        optScoring[i] = option(fraScoring, "optScoring", i, QString());
        scoringLayout->addWidget(optScoring[i]);
    }
    fraImpScale = named(new QGroupBox("IMP scale", this), "fraImpScale");
    auto *impLayout = new QVBoxLayout(fraImpScale);
    optImpScale[0] = option(fraImpScale, "optImpScale", 0, "Standard IMP scale");
    optImpScale[1] = option(fraImpScale, "optImpScale", 1, "Modified IMP scale");
    impLayout->addWidget(optImpScale[0]);
    impLayout->addWidget(optImpScale[1]);
    fraImpScale->hide();

    fraSitout = named(new QGroupBox("Phantom Pair", this), "fraSitout");
    auto *sitLayout = new QHBoxLayout(fraSitout);
    txtSitout = textBox(fraSitout, "txtSitout");
    optSitout[0] = option(fraSitout, "optSitout", 0, "North/South");
    optSitout[1] = option(fraSitout, "optSitout", 1, "East/West");
    sitLayout->addWidget(txtSitout);
    sitLayout->addWidget(optSitout[0]);
    sitLayout->addWidget(optSitout[1]);
    fraSitout->hide();

    fraArrow = named(new QGroupBox("Arrow Switch?", this), "fraArrow");
    auto *arrowLayout = new QVBoxLayout(fraArrow);
    optArrow[0] = option(fraArrow, "optArrow", 0, "No - 2 winners");
    optArrow[1] = option(fraArrow, "optArrow", 1, "Yes - 1 winner");
    arrowLayout->addWidget(optArrow[0]);
    arrowLayout->addWidget(optArrow[1]);
    fraArrow->hide();
    lblArrow = label(this, "lblArrow");
    lblArrow->hide();

    lblHeader = label(this, "lblHeader", "Title");
    txtHeader = textBox(this, "txtHeader");
    lblDate = label(this, "lblDate", "Date");
    txtDate = textBox(this, "txtDate");

    Frame2 = named(new QGroupBox("Pre-dealt hands", this), "Frame2");
    chkDuplimate = named(new QCheckBox("Use machine dealt hands (e.g. Duplimate)", Frame2), "chkDuplimate");
    (new QVBoxLayout(Frame2))->addWidget(chkDuplimate);
    fraWireless = named(new QGroupBox(this), "fraWireless");
    chkWireless = named(new QCheckBox(fraWireless), "chkWireless");
    (new QVBoxLayout(fraWireless))->addWidget(chkWireless);

    // Options the director never sees; their values are still kept and read.
    fraMethod0 = named(new QGroupBox("Method", this), "fraMethod0");
    const char *pairsCaptions[] = {"MatchPoints", "Aggregate", "Butler (IMPs)", "Cross-Imp"};
    for (int i = 0; i < 4; ++i)
        optPairs[i] = option(fraMethod0, "optPairs", i, pairsCaptions[i]);
    fraMethod1 = named(new QGroupBox("Method", this), "fraMethod1");
    const char *teamsCaptions[] = {"Aggregate", "IMPs", "VPs"};
    for (int i = 0; i < 3; ++i)
        optTeams[i] = option(fraMethod1, "optTeams", i, teamsCaptions[i]);
    Frame1 = named(new QGroupBox("Traveller", this), "Frame1");
    optTravel[0] = option(Frame1, "optTravel", 0, "Numbered");
    optTravel[1] = option(Frame1, "optTravel", 1, "Unnumbered");
    lblTravel = label(this, "lblTravel", "Use long travellers");
    lblTravel->hide();
    chkHand = named(new QCheckBox("Adjust for handicaps", this), "chkHand");
    Frame4 = named(new QGroupBox("Movements", this), "Frame4");
    optFav[0] = option(Frame4, "optFav", 0, "Favourites");
    optFav[1] = option(Frame4, "optFav", 1, "All");
    // Hidden radio buttons still hold their checked state and still emit toggled, which
    // listMovements relies on when it switches from favourites to all.
    for (QWidget *w : std::initializer_list<QWidget *>{fraMethod0, fraMethod1, Frame1, chkHand, Frame4})
        w->hide();

    cmdOK = named(new QPushButton("Next >", this), "cmdOK");
    cmdOK->setDefault(true);
    cmdCancel = named(new QPushButton("< Back", this), "cmdCancel");
    // Going back runs no field check, so the button never takes the focus.
    cmdCancel->setFocusPolicy(Qt::NoFocus);
    cmdCancel->setAutoDefault(false);

    // Layout.
    auto *grid = new QGridLayout(this);
    // The groups hidden above and cmdFav get no cell in the grid, so they take up no room.
    auto *top = new QHBoxLayout;
    top->addWidget(lblSession);
    top->addWidget(Shape1);
    top->addWidget(lblSection);
    top->addStretch();
    grid->addLayout(top, 0, 0, 1, 4);
    grid->addWidget(lblPreferred, 1, 0, 1, 3);
    grid->addWidget(cmdDefault, 1, 3);
    grid->addWidget(lstMvmt, 2, 0, 1, 4);
    auto *boards = new QHBoxLayout;
    for (QWidget *w : std::initializer_list<QWidget *>{lblBoard, lblBoards, Label2, txtbpr, VScroll, Label1})
        boards->addWidget(w);
    boards->addStretch();
    grid->addLayout(boards, 3, 0, 1, 2);
    auto *rounds = new QHBoxLayout;
    for (QWidget *w : std::initializer_list<QWidget *>{lblRound, txtRound, VSRound, lblRoundMax})
        rounds->addWidget(w);
    rounds->addStretch();
    grid->addLayout(rounds, 3, 2, 1, 2);
    grid->addWidget(fraScoring, 4, 0);
    grid->addWidget(fraImpScale, 4, 1);
    grid->addWidget(fraSitout, 4, 2);
    grid->addWidget(fraArrow, 4, 3);
    grid->addWidget(lblArrow, 5, 3);
    grid->addWidget(lblTravel, 5, 0);
    grid->addWidget(lblHeader, 6, 0);
    grid->addWidget(txtHeader, 6, 1, 1, 3);
    grid->addWidget(lblDate, 7, 0);
    grid->addWidget(txtDate, 7, 1);
    grid->addWidget(Frame2, 8, 0, 1, 2);
    grid->addWidget(fraWireless, 8, 2, 1, 2);
    grid->addWidget(cmdCancel, 9, 2);
    grid->addWidget(cmdOK, 9, 3);

    // Handlers. Setting a control from the state (syncing_) runs none of them.
    connect(lstMvmt, &QListWidget::currentRowChanged, this, &ChooseMovementDialog::movementChosen);
    connect(cmdDefault, &QPushButton::clicked, this, &ChooseMovementDialog::makeDefault);
    connect(cmdOK, &QPushButton::clicked, this, &ChooseMovementDialog::commit);
    connect(cmdCancel, &QPushButton::clicked, this, [this] {
        s_.Cancelled = -1;
        reject();
    });
    connect(VScroll, &QScrollBar::valueChanged, this, [this](int v) {
        if (!syncing_)
            setBoardsPerRound(v);
    });
    connect(VSRound, &QScrollBar::valueChanged, this, [this](int v) {
        if (syncing_)
            return;
        // Setting the text starts no check, since leaveField runs for this box when it loses the
        // focus or on commit. The value is within the spinner's range and can go straight into the
        // state.
        txtRound->setText(QString::number(v));
        s_.RoundsToPlay = v;
    });
    // A new pick in a group emits toggled twice, once for the button going off and once for the
    // one going on; the test of `on` lets only the new choice act. The groups below work the same
    // way.
    for (int i = 0; i < 3; ++i)
        connect(optScoring[i], &QRadioButton::toggled, this, [this, i](bool on) {
            if (!on || syncing_)
                return;
            s_.T8Scoring = i;
            fraImpScale->setVisible(i == 1);
            // Stored at once, so the setting is kept even when the director then goes back without
            // committing.
            saveSetting("T8Scoring", QString::number(i));
        });
    for (int i = 0; i < 2; ++i)
        connect(optImpScale[i], &QRadioButton::toggled, this, [this, i](bool on) {
            if (!on || syncing_)
                return;
            s_.ImpScale = i == 1 ? -1 : 0;
            // SetImpTable gets nothing but the state, so ImpScale must hold the new value before
            // the call.
            SetImpTable(s_);
            saveSetting("ImpScale", QString::number(s_.ImpScale));
        });
    for (int i = 0; i < 2; ++i) {
        // The side is not stored by itself: it goes to ApplyPhantomPair together with the text of
        // txtSitout, so changing the side runs that field's whole check again, refusal included.
        connect(optSitout[i], &QRadioButton::toggled, this, [this](bool on) {
            if (on && !syncing_)
                leaveField(txtSitout);
        });
        connect(optArrow[i], &QRadioButton::toggled, this, [this, i](bool on) {
            if (!on || syncing_)
                return;
            // The view goes to showArrow and not to showChoice, so the spinner ranges and scoring
            // captions set for the movement stay as they are.
            ChoiceView v;
            ApplyArrowSwitch(s_, i, v);
            showArrow(v);
        });
        connect(optTravel[i], &QRadioButton::toggled, this, [this, i](bool on) {
            if (!on || syncing_)
                return;
            s_.TravelOptions[0] = i;
            lblTravel->setVisible(LongTravellersShown(s_));
        });
        connect(optFav[i], &QRadioButton::toggled, this, [this, i](bool on) {
            if (!on || syncing_)
                return;
            listMovements();
            s_.LastFavOption = i;
        });
    }
    for (int i = 0; i < 4; ++i)
        connect(optPairs[i], &QRadioButton::toggled, this, [this, i](bool on) {
            // No test of syncing_ is needed here or for the teams buttons: load() checks the
            // button that the same field names, so the value written back is the one already
            // there.
            if (on)
                s_.LastPairsMethod = i;
        });
    for (int i = 0; i < 3; ++i)
        connect(optTeams[i], &QRadioButton::toggled, this, [this, i](bool on) {
            if (on)
                s_.LastTeamsMethod = i;
        });
    connect(chkWireless, &QCheckBox::toggled, this, [this](bool on) { s_.UseBridgemates = answerFlag(on); });
    connect(chkHand, &QCheckBox::toggled, this, [this](bool on) { s_.Handicapped = answerFlag(on); });
    connect(chkDuplimate, &QCheckBox::toggled, this, [this](bool on) { s_.HandsLoaded = answerFlag(on); });

    for (QWidget *w : std::initializer_list<QWidget *>{txtbpr, txtRound, txtSitout, txtDate, txtHeader, VScroll,
                                                       VSRound})
        w->installEventFilter(this);
}

void ChooseMovementDialog::load()
{
    committed_ = false;
    const ClubOptions &club = Options();

    // A value outside 0..2 would index past the buttons, so it is passed over and none is checked.
    // syncing_ is down here, so the handler runs and stores the same value again.
    if (s_.T8Scoring >= 0 && s_.T8Scoring <= 2) {
        optScoring[s_.T8Scoring]->setChecked(true);
        fraImpScale->setVisible(s_.T8Scoring == 1);
    }
    cmdFav->hide();
    const QString terminal = club.terminalWord();
    fraWireless->setTitle(terminal);
    chkWireless->setText("Use " + terminal + "s for scoring");

    // The list mode decides only the messages of an empty list; the list
    // itself is filled once, below.
    syncing_ = true;
    // Any value but 1 counts as favourites, so the index is always 0 or 1.
    const int fav = s_.LastFavOption == 1 ? 1 : 0;
    optFav[fav]->setChecked(true);
    syncing_ = false;
    if (s_.LastTeamsMethod >= 0 && s_.LastTeamsMethod <= 2)
        optTeams[s_.LastTeamsMethod]->setChecked(true);
    if (s_.LastPairsMethod >= 0 && s_.LastPairsMethod <= 3)
        optPairs[s_.LastPairsMethod]->setChecked(true);

    // The session starts from the club's assumption whatever the state held before; HandsLoaded
    // and UseBridgemates below are treated alike.
    s_.Handicapped = club.AssumeHandicap ? -1 : 0;
    chkHand->setChecked(s_.Handicapped != 0);

    defaultDesc_ = "none";
    lstMvmt->clear();
    cmdOK->setEnabled(false);

    s_.HandsLoaded = club.AssumeDuplimate ? -1 : 0;
    chkDuplimate->setChecked(s_.HandsLoaded != 0);
    s_.UseBridgemates = club.AssumeWireless ? -1 : 0;
    chkWireless->setChecked(s_.UseBridgemates != 0);

    if (s_.NumSections > 1 && s_.CurSection >= 0 && s_.CurSection <= 26) {
        const QString name = s_.SectionName[s_.CurSection];
        setWindowTitle("Choose Movement - " + SectionTitle(name) + ".");
        QPalette pal = Shape1->palette();
        pal.setColor(QPalette::Window, s_.SectionColour[s_.CurSection]);
        Shape1->setPalette(pal);
        Shape1->show();
        lblSection->setText(SectionTitle(name));
        lblSection->show();
    }
    // With several sections as well as several sessions, this replaces the window title set just
    // above; the section then shows only in lblSection and the coloured square.
    if (s_.NumSessions > 1) {
        setWindowTitle("Choose Movement - " + SessionName(s_.CurSession));
        lblSession->setText("Choose Movement" + LineFeed + SessionName(s_.CurSession));
        lblSession->show();
    }

    // Filling the list selects row 0 if there is one, which runs a full choice on the state. The
    // title is settled after that, so "Pairs Competition" replaces any title the state holds by
    // then.
    listMovements();

    if (s_.SessionTime != 1)
        s_.SessionTime = 2;
    // In an event of several sessions the title can be typed only in section 1 of session 1;
    // elsewhere it is shown but locked.
    if (s_.NumSessions != 1) {
        if (s_.CurSection == 1 && s_.CurSession == 1)
            s_.SessionTitle = "Pairs Competition";
        else
            txtHeader->setEnabled(false);
    }
    txtHeader->setText(s_.SessionTitle);
    if (s_.DateKnown || s_.CurSession > 1)
        txtDate->setEnabled(false);
    txtDate->setText(FormatDate(s_.SessionDate, "d mmmm yyyy"));
}

void ChooseMovementDialog::listMovements()
{
    const QStringList entries = BuildMovementList(s_);
    // Refilling must not count as a pick, but selecting row 0 afterwards must, so the flag comes
    // down before setCurrentRow. The clear leaves no current row, so row 0 is a change even if it
    // was current before.
    syncing_ = true;
    lstMvmt->clear();
    lstMvmt->addItems(entries);
    syncing_ = false;
    cmdOK->setEnabled(true);
    if (!entries.isEmpty()) {
        lstMvmt->setCurrentRow(0);
        return;
    }
    Prompter *p = App().prompter;
    if (optFav[0]->isChecked()) {
        if (p)
            p->message("There are no favourite or default movements for this number of tables.", Buttons::OK);
        // Must come before the switch to All, because the handler calls this method again and that
        // inner call has the last word on the button. It finds optFav[0] unchecked, so the nesting
        // stops after one step.
        cmdOK->setEnabled(false);
        optFav[1]->setChecked(true);  // its handler lists again
    } else {
        if (p)
            p->message("There are no movements for this number of tables.", Buttons::OK);
        cmdOK->setEnabled(false);
        cmdDefault->setEnabled(false);
        cmdFav->setEnabled(false);
    }
}

void ChooseMovementDialog::movementChosen(int row)
{
    // Row -1 means that no entry is current, as when the list is emptied, and there is no item to
    // read.
    if (syncing_ || row < 0)
        return;
    // The text of the entry is the only link back to its movement: both the default line and the
    // file name are worked out from it.
    const QString entry = lstMvmt->item(row)->text();
    bool canDefault = true;
    lblPreferred->setText(DefaultClubLine(entry, defaultDesc_, &canDefault));
    cmdDefault->setEnabled(canDefault);

    try {
        s_.HalfTable = openerHalfTable_;
        showChoice(ChooseMovement(s_, MovementEntryFile(entry), Options()));
    } catch (const std::exception &) {
        // An exception inside showChoice would leave the flag up and the handlers quiet from then
        // on, so it is lowered before the error is reported.
        syncing_ = false;
        ReportError("frmMvmt", 9, "Subscript out of range", 0);
    }
}

// Paints a whole choice with the handlers quiet, since the values come from the state and need no
// writing back. showArrow comes after the flag is lowered because it raises and lowers the flag
// itself; called earlier, it would end the quiet too soon.
void ChooseMovementDialog::showChoice(const ChoiceView &v)
{
    syncing_ = true;
    lblPreferred->setVisible(v.pairs);
    cmdDefault->setVisible(v.pairs);
    lblBoards->show();
    lblBoard->show();
    txtbpr->show();
    cmdOK->setEnabled(true);

    // The range goes first because a scroll bar clamps its value to the current range: setting 9
    // while the maximum is still 2 would leave it at 2.
    VSRound->setRange(2, v.roundsSpinnerMax);
    VSRound->setValue(v.roundsSpinnerValue);
    txtRound->setText(QString::number(s_.RoundsToPlay));
    lblRoundMax->setText("(max " + QString::number(s_.NumRounds) + ")");

    VScroll->setRange(1, v.largestBoardsPerRound);
    VScroll->setValue(s_.BoardsPerRound);
    txtbpr->setText(QString::number(s_.BoardsPerRound));
    lblBoards->setText(QString::number(s_.NumBoards));

    if (!s_.DateKnown)
        txtHeader->setText(s_.SessionTitle);

    for (int i = 0; i < 3; ++i)
        optScoring[i]->setText(v.t8Caption[i]);
    // The range guard is the one load() uses, but here the flag is up, so picking a movement does
    // not save the scoring setting again.
    if (s_.T8Scoring >= 0 && s_.T8Scoring <= 2)
        optScoring[s_.T8Scoring]->setChecked(true);
    // Here the view decides whether the scale is shown, whereas the scoring buttons' own handler
    // goes by index 1 alone.
    fraImpScale->setVisible(v.impScaleShown);
    optImpScale[v.impScaleIndex]->setChecked(true);

    if (s_.TravelOptions[0] == 0 || s_.TravelOptions[0] == 1)
        optTravel[s_.TravelOptions[0]]->setChecked(true);

    fraArrow->setVisible(v.arrowShown);
    optArrow[0]->setEnabled(v.arrowNoEnabled);
    // A negative index names no button, and the pair then keeps its last state.
    if (v.arrowIndex >= 0)
        optArrow[v.arrowIndex]->setChecked(true);
    syncing_ = false;
    showArrow(v);
}

void ChooseMovementDialog::showArrow(const ChoiceView &v)
{
    syncing_ = true;
    lblArrow->setText(v.arrowNote);
    lblArrow->setVisible(v.arrowNoteShown);
    lblTravel->setVisible(LongTravellersShown(s_));
    // Disabling the box while it has the focus sends the focus elsewhere, and without the flag
    // that FocusOut would run the phantom pair's check.
    txtSitout->setEnabled(v.sitoutEnabled);
    syncing_ = false;
    showPhantom(v.phantom);
}

void ChooseMovementDialog::showPhantom(const PhantomView &p)
{
    syncing_ = true;
    fraSitout->setVisible(p.shown);
    txtSitout->setText(p.text);
    optSitout[0]->setVisible(p.optionsVisible);
    optSitout[1]->setVisible(p.optionsVisible);
    // The side indexes optSitout, 0 for North/South and 1 for East/West, and is read only when the
    // group is shown.
    if (p.shown)
        optSitout[p.side]->setChecked(true);
    syncing_ = false;
}

// Keeps the box, the state and the board total together: 3 boards a round with 9 sets gives 27
// boards. It checks nothing itself; callers pass either the spinner's value or one that leaveField
// has accepted.
void ChooseMovementDialog::setBoardsPerRound(int value)
{
    txtbpr->setText(QString::number(value));
    s_.BoardsPerRound = value;
    s_.NumBoards = s_.BoardsPerRound * s_.NumSets;
    lblBoards->setText(QString::number(s_.NumBoards));
}

void ChooseMovementDialog::refuse(QWidget *field, const QString &message)
{
    // The message box and the setFocus below both move the focus, and each FocusOut would lead
    // back into leaveField and refuse again. The flag makes those calls return at once until the
    // field has the focus back.
    checking_ = true;
    // Remembered so that commit() checks this field again even if the focus has since gone
    // elsewhere.
    refused_ = field;
    if (App().prompter)
        App().prompter->message(message, Buttons::OK);
    field->setFocus();
    checking_ = false;
}

bool ChooseMovementDialog::leaveField(QWidget *field)
{
    if (checking_)
        return false;
    if (field == txtbpr) {
        // The spinner's maximum is the largest number of boards a round that showChoice set for
        // the current movement.
        const FieldCheck c = CheckBoardsPerRound(txtbpr->text(), VScroll->maximum());
        if (!c.ok) {
            refuse(txtbpr, c.message);
            return false;
        }
        // The spinner is moved quietly and setBoardsPerRound called directly, so the state is
        // updated exactly once, even when the spinner already stands at the value and would emit
        // nothing.
        syncing_ = true;
        VScroll->setValue(c.value);
        syncing_ = false;
        setBoardsPerRound(c.value);
    } else if (field == txtRound) {
        const FieldCheck c = CheckRoundsToPlay(txtRound->text(), s_.NumRounds);
        if (!c.ok) {
            refuse(txtRound, c.message);
            return false;
        }
        s_.RoundsToPlay = c.value;
    } else if (field == txtSitout) {
        // An empty string means that the pair was accepted; any other text is the message to show.
        // The last argument is true for East/West.
        const QString refusal = ApplyPhantomPair(s_, txtSitout->text(), optSitout[1]->isChecked());
        if (!refusal.isEmpty()) {
            refuse(txtSitout, refusal);
            return false;
        }
    } else if (field == txtDate) {
        const auto d = ParseSessionDate(txtDate->text());
        if (!d) {
            // SessionDate is assigned only after a successful parse, so the message is built from
            // the last accepted date.
            refuse(txtDate, InvalidDateMessage(s_.SessionDate));
            return false;
        }
        s_.SessionDate = *d;
        txtDate->setText(DateLongPadded(*d));
    } else if (field == txtHeader) {
        // Any title is accepted, an empty one included, so this branch never refuses.
        s_.SessionTitle = txtHeader->text();
    }
    // Only this field's own refusal is cleared; one still open on another field stays for commit()
    // to check. A widget that matches no branch, such as a button, also arrives here and passes.
    if (refused_ == field)
        refused_ = nullptr;
    return true;
}

bool ChooseMovementDialog::eventFilter(QObject *watched, QEvent *event)
{
    // Changes made under syncing_ can move the focus too, and those must not be checked as if the
    // director had left the field.
    if (event->type() == QEvent::FocusOut && !syncing_) {
        if (watched == txtbpr || watched == txtRound || watched == txtSitout || watched == txtDate ||
            watched == txtHeader)
            leaveField(static_cast<QWidget *>(watched));
    } else if (event->type() == QEvent::FocusIn) {
        if (watched == txtDate || watched == txtHeader || watched == txtSitout) {
            auto *t = static_cast<QLineEdit *>(watched);
            // Put off to the next turn of the event loop, because a mouse click that gives the
            // focus is handled after FocusIn and would drop the selection. With `t` as context,
            // the call lapses if the box is destroyed first.
            QTimer::singleShot(0, t, [t] { t->selectAll(); });
        } else if (watched == VScroll) {
            // The focus is handed on to the text box, so leaving it later runs that box's check.
            txtbpr->setFocus();
        } else if (watched == VSRound) {
            txtRound->setFocus();
        }
    }
    return QDialog::eventFilter(watched, event);
}

void ChooseMovementDialog::makeDefault()
{
    Prompter *p = App().prompter;
    // Only an explicit No stops here; without a prompter the default is recorded unasked.
    if (p && p->message(MakeDefaultQuestion(defaultDesc_, s_.MovementDesc), Buttons::YesNo, Icon::Question) ==
                 Answer::No)
        return;
    const QListWidgetItem *item = lstMvmt->currentItem();
    // Read before listMovements runs, since refilling the list deletes its items.
    const QString file = item ? MovementEntryFile(item->text()) : QString();
    // Copied before the list is rebuilt: the rebuild selects row 0, which passes defaultDesc_ to
    // DefaultClubLine and may put another movement into the state.
    defaultDesc_ = s_.MovementDesc;
    RecordDefaultMovement(s_, file);  // also rewrites the ini file
    listMovements();
}

void ChooseMovementDialog::commit()
{
    // A field left by Enter on the default button is checked here too.
    QWidget *field = refused_ ? refused_ : QApplication::focusWidget();
    if (field && !leaveField(field))
        return;
    // Any other result leaves the dialog open, and the director can change the entries and try
    // again.
    if (CommitMovement(s_, s_.LastTeamsMethod) != CommitResult::Committed)
        return;
    // Must be set before accept(), which ends in done(); there an unset flag would mark the
    // session as cancelled.
    committed_ = true;
    accept();
}

// accept() and reject() both end here, and Escape or closing the window goes through reject(), so
// leaving by any of these ways without a commit sets Cancelled.
void ChooseMovementDialog::done(int r)
{
    if (!committed_)
        s_.Cancelled = -1;
    QDialog::done(r);
}

void ChooseMovementDialog::saveSetting(const QString &key, const QString &value)
{
    SaveSetting(AppName(), "KVW", key, value);
}
