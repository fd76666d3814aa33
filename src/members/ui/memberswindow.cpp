/*
 * Runs the members window: a table view over a MembersGrid held in memory, with menus and buttons
 * that edit, sort, search, look up, print and save it. Commands change the grid first and then
 * tell the view, through cellChanged for one cell or refreshGrid for the whole, and flag the
 * change in MembersChanged. Save_Click writes the grid out and reloads the saved table,
 * TheMembers(), with which hasChanges compares the grid. GridReady is off while the window loads
 * or refreshes, so that the rank list does not pop up. Closing goes through cmdClose_Click, with
 * CloseAnswer carrying the outcome.
 */
#include "members/ui/memberswindow.h"

#include "core/appcontext.h"
#include "core/prompter.h"
#include "core/codec.h"
#include "core/errorreport.h"
#include "core/outside.h"
#include "core/safefile.h"
#include "core/settingsstore.h"
#include "core/textutil.h"
#include "core/ui/lineeditordialog.h"
#include "core/ui/ticklistdialog.h"
#include "members/ebulookup.h"
#include "members/memberscsv.h"
#include "members/membersfile.h"
#include "members/membershooks.h"
#include "members/handicapcommands.h"
#include "members/ui/ebulookupwindow.h"
#include "members/ui/handicapcalcdialog.h"
#include "members/ui/ngspanel.h"
#include "shell/shellhooks.h"
#include "traveller/travellerhooks.h"

#include <QAbstractTableModel>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QFileDialog>
#include <QFontDialog>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenuBar>
#include <QPushButton>
#include <QScrollBar>
#include <QStyle>
#include <QTableView>
#include <QVBoxLayout>

namespace {
constexpr int kTwipsPerPixel = 15;
// Whole pixels, rounded down: a width of 550 becomes 36 and 1600 becomes 106.
int px(int twips) { return twips / kTwipsPerPixel; }
const QString kCRLF = QStringLiteral("\r\n");

// One width for each grid column, in twips. A 0 hides the column, and fitColumns later uses these
// same numbers as the proportions in which room is shared out.
const int kWidths[GridCol::Count] = {550, 550, 1600, 1600, 550, 1600, 1600, 1000, 1600,
                                     1600, 1600, 1600, 550, 600, 0, 0, 0};
}  // namespace

// The grid as the view shows it; column 0 is the fixed "No." column.
class MembersGridModel : public QAbstractTableModel {
public:
    // Holds a reference, not a copy, so a change to the grid is there to be read at once, but the
    // view learns of it only when the model signals it, as reset and cellChanged do.
    explicit MembersGridModel(MembersGrid &g, QObject *parent) : QAbstractTableModel(parent), g_(g) {}
    int rowCount(const QModelIndex &parent = {}) const override { return parent.isValid() ? 0 : g_.rowCount(); }
    int columnCount(const QModelIndex &parent = {}) const override { return parent.isValid() ? 0 : GridCol::Count; }
    QVariant data(const QModelIndex &index, int role) const override
    {
        if (!index.isValid())
            return {};
        // The view counts rows from 0 and the grid from 1, so view row 0 reads grid row 1. Columns
        // carry the same number in both.
        if (role == Qt::DisplayRole)
            return g_.cell(index.row() + 1, index.column());
        if (role == Qt::TextAlignmentRole)
            return int((index.column() == 0 ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter);
        return {};
    }
    QVariant headerData(int section, Qt::Orientation o, int role) const override
    {
        if (o == Qt::Horizontal && role == Qt::DisplayRole)
            return MembersGridHeading(section);
        return {};
    }
    // Called after the grid has already changed, with nothing between the two calls. The reset
    // makes the view read everything again and drops its current cell, which is why refreshGrid
    // remembers it beforehand.
    void reset()
    {
        beginResetModel();
        endResetModel();
    }
    void cellChanged(int row, int column)
    {
        const QModelIndex i = index(row - 1, column);
        emit dataChanged(i, i);
    }

private:
    MembersGrid &g_;
};

// The order matters: the function members are set first, then menus and widgets are built and
// connected, and only then is the grid filled, because filling reads txtSearch and chkBlank and
// measures the columns of flex. GridReady stays false during the loading.
MembersWindow::MembersWindow(QWidget *parent) : QDialog(parent)
{
    setObjectName("frmMembers");
    setWindowTitle("Members");
    setWindowFlags((windowFlags() | Qt::WindowMaximizeButtonHint) & ~Qt::WindowMinimizeButtonHint &
                   ~Qt::WindowContextHelpButtonHint);
    if (parent)
        setWindowIcon(parent->windowIcon());
    QFont bold = font();
    bold.setBold(true);

    const auto &hooks = TheMembersHooks();
    affiliated_ = Options().Affiliated != 0;
    // Rank names are looked up for the grid only when affiliated_ is set and the rank codes are
    // found. The same flag goes to toTable and differsFrom later, so that they know how the grid
    // was filled.
    rankNamesShown_ = affiliated_ && hooks.rankCodesFound && hooks.rankCodesFound();

    // The file choosers are function members, and an empty string from them means Cancel. Both
    // share lastDialogPath_, so a save dialog starts from the file last opened; a Cancel leaves
    // the path unchanged.
    chooseOpenFile = [this](QWidget *p, const QString &filter) {
        QFileDialog d(p, QString(), lastDialogPath_, filter);
        d.setAcceptMode(QFileDialog::AcceptOpen);
        d.setFileMode(QFileDialog::ExistingFile);
        d.setDefaultSuffix("csv");
        if (d.exec() != QDialog::Accepted)
            return QString();
        lastDialogPath_ = d.selectedFiles().value(0);
        return lastDialogPath_;
    };
    chooseSaveFile = [this](QWidget *p, const QString &filter) {
        QFileDialog d(p, QString(), lastDialogPath_, filter);
        d.setAcceptMode(QFileDialog::AcceptSave);
        d.setDefaultSuffix("csv");
        if (d.exec() != QDialog::Accepted)
            return QString();
        lastDialogPath_ = d.selectedFiles().value(0);
        return lastDialogPath_;
    };
    chooseFont = [](QWidget *p, MemberListOptions &o) {
        QFont start(o.fontName);
        start.setPointSizeF(o.PrintFontSize);
        bool ok = false;
        QFont f = QFontDialog::getFont(&ok, start, p);
        if (!ok)
            return false;
        o.fontName = f.family();
        // Sizes are held between 8 and 48 points, so a choice of 72 is kept as 48.
        o.PrintFontSize = std::clamp(f.pointSizeF(), 8.0, 48.0);
        o.italic = f.italic();
        o.underline = f.underline();
        o.strikeout = f.strikeOut();
        return true;
    };
    showLookup = [](QWidget *p) { ShowEbuLookup(p); };
    showHandiCalc = [](QWidget *p, const QList<Value> &old, HandicapRun &run, HandiSettings &h) {
        HandicapCalcDialog d(old, TheMembers(), p);
        if (d.exec() != QDialog::Accepted)
            return false;
        run = d.run();
        h = d.settings();
        return true;
    };
    // What decides is whether anything is ticked once the dialog has closed; the result of exec is
    // not looked at.
    listDialogs.showTickList = [](QWidget *p) {
        TickListDialog d(p);
        d.exec();
        return TheTickList().TickCount != 0;
    };
    listDialogs.showHeadings = [](QWidget *p) {
        LineEditorDialog d(p);
        d.exec();
        return TheTickList().TickCount != 0;
    };

    auto *outer = new QVBoxLayout(this);
    auto *bar = new QMenuBar(this);
    outer->setMenuBar(bar);
    buildMenus(bar);

    auto named = [](auto *w, const char *name) {
        w->setObjectName(name);
        return w;
    };
    auto *top = new QHBoxLayout;
    Label1 = named(new QLabel("Press F2 to edit an item", this), "Label1");
    lblSort = named(new QLabel("SORT BY CLICKING ON COLUMN HEADER", this), "lblSort");
    lblNumber = named(new QLabel(this), "lblNumber");
    for (auto *l : {Label1, lblSort, lblNumber}) {
        l->setFont(bold);
        top->addWidget(l);
    }
    top->addStretch();
    outer->addLayout(top);

    auto *cmds = new QHBoxLayout;
    cmdClose = named(new QPushButton("< Back", this), "cmdClose");
    cmdDelete = named(new QPushButton("Delete member", this), "cmdDelete");
    cmdLookup = named(new QPushButton("Lookup player's EBU number", this), "cmdLookup");
    cmdLookupAll = named(new QPushButton("Lookup all missing EBU numbers", this), "cmdLookupAll");
    cmdNGSinfo = named(new QPushButton("Download NGS grades", this), "cmdNGSinfo");
    Label2 = named(new QLabel("Name search:", this), "Label2");
    txtSearch = named(new QLineEdit(this), "txtSearch");
    chkBlank = named(new QCheckBox("Omit blank lines", this), "chkBlank");
    for (QWidget *w : std::initializer_list<QWidget *>{cmdClose, cmdDelete, cmdLookup, cmdLookupAll, cmdNGSinfo,
                                                       Label2, txtSearch, chkBlank})
        cmds->addWidget(w);
    cmds->addStretch();
    outer->addLayout(cmds);
    // Return belongs to the grid, where it ends a cell's typing: no button
    // of the window takes it (Esc still goes back).
    for (QPushButton *b : {cmdClose, cmdDelete, cmdLookup, cmdLookupAll, cmdNGSinfo}) {
        b->setDefault(false);
        b->setAutoDefault(false);
    }

    flex = named(new QTableView(this), "flex");
    model_ = new MembersGridModel(grid_, this);
    flex->setModel(model_);
    // Whatever changes the grid's cells, the heading counts them again.
    connect(model_, &QAbstractItemModel::dataChanged, this, [this] { showCounts(); });
    connect(model_, &QAbstractItemModel::modelReset, this, [this] { showCounts(); });
    flex->verticalHeader()->hide();
    flex->verticalHeader()->setDefaultSectionSize(px(240) + 2);
    // The view's own editors are switched off: typing reaches the grid through the event filter
    // and typeKey, or through the box that mnuEdit_Click opens.
    flex->setEditTriggers(QAbstractItemView::NoEditTriggers);
    flex->setSelectionMode(QAbstractItemView::SingleSelection);
    flex->setTabKeyNavigation(false);
    flex->horizontalHeader()->setSectionsClickable(true);
    flex->horizontalHeader()->setHighlightSections(false);
    flex->installEventFilter(this);
    outer->addWidget(flex, 1);

    // A child of the viewport, so the rectangle visualRect gives for a cell can be used for its
    // geometry without conversion.
    cboRank = named(new QComboBox(flex->viewport()), "cboRank");
    cboRank->hide();
    lstLog = named(new QListWidget(this), "lstLog");
    lstLog->hide();
    outer->addWidget(lstLog);

    connect(cmdClose, &QPushButton::clicked, this, &MembersWindow::cmdClose_Click);
    connect(cmdDelete, &QPushButton::clicked, this, &MembersWindow::cmdDelete_Click);
    connect(cmdLookup, &QPushButton::clicked, this, &MembersWindow::cmdLookup_Click);
    connect(cmdLookupAll, &QPushButton::clicked, this, &MembersWindow::cmdLookupAll_Click);
    connect(txtSearch, &QLineEdit::textChanged, this, &MembersWindow::FilterMembersGrid);
    connect(chkBlank, &QCheckBox::clicked, this, &MembersWindow::FilterMembersGrid);
    connect(flex->horizontalHeader(), &QHeaderView::sectionClicked, this, &MembersWindow::headerClick);
    // This connection has to come after setModel, which gives the view a new selection model; one
    // made earlier would listen to the old one.
    connect(flex->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex &now, const QModelIndex &) { currentCellChanged(now); });
    // A click on a cell, the current one too, starts it afresh: what is
    // typed next replaces its text, as after moving to it.
    connect(flex, &QTableView::pressed, this, [this] { FreshCell = true; });
    // The list is placed over a cell once and does not move with scrolling, so any scroll hides
    // it.
    connect(flex->verticalScrollBar(), &QScrollBar::valueChanged, cboRank, &QWidget::hide);
    connect(flex->horizontalScrollBar(), &QScrollBar::valueChanged, cboRank, &QWidget::hide);
    // The activated signal comes only from a choice the user makes, so setCurrentIndex in
    // placeRankCombo does not run cboRank_Click.
    connect(cboRank, qOverload<int>(&QComboBox::activated), this, &MembersWindow::cboRank_Click);

    // Form load.
    GridReady = false;
    const MembersTable &saved = TheMembers();
    SortColumn = 0;
    SortOrder = 1;
    grid_.setRowCount(saved.NumMembers);
    for (int c = 0; c < GridCol::Count; ++c) {
        int w = kWidths[c];
        // Without affiliation the EBU number column and those from Rank to Band get width 0 and
        // are hidden. fitColumns gives hidden columns no share, so their room goes to the rest.
        if (!affiliated_ && (c == GridCol::EBU || (c >= GridCol::Rank && c <= GridCol::Band)))
            w = 0;
        flex->setColumnWidth(c, px(w));
        flex->setColumnHidden(c, w == 0);
    }
    flex->viewport()->installEventFilter(this);
    mnuHandi[3]->setVisible(affiliated_);
    listOptions = MemberListOptions();
    FillMembersGrid(saved);
    setCurrentCell(1, 1);
    GridReady = true;
    MembersChanged = false;
    const bool lookups = affiliated_ && hooks.ebuMembersFound && hooks.ebuMembersFound();
    cmdLookup->setVisible(lookups);
    cmdLookupAll->setVisible(lookups);
    cmdNGSinfo->setVisible(affiliated_);
    fraNGS = new NgsPanel(this);
    connect(cmdNGSinfo, &QPushButton::clicked, fraNGS, &NgsPanel::open);
    mnuEBU->menuAction()->setVisible(affiliated_);
    mnuEBUdb->setEnabled(bool(hooks.downloadEbuDatabase));
    // Item 0 means no override and item i stands for entry i - 1 of rankChoices; cboRank_Click
    // counts on this order.
    cboRank->addItem("Use default");
    if (hooks.rankChoices)
        for (const auto &choice : hooks.rankChoices())
            cboRank->addItem(choice.second);
    setWindowState(windowState() | Qt::WindowMaximized);
    CheckForErrors();
}

MembersWindow::~MembersWindow() = default;

void MembersWindow::buildMenus(QWidget *barWidget)
{
    auto *bar = static_cast<QMenuBar *>(barWidget);
    auto act = [](QMenu *m, const char *caption, const char *name) {
        QAction *a = m->addAction(caption);
        a->setObjectName(name);
        return a;
    };
    QMenu *file = bar->addMenu("&File");
    file->setObjectName("File");
    QMenu *exp = file->addMenu("Ex&port");
    exp->setObjectName("Export");
    mnuVorn = act(exp, "Vorn's programs", "mnuVorn");
    mnuExportcsv = act(exp, "csv file", "mnuExportcsv");
    QMenu *imp = file->addMenu("&Import");
    imp->setObjectName("ImportFile");
    Import = act(imp, "From Scorebridge", "Import");
    mnuImportcsv = act(imp, "csv file", "mnuImportcsv");
    mnuDetail = act(file, "&Details", "mnuDetail");
    Save = act(file, "&Save", "Save");
    Exit = act(file, "E&xit", "Exit");

    QMenu *edit = bar->addMenu("&Edit");
    mnuEdit = act(edit, "Edit current item", "mnuEdit");
    mnuEdit->setShortcut(Qt::Key_F2);
    mnuEdit->setShortcutContext(Qt::WidgetShortcut);  // F2 in the grid is handled by its keys
    mnuInsert = act(edit, "Insert extra rows", "mnuInsert");
    mnuInsert->setShortcut(QKeySequence("Ctrl+I"));
    mnuPaidClear = act(edit, "Clear the \"Paid\" column", "mnuPaidClear");
    cmdDeleteUnused = act(edit, "Delete unused rows at end", "cmdDeleteUnused");

    QMenu *handi = bar->addMenu("&Handicaps");
    const char *handiItems[6][2] = {{"Delete all handicaps", "mnuHandiClear"},
                                    {"Mark missing handicaps as non-qualifiers", "mnuHandiDNQ"},
                                    {"Calculate from results", "mnuHandiCalc"},
                                    {"Calculate from NGS", "mnuHandiNGS"},
                                    {"Save handicaps to file", "mnuHandiSave"},
                                    {"Load handicaps from file", "mnuHandiRead"}};
    // The place in the array is the link between caption and command: the connections below go by
    // the same index, and the constructor hides entry 3 when affiliated_ is off.
    for (int i = 0; i < 6; ++i) {
        mnuHandi[i] = act(handi, handiItems[i][0], handiItems[i][1]);
    }

    QMenu *print = bar->addMenu("&Print");
    const char *printItems[5] = {"&Name only", "Names and &phone numbers", "&Handicaps", "&Unpaid", "&Bespoke"};
    for (int i = 0; i < 5; ++i) {
        mnuPrint[i] = act(print, printItems[i], qPrintable("mnuPrint" + QString::number(i)));
        connect(mnuPrint[i], &QAction::triggered, this, [this, i] { mnuPrint_Click(i); });
    }
    QMenu *options = print->addMenu("Options");
    options->setObjectName("mnuOptions");
    mnuFont = act(options, "&Font", "mnuFont");
    mnuMembersOnly = act(options, "Print members only", "mnuMembersOnly");
    mnuMembersOnly->setCheckable(true);

    QMenu *email = bar->addMenu("&Email");
    mnuEmailMembers = act(email, "Email &All Members", "mnuEmailMembers");
    mnuEmailMembers->setEnabled(bool(TheMembersHooks().emailMembers));
    QMenu *bw = bar->addMenu("&BridgeWebs");
    bw->setObjectName("mnuBW");
    mnuBWExport = act(bw, "Export database", "mnuBWExport");
    mnuBWImport = act(bw, "Import database", "mnuBWImport");
    const bool bwWindow = bool(TheMembersHooks().showBridgeWebs);
    mnuBWExport->setEnabled(bwWindow);
    mnuBWImport->setEnabled(bwWindow);
    mnuEBU = bar->addMenu("&EBU");
    mnuEBU->setObjectName("mnuEBU");
    mnuEBUdb = act(mnuEBU, "&Download EBU database", "mnuEBUdb");

    connect(mnuHandi[0], &QAction::triggered, this, &MembersWindow::mnuHandiClear_Click);
    connect(mnuHandi[1], &QAction::triggered, this, &MembersWindow::mnuHandiDNQ_Click);
    connect(mnuHandi[2], &QAction::triggered, this, &MembersWindow::mnuHandiCalc_Click);
    connect(mnuHandi[3], &QAction::triggered, this, &MembersWindow::mnuHandiNGS_Click);
    connect(mnuHandi[4], &QAction::triggered, this, &MembersWindow::mnuHandiSave_Click);
    connect(mnuHandi[5], &QAction::triggered, this, &MembersWindow::mnuHandiRead_Click);
    connect(mnuVorn, &QAction::triggered, this, &MembersWindow::mnuVorn_Click);
    connect(mnuExportcsv, &QAction::triggered, this, &MembersWindow::mnuExportcsv_Click);
    connect(Import, &QAction::triggered, this, &MembersWindow::Import_Click);
    connect(mnuImportcsv, &QAction::triggered, this, &MembersWindow::mnuImportcsv_Click);
    connect(mnuDetail, &QAction::triggered, this, &MembersWindow::mnuDetail_Click);
    connect(Save, &QAction::triggered, this, &MembersWindow::Save_Click);
    connect(Exit, &QAction::triggered, this, &MembersWindow::cmdClose_Click);
    connect(mnuEdit, &QAction::triggered, this, &MembersWindow::mnuEdit_Click);
    connect(mnuInsert, &QAction::triggered, this, &MembersWindow::mnuInsert_Click);
    connect(mnuPaidClear, &QAction::triggered, this, &MembersWindow::mnuPaidClear_Click);
    connect(cmdDeleteUnused, &QAction::triggered, this, &MembersWindow::cmdDeleteUnused_Click);
    connect(mnuFont, &QAction::triggered, this, &MembersWindow::mnuFont_Click);
    connect(mnuMembersOnly, &QAction::triggered, this, &MembersWindow::mnuMembersOnly_Click);
    connect(mnuEmailMembers, &QAction::triggered, this, [this] {
        if (TheMembersHooks().emailMembers)
            TheMembersHooks().emailMembers(this);
    });
    connect(mnuBWExport, &QAction::triggered, this, &MembersWindow::mnuBWExport_Click);
    connect(mnuBWImport, &QAction::triggered, this, &MembersWindow::mnuBWImport_Click);
    connect(mnuEBUdb, &QAction::triggered, this, &MembersWindow::mnuEBUdb_Click);
}

QString MembersWindow::rankNameOf(const QString &code) const
{
    const auto &h = TheMembersHooks();
    return h.rankName ? h.rankName(code) : code;
}

// ---- The grid ------------------------------------------------------------

int MembersWindow::currentRow() const
{
    // Rows are counted from 1 as in the grid, and 0 means no current cell. currentColumn gives 0
    // both for no cell and for the number column, so callers test the row.
    return flex->currentIndex().isValid() ? flex->currentIndex().row() + 1 : 0;
}

int MembersWindow::currentColumn() const
{
    return flex->currentIndex().isValid() ? flex->currentIndex().column() : 0;
}

// A row outside 1 to rowCount is ignored and the current cell stays. refreshGrid leans on this
// when the grid has become empty.
void MembersWindow::setCurrentCell(int row, int column)
{
    if (row < 1 || row > grid_.rowCount())
        return;
    flex->setCurrentIndex(model_->index(row - 1, column));
}

bool MembersWindow::rowShown(int row) const
{
    return row >= 1 && row <= grid_.rowCount() && !flex->isRowHidden(row - 1);
}

// Shows the whole grid anew after a command has changed it: reset, hidden rows, current cell,
// column widths, in that order. The reset forgets the current cell, so it is read first. If row 50
// was current and 40 rows are left, the cell goes to row 40.
void MembersWindow::refreshGrid()
{
    const int row = currentRow(), col = currentColumn();
    // Put back to what it was rather than to true, because the constructor gets here while
    // loading, with GridReady still false.
    const bool ready = GridReady;
    GridReady = false;
    model_->reset();
    for (int r = 1; r <= grid_.rowCount(); ++r)
        flex->setRowHidden(r - 1, grid_.hidden(r));
    if (row >= 1)
        setCurrentCell(std::min(row, grid_.rowCount()), col);
    GridReady = ready;
    measureColumns();
}

// To be called after one cell has changed. Only that cell is measured, so columns can grow here
// but not shrink; a shorter text gives its room back at the next measureColumns.
void MembersWindow::cellChanged(int row, int column)
{
    model_->cellChanged(row, column);
    if (column >= 0 && column < GridCol::Count && !flex->isColumnHidden(column)) {
        const int w = contentWidth(column, row);
        if (w > widest_[column]) {
            widest_[column] = w;
            fitColumns();
        }
    }
}

void MembersWindow::showCounts()
{
    const MemberCounts counts = grid_.counts();
    lblNumber->setText(QString::number(counts.names) + " names : " + QString::number(counts.members) + " members");
}

// The flag alone is not enough: an edit that leaves the grid equal to the saved table does not
// count. The comparison is skipped when nothing has been flagged.
bool MembersWindow::hasChanges() const
{
    return MembersChanged && grid_.differsFrom(TheMembers(), rankNamesShown_);
}

// Row 0 asks for the whole column, heading included; a row from 1 up asks for that one cell. The
// heading is measured in the header's own font.
int MembersWindow::contentWidth(int column, int row) const
{
    // The text and the room a cell keeps on either side of it.
    const QFontMetrics fm = flex->fontMetrics();
    const int margins = 2 * (flex->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, flex) + 1) + 6;
    if (row >= 1)
        return fm.horizontalAdvance(grid_.cell(row, column)) + margins;
    const QString heading = MembersGridHeading(column);
    int widest = flex->horizontalHeader()->fontMetrics().horizontalAdvance(heading) + margins;
    for (int r = 1; r <= grid_.rowCount(); ++r)
        widest = std::max(widest, fm.horizontalAdvance(grid_.cell(r, column)) + margins);
    return widest;
}

void MembersWindow::fitColumns()
{
    // Each shown column gets its usual width, and more where its contents
    // need it (a long e-mail or surname) as far as the window has room; what
    // room is left is shared in the proportions of the usual widths. When
    // that is not room enough, a column whose contents and heading need less
    // than its usual width (an empty telephone or handicap column) gives up
    // the rest to the columns whose contents would be cut.
    std::array<int, GridCol::Count> usual{}, wanted{}, least{};
    int usualSum = 0, wantedSum = 0, leastSum = 0;
    for (int c = 0; c < GridCol::Count; ++c) {
        if (flex->isColumnHidden(c))
            continue;
        usual[c] = px(kWidths[c]);
        wanted[c] = std::max(usual[c], widest_[c]);
        least[c] = std::min(usual[c], widest_[c]);
        usualSum += usual[c];
        wantedSum += wanted[c];
        leastSum += least[c];
    }
    const int room = flex->viewport()->width();
    // Unless there is more room than the usual widths need, the columns are left as they are. Past
    // this line usualSum is above 0, as the division below requires.
    if (usualSum <= 0 || room <= usualSum)
        return;
    std::array<int, GridCol::Count> width{};
    // With usual widths of 100 each, wanted widths of 160, 100 and 100 and room for 460, the 100
    // left over is shared as 33 each, giving 193, 133 and 133.
    if (wantedSum <= room) {
        for (int c = 0; c < GridCol::Count; ++c)
            width[c] = wanted[c] + usual[c] * (room - wantedSum) / usualSum;
    } else {
        // What the cut contents lack beyond their usual widths, and what the
        // short ones can give up below theirs.
        const int lack = wantedSum - usualSum;
        const int spare = usualSum - leastSum;
        // Take usual widths of 100 each, contents of 160, 40 and 100, and room for 320: lack is
        // 60, spare 60 and extra 80. The lack is met in full and the 20 left goes to the short
        // column, giving 160, 60 and 100. lack is above 0 here, since wantedSum exceeds room and
        // room exceeds usualSum.
        const int extra = room - leastSum;
        for (int c = 0; c < GridCol::Count; ++c) {
            const int lacks = wanted[c] - usual[c], spares = usual[c] - least[c];
            // Were the first of those contents 300 wide instead, lack would be 200 against the
            // same extra of 80, and the widths would come to 180, 40 and 100.
            if (extra <= lack)
                // Not room for every text even so: the short columns keep
                // only what they need, the cut ones share the rest in the
                // measure of what each lacks.
                width[c] = least[c] + int(qint64(lacks) * extra / lack);
            else
                width[c] = least[c] + lacks + (spare > 0 ? int(qint64(spares) * (extra - lack) / spare) : 0);
        }
    }
    int given = 0, last = -1;
    for (int c = 0; c < GridCol::Count; ++c) {
        if (flex->isColumnHidden(c))
            continue;
        flex->setColumnWidth(c, width[c]);
        given += width[c];
        last = c;
    }
    // Integer division drops fractions; the last shown column takes what is missing, one pixel in
    // the case of 193, 133 and 133 in 460, so that the widths add up to the room.
    if (last >= 0)
        flex->setColumnWidth(last, flex->columnWidth(last) + room - given);
    if (cboRank->isVisible())
        placeRankCombo();
}

void MembersWindow::measureColumns()
{
    for (int c = 0; c < GridCol::Count; ++c)
        widest_[c] = flex->isColumnHidden(c) ? 0 : contentWidth(c, 0);
    fitColumns();
}

// The filter has to run before refreshGrid, which copies the grid's hidden marks to the view.
// Whatever stands in the search box and the blank lines option therefore goes on applying to a
// newly filled table.
void MembersWindow::FillMembersGrid(const MembersTable &table)
{
    if (rankNamesShown_)
        grid_.fill(table, [this](const QString &code) { return rankNameOf(code); });
    else
        grid_.fill(table);
    grid_.filter(txtSearch->text(), chkBlank->isChecked());
    refreshGrid();
}

void MembersWindow::SortMembersGrid(int column, int order)
{
    grid_.sort(column, order);
    refreshGrid();
    // The current cell lies in the hidden key column until the user picks one.
    GridReady = false;
    flex->setCurrentIndex(model_->index(0, GridCol::SortKey));
    GridReady = true;
    // With GridReady off, currentCellChanged returned before it could hide the list, so it is
    // hidden here.
    cboRank->hide();
}

void MembersWindow::FilterMembersGrid()
{
    // False from filter ends it here; otherwise only the rows whose state differs are touched,
    // with repainting held back until the last of them is done.
    if (!grid_.filter(txtSearch->text(), chkBlank->isChecked()))
        return;
    flex->setUpdatesEnabled(false);
    for (int r = 1; r <= grid_.rowCount(); ++r)
        if (flex->isRowHidden(r - 1) != grid_.hidden(r))
            flex->setRowHidden(r - 1, grid_.hidden(r));
    flex->setUpdatesEnabled(true);
}

void MembersWindow::CheckForErrors()
{
    // Looks at the saved table and not at the grid, so numbers typed since the last save are not
    // examined.
    const QString msg = DuplicateEbuNumbersMessage(TheMembers());
    if (!msg.isEmpty())
        App().prompter->message(msg);
}

void MembersWindow::headerClick(int column)
{
    // The order goes 1, 2, 1 on repeated clicks, and another column starts at 1. Since the window
    // opens with SortColumn 0 and SortOrder 1, a first click on the number column already gives 2.
    if (column == SortColumn) {
        SortOrder = SortOrder == 1 ? 2 : 1;
    } else {
        SortColumn = column;
        SortOrder = 1;
    }
    SortMembersGrid(SortColumn, SortOrder);
    lblSort->setText("CLICK AGAIN TO REVERSE THE SORT ORDER");
}

void MembersWindow::currentCellChanged(const QModelIndex &now)
{
    // Set before the GridReady test, so that moves made by the code also start the cell afresh.
    FreshCell = true;
    if (!GridReady)
        return;
    if (now.isValid() && now.column() == GridCol::RankOverride && affiliated_)
        placeRankCombo();
    else
        cboRank->hide();
}

void MembersWindow::placeRankCombo()
{
    const int row = currentRow();
    const QRect cell = flex->visualRect(model_->index(row - 1, GridCol::RankOverride));
    cboRank->setGeometry(cell.left(), cell.top(), cell.width(), std::max(cell.height(), cboRank->sizeHint().height()));
    const QString text = grid_.cell(row, GridCol::RankOverride);
    // An empty override selects item 0, the default. A name that is not in the list leaves -1,
    // which shows no choice rather than a wrong one.
    int index = -1;
    if (text.isEmpty())
        index = 0;
    else
        for (int i = 1; i < cboRank->count(); ++i)
            if (cboRank->itemText(i) == text) {
                index = i;
                break;
            }
    cboRank->setCurrentIndex(index);
    cboRank->show();
}

// Name and code are kept in two columns and are set or emptied together; setting one alone would
// leave them contradicting each other. Item 3, for instance, takes choices[2]. rankChoices is
// asked afresh, so the index is checked against the list it gives now.
void MembersWindow::cboRank_Click(int index)
{
    const int row = currentRow();
    if (row < 1 || index < 0)
        return;
    const QString before = grid_.cell(row, GridCol::RankOverride);
    if (index == 0) {
        grid_.setCell(row, GridCol::RankOverride, QString());
        grid_.setCell(row, GridCol::OverrideCode, QString());
    } else {
        const auto choices = TheMembersHooks().rankChoices ? TheMembersHooks().rankChoices() : CodeNameList();
        if (index - 1 >= choices.size())
            return;
        grid_.setCell(row, GridCol::RankOverride, choices[index - 1].second);
        grid_.setCell(row, GridCol::OverrideCode, choices[index - 1].first);
    }
    if (grid_.cell(row, GridCol::RankOverride) != before)
        MembersChanged = true;
    cellChanged(row, GridCol::RankOverride);
}

// Returns true when the key has been dealt with, so the view does not see it, and false to let the
// view act on it, as with the arrow keys. Keys that would change a cell outside the editable
// columns are swallowed without effect.
bool MembersWindow::typeKey(QKeyEvent *key)
{
    const int row = currentRow(), col = currentColumn();
    if (row < 1)
        return false;
    // The number column and the EBU columns (rank, override, grade, band) are not typed into.
    const bool editable = col >= 1 && col < GridCol::Rank;
    switch (key->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter: {
        // Ends the cell's typing and moves down to the next row shown.
        int next = row + 1;
        // Rows hidden by the search are stepped over. From the last row shown, next runs past
        // rowCount and the current cell stays where it is.
        while (next <= grid_.rowCount() && !rowShown(next))
            ++next;
        if (next <= grid_.rowCount())
            setCurrentCell(next, col);
        FreshCell = true;
        return true;
    }
    case Qt::Key_F2:
        if (editable)
            mnuEdit_Click();
        return true;
    case Qt::Key_Delete:
        if (editable && !grid_.cell(row, col).isEmpty()) {
            grid_.setCell(row, col, QString());
            MembersChanged = true;
            cellChanged(row, col);
        }
        return true;
    case Qt::Key_Backspace:
        if (editable) {
            QString t = grid_.cell(row, col);
            t.chop(1);
            grid_.setCell(row, col, t);
            MembersChanged = true;
            cellChanged(row, col);
        }
        return true;
    default:
        break;
    }
    // Every printable character is taken that the members file can hold.
    const QString text = key->text();
    if (text.size() != 1 || !text[0].isPrint() || (key->modifiers() & (Qt::ControlModifier | Qt::AltModifier)))
        return false;
    if (!editable)
        return true;
    if (!CodePageHolds(text[0])) {
        App().prompter->beep();
        return true;
    }
    // On a fresh cell holding Smith, typing J gives J; FreshCell then goes off and a following o
    // gives Jo.
    const QString typed = FreshCell ? text : grid_.cell(row, col) + text;
    // The members file cannot keep a comma, nor a field that begins with a quote.
    if (CleanMemberField(typed) != typed) {
        App().prompter->beep();
        return true;
    }
    grid_.setCell(row, col, typed);
    FreshCell = false;
    MembersChanged = true;
    cellChanged(row, col);
    return true;
}

// The view's key presses go to typeKey, and its answer decides whether they go further. A resize
// of the viewport refits the columns but is still passed on.
bool MembersWindow::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == flex && event->type() == QEvent::KeyPress)
        return typeKey(static_cast<QKeyEvent *>(event));
    if (watched == flex->viewport() && event->type() == QEvent::Resize)
        fitColumns();
    return QDialog::eventFilter(watched, event);
}

// ---- Row commands ----------------------------------------------------------

void MembersWindow::mnuEdit_Click()
{
    const int row = currentRow(), col = currentColumn();
    if (row < 1 || col < 1 || col >= GridCol::Rank)
        return;
    const QString old = grid_.cell(row, col);
    const auto answer = App().prompter->input("Edit", QString(), old);
    // An empty answer counts as no change: a cell is emptied with Delete or Backspace instead.
    if (!answer || answer->isEmpty() || *answer == old)
        return;
    const qsizetype unheld = FirstCharacterNotHeld(*answer);
    if (unheld >= 0) {
        App().prompter->message(QStringLiteral("The members file cannot hold the character ") +
                                    CharacterName(answer->at(unheld)),
                                Buttons::OK, Icon::Warning);
        return;
    }
    grid_.setCell(row, col, *answer);
    MembersChanged = true;
    cellChanged(row, col);
    // What the file cannot hold was changed: said as an import says it.
    const QString kept = grid_.cell(row, col);
    const QString name = grid_.cell(row, GridCol::FirstName) + ' ' + grid_.cell(row, GridCol::Surname);
    const QString line = MemberChangesLine(grid_.membershipNumber(row), name, {{*answer, kept}});
    if (!line.isEmpty())
        App().prompter->message(MemberChangesMessage({line}, false), Buttons::OK, Icon::Warning);
}

void MembersWindow::cmdDelete_Click()
{
    const int row = currentRow(), col = currentColumn();
    if (row < 1)
        return;
    GridReady = false;
    if (grid_.deleteMember(row))
        MembersChanged = true;
    model_->dataChanged(model_->index(row - 1, 0), model_->index(row - 1, GridCol::Count - 1));
    setCurrentCell(row, col);
    GridReady = true;
}

void MembersWindow::cmdDeleteUnused_Click()
{
    if (grid_.deleteUnusedRows(SortColumn, SortOrder))
        MembersChanged = true;
    refreshGrid();
}

void MembersWindow::mnuInsert_Click()
{
    const auto answer = App().prompter->input("How many extra rows do you want?", "Insert extra rows", "10");
    if (!answer)
        return;
    const double v = Val(*answer);
    if (v < 1)
        return;
    if (v > 1000) {
        App().prompter->message("1000 is the maximum", Buttons::OK, Icon::Warning, "Insert extra rows");
        return;
    }
    // v lies between 1 and 1000 here. Halves go to the even number, so 2.5 inserts 2 rows and 3.5
    // inserts 4. The size limit is tested before anything is inserted.
    const int n = int(RoundHalfEven(v));
    if (grid_.rowCount() + n > MaxMembersRows) {
        App().prompter->message("The members file can hold no more than " + QString::number(MaxMembersRows) +
                                    " members",
                                Buttons::OK, Icon::Warning, "Insert extra rows");
        return;
    }
    grid_.insertRows(n);
    MembersChanged = true;
    refreshGrid();
}

void MembersWindow::mnuPaidClear_Click()
{
    if (App().prompter->message("This will clear the whole column except for life members marked LM or L." + kCRLF +
                                    "Are you sure?",
                                Buttons::YesNo, Icon::Question) != Answer::Yes)
        return;
    grid_.clearPaid();
    MembersChanged = true;
    refreshGrid();
}

void MembersWindow::mnuDetail_Click()
{
    App().prompter->message("Membership file is " + TheMembers().MembersPath);
}

// ---- Save and closing ------------------------------------------------------

void MembersWindow::Save_Click()
{
    // The outcome is left in CloseAnswer, where cmdClose_Click reads it: a No and a failed save
    // both turn into Cancel, which keeps the window open. askSave does not read it and asks
    // hasChanges instead.
    const Answer a = App().prompter->message("This will overwrite the current file." + kCRLF + "Do you want to do this?",
                                             Buttons::YesNo, Icon::Question);
    if (a != Answer::Yes) {
        CloseAnswer = CloseState::Cancel;
        return;
    }
    CloseAnswer = CloseState::Yes;
    MembersTable table = grid_.toTable(rankNamesShown_);
    // A save that fails keeps the changes in the grid and the window open.
    if (!SaveMembersFile(table, table.NumMembers, 13, TheMembers().MembersDate)) {
        CloseAnswer = CloseState::Cancel;
        return;
    }
    // The flag goes off only after the file has been written. The reload then renews the saved
    // table, so that later edits are compared with what was just saved.
    MembersChanged = false;
    LoadMembersFile();
}

void MembersWindow::cmdClose_Click()
{
    // No means that nothing stands in the way of closing. After a Yes it is Save_Click that sets
    // the answer again, so an overwrite refused or a save that failed turns the close into a
    // Cancel.
    CloseAnswer = CloseState::No;
    if (hasChanges()) {
        const Answer a = App().prompter->message("You have made changes." + kCRLF + "Do you want to save them now?",
                                                 Buttons::YesNoCancel, Icon::Question);
        CloseAnswer = a == Answer::Yes ? CloseState::Yes : a == Answer::No ? CloseState::No : CloseState::Cancel;
        if (a == Answer::Yes)
            Save_Click();
    }
    if (CloseAnswer == CloseState::Cancel)
        return;
    // Tells closeEvent that the questions have been asked, so a close event that follows is
    // accepted without asking again.
    CloseAnswer = CloseState::Closing;
    done(QDialog::Accepted);
}

// QDialog calls this for Esc, which would otherwise shut the window without asking about changes.
void MembersWindow::reject()
{
    cmdClose_Click();
}

void MembersWindow::closeEvent(QCloseEvent *event)
{
    // A close from the title bar arrives here with no question asked yet. cmdClose_Click puts it,
    // and anything other than Closing afterwards means that a Cancel or a save that did not happen
    // stopped it, so the event is refused.
    if (CloseAnswer != CloseState::Closing) {
        cmdClose_Click();
        if (CloseAnswer != CloseState::Closing) {
            event->ignore();
            return;
        }
    }
    CloseAnswer = CloseState::No;
    event->accept();
}

// ---- EBU lookups -----------------------------------------------------------

void MembersWindow::cmdLookup_Click()
{
    const int row = currentRow();
    if (row < 1)
        return;
    MemberLookup how{[this] { showLookup(this); }, [this](const QString &c) { return rankNameOf(c); }};
    if (LookupMemberRow(grid_, row, how)) {
        MembersChanged = true;
        model_->dataChanged(model_->index(row - 1, 0), model_->index(row - 1, GridCol::Count - 1));
    }
}

void MembersWindow::cmdLookupAll_Click()
{
    MemberLookup how{[this] { showLookup(this); }, [this](const QString &c) { return rankNameOf(c); }};
    if (LookupAllMemberRows(grid_, how) > 0)
        MembersChanged = true;
    refreshGrid();
}

void MembersWindow::mnuEBUdb_Click()
{
    const auto &h = TheMembersHooks();
    if (!h.downloadEbuDatabase)
        return;
    // The grid is filled again from the file afterwards: Cancel keeps what
    // was typed, and so does a save that did not happen.
    if (!askSave("Otherwise you might lose changes to EBU numbers and rank information"))
        return;
    lstLog->clear();
    lstLog->show();
    // What follows counts on the download being over when this call returns: the log is hidden and
    // the grid filled from the table as it then stands.
    h.downloadEbuDatabase(this, [this](const QString &line) {
        lstLog->addItem(line);
        lstLog->scrollToBottom();
    });
    lstLog->hide();
    // The grid shows the saved table again, now with the new ranks.
    grid_.setRowCount(TheMembers().NumMembers);
    FillMembersGrid(TheMembers());
    MembersChanged = false;
    // The download may have brought the EBU members that were missing when the window opened, so
    // the lookup buttons are decided afresh.
    const bool found = h.ebuMembersFound && h.ebuMembersFound();
    cmdLookup->setVisible(found);
    cmdLookupAll->setVisible(found);
}

// ---- Printing --------------------------------------------------------------

void MembersWindow::mnuPrint_Click(int index)
{
    PrintMemberList(index, grid_, listOptions, this, listDialogs);
}

void MembersWindow::mnuFont_Click()
{
    // The chooser works on a copy, so Cancel leaves the options alone. The members-only setting is
    // carried over from the current options, whatever the chooser did with it.
    MemberListOptions chosen = listOptions;
    if (!chooseFont || !chooseFont(this, chosen))
        return;
    chosen.PrintMembersOnly = listOptions.PrintMembersOnly;
    listOptions = chosen;
}

void MembersWindow::mnuMembersOnly_Click()
{
    listOptions.PrintMembersOnly = !listOptions.PrintMembersOnly;
    mnuMembersOnly->setChecked(listOptions.PrintMembersOnly);
}

// ---- Handicaps --------------------------------------------------------------

void MembersWindow::mnuHandiClear_Click()
{
    ClearHandicaps(grid_);
    MembersChanged = true;
    refreshGrid();
}

void MembersWindow::mnuHandiDNQ_Click()
{
    MarkNonQualifiers(grid_);
    MembersChanged = true;
    refreshGrid();
}

void MembersWindow::mnuHandiCalc_Click()
{
    const int n = grid_.rowCount();
    const QList<Value> old = GridHandicaps(grid_, n);
    HandicapRun run;
    HandiSettings h;
    // Only results accepted in this very run are applied.
    if (!showHandiCalc || !showHandiCalc(this, old, run, h))
        return;
    // Reached only after the calculation was accepted. HandiDNQ counts as on when it is -1, which
    // is turned into a plain bool here.
    ApplyHandicapResults(grid_, n, run.HandiResults, h.HandiDNQ == -1);
    MembersChanged = true;
    refreshGrid();
}

void MembersWindow::mnuHandiNGS_Click()
{
    const NgsHandicaps r = CalculateNgsHandicaps(grid_);
    // The two questions are independent: a No to the report, or a failure to write it, still leads
    // on to the question of updating the grid.
    if (App().prompter->message(NgsHandicapQuestion(r), Buttons::YesNo, Icon::Question) == Answer::Yes) {
        const QString path = App().dataPath("QVh1.txt");
        const SaveResult saved = SaveFileSafely(path, EncodeText(NgsHandicapReport(r)), OwnerOnlyPermissions);
        if (!saved.ok)
            ReportError("frmMembers", SaveErrorNumber(saved), saved.error + " for file " + path, __LINE__);
        else if (App().outside)
            App().outside->openFile(path);
    }
    if (App().prompter->message("Do you wish to update the database with the new handicaps?" + kCRLF + kCRLF +
                                    "(They will not be saved to file until you say so)",
                                Buttons::YesNo, Icon::Question) != Answer::Yes)
        return;
    ApplyNgsHandicaps(grid_, r);
    MembersChanged = true;
    refreshGrid();
}

void MembersWindow::mnuHandiSave_Click()
{
    const QString folder = App().dataPath("Handicaps");
    QDir().mkpath(folder);
    // Sets the folder the chooser starts in. As lastDialogPath_ is shared, other exports and
    // imports start from there too, until another file is chosen.
    lastDialogPath_ = folder + "/";
    const QString path = chooseSaveFile(this, "csv (*.csv)");
    if (path.isEmpty())
        return;
    // The folder of the chosen file is compared with the Handicaps folder, both as absolute paths
    // and without regard to case, so a file in handicaps counts as being in Handicaps. Elsewhere,
    // only OK lets the save go on.
    if (QFileInfo(path).absolutePath().compare(QFileInfo(folder).absoluteFilePath(), Qt::CaseInsensitive) != 0 &&
        App().prompter->message("Warning - you should normally save handicaps to " + kCRLF + folder + kCRLF + kCRLF +
                                    "Otherwise Talvidor will not be able to retrieve the file later",
                                Buttons::OKCancel, Icon::Warning) != Answer::OK)
        return;
    const SaveResult r = SaveFileSafely(path, HandicapListBytes(grid_, grid_.rowCount()), OwnerOnlyPermissions);
    if (!r.ok)
        App().prompter->message(r.error, Buttons::OK, Icon::Warning);
}

void MembersWindow::mnuHandiRead_Click()
{
    lastDialogPath_ = App().dataPath("Handicaps") + "/";
    const QString path = chooseOpenFile(this, "csv (*.csv)");
    if (path.isEmpty())
        return;
    QString error;
    const auto bytes = ReadWholeFile(path, &error);
    if (!bytes) {
        App().prompter->message(error, Buttons::OK, Icon::Warning);
        return;
    }
    // Only the grid is changed: the loaded handicaps reach the members file with the next save.
    LoadHandicapList(grid_, grid_.rowCount(), *bytes);
    MembersChanged = true;
    refreshGrid();
}

// ---- Opening ---------------------------------------------------------------

void OpenMembersWindow(QWidget *parent)
{
    // A file refused on reading shows as no members at all: a save from the
    // window would write that over every member the file holds.
    if (TheMembers().MembersUnreadable) {
        App().prompter->message("The members file " + TheMembers().MembersPath +
                                    " cannot be read, so it cannot be edited." + kCRLF + "It has been left as it was.",
                                Buttons::OK, Icon::Warning);
        return;
    }
    // Built on the stack and run modally: exec returns when the window is closed, and the window
    // with its grid is then destroyed.
    MembersWindow w(parent);
    w.exec();
}

void InstallMembersHooks()
{
    // Both the shell and the traveller hooks open the window through this one function, so the
    // test for an unreadable file holds for either.
    TheShellHooks().openMembers = [](QWidget *parent) { OpenMembersWindow(parent); };
    TheTravellerHooks().openMembers = [](QWidget *parent) { OpenMembersWindow(parent); };
}
