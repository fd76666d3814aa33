// The program's home window: every piece of work begins from one of its
// buttons (a new session, an old session, the members, e-mail, the club
// options, stop). It also keeps the names of the person scoring and of the
// director.
#pragma once

#include <QWidget>

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

class MainWindow : public QWidget {
    Q_OBJECT
public:
    explicit MainWindow(QWidget *parent = nullptr);

    // Fills the window from the club options and shows the opening message
    // and the battery warning (the window's loading).
    void load();

    void cmdNew_Click();
    void cmdOld_Click();
    void cmdMembers_Click();
    void cmdEmail_Click();
    void cmdOptions_Click();
    void cmdStop_Click();
    // Re-reads the club name, the name boxes and their frames from the options.
    void refreshFromOptions();

    // A member number typed as a name becomes that member's name.
    static QString MemberNameFromNumber(const QString &text);

    QLabel *lblClub;
    QGroupBox *fraScoring;
    QPushButton *cmdNew;
    QPushButton *cmdOld;
    QGroupBox *fraAdmin;
    QPushButton *cmdMembers;
    QPushButton *cmdEmail;
    QPushButton *cmdOptions;
    QGroupBox *fraUser;
    QLineEdit *txtUser;
    QGroupBox *fraTD;
    QLineEdit *txtTD;
    QPushButton *cmdStop;
    QLabel *lblVer;

protected:
    void closeEvent(QCloseEvent *e) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void AskMissingNames();
    void nameBoxLeft(QLineEdit *box);
    void showOpeningMessage();
    void batteryWarning();
    void enableCommands();
    bool leaving_ = false;
};

// The one main window of the run: created on first use and shown.
MainWindow *ShowMainWindow();
// The main window, or null before the start window has handed over.
MainWindow *TheMainWindow();
// Destroys the main window (tests).
void DiscardMainWindow();
