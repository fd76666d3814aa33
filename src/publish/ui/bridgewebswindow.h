// The BridgeWebs window (frmBridgeWebs): the login, a log of the exchange, and
// by its mode the results upload or the members export or import.
#pragma once

#include <QDialog>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLineEdit;
class QListWidget;
class QPushButton;
class SessionState;

class BridgeWebsWindow : public QDialog {
    Q_OBJECT
public:
    // The mode is TheBridgeWebs().BWMode, fixed when the window opens.
    BridgeWebsWindow(SessionState &s, QWidget *parent = nullptr);

    void cmdGo_Click();
    void cmdCancel_Click();
    void cmdMembersExport_Click();
    void cmdMembersImport_Click();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void buildControls();
    void log(const QString &line);
    void setBusy(bool busy);
    // A login code, an address that keeps the password safe and a
    // connection, or the message that says which is missing.
    bool readyForMembersExchange();
    // Shows why the service's address is refused; false when it is not.
    bool refusedHost();

    SessionState &s_;
    QLineEdit *txtCode[2] = {};
    QCheckBox *chkSavePW = nullptr, *chkHandRecord = nullptr, *chkEmail = nullptr;
    QCheckBox *chkPaid = nullptr, *chkComp = nullptr;
    QGroupBox *fraExport = nullptr, *fraComp = nullptr, *fraFile = nullptr;
    QComboBox *cboRank = nullptr;
    QLineEdit *txtComp[2] = {};
    QListWidget *lstLog = nullptr;
    QPushButton *cmdGo = nullptr, *cmdCancel = nullptr, *cmdMembersExport = nullptr, *cmdMembersImport = nullptr;
};
