// The number-of-tables dialog: a section of a session of several sections or
// of a two-session event gets its tables (in half-table steps), date, time of
// day and master-point settings; "Next >" goes on to the choose-movement
// dialog and closes only when that has committed the section.
#pragma once

#include <QDialog>

class QCheckBox;
class QComboBox;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class SessionState;

class NumberOfTablesDialog : public QDialog {
    Q_OBJECT
public:
    explicit NumberOfTablesDialog(SessionState &s, QWidget *parent = nullptr);

    // The check of the date box when it is left; false when refused.
    bool leaveDate();

    QGroupBox *fraTables, *fraSession, *fraMP, *fraP2P, *fraQF;
    QRadioButton *optTables[49], *optSession[2], *optMPaward[2];
    QLabel *lblDate, *lblSection, *lblP2PChargeRates;
    QLineEdit *txtDate;
    QComboBox *cmbScale, *cmbAllowed, *cmbP2PChargeRates, *cmbQF;
    QCheckBox *chkStrat;
    QFrame *Shape1;
    QPushButton *cmdOK, *cmdCancel;

public slots:
    void done(int r) override;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void build();
    void load();
    void categoryChosen(int index);
    void next();

    SessionState &s_;
    bool completed_ = false;
    bool checking_ = false;
};
