// The choose-movement dialog: the director picks a movement from the list and
// sets the session's options; "Next >" commits the new session. The rules
// live in movementlist, movementchoice, sessionoptions and commitmovement;
// this window shows their results and hands the director's input to them.
#pragma once

#include "setup/movementchoice.h"

#include <QDialog>
#include <QString>

class QCheckBox;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;
class QScrollBar;
class SessionState;

class ChooseMovementDialog : public QDialog {
    Q_OBJECT
public:
    explicit ChooseMovementDialog(SessionState &s, QWidget *parent = nullptr);

    // True once "Next >" has saved the new session.
    bool movementCommitted() const { return committed_; }
    // The description last made the club default in this dialog ("none").
    QString defaultDesc() const { return defaultDesc_; }

    // Runs the check a field gets when it is left; false when it refused the
    // value (the message has been shown and the field keeps the focus).
    bool leaveField(QWidget *field);

    QLabel *lblPreferred, *lblBoard, *lblBoards, *Label1, *Label2, *lblRound, *lblRoundMax, *lblArrow,
        *lblHeader, *lblDate, *lblSection, *lblSession, *lblTravel;
    QListWidget *lstMvmt;
    QPushButton *cmdOK, *cmdCancel, *cmdDefault, *cmdFav;
    QLineEdit *txtbpr, *txtRound, *txtSitout, *txtHeader, *txtDate;
    QScrollBar *VScroll, *VSRound;
    QGroupBox *fraScoring, *fraImpScale, *fraSitout, *fraArrow, *Frame2, *fraWireless, *fraMethod0, *fraMethod1,
        *Frame1, *Frame4;
    QRadioButton *optScoring[3], *optImpScale[2], *optSitout[2], *optArrow[2], *optTravel[2], *optPairs[4],
        *optTeams[3], *optFav[2];
    QCheckBox *chkDuplimate, *chkWireless, *chkHand;
    QFrame *Shape1;

public slots:
    void done(int r) override;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void buildControls();
    void load();
    void listMovements();
    void movementChosen(int row);
    void showChoice(const ChoiceView &v);
    void showArrow(const ChoiceView &v);
    void showPhantom(const PhantomView &p);
    void setBoardsPerRound(int value);
    void makeDefault();
    void commit();
    void refuse(QWidget *field, const QString &message);
    void saveSetting(const QString &key, const QString &value);

    SessionState &s_;
    bool committed_ = false;
    bool syncing_ = false;   // controls being set from the state: handlers stay quiet
    bool checking_ = false;  // a refusal's message is up: no second check
    QWidget *refused_ = nullptr;
    QString defaultDesc_ = QStringLiteral("none");
    // The half table the opener set: each pick starts from it again, so a
    // half-table movement picked before leaves nothing behind.
    int openerHalfTable_ = 0;
};
