/*
 * Collects the settings of one section and then hands over to the choose-movement dialog. build
 * makes and connects the widgets before load sets their opening values, since many controls write
 * into SessionState as they change. next goes through its checks in order: the date, the strata
 * levels, the movement files and then the movement itself. Cancelled in the state carries the
 * answer between windows: when a window opened from here reports going back, next clears it and
 * stays open, and done sets it for the caller unless completed_ shows that the section went
 * through.
 */
#include "setup/ui/numberoftablesdialog.h"

#include "core/appcontext.h"
#include "core/clock.h"
#include "core/prompter.h"
#include "core/settingsstore.h"
#include "core/textutil.h"
#include "engine/sectiontitle.h"
#include "engine/sessionstate.h"
#include "setup/numberoftables.h"
#include "setup/sessionoptions.h"
#include "ebu/chargerates.h"
#include "ebu/ebunumbers.h"
#include "ebu/ui/p2pcombos.h"
#include "ebu/stratify.h"
#include "ebu/ui/stratwindows.h"
#include "setup/ui/choosemovementdialog.h"
#include "setup/ui/controls.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QVBoxLayout>

namespace {
// The order carries meaning: the index plus 1 is stored as MPScale, and the entries from index 5
// on show the box for the original number of tables.
const char *kScaleNames[] = {"Club", "District (1.5 x club)", "County (2 x club)", "Regional (3 x club)",
                             "National (4 x club)", "QA (Club)", "QB (District)", "QC (County)",
                             "QD (Regional)", "QE (National)"};
// The index is stored as UserType in the session and the settings, so entries cannot be reordered
// without changing what a saved value means.
const char *kCategories[] = {"Club event", "County event", "NAL event", "EBU event"};
}  // namespace

NumberOfTablesDialog::NumberOfTablesDialog(SessionState &s, QWidget *parent) : QDialog(parent), s_(s)
{
    setObjectName("frmNew");
    setWindowTitle("Number of Tables");
    TakeMainIcon(this, parent);
    build();
    load();
}

void NumberOfTablesDialog::build()
{
    fraTables = Named(new QGroupBox("Number of tables", this), "fraTables");
    auto *tables = new QGridLayout(fraTables);
    tables->setVerticalSpacing(0);
    for (int n = 0; n < kTableOptions; ++n) {
        optTables[n] = Named(new QRadioButton(TableOptionCaption(n), fraTables), Indexed("optTables", n));
        // Whole numbers run down the first column, half tables beside them.
        tables->addWidget(optTables[n], n / 2, n % 2);
        connect(optTables[n], &QRadioButton::toggled, this, [this, n](bool on) {
            if (on)
                ChooseTableOption(s_, n);
        });
    }

    fraSession = Named(new QGroupBox("Session", this), "fraSession");
    auto *session = new QVBoxLayout(fraSession);
    optSession[0] = Named(new QRadioButton("Evening", fraSession), Indexed("optSession", 0));
    optSession[1] = Named(new QRadioButton("Afternoon", fraSession), Indexed("optSession", 1));
    for (int i = 0; i < 2; ++i) {
        session->addWidget(optSession[i]);
        connect(optSession[i], &QRadioButton::toggled, this, [this, i](bool on) {
            // Evening (0) gives 2 and Afternoon (1) gives 1; load turns the same values back into
            // buttons.
            if (on)
                s_.SessionTime = 2 - i;
        });
    }

    lblDate = Named(new QLabel("Date", this), "lblDate");
    txtDate = Named(new QLineEdit(this), "txtDate");
    txtDate->installEventFilter(this);

    fraMP = Named(new QGroupBox("Master Points awarded?", this), "fraMP");
    auto *mp = new QVBoxLayout(fraMP);
    optMPaward[0] = Named(new QRadioButton("Award master points", fraMP), Indexed("optMPaward", 0));
    optMPaward[1] = Named(new QRadioButton("No master points", fraMP), Indexed("optMPaward", 1));
    cmbScale = Named(new QComboBox(fraMP), "cmbScale");
    chkStrat = Named(new QCheckBox("Use stratification", fraMP), "chkStrat");
    fraP2P = Named(new QGroupBox("P2P charge rate", fraMP), "fraP2P");
    auto *p2p = new QVBoxLayout(fraP2P);
    cmbAllowed = Named(new QComboBox(fraP2P), "cmbAllowed");
    cmbP2PChargeRates = Named(new QComboBox(fraP2P), "cmbP2PChargeRates");
    lblP2PChargeRates = Named(new QLabel(fraP2P), "lblP2PChargeRates");
    lblP2PChargeRates->setWordWrap(true);
    p2p->addWidget(cmbAllowed);
    p2p->addWidget(cmbP2PChargeRates);
    p2p->addWidget(lblP2PChargeRates);
    fraQF = Named(new QGroupBox("Original no. of tables (if qualifinal)", fraMP), "fraQF");
    cmbQF = Named(new QComboBox(fraQF), "cmbQF");
    (new QVBoxLayout(fraQF))->addWidget(cmbQF);
    fraQF->hide();
    mp->addWidget(optMPaward[0]);
    mp->addWidget(optMPaward[1]);
    mp->addWidget(cmbScale);
    mp->addWidget(chkStrat);
    mp->addWidget(fraP2P);
    mp->addWidget(fraQF);
    for (int i = 0; i < 2; ++i)
        connect(optMPaward[i], &QRadioButton::toggled, this, [this, i](bool on) {
            if (!on)
                return;
            s_.ShowMPs = i == 0 ? -1 : 0;
            cmbScale->setVisible(i == 0);
            chkStrat->setVisible(i == 0);
        });
    connect(cmbScale, &QComboBox::currentIndexChanged, this, [this](int i) { fraQF->setVisible(i > 4); });
    connect(chkStrat, &QCheckBox::toggled, this, [this](bool on) { s_.Stratified = on ? -1 : 0; });
    // activated fires only for the user's own choice, so load sets the index without a signal and
    // calls categoryChosen itself.
    connect(cmbAllowed, &QComboBox::activated, this, &NumberOfTablesDialog::categoryChosen);
    connect(cmbP2PChargeRates, &QComboBox::currentIndexChanged, this, [this](int i) {
        const QStringList &descriptions = TheChargeRates().ChargeRateList;
        lblP2PChargeRates->setText(i >= 0 && i < descriptions.size() ? descriptions[i] : QString());
    });

    lblSection = Named(new QLabel(this), "lblSection");
    lblSection->hide();
    Shape1 = Named(new QFrame(this), "Shape1");
    Shape1->setFixedSize(24, 24);
    Shape1->setAutoFillBackground(true);
    Shape1->hide();

    cmdOK = Named(new QPushButton("Next >", this), "cmdOK");
    cmdOK->setDefault(true);
    cmdCancel = Named(new QPushButton("< Back", this), "cmdCancel");
    cmdCancel->setAutoDefault(false);
    connect(cmdOK, &QPushButton::clicked, this, &NumberOfTablesDialog::next);
    connect(cmdCancel, &QPushButton::clicked, this, [this] {
        s_.Cancelled = -1;
        reject();
    });

    auto *right = new QVBoxLayout;
    auto *sectionRow = new QHBoxLayout;
    sectionRow->addWidget(Shape1);
    sectionRow->addWidget(lblSection, 1);
    right->addLayout(sectionRow);
    right->addWidget(fraSession);
    auto *dateRow = new QHBoxLayout;
    dateRow->addWidget(lblDate);
    dateRow->addWidget(txtDate, 1);
    right->addLayout(dateRow);
    right->addWidget(fraMP);
    right->addStretch(1);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(cmdCancel);
    buttons->addWidget(cmdOK);
    right->addLayout(buttons);
    auto *top = new QHBoxLayout(this);
    top->addWidget(fraTables);
    top->addLayout(right, 1);
}

// Puts the opening values in the widgets and in s_. A one-session event takes its date and time
// here, and its master-point settings if the club is affiliated; in a two-session event
// SessionTime is fixed at 2 and both of those frames are hidden.
void NumberOfTablesDialog::load()
{
    const ClubOptions &club = Options();
    completed_ = false;
    for (int n = 0; n < kTableOptions; ++n)
        optTables[n]->setEnabled(s_.CurSession != 2 || TableOptionAllowed(n, s_.TablesLeft));
    optTables[0]->setChecked(true);
    // Called as well as checking the button, so the state holds option 0 even if the button raised
    // no signal.
    ChooseTableOption(s_, 0);

    const QDateTime now = App().clock ? App().clock->now() : QDateTime::currentDateTime();
    if (s_.NumSessions == 1) {
        if (s_.DateKnown)
            fraSession->setEnabled(false);
        // Must come before the buttons are set, as they are chosen from the SessionTime it leaves.
        TakeSessionDateAndTime(s_, now, club);
        if (s_.SessionTime == 1)
            optSession[1]->setChecked(true);
        else if (s_.SessionTime == 2)
            optSession[0]->setChecked(true);
        s_.Stratified = club.AssumeStrat ? -1 : 0;
        if (club.Affiliated) {
            chkStrat->setChecked(s_.Stratified != 0);
            // The dialog opens on awarding master points, and ShowMPs says so.
            optMPaward[0]->setChecked(true);
            s_.ShowMPs = -1;
        } else {
            fraMP->hide();
            s_.ShowMPs = 0;
        }
    } else {
        s_.SessionTime = 2;
        fraSession->hide();
        fraMP->hide();
        // Session 1 of a two-session event is set up on the event's date,
        // chosen when the event was started; the clock's only without one.
        if (s_.CurSection == 1 && s_.CurSession == 1 && !s_.SessionDate.isValid())
            s_.SessionDate = now.date();
    }
    if (s_.CurSection >= 0 && s_.CurSection <= 26) {
        s_.SectionHandiDone[s_.CurSection] = 0;
        s_.SectionStratified[s_.CurSection] = 0;
    }
    if (club.Affiliated && s_.NumSessions == 1) {
        for (const char *name : kScaleNames)
            cmbScale->addItem(QString::fromLatin1(name));
        for (const char *name : kCategories)
            cmbAllowed->addItem(QString::fromLatin1(name));
        // A stored category outside 0 to 3 falls back to 0, "Club event".
        const int category = s_.UserType >= 0 && s_.UserType <= 3 ? s_.UserType : 0;
        cmbAllowed->setCurrentIndex(category);
        categoryChosen(category);
    }
    txtDate->setText(FormatDate(s_.SessionDate, "d mmmm yyyy"));
    // The date is open to change only in session 1, and only when it is not already known.
    txtDate->setEnabled(!(s_.CurSession > 1 || s_.DateKnown));
}

// Adds the section's name and colour once there is more than one section. A section without a
// valid colour gets a black square.
void NumberOfTablesDialog::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (s_.NumSections < 2 || s_.CurSection < 0 || s_.CurSection > 26)
        return;
    const QString name = s_.SectionName[s_.CurSection];
    setWindowTitle("Number of Tables - " + SectionTitle(name) + ".");
    QPalette pal = Shape1->palette();
    pal.setColor(QPalette::Window, s_.SectionColour[s_.CurSection].isValid() ? s_.SectionColour[s_.CurSection]
                                                                             : QColor(Qt::black));
    Shape1->setPalette(pal);
    Shape1->show();
    lblSection->setText(SectionTitle(name));
    lblSection->show();
}

void NumberOfTablesDialog::categoryChosen(int index)
{
    s_.UserType = index;
    SaveSetting(AppName(), "P2P", "UserType", QString::number(index));
    SetP2PCombos(true, this, index, s_);
}

// The session date changes only when the box holds a valid one. False also comes back while a
// message is up, because CheckDateBox then returns nothing.
bool NumberOfTablesDialog::leaveDate()
{
    const auto d = CheckDateBox(txtDate, s_.SessionDate, checking_);
    if (!d)
        return false;
    s_.SessionDate = *d;
    return true;
}

bool NumberOfTablesDialog::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == txtDate) {
        if (event->type() == QEvent::FocusOut && txtDate->isEnabled())
            leaveDate();
        else if (event->type() == QEvent::FocusIn)
            QTimer::singleShot(0, txtDate, [this] { txtDate->selectAll(); });
    }
    return QDialog::eventFilter(watched, event);
}

// Each early return leaves the dialog open with its settings in place, so the user can correct
// them and press Next again.
void NumberOfTablesDialog::next()
{
    auto tell = [](const QString &text) {
        if (App().prompter)
            App().prompter->message(text, Buttons::OK);
    };
    if (txtDate->hasFocus() && txtDate->isEnabled() && !leaveDate())
        return;
    const ClubOptions &club = Options();
    // The levels are the event's: chosen with its first section and kept by
    // every later section and session. The club's defaults are offered only
    // where the event has none yet, and then in the levels window.
    const bool firstOfEvent = s_.NumSessions == 1 ? s_.CurSection <= 1 : s_.CurSection == 1 && s_.CurSession == 1;
    bool eventLevels = false;
    if (s_.Stratified) {
        const QString refusal = StrataRefusal(s_, RankCodesFileFound());
        if (!refusal.isEmpty()) {
            tell(refusal);
            return;
        }
        // Levels taken from the event replace the defaults. Section 1 of session 2 counts as a
        // later section here, since only section 1 of session 1 starts a two-session event.
        eventLevels = !firstOfEvent && TakeEventStrata(s_);
        if (!eventLevels)
            LoadDefaultStrata(s_, club);
    }
    const QString noMovements = MovementsRefusal(MovementFilesExist());
    if (!noMovements.isEmpty()) {
        tell(noMovements);
        return;
    }
    s_.UseEBU = SessionUsesEBU(s_) ? -1 : 0;
    if (!s_.ShowMPs)
        s_.Stratified = 0;
    // A one-session event shows the window for every stratified section, even when the event's
    // levels have been taken over. A two-session event shows it only when no levels were found.
    if (s_.Stratified && (s_.NumSessions == 1 || !eventLevels)) {
        {
            StratLevelsWindow strata(s_, this);
            strata.exec();
        }
        // The window may have turned stratification off, and the check box has to agree.
        chkStrat->setChecked(s_.Stratified != 0);
        if (s_.Cancelled) {
            s_.Cancelled = 0;
            return;
        }
    }
    if (s_.NumSessions == 1) {
        // Adds 1 to the index: "Club" gives 1 and "QA (Club)" gives 6. A combo never filled has
        // index -1, so MPScale becomes 0.
        s_.MPScale = cmbScale->currentIndex() + 1;
        s_.QFTables = cmbQF->currentIndex() < 0 ? 0 : cmbQF->currentIndex();
        // The code is the first two characters of the entry; without a choice the earlier
        // ChargeCode stays.
        if (cmbP2PChargeRates->currentIndex() >= 0)
            s_.ChargeCode = cmbP2PChargeRates->currentText().left(2);
    }
    // A flag left by a window closed earlier must not read as going back.
    s_.Cancelled = 0;
    {
        ChooseMovementDialog dlg(s_, this);
        dlg.exec();
    }
    if (s_.Cancelled) {
        s_.Cancelled = 0;
        return;
    }
    // Set before accept, which calls done, where it decides whether the outcome counts as going
    // back.
    completed_ = true;
    accept();
}

// Escape and the window's close button also end here, by way of reject, so every way out except a
// finished next reads as going back.
void NumberOfTablesDialog::done(int r)
{
    if (!completed_)
        s_.Cancelled = -1;
    QDialog::done(r);
}
