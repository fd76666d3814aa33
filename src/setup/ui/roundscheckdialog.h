// The rounds check of the session calculation: for every round of the
// movement, how many traveller rows hold a result, and whether to go on.
#pragma once

#include <QDialog>
#include <QList>

class QFrame;
class QLabel;
class QPushButton;
class SessionState;

class RoundsCheckDialog : public QDialog {
    Q_OBJECT
public:
    explicit RoundsCheckDialog(SessionState &s, QWidget *parent = nullptr);

    QLabel *Label1, *lblHead1, *lblHead2;
    QFrame *fraBlank;
    QList<QLabel *> lblRound, lblEntries;  // one per round, from round 1
    QPushButton *cmdYes, *cmdNo;

protected:
    void closeEvent(QCloseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    SessionState &s_;
};

// Shows the dialog; true (CalcOK -1) when the director goes on.
bool CheckRounds(SessionState &s);
