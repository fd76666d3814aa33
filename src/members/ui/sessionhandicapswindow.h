// The session handicaps window "Handicaps" (frmHandicaps): one row per
// player of the current section handed over in PlayerListIndex, where each
// player's handicap is typed, gaps are shown in yellow and filled in one go,
// and "Next >" stores them in PlayerHandicap. A handicap event then ranks by
// the handicapped scores (the session calculation adds each pair's two
// handicaps to its percentage).
#pragma once

#include "members/sessionhandicaps.h"

#include <QDialog>
#include <QList>

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QScrollArea;
class SessionState;

class SessionHandicapsWindow : public QDialog {
    Q_OBJECT
public:
    explicit SessionHandicapsWindow(SessionState &s, QWidget *parent = nullptr);

    void cmdOK_Click();
    void cmdCancel_Click();
    void cmdFix_Click();
    void cmdDNQ_Click();

    QList<QLabel *> lblPair, lblName;
    QList<QLineEdit *> txtHand;
    QGroupBox *Frame1, *Frame2;
    QScrollArea *Picture1;
    QLineEdit *txtFix;
    QPushButton *cmdOK, *cmdCancel, *cmdFix, *cmdDNQ;
    QLabel *Label4;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void colour(QLineEdit *box);
    SessionState &s_;
};

// The traveller's handicap routine: refuses ("You must enter names first",
// Cancelled -1) until every pair has its names; otherwise gives players
// without a handicap the one the club holds for them (`known`: by default
// the members file), lists the named players
// of the section (the phantom pair's excepted) in PlayerListIndex and shows
// the window modally; the handicaps stored by "Next >" are written to the
// section's session handicap file. Set-up and score entry call it for a
// handicap event (a new session, or one reopened).
void EnterSessionHandicaps(SessionState &s, QWidget *parent);
void EnterSessionHandicaps(SessionState &s, QWidget *parent, const KnownHandicaps &known);
