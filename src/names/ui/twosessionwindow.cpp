// The two-session window.
#include "names/ui/twosessionwindow.h"

#include "core/appcontext.h"
#include "core/prompter.h"
#include "core/scoretables.h"
#include "core/settingsstore.h"
#include "core/utilities.h"
#include "ebu/chargerates.h"
#include "ebu/ebunumbers.h"
#include "engine/enginehooks.h"
#include "engine/resultsfile.h"
#include "engine/sessionlock.h"
#include "engine/sessionstate.h"
#include "names/nameshooks.h"
#include "names/twosession.h"
#include "names/twosessionevent.h"
#include "names/ui/fittotext.h"
#include "names/ui/sess2pairswindow.h"
#include "names/ui/startpositions.h"
#include "platform/printlayout.h"
#include "setup/deletesession.h"
#include "setup/sections.h"
#include "setup/setuphooks.h"
#include "traveller/travellerhooks.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

namespace {

// Runs the window from which both sessions of an event are set up, scored, combined, printed and
// deleted. build makes and wires the controls, load fills the lists, and activate refreshes the
// buttons and boxes from the session each time the window shows or a session or the combined
// results have been visited. The commands store the options first with StoreEventSettings, then
// move CurSession and CurSection before loading files, since the state holds one session at a
// time. Flags in the session are -1 for on and 0 for off. However the window is closed, leave
// stores the options once.
constexpr int kTwip = 15;  // twips of the design to pixels
// Each measure is divided on its own and rounded down: At(120, 120, 3015, 375) is 8, 8, 201, 25.
QRect At(int left, int top, int width, int height)
{
    return QRect(left / kTwip, top / kTwip, width / kTwip, height / kTwip);
}

// The parent given here owns the control, and the position is relative to it.
template <typename T>
T *Make(QWidget *parent, const QString &name, const QRect &where)
{
    auto *w = new T(parent);
    w->setObjectName(name);
    w->setGeometry(where);
    return w;
}

QPushButton *Button(QWidget *parent, const QString &name, const QString &text, const QRect &where)
{
    auto *b = Make<QPushButton>(parent, name, where);
    b->setText(text);
    // A dialog's push buttons are otherwise automatic defaults, and Enter in the pairs box would
    // press one of them.
    b->setAutoDefault(false);
    return b;
}

}  // namespace

// build comes before load because load fills the lists build made and relies on their signals
// being connected.
TwoSessionWindow::TwoSessionWindow(SessionState &s, QWidget *parent) : QDialog(parent), s_(s)
{
    setObjectName(QStringLiteral("frmTwoSess"));
    setWindowTitle(QStringLiteral("Two Session"));
    setWindowFlag(Qt::WindowMinimizeButtonHint, false);
    if (parent)
        setWindowIcon(parent->windowIcon());
    build();
    load();
}

bool TwoSessionWindow::affiliated() const
{
    return Options().Affiliated == -1;
}

void TwoSessionWindow::build()
{
    resize(7500 / kTwip, 6585 / kTwip);
    // The window's bold font is inherited by the controls, so the ones meant to be plain are set
    // back further down. The two outer frames are left out of that and keep bold titles.
    QFont bold = font();
    bold.setBold(true);
    setFont(bold);
    QFont plain = font();
    plain.setBold(false);

    cmdPrintStart[0] = Button(this, "cmdPrintStart(0)", "Print Start Positions for Session 1", At(120, 120, 3015, 375));
    cmdPrintStart[1] = Button(this, "cmdPrintStart(1)", "Print Start Positions for Session 2", At(120, 720, 3015, 375));
    cmdDelete = Button(this, "cmdDelete", "Delete Session 2", At(120, 1320, 3015, 375));
    fraQuali = Make<QGroupBox>(this, "fraQuali", At(120, 1800, 3015, 1215));
    fraQuali->setTitle("Quali-final");
    chkQualiFinal = Make<QCheckBox>(fraQuali, "chkQualiFinal", At(120, 240, 1500, 375));
    chkQualiFinal->setText("Quali-final");
    txtnpairs = Make<QLineEdit>(fraQuali, "txtnpairs", At(120, 720, 495, 285));
    txtnpairs->setMaxLength(2);
    // Shown by chkQualiFinalClick while the quali-final is on.
    txtnpairs->setVisible(false);
    txtnpairs->installEventFilter(this);
    lblnpairs = Make<QLabel>(fraQuali, "lblnpairs", At(720, 720, 1335, 255));
    lblnpairs->setText("pairs in the final");
    lblnpairs->setVisible(false);
    cmdSession[0] = Button(this, "cmdSession(0)", "Session 1", At(3480, 120, 1215, 375));
    cmdSession[1] = Button(this, "cmdSession(1)", "Session 2", At(3480, 720, 1215, 375));
    cmdCombine = Button(this, "cmdCombine", "Combined", At(3480, 1320, 1215, 375));
    cmdCancel = Button(this, "cmdCancel", "Close", At(3480, 1920, 1215, 375));

    fraMP = Make<QGroupBox>(this, "fraMP", At(120, 3120, 7215, 2535));
    fraMP->setTitle("Master Points");
    chkBlack = Make<QCheckBox>(fraMP, "chkBlack", At(120, 240, 2460, 255));
    chkBlack->setText("Show Master Points Awards");
    cmbScale = Make<QComboBox>(fraMP, "cmbScale", At(120, 600, 2655, 315));
    cmbScale->setVisible(false);
    chkStrat = Make<QCheckBox>(fraMP, "chkStrat", At(120, 1080, 2100, 375));
    chkStrat->setText("Use stratification");
    fraQF = Make<QGroupBox>(fraMP, "fraQF", At(120, 1560, 2535, 735));
    fraQF->setTitle("Original no. of tables (if qualifinal)");
    fraQF->setVisible(false);
    cmbQF = Make<QComboBox>(fraQF, "cmbQF", At(120, 240, 2175, 315));
    Frame1 = Make<QGroupBox>(fraMP, "Frame1", At(2880, 600, 4335, 1695));
    Frame1->setTitle("P2P charge rate");
    cmbP2PChargeRates = Make<QComboBox>(Frame1, "cmbP2PChargeRates", At(120, 360, 4095, 315));
    lblP2PChargeRates = Make<QLabel>(Frame1, "lblP2PChargeRates", At(120, 720, 4095, 855));
    lblP2PChargeRates->setFrameShape(QFrame::Box);
    lblP2PChargeRates->setWordWrap(true);
    for (QWidget *w : std::initializer_list<QWidget *>{fraQuali, fraMP})
        for (QWidget *child : w->findChildren<QWidget *>())
            child->setFont(plain);
    for (QWidget *w : std::initializer_list<QWidget *>{cmdPrintStart[0], cmdPrintStart[1], cmdDelete, cmdSession[0],
                                                        cmdSession[1], cmdCombine, cmdCancel})
        w->setFont(plain);

    fraDelete = Make<QGroupBox>(this, "fraDelete", At(120, 120, 6015, 5055));
    fraDelete->setTitle("Delete a session");
    fraDelete->setVisible(false);
    QFont big = plain;
    big.setPointSizeF(9.75);
    big.setBold(true);
    lblDelete = Make<QLabel>(fraDelete, "lblDelete", At(240, 360, 5600, 300));
    lblDelete->setText("The following files will be sent to the Recycle bin");
    lblDelete->setFont(big);
    lstDelete = Make<QListWidget>(fraDelete, "lstDelete", At(240, 720, 4815, 2010));
    lblFolder = Make<QLabel>(fraDelete, "lblFolder", At(240, 2880, 4815, 855));
    lblFolder->setFrameShape(QFrame::Box);
    lblFolder->setWordWrap(true);
    cmdDelOK = Button(fraDelete, "cmdDelOK", "OK", At(1200, 3960, 1215, 375));
    cmdDelCancel = Button(fraDelete, "cmdDelCancel", "Cancel", At(2640, 3960, 1215, 375));
    lblWait = Make<QLabel>(fraDelete, "lblWait", At(240, 4440, 5600, 400));
    lblWait->setText("Please wait whilst the files are sent to the Recycle bin");
    lblWait->setFont(big);
    lblWait->setFrameShape(QFrame::Box);
    lblWait->setVisible(false);

    // The design's sizes were made for a smaller font than the controls are
    // painted with: each keeps its place and grows to its whole text. The
    // delete frame grows to its widest line; the charge rate moves right of
    // the original tables' frame, and the window widens to hold what moved.
    namesui::GrowAllToText(this);
    // right() is the last pixel inside a rectangle, hence the + 1. With lblWait at x = 16 and
    // grown to 420 wide, its edge is 436, and the same 16 on the right makes the frame 452, more
    // than its designed 401.
    fraDelete->resize(std::max(fraDelete->width(), lblWait->geometry().right() + 1 + lblWait->x()),
                      fraDelete->height());
    const int gap = At(225, 0, 0, 0).left();  // the design's gap between the two frames
    // Measured before Frame1 moves, so the same margin can be put back to its right afterwards. At
    // the design's sizes it is 481 - (192 + 289) = 0.
    const int rightMargin = fraMP->width() - (Frame1->geometry().right() + 1);
    Frame1->move(std::max(Frame1->x(), fraQF->geometry().right() + 1 + gap), Frame1->y());
    fraMP->resize(std::max(fraMP->width(), Frame1->geometry().right() + 1 + rightMargin), fraMP->height());
    const int widest = std::max(fraMP->geometry().right(), fraDelete->geometry().right()) + 1;
    // The left margin is repeated on the right. At the design's sizes 8 + 481 + 8 = 497 is under
    // the window's 500, so it widens just when something grew.
    resize(std::max(width(), widest + fraMP->x()), height());
    // The delete frame is shown over the window's commands, which must not
    // show through it.
    fraDelete->setAutoFillBackground(true);

    // toggled also fires when code changes the box, so activate's setChecked calls run these
    // handlers too, but not when the box already has that state.
    connect(chkBlack, &QCheckBox::toggled, this, &TwoSessionWindow::chkBlackClick);
    connect(chkQualiFinal, &QCheckBox::toggled, this, &TwoSessionWindow::chkQualiFinalClick);
    // Told when the director ticks the box, not each time the window shows
    // the box as the event has it.
    connect(chkQualiFinal, &QCheckBox::clicked, this, [this](bool on) {
        if (on)
            tellFinalShortfall();
    });
    connect(chkStrat, &QCheckBox::toggled, this, &TwoSessionWindow::chkStratClick);
    connect(cmbScale, &QComboBox::currentIndexChanged, this, &TwoSessionWindow::cmbScaleClick);
    connect(cmbP2PChargeRates, &QComboBox::currentIndexChanged, this, &TwoSessionWindow::chargeRateChanged);
    for (int i = 0; i < 2; ++i) {
        // The index is captured by value; the loop variable is gone by the time a button is
        // pressed.
        connect(cmdSession[i], &QPushButton::clicked, this, [this, i] { cmdSessionClick(i); });
        connect(cmdPrintStart[i], &QPushButton::clicked, this, [this, i] { cmdPrintStartClick(i); });
    }
    connect(cmdCombine, &QPushButton::clicked, this, &TwoSessionWindow::cmdCombineClick);
    connect(cmdDelete, &QPushButton::clicked, this, &TwoSessionWindow::cmdDeleteClick);
    connect(cmdDelOK, &QPushButton::clicked, this, &TwoSessionWindow::cmdDelOKClick);
    connect(cmdDelCancel, &QPushButton::clicked, this, &TwoSessionWindow::cmdDelCancelClick);
    connect(cmdCancel, &QPushButton::clicked, this, &TwoSessionWindow::cmdCancelClick);
}

// Without affiliation it stops after the scale names, leaving the charge-rate and table lists
// empty; StoreEventSettings then takes those values from the session instead.
void TwoSessionWindow::load()
{
    closeAllowed_ = true;
    cmbScale->clear();
    for (int i = 1; i <= 10; ++i)
        cmbScale->addItem(ScaleNames(i));
    if (!affiliated()) {
        fraMP->setVisible(false);
        s_.ShowMPs = 0;
        return;
    }
    selectScale();
    // Called directly because adding the first item already made index 0 current: for scale 1
    // selectScale changes nothing and no signal comes.
    cmbScaleClick();
    if (s_.ChargeCode.isEmpty())
        s_.ChargeCode = QStringLiteral("10");
    const ChargeRatesTable &rates = TheChargeRates();
    int selected = 0;
    const QString code = s_.ChargeCode;
    // Adding the first item to an empty list selects it, which would show a description too early.
    // Signals stay blocked until the index is put back to -1; then choosing `selected` is a real
    // change even when it is 0, and chargeRateChanged runs once.
    cmbP2PChargeRates->blockSignals(true);
    // Only the rates the EBU file allows are offered.
    rateRows_ = OfferedChargeRates();
    for (int line = 0; line < rateRows_.size(); ++line) {
        // rateRows_ turns a place in the list into a row of the rates table. If it held 0, 3, 5,
        // the second item would be table row 3. A stored code that is not offered leaves the first
        // item selected.
        const ChargeRate &r = rates.ChargeRates[rateRows_[line]];
        cmbP2PChargeRates->addItem(r.code + QStringLiteral(" : ") + r.shortName);
        if (r.code == code)
            selected = line;
    }
    cmbP2PChargeRates->setCurrentIndex(-1);
    cmbP2PChargeRates->blockSignals(false);
    if (cmbP2PChargeRates->count() > 0)
        cmbP2PChargeRates->setCurrentIndex(selected);
    // With "unused" at index 0, the index of each later item equals its number of tables, so
    // QFTables serves as the index directly.
    cmbQF->addItem(QStringLiteral("unused"));
    for (int n = 1; n <= 100; ++n)
        cmbQF->addItem(QString::number(n));
    cmbQF->setCurrentIndex(std::clamp(s_.QFTables, 0, 100));
}

// Shows the event's scale, taking the first when the stored one is out of range.
void TwoSessionWindow::selectScale()
{
    if (s_.MPScale < 1 || s_.MPScale > 10)
        s_.MPScale = 1;
    // Scales count from 1 and list places from 0, so scale 5 is index 4.
    cmbScale->setCurrentIndex(s_.MPScale - 1);
}

void TwoSessionWindow::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    activate();
}

// Session 2 can be opened once session 1 is set up; printing its start positions, deleting it and
// combining need session 2 itself. Run again after a session has been visited, since that may have
// changed what is set up.
void TwoSessionWindow::activate()
{
    const bool one = s_.SessionSetUp[1] != 0;
    const bool two = s_.SessionSetUp[2] != 0;
    cmdSession[1]->setEnabled(one);
    cmdPrintStart[0]->setEnabled(one);
    cmdPrintStart[1]->setEnabled(two);
    cmdDelete->setEnabled(two);
    cmdCombine->setEnabled(two);
    cmdSession[0]->setEnabled(true);
    cmdCancel->setEnabled(true);
    // Changing the box runs chkQualiFinalClick, which shows the pairs box and writes the flag
    // back. If the box already agrees no handler runs, so the Combined button's visibility is set
    // separately below.
    chkQualiFinal->setChecked(s_.QualiFinal == -1);
    cmdCombine->setVisible(s_.QualiFinal != -1);
    fraDelete->move(At(120, 120, 0, 0).topLeft());
    if (affiliated()) {
        // The awards are shown by default; a choice the user made stands.
        if (!activatedOnce_)
            s_.ShowMPs = -1;
        chkStrat->setChecked(s_.Stratified != 0);
    } else {
        fraMP->setVisible(false);
        s_.ShowMPs = 0;
    }
    activatedOnce_ = true;
    chkBlack->setChecked(s_.ShowMPs != 0);
    // Set here as well as in chkBlackClick, which does not run when the box was already in this
    // state.
    cmbScale->setVisible(s_.ShowMPs != 0);
    selectScale();
}

void TwoSessionWindow::chkBlackClick()
{
    s_.ShowMPs = chkBlack->isChecked() ? -1 : 0;
    cmbScale->setVisible(s_.ShowMPs != 0);
    selectScale();
}

void TwoSessionWindow::chkQualiFinalClick()
{
    s_.QualiFinal = chkQualiFinal->isChecked() ? -1 : 0;
    cmdCombine->setVisible(s_.QualiFinal != -1);
    txtnpairs->setVisible(s_.QualiFinal != 0);
    lblnpairs->setVisible(s_.QualiFinal != 0);
    if (s_.QualiFinal) {
        // A count of 0 means none was chosen yet, and the box starts from 14. A count already
        // stored is kept when the quali-final is switched off and on again.
        if (s_.FinalPairs == 0)
            s_.FinalPairs = 14;
        txtnpairs->setText(QString::number(s_.FinalPairs));
    }
}

// Silent when there is no shortfall text. It is asked at the moments the answer can change: the
// box ticked by hand, a new number of pairs, and session 1 just set up.
void TwoSessionWindow::tellFinalShortfall()
{
    const QString shortfall = QualiFinalShortfall(s_);
    if (!shortfall.isEmpty())
        App().prompter->message(shortfall, Buttons::OK, Icon::Warning);
}

void TwoSessionWindow::cmbScaleClick()
{
    // Index 5 is scale 6, so the original number of tables is asked for from scale 6 upwards.
    fraQF->setVisible(cmbScale->currentIndex() > 4);
}

void TwoSessionWindow::chkStratClick()
{
    s_.Stratified = chkStrat->isChecked() ? -1 : 0;
}

void TwoSessionWindow::chargeRateChanged()
{
    const int p = cmbP2PChargeRates->currentIndex();
    const ChargeRatesTable &rates = TheChargeRates();
    // With nothing selected the index is -1 and the description is cleared.
    lblP2PChargeRates->setText(p >= 0 && p < rateRows_.size() ? rates.ChargeRates[rateRows_[p]].description
                                                              : QString());
}

// Runs as the pairs box loses the focus. A refused number leaves FinalPairs as it was and brings
// the focus back; an accepted one reports a shortfall if it differs from the stored number.
bool TwoSessionWindow::txtnpairsValidate()
{
    if (validating_)
        return true;
    const auto n = FinalPairsValue(txtnpairs->text());
    if (!n) {
        // The message and the return of the focus can make the box lose focus again. The flag
        // answers such a nested call at once, so the same message does not open on top of itself.
        validating_ = true;
        App().prompter->message(QStringLiteral("no. of pairs must be between 6 and 40"), Buttons::OK);
        txtnpairs->setFocus();
        validating_ = false;
        return false;
    }
    const bool changed = s_.FinalPairs != *n;
    s_.FinalPairs = *n;
    if (changed)
        tellFinalShortfall();
    return true;
}

bool TwoSessionWindow::eventFilter(QObject *watched, QEvent *event)
{
    // A hidden box is not checked, so switching the quali-final off cannot raise a complaint about
    // its number. The event goes on to the box in either case.
    if (watched == txtnpairs && event->type() == QEvent::FocusOut && txtnpairs->isVisible())
        txtnpairsValidate();
    return QDialog::eventFilter(watched, event);
}

// Copies the controls into one EventOptions and hands it to the free function of the same name.
// The commands that load, combine, print or delete call it first, so choices made in the window
// are in the session before the state moves to another file.
void TwoSessionWindow::StoreEventSettings()
{
    EventOptions o;
    o.qualiFinal = chkQualiFinal->isChecked();
    o.finalPairs = txtnpairs->text();
    o.showMPs = chkBlack->isChecked();
    // A list with nothing selected reports -1, which is taken as the first scale.
    o.scaleIndex = std::max(cmbScale->currentIndex(), 0);
    o.stratified = chkStrat->isChecked();
    o.qfIndex = cmbQF->currentIndex();
    o.chargeItem = cmbP2PChargeRates->currentText();
    if (!affiliated()) {
        // The hidden lists keep the session's own values.
        o.scaleIndex = std::clamp(s_.MPScale, 1, 10) - 1;
        o.qfIndex = s_.QFTables;
        o.chargeItem = s_.ChargeCode;
        o.showMPs = false;
        o.stratified = s_.Stratified != 0;
    }
    ::StoreEventSettings(s_, o);
}

void TwoSessionWindow::GetSess1Info()
{
    ::GetSess1Info(s_);
}

// The leading :: reaches the free function; inside the class the member's own name would hide it.
bool TwoSessionWindow::CheckAllNamesEntered()
{
    return ::CheckAllNamesEntered(s_);
}

// Several sections go to the sections window when one is installed. A single section, or no such
// hook, goes straight to the traveller.
void TwoSessionWindow::openTraveller()
{
    if (s_.NumSections > 1) {
        s_.SwitchSection = 0;
        if (TheNamesHooks().showMultipleSections) {
            TheNamesHooks().showMultipleSections(this);
            return;
        }
    }
    if (TheSetupHooks().openTraveller)
        TheSetupHooks().openTraveller(this);
}

// A session already set up is loaded from its file, and a failed load ends the visit. Otherwise
// the sections window sets it up first. Both ways then lead to the traveller and a refresh of this
// window.
void TwoSessionWindow::cmdSessionClick(int i)
{
    StoreEventSettings();
    s_.CurSession = i + 1;
    if (s_.CurSession == 2) {
        GetSess1Info();
        // Set again after session 1 has been read, so the steps below work on session 2 whatever
        // the reading left in CurSession.
        s_.CurSession = 2;
        s_.Sess2WithdrawnKept = {};
    }
    if (s_.SessionSetUp[s_.CurSession]) {
        // The file name is built from the current state, so section and session are settled before
        // it, and the name before the load.
        s_.CurSection = 1;
        BuildResultsFileName(s_);
        if (!LoadResultsFile(s_)) {
            activate();
            return;
        }
    } else {
        s_.NumSessions = 2;
        s_.NumSections = 1;
        // Nothing of the session loaded last (session 1 read for its pairs,
        // or the session "Old" showed) reaches this one; what the event's
        // sessions share stays, and the stratification levels are taken
        // from the event's first section when the session is set up.
        s_.StartAfresh(Afresh::Session);
        if (s_.CurSession == 2 && s_.QualiFinal)
            App().prompter->message(QStringLiteral("The first section must be the Primary Final\n"
                                                   "The other section(s) are the Secondary Final\n\n"
                                                   "I.e. you must have at least 2 sections in total"),
                                    Buttons::OK);
        // Cleared beforehand so that a set value afterwards comes from this visit. A missing hook
        // counts as a cancel, and the flag is cleared again before returning.
        s_.Cancelled = 0;
        if (TheNamesHooks().showSections)
            TheNamesHooks().showSections(this);
        else
            s_.Cancelled = -1;  // nothing can set the session up yet
        if (s_.Cancelled) {
            s_.Cancelled = 0;
            activate();
            return;
        }
        // Marked after the cancel test, so an abandoned set-up leaves the session unset. For
        // session 1 this is what lets activate enable the Session 2 button.
        s_.SessionSetUp[s_.CurSession] = -1;
        if (s_.CurSession == 1)
            tellFinalShortfall();
    }
    // Worked out anew for the session now loaded, before the traveller opens.
    s_.UseEBU = SessionUsesEBU(s_) ? -1 : 0;
    openTraveller();
    activate();
}

void TwoSessionWindow::cmdCombineClick()
{
    StoreEventSettings();
    CombineSessions(s_);
    // Cleared after combining and before the results open, so they do not count hands as loaded
    // from the session visited before.
    s_.HandsLoaded = 0;
    s_.UseEBU = SessionUsesEBU(s_) ? -1 : 0;
    if (s_.UseEBU)
        FillEBUNumbers(s_, true);
    if (TheTravellerHooks().openResults)
        TheTravellerHooks().openResults(this);
    activate();
}

// Session 2 first needs session 1's pairs, and its names must be complete before it is printed.
// The printer is asked for last, so a failed load or missing names end the command without that
// question.
void TwoSessionWindow::cmdPrintStartClick(int i)
{
    StoreEventSettings();
    if (i == 1)
        GetSess1Info();
    s_.CurSession = i + 1;
    // PrintStartSheet reads the number of sections from the state at its start, so section 1 has
    // to be the one loaded.
    s_.CurSection = 1;
    BuildResultsFileName(s_);
    if (!LoadResultsFile(s_))
        return;
    if (i == 1 && !CheckAllNamesEntered())
        return;
    PrintLayout &layout = ModPrint();
    if (!layout.ChoosePrinter(this))
        return;
    PrintStartSheet(layout, s_);
}

// Deletes nothing yet: it lists session 2's files for confirmation over the other controls. The
// state is moved to session 1, so it does not stay on the session about to go.
void TwoSessionWindow::cmdDeleteClick()
{
    StoreEventSettings();
    fraDelete->setVisible(true);
    fraDelete->raise();
    cmdDelOK->setVisible(true);
    cmdDelCancel->setVisible(true);
    lblWait->setVisible(false);
    fraQuali->setVisible(false);
    fraMP->setVisible(false);
    lstDelete->clear();
    // Fills folder_ along with the names; cmdDelOKClick joins the two again.
    lstDelete->addItems(Session2Files(s_, &folder_));
    lblFolder->setText(folder_);
    s_.CurSection = 1;
    s_.CurSession = 1;
}

// Takes the names from the list as shown, so what is sent is what the user confirmed. The buttons
// for session 2 are disabled directly, as activate is not called here.
void TwoSessionWindow::cmdDelOKClick()
{
    cmdDelOK->setVisible(false);
    cmdDelCancel->setVisible(false);
    lblWait->setVisible(true);
    // While the files are being sent, closeEvent and reject turn down attempts to close the
    // window.
    closeAllowed_ = false;
    // Paints at once. An ordinary update would wait for the event loop, and the wait message could
    // appear after the work it announces.
    repaint();
    // A file the director keeps stays where it is and the next goes on;
    // session 2 is no longer set up either way.
    SessionFilesToDelete files;
    files.folder = folder_;
    for (int i = 0; i < lstDelete->count(); ++i)
        files.names << lstDelete->item(i)->text();
    SendSessionFilesToTrash(files);
    s_.CurSection = 1;
    s_.CurSession = 1;
    s_.SessionSetUp[2] = 0;
    cmdPrintStart[1]->setEnabled(false);
    cmdCombine->setEnabled(false);
    cmdDelete->setEnabled(false);
    fraDelete->setVisible(false);
    fraQuali->setVisible(true);
    fraMP->setVisible(affiliated());
    closeAllowed_ = true;
}

void TwoSessionWindow::cmdDelCancelClick()
{
    fraDelete->setVisible(false);
    fraQuali->setVisible(true);
    // Without affiliation the master points frame was hidden from the start and must stay so.
    fraMP->setVisible(affiliated());
    s_.CurSection = 1;
    s_.CurSession = 1;
}

// One closing can arrive here twice: the close box runs closeEvent, and QDialog's own closeEvent
// calls reject. left_ lets the first call store the options and lock the session, and turns the
// second into nothing.
void TwoSessionWindow::leave()
{
    if (left_)
        return;
    left_ = true;
    StoreEventSettings();
    if (s_.LockPending > 0)
        LockSession(s_);
}

void TwoSessionWindow::cmdCancelClick()
{
    leave();
    accept();
}

void TwoSessionWindow::closeEvent(QCloseEvent *event)
{
    if (!closeAllowed_) {
        event->ignore();
        return;
    }
    // The close box leaves as "Close" does: options stored, a pending lock applied.
    leave();
    QDialog::closeEvent(event);
}

// Escape comes here without a closeEvent, so the deletion guard and leave are needed in this path
// too.
void TwoSessionWindow::reject()
{
    if (!closeAllowed_)
        return;
    leave();
    QDialog::reject();
}

// exec blocks until the window closes; the window refers to the session directly, so it must not
// outlive it.
void OpenTwoSessions(QWidget *parent)
{
    SessionState *s = App().session;
    if (!s)
        return;
    TwoSessionWindow w(*s, parent);
    w.exec();
}

// Fills two hook slots so that callers knowing just the hook tables can carry session 1 forward
// and open the pairs window. It has to run before those hooks are used.
void InstallTwoSessionHooks()
{
    TheEngineHooks().carryForward = [](SessionState &s) { CarrySession1Forward(s); };
    TheNamesHooks().openSessionTwoPairs = [](QWidget *parent) { OpenSess2Pairs(parent); };
}
