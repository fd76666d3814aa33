// The results window: the home v away match (each side's gross and net IMPs,
// team against team, the board-by-board grid of the side shown) and the
// pairs' results, with the options that choose how the match is scored and
// shown. For a pairs session it shows the pairs' ranking, which its summary
// prints.
#pragma once

#include <QDialog>
#include <array>

class QCheckBox;
class QGroupBox;
class QLabel;
class QMenu;
class QAction;
class QPushButton;
class QRadioButton;
class QTableWidget;
class SessionState;
struct ResultsDisplay;

class ResultsWindow : public QDialog {
    Q_OBJECT
public:
    explicit ResultsWindow(SessionState &s, QWidget *parent = nullptr);

    int shownSide() const { return shownSide_; }
    // The addresses of the members who played, "; " between them; empty when none.
    static QString MemberEmailList(const SessionState &s);

    // Handlers of the option buttons and check boxes, by button index.
    void onSession(int index);
    void onScoring(int index);
    void onImpScale(int index);
    void onPairsScores(int index);
    void onOrder(int index);
    void onOmitOthers(bool ticked);
    void onOmitXImp(bool ticked);
    void onEmailMembers();
    void refresh();
    // The printing status line, shown at once (a printout does not yield);
    // an empty text hides it.
    void ShowPrintStatus(const QString &text);
    // The print menu's entries (after the printer dialog) and the buttons
    // that print on the current printer.
    void mnuPrintClick(int index);
    void cmdTravelClick();
    void cmdResultsClick(int index);
    void cmdGrandClick();

protected:
    void closeEvent(QCloseEvent *e) override;

private:
    void buildControls();
    void load();
    void showDisplay(const ResultsDisplay &d);
    void recalculateQuietly();
    void storeKvw(const QString &key, int value);
    void updateTeamCommands();
    void wirePrinting();

    SessionState &s_;
    int shownSide_ = 2;
    bool teams_ = false;
    bool closing_ = false;

    QGroupBox *Frame1, *Frame2, *Frame3, *Frame4, *fraImpScale, *fraCmds;
    std::array<QRadioButton *, 3> optSess{}, optScoring{};
    std::array<QRadioButton *, 2> optOrder{}, optPairsScores{}, optImpScale{};
    QCheckBox *chkSimple, *chkXImp;
    QPushButton *cmdCancel, *cmdTravel, *cmdGrand;
    std::array<QPushButton *, 2> cmdResults{};
    std::array<QLabel *, 2> lblTeam{}, lblGross{}, lblImp{};
    QLabel *lblResults;
    QGroupBox *fraPrint;
    QLabel *LblPrint;
    QTableWidget *Flex, *Flex2;
    std::array<QAction *, 5> mnuPrint{};
    QMenu *mnuWeb = nullptr;
    QAction *mnuWebResults = nullptr;
};

// Opens the results window over `parent` for the session in App().
void InstallResultsHooks();
