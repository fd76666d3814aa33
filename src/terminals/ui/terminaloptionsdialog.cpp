// The terminal options dialog.
#include "terminals/ui/terminaloptionsdialog.h"

#include "core/appcontext.h"
#include "core/errorreport.h"
#include "core/prompter.h"
#include "core/settingsstore.h"
#include "engine/resultsfile.h"
#include "engine/sessionstate.h"
#include "setup/setuphooks.h"
#include "setup/ui/passwordprompt.h"
#include "shell/shellhooks.h"
#include "terminals/controlsoftware.h"
#include "terminals/sessiondetails.h"
#include "terminals/terminaloptions.h"
#include "terminals/terminalstate.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTabBar>
#include <QVBoxLayout>

namespace {

// Passed to ReportError as the place of a fault. It is the same text as the dialog's object name.
const QString Place = QStringLiteral("frmBM");

// Hands back the pointer it was given, so a control can be created, named and stored in one
// expression.
template <typename T>
T *named(T *w, const char *name)
{
    w->setObjectName(QString::fromLatin1(name));
    return w;
}

// The box gets its parent and its layout separately, because a layout does not own a widget. The
// pointer is returned for the caller to keep, since connectOptions() later binds the box to its
// option.
QCheckBox *check(QWidget *parent, QLayout *into, const char *name, const QString &caption)
{
    auto *c = named(new QCheckBox(caption, parent), name);
    into->addWidget(c);
    return c;
}

// The third argument is an output: it is overwritten with the new frame's own layout. The page
// builders pass the same variable for one frame after another, so a frame's controls must be added
// before the next call redirects it.
QGroupBox *frame(QWidget *parent, const QString &caption, QVBoxLayout *&lay)
{
    auto *f = new QGroupBox(caption, parent);
    lay = new QVBoxLayout(f);
    lay->setContentsMargins(6, 4, 6, 4);
    lay->setSpacing(2);
    return f;
}

// A row of option buttons in their own frame, named name(0), name(1), ...
void options(QWidget *parent, QLayout *into, const QString &caption, const char *name, QRadioButton **buttons,
             const QStringList &captions)
{
    // With an empty caption no frame is made, and the buttons go straight into the caller's widget
    // and layout. The array behind buttons must have room for as many entries as there are
    // captions.
    QVBoxLayout *lay = nullptr;
    QGroupBox *f = caption.isEmpty() ? nullptr : frame(parent, caption, lay);
    QWidget *holder = f ? static_cast<QWidget *>(f) : parent;
    for (int i = 0; i < captions.size(); ++i) {
        buttons[i] = new QRadioButton(captions[i], holder);
        // The number in the name is the button's position, e.g. "optEnter(1)" for the second
        // button. group() uses the same position as the button's id.
        buttons[i]->setObjectName(QStringLiteral("%1(%2)").arg(QLatin1String(name)).arg(i));
        if (f)
            lay->addWidget(buttons[i]);
        else
            into->addWidget(buttons[i]);
    }
    if (f)
        into->addWidget(f);
}

QComboBox *combo(QWidget *parent, const char *name, const QStringList &items)
{
    auto *c = named(new QComboBox(parent), name);
    c->addItems(items);
    return c;
}

// Both ends are included, and nothing is returned when from is greater than to. numbers(5, 60)
// gives 56 entries with "5" at index 0, which is why the bindings of such lists need an offset of
// 5.
QStringList numbers(int from, int to)
{
    QStringList out;
    for (int i = from; i <= to; ++i)
        out << QString::number(i);
    return out;
}

// The labels are created without a parent and get one when the row joins a layout that belongs to
// a widget. The row is returned so that a caller can append to it; whatever is appended lands to
// the right of the stretch.
QHBoxLayout *labelled(QVBoxLayout *into, const QString &before, QWidget *w, const QString &after = {})
{
    auto *row = new QHBoxLayout;
    if (!before.isEmpty())
        row->addWidget(new QLabel(before));
    row->addWidget(w);
    if (!after.isEmpty())
        row->addWidget(new QLabel(after));
    row->addStretch();
    into->addLayout(row);
    return row;
}

} // namespace

// Builds and connects the controls but fills in nothing: load() must run before the dialog is
// shown. After that t_.BMOptions is the working copy. Each option control writes its change there
// at once, and SetBMOptions() carries the record back into the controls. Three snapshots of state
// matter: atOpening_ for Cancel, undo_ for Undo and BMOptionsClub for the club defaults. The
// session and terminal state are held by reference, so both must outlive the dialog.
TerminalOptionsDialog::TerminalOptionsDialog(SessionState &s, TerminalState &t, QWidget *parent)
    : QDialog(parent), s_(s), t_(t)
{
    setObjectName("frmBM");
    setWindowTitle("Bridgemate setup");
    askPassword = [](QWidget *p, const QString &m) { return AskPassword(p, m); };
    chooseProgram = [](QWidget *p, const QString &title, const QString &start) {
        // Programs here carry no ".exe": every file is offered.
        return QFileDialog::getOpenFileName(p, title, start, QStringLiteral("Program Files (*)"), nullptr,
                                            QFileDialog::ReadOnly);
    };

    auto *outer = new QVBoxLayout(this);
    auto *top = new QHBoxLayout;
    chkBoth = named(new QCheckBox("Use both Bridgemate Pro and Bridgemate 2", this), "chkBoth");
    chkBMapp = named(new QCheckBox("Enable Bridgemate app", this), "chkBMapp");
    top->addWidget(chkBoth);
    top->addWidget(chkBMapp);
    top->addStretch();
    outer->addLayout(top);

    tabStrip = named(new QTabBar(this), "tabStrip");
    outer->addWidget(tabStrip);
    pages = new QStackedWidget(this);
    // The order is fixed: 0 is the details, 1 the options and 2 the BM2 options. tabStrip_Click()
    // picks pages by these numbers. A bare tab bar with a separate stack is used because tabs come
    // and go, so a tab's index need not match its page.
    for (int i = 0; i < 3; ++i) {
        fraStrip[i] = new QFrame(pages);
        fraStrip[i]->setObjectName(QStringLiteral("fraStrip(%1)").arg(i));
        pages->addWidget(fraStrip[i]);
    }
    outer->addWidget(pages, 1);

    // Details
    auto *details = new QVBoxLayout(fraStrip[0]);
    QFont narrow(QStringLiteral("Arial Narrow"));
    narrow.setPointSizeF(14.25);
    narrow.setBold(true);
    lblDetails = named(new QLabel("Please check the following carefully", fraStrip[0]), "lblDetails");
    lblDetails->setFont(narrow);
    lblDetails->setFrameShape(QFrame::Box);
    lblDetails->setStyleSheet(QStringLiteral("color: red"));
    lstDetails = named(new QListWidget(fraStrip[0]), "lstDetails");
    lstDetails->setFont(narrow);
    lstDetails->setSelectionMode(QAbstractItemView::NoSelection);
    details->addWidget(lblDetails);
    details->addWidget(lstDetails, 1);

    // Both builders must run before the connections below, as they create cmdBrowse and the option
    // controls that connectOptions() binds.
    buildOptionsPage(fraStrip[1]);
    buildBM2Page(fraStrip[2]);

    auto *buttons = new QHBoxLayout;
    cmdOptions = named(new QPushButton("Show Bridgemate Options", this), "cmdOptions");
    cmdUndo = named(new QPushButton("Undo Changes", this), "cmdUndo");
    cmdDefaults = named(new QPushButton("Load Club Defaults", this), "cmdDefaults");
    cmdSaveDefaults = named(new QPushButton("Save as Club Defaults", this), "cmdSaveDefaults");
    cmdOK = named(new QPushButton("OK", this), "cmdOK");
    cmdCancel = named(new QPushButton("Cancel", this), "cmdCancel");
    cmdOK->setDefault(true);
    for (QPushButton *b : {cmdOptions, cmdUndo, cmdDefaults, cmdSaveDefaults})
        buttons->addWidget(b);
    buttons->addStretch();
    buttons->addWidget(cmdOK);
    buttons->addWidget(cmdCancel);
    outer->addLayout(buttons);

    connect(cmdOK, &QPushButton::clicked, this, &TerminalOptionsDialog::cmdOK_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &TerminalOptionsDialog::cmdCancel_Click);
    connect(cmdOptions, &QPushButton::clicked, this, &TerminalOptionsDialog::cmdOptions_Click);
    connect(cmdDefaults, &QPushButton::clicked, this, &TerminalOptionsDialog::cmdDefaults_Click);
    connect(cmdSaveDefaults, &QPushButton::clicked, this, &TerminalOptionsDialog::cmdSaveDefaults_Click);
    connect(cmdUndo, &QPushButton::clicked, this, &TerminalOptionsDialog::cmdUndo_Click);
    connect(cmdBrowse, &QPushButton::clicked, this, &TerminalOptionsDialog::cmdBrowse_Click);
    connect(tabStrip, &QTabBar::currentChanged, this, [this] { tabStrip_Click(); });
    // The binding table copies the control pointers, so every control in it must exist by now.
    connectOptions();
    setWindowState(windowState() | Qt::WindowMaximized);
}

// Each frame() call points lay at a new frame, and the controls that follow go into that one. The
// frames are kept as members where load() needs to hide or retitle them.
void TerminalOptionsDialog::buildOptionsPage(QFrame *page)
{
    auto *grid = new QGridLayout(page);
    QVBoxLayout *lay = nullptr;

    fraResults = frame(page, "Results", lay);
    fraResults->setObjectName("fraResults");
    chkShowRes = check(fraResults, lay, "chkShowRes", "Show results of board just played");
    chkShowOwn = check(fraResults, lay, "chkShowOwn", "Show own result in the list");
    // "Unlimited" takes index 0 and the numbers 1 to 127 follow, so the index is itself the stored
    // value: index 20 means 20 results, and 0 means no limit.
    QStringList maxRes{"Unlimited"};
    maxRes << numbers(1, 127);
    cboMaxRes = combo(fraResults, "cboMaxRes", maxRes);
    labelled(lay, "Maximum results to show:", cboMaxRes);
    chkRepeat = check(fraResults, lay, "chkRepeat", "Allow results to be shown again");
    chkPC = check(fraResults, lay, "chkPC", "Show percentage of own result");
    chkGroupSecs = check(fraResults, lay, "chkGroupSecs", "Group all sections (show scores across the field)");
    chkNotPlayed = check(fraResults, lay, "chkNotPlayed", "Treat 'not played' as average for both sides");
    grid->addWidget(fraResults, 0, 0);

    fraEntry = frame(page, "Entry options", lay);
    fraEntry->setObjectName("fraEntry");
    chkPairNos = check(fraEntry, lay, "chkPairNos", "Enter member numbers at the start of the session");
    chkBlank = check(fraEntry, lay, "chkBlank", "Allow a blank entry");
    chkLead = check(fraEntry, lay, "chkLead", "Enter the lead");
    chkValidateLeadCard = check(fraEntry, lay, "chkValidateLeadCard", "Validate lead card against hand record");
    options(fraEntry, lay, "Enter results as:", "optEnter", optEnter, {"+, - or = (e.g. +2)", "no. of tricks won"});
    grid->addWidget(fraEntry, 0, 1);

    fraDisplay = frame(page, "Display options", lay);
    fraDisplay->setObjectName("fraDisplay");
    chkPairs = check(fraDisplay, lay, "chkPairs", "Show pair numbers at the start of each round");
    chkOrder = check(fraDisplay, lay, "chkOrder", "Warn if boards are played out of order");
    options(fraDisplay, lay, "Show suits using:", "optContract", optContract, {"Symbols", "Letters"});
    options(fraDisplay, lay, "Show scores from perspective of:", "optScores", optScores, {"North-South", "Declarer"});
    // Index 0 stands for 5 seconds here and for 1 second in cboVerify. Changing where either range
    // starts means changing the offsets in connectOptions() and SetBMOptions() too.
    cboPower = combo(fraDisplay, "cboPower", numbers(5, 60));
    labelled(lay, "Switch off display after", cboPower, "seconds");
    cboVerify = combo(fraDisplay, "cboVerify", numbers(1, 7));
    labelled(lay, "Display verification message for", cboVerify, "seconds");
    grid->addWidget(fraDisplay, 1, 0);

    fraProgram = frame(page, "Bridgemate Pro Control", lay);
    fraProgram->setObjectName("fraProgram");
    chkShutDown = check(fraProgram, lay, "chkShutDown", "Close down BCP after all tables have logged off");
    txtFileLocation = named(new QLineEdit(fraProgram), "txtFileLocation");
    cmdBrowse = named(new QPushButton("Browse", fraProgram), "cmdBrowse");
    // The Browse button is added after the row's stretch, so it sits at the right end of the row.
    labelled(lay, "Program location:", txtFileLocation)->addWidget(cmdBrowse);
    txtFileLocation->setMinimumWidth(300);
    chkStartMin = check(fraProgram, lay, "chkStartMin", "Start BCP minimized");
    chkReset = check(fraProgram, lay, "chkReset", "Reset the Bridgemates for each new session");
    grid->addWidget(fraProgram, 1, 1);
}

// The order of entries in the lists and option groups on this page is part of the stored data,
// since the position is what goes into BMOptions. New entries belong at the end, and existing ones
// must not be reordered.
void TerminalOptionsDialog::buildBM2Page(QFrame *page)
{
    auto *grid = new QGridLayout(page);
    QVBoxLayout *lay = nullptr;

    QGroupBox *f = frame(page, "Results", lay);
    cboRanking = combo(f, "cboRanking", {"Don't show ranking", "Show ranking after each round",
                                         "Show ranking at end of session only"});
    lay->addWidget(cboRanking);
    chkGameSummary = check(f, lay, "chkGameSummary", "Show summary at end of session");
    // The empty caption puts these two buttons directly in the Results frame, under the summary
    // box that enables them.
    options(f, lay, {}, "optSummaryPoints", optSummaryPoints, {"Matchpoints", "Percentage"});
    cboOverview = combo(f, "cboOverview",
                        {"frequency list, 6 lines, 1 score column", "frequency list, 6 lines, 2 score columns",
                         "frequency list, 4 lines, 1 score columns", "traveller, 6 lines, 1 score column",
                         "traveller, 6 lines, 2 score columns", "traveller, 4 lines, 1 score column"});
    labelled(lay, "Results overview:", cboOverview);
    grid->addWidget(f, 0, 0);

    f = frame(page, "Options for tournament director", lay);
    txtPINcode = named(new QLineEdit(f), "txtPINcode");
    txtPINcode->setMaxLength(4);
    labelled(lay, "Pin code to access TD menu:", txtPINcode);
    chkConfirmNP = check(f, lay, "chkConfirmNP", "Confirm entry of No Play by TD pin code");
    chkNewPin = check(f, lay, "chkNewPin", "Create new pin code each session");
    chkTDcall = check(f, lay, "chkTDcall", "Allow TD calls from Bridgemate");
    grid->addWidget(f, 0, 1);

    f = frame(page, "Display", lay);
    chkRemainingBoards = check(f, lay, "chkRemainingBoards", "Show remaining no. of boards to be played in the round");
    chkNextSeatings = check(f, lay, "chkNextSeatings", "Show seating for next round");
    chkScoreRecap = check(f, lay, "chkScoreRecap", "Let players retrieve their scores");
    chkScoreCorrection = check(f, lay, "chkScoreCorrection", "Let players correct their scores in the current round");
    chkAutoShowScoreRecap = check(f, lay, "chkAutoShowScoreRecap", "Show scores automatically at the end of round");
    chkAutoBoardNumber = check(f, lay, "chkAutoBoardNumber", "Automatic input of board no. in the entry screen");
    chkFirstBoardManually = check(f, lay, "chkFirstBoardManually", "Enter first board in round manually");
    chkResetFunctionKey = check(f, lay, "chkResetFunctionKey", "Enable RESET function key");
    // Spans two grid rows, beside the column of smaller frames that starts in the same row.
    grid->addWidget(f, 1, 0, 2, 1);

    auto *right = new QVBoxLayout;
    options(page, right, "Pair number entry as part of declarer", "optPairNumberEntry", optPairNumberEntry,
            {"No pair no., just direction of declarer - e.g. N", "Optional pair no. (e.g. either N or 3 N)",
             "Pair no. required - e.g. 3 N (pair no. and direction)"});
    options(page, right, "Player names", "optShowPlayerNames", optShowPlayerNames,
            {"Don't show names", "Show names at beginning of each round", "Show names at first round only"});
    f = frame(page, "Hand records", lay);
    chkViewHandrecord = check(f, lay, "chkViewHandrecord", "View hand records");
    chkEnterHandrecord = check(f, lay, "chkEnterHandrecord", "Enter hand records at end of round");
    right->addWidget(f);
    grid->addLayout(right, 1, 1);
}

// Binds a set of option buttons to one integer field, with the button's position as the stored
// value. The binding is also recorded in groups_, so that SetBMOptions() can go the other way and
// find the button for a value.
QButtonGroup *TerminalOptionsDialog::group(QRadioButton *const *buttons, int count, int BMOptionsRec::*field)
{
    auto *g = new QButtonGroup(this);
    for (int i = 0; i < count; ++i)
        g->addButton(buttons[i], i);
    groups_.push_back({g, field});
    connect(g, &QButtonGroup::idToggled, this, [this, field](int id, bool on) {
        // Choosing another button raises this signal twice, once for the button going off and once
        // for the one coming on. Just the second carries the new value.
        if (!on)
            return;
        changed();
        t_.BMOptions.*field = id;
        applyEnabling();
    });
    return g;
}

void TerminalOptionsDialog::connectOptions()
{
    using R = BMOptionsRec;
    // One table serves both directions: the loop below uses it to write a tick into its field, and
    // SetBMOptions() uses it to set the tick from the field. A new check box option needs a
    // control and one entry here. The last value is true where the box says the opposite of the
    // field.
    checks_ = {
        {chkShowRes, &R::ShowResults, false},     {chkShowOwn, &R::ShowOwnResult, false},
        {chkRepeat, &R::RepeatResults, false},    {chkPC, &R::ShowPercentage, false},
        {chkGroupSecs, &R::GroupSections, false}, {chkPairNos, &R::MemberNumbers, false},
        {chkBlank, &R::MemberNumbersNoBlankEntry, true}, {chkLead, &R::LeadCard, false},
        {chkPairs, &R::ShowPairNumbers, false},   {chkOrder, &R::BoardOrderVerification, false},
        {chkNotPlayed, &R::TreatNotPlayedAsAverage, false}, {chkShutDown, &R::AutoShutDownBPC, false},
        {chkStartMin, &R::StartMinimized, false}, {chkReset, &R::ResetBridgemates, false},
        {chkAutoBoardNumber, &R::BM2AutoBoardNumber, false},
        {chkFirstBoardManually, &R::BM2FirstBoardManually, false},
        {chkValidateLeadCard, &R::BM2ValidateLeadCard, false}, {chkConfirmNP, &R::BM2ConfirmNP, false},
        {chkNextSeatings, &R::BM2NextSeatings, false}, {chkGameSummary, &R::BM2GameSummary, false},
        {chkRemainingBoards, &R::BM2RemainingBoards, false}, {chkScoreCorrection, &R::BM2ScoreCorrection, false},
        {chkScoreRecap, &R::BM2ScoreRecap, false}, {chkAutoShowScoreRecap, &R::BM2AutoShowScoreRecap, false},
        {chkNewPin, &R::BM2NewPin, false},        {chkTDcall, &R::BM2TDCall, false},
        {chkResetFunctionKey, &R::BM2ResetFunctionKey, false},
        {chkViewHandrecord, &R::BM2ViewHandrecord, false}, {chkEnterHandrecord, &R::BM2EnterHandrecord, false},
    };
    for (const CheckBinding &b : checks_) {
        // The binding is captured by value, so the handler does not depend on where checks_ keeps
        // its elements.
        connect(b.box, &QCheckBox::toggled, this, [this, b](bool on) {
            changed();
            // Options are stored as -1 for on and 0 for off. For an ordinary box a tick gives true
            // != false, so -1. For chkBlank, which is inverted, a tick gives true != true, so 0,
            // and clearing it gives -1.
            t_.BMOptions.*b.field = (on != b.inverted) ? -1 : 0;
            applyEnabling();
        });
    }
    // The order of these calls sets the order of groups_, and with it the number SetBMOptions()
    // reports for a group with a bad value.
    group(optEnter, 2, &R::EnterResultsMethod);
    group(optContract, 2, &R::ShowContract);
    group(optScores, 2, &R::ScorePoints);
    group(optSummaryPoints, 2, &R::BM2SummaryPoints);
    group(optPairNumberEntry, 3, &R::BM2PairNumberEntry);
    group(optShowPlayerNames, 3, &R::BM2ShowPlayerNames);

    // The stored value is the list index plus the offset, e.g. index 10 in cboPower is stored as
    // 15 seconds. An index of -1 means that nothing is selected and leaves the field alone. pick()
    // in SetBMOptions() must subtract the same offset.
    auto comboRule = [this](QComboBox *c, int R::*field, int offset) {
        connect(c, &QComboBox::currentIndexChanged, this, [this, field, offset](int index) {
            if (index < 0)
                return;
            changed();
            t_.BMOptions.*field = index + offset;
            applyEnabling();
        });
    };
    comboRule(cboMaxRes, &R::MaximumResults, 0);
    comboRule(cboPower, &R::AutopowerOffTime, 5);
    comboRule(cboVerify, &R::VerificationTime, 1);
    comboRule(cboRanking, &R::BM2Ranking, 0);
    comboRule(cboOverview, &R::BM2ResultsOverview, 0);

    // The app flag lives in the terminal state and not in BMOptions, so it needs its own handler
    // here and its own snapshot for Cancel.
    connect(chkBMapp, &QCheckBox::toggled, this, [this](bool on) {
        changed();
        t_.ShowInApp = on ? -1 : 0;
    });
    // This choice does not count as a changed option, so by itself it does not lead to the
    // question about saving club defaults. The warning is given when the box is ticked, not when
    // it is cleared.
    connect(chkBoth, &QCheckBox::toggled, this, [this](bool on) {
        t_.BMUseBoth = on ? -1 : 0;
        if (on && App().prompter)
            App().prompter->message("Warning - Both a Bridge II USB server and a Bridgemate Pro server\r\n"
                                    "must be connected to the computer");
    });
    // The signal comes when editing ends by Enter or by loss of focus, not at each keystroke.
    // Until then BMOptions holds the old code, which is why OK and Save as Club Defaults call
    // takePin() themselves while the field has focus. Setting the text from code does not raise
    // it.
    connect(txtPINcode, &QLineEdit::editingFinished, this, [this] { takePin(); });
    // Unlike the pin code, this signal also comes when code sets the text. The path itself is not
    // stored until OK.
    connect(txtFileLocation, &QLineEdit::textChanged, this, [this] { changed(); });
}

void TerminalOptionsDialog::takePin()
{
    changed();
    t_.BMOptions.BM2PINcode = txtPINcode->text();
}

// Greys out the options that depend on another one. It does not clear them: a disabled option
// keeps its tick and its value in BMOptions, and comes back unchanged when its master option is
// switched on again.
void TerminalOptionsDialog::applyEnabling()
{
    const bool results = chkShowRes->isChecked();
    chkShowOwn->setEnabled(results);
    cboMaxRes->setEnabled(results);
    chkRepeat->setEnabled(results);
    chkBlank->setEnabled(chkPairNos->isChecked());
    chkFirstBoardManually->setEnabled(chkAutoBoardNumber->isChecked());
    chkScoreCorrection->setEnabled(chkScoreRecap->isChecked());
    chkAutoShowScoreRecap->setEnabled(chkScoreRecap->isChecked());
    const bool ranking = cboRanking->currentIndex() > 0;
    chkGameSummary->setEnabled(ranking);
    // Two conditions are chained here: the choice of points needs the summary, and the summary
    // needs a ranking. With "Don't show ranking" (index 0) the buttons are off even if the summary
    // box is still ticked.
    for (QRadioButton *b : optSummaryPoints)
        b->setEnabled(ranking && chkGameSummary->isChecked());
    chkGroupSecs->setEnabled(s_.NumSections > 1);
}

// Changing a control runs its handler, so this call can set optionsChanged_ as a side effect.
// load() clears the flag afterwards for that reason.
void TerminalOptionsDialog::SetBMOptions()
{
    const BMOptionsRec o = t_.BMOptions;  // the controls write back as they change
    // Counts the groups and then the lists, so an error report tells which control had the bad
    // value: 1 to 6 are the option groups in the order of connectOptions(), 7 to 11 the lists
    // below. For example, a bad VerificationTime is reported as 9.
    int line = 0;
    for (const CheckBinding &b : checks_)
        b.box->setChecked((o.*b.field != 0) != b.inverted);
    for (const GroupBinding &g : groups_) {
        ++line;
        // The group gives null for an id it does not have, e.g. 2 in a group of two buttons. The
        // fault is then reported and the group keeps its present choice.
        if (QAbstractButton *b = g.group->button(o.*g.field))
            b->setChecked(true);
        else
            ReportError(Place, 380, QStringLiteral("Invalid property value"), line);
    }
    auto pick = [&](QComboBox *c, int index) {
        ++line;
        if (index >= 0 && index < c->count())
            c->setCurrentIndex(index);
        else
            ReportError(Place, 380, QStringLiteral("Invalid property value"), line);
    };
    pick(cboMaxRes, o.MaximumResults);
    // Turns seconds back into a list index: 15 gives index 10. A value of 4 gives -1 and 61 gives
    // 56, both outside the list, so they are reported and the list stays as it is.
    pick(cboPower, o.AutopowerOffTime - 5);
    pick(cboVerify, o.VerificationTime - 1);
    pick(cboRanking, o.BM2Ranking);
    pick(cboOverview, o.BM2ResultsOverview);
    txtPINcode->setText(o.BM2PINcode);
    // The path comes from the program's options and not from BMOptions. Undo and Load Club
    // Defaults also pass through here, so they put the stored path back over one that has been
    // typed but not yet accepted with OK.
    txtFileLocation->setText(Options().BMProExe);
    chkBMapp->setChecked(t_.ShowInApp != 0);
    // Needed even though the handlers call it too, because a control that already had the right
    // value raises no signal.
    applyEnabling();
}

// Meant to run once per dialog, after construction, since it adds tabs to the strip.
// BMOptionsOnly, BMLocateOnly and ReturnSection must be set beforehand.
void TerminalOptionsDialog::load()
{
    okPressed_ = false;
    // Taken before LoadBMOptions() runs, so Cancel returns to the state before the dialog, not to
    // the values it loaded.
    atOpening_ = t_.BMOptions;
    showInAppAtOpening_ = t_.ShowInApp;
    const bool bridgePad = Options().BridgemateType != 0;
    const QString word = Options().TerminalName;
    if (bridgePad) {
        for (QWidget *w : {static_cast<QWidget *>(fraResults), static_cast<QWidget *>(fraEntry),
                           static_cast<QWidget *>(fraDisplay), static_cast<QWidget *>(chkBoth),
                           static_cast<QWidget *>(chkBMapp), static_cast<QWidget *>(chkShutDown),
                           static_cast<QWidget *>(chkStartMin)})
            w->hide();
    }
    fraProgram->setTitle(word + " control program");
    chkReset->setText("Reset the " + word + "s for each new session");

    // Showing the options alone during a session comes after the session
    // window's own password check; locating the program does not, so it
    // asks for the options password like a full set-up.
    const bool optionsOnly = t_.BMOptionsOnly != 0;
    // Without an options password the options are open at once. With one, they are open just when
    // the options are shown alone and not for locating the program; otherwise cmdOptions stays
    // visible to ask for the password.
    optionsShown_ = !OptionsPasswordOn() || (optionsOnly && t_.BMLocateOnly == 0);
    cmdOptions->setVisible(!optionsShown_);
    // Set directly because the box starts out clear: clearing it again raises no signal, so its
    // handler would not reset the field.
    t_.BMUseBoth = 0;
    chkBoth->setChecked(false);

    lastTab_ = -1;
    {
        // Adding the first tab makes it current and would run tabStrip_Click() before its data and
        // the flags are set. The signals are held back, and the call after this block does the
        // work once.
        const QSignalBlocker block(tabStrip);
        tabStrip->addTab("Details");
        // The tab's data tells which page it belongs to. Its index cannot, because removing
        // Details moves the other tabs down by one.
        tabStrip->setTabData(0, QStringLiteral("Details"));
        detailsTabPresent_ = true;
        if (optionsShown_)
            addOptionTabs();
        if (optionsOnly) {
            // When the program is being located and the password is still due, this leaves the
            // strip empty, with a current index of -1.
            tabStrip->removeTab(0);
            detailsTabPresent_ = false;
            chkBoth->hide();
            chkBMapp->hide();
        }
    }
    tabStrip_Click();

    const SessionDetails details = DescribeSession(s_);
    lstDetails->clear();
    lstDetails->addItems(details.lines);
    // With no movement there is nothing to set up: OK is disabled and the options are not loaded,
    // which leaves Cancel as the way out.
    if (details.movementMissing) {
        SelectSection(s_, t_.ReturnSection);
        cmdOK->setEnabled(false);
        return;
    }

    LoadBMOptions(t_);
    SetBMOptions();
    // Filling the controls above may have set the flag through their handlers, so it is cleared
    // last. From here on it means a change by the user or by one of the buttons.
    optionsChanged_ = false;
    // Taken after loading, so Undo returns to the values first shown. This differs from
    // atOpening_, which holds what was there before loading.
    undo_ = t_.BMOptions;
}

// The second tab appears just for BridgemateType 0. The signals are blocked because a tab added to
// an empty strip becomes current before its data is set.
void TerminalOptionsDialog::addOptionTabs()
{
    const QSignalBlocker block(tabStrip);
    tabStrip->setTabData(tabStrip->addTab("Options"), QStringLiteral("BM1"));
    if (Options().BridgemateType == 0)
        tabStrip->setTabData(tabStrip->addTab("BM2 Options"), QStringLiteral("BM2"));
}

void TerminalOptionsDialog::tabStrip_Click()
{
    const int index = tabStrip->currentIndex();
    // A lastTab_ of -1 means that no tab has been handled yet, or that a refresh is wanted, and
    // lets the call through even when the index is also -1.
    if (index == lastTab_ && lastTab_ != -1)
        return;
    const QString key = index >= 0 ? tabStrip->tabData(index).toString() : QString();
    int page = key == QLatin1String("BM1") ? 1 : key == QLatin1String("BM2") ? 2 : 0;
    // On a first or forced pass the page follows from whether Details exists, not from the tab's
    // data, so an empty strip still gets a definite page.
    if (lastTab_ == -1)
        page = detailsTabPresent_ ? 0 : 1;
    // No page while the options wait for their password and there are no details.
    const bool showPage = page == 0 ? detailsTabPresent_ : optionsShown_;
    pages->setCurrentIndex(page);
    pages->setVisible(showPage);
    lastTab_ = index;
    const bool optionPage = showPage && page != 0;
    cmdDefaults->setVisible(optionPage);
    cmdSaveDefaults->setVisible(optionPage);
    cmdUndo->setVisible(optionPage);
}

void TerminalOptionsDialog::cmdOptions_Click()
{
    const QString typed = askPassword(this, "Enter the Bridgemate Options password");
    if (typed != Options().BMPassword) {  // a cancelled prompt gives "*"
        if (App().prompter)
            App().prompter->message("Password is incorrect");
        return;
    }
    addOptionTabs();
    cmdOptions->hide();
    optionsShown_ = true;
    // If Details is there it stays current and the new tabs just join it. If the strip was empty,
    // the Options tab became current while signals were blocked, so the page has to be brought up
    // by hand.
    if (!detailsTabPresent_) {
        lastTab_ = -1;
        tabStrip_Click();
    }
}

// Runs the checks in order, and any that fails returns with the dialog still open and okPressed_
// still false. Changes made to the options on the way stay in BMOptions, from which Cancel can
// still restore the opening values.
void TerminalOptionsDialog::cmdOK_Click()
{
    Prompter *p = App().prompter;
    // Without a prompter each question counts as answered Yes. The club defaults are then saved
    // and the offered options switched off without asking.
    auto ask = [p](const QString &text, Buttons b) { return p ? p->message(text, b) : Answer::Yes; };
    if (txtPINcode->hasFocus())
        takePin();
    // A missing setting reads as "no", so the app has to be explicitly enabled there before OK
    // goes through with the app option on.
    if (t_.ShowInApp != 0 &&
        GetSetting(RfcmAppName, QStringLiteral("app"), QStringLiteral("AppPublication"), QStringLiteral("no")) ==
            QLatin1String("no")) {
        ask("You have selected the option to enable the Bridgemate app\r\n\r\n"
            "You must first enable the Bridgemate app in the Bridgemate Control Program",
            Buttons::OK);
        return;
    }
    const QString path = txtFileLocation->text();
    // An empty path or the path of a folder fails here as well as a missing file.
    if (!QFileInfo(path).isFile()) {
        ask("The " + Options().TerminalName + "s Program " + path + " does not exit" + "\r\n", Buttons::OK);
        return;
    }
    // Stored before the remaining steps, so the new path stays even if one of them returns or the
    // dialog is then cancelled: reject() does not restore it.
    Options().BMProExe = path;
    if (!CheckPlayerDatabase())
        return;
    const bool fullSetUp = t_.BMOptionsOnly == 0;
    // Club defaults the settings file could not take: told, and the window
    // stays open so that OK can be tried again.
    if (fullSetUp && optionsChanged_ &&
        ask("Do you wish to save your changes as your club defaults?", Buttons::YesNo) == Answer::Yes &&
        !SaveBMOptions(t_, path))
        return;
    BMOptionsRec &o = t_.BMOptions;
    // Set in a full set-up alone, so changing the options during a session leaves its mark
    // untouched. It becomes 0 when member numbers are to be entered and -1 when they are not.
    if (fullSetUp)
        t_.PlayerNumbersRead = o.MemberNumbers != 0 ? 0 : -1;
    // Applies to any scoring method other than "Pairs". The answer changes the record directly;
    // the check box is not updated, as the dialog is about to close.
    if (s_.ScoreMethod != QLatin1String("Pairs") && o.ShowPercentage != 0) {
        const QString first = s_.TeamsScoring != 0 ? QStringLiteral("This is a teams event")
                                                   : "You have specified " + s_.ScoreMethod + " scoring";
        if (ask(first + "\r\n\r\nDo you want to switch off showing the percentage score?", Buttons::YesNo) ==
            Answer::Yes)
            o.ShowPercentage = 0;
    }
    if (o.BM2AutoBoardNumber != 0 &&
        ask("If you are sharing boards you might want to switch off the\r\nautomatic showing of board numbers"
            "\r\n\r\nDo you want to switch off auto board number?",
            Buttons::YesNo) == Answer::Yes)
        o.BM2AutoBoardNumber = 0;
    // Set before closing, so that reject() would no longer roll the options back.
    okPressed_ = true;
    accept();
}

void TerminalOptionsDialog::cmdCancel_Click() { reject(); }

void TerminalOptionsDialog::reject()
{
    // Cancel leaves the session's options as they were before the dialog.
    if (!okPressed_) {
        t_.BMOptions = atOpening_;
        t_.ShowInApp = showInAppAtOpening_;
        // This is how callers learn of the cancel: LocateControlSoftware() reads it after the
        // dialog closes.
        s_.Cancelled = -1;
        SelectSection(s_, t_.ReturnSection);
    }
    QDialog::reject();
}

// The record is replaced first, because SetBMOptions() reads its values from there. Where this
// alters a control, its handler marks the options as changed.
void TerminalOptionsDialog::cmdDefaults_Click()
{
    t_.BMOptions = t_.BMOptionsClub;
    SetBMOptions();
}

void TerminalOptionsDialog::cmdSaveDefaults_Click()
{
    if (txtPINcode->hasFocus())
        takePin();
    if (!SaveBMOptions(t_, txtFileLocation->text()))
        return;
    // Keeps the copy in memory equal to what was just saved, so Load Club Defaults gives these
    // values at once. With the flag cleared, OK does not ask to save them again. undo_ is not
    // moved, so Undo still goes back to the values first shown.
    t_.BMOptionsClub = t_.BMOptions;
    optionsChanged_ = false;
}

// Goes back in one step to the values first shown, whatever was changed, loaded or saved since.
void TerminalOptionsDialog::cmdUndo_Click()
{
    t_.BMOptions = undo_;
    SetBMOptions();
}

void TerminalOptionsDialog::cmdBrowse_Click()
{
    const QString chosen =
        chooseProgram(this, "Please locate the " + Options().TerminalName + " Control Software", Options().BMProExe);
    // A cancelled file dialog gives an empty string, and the field then returns to the stored
    // path, even if something else had been typed. A chosen path is not stored until OK.
    txtFileLocation->setText(chosen.isEmpty() ? Options().BMProExe : chosen);
}

// Blocks until the dialog closes. A result of true means that OK passed its checks, so the stored
// program path named an existing file at that moment.
bool LocateControlSoftware(SessionState &s, QWidget *parent)
{
    TerminalState &t = Terminals();
    // Both flags must be set before load(), which reads them to drop the Details tab and to decide
    // on the password. They are put back to 0 afterwards so that the next dialog opens as a full
    // set-up.
    t.BMOptionsOnly = -1;
    t.BMLocateOnly = -1;
    t.ReturnSection = s.CurSection;
    // Cleared first so that the result reflects this dialog and not an earlier cancel.
    s.Cancelled = 0;
    {
        TerminalOptionsDialog dialog(s, t, parent);
        dialog.load();
        dialog.exec();
    }
    t.BMOptionsOnly = 0;
    t.BMLocateOnly = 0;
    return s.Cancelled == 0;
}

void InstallTerminalSessionHooks();

// Hands functions to the shell and the setup code, which can then call them without depending on
// the terminal code. It must run before either of them uses these hooks.
void InstallTerminalsHooks()
{
    InstallTerminalSessionHooks();
    TheShellHooks().closeControlSoftware = [](const QString &prompt) { return CloseBMPro(prompt); };
    // A running control software may hold any session's database open.
    TheSetupHooks().terminalsInUse = [](const QString &) { return IsBMProRunning(); };
}
