// The session data dialog: the session's title, date, the name of the person
// scoring and the director's name, changed after set-up. A new date moves
// the whole session's files.
#pragma once

#include <QDate>
#include <QDialog>

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class SessionState;

class SessionDataDialog : public QDialog {
    Q_OBJECT
public:
    explicit SessionDataDialog(SessionState &s, QWidget *parent = nullptr);

    bool leaveDate();

    QLabel *lblHeader, *lblDate;
    QLineEdit *txtHeader, *txtDate, *txtUser, *txtTD;
    QGroupBox *fraUser, *fraTD;
    QPushButton *cmdOK, *cmdCancel;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void next();

    SessionState &s_;
    QString newTitle_;
    QDate newDate_;
    QString shownDate_;  // the date box's text as last checked
    bool checking_ = false;
};

// The traveller's "Session data" command.
void ShowSessionData(QWidget *parent);
