// The start window.
#include "shell/ui/startwindow.h"

#include "shell/ui/mainwindow.h"
#include "core/settingsstore.h"
#include "shell/ui/updater.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

// Becomes null by itself when the window is destroyed, so TheStartWindow() never returns a dead
// window.
static QPointer<StartWindow> g_start;

StartWindow::StartWindow(QWidget *parent) : QDialog(parent)
{
    setObjectName("dlgSplash");
    setWindowTitle("Talvidor");
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowStaysOnTopHint);
    setModal(false);
    setFixedSize(560, 460);

    lblCaption = new QLabel("Starting Ostwyn Teams...", this);
    lblCaption->setObjectName("lblCaption");
    QFont f("Liberation Sans", 24);
    f.setBold(true);
    f.setItalic(true);
    lblCaption->setFont(f);
    lblCaption->adjustSize();
    lblCaption->move(0, 10);

    lblVer = new QLabel(this);
    lblVer->setObjectName("lblVer");
    lblVer->move(0, 60);

    lstLog = new QListWidget(this);
    lstLog->setObjectName("lstLog");
    lstLog->setGeometry(20, 90, 520, 220);

    chkAutoLaunch = new QCheckBox("Launch Ostwyn Teams automatically", this);
    chkAutoLaunch->setObjectName("chkAutoLaunch");
    chkAutoLaunch->move(20, 320);
    chkAutoLaunch->adjustSize();

    cmdLaunch = new QPushButton("Launch Ostwyn", this);
    cmdLaunch->setObjectName("cmdLaunch");
    cmdLaunch->setGeometry(400, 316, 140, 30);
    // Hidden until Main has run its last step, so nobody can launch while settings and members are
    // still being read.
    cmdLaunch->setVisible(false);

    fraDownload = new QGroupBox("Downloading Update ...", this);
    fraDownload->setObjectName("fraDownload");
    fraDownload->setGeometry(20, 355, 520, 95);
    ProgressBar1 = new QProgressBar(fraDownload);
    ProgressBar1->setObjectName("ProgressBar1");
    ProgressBar1->setRange(0, 100);
    ProgressBar1->setValue(0);
    ProgressBar1->setGeometry(10, 25, 500, 20);
    LblTimeRemaining = new QLabel(fraDownload);
    LblTimeRemaining->setObjectName("LblTimeRemaining");
    LblTimeRemaining->setGeometry(10, 55, 350, 25);
    cmdStop = new QPushButton("Stop download", fraDownload);
    cmdStop->setObjectName("cmdStop");
    cmdStop->setGeometry(380, 52, 130, 30);
    fraDownload->setVisible(false);

    connect(cmdLaunch, &QPushButton::clicked, this, &StartWindow::launch);
    // toggled fires on setChecked from code too, which is why Main blocks the box's signals while
    // showing the stored option.
    connect(chkAutoLaunch, &QCheckBox::toggled, this, &StartWindow::chkAutoLaunch_Click);
    // Only sets a flag: the download loop looks at it after each piece, so a stop takes effect
    // once the current read returns.
    connect(cmdStop, &QPushButton::clicked, this, [] { TheUpdate().StopDownload = -1; });

    // Centred on the screen, a little above the middle.
    if (QScreen *s = QApplication::primaryScreen()) {
        QRect g = s->availableGeometry();
        // With 1920 x 1040 available from 0,0 the window lands at x = (1920 - 560) / 2 = 680 and y
        // = 290 - 33 = 257.
        move(g.left() + (g.width() - width()) / 2, g.top() + (g.height() - height()) / 2 - 33);
    }
}

// Call it again after changing either text, since the labels are first resized to their contents.
// A label 100 wide goes to x = (560 - 100) / 2 = 230; its height on the window stays.
void StartWindow::centreLabels()
{
    lblVer->adjustSize();
    lblCaption->adjustSize();
    lblVer->move((width() - lblVer->width()) / 2, lblVer->y());
    lblCaption->move((width() - lblCaption->width()) / 2, lblCaption->y());
}

void StartWindow::chkAutoLaunch_Click(bool ticked)
{
    Options().AutoLaunch = ticked ? -1 : 0;
    SaveSetting(AppName(), "Club", "AutoLaunch", ticked ? "-1" : "0");
}

void StartWindow::launch()
{
    // A click or close arriving while ShowMainWindow() is still running must not open the main
    // window a second time.
    if (launching_)
        return;
    launching_ = true;
    // Hidden rather than closed, because closeEvent calls launch() itself.
    hide();
    ShowMainWindow();
    launching_ = false;
}

void StartWindow::closeEvent(QCloseEvent *e)
{
    // The window has no close box; closing it from the program hands over.
    e->accept();
    launch();
}

void StartWindow::reject()
{
}

void AddProgressLine(QListWidget *list, const QString &text)
{
    if (!list)
        return;
    list->addItem(text);
    list->setCurrentRow(list->count() - 1);
    list->scrollToBottom();
    list->repaint();
    // Start-up holds the GUI thread, so pending events are handled here to keep the window drawn.
    // User input is left queued, so no click can run a handler between two start-up steps.
    QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

StartWindow *TheStartWindow()
{
    if (!g_start)
        g_start = new StartWindow;
    return g_start;
}

bool StartWindowExists()
{
    return !g_start.isNull();
}

// Deletes at once, so StartWindow pointers obtained earlier are dead afterwards; Main calls this
// first and then asks TheStartWindow() for a new one.
void DiscardStartWindow()
{
    delete g_start.data();
    g_start = nullptr;
}
