// The two-session window ("Two Session"): sets up or reopens either session
// of the event, prints their starting positions, combines both into one
// result for the results window, deletes session 2, and keeps the event's
// options (quali-final, master points, stratification, charge rate).
#pragma once

#include <QDialog>
#include <QList>
#include <array>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class SessionState;

class TwoSessionWindow : public QDialog {
    Q_OBJECT
public:
    explicit TwoSessionWindow(SessionState &s, QWidget *parent = nullptr);

    // The window's public methods.
    void GetSess1Info();
    bool CheckAllNamesEntered();
    void StoreEventSettings();

    // Handlers.
    void activate();
    void chkBlackClick();
    void chkQualiFinalClick();
    void cmbScaleClick();
    void chkStratClick();
    void chargeRateChanged();
    bool txtnpairsValidate();
    void cmdSessionClick(int i);
    void cmdCombineClick();
    void cmdPrintStartClick(int i);
    void cmdDeleteClick();
    void cmdDelOKClick();
    void cmdDelCancelClick();
    void cmdCancelClick();

    std::array<QPushButton *, 2> cmdPrintStart{}, cmdSession{};
    QPushButton *cmdDelete, *cmdCombine, *cmdCancel;
    QGroupBox *fraQuali, *fraMP, *fraQF, *Frame1, *fraDelete;
    QCheckBox *chkQualiFinal, *chkBlack, *chkStrat;
    QLineEdit *txtnpairs;
    QLabel *lblnpairs, *lblP2PChargeRates, *lblDelete, *lblFolder, *lblWait;
    QComboBox *cmbScale, *cmbQF, *cmbP2PChargeRates;
    QListWidget *lstDelete;
    QPushButton *cmdDelOK, *cmdDelCancel;

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void reject() override;

private:
    void build();
    void load();
    void leave();
    void openTraveller();
    // A quali-final whose first session has too few pairs for its finals is
    // told so, before any result of that session is typed.
    void tellFinalShortfall();
    bool affiliated() const;
    void selectScale();

    SessionState &s_;
    bool closeAllowed_ = true;
    bool activatedOnce_ = false;
    QList<int> rateRows_;  // the charge-rate row of each line of cmbP2PChargeRates
    bool left_ = false;
    bool validating_ = false;
    QString folder_;
};

// The window for a reopened two-session event, shown modally.
void OpenTwoSessions(QWidget *parent);
// Installs the two-session services: the final's carry-forward, the
// session-2 pairs window of the traveller's "Names".
void InstallTwoSessionHooks();
