// The terminal session window: opened modally over the traveller once the
// session's terminals database is chosen, it makes or takes up the database,
// rebuilds the terminals' names database, starts the control software, and
// while shown polls the database every 5 seconds for results and names. It
// shows the progress of every table and round and the live match rankings.
// "Back" hides it; it stays loaded (log, state) until the traveller or the
// main window unloads it.
#pragma once

#include "terminals/liverankings.h"
#include "terminals/progress.h"
#include "terminals/receiveresults.h"

#include <QDialog>
#include <functional>

class QAction;
class QIcon;
class QCheckBox;
class QGroupBox;
class QLabel;
class QListWidget;
class QPushButton;
class QTableWidget;
class QTimer;
class QTreeWidget;
class SessionState;
struct TerminalState;

class TerminalSessionWindow : public QDialog {
    Q_OBJECT
public:
    TerminalSessionWindow(SessionState &s, TerminalState &t, QWidget *parent = nullptr);
    ~TerminalSessionWindow() override;

    // Windows opened from here; tests replace them. Each returns when closed.
    std::function<void(QWidget *)> openNames;      // the names window of the current section
    std::function<void(QWidget *)> openMembers;
    std::function<void(QWidget *)> openVisitors;
    std::function<void(QWidget *)> openRankings;   // shows `rankings` modally
    std::function<void(QWidget *)> openOptions;    // the options dialog, options alone
    std::function<void(QWidget *)> chooseTables;   // the tick list of tables (TheTickList())
    std::function<void(QWidget *)> openPrintHands; // the hand-record printing window

    void loadSteps();
    void activationSteps();
    void unloadStep();
    bool unloadRequested() const { return unloadRequested_; }
    // The load could not make or use the session's database: nothing is
    // received and the control software is not started.
    bool databaseFailed() const { return !loadFailure_.isEmpty(); }

    // The table status pictures: 1 logged on, 2 not logged on, 3 names not entered.
    static QIcon statusPicture(int index);

    void Addlog(const QString &text);
    void PollResults();
    void Timer1_Timer();
    void SetProgress();
    void CheckTables();
    void CheckProgress();
    void RefreshNamesDatabase();
    void HowManyVisitors();
    void CheckUpdatedNames();
    void ShowRankingsNow();

    void cmdStartProcessResults_Click();
    void cmdStopProcessResults_Click();
    void cmdReadAllResults_Click();
    void cmdReadPlayerNumbers_Click();
    void cmdStartBMPro_Click();
    void mnuBCS_Click(int index);
    void cmdReturn_Click();
    void cmdBMResults_Click();
    void cmdCheckNames_Click();
    void cmdDisplay_Click();
    void cmdOptions_Click();
    void cmdOther_Click();
    void mnuSuppress_Click();
    void mnuAutoDisplay_Click();
    void mnuPin_Click();
    void mnuMembers_Click();
    void mnuVisitors_Click();
    void mnuPrintHands_Click();

    int DisplayFlag = -1;
    int AutoDisplayFlag = -1;
    int AutoDisplayShown = 0;
    int CheckingNames = 0;
    LiveRankings rankings;   // the last live rankings built
    int autoDisplays = 0;    // times the automatic display was made

    QPushButton *cmdDisplay, *cmdReturn, *cmdOptions, *cmdCheckNames, *cmdBMResults, *cmdOther;
    QPushButton *cmdStartBMPro, *cmdReadPlayerNumbers, *cmdReadAllResults, *cmdStartProcessResults,
        *cmdStopProcessResults;
    QCheckBox *chkIgnoreNumbers;
    QGroupBox *fraOther;
    QTableWidget *Flex, *FlexToGo;
    QLabel *lblProgress, *lblNames;
    QTreeWidget *lvwTables;
    QListWidget *lstLog;
    QTimer *Timer1;
    QAction *mnuSuppress, *mnuAutoDisplay, *mnuSections, *mnuTeams, *mnuPin, *mnuMembers, *mnuVisitors,
        *mnuPrintHands, *mnuBCS0, *mnuBCS1;

protected:
    void reject() override {}  // no close box: the user leaves through "Back"
    void showEvent(QShowEvent *e) override;

private:
    ReceiveEvents events();
    void say(const QString &text);
    void stoppedFor(const std::function<void(QWidget *)> &open);
    void loadFailed(const QString &logged, const QString &why);
    void fitRoundsGrid();

    SessionState &s_;
    TerminalState &t_;
    ResultReceiver receiver_;
    ExpectedCounts expected_;
    bool progressSet_ = false;
    bool loaded_ = false;
    bool unloadRequested_ = false;
    bool polling_ = false;
    QString loadFailure_;  // what the user is told when the database failed
    int gridColumnsFitted_ = 0;
};

// The traveller's terminal command: checks, keep or recreate the database,
// options and names checks, then the terminal session window, and the
// offer of results. Yes to the offer runs `resultsCommand`, the traveller's
// own "Results" (handicaps, calculation with its questions, EBU numbers,
// save, results window), handed over by whichever traveller command came here.
void RunTerminalCommand(QWidget *traveller, SessionState &s, const std::function<void()> &resultsCommand);
// Shows the (loaded or new) terminal session window modally.
void ShowTerminalSessionWindow(QWidget *parent, SessionState &s);
// Unloads the window when it is loaded.
void UnloadTerminalWindow();
// The loaded window, or null.
TerminalSessionWindow *LoadedTerminalWindow();
// Installed by tests before a window is made (to replace its windows).
inline std::function<void(TerminalSessionWindow &)> &TerminalWindowSetUp()
{
    static std::function<void(TerminalSessionWindow &)> f;
    return f;
}
