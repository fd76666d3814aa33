// The club options window: how scores and names are entered, the assumptions
// for new sessions, start-up behaviour, the opening message, hand records,
// scoring terminals and their password, BridgeWebs, the suspicious-contract
// check, the club's name and, for an EBU-affiliated club, its EBU details.
// OK stores every option, writes the settings export as a backup and, when the
// club has just become affiliated, runs start-up again.
#pragma once

#include <QDialog>
#include <functional>

class QAction;
class QButtonGroup;
class QCheckBox;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QTabBar;

class OptionsDialog : public QDialog {
    Q_OBJECT
public:
    explicit OptionsDialog(QWidget *parent = nullptr);

    // What the window asks through other windows; tests replace them.
    // The password prompt: the typed text, "*" when cancelled.
    std::function<QString(QWidget *, const QString &message, const QString &confirm)> askPassword;
    std::function<QString(QWidget *)> browseForFolder;
    // The open-file dialogs: the chosen path, "" when cancelled.
    std::function<QString(QWidget *, const QString &start)> chooseOpeningFile;
    std::function<QString(QWidget *, const QString &start)> chooseImportFile;

    void cmdOK_Click();
    void cmdCancel_Click();
    void cmdPassword_Click();
    void cmdBrowse_Click();
    void cmdP2PBrowse_Click();
    void mnuExport_Click();
    void mnuImport_Click();
    // Shows the page of the selected tab.
    void tabStrip_Click();

    bool closedByOK() const { return closedByOK_; }

    QTabBar *tabStrip;
    QFrame *fraStrip[3];
    // General
    QCheckBox *chkZero;
    QRadioButton *optTrav[3];
    QRadioButton *optAftEve[3];
    QCheckBox *chkYesterday;
    QLineEdit *txtYesterday;
    QRadioButton *optColRow[2];
    QRadioButton *optTableOrder[2];
    QCheckBox *chkAutoLaunch;
    QCheckBox *chkAutoUpdate;
    QCheckBox *chkAutoShutDown;
    QCheckBox *chkLogFile;
    QLineEdit *txtPrefBoards[2];
    QCheckBox *chkUserNameShow;
    QCheckBox *chkTDNameShow;
    QCheckBox *chkUserNameSame;
    QCheckBox *chkOpeningMessage;
    QPlainTextEdit *txtOpeningFile;
    QPushButton *cmdBrowse;
    QCheckBox *chkHandicap;
    QRadioButton *optEmail[2];
    QGroupBox *fraAffiliated;
    QCheckBox *chkAffiliated;
    QCheckBox *chkArrow;
    QCheckBox *chkDuplimate;
    QRadioButton *optDupType[2];
    QCheckBox *chkWireless;
    QRadioButton *optWirelessType[2];
    QCheckBox *chkBMPassword;
    QPushButton *cmdPassword;
    QCheckBox *chkBridgeWebs;
    QLineEdit *txtCleanupAge;
    QLineEdit *txtCleanupPrompt;
    QCheckBox *chkSuspic[2];
    QLineEdit *txtSuspic[2];
    // Club Name
    QLineEdit *txtClubName;
    // EBU
    QLineEdit *txtEBUname;
    QLineEdit *txtEBUno;
    QLineEdit *txtContName;
    QLineEdit *txtContPhone;
    QLineEdit *txtContEmail;
    QCheckBox *chkStrat;
    QCheckBox *chkStar;
    QLineEdit *txtStar;
    QCheckBox *chkP2PCreate;
    QCheckBox *chkUsebio;
    QCheckBox *chkAutoUpdateEBU;
    QLabel *lblFolder;
    QPushButton *cmdP2PBrowse;
    // Outside the pages
    QPushButton *cmdOK;
    QPushButton *cmdCancel;
    QAction *mnuExport;
    QAction *mnuImport;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void reject() override;  // Cancel, Esc and the close box

private:
    void buildGeneralPage(QFrame *page);
    void buildClubPage(QFrame *page);
    void buildEbuPage(QFrame *page);
    void fillControls();
    // Copies the controls into the options in force and stores them all in
    // one write of the settings file; false when that write failed (nothing
    // of it reached the file).
    bool SaveOptions();
    int leadingNumber(QLineEdit *box, int previous, int line);
    bool yesterdayValid();

    QButtonGroup *grpTrav, *grpAftEve, *grpColRow, *grpTableOrder, *grpEmail, *grpDupType, *grpWireless;
    int currentTab_ = -1;
    int affiliatedAtOpening_ = 0;
    bool closedByOK_ = false;
    bool checking_ = false;
};
