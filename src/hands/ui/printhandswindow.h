// "Print Hand Records": which boards, on how many pages, single- or
// double-sided, how many copies and under which heading the session's hand
// records are printed; it sets the printer and hands over to PrintHands.
#pragma once

#include "hands/ui/handsprintout.h"

#include <QDialog>

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class SessionState;

class PrintHandsWindow : public QDialog {
public:
    explicit PrintHandsWindow(SessionState &s, QWidget *parent = nullptr);

    // What the window hands to PrintHands (FirstBoard .. PageCount).
    HandsPrintChoice choice;
    int CopyCount = 1;

    QLabel *lblMess;
    QLineEdit *txtHeading;
    QLineEdit *txtBoard[2];
    QLineEdit *txtCopies;
    QLineEdit *txtPages;
    QCheckBox *chkDuplex;
    QCheckBox *chkPlayed;
    QCheckBox *chkStats;
    QPushButton *cmdOK;
    QPushButton *cmdCancel;
    QPushButton *Command1;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void load();
    void cmdOK_Click();
    void Command1_Click();
    // "Double-sided" is offered only for more than one page: with one page
    // it shows unticked and cannot be ticked.
    void showDuplexForPages();

    SessionState &s_;
    // The double-sided choice, kept while the box cannot be ticked.
    bool duplexWanted_ = false;
};

// A number typed in one of the window's boxes: its leading number, halves
// rounded to the even neighbour (an empty box or text reads 0).
int BoxNumber(const QString &text);
