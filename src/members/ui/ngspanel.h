// The NGS panel (fraNGS) laid over the members window's grid: the grade of
// the member on the current row, and the club's whole list with its
// password, the members it missed checked one by one ("Stop checking"
// stops), and the comparison report offered for viewing. The grades go into
// the grid only; the window's Save keeps them.
#pragma once

#include <QGroupBox>

class QCheckBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QProgressBar;
class QPushButton;
class MembersWindow;

class NgsPanel : public QGroupBox {
    Q_OBJECT
public:
    explicit NgsPanel(MembersWindow *window);

    void open();  // cmdNGSinfo
    void cmdNGS1_Click();
    void cmdNGSall_Click();

    QGroupBox *fraNGS1, *Frame2, *fraNGSCheck;
    QLabel *lblEBU, *lblWait;
    QLineEdit *txtEBUno, *txtPassword;
    // Whether the club's password is kept (scrambled) for the next time.
    QCheckBox *chkRemember;
    QPushButton *cmdNGS1, *cmdNGSall, *cmdDone, *cmdStop;
    QListWidget *lstNGSinfo;
    QProgressBar *ProgressBar1;
    bool StopChecking = false;

private:
    void enableClubButton();
    void addLine(const QString &text);
    MembersWindow *w_;
    int row_ = 0;
};
