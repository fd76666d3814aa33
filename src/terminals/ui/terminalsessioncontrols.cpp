// The terminal session window's controls and menus, and the windows its
// commands open unless tests replace them.
#include "terminals/ui/terminalsessionwindow.h"

#include "hands/ui/handshooks.h"
#include "core/settingsstore.h"
#include "engine/sessionstate.h"
#include "members/ui/memberswindow.h"
#include "names/ui/nameswindow.h"
#include "terminals/terminalstate.h"
#include "terminals/ui/rankingswindow.h"
#include "terminals/ui/terminaloptionsdialog.h"
#include "terminals/ui/visitorswindow.h"

#include <QAction>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QMenuBar>
#include <QPushButton>
#include <QStyle>
#include <QTableWidget>
#include <QTimer>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

// Makes a solid 12 by 12 picture. The legend asks its icons for a pixmap of the same size, so the
// square is shown without scaling.
QIcon Blob(const QColor &c)
{
    QPixmap pm(12, 12);
    pm.fill(c);
    return QIcon(pm);
}

// Makes a push button owned by its parent. The object name lets the button be found with
// findChild. Auto default is switched off because Qt turns it on for buttons in a dialog, and
// Enter would then click one of them.
QPushButton *Button(QWidget *parent, const char *name, const QString &caption)
{
    auto *b = new QPushButton(caption, parent);
    b->setObjectName(QLatin1String(name));
    b->setAutoDefault(false);
    return b;
}

} // namespace

// Pictures by index: 1 green (logged on), 2 red (not logged on), 3 yellow (names not entered).
QIcon TerminalSessionWindow::statusPicture(int index)
{
    // An index outside 1 to 3 gives an empty icon, so the table's row shows no square. CheckTables
    // passes the picture number of each table straight in.
    switch (index) {
    case 1: return Blob(Qt::green);
    case 2: return Blob(Qt::red);
    case 3: return Blob(Qt::yellow);
    default: return QIcon();
    }
}

// Builds the controls, the layout, the signal connections and the default window openers, but
// reads no database and starts no polling. That is left to loadSteps and activationSteps. The
// session and terminal states are held by reference, so both must outlive the window.
TerminalSessionWindow::TerminalSessionWindow(SessionState &s, TerminalState &t, QWidget *parent)
    : QDialog(parent), s_(s), t_(t)
{
    setObjectName(QStringLiteral("frmUseBridgemate"));
    // No close box (the user leaves through "Back"), but it can be enlarged
    // and maximised for the room to read.
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::CustomizeWindowHint | Qt::WindowMinMaxButtonsHint);
    setSizeGripEnabled(true);
    setWindowTitle(Options().TerminalName);

    // The menu bar is made by hand because a QDialog has none of its own; the grid layout takes it
    // in further down.
    auto *menu = new QMenuBar(this);
    QMenu *options = menu->addMenu(QStringLiteral("Options"));
    mnuSuppress = options->addAction(QStringLiteral("Suppress display towards end"));
    mnuAutoDisplay = options->addAction(QStringLiteral("Automatically show results from round 4"));
    mnuSections = options->addAction(QStringLiteral("Group all sections (score across field)"));
    mnuTeams = options->addAction(QStringLiteral("Show teams results"));
    // A checkable action flips its tick before it sends triggered, so the click handlers can read
    // isChecked as the new state.
    for (QAction *a : {mnuSuppress, mnuAutoDisplay, mnuSections, mnuTeams})
        a->setCheckable(true);
    // These four sit directly on the menu bar as actions and not as menus, so one click on the bar
    // triggers them.
    mnuPin = menu->addAction(QStringLiteral("TD pin code"));
    mnuMembers = menu->addAction(QStringLiteral("Members"));
    mnuVisitors = menu->addAction(QStringLiteral("Visitors"));
    mnuPrintHands = menu->addAction(QStringLiteral("Print Hand Records"));
    QMenu *bcs = menu->addMenu(QStringLiteral("BCS"));
    mnuBCS0 = bcs->addAction(QStringLiteral("Restart BCS (Bridgemate Control Software)"));
    mnuBCS1 = bcs->addAction(QStringLiteral("Restart BCS with Bridgemate Pro and Bridgemate II"));
    mnuSuppress->setObjectName(QStringLiteral("mnuSuppress"));
    mnuAutoDisplay->setObjectName(QStringLiteral("mnuAutoDisplay"));
    mnuSections->setObjectName(QStringLiteral("mnuSections"));
    mnuTeams->setObjectName(QStringLiteral("mnuTeams"));
    mnuPin->setObjectName(QStringLiteral("mnuPin"));
    mnuMembers->setObjectName(QStringLiteral("mnuMembers"));
    mnuVisitors->setObjectName(QStringLiteral("mnuVisitors"));
    mnuPrintHands->setObjectName(QStringLiteral("mnuPrintHands"));

    // The ampersands give the shortcuts Alt+D and Alt+B.
    cmdDisplay = Button(this, "cmdDisplay", QStringLiteral("&Display Rankings"));
    cmdReturn = Button(this, "cmdReturn", QStringLiteral("&Back"));
    auto *label9 = new QLabel(QStringLiteral("Click to display the results. No results will be shown until one board "
                                             "has 2 results. The display shows 99.99% for pairs with no results yet."),
                              this);
    label9->setWordWrap(true);
    auto *label10 = new QLabel(QStringLiteral("Click to return to Talvidor. The program will stop receiving results "
                                              "from the bridgemates until you return to this screen."),
                               this);
    label10->setWordWrap(true);

    Flex = new QTableWidget(this);
    Flex->setObjectName(QStringLiteral("Flex"));
    FlexToGo = new QTableWidget(this);
    FlexToGo->setObjectName(QStringLiteral("FlexToGo"));
    // Both grids keep their headings in ordinary cells of row 0, which SetProgress writes, so Qt's
    // own headers are hidden. The cells are not for typing into, because CheckProgress overwrites
    // them.
    for (QTableWidget *g : {Flex, FlexToGo}) {
        g->horizontalHeader()->hide();
        g->verticalHeader()->hide();
        g->setEditTriggers(QAbstractItemView::NoEditTriggers);
    }
    // Makes the size hint follow the number and width of the round columns. fitRoundsGrid relies
    // on this when it asks the window for its wanted size.
    Flex->setSizeAdjustPolicy(QAbstractScrollArea::AdjustToContents);
    // The first eight characters of this caption carry meaning: cmdReturn_Click and
    // cmdCheckNames_Click compare them with "All Done" to decide whether to warn that results will
    // stop. Until CheckProgress or loadFailed writes another caption, the session counts as
    // finished.
    lblProgress = new QLabel(QStringLiteral("All Done"), this);
    lblProgress->setObjectName(QStringLiteral("lblProgress"));
    lblProgress->setFrameShape(QFrame::Box);
    // Without this the Window colour that CheckProgress puts in the label's palette would not be
    // painted.
    lblProgress->setAutoFillBackground(true);
    lblProgress->setWordWrap(true);
    // Column 0 holds the table's label. Column 1 shows only the status picture, with its number
    // kept as user data; CheckTables fills both.
    lvwTables = new QTreeWidget(this);
    lvwTables->setObjectName(QStringLiteral("lvwTables"));
    lvwTables->setRootIsDecorated(false);
    lvwTables->setHeaderLabels({QStringLiteral("Table"), QStringLiteral("Status")});
    lstLog = new QListWidget(this);
    lstLog->setObjectName(QStringLiteral("lstLog"));

    cmdOptions = Button(this, "cmdOptions", QStringLiteral("Bridgemate Options"));
    cmdCheckNames = Button(this, "cmdCheckNames", QStringLiteral("Check Names"));
    cmdBMResults = Button(this, "cmdBMResults", QStringLiteral("Results"));
    cmdOther = Button(this, "cmdOther", QStringLiteral("Show Other Commands"));
    lblNames = new QLabel(this);
    lblNames->setObjectName(QStringLiteral("lblNames"));
    lblNames->setFrameShape(QFrame::Box);
    lblNames->setWordWrap(true);

    // The five buttons and the checkbox are children of this group, so hiding or showing the group
    // covers them all.
    fraOther = new QGroupBox(QStringLiteral("You shouldn't need to use these 5 commands!"), this);
    fraOther->setObjectName(QStringLiteral("fraOther"));
    auto *other = new QGridLayout(fraOther);
    cmdStartBMPro = Button(fraOther, "cmdStartBMPro", QStringLiteral("Start Bridgemate Control"));
    cmdReadPlayerNumbers = Button(fraOther, "cmdReadPlayerNumbers", QStringLiteral("Read Player Numbers"));
    cmdReadAllResults = Button(fraOther, "cmdReadAllResults", QStringLiteral("Read All Results"));
    cmdStartProcessResults = Button(fraOther, "cmdStartProcessResults", QStringLiteral("Start Receiving Results"));
    cmdStopProcessResults = Button(fraOther, "cmdStopProcessResults", QStringLiteral("Stop Receiving Results"));
    // The texts are matched to the buttons by position: tips[row] belongs to the button in the
    // same place of the list below. A button added or moved there needs the same change here, or
    // the texts shift and the index can run past the end.
    const QStringList tips{
        QStringLiteral("Click to start the program that interfaces with the Bridgemates. You need to start the program "
                       "only once and remember to close it before scoring a different session."),
        QStringLiteral("Click when every table has put in player numbers. You can do it again later if need be."),
        QStringLiteral("Click to read all the results including those already read once."),
        QStringLiteral("Click to restart receiving results."), QStringLiteral("Click to stop receiving results.")};
    int row = 0;
    for (QPushButton *b : {cmdStartBMPro, cmdReadPlayerNumbers, cmdReadAllResults, cmdStartProcessResults,
                           cmdStopProcessResults}) {
        other->addWidget(b, row, 0);
        auto *l = new QLabel(tips[row], fraOther);
        l->setWordWrap(true);
        // The row is raised only here, after the button and its label have both used it. After
        // five buttons it stands at 5, which is the row the checkbox takes across both columns.
        other->addWidget(l, row++, 1);
    }
    chkIgnoreNumbers = new QCheckBox(QStringLiteral("Read names, ignoring membership numbers"), fraOther);
    chkIgnoreNumbers->setObjectName(QStringLiteral("chkIgnoreNumbers"));
    other->addWidget(chkIgnoreNumbers, row, 0, 1, 2);
    // Hidden until cmdOther_Click shows it. That handler also changes the caption of cmdOther,
    // which starts as "Show Other Commands" to match.
    fraOther->hide();

    auto *legend = new QVBoxLayout;
    const QStringList legendText{QStringLiteral("Not logged on"), QStringLiteral("Names not entered"),
                                 QStringLiteral("Logged on")};
    // Runs parallel to legendText: "Not logged on" takes picture 2, "Names not entered" 3 and
    // "Logged on" 1. The numbers are those of statusPicture, so the legend and the table list
    // share their colours.
    const int legendPicture[3] = {2, 3, 1};
    for (int i = 0; i < 3; ++i) {
        auto *l = new QLabel(this);
        l->setPixmap(statusPicture(legendPicture[i]).pixmap(12, 12));
        auto *h = new QHBoxLayout;
        h->addWidget(l);
        h->addWidget(new QLabel(legendText[i], this));
        h->addStretch();
        legend->addLayout(h);
    }

    // Three columns as the room reads them: the rounds grid over the log, the
    // progress over the boards still to play, the tables; the commands below.
    // The log and the grids take what the window gains when it grows.
    const QFontMetrics fm(font());
    FlexToGo->horizontalHeader()->setStretchLastSection(true);
    // Room for the two 49 pixel columns that SetProgress sets, plus the text of the last heading
    // and some margin. The last column stretches over whatever is left.
    FlexToGo->setMinimumWidth(2 * 49 + fm.horizontalAdvance(QStringLiteral("Boards still to play")) + 24);
    // Wide enough for a whole result line of the log without scrolling.
    lstLog->setMinimumWidth(fm.horizontalAdvance(QStringLiteral("Score received - round 10 - table 10 - board 30"))
                            + style()->pixelMetric(QStyle::PM_ScrollBarExtent) + 4 * lstLog->frameWidth() + 16);
    lvwTables->setColumnWidth(0, fm.horizontalAdvance(QStringLiteral("Room 99 99")) + 16);
    lblNames->setMinimumHeight(5 * fm.lineSpacing());
    lblNames->setAlignment(Qt::AlignLeft | Qt::AlignTop);

    auto *grid = new QGridLayout(this);
    // Set as the layout's menu bar, it lies above row 0 and takes no cell of the grid.
    grid->setMenuBar(menu);
    grid->addWidget(cmdDisplay, 0, 0);
    grid->addWidget(label9, 0, 1, 1, 2);
    grid->addWidget(cmdReturn, 1, 0);
    grid->addWidget(label10, 1, 1, 1, 2);
    grid->addLayout(legend, 0, 3, 2, 1);
    grid->addWidget(Flex, 2, 0, 1, 2);
    grid->addWidget(lblProgress, 2, 2);
    grid->addWidget(lvwTables, 2, 3, 2, 1);
    grid->addWidget(lstLog, 3, 0, 1, 2);
    grid->addWidget(FlexToGo, 3, 2);
    auto *buttons = new QGridLayout;
    buttons->addWidget(cmdOptions, 0, 0);
    buttons->addWidget(cmdCheckNames, 0, 1);
    buttons->addWidget(cmdBMResults, 1, 0);
    buttons->addWidget(cmdOther, 1, 1);
    buttons->addWidget(lblNames, 2, 0, 1, 2);
    buttons->setRowStretch(2, 1);
    grid->addWidget(fraOther, 4, 0, 1, 3);
    grid->addLayout(buttons, 4, 3);
    // Columns 1, 2 and 3 share the width in the ratio 4 to 3 to 2, while column 0 has no stretch
    // and stays near the width of its buttons. Rows 2 and 3 share the height 1 to 3, which favours
    // the log and the boards still to play over the rounds grid.
    grid->setColumnStretch(1, 4);
    grid->setColumnStretch(2, 3);
    grid->setColumnStretch(3, 2);
    grid->setRowStretch(2, 1);
    grid->setRowStretch(3, 3);
    // Takes the larger value in each direction: a hint of 900 by 500 opens at 900 by 560.
    resize(sizeHint().expandedTo(QSize(782, 560)));

    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    // One shot per start, so a slow pass cannot have further ticks pile up behind it. PollResults
    // starts the timer again after each read.
    Timer1->setSingleShot(true);
    // An interval of 0 stands for "polling is stopped". Timer1_Timer tests for it, and PollResults
    // sets the working interval.
    Timer1->setInterval(0);

    connect(Timer1, &QTimer::timeout, this, &TerminalSessionWindow::Timer1_Timer);
    connect(cmdDisplay, &QPushButton::clicked, this, &TerminalSessionWindow::cmdDisplay_Click);
    connect(cmdReturn, &QPushButton::clicked, this, &TerminalSessionWindow::cmdReturn_Click);
    connect(cmdOptions, &QPushButton::clicked, this, &TerminalSessionWindow::cmdOptions_Click);
    connect(cmdCheckNames, &QPushButton::clicked, this, &TerminalSessionWindow::cmdCheckNames_Click);
    connect(cmdBMResults, &QPushButton::clicked, this, &TerminalSessionWindow::cmdBMResults_Click);
    connect(cmdOther, &QPushButton::clicked, this, &TerminalSessionWindow::cmdOther_Click);
    connect(cmdStartBMPro, &QPushButton::clicked, this, &TerminalSessionWindow::cmdStartBMPro_Click);
    connect(cmdReadPlayerNumbers, &QPushButton::clicked, this, &TerminalSessionWindow::cmdReadPlayerNumbers_Click);
    connect(cmdReadAllResults, &QPushButton::clicked, this, &TerminalSessionWindow::cmdReadAllResults_Click);
    connect(cmdStartProcessResults, &QPushButton::clicked, this, &TerminalSessionWindow::cmdStartProcessResults_Click);
    connect(cmdStopProcessResults, &QPushButton::clicked, this, &TerminalSessionWindow::cmdStopProcessResults_Click);
    // Connected to triggered and not toggled, because setChecked sends only toggled. loadSteps can
    // therefore set the ticks from the saved settings without writing them back.
    connect(mnuSuppress, &QAction::triggered, this, &TerminalSessionWindow::mnuSuppress_Click);
    connect(mnuAutoDisplay, &QAction::triggered, this, &TerminalSessionWindow::mnuAutoDisplay_Click);
    connect(mnuPin, &QAction::triggered, this, &TerminalSessionWindow::mnuPin_Click);
    connect(mnuMembers, &QAction::triggered, this, &TerminalSessionWindow::mnuMembers_Click);
    connect(mnuVisitors, &QAction::triggered, this, &TerminalSessionWindow::mnuVisitors_Click);
    connect(mnuPrintHands, &QAction::triggered, this, &TerminalSessionWindow::mnuPrintHands_Click);
    // The lambdas add the index that triggered does not carry: 0 or 1, from which mnuBCS_Click
    // sets BMUseBoth.
    connect(mnuBCS0, &QAction::triggered, this, [this] { mnuBCS_Click(0); });
    connect(mnuBCS1, &QAction::triggered, this, [this] { mnuBCS_Click(1); });

    // The defaults are set last and can be replaced once the constructor returns;
    // ShowTerminalSessionWindow runs its set-up hook between construction and loadSteps for this.
    // Callers test most of them for being empty before the call.
    openNames = [this](QWidget *parent) { OpenNamesWindow(parent, s_); };
    openMembers = [](QWidget *parent) { OpenMembersWindow(parent); };
    // The window lives on the stack and exec returns only when it is closed. The callers depend on
    // that, since stoppedFor resumes polling as soon as this returns.
    openVisitors = [this](QWidget *parent) {
        VisitorsWindow w(t_, parent);
        w.exec();
    };
    // Shows what is already in the rankings member, so ShowRankingsNow has to run first, as
    // cmdDisplay_Click does. With this window as its parent, an open rankings window is also found
    // and refilled when new results arrive.
    openRankings = [this](QWidget *parent) {
        RankingsWindow w(parent);
        w.fill(rankings);
        w.exec();
    };
    openPrintHands = [this](QWidget *parent) { ShowPrintHandRecords(parent, s_); };
    // The dialog is loaded from the two states before it is shown. cmdOptions_Click clears the
    // session's Cancelled flag beforehand and tests it when this returns.
    openOptions = [this](QWidget *parent) {
        TerminalOptionsDialog d(s_, t_, parent);
        d.load();
        d.exec();
    };
}

