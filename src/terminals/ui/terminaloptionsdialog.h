// The terminal options dialog ("Bridgemate setup"): the session described in
// words for the director to check ("Details"), and the terminal options that
// the control software passes to the tables ("Options", "BM2 Options").
// Shown in three ways (TerminalState): full set-up of a new terminal session,
// the options alone during a session, and to locate the control software.
// Every option control writes its value into BMOptions when it changes; OK
// checks the control program and the player-names database, Cancel puts the
// options back as they were when the dialog opened.
#pragma once

#include "terminals/bmoptions.h"

#include <QDialog>
#include <functional>
#include <vector>

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;
class QStackedWidget;
class QTabBar;
class SessionState;
struct TerminalState;

class TerminalOptionsDialog : public QDialog {
    Q_OBJECT
public:
    TerminalOptionsDialog(SessionState &s, TerminalState &t, QWidget *parent = nullptr);

    // What the dialog asks through other windows; tests replace them.
    // The password prompt: the typed text, "*" when cancelled.
    std::function<QString(QWidget *, const QString &message)> askPassword;
    // The open-file dialog for the control program: "" when cancelled.
    std::function<QString(QWidget *, const QString &title, const QString &start)> chooseProgram;

    // The opening: tabs, the details list and the options (LoadBMOptions).
    void load();
    // Puts BMOptions, the program location and the app flag into the controls.
    void SetBMOptions();

    void cmdOK_Click();
    void cmdCancel_Click();
    void cmdOptions_Click();
    void cmdDefaults_Click();
    void cmdSaveDefaults_Click();
    void cmdUndo_Click();
    void cmdBrowse_Click();
    void tabStrip_Click();

    bool optionsChanged() const { return optionsChanged_; }
    bool okPressed() const { return okPressed_; }

    QCheckBox *chkBoth;
    QCheckBox *chkBMapp;
    QTabBar *tabStrip;
    QStackedWidget *pages;
    QFrame *fraStrip[3];
    QLabel *lblDetails;
    QListWidget *lstDetails;
    // Options
    QGroupBox *fraResults;
    QCheckBox *chkShowRes, *chkShowOwn, *chkRepeat, *chkPC, *chkGroupSecs, *chkNotPlayed;
    QComboBox *cboMaxRes;
    QGroupBox *fraEntry;
    QCheckBox *chkPairNos, *chkBlank, *chkLead, *chkValidateLeadCard;
    QRadioButton *optEnter[2];
    QGroupBox *fraDisplay;
    QCheckBox *chkPairs, *chkOrder;
    QRadioButton *optContract[2];
    QRadioButton *optScores[2];
    QComboBox *cboPower, *cboVerify;
    QGroupBox *fraProgram;
    QCheckBox *chkShutDown, *chkStartMin, *chkReset;
    QLineEdit *txtFileLocation;
    QPushButton *cmdBrowse;
    // BM2 Options
    QComboBox *cboRanking, *cboOverview;
    QCheckBox *chkGameSummary;
    QRadioButton *optSummaryPoints[2];
    QLineEdit *txtPINcode;
    QCheckBox *chkConfirmNP, *chkNewPin, *chkTDcall;
    QCheckBox *chkRemainingBoards, *chkNextSeatings, *chkScoreRecap, *chkScoreCorrection, *chkAutoShowScoreRecap,
        *chkAutoBoardNumber, *chkFirstBoardManually, *chkResetFunctionKey;
    QRadioButton *optPairNumberEntry[3];
    QRadioButton *optShowPlayerNames[3];
    QCheckBox *chkViewHandrecord, *chkEnterHandrecord;
    // Buttons
    QPushButton *cmdOptions, *cmdOK, *cmdCancel, *cmdUndo, *cmdDefaults, *cmdSaveDefaults;

protected:
    void reject() override;  // Cancel, Esc and the close box

private:
    void buildOptionsPage(QFrame *page);
    void buildBM2Page(QFrame *page);
    void connectOptions();
    void addOptionTabs();
    void applyEnabling();
    void changed() { optionsChanged_ = true; }
    void takePin();

    struct CheckBinding {
        QCheckBox *box;
        int BMOptionsRec::*field;
        bool inverted;  // "Allow a blank entry" is ticked when the option is off
    };
    struct GroupBinding {
        QButtonGroup *group;
        int BMOptionsRec::*field;
    };
    QButtonGroup *group(QRadioButton *const *buttons, int count, int BMOptionsRec::*field);

    std::vector<CheckBinding> checks_;
    std::vector<GroupBinding> groups_;
    SessionState &s_;
    TerminalState &t_;
    BMOptionsRec undo_;
    BMOptionsRec atOpening_;
    int showInAppAtOpening_ = 0;
    int lastTab_ = -1;
    bool optionsShown_ = false;
    bool detailsTabPresent_ = true;
    bool optionsChanged_ = false;
    bool okPressed_ = false;
    bool filling_ = false;
};

// Shows the dialog to locate the control software; true unless cancelled.
bool LocateControlSoftware(SessionState &s, QWidget *parent);
// The terminals' services to the subsystems below their windows.
void InstallTerminalsHooks();
