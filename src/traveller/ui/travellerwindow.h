// The traveller window: one section of a session, board by board. A row per
// table takes a contract with declarer, result and lead, or a score; every
// entry is checked and stored at once, the board rescored, and the results
// file saved each time a board is chosen.
#pragma once

#include "core/value.h"

#include <QDialog>
#include <QString>
#include <functional>
#include <optional>
#include <vector>

class QAction;
class QCheckBox;
class QGridLayout;
class QGroupBox;
class QLabel;
class QLineEdit;
class QMenu;
class QMenuBar;
class QPushButton;
class QTableWidget;
class QPoint;
class QTimer;
class SessionState;
struct BoardView;
struct TravRowView;

class TravellerWindow : public QDialog {
    Q_OBJECT
public:
    explicit TravellerWindow(SessionState &state, QWidget *parent = nullptr);
    ~TravellerWindow() override;

    // Public methods the other windows call.
    void UpdateBoardLabels();
    void ColourEntries();
    void FirstFocus();
    void SetMenusUp();
    void CheckFKeys(int keyCode);
    void ShowBoard();
    void Travelupdate(int i, const Value &ns, const Value &ew, const QString &contract);

    // Row navigation in the Score, Contract and Lead columns.
    void NewFocus(int start, int step);
    void NewCFocus(int start, int step);
    void NewLFocus(int start, int step);

    // The Board box's check: reads the box into CurBoard; 0 none, 1 accepted,
    // -1 refused.
    int CheckBoardNumber();

    int boardState() const { return boardState_; }
    // Whether the traveller rows can be seen (Esc hides them).
    bool rowsShown() const;

    // Runs a handler; a subscript or memory failure is reported with the
    // window's name and the window goes on (false then).
    static bool guarded(int line, const std::function<void()> &f);
    bool entryAccepted() const { return entryAccepted_ == -1; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void reject() override;

private:
    struct Row {
        QLabel *round = nullptr;
        QLabel *ns = nullptr;
        QLabel *ew = nullptr;
        QLineEdit *contract = nullptr;
        QLineEdit *lead = nullptr;
        QLineEdit *score = nullptr;
        QLabel *nsPlus = nullptr;
        QLabel *ewPlus = nullptr;
        QLabel *nsMp = nullptr;
        QLabel *ewMp = nullptr;
        QLabel *check = nullptr;
    };

    bool boxEvent(QObject *watched, QEvent *event);

    // Building (loading).
    void buildControls();
    void buildMenus(QMenuBar *bar);
    void buildRows();
    void buildSectionLegend();
    void buildEntriesPanel();
    void load();
    void askResumeQuestion();

    // Board box.
    void boardGotFocus();
    bool boardKeyDown(int key);
    bool boardKeyPress(QChar c);
    void boardCheck();
    void stepBoard(int delta);

    // Contract and lead boxes.
    void contractGotFocus(int i);
    bool contractKeyDown(int i, int key);
    bool contractKeyPress(int i, QChar c);
    // The keys the contract and lead boxes share; nullopt for a "/" to copy.
    std::optional<bool> rowBoxKey(QChar c, const QString &accepted);
    void contractCheck(int i);
    bool leadKeyDown(int i, int key);
    bool leadKeyPress(int i, QChar c);
    void leadCheck(int i);

    // Score box.
    bool scoreKeyDown(int i, int key, Qt::KeyboardModifiers mods);
    bool scoreKeyPress(int i, QChar c);
    void scoreCheck(int i);
    void switchRowPairs(int i);

    // Commands.
    void cmdCancelClick();
    void cmdStopClick();
    void cmdPrintClick();
    void cmdNamesClick();
    void cmdMateClick();
    void teamMethodClick(int i);
    void impScaleClick(int i);
    void scoreMethodClick(int i);
    void checkVulClick();
    void deleteThisClick();
    void deleteAllClick();
    void sessionDataClick();
    void movementHelpClick();

    // Helpers.
    void saveResults();
    void applyPendingLock();
    void finishClosing();
    void unloadSteps();
    void applyRowView(int i, const BoardView &view);
    // The row's pair cells: numbers, names and the colours of a change by
    // hand or an arrow switch.
    void applyRowPairs(Row &r, const TravRowView &v);
    void enableRow(Row &r, bool enabled);
    void showScoredResults(const BoardView &view);
    // Shows the board on the rows again from what the session holds, after
    // another window may have changed it (results from the tables, methods).
    void showBoardAgain();
    void showScoringLabel(bool withHandicap);
    void refocus(QWidget *w);
    void moveAfterCheck(QObject *box, const std::function<void()> &move);
    bool receivingButton() const;
    // The commands that apply what was typed in the current row box before
    // they go on ("< Close", "Stop", "Results").
    bool isEntryCommand(const QObject *o) const;
    // Applies the row box being typed in (or just left for one of those
    // commands) exactly as leaving it would; false when it was refused.
    bool applyTypedEntry();
    // The row box left for one of those commands shows its row as stored
    // again when the command does not run.
    void dropTypedEntry();
    // The row box shows what its row stores, its typed text dropped.
    void showStoredEntry(QLineEdit *box);
    bool boardShown() const;
    void beep();
    // Esc in a row box hides the rows in place, keeping the focus in the box
    // and what is typed there for when the box is left.
    void hideRowsInPlace();
    void showRows();

    SessionState &s_;
    std::vector<Row> rows_;

    // Window-level state.
    int alreadySaved_ = 0;
    bool helpKeyDown_ = false;
    int boardState_ = -1;
    int contractOK_ = -1;
    int leadOK_ = -1;
    int entryAccepted_ = -1;
    int contractHadText_ = 0;
    bool closing_ = false;
    bool quietFocus_ = false;       // focus moved by the window itself: no handlers
    QObject *skipLeave_ = nullptr;  // the box just checked by its own key
    bool inCheck_ = false;
    QLineEdit *leftForCommand_ = nullptr;  // a row box left for an entry command, text kept
    bool applyingForCommand_ = false;      // a command applies a row box: no button receives the focus
    bool boardOnRows_ = false;             // a board has been shown on the rows since loading

public:
    // Controls, named as in the window's design.
    QPushButton *cmdNames = nullptr, *cmdPrint = nullptr, *cmdMembers = nullptr, *cmdAdjust = nullptr,
                *cmdMate = nullptr, *cmdCancel = nullptr, *cmdStop = nullptr;
    QLineEdit *txtBoard = nullptr;
    QLabel *lblBrd = nullptr, *lblVul = nullptr, *lblScoring = nullptr, *lblDatumHead = nullptr,
           *lblDatum = nullptr, *lblMPs = nullptr, *lblSusp = nullptr, *lblSection = nullptr;
    QGroupBox *fraBlank = nullptr, *fraTops = nullptr, *fraHand = nullptr;
    QCheckBox *chkShowHands = nullptr;
    std::vector<QLabel *> lblBoard, lblTop;
    QLabel *panel1 = nullptr, *panel2 = nullptr, *panel3 = nullptr, *panel4 = nullptr;
    QMenu *mnuStratification = nullptr, *mnuTeams = nullptr, *mnuScale = nullptr;
    QAction *MinusScale = nullptr, *mnuScaleAction = nullptr, *mnuCheckVul = nullptr, *mnuConvert = nullptr,
            *mnuArrow = nullptr, *mnuStratAction = nullptr, *mnuTeamsAction = nullptr;
    QAction *TeamMethod[3] = {nullptr, nullptr, nullptr};
    QAction *mnuImpScale[2] = {nullptr, nullptr};
    QAction *ScoreMethodItem[2] = {nullptr, nullptr};

private:
    QGridLayout *rowGrid_ = nullptr;
    QTimer *clock_ = nullptr;
    QWidget *rowsCurtain_ = nullptr;  // over the rows while Esc hides them in place

    // ---- Split scores, adjustments, entry help, hand records, stratification
    // and the movement changes (travellerentryhelp.cpp, travellerhands.cpp,
    // travellerstrat.cpp, travellermovement.cpp) ----
public:
    // The hand panel of the board shown.
    void Showhand();
    // Asks about updating the terminals after a movement change; true when
    // the director declined (the caller then changes nothing).
    bool BMsession();
    void openEntryHelp();
    // The split-score dialog for a side of row index i; nullopt when cancelled.
    std::optional<int> enterWeightedScore(int board, int i, int side);

    // Movement menu and the pair cells' pop-up.
    void mnuArrowClick();
    void mnuRoundsPlayedClick();
    void mnuBoardsPerRoundClick();
    void mnuConvertClick();
    void mnuArrowClickClick();
    void mnuReplaceClickClick();
    // Prepares the pop-up for row (1-based) and side and returns it, without
    // showing it (tests read its captions).
    QMenu *preparePairMenu(int row, int side);
    // Stratification and dealt hands menus.
    void mnuStratLevelsClick();
    void mnuStratListClick();
    void mnuStratModifyClick();
    void mnuDuplimateClick();
    void mnuPrintHandsClick();
    void chkShowHandsClick();

    QMenu *mnuClick = nullptr;
    QAction *mnuArrowClickItem = nullptr, *mnuReplaceClickItem = nullptr, *mnuCancelClickItem = nullptr;
    QLabel *lblHandVul = nullptr;
    QLabel *lblHand[16] = {};
    QTableWidget *lvwMake = nullptr;
    int ClickRow = 0;
    int ClickSide = 0;

private:
    // Connects the commands of this group and enables those that can run.
    void wireEntryCommands();
    void buildHandFrame();
    void layOutHandFrame();
    void showPairMenu(int row, int side, const QPoint &at);
    void showRowPairs(int i);
    void refreshRowEnabled();
    bool controlSoftwareRunning() const;
    void reopenTerminals();
    QObject *pairCellFilter_ = nullptr;
};
