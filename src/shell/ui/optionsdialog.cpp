// The club options window.
#include "shell/ui/optionsdialog.h"

#include "engine/sessionstate.h"
#include "core/prompter.h"
#include "setup/ui/passwordprompt.h"
#include "core/appcontext.h"
#include "core/errorreport.h"
#include "core/ui/folderdialog.h"
#include "shell/settingsexport.h"
#include "core/scrambler.h"
#include "core/settingsstore.h"
#include "shell/ui/startup.h"
#include "core/textutil.h"

#include <QAction>
#include <QButtonGroup>
#include <QCheckBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QVBoxLayout>
#include <array>

// Edits the club options in a tabbed window and stores them. The constructor builds three pages,
// chooses the tabs and copies Options() into the controls. On OK, cmdOK_Click settles the
// affiliation and password questions, then SaveOptions copies the controls back into Options() and
// writes them as one group. As Options() changes before that write, cmdOK_Click keeps a copy to
// put back on failure. The password button and the folder choice change Options() directly,
// outside that path. Becoming affiliated or importing settings closes the window and runs Main()
// again.
static const QString kPlace = QStringLiteral("frmOptions");

// Options keep yes as -1 and no as 0, and the rest of the code tests for == -1, so a plain 1 would
// read as no. A half-checked box counts as checked here, which is why SaveOptions looks for that
// state first.
static int minusValue(const QCheckBox *box)
{
    return box->isChecked() ? -1 : 0;
}

// Sets the object name and hands back the same pointer with its own type, so a widget can be
// created, named and assigned in one expression.
template <typename W>
static W *named(W *w, const QString &name)
{
    w->setObjectName(name);
    return w;
}

// A group of option buttons; each button's id is the index the option keeps.
static QButtonGroup *optionGroup(QWidget *parent, QRadioButton **buttons, const QString &base,
                                 const QStringList &captions, QBoxLayout *into, QList<int> order = {})
{
    auto *g = new QButtonGroup(parent);
    // Without an order the buttons appear as their captions are listed. An order changes only
    // their place on the page: {1, 0} shows caption 1 on top, yet its id and its slot in the array
    // remain 1, so the stored option keeps its meaning.
    if (order.isEmpty())
        for (int i = 0; i < captions.size(); ++i)
            order << i;
    for (int i : order) {
        buttons[i] = named(new QRadioButton(captions[i], parent), base + QString::number(i));
        g->addButton(buttons[i], i);
        into->addWidget(buttons[i]);
    }
    return g;
}

// Returns the box and hands its layout back through lay. The page builders reuse one variable for
// this, so a frame's contents must be added before the next call points it at another frame.
static QGroupBox *frame(const QString &caption, QWidget *parent, QVBoxLayout *&lay)
{
    auto *f = new QGroupBox(caption, parent);
    lay = new QVBoxLayout(f);
    lay->setContentsMargins(6, 4, 6, 4);
    lay->setSpacing(2);
    return f;
}

// The order of the steps matters. The pages come first because fillControls and the connections
// need their widgets, and the signals are connected last so that filling the controls and removing
// tabs sets off no handlers.
OptionsDialog::OptionsDialog(QWidget *parent) : QDialog(parent)
{
    setObjectName("frmOptions");
    setWindowTitle("Club options");
    // The handlers reach the password prompt and the file and folder dialogs through these
    // members, so replacing a member changes what the handlers ask without touching them.
    askPassword = [](QWidget *p, const QString &m, const QString &c) { return AskPassword(p, m, c); };
    browseForFolder = [](QWidget *p) { return BrowseForFolder(p); };
    chooseOpeningFile = [](QWidget *p, const QString &start) {
        return QFileDialog::getOpenFileName(p, "Please locate the file containing the opening message", start,
                                            "Text (*.rtf *.txt)");
    };
    chooseImportFile = [](QWidget *p, const QString &start) {
        return QFileDialog::getOpenFileName(p, "Select import file", start, "Text File(*.txt)", nullptr,
                                            QFileDialog::ReadOnly);
    };

    auto *outer = new QVBoxLayout(this);
    auto *bar = new QMenuBar(this);
    auto *menu = bar->addMenu("Settings");
    menu->setObjectName("mnuSettings");
    mnuExport = menu->addAction("Export Settings");
    mnuExport->setObjectName("mnuExport");
    mnuImport = menu->addAction("Import Settings");
    mnuImport->setObjectName("mnuImport");
    outer->setMenuBar(bar);

    tabStrip = named(new QTabBar(this), "tabStrip");
    outer->addWidget(tabStrip);
    // The three frames share the same place under the tabs. They start hidden, and tabStrip_Click
    // shows one at a time.
    for (int i = 0; i < 3; ++i) {
        fraStrip[i] = named(new QFrame(this), "fraStrip" + QString::number(i));
        fraStrip[i]->setVisible(false);
        outer->addWidget(fraStrip[i]);
    }
    buildGeneralPage(fraStrip[0]);
    buildEbuPage(fraStrip[1]);
    buildClubPage(fraStrip[2]);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    cmdOK = named(new QPushButton("OK", this), "cmdOK");
    cmdCancel = named(new QPushButton("Cancel", this), "cmdCancel");
    // With these off, Enter pressed in a text field does not count as a click on OK or Cancel.
    cmdOK->setAutoDefault(false);
    cmdCancel->setAutoDefault(false);
    buttons->addWidget(cmdOK);
    buttons->addWidget(cmdCancel);
    outer->addLayout(buttons);

    // 1. The tabs.
    const ClubOptions &o = Options();
    tabStrip->addTab("General");
    // Pages are found by the data key and not by the tab's position, since the EBU tab may be
    // absent and tabs may be removed.
    tabStrip->setTabData(0, "General");
    tabStrip->setTabData(tabStrip->addTab("Club Name"), "Club");
    if (o.Affiliated == -1)
        tabStrip->setTabData(tabStrip->addTab("EBU"), "EBU");
    // Opened for the EBU options alone, the window drops the other two tabs. The higher index goes
    // first, because removing tab 0 would shift the rest down by one. For a club that is not
    // affiliated this leaves no tab at all, a case tabStrip_Click allows for.
    if (Shell().OptionsFromP2P == -1) {
        tabStrip->removeTab(1);
        tabStrip->removeTab(0);
    }
    // 3-5. The first page and the controls.
    tabStrip_Click();
    fillControls();

    connect(tabStrip, &QTabBar::currentChanged, this, [this] { tabStrip_Click(); });
    connect(cmdOK, &QPushButton::clicked, this, &OptionsDialog::cmdOK_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &OptionsDialog::cmdCancel_Click);
    connect(cmdPassword, &QPushButton::clicked, this, &OptionsDialog::cmdPassword_Click);
    connect(cmdBrowse, &QPushButton::clicked, this, &OptionsDialog::cmdBrowse_Click);
    connect(cmdP2PBrowse, &QPushButton::clicked, this, &OptionsDialog::cmdP2PBrowse_Click);
    connect(mnuExport, &QAction::triggered, this, &OptionsDialog::mnuExport_Click);
    connect(mnuImport, &QAction::triggered, this, &OptionsDialog::mnuImport_Click);
    // These three connections keep a field usable only while its box is ticked. They react to
    // later changes, so fillControls sets the starting state of each field itself.
    connect(chkOpeningMessage, &QCheckBox::toggled, cmdBrowse, &QWidget::setEnabled);
    connect(chkStar, &QCheckBox::toggled, txtStar, &QWidget::setEnabled);
    connect(chkYesterday, &QCheckBox::toggled, txtYesterday, &QWidget::setEnabled);
    // A greyed "Omit trailing zero" becomes a plain box once it is clicked.
    connect(chkZero, &QCheckBox::clicked, this, [this] { chkZero->setTristate(false); });
    txtStar->installEventFilter(this);
    txtYesterday->installEventFilter(this);
}

// Lays the frames out in a grid of three columns and six rows. Nothing is filled in here; the
// captions' order in each option group fixes the number that the option stores.
void OptionsDialog::buildGeneralPage(QFrame *page)
{
    auto *grid = new QGridLayout(page);
    QVBoxLayout *l;

    auto *f = frame("When entering scores:", page, l);
    chkZero = named(new QCheckBox("Omit trailing zero", f), "chkZero");
    l->addWidget(chkZero);
    grid->addWidget(f, 0, 0);

    f = frame("When using travellers:", page, l);
    grpTrav = optionGroup(f, optTrav, "optTrav",
                          {"Always use unnumbered", "Always use numbered", "Use default for each movement"}, l);
    grid->addWidget(f, 1, 0);

    f = frame("Time of day:", page, l);
    grpAftEve = optionGroup(f, optAftEve, "optAftEve",
                            {"Allow both afternoon and evening", "Always assume afternoons", "Always assume evenings"},
                            l);
    auto *row = new QHBoxLayout;
    chkYesterday = named(new QCheckBox("Assume session was yesterday until", f), "chkYesterday");
    chkYesterday->setToolTip("When scoring a new session, assume that it is for yesterday until the specified time");
    txtYesterday = named(new QLineEdit(f), "txtYesterday");
    txtYesterday->setMaximumWidth(60);
    row->addWidget(chkYesterday);
    row->addWidget(txtYesterday);
    l->addLayout(row);
    grid->addWidget(f, 2, 0);

    f = frame("Name entry:", page, l);
    grpColRow = optionGroup(f, optColRow, "optColRow", {"Enter in column order", "Enter in row order"}, l);
    grid->addWidget(f, 3, 0);

    f = frame("Name display:", page, l);
    grpTableOrder = optionGroup(f, optTableOrder, "optTableOrder",
                                {"Display in round 1 table order ", "Display in pair order "}, l);
    grid->addWidget(f, 4, 0);

    f = frame(" Talvidor", page, l);
    chkAutoLaunch = named(new QCheckBox("Launch automatically", f), "chkAutoLaunch");
    chkAutoUpdate = named(new QCheckBox("Check for updates", f), "chkAutoUpdate");
    chkAutoShutDown = named(new QCheckBox("Suggest shutdown computer on exit", f), "chkAutoShutDown");
    chkLogFile = named(new QCheckBox("Create log file", f), "chkLogFile");
    for (auto *c : {chkAutoLaunch, chkAutoUpdate, chkAutoShutDown, chkLogFile})
        l->addWidget(c);
    grid->addWidget(f, 5, 0);

    f = frame("Preferred number of boards played:", page, l);
    row = new QHBoxLayout;
    txtPrefBoards[0] = named(new QLineEdit(f), "txtPrefBoards0");
    txtPrefBoards[1] = named(new QLineEdit(f), "txtPrefBoards1");
    row->addWidget(txtPrefBoards[0]);
    row->addWidget(new QLabel("to", f));
    row->addWidget(txtPrefBoards[1]);
    l->addLayout(row);
    grid->addWidget(f, 0, 1);

    f = frame("Name of person scoring:", page, l);
    chkUserNameShow = named(new QCheckBox("Show scorer's name on printout", f), "chkUserNameShow");
    chkTDNameShow = named(new QCheckBox("Show director's name on printout", f), "chkTDNameShow");
    chkUserNameSame = named(new QCheckBox("Assume same name each session", f), "chkUserNameSame");
    for (auto *c : {chkUserNameShow, chkTDNameShow, chkUserNameSame})
        l->addWidget(c);
    grid->addWidget(f, 1, 1);

    f = frame("Opening message:", page, l);
    chkOpeningMessage = named(new QCheckBox("Show an opening message", f), "chkOpeningMessage");
    l->addWidget(chkOpeningMessage);
    l->addWidget(new QLabel("File containing opening message:", f));
    txtOpeningFile = named(new QPlainTextEdit(f), "txtOpeningFile");
    txtOpeningFile->setMaximumHeight(48);
    l->addWidget(txtOpeningFile);
    cmdBrowse = named(new QPushButton("Browse", f), "cmdBrowse");
    l->addWidget(cmdBrowse);
    grid->addWidget(f, 2, 1);

    f = frame("Handicaps:", page, l);
    chkHandicap = named(new QCheckBox("Always assume a handicap event", f), "chkHandicap");
    l->addWidget(chkHandicap);
    grid->addWidget(f, 3, 1);

    f = frame("Email program", page, l);
    // Outlook is listed first on the page but keeps id 1, so EmailProg still holds 0 for the other
    // programs.
    grpEmail = optionGroup(f, optEmail, "optEmail", {"Other (e.g. Windows Live Mail)", "Microsoft Outlook"}, l,
                           {1, 0});
    grid->addWidget(f, 4, 1);

    fraAffiliated = named(frame("EBU", page, l), "fraAffiliated");
    chkAffiliated = named(new QCheckBox("EBU affiliated", fraAffiliated), "chkAffiliated");
    l->addWidget(chkAffiliated);
    grid->addWidget(fraAffiliated, 5, 1);

    f = frame("Two-winner movements", page, l);
    chkArrow = named(new QCheckBox("Suggest converting to one-winner", f), "chkArrow");
    l->addWidget(chkArrow);
    grid->addWidget(f, 0, 2);

    f = frame("Machine dealt hands (e.g. Duplimate)", page, l);
    chkDuplimate = named(new QCheckBox("Assume pre-dealt hands", f), "chkDuplimate");
    l->addWidget(chkDuplimate);
    // The nested frame gets its own layout variable, because l must go on pointing at the outer
    // frame until the inner one has been added to it.
    QVBoxLayout *l2;
    auto *inner = frame("Preferred file type:", f, l2);
    grpDupType = optionGroup(inner, optDupType, "optDupType", {"pbn", "dlm"}, l2);
    l->addWidget(inner);
    grid->addWidget(f, 1, 2);

    f = frame("Wireless scoring (e.g. Bridgemate)", page, l);
    chkWireless = named(new QCheckBox("Assume wireless scoring", f), "chkWireless");
    l->addWidget(chkWireless);
    grpWireless = optionGroup(f, optWirelessType, "optWirelessType", {"Bridgemate", "BridgePad"}, l);
    chkBMPassword = named(new QCheckBox("Password protect options", f), "chkBMPassword");
    cmdPassword = named(new QPushButton("Change password", f), "cmdPassword");
    l->addWidget(chkBMPassword);
    l->addWidget(cmdPassword);
    grid->addWidget(f, 2, 2);

    f = frame("BridgeWebs", page, l);
    chkBridgeWebs = named(new QCheckBox("Prompt to send results", f), "chkBridgeWebs");
    l->addWidget(chkBridgeWebs);
    grid->addWidget(f, 3, 2);

    f = frame("Cleanup", page, l);
    row = new QHBoxLayout;
    txtCleanupAge = named(new QLineEdit(f), "txtCleanupAge");
    row->addWidget(new QLabel("Remove unneeded files older than:", f));
    row->addWidget(txtCleanupAge);
    row->addWidget(new QLabel("days", f));
    l->addLayout(row);
    row = new QHBoxLayout;
    txtCleanupPrompt = named(new QLineEdit(f), "txtCleanupPrompt");
    row->addWidget(new QLabel("Prompt for cleanup every", f));
    row->addWidget(txtCleanupPrompt);
    row->addWidget(new QLabel("days (0 = never)", f));
    l->addLayout(row);
    grid->addWidget(f, 4, 2);

    f = frame("Check for suspicious contracts", page, l);
    const char *const suspic[2] = {"Tricks on board differ by >", "Double dummy tricks differ by >"};
    // The two checks share one index across the boxes, the numbers and the SuspicOpt and SuspicNo
    // options: 0 is tricks on the board, 1 is double dummy tricks.
    for (int i = 0; i < 2; ++i) {
        row = new QHBoxLayout;
        chkSuspic[i] = named(new QCheckBox(suspic[i], f), "chkSuspic" + QString::number(i));
        txtSuspic[i] = named(new QLineEdit(f), "txtSuspic" + QString::number(i));
        txtSuspic[i]->setMaxLength(2);
        txtSuspic[i]->setMaximumWidth(40);
        row->addWidget(chkSuspic[i]);
        row->addWidget(txtSuspic[i]);
        l->addLayout(row);
    }
    grid->addWidget(f, 5, 2);
}

void OptionsDialog::buildClubPage(QFrame *page)
{
    auto *l = new QHBoxLayout(page);
    l->addWidget(new QLabel("Club name", page));
    txtClubName = named(new QLineEdit(page), "txtClubName");
    l->addWidget(txtClubName);
}

// Built even for a club that is not affiliated, so the pointers to its widgets are valid either
// way; fillControls and SaveOptions decide whether its fields are used.
void OptionsDialog::buildEbuPage(QFrame *page)
{
    auto *outer = new QVBoxLayout(page);
    QVBoxLayout *l;
    auto *f = frame("Club information", page, l);
    auto *g = new QGridLayout;
    // The box is taken by reference to the member pointer, so this both creates the field and sets
    // the dialog's member to it.
    auto addRow = [&](int r, const QString &caption, QLineEdit *&box, const QString &name) {
        g->addWidget(new QLabel(caption, f), r, 0);
        box = named(new QLineEdit(f), name);
        g->addWidget(box, r, 1);
    };
    addRow(0, "Club name", txtEBUname, "txtEBUname");
    addRow(1, "Club EBU number", txtEBUno, "txtEBUno");
    addRow(2, "Contact name", txtContName, "txtContName");
    addRow(3, "Contact phone no.", txtContPhone, "txtContPhone");
    addRow(4, "Contact email", txtContEmail, "txtContEmail");
    l->addLayout(g);
    outer->addWidget(f);

    f = frame("Stratification", page, l);
    chkStrat = named(new QCheckBox("Assume stratification for all events", f), "chkStrat");
    l->addWidget(chkStrat);
    auto *row = new QHBoxLayout;
    chkStar = named(new QCheckBox("Show starred ranks to", f), "chkStar");
    txtStar = named(new QLineEdit(f), "txtStar");
    txtStar->setMaxLength(2);
    txtStar->setMaximumWidth(40);
    row->addWidget(chkStar);
    row->addWidget(txtStar);
    row->addWidget(new QLabel("stars", f));
    l->addLayout(row);
    outer->addWidget(f);

    f = frame("UMS submission file", page, l);
    chkP2PCreate = named(new QCheckBox("Create automatically", f), "chkP2PCreate");
    chkUsebio = named(new QCheckBox("Usebio 1.1 (teams count for NGS purposes)", f), "chkUsebio");
    l->addWidget(chkP2PCreate);
    l->addWidget(chkUsebio);
    outer->addWidget(f);

    f = frame("Check for updates", page, l);
    chkAutoUpdateEBU = named(new QCheckBox("Check for EBU updates", f), "chkAutoUpdateEBU");
    l->addWidget(chkAutoUpdateEBU);
    outer->addWidget(f);

    f = frame("Folder where submission files are saved (you need to know this when uploading using the EBU "
              "website)",
              page, l);
    row = new QHBoxLayout;
    lblFolder = named(new QLabel(f), "lblFolder");
    lblFolder->setFrameStyle(QFrame::Box | QFrame::Plain);
    cmdP2PBrowse = named(new QPushButton("Browse", f), "cmdP2PBrowse");
    row->addWidget(lblFolder, 1);
    row->addWidget(cmdP2PBrowse);
    l->addLayout(row);
    outer->addWidget(f);
}

// Copies Options() into the controls and is the counterpart of SaveOptions; an option added to one
// needs adding to the other.
void OptionsDialog::fillControls()
{
    const ClubOptions &o = Options();
    // -2 means that no choice has been made, shown as a greyed box. If the user leaves it alone,
    // SaveOptions finds it still half checked and stores -2 again.
    if (o.OmitTrailingZero == -2) {
        chkZero->setTristate(true);
        chkZero->setCheckState(Qt::PartiallyChecked);
    } else {
        chkZero->setChecked(o.OmitTrailingZero == -1);
    }
    // An index outside the group leaves every button off. SaveOptions then reads the id as -1 and
    // raises it to 0, so such a value becomes the first choice on saving.
    auto select = [](QRadioButton *const *buttons, int count, int index) {
        if (index >= 0 && index < count)
            buttons[index]->setChecked(true);
    };
    select(optTrav, 3, o.TravOption);
    select(optAftEve, 3, o.AftEve);
    // RowCol and TableOrderDefault hold -1 or 0, so adding 1 gives the button's index: -1 picks
    // button 0 and 0 picks button 1. SaveOptions takes the 1 off again.
    select(optColRow, 2, o.RowCol + 1);
    select(optTableOrder, 2, o.TableOrderDefault + 1);
    select(optEmail, 2, o.EmailProg);
    select(optDupType, 2, o.DuplimateType);
    select(optWirelessType, 2, o.BridgemateType);

    chkYesterday->setChecked(o.Yesterday == -1);
    // With no valid time stored the field offers 12:00, so it starts with something that
    // yesterdayValid accepts.
    txtYesterday->setText(o.YesterdayUntil.isValid() ? o.YesterdayUntil.toString("HH:mm") : QString("12:00"));
    txtYesterday->setEnabled(chkYesterday->isChecked());
    chkAutoLaunch->setChecked(o.AutoLaunch == -1);
    chkAutoUpdate->setChecked(o.AutoUpdate == -1);
    chkAutoShutDown->setChecked(o.AutoShutDown == -1);
    chkLogFile->setChecked(o.AutoLogFile == -1);
    txtPrefBoards[0]->setText(QString::number(o.PrefBoards[0]));
    txtPrefBoards[1]->setText(QString::number(o.PrefBoards[1]));
    chkUserNameShow->setChecked(o.UserNameShow == -1);
    chkTDNameShow->setChecked(o.TDNameShow == -1);
    chkUserNameSame->setChecked(o.UserNameSame == -1);
    chkOpeningMessage->setChecked(o.OpeningMessage == -1);
    txtOpeningFile->setPlainText(o.OpeningFile);
    cmdBrowse->setEnabled(chkOpeningMessage->isChecked());
    chkHandicap->setChecked(o.AssumeHandicap == -1);
    chkAffiliated->setChecked(o.Affiliated == -1);
    chkArrow->setChecked(o.SuggestOneWinner == -1);
    chkDuplimate->setChecked(o.AssumeDuplimate == -1);
    chkWireless->setChecked(o.AssumeWireless == -1);
    chkBMPassword->setChecked(o.BMPasswordOn == -1);
    // The password can be changed only while protection is on; when it is off, ticking the box and
    // pressing OK asks for a new one.
    cmdPassword->setVisible(o.BMPasswordOn == -1);
    chkBridgeWebs->setChecked(o.BridgeWebsPrompt == -1);
    txtCleanupAge->setText(QString::number(o.CleanupAge));
    txtCleanupPrompt->setText(QString::number(o.CleanupPrompt));
    for (int i = 0; i < 2; ++i) {
        chkSuspic[i]->setChecked(o.SuspicOpt[i] == -1);
        txtSuspic[i]->setText(QString::number(o.SuspicNo[i]));
    }
    txtClubName->setText(o.ClubName);
    // The affiliation can be changed only when the window was opened from the main window, which
    // sets this flag around the dialog.
    fraAffiliated->setVisible(Shell().OptionsFromMain == -1);
    // Remembered because o.Affiliated changes during saving. cmdOK_Click compares with it to
    // notice a club becoming affiliated, and SaveOptions uses it to know whether the EBU fields
    // were filled.
    affiliatedAtOpening_ = o.Affiliated;

    if (o.Affiliated == -1) {
        lblFolder->setText(o.P2PFolder);
        txtEBUname->setText(o.P2PClubName);
        txtEBUno->setText(o.P2PClub);
        txtContName->setText(GetSetting(AppName(), "P2P", "Name", ""));
        txtContPhone->setText(GetSetting(AppName(), "P2P", "Phone", ""));
        txtContEmail->setText(GetSetting(AppName(), "P2P", "Email", ""));
        chkStrat->setChecked(o.AssumeStrat == -1);
        // 0 stands for no stars. The field then shows 2 as a suggestion, greyed and with the box
        // unticked, while a stored 3 shows as 3 with the box ticked.
        txtStar->setText(QString::number(o.StratStar == 0 ? 2 : o.StratStar));
        chkStar->setChecked(o.StratStar > 0);
        txtStar->setEnabled(chkStar->isChecked());
        chkP2PCreate->setChecked(o.UMSCreate == -1);
        chkUsebio->setChecked(o.Usebio > 0);
    }
    chkAutoUpdateEBU->setChecked(o.AutoUpdateEBU == -1);
}

// Called once by the constructor and then on each change of tab. currentTab_ is -1 until a tab has
// been shown, so the first call gets past the test for an unchanged tab.
void OptionsDialog::tabStrip_Click()
{
    int sel = tabStrip->currentIndex();
    if (sel == currentTab_ && currentTab_ != -1)
        return;
    int page = 0;
    // With no tabs there is no key to look up, so the page follows from how the window was opened:
    // the EBU page when it was asked for, otherwise the general one.
    if (currentTab_ == -1 && sel < 0) {
        page = Shell().OptionsFromP2P == -1 ? 1 : 0;
    } else {
        const QString key = tabStrip->tabData(sel).toString();
        page = key == "EBU" ? 1 : key == "Club" ? 2 : 0;
    }
    // Hiding the whole set first means the page shown before need not be known.
    for (auto *f : fraStrip)
        f->setVisible(false);
    fraStrip[page]->setVisible(true);
    currentTab_ = sel;
}

// Limits typing in the two filtered fields: digits in either, and a colon in the time field as
// well. Backspace and keys that produce no text pass through; a refused character is swallowed
// with a beep.
bool OptionsDialog::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress && (watched == txtStar || watched == txtYesterday)) {
        auto *k = static_cast<QKeyEvent *>(event);
        const QString t = k->text();
        if (!t.isEmpty() && t != "\b") {
            bool allowed = t.size() == 1 && (t[0].isDigit() || (watched == txtYesterday && t == ":"));
            if (!allowed) {
                App().prompter->beep();
                return true;
            }
        }
    }
    // The time is checked when the field loses the focus. Showing the message and setting the
    // focus back can bring further FocusOut events, and checking_ keeps those from asking again.
    if (event->type() == QEvent::FocusOut && watched == txtYesterday && !checking_) {
        if (!yesterdayValid()) {
            checking_ = true;
            App().prompter->message(QStringLiteral("Please enter a time in the format 12:30"));
            txtYesterday->setFocus();
            checking_ = false;
        }
    }
    return QDialog::eventFilter(watched, event);
}

// The colon is required in addition to a readable time, so "12:30" is accepted and "1230" is
// refused whatever TextToTime makes of it.
bool OptionsDialog::yesterdayValid()
{
    const QString t = txtYesterday->text();
    return t.contains(':') && TextToTime(t).has_value();
}

// Reads a whole number from a field and keeps it within 16 bits. A value such as 40000 is reported
// as an overflow and the previous option stays; halves round to the even neighbour, so 2.5 gives
// 2. The line argument is just passed on to the report.
int OptionsDialog::leadingNumber(QLineEdit *box, int previous, int line)
{
    double v = RoundHalfEven(Val(box->text()));
    if (v > 32767 || v < -32768) {
        ReportError(kPlace, 6, QStringLiteral("Overflow"), line);
        return previous;
    }
    return int(v);
}

// Changes Options() and the session first and writes the file last, so on false both already hold
// the new values and the caller must put the old ones back. cmdOK_Click does that.
bool OptionsDialog::SaveOptions()
{
    ClubOptions &o = Options();
    // 1-3.
    if (chkZero->checkState() == Qt::PartiallyChecked)
        o.OmitTrailingZero = -2;
    else
        o.OmitTrailingZero = minusValue(chkZero);
    // checkedId() is -1 when no button of the group is on; qMax turns that into the first choice.
    o.TravOption = qMax(0, grpTrav->checkedId());
    o.AftEve = qMax(0, grpAftEve->checkedId());
    o.Yesterday = minusValue(chkYesterday);
    // Text that does not give a time leaves the earlier time in force.
    if (auto t = TextToTime(txtYesterday->text()))
        o.YesterdayUntil = *t;
    o.RowCol = qMax(0, grpColRow->checkedId()) - 1;
    o.TableOrderDefault = qMax(0, grpTableOrder->checkedId()) - 1;
    o.UserNameShow = minusValue(chkUserNameShow);
    o.TDNameShow = minusValue(chkTDNameShow);
    // A name that is no longer shown is also forgotten, so it cannot come back into the main
    // window's box when that is refreshed.
    if (o.UserNameShow != -1)
        o.UserName.clear();
    if (o.TDNameShow != -1)
        o.TDName.clear();
    o.UserNameSame = minusValue(chkUserNameSame);
    o.OpeningMessage = minusValue(chkOpeningMessage);
    o.OpeningFile = txtOpeningFile->toPlainText();
    o.AssumeHandicap = minusValue(chkHandicap);
    // 4. Preferred boards: the upper end at least the lower, neither above 50.
    o.PrefBoards[0] = leadingNumber(txtPrefBoards[0], o.PrefBoards[0], 40);
    o.PrefBoards[1] = leadingNumber(txtPrefBoards[1], o.PrefBoards[1], 41);
    // The upper end is raised before the cap is applied. Entering 60 to 24 first becomes 60 to 60
    // and then 50 to 50, so the range stays in order.
    if (o.PrefBoards[1] < o.PrefBoards[0])
        o.PrefBoards[1] = o.PrefBoards[0];
    if (o.PrefBoards[1] > 50)
        o.PrefBoards[1] = 50;
    if (o.PrefBoards[0] > 50)
        o.PrefBoards[0] = 50;
    // 5.
    o.EmailProg = qMax(0, grpEmail->checkedId());
    o.AutoLaunch = minusValue(chkAutoLaunch);
    o.AutoShutDown = minusValue(chkAutoShutDown);
    o.AutoLogFile = minusValue(chkLogFile);
    o.AutoUpdate = minusValue(chkAutoUpdate);
    o.AutoUpdateEBU = minusValue(chkAutoUpdateEBU);
    o.AssumeDuplimate = minusValue(chkDuplimate);
    o.DuplimateType = qMax(0, grpDupType->checkedId());
    o.SuggestOneWinner = minusValue(chkArrow);
    o.Affiliated = minusValue(chkAffiliated);
    o.AssumeWireless = minusValue(chkWireless);
    o.BridgemateType = qMax(0, grpWireless->checkedId());
    // The name follows from the type and is not written by itself. The main window puts it into
    // its question about closing the control software.
    o.TerminalName = o.BridgemateType != 0 ? QStringLiteral("BridgePad") : QStringLiteral("Bridgemate");
    o.BridgeWebsPrompt = minusValue(chkBridgeWebs);
    // 6.
    o.CleanupAge = leadingNumber(txtCleanupAge, o.CleanupAge, 60);
    o.CleanupPrompt = leadingNumber(txtCleanupPrompt, o.CleanupPrompt, 61);
    o.SuspicNo[0] = leadingNumber(txtSuspic[0], o.SuspicNo[0], 62);
    o.SuspicNo[1] = leadingNumber(txtSuspic[1], o.SuspicNo[1], 63);
    o.SuspicOpt[0] = minusValue(chkSuspic[0]);
    o.SuspicOpt[1] = minusValue(chkSuspic[1]);
    // The traveller and the session calculation read the checks from the session.
    if (SessionState *s = App().session)
        s->SuspicOpt = {o.SuspicOpt[0], o.SuspicOpt[1]};
    o.ClubName = txtClubName->text();

    // 7. Store: every option in one write of the settings file, so that a
    // failed write leaves none of them half saved.
    QList<SettingValue> values;
    auto text = [&](const char *section, const char *key, const QString &v) {
        values.append({QString::fromLatin1(section), QString::fromLatin1(key), v});
    };
    auto num = [&](const char *section, const char *key, int v) { text(section, key, QString::number(v)); };
    num("Club", "Zero", o.OmitTrailingZero);
    num("Club", "Trav", o.TravOption);
    num("Club", "AftEve", o.AftEve);
    num("Club", "Yesterday", o.Yesterday);
    text("Club", "YesterdayUntil", TimeText(o.YesterdayUntil));
    num("Names", "RowCol", o.RowCol);
    num("Names", "TableOrder", o.TableOrderDefault);
    num("Club", "UserNameShow", o.UserNameShow);
    num("Club", "TDNameShow", o.TDNameShow);
    num("Club", "UserNameSame", o.UserNameSame);
    num("Club", "OpeningMessage", o.OpeningMessage);
    text("Club", "OpeningFile", o.OpeningFile);
    num("Names", "Handicap", o.AssumeHandicap);
    num("Boards", "Min", o.PrefBoards[0]);
    num("Boards", "Max", o.PrefBoards[1]);
    num("Web", "EmailProg", o.EmailProg);
    num("Club", "AutoLaunch", o.AutoLaunch);
    num("Club", "AutoShutDown", o.AutoShutDown);
    num("Club", "AutoLogFile", o.AutoLogFile);
    num("Club", "AutoUpdate", o.AutoUpdate);
    num("Club", "Duplimate", o.AssumeDuplimate);
    num("Club", "DuplimateType", o.DuplimateType);
    num("Club", "Bridgemate", o.AssumeWireless);
    num("Club", "BridgemateType", o.BridgemateType);
    // The password goes into the group in the form StoredPassword gives it, not as the plain text
    // held in Options().
    text("Club", "BMPassword", StoredPassword(o.BMPassword));
    num("Club", "Bridgewebs", o.BridgeWebsPrompt);
    num("Club", "Arrow", o.SuggestOneWinner);
    num("Club", "Affiliated", o.Affiliated);
    text("Club", "Name", o.ClubName);
    num("Club", "CleanupAge", o.CleanupAge);
    num("Club", "CleanupPrompt", o.CleanupPrompt);
    num("Club", "SuspicTROpt", o.SuspicOpt[0]);
    num("Club", "SuspicDDOpt", o.SuspicOpt[1]);
    num("Club", "SuspicTRno", o.SuspicNo[0]);
    num("Club", "SuspicDDno", o.SuspicNo[1]);

    // 8. The EBU page exists only for a club affiliated when the window opened.
    if (affiliatedAtOpening_ == -1) {
        o.P2PClubName = txtEBUname->text();
        o.P2PClub = txtEBUno->text();
        o.P2PName = txtContName->text();
        o.P2PPhone = txtContPhone->text();
        o.P2PEmail = txtContEmail->text();
        text("P2P", "ClubName", o.P2PClubName);
        text("P2P", "Club", o.P2PClub);
        text("P2P", "Name", o.P2PName);
        text("P2P", "Phone", o.P2PPhone);
        text("P2P", "Email", o.P2PEmail);
        // The folder comes from Options() and not from the label, since cmdP2PBrowse_Click has
        // already put the chosen folder there.
        text("P2P", "Folder", o.P2PFolder);
        num("P2P", "AutoUpdateEBU", o.AutoUpdateEBU);
        o.AssumeStrat = minusValue(chkStrat);
        num("P2P", "Strat", o.AssumeStrat);
        // An unticked box stores 0 whatever the field says, and fillControls reads that back as no
        // stars.
        o.StratStar = chkStar->isChecked() ? leadingNumber(txtStar, o.StratStar, 80) : 0;
        num("P2P", "StratStar", o.StratStar);
        o.UMSCreate = minusValue(chkP2PCreate);
        num("P2P", "Create", o.UMSCreate);
        o.Usebio = chkUsebio->isChecked() ? 1 : 0;
        num("P2P", "Usebio", o.Usebio);
    }
    // Without a settings store there is nothing that can fail, and the options simply apply in
    // memory.
    return !App().settings || App().settings->writeGroup(values);
}

// Asks its questions first, saves next and closes last. Cancelling the affiliation question or
// giving a wrong password returns early, with the window open and nothing saved.
void OptionsDialog::cmdOK_Click()
{
    ClubOptions &o = Options();
    // The options in force, kept while the settings file does not hold the new ones.
    const ClubOptions inForce = o;
    SessionState *session = App().session;
    // SaveOptions also overwrites the session's copy of the contract checks, so undoing a failed
    // save needs this second copy beside inForce.
    const std::array<int, 2> sessionChecks = session ? session->SuspicOpt : std::array<int, 2>{};
    // 1. Becoming EBU affiliated restarts start-up with the EBU options.
    bool restart = false;
    // Asked only when the club was not affiliated at opening, so a club that already is can press
    // OK without the question.
    if (chkAffiliated->isChecked() && affiliatedAtOpening_ != -1) {
        Answer a = App().prompter->message(
            "You are making a change to become EBU affiliated?\r\n\r\nTalvidor will load EBU options and "
            "restart.\r\nThen click on Options to see the EBU options\r\n\r\nDo you wish to change to being EBU "
            "affiliated?",
            Buttons::YesNoCancel);
        if (a == Answer::Cancel)
            return;
        // No does not stop the save: the box is unticked and the other options are stored as
        // entered.
        if (a == Answer::No)
            chkAffiliated->setChecked(false);
        else
            restart = true;
    }
    // 2. Switching the options password on.
    if (chkBMPassword->isChecked() && o.BMPasswordOn != -1) {
        QString first = askPassword(this, QString(), "Enter a new Bridgemate Options password");
        // The prompt's "*" answer means that no password was given. The box is unticked and the
        // rest of the options are still saved.
        if (first == "*") {
            chkBMPassword->setChecked(false);
        } else {
            o.BMPassword = first;
            QString second = askPassword(this, QString(), "Reenter password to proceed");
            // Protection comes on only after two equal entries. When they differ the password is
            // cleared and the box unticked, and saving goes on with protection off.
            if (second == o.BMPassword) {
                o.BMPasswordOn = -1;
            } else {
                App().prompter->message(QStringLiteral("The passwords do not agree - passwords switched off"));
                o.BMPassword.clear();
                chkBMPassword->setChecked(false);
            }
        }
    } else if (!chkBMPassword->isChecked() && o.BMPasswordOn == -1) {
        // 3. Switching it off takes the existing password.
        QString typed = askPassword(this, "Enter the existing Bridgemate Options password", QString());
        // A wrong password ticks the box again and keeps the window open, so protection cannot be
        // dropped by unticking the box alone.
        if (typed == o.BMPassword) {
            o.BMPassword.clear();
            o.BMPasswordOn = 0;
        } else {
            App().prompter->message(QStringLiteral("Password is incorrect - present password retained"));
            chkBMPassword->setChecked(true);
            return;
        }
    }
    // 4-6. Options the settings file did not take are not put in force: the
    // failure is told once and the window stays open, so OK can be tried again.
    if (!SaveOptions()) {
        // The copy was taken before the password questions, so this also undoes a password that
        // was switched on or off just now.
        o = inForce;
        if (session)
            session->SuspicOpt = sessionChecks;
        // A store must exist here, because SaveOptions gives true when there is none.
        App().settings->reportFailure(kPlace, __LINE__);
        return;
    }
    // The export is the club's copy of every setting: one it could not write
    // is told, though the options themselves are stored.
    const QString exported = ExportOptions();
    if (exported != QLatin1String("ok"))
        App().prompter->message("Settings could not be saved\r\n" + exported);
    // Done after saving, so ticking the log box takes effect at once and not at the next start.
    if (o.AutoLogFile == -1)
        OpenDailyLog(QStringLiteral("Options updated"));
    // 7-8.
    closedByOK_ = true;
    // The window is closed before Main() runs, so start-up does not begin behind an open modal
    // dialog.
    accept();
    if (restart)
        Main();
}

void OptionsDialog::cmdCancel_Click()
{
    reject();
}

// The Cancel button, Esc and the window's close box all end here, as QDialog sends the last two to
// reject(). The session is marked as cancelled for the code that opened the window.
void OptionsDialog::reject()
{
    if (SessionState *s = App().session)
        s->Cancelled = -1;
    QDialog::reject();
}

// Changes the password at once and independently of OK, so a later Cancel does not bring the old
// one back. The existing password has to be given first, and the new one twice.
void OptionsDialog::cmdPassword_Click()
{
    ClubOptions &o = Options();
    QString typed = askPassword(this, "Enter the existing password", QString());
    if (typed != o.BMPassword) {
        App().prompter->message(QStringLiteral("Password is incorrect - present password retained"));
        return;
    }
    QString first = askPassword(this, QString(), "Enter a new Bridgemate Options password");
    // Giving up at this prompt leaves the present password in force without a message.
    if (first == "*")
        return;
    QString second = askPassword(this, QString(), "Reenter password to proceed");
    if (second != first) {
        App().prompter->message(QStringLiteral("The passwords do not agree - present password retained"));
        return;
    }
    // The password in force is the one the store holds.
    if (App().settings && !App().settings->writePassword("Club", "BMPassword", first)) {
        App().settings->reportFailure(kPlace, __LINE__);
        return;
    }
    o.BMPassword = first;
}

// Fills in the field only; the path reaches the options when OK is pressed.
void OptionsDialog::cmdBrowse_Click()
{
    const QString path = chooseOpeningFile(this, txtOpeningFile->toPlainText());
    if (path.isEmpty())
        return;  // cancelled: nothing changes
    QFileInfo info(path);
    // A path that ends in a slash has no file name. It is refused and the field is emptied.
    if (info.fileName().isEmpty()) {
        App().prompter->message("The filename " + path + " is not valid.");
        txtOpeningFile->clear();
        return;
    }
    txtOpeningFile->setPlainText(path);
    // A path that names no existing file is kept in the field, but the message is switched off so
    // that the main window does not look for it.
    if (!info.isFile())
        chkOpeningMessage->setChecked(false);
}

void OptionsDialog::cmdP2PBrowse_Click()
{
    QString path = browseForFolder(this);
    if (path.isEmpty())
        return;
    // The stored folder ends with a slash, so a file name can be added to it directly.
    if (!path.endsWith('/'))
        path += '/';
    Options().P2PFolder = path;
    lblFolder->setText(path);
}

// ExportOptions answers "ok" or the text of what went wrong, which is shown as it is.
void OptionsDialog::mnuExport_Click()
{
    const QString r = ExportOptions();
    if (r == "ok")
        App().prompter->message("Settings were saved successfully to file\r\n" + SettingsExportPath());
    else
        App().prompter->message("Settings could not be saved\r\n" + r);
}

// A cancelled file choice is treated like a failed import and gives the same message.
void OptionsDialog::mnuImport_Click()
{
    const QString path = chooseImportFile(this, App().appFolder);
    bool told = false;
    if (path.isEmpty() || !ImportSettings(path, &told)) {
        // A settings file that could not be written has been told of already.
        if (!told)
            App().prompter->message(QStringLiteral("Settings could not be imported"));
        return;
    }
    App().prompter->message(QStringLiteral("Settings imported successfully\r\n\r\nTalvidor will now restart"));
    // The window closes by the import, not by Cancel.
    closedByOK_ = true;
    // Calls QDialog::accept() and not reject(), which would mark the session as cancelled.
    // SaveOptions is not run either, so the old values in the controls do not overwrite the
    // imported ones.
    QDialog::accept();
    Main();
}
