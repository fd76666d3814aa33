// The start window: the program's title and version, the progress lines that
// start-up writes, the automatic-launch box, the launch button, and the frame
// that shows a program update being downloaded. Closing it opens the main
// window.
#pragma once

#include <QDialog>

class QCheckBox;
class QGroupBox;
class QLabel;
class QListWidget;
class QProgressBar;
class QPushButton;

class StartWindow : public QDialog {
    Q_OBJECT
public:
    explicit StartWindow(QWidget *parent = nullptr);

    // Centres lblVer and lblCaption across the window.
    void centreLabels();

    QLabel *lblCaption;
    QLabel *lblVer;
    QListWidget *lstLog;
    QPushButton *cmdLaunch;
    QCheckBox *chkAutoLaunch;
    QGroupBox *fraDownload;
    QProgressBar *ProgressBar1;
    QLabel *LblTimeRemaining;
    QPushButton *cmdStop;

    // Closes the start window and opens the main window ("Launch Ostwyn", and
    // start-up itself when the club launches automatically).
    void launch();

protected:
    void closeEvent(QCloseEvent *e) override;
    void reject() override;  // Esc does not close the start window

private:
    void chkAutoLaunch_Click(bool ticked);
    bool launching_ = false;
};

// Appends the text as the list's last line, selects it and repaints at once.
void AddProgressLine(QListWidget *list, const QString &text);

// The start window of this run (created on first use), and whether one exists.
StartWindow *TheStartWindow();
bool StartWindowExists();
// Destroys the start window (tests, and the end of start-up's hand-over).
void DiscardStartWindow();
