/*
 * Shows a session's results in a dialog and lets the user choose what is shown and how it is
 * scored. buildControls makes and connects the widgets; load then sets them from the session,
 * which can fire the same handlers as a click. The handlers change the session or the side shown,
 * recalculate where the scoring itself has changed, and call refresh to build the display again.
 * The session is shared and changed in place, so choices made here outlast the window.
 * InstallResultsHooks lets the traveller code open the dialog.
 */
#include "results/ui/resultswindow.h"

#include "engine/calculate.h"
#include "engine/contractscore.h"
#include "engine/impvp.h"
#include "engine/resultsfile.h"
#include "engine/sectiontitle.h"
#include "engine/sessionstate.h"
#include "engine/teamsmatch.h"
#include "members/membersfile.h"
#include "core/outside.h"
#include "core/prompter.h"
#include "results/resultsdisplay.h"
#include "core/appcontext.h"
#include "results/resultshooks.h"
#include "results/ui/scalecharts.h"
#include "traveller/travellerhooks.h"
#include "core/settingsstore.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

// Qt makes radio buttons with the same parent exclude one another, so each set of options needs a
// group box of its own as parent. The index becomes part of the object name, as in "optSess(1)".
QRadioButton *Option(QWidget *parent, QLayout *layout, const QString &name, int index, const QString &caption)
{
    auto *b = new QRadioButton(caption, parent);
    b->setObjectName(QStringLiteral("%1(%2)").arg(name).arg(index));
    layout->addWidget(b);
    return b;
}

// The minimum width keeps the box from shrinking to almost nothing while it has no text.
QLabel *Box(QWidget *parent, const QString &name)
{
    auto *l = new QLabel(parent);
    l->setObjectName(name);
    l->setFrameShape(QFrame::Box);
    l->setMinimumWidth(60);
    return l;
}

// Replaces the whole content of the grid. Updates are switched off until the end, so the grid is
// not redrawn for every cell.
void Fill(QTableWidget *grid, const ResultsGrid &g)
{
    grid->setUpdatesEnabled(false);
    // clear removes the header labels as well, and labels can only be given to columns that exist,
    // so the column count is set before the headings.
    grid->clear();
    grid->setColumnCount(static_cast<int>(g.headings.size()));
    grid->setRowCount(static_cast<int>(g.rows.size()));
    grid->setHorizontalHeaderLabels(g.headings);
    for (int r = 0; r < static_cast<int>(g.rows.size()); ++r) {
        const GridRow &row = g.rows[r];
        for (int c = 0; c < grid->columnCount(); ++c) {
            // A row may have fewer cells than there are headings. The missing ones become empty
            // items, so that the row's colour still runs across the full width. The grid owns each
            // item once setItem has taken it.
            auto *item = new QTableWidgetItem(c < row.cells.size() ? row.cells[c] : QString());
            item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
            if (row.colour.isValid())
                item->setBackground(row.colour);
            // Column 0 holds the row's label and textColumn is read as words; the remaining
            // columns are right-aligned so that figures line up.
            if (c == 0)
                item->setTextAlignment((row.centredLabel ? Qt::AlignHCenter : Qt::AlignLeft) | Qt::AlignBottom);
            else if (c == g.textColumn)
                item->setTextAlignment(Qt::AlignLeft | Qt::AlignBottom);
            else
                item->setTextAlignment(Qt::AlignRight | Qt::AlignBottom);
            grid->setItem(r, c, item);
        }
    }
    // Rows are a line high: every text keeps to one line, and each column
    // is as wide as its widest text, so both names of a pair read whole.
    grid->resizeColumnsToContents();
    grid->setUpdatesEnabled(true);
}

}  // namespace

// Keeps a reference to the session, which must outlive the window. The controls have to exist
// before load, which sets them and relies on their handlers being connected.
ResultsWindow::ResultsWindow(SessionState &s, QWidget *parent) : QDialog(parent), s_(s)
{
    setObjectName("frmPrint");
    setWindowTitle(QStringLiteral("Results"));
    buildControls();
    load();
}

// Builds the menus, options and grids, and connects the options last. The default choices are
// ticked before those connections exist, so no handler runs and no setting is stored before the
// session has been read.
void ResultsWindow::buildControls()
{
    auto *outer = new QVBoxLayout(this);
    auto *menuBar = new QMenuBar(this);
    outer->setMenuBar(menuBar);
    QMenu *print = menuBar->addMenu(QStringLiteral("&Print"));
    print->setObjectName("mnuPrinter");
    const QStringList printCaptions = {"Results Summary", "Results for &Away Team", "Results for &Home Team",
                                       "&Travellers", "&Imp Scale"};
    // Items 1 and 2 are the away and home printouts. load and updateTeamCommands reach them by
    // position, so the order of the captions has to stay.
    for (int i = 0; i < 5; ++i) {
        mnuPrint[i] = print->addAction(printCaptions[i]);
        mnuPrint[i]->setObjectName(QStringLiteral("mnuPrint(%1)").arg(i));
    }
    QMenu *exportMenu = menuBar->addMenu(QStringLiteral("&Export"));
    exportMenu->setObjectName("mnuExport");
    QAction *bridgeWebs = exportMenu->addAction(QStringLiteral("&BridgeWebs"));
    bridgeWebs->setObjectName("mnuBridgeWebsButler");
    // The item is enabled or not once, when the window is built. The handler tests the hook again
    // before using it, because an empty hook cannot be called.
    bridgeWebs->setEnabled(bool(TheResultsHooks().exportBridgeWebs));
    connect(bridgeWebs, &QAction::triggered, this, [this] {
        if (TheResultsHooks().exportBridgeWebs)
            TheResultsHooks().exportBridgeWebs(this);
    });
    QMenu *email = menuBar->addMenu(QStringLiteral("E&mail"));
    email->setObjectName("mnuEmail");
    QAction *members = email->addAction(QStringLiteral("Email members in this session"));
    members->setObjectName("mnuEmailMembers");
    connect(members, &QAction::triggered, this, [this] { onEmailMembers(); });
    mnuWeb = menuBar->addMenu(QStringLiteral("&WebPages"));
    mnuWeb->setObjectName("mnuWebPages");
    mnuWebResults = mnuWeb->addAction(QStringLiteral("&Results"));
    mnuWebResults->setObjectName("mnuWebResults");
    mnuWebResults->setEnabled(bool(TheResultsHooks().webResults));
    connect(mnuWebResults, &QAction::triggered, this, [this] {
        if (TheResultsHooks().webResults)
            TheResultsHooks().webResults(this);
    });

    auto *top = new QHBoxLayout;
    outer->addLayout(top);

    Frame3 = new QGroupBox(QStringLiteral("Show results for"), this);
    Frame3->setObjectName("Frame3");
    auto *l3 = new QVBoxLayout(Frame3);
    optOrder[0] = Option(Frame3, l3, "optOrder", 0, QStringLiteral("Away team"));
    optOrder[1] = Option(Frame3, l3, "optOrder", 1, QStringLiteral("Home team"));
    // Agrees with shownSide_ being 2 in load. If the two differed, onOrder would take the first
    // click on the other button for no change and ignore it.
    optOrder[1]->setChecked(true);
    top->addWidget(Frame3);

    fraCmds = new QGroupBox(QStringLiteral("Print on the Default Printer"), this);
    fraCmds->setObjectName("fraCmds");
    auto *lc = new QGridLayout(fraCmds);
    cmdTravel = new QPushButton(QStringLiteral("Travellers"), fraCmds);
    cmdTravel->setObjectName("cmdTravel");
    cmdResults[0] = new QPushButton(QStringLiteral("Results for Away team"), fraCmds);
    cmdResults[0]->setObjectName("cmdResults(0)");
    cmdResults[1] = new QPushButton(QStringLiteral("Results for Home team"), fraCmds);
    cmdResults[1]->setObjectName("cmdResults(1)");
    cmdGrand = new QPushButton(QStringLiteral("Results"), fraCmds);
    cmdGrand->setObjectName("cmdGrand");
    lc->addWidget(cmdTravel, 0, 0);
    lc->addWidget(cmdGrand, 0, 1);
    lc->addWidget(cmdResults[0], 1, 0);
    lc->addWidget(cmdResults[1], 1, 1);
    top->addWidget(fraCmds);

    cmdCancel = new QPushButton(QStringLiteral("Close"), this);
    cmdCancel->setObjectName("cmdCancel");
    connect(cmdCancel, &QPushButton::clicked, this, &QDialog::close);
    top->addWidget(cmdCancel, 0, Qt::AlignTop);

    Frame1 = new QGroupBox(QStringLiteral("Session"), this);
    Frame1->setObjectName("Frame1");
    auto *l1 = new QVBoxLayout(Frame1);
    optSess[0] = Option(Frame1, l1, "optSess", 0, QStringLiteral("Final Results"));
    optSess[1] = Option(Frame1, l1, "optSess", 1, QStringLiteral("1st Half Results"));
    optSess[2] = Option(Frame1, l1, "optSess", 2, QStringLiteral("2nd Half Results"));

    Frame2 = new QGroupBox(QStringLiteral("Scoring Method"), this);
    Frame2->setObjectName("Frame2");
    auto *l2 = new QVBoxLayout(Frame2);
    // Made without text, as load fills in the captions from the session's T8Captions.
    for (int i = 0; i < 3; ++i)
        optScoring[i] = Option(Frame2, l2, "optScoring", i, QString());
    optScoring[0]->setChecked(true);
    auto *col1 = new QVBoxLayout;
    col1->addWidget(Frame1);
    col1->addWidget(Frame2);
    top->addLayout(col1);

    Frame4 = new QGroupBox(QStringLiteral("Pairs Scores"), this);
    Frame4->setObjectName("Frame4");
    auto *l4 = new QVBoxLayout(Frame4);
    optPairsScores[0] = Option(Frame4, l4, "optPairsScores", 0, QStringLiteral("Cross-Imp"));
    optPairsScores[1] = Option(Frame4, l4, "optPairsScores", 1, QStringLiteral("Butler"));
    fraImpScale = new QGroupBox(QStringLiteral("IMP scale"), this);
    fraImpScale->setObjectName("fraImpScale");
    auto *li = new QVBoxLayout(fraImpScale);
    optImpScale[0] = Option(fraImpScale, li, "optImpScale", 0, QStringLiteral("Standard IMP scale"));
    optImpScale[1] = Option(fraImpScale, li, "optImpScale", 1, QStringLiteral("Modified IMP scale"));
    optImpScale[0]->setChecked(true);
    // Stays hidden until load or onScoring finds that scoring method 1 is in use.
    fraImpScale->setVisible(false);
    chkSimple = new QCheckBox(QStringLiteral("Omit other methods"), this);
    chkSimple->setObjectName("chkSimple");
    chkXImp = new QCheckBox(QStringLiteral("Omit XIMP details"), this);
    chkXImp->setObjectName("chkXImp");
    auto *col2 = new QVBoxLayout;
    col2->addWidget(Frame4);
    col2->addWidget(fraImpScale);
    col2->addWidget(chkSimple);
    col2->addWidget(chkXImp);
    top->addLayout(col2);

    auto *boxes = new QGridLayout;
    outer->addLayout(boxes);
    auto *imps = new QLabel(QStringLiteral("Imps"), this);
    imps->setObjectName("Label3");
    auto *net = new QLabel(QStringLiteral("Net"), this);
    net->setObjectName("Label1");
    boxes->addWidget(imps, 0, 1);
    boxes->addWidget(net, 0, 2);
    for (int i = 0; i < 2; ++i) {
        lblTeam[i] = Box(this, QStringLiteral("lblTeam(%1)").arg(i));
        lblGross[i] = Box(this, QStringLiteral("lblGross(%1)").arg(i));
        lblImp[i] = Box(this, QStringLiteral("lblImp(%1)").arg(i));
        boxes->addWidget(lblTeam[i], i + 1, 0);
        boxes->addWidget(lblGross[i], i + 1, 1);
        boxes->addWidget(lblImp[i], i + 1, 2);
    }
    lblResults = new QLabel(this);
    lblResults->setObjectName("lblResults");
    QFont f = lblResults->font();
    f.setBold(true);
    f.setPointSizeF(13.5);
    lblResults->setFont(f);
    // Spans both team rows, so the result heading stands beside the two scores.
    boxes->addWidget(lblResults, 1, 3, 2, 1);

    fraPrint = new QGroupBox(this);
    fraPrint->setObjectName("fraPrint");
    auto *lp = new QVBoxLayout(fraPrint);
    LblPrint = new QLabel(QStringLiteral("Now printing"), fraPrint);
    LblPrint->setObjectName("LblPrint");
    QFont pf = LblPrint->font();
    pf.setBold(true);
    pf.setPointSize(24);
    LblPrint->setFont(pf);
    LblPrint->setAlignment(Qt::AlignCenter);
    lp->addWidget(LblPrint);
    fraPrint->setVisible(false);
    outer->addWidget(fraPrint);

    Flex2 = new QTableWidget(this);
    Flex2->setObjectName("Flex2");
    Flex2->verticalHeader()->setVisible(false);
    Flex2->setEditTriggers(QAbstractItemView::NoEditTriggers);
    outer->addWidget(Flex2);
    Flex = new QTableWidget(this);
    Flex->setObjectName("Flex");
    Flex->verticalHeader()->setVisible(false);
    Flex->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Rows as high as a line of text, so that the text sits in its cell.
    for (QTableWidget *grid : {Flex, Flex2}) {
        grid->setWordWrap(false);
        // Lowered before the default size is set, so that the style's own minimum does not keep
        // the rows taller than a line of text.
        grid->verticalHeader()->setMinimumSectionSize(1);
        grid->verticalHeader()->setDefaultSectionSize(grid->fontMetrics().height() + 4);
    }
    // The stretch of 1 gives this grid the spare height when the window grows; the team table
    // above has none.
    outer->addWidget(Flex, 1);

    for (int i = 0; i < 3; ++i) {
        // toggled fires for the button that goes off as well as for the one that goes on. Testing
        // "on" makes one change of choice run one handler.
        connect(optSess[i], &QRadioButton::toggled, this, [this, i](bool on) { if (on) onSession(i); });
        connect(optScoring[i], &QRadioButton::toggled, this, [this, i](bool on) { if (on) onScoring(i); });
    }
    for (int i = 0; i < 2; ++i) {
        connect(optImpScale[i], &QRadioButton::toggled, this, [this, i](bool on) { if (on) onImpScale(i); });
        connect(optPairsScores[i], &QRadioButton::toggled, this, [this, i](bool on) { if (on) onPairsScores(i); });
        connect(optOrder[i], &QRadioButton::toggled, this, [this, i](bool on) { if (on) onOrder(i); });
    }
    connect(chkSimple, &QCheckBox::toggled, this, &ResultsWindow::onOmitOthers);
    connect(chkXImp, &QCheckBox::toggled, this, &ResultsWindow::onOmitXImp);
    wirePrinting();
}

// Brings the controls into line with the session. A button that changes state here runs its
// handler, which may rescore, store a setting or save the file; one that is already right stays
// silent. The refresh at the end therefore has to be made in any case.
void ResultsWindow::load()
{
    // Set first, because the handlers fired further down read it.
    teams_ = IsTeamsMatch(s_);
    if (s_.CurSection == 0)
        cmdTravel->setEnabled(false);
    if (s_.NumSections > 1) {
        if (s_.CurSection < 1) {
            fraCmds->setTitle(QStringLiteral("Print combined results on the Printer"));
        } else {
            fraCmds->setTitle("Print " + SectionTitle(s_.SectionName[s_.CurSection]) + " on the Printer");
            QPalette pal = fraCmds->palette();
            // A section without a valid colour keeps the normal colour of the title.
            if (s_.SectionColour[s_.CurSection].isValid())
                pal.setColor(QPalette::WindowText, s_.SectionColour[s_.CurSection]);
            fraCmds->setPalette(pal);
        }
    }
    shownSide_ = 2;
    s_.HalvesPlayed = SecondHalfPlayed(s_) ? 2 : 1;
    // With one half played there is neither a final result nor a second half to choose, so both
    // buttons are disabled and the first half is shown.
    if (s_.HalvesPlayed == 1) {
        optSess[0]->setEnabled(false);
        optSess[2]->setEnabled(false);
        s_.HalfShown = 1;
    } else {
        s_.HalfShown = 0;
    }
    if (!teams_)
        s_.HalfShown = 0;  // a pairs session has no halves to show
    // HalfShown already has this value, so onSession skips its refresh while the other controls
    // are still unset. It does set the result heading and the team print commands.
    optSess[s_.HalfShown]->setChecked(true);
    for (int i = 0; i < 3; ++i)
        optScoring[i]->setText(s_.T8Captions[i]);

    // A pairs session has no match: only the pairs' ranking is shown.
    for (QWidget *w : std::initializer_list<QWidget *>{Frame2, Frame3, fraImpScale, chkSimple, chkXImp,
                                                        lblTeam[0], lblTeam[1], lblGross[0], lblGross[1],
                                                        lblImp[0], lblImp[1], Flex2, Frame1, lblResults,
                                                        findChild<QLabel *>("Label3"), findChild<QLabel *>("Label1"),
                                                        cmdResults[0], cmdResults[1]})
        if (!teams_)
            w->setVisible(false);
    if (!teams_) {
        mnuPrint[1]->setVisible(false);
        mnuPrint[2]->setVisible(false);
        // The results page is the page of a match.
        mnuWebResults->setEnabled(false);
        mnuWebResults->setVisible(false);
        mnuWeb->menuAction()->setVisible(false);
    }
    if (teams_) {
        // Button 0 was ticked when it was built, so T8Scoring 0 fires nothing here, while 1 or 2
        // runs onScoring. A value outside the range is brought in: 5 ticks button 2, and onScoring
        // then writes 2 to the session.
        optScoring[std::clamp(s_.T8Scoring, 0, 2)]->setChecked(true);
        fraImpScale->setVisible(s_.T8Scoring == 1);
        // Options are held as -1 for chosen and 0 for not. Only -1 counts as chosen here and in
        // the two omit boxes below.
        optImpScale[s_.ImpScale == -1 ? 1 : 0]->setChecked(true);
    }
    // A match shows its pairs by IMPs: cross-IMPs, else Butler (selecting
    // the button scores them so). A pairs session keeps its method unless
    // the user picks another.
    const QString shown = PairsMethodShown(s_);
    if (shown == QLatin1String("Cross-Imp"))
        optPairsScores[0]->setChecked(true);
    else if (shown == QLatin1String("Butler"))
        optPairsScores[1]->setChecked(true);
    if (teams_) {
        chkXImp->setChecked(s_.OmitOptions[1] == -1);
        chkSimple->setChecked(s_.OmitOptions[0] == -1);
    }
    // Needed here as well as in onPairsScores, because a pairs session with another method ticks
    // neither button and so never runs that handler.
    GetButler(s_);
    refresh();
}

// Builds the display again from the session and the side shown, so callers change those first and
// then call this.
void ResultsWindow::refresh()
{
    showDisplay(DisplayResults(s_, shownSide_));
}

// Shows a line of text while a printout runs. PrintResultsSummary sends an empty text when it has
// finished, which hides the frame.
void ResultsWindow::ShowPrintStatus(const QString &text)
{
    if (text.isEmpty()) {  // the printout has ended
        fraPrint->setVisible(false);
        return;
    }
    fraPrint->setVisible(true);
    fraPrint->raise();
    LblPrint->setText(text);
    // repaint draws at once. An ordinary update would wait for the event loop, which does not get
    // its turn while the printing code is busy.
    LblPrint->repaint();
}

// For a pairs session the match boxes are left alone, as load has hidden them, and only the main
// grid is filled. The team table is filled only when it is to be seen.
void ResultsWindow::showDisplay(const ResultsDisplay &d)
{
    if (d.teamsMatch) {
        for (int i = 0; i < 2; ++i) {
            lblTeam[i]->setText(d.teamName[i]);
            lblGross[i]->setText(d.gross[i]);
            lblImp[i]->setText(d.net[i]);
            lblImp[i]->setVisible(d.netVisible[i]);
        }
        Flex2->setVisible(d.teamTableShown);
        if (d.teamTableShown)
            Fill(Flex2, d.teamTable);
    }
    // Filled for both kinds of session. The cursor is then put in the third column of the first
    // row, provided that the grid has such a cell.
    Fill(Flex, d.boardGrid);
    if (Flex->rowCount() > 0 && Flex->columnCount() > 2)
        Flex->setCurrentCell(0, 2);
}

void ResultsWindow::updateTeamCommands()
{
    // One team's results print for a half only; a pairs session has no
    // match to print, and its summary is its ranking.
    const bool half = teams_ && s_.HalfShown != 0;
    for (QPushButton *b : cmdResults)
        b->setEnabled(half);
    mnuPrint[1]->setEnabled(half);
    mnuPrint[2]->setEnabled(half);
}

// The index of the button is the value of HalfShown: 0 for the whole match, 1 or 2 for a half. The
// print commands are updated after the change because they depend on it.
void ResultsWindow::onSession(int index)
{
    if (index != s_.HalfShown) {
        s_.HalfShown = index;
        refresh();
        Flex->setFocus();
    }
    updateTeamCommands();
    lblResults->setText(optSess[index]->text());
}

// Stores an option as decimal text, so a ticked box is kept as "-1". This goes to the settings and
// not to the session's results file.
void ResultsWindow::storeKvw(const QString &key, int value)
{
    SaveSetting(AppName(), QStringLiteral("KVW"), key, QString::number(value));
}

// Recalculates with CalcPrompts at 0 and leaves it at -1 afterwards, whatever it was before. The
// handlers that change how boards are scored go through here.
void ResultsWindow::recalculateQuietly()
{
    s_.CalcPrompts = 0;
    CalculateSession(s_, 0);
    s_.CalcPrompts = -1;
}

// Picks which totals are shown and recalculates nothing itself. The IMP scale applies to method 1
// and the XIMP details to method 2, so each control appears only with its own method.
void ResultsWindow::onScoring(int index)
{
    s_.T8Scoring = index;
    storeKvw(QStringLiteral("T8Scoring"), index);
    fraImpScale->setVisible(teams_ && index == 1);
    chkXImp->setVisible(teams_ && index == 2);
    refresh();
    if (s_.CurSession != 3)  // both sessions combined are never saved
        SaveResultsFile(s_);
}

// The new table has to be set before the recalculation, or the boards would be scored on the old
// scale. The file is saved after it, so that it holds the new scores.
void ResultsWindow::onImpScale(int index)
{
    s_.ImpScale = index == 1 ? -1 : 0;
    storeKvw(QStringLiteral("ImpScale"), s_.ImpScale);
    SetImpTable(s_);
    recalculateQuietly();
    if (s_.CurSession != 3)
        SaveResultsFile(s_);
    refresh();
}

// Rescores the pairs by the chosen method. Unlike onScoring and onImpScale, it neither stores a
// setting nor saves the results file.
void ResultsWindow::onPairsScores(int index)
{
    s_.ScoreMethod = index == 1 ? QStringLiteral("Butler") : QStringLiteral("Cross-Imp");
    // The IMPs are totalled to this method's own step, not to that of the
    // method they replace (an aggregate's step of 10 would round them).
    SetMethodPrecision(s_);
    recalculateQuietly();
    GetButler(s_);
    refresh();
}

// Buttons count from 0 and sides from 1, so the away button gives side 1 and the home button side
// 2. Only shownSide_ is changed here, and no scores are recalculated.
void ResultsWindow::onOrder(int index)
{
    if (index + 1 == shownSide_)
        return;
    shownSide_ = index + 1;
    refresh();
    Flex->setFocus();
}

// This box uses slot 0 of OmitOptions and the XIMP box slot 1; load reads them back in the same
// way.
void ResultsWindow::onOmitOthers(bool ticked)
{
    s_.OmitOptions[0] = ticked ? -1 : 0;
    storeKvw(QStringLiteral("Simple"), s_.OmitOptions[0]);
    refresh();
}

void ResultsWindow::onOmitXImp(bool ticked)
{
    s_.OmitOptions[1] = ticked ? -1 : 0;
    storeKvw(QStringLiteral("NoXimp"), s_.OmitOptions[1]);
    refresh();
}

// Looks up the players of each pair in the members' table and joins their addresses with "; ".
// Names have to match exactly, capitals included, so a player entered differently from the
// members' list is left out. The phantom pair is skipped.
QString ResultsWindow::MemberEmailList(const SessionState &s)
{
    const MembersTable &m = TheMembers();
    QStringList found;
    for (int p = 1; p <= s.NumPairs; ++p) {
        if (p == s.Phantom)
            continue;
        // The two players of a pair are NumPairs rows apart: with 10 pairs, pair 3 has rows 3 and
        // 13.
        for (int row : {p, p + s.NumPairs}) {
            if (!s.PlayerNames.inRange(row, 1))
                continue;
            const QString name = s.PlayerNames(row, 1).toText();
            // Members are counted from 1. The second limit stops the search at the end of the list
            // if NumMembers should be larger.
            for (int k = 1; k <= m.NumMembers && k < m.MemberNames.size(); ++k) {
                if (m.MemberNames[k] != name)
                    continue;
                const QString mail = m.cell(9, k);
                // An address shared by two players, such as a couple, is listed once.
                if (!mail.isEmpty() && !found.contains(mail))
                    found << mail;
                // The search stops here even when this member has no address, so a namesake
                // further down is not written to by mistake.
                break;  // the first member of that name
            }
        }
    }
    return found.join(QStringLiteral("; "));
}

// Sends no mail itself: the addresses go to the clipboard for the user to paste. When there are
// none, the clipboard keeps what it had.
void ResultsWindow::onEmailMembers()
{
    const QString list = MemberEmailList(s_);
    if (list.isEmpty()) {
        App().prompter->message(
            QStringLiteral("No email addresses are available for members who played in this event"));
        return;
    }
    App().outside->setClipboardText(list);
    App().prompter->message(QStringLiteral("The email addresses have been written to the clipboard"));
}

// Calls the upload hook on the first close, if both halves have been played and a hook is
// installed. The window closes in any case.
void ResultsWindow::closeEvent(QCloseEvent *e)
{
    if (!closing_) {
        // Set before the hook is called, so that another close event during the upload does not
        // start a second one.
        closing_ = true;
        if (s_.HalvesPlayed == 2 && TheResultsHooks().uploadResults)
            TheResultsHooks().uploadResults(this);
    }
    e->accept();
}

// Gives the traveller code a way to open this window without knowing its class. With no session
// open, the call does nothing.
void InstallResultsHooks()
{
    TheTravellerHooks().openResults = [](QWidget *parent) {
        if (!App().session)
            return;
        // The window lives on the stack and exec returns only when it has closed, so the session
        // must stay in place until then. The constructor has already loaded and scored the results
        // before the window appears.
        ResultsWindow w(*App().session, parent);
        w.setWindowState(w.windowState() | Qt::WindowMaximized);
        w.exec();
    };
    InstallScaleChartHooks();
}
