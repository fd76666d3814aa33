// The members editor window "Members" (frmMembers): the members table in a
// grid, one row per membership number, with typing, sorting, the name search,
// the row commands, Save, and the commands of the lookup, the csv and
// BridgeWebs exchanges and the printed lists. Until Save every change lives
// in the grid only.
#pragma once

#include "members/membersgrid.h"
#include "members/ui/memberlists.h"

#include <QDialog>
#include <QString>
#include <array>
#include <functional>

class QAction;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QMenu;
class QModelIndex;
class QPushButton;
class QTableView;
class QWidget;
class MembersGridModel;
class NgsPanel;
class Value;
struct MembersTable;
struct HandicapRun;
struct HandiSettings;

class MembersWindow : public QDialog {
    Q_OBJECT
public:
    enum class CloseState { No, Yes, Cancel, Closing };

    explicit MembersWindow(QWidget *parent = nullptr);
    ~MembersWindow() override;

    // The dialogs the window asks through; tests replace them.
    // File dialogs: the chosen path, "" when cancelled.
    std::function<QString(QWidget *, const QString &filter)> chooseOpenFile;
    std::function<QString(QWidget *, const QString &filter)> chooseSaveFile;
    // The font dialog over the list options; false when cancelled.
    std::function<bool(QWidget *, MemberListOptions &)> chooseFont;
    // The lookup window over TheLookupRequest().
    std::function<void(QWidget *)> showLookup;
    MemberListDialogs listDialogs;
    // The handicap settings dialog and its chooser over the grid's handicaps
    // before the calculation; true when results were accepted.
    std::function<bool(QWidget *, const QList<Value> &oldHandicaps, HandicapRun &, HandiSettings &)> showHandiCalc;

    MembersGrid &grid() { return grid_; }
    bool MembersChanged = false;
    bool FreshCell = false;
    CloseState CloseAnswer = CloseState::No;
    int SortColumn = 0;
    int SortOrder = 1;
    MemberListOptions listOptions;

    // The current cell (grid row 1 upwards, column) and moving it.
    int currentRow() const;
    int currentColumn() const;
    void setCurrentCell(int row, int column);
    bool rowShown(int row) const;

    // Operations other commands call.
    void FillMembersGrid(const MembersTable &table);
    void SortMembersGrid(int column, int order);
    void FilterMembersGrid();
    void CheckForErrors();

    // Commands.
    void Save_Click();
    void cmdClose_Click();
    void cmdDelete_Click();
    void cmdDeleteUnused_Click();
    void mnuInsert_Click();
    void mnuPaidClear_Click();
    void mnuDetail_Click();
    void mnuEdit_Click();
    void headerClick(int column);
    void cmdLookup_Click();
    void cmdLookupAll_Click();
    void mnuExportcsv_Click();
    void mnuVorn_Click();
    void mnuImportcsv_Click();
    void Import_Click();
    void mnuBWExport_Click();
    void mnuBWImport_Click();
    void BWExportNames();
    void BWImportNames();
    void ImportPlayers(QString &data);
    void mnuPrint_Click(int index);
    void mnuFont_Click();
    void mnuMembersOnly_Click();
    void mnuEBUdb_Click();
    void cboRank_Click(int index);
    // The "Handicaps" menu.
    void mnuHandiClear_Click();
    void mnuHandiDNQ_Click();
    void mnuHandiCalc_Click();
    void mnuHandiNGS_Click();
    void mnuHandiSave_Click();
    void mnuHandiRead_Click();

    bool rankNamesShown() const { return rankNamesShown_; }

    QLabel *Label1, *lblSort, *lblNumber, *Label2;
    QPushButton *cmdClose, *cmdDelete, *cmdLookup, *cmdLookupAll, *cmdNGSinfo;
    QLineEdit *txtSearch;
    QCheckBox *chkBlank;
    QTableView *flex;
    QComboBox *cboRank;
    QListWidget *lstLog;  // progress of the EBU download, shown while it runs
    QAction *mnuVorn, *mnuExportcsv, *Import, *mnuImportcsv, *mnuDetail, *Save, *Exit;
    QAction *mnuEdit, *mnuInsert, *mnuPaidClear, *cmdDeleteUnused;
    std::array<QAction *, 6> mnuHandi{};
    std::array<QAction *, 5> mnuPrint{};
    QAction *mnuFont, *mnuMembersOnly, *mnuEmailMembers, *mnuBWExport, *mnuBWImport, *mnuEBUdb;
    QMenu *mnuEBU;
    NgsPanel *fraNGS;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void reject() override;

private:
    friend class NgsPanel;
    void buildMenus(QWidget *bar);
    void currentCellChanged(const QModelIndex &now);
    void placeRankCombo();
    void refreshGrid();
    void cellChanged(int row, int column);
    bool typeKey(QKeyEvent *key);
    // lblNumber: the names and members the grid holds now.
    void showCounts();
    // Whether the grid holds something a save would change in the file.
    bool hasChanges() const;
    // Widens the shown columns to the grid's width, giving their contents
    // room first.
    void fitColumns();
    // What the column's contents need (row 0: every row's and the heading's),
    // and measuring every shown column again.
    int contentWidth(int column, int row) const;
    void measureColumns();
    // When the grid holds changes: asks to save them first, `otherwise` the
    // question's last line (what No means). False on Cancel, or when a save
    // asked for did not happen (refused or failed): the caller stops.
    bool askSave(const QString &otherwise);
    void offerImportReport(const QString &text);
    void showImported(const struct MembersImport &import, bool scrollHome);
    std::function<void(MembersTable &, int)> rankUpdater(bool needEbuMembers) const;
    QString rankNameOf(const QString &code) const;

    MembersGrid grid_;
    MembersGridModel *model_;
    std::array<int, GridCol::Count> widest_{};
    bool GridReady = false;
    bool affiliated_ = false;
    bool rankNamesShown_ = false;
    QString lastDialogPath_;  // the file dialogs start where the last one ended
};

// Opens the members window modally over `parent`.
void OpenMembersWindow(QWidget *parent);
// Wires the main window's and the traveller's "Members" commands.
void InstallMembersHooks();
