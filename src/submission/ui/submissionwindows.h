// The windows of the submission files and the forms no command opens yet:
// the UMS window, the newspaper summary and its days, prizes, the Ecats
// upload details, the web page options and the EBU download.
#pragma once

#include <QDialog>
#include <QList>

#include "submission/newssummary.h"

class QCheckBox;
class QComboBox;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;
class SessionState;

// "Universal Membership Subscription " (frmP2P).
class UmsWindow : public QDialog {
    Q_OBJECT
public:
    explicit UmsWindow(SessionState &s, QWidget *parent = nullptr);
    void cmbP2PChargeRates_Click();
    void cmbQF_Click();
    void cmbScale_Click();
    void cmdCreate_Click();
    void cmdSettings_Click();
    void cmdP2PWeb_Click();

private:
    SessionState &s_;
    QComboBox *cmbP2PChargeRates = nullptr;
    QLabel *lblP2PChargeRates = nullptr;
    QComboBox *cmbScale = nullptr;
    QGroupBox *fraQF = nullptr;
    QComboBox *cmbQF = nullptr;
    QRadioButton *optMPButt[2] = {};
};
// The last choice of "Award master points" (0) or "No master points" (1).
int &UmsMPChoice();

// "Sessions to be printed" (frmNewsDay).
class NewsDayWindow : public QDialog {
    Q_OBJECT
public:
    explicit NewsDayWindow(QWidget *parent = nullptr);
    void cmdOK_Click();

private:
    QCheckBox *chkAft[14] = {};
};

// "Results summary" (frmNews).
class NewsWindow : public QDialog {
    Q_OBJECT
public:
    explicit NewsWindow(SessionState &s, QWidget *parent = nullptr);
    void cmdPrint_Click(int index);
    void mnuOptions_Click();
    QString SummaryText() const { return summary_; }
    NewsOptions options() const { return options_; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void savePairs();
    bool checkPairs();
    void checkDate();

    SessionState &s_;
    NewsOptions options_;
    QString summary_;
    bool checking_ = false;
    QLineEdit *txtDate = nullptr;
    QLineEdit *txtnPairs = nullptr;
    QRadioButton *optPairs[2] = {};
    QRadioButton *optNames[2] = {};
    QGroupBox *fraName = nullptr;
    QCheckBox *chkName[4] = {};
    QLabel *lblMessage = nullptr;
};

// "Prizes" (frmPrizes).
class PrizesWindow : public QDialog {
    Q_OBJECT
public:
    explicit PrizesWindow(SessionState &s, QWidget *parent = nullptr);
    void BuildPrizeList();
    void cmdOK_Click();
    void cmdCancel_Click();
    QString PrizeText() const { return prizeText_; }

public slots:
    void reject() override;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    SessionState &s_;
    QString prizeText_;
    bool building_ = false;
    QLineEdit *txtPrize = nullptr;
    QCheckBox *ChkSession[3] = {};
    QRadioButton *optType[4] = {};
    QListWidget *lstWinn = nullptr;
    QPushButton *cmdOK = nullptr;
};

// "Ecats Sims Scoring System Upload" (frmEcats).
class EcatsWindow : public QDialog {
    Q_OBJECT
public:
    explicit EcatsWindow(SessionState &s, QWidget *parent = nullptr);
    void optSim_Click(int index);
    void cmdDone_Click();
    void cmdCancel_Click();

public slots:
    void reject() override;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    SessionState &s_;
    bool done_ = false;
    bool compulsory_[12] = {};
    QLineEdit *txtClub[13] = {};
    QLabel *Label1[13] = {};
    QRadioButton *optSim[2] = {};
};

// "Create Web Page" (frmWeb).
class WebWindow : public QDialog {
    Q_OBJECT
public:
    explicit WebWindow(SessionState &s, QWidget *parent = nullptr);
    void cmdOK_Click();
    void cmdCancel_Click();

private:
    SessionState &s_;
    bool changed_ = false;
    QLineEdit *txtInfo[6] = {};
    QCheckBox *chkInclude[4] = {};
};

// "Download EBU database" (frmEBUDownload).
class EbuDownloadWindow : public QDialog {
    Q_OBJECT
public:
    explicit EbuDownloadWindow(QWidget *parent = nullptr);
    void cmdDownload_Click();

private:
    QListWidget *lstLog = nullptr;
};
