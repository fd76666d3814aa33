// The main window.
#include "shell/ui/mainwindow.h"

#include "engine/sessionstate.h"
#include "members/membersfile.h"
#include "core/clock.h"
#include "platform/power.h"
#include "core/prompter.h"
#include "core/appcontext.h"
#include "core/errorreport.h"
#include "shell/shellhooks.h"
#include "shell/ui/openingmessage.h"
#include "shell/ui/optionsdialog.h"
#include "core/settingsstore.h"
#include "shell/ui/startup.h"
#include "core/textutil.h"

#include <QCloseEvent>
#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QShortcut>
#include <QVBoxLayout>

// Builds the home window, starts the work behind its buttons and keeps the scorer's and director's
// names in step with the club options. Most of the work sits behind ShellHooks: a button calls its
// hook if one is set, and enableCommands greys four buttons by the same test. Names go from
// Options() into the boxes through refreshFromOptions and back through nameBoxLeft or
// cmdNew_Click, which also passes them to the session. Yes/no options are held as -1 for yes. This
// pointer holds the one window, so ShowMainWindow creates it once and later calls refresh and
// raise it.
static QPointer<MainWindow> g_main;

// Puts a button in column 0 and its explanation in column 1 of the given row. Both get the passed
// parent, so Qt deletes them with it and the caller need not keep the label.
static QPushButton *commandRow(QGridLayout *grid, int row, const QString &caption, const QString &name,
                               const QString &text, QWidget *parent)
{
    auto *b = new QPushButton(caption, parent);
    b->setObjectName(name);
    b->setMinimumWidth(110);
    grid->addWidget(b, row, 0);
    grid->addWidget(new QLabel(text, parent), row, 1);
    return b;
}

// Creates the widgets and their connections but reads no options. The window is blank until load()
// runs, which ShowMainWindow sees to straight after showing it.
MainWindow::MainWindow(QWidget *parent) : QWidget(parent)
{
    setObjectName("frmMain");
    // Closing must not delete the window: closeEvent refuses the close, and g_main goes on
    // pointing at this object until DiscardMainWindow.
    setAttribute(Qt::WA_DeleteOnClose, false);
    auto *outer = new QVBoxLayout(this);

    lblClub = new QLabel(this);
    lblClub->setObjectName("lblClub");
    lblClub->setTextFormat(Qt::PlainText);  // an ampersand in the name shows as itself
    QFont f = lblClub->font();
    f.setPointSize(18);
    lblClub->setFont(f);
    lblClub->setAlignment(Qt::AlignCenter);
    outer->addWidget(lblClub);

    fraScoring = new QGroupBox("Scoring", this);
    fraScoring->setObjectName("fraScoring");
    auto *g1 = new QGridLayout(fraScoring);
    cmdNew = commandRow(g1, 0, "&1 session", "cmdNew", "Score a new single (normal club) session", fraScoring);
    cmdOld = commandRow(g1, 1, "&Old", "cmdOld", "Reload a previously scored session", fraScoring);
    outer->addWidget(fraScoring);

    fraAdmin = new QGroupBox("Admin", this);
    fraAdmin->setObjectName("fraAdmin");
    auto *g2 = new QGridLayout(fraAdmin);
    cmdMembers = commandRow(g2, 0, "&Members", "cmdMembers", "Records of Members", fraAdmin);
    cmdEmail = commandRow(g2, 1, "&Email", "cmdEmail", "Send email to all members", fraAdmin);
    cmdOptions = commandRow(g2, 2, "&Options", "cmdOptions", "Change club options", fraAdmin);
    outer->addWidget(fraAdmin);

    fraUser = new QGroupBox("Scorer's name or Club Number (optional)", this);
    fraUser->setObjectName("fraUser");
    txtUser = new QLineEdit(fraUser);
    txtUser->setObjectName("txtUser");
    (new QVBoxLayout(fraUser))->addWidget(txtUser);
    outer->addWidget(fraUser);

    fraTD = new QGroupBox("Director's name or Club Number (optional)", this);
    fraTD->setObjectName("fraTD");
    txtTD = new QLineEdit(fraTD);
    txtTD->setObjectName("txtTD");
    (new QVBoxLayout(fraTD))->addWidget(txtTD);
    outer->addWidget(fraTD);

    auto *stopRow = new QGridLayout;
    cmdStop = commandRow(stopRow, 0, "&Stop", "cmdStop", "Stop the program", this);
    outer->addLayout(stopRow);

    lblVer = new QLabel(this);
    lblVer->setObjectName("lblVer");
    outer->addWidget(lblVer);

    connect(cmdNew, &QPushButton::clicked, this, &MainWindow::cmdNew_Click);
    connect(cmdOld, &QPushButton::clicked, this, &MainWindow::cmdOld_Click);
    connect(cmdMembers, &QPushButton::clicked, this, &MainWindow::cmdMembers_Click);
    connect(cmdEmail, &QPushButton::clicked, this, &MainWindow::cmdEmail_Click);
    connect(cmdOptions, &QPushButton::clicked, this, &MainWindow::cmdOptions_Click);
    connect(cmdStop, &QPushButton::clicked, this, &MainWindow::cmdStop_Click);
    // Esc anywhere on the window acts as "Stop".
    auto *esc = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    esc->setContext(Qt::WindowShortcut);
    connect(esc, &QShortcut::activated, this, &MainWindow::cmdStop_Click);

    // Both name boxes report to eventFilter, which is where Enter, the double quote and loss of
    // focus are dealt with.
    txtUser->installEventFilter(this);
    txtTD->installEventFilter(this);
}

// A hook is a callable that may be empty, and an empty one greys its button. Options and Stop have
// no hook and stay enabled.
void MainWindow::enableCommands()
{
    const ShellHooks &h = TheShellHooks();
    cmdNew->setEnabled(bool(h.newSingleSession));
    cmdOld->setEnabled(bool(h.openOldSession));
    cmdMembers->setEnabled(bool(h.openMembers));
    cmdEmail->setEnabled(bool(h.emailMembers));
}

void MainWindow::refreshFromOptions()
{
    const ClubOptions &o = Options();
    lblClub->setText(o.ClubName);
    // A name that is not to be shown on printouts loses its whole frame, not just its box.
    // AskMissingNames makes the same -1 test, so a hidden name is not asked for either.
    fraUser->setVisible(o.UserNameShow == -1);
    fraTD->setVisible(o.TDNameShow == -1);
    txtUser->setText(o.UserName);
    txtTD->setText(o.TDName);
}

// Runs after the window is on screen, so the messages at the end appear over a filled window. The
// battery warning comes last and waits until the opening message has been closed, because that
// dialog runs modally.
void MainWindow::load()
{
    const auto &sh = Shell();
    setWindowTitle("Talvidor (ostwyn teams) version " + sh.AppVersion + sh.AppRevision);
    lblVer->setText("Version " + sh.AppVersion + sh.AppRevision);
    // There may be no session object; the window then loads without setting these defaults.
    if (SessionState *s = App().session) {
        s->T8Captions = {QStringLiteral("Teams of 4"), QStringLiteral("Add then IMP"), QStringLiteral("Cross-Imp")};
        s->LastTeamsMethod = 1;
    }
    refreshFromOptions();
    enableCommands();
    if (Options().OpeningMessage == -1)
        showOpeningMessage();
    batteryWarning();
}

// An empty or missing path gets the advice to change the option. A file that exists but cannot be
// read is reported by loadMessage itself, so this method returns without a second message.
void MainWindow::showOpeningMessage()
{
    const QString path = Options().OpeningFile;
    if (!path.isEmpty() && QFileInfo(path).isFile()) {
        OpeningMessageDialog dlg(this);
        if (dlg.loadMessage())
            dlg.exec();
        return;
    }
    App().prompter->message("Cannot find your opening message file:\r\n" + path +
                            "\r\n\r\nClick on Options and change the option to show a message\r\n"
                            "or browse for an existing file");
}

void MainWindow::batteryWarning()
{
    PowerStatus p = ThePower().status();
    // Only a definite Offline leads to the warning; any other mains state, including one that
    // could not be told, passes in silence.
    if (p.mains != PowerStatus::Mains::Offline)
        return;
    QString text = QStringLiteral("Please be aware that the laptop is not plugged in to the mains.");
    // A full battery leaves this part out: at 80 the message adds "Battery is 80% charged", at 100
    // it speaks of the mains alone.
    if (p.batteryPercent < 100)
        text += "\r\n\r\nBattery is " + QString::number(p.batteryPercent) + "% charged";
    App().prompter->message(text, Buttons::OK, Icon::Critical);
}

// Text whose numeric value rounds to 0 is taken to be a name already and comes back unchanged.
// Otherwise the number indexes MemberNames directly: with 50 members, "7" gives entry 7, while
// "51" and "-3" give an empty string. Callers treat empty as no name.
QString MainWindow::MemberNameFromNumber(const QString &text)
{
    double n = RoundHalfEven(Val(text));
    if (n == 0)
        return text;
    const auto &m = TheMembers();
    // Member numbers start at 1: a negative number names no member.
    if (n < 0 || n > m.NumMembers || n >= m.MemberNames.size())
        return {};
    QString name = m.MemberNames.value(int(n));
    // An entry shorter than two characters counts as an unused member slot and gives no name.
    return name.size() < 2 ? QString() : name;
}

// Asks for each name that is shown but still empty, so the boxes must have been copied into
// Options() first, as cmdNew_Click does. A cancelled prompt or an unknown number leaves the name
// empty and nothing is stored for it.
void MainWindow::AskMissingNames()
{
    ClubOptions &o = Options();
    // Both names in one write: a failure is told once.
    QList<SettingValue> names;
    if (o.TDName.isEmpty() && o.TDNameShow == -1) {
        auto a = App().prompter->input("Director's name or CLUB NUMBER (optional)");
        QString name = MemberNameFromNumber(a.value_or(QString()));
        if (!name.isEmpty()) {
            o.TDName = name;
            txtTD->setText(name);
            names.append({"Club", "TDName", name});
        }
    }
    if (o.UserName.isEmpty() && o.UserNameShow == -1) {
        auto a = App().prompter->input("Scorer's name or CLUB NUMBER (optional)");
        QString name = MemberNameFromNumber(a.value_or(QString()));
        if (!name.isEmpty()) {
            o.UserName = name;
            txtUser->setText(name);
            names.append({"Club", "UserName", name});
        }
    }
    if (!names.isEmpty())
        SaveSettings(names, objectName(), __LINE__);
    // The session receives both names even when neither had to be asked for.
    if (SessionState *s = App().session) {
        s->UserName = o.UserName;
        s->TDName = o.TDName;
    }
}

// Prepares the session, then hands over to the set-up hook. The order matters: consent to close
// the control software comes before any change, so a refusal leaves the session as it was.
void MainWindow::cmdNew_Click()
{
    if (!TheShellHooks().newSingleSession)
        return;
    const QString prompt = "Talvidor cannot create a new session whilst the " + Options().TerminalName +
                           " Control Software is running\r\n\r\nPlease confirm that it is ok to close the "
                           "program\r\nand that you want to start a new session";
    // Without this hook there is nothing to close and the work goes on; a hook that answers false
    // stops it.
    if (TheShellHooks().closeControlSoftware && !TheShellHooks().closeControlSoftware(prompt))
        return;
    SessionState *s = App().session;
    if (s) {
        s->NumSessions = 1;
        s->NumSections = 1;
        s->CurSession = 1;
        s->HandsHeading.clear();
        s->NewSession = -1;
    }
    Options().UserName = txtUser->text();
    Options().TDName = txtTD->text();
    AskMissingNames();
    if (s) {
        // Cancelled may still be -1 from the options window, whose reject() sets it on this same
        // session, so it is cleared before the dialogs start.
        s->WeightedCount = 0;
        s->LockPending = 0;
        s->Cancelled = 0;
    }
    if (TheShellHooks().unloadTerminalWindow)
        TheShellHooks().unloadTerminalWindow();
    if (s)
        s->SessionDate = App().clock->today();
    QDir movements(App().dataPath("movement"));
    if (movements.entryList({"*.CT*", "*.ct*", "*.Ct*", "*.cT*"}, QDir::Files).isEmpty()) {
        App().prompter->message(QStringLiteral("No movements available for this number of tables"));
        return;
    }
    // The set-up dialogs, and the traveller after them.
    TheShellHooks().newSingleSession(this);
    // A cancel inside the set-up dialogs has done its work by now and must not carry over into the
    // next command.
    if (s && s->Cancelled)
        s->Cancelled = 0;
}

// NewSession is 0 here and -1 in cmdNew_Click, which is how later code can tell a reloaded session
// from a new one.
void MainWindow::cmdOld_Click()
{
    if (!TheShellHooks().openOldSession)
        return;
    if (SessionState *s = App().session) {
        s->HandsHeading.clear();
        s->TablesLoggedOn = 0;
        s->Cancelled = 0;
        s->NewSession = 0;
    }
    if (TheShellHooks().unloadTerminalWindow)
        TheShellHooks().unloadTerminalWindow();
    TheShellHooks().openOldSession(this);
}

void MainWindow::cmdMembers_Click()
{
    if (TheShellHooks().openMembers)
        TheShellHooks().openMembers(this);
}

void MainWindow::cmdEmail_Click()
{
    if (TheShellHooks().emailMembers)
        TheShellHooks().emailMembers(this);
}

void MainWindow::cmdOptions_Click()
{
    // The flag must be up before the dialog is constructed, because its fillControls shows the EBU
    // affiliation frame only while OptionsFromMain is -1.
    Shell().OptionsFromMain = -1;
    {
        OptionsDialog dlg(this);
        dlg.exec();
    }
    Shell().OptionsFromMain = 0;
    // Refreshed after Cancel as well as OK, since the dialog can change options without OK.
    refreshFromOptions();
}

void MainWindow::cmdStop_Click()
{
    ExitProgram();
}

void MainWindow::closeEvent(QCloseEvent *e)
{
    // The main window never closes without ending the program.
    ExitProgram();
    e->ignore();
}

// Enter finishes the name and is swallowed; a typed double quote is refused with a beep. Loss of
// focus also finishes the name, but the event is passed on so that the line edit can do its own
// handling.
bool MainWindow::eventFilter(QObject *watched, QEvent *event)
{
    auto *box = qobject_cast<QLineEdit *>(watched);
    if (box && (box == txtUser || box == txtTD)) {
        if (event->type() == QEvent::KeyPress) {
            auto *k = static_cast<QKeyEvent *>(event);
            if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) {
                nameBoxLeft(box);
                return true;
            }
            if (k->text() == QLatin1String("\"")) {
                App().prompter->beep();
                return true;
            }
        } else if (event->type() == QEvent::FocusOut) {
            nameBoxLeft(box);
        }
    }
    return QWidget::eventFilter(watched, event);
}

void MainWindow::nameBoxLeft(QLineEdit *box)
{
    // Anything that takes the focus while the name is being looked up or stored would bring a
    // FocusOut back here; the flag makes that second call do nothing.
    if (leaving_)
        return;
    leaving_ = true;
    QString name = MemberNameFromNumber(box->text());
    // The box shows what is stored: a number turns into the member's name, and an unknown number
    // empties both the box and the setting.
    box->setText(name);
    if (box == txtUser) {
        Options().UserName = name;
        SaveSetting(AppName(), "Club", "UserName", name);
    } else {
        Options().TDName = name;
        SaveSetting(AppName(), "Club", "TDName", name);
    }
    leaving_ = false;
}

// The pointer is set before load() runs, so TheMainWindow() already answers while the modal
// opening messages are up.
MainWindow *ShowMainWindow()
{
    if (!g_main) {
        g_main = new MainWindow;
        g_main->show();
        g_main->load();
    } else {
        g_main->refreshFromOptions();
        g_main->show();
        g_main->raise();
    }
    return g_main;
}

MainWindow *TheMainWindow()
{
    return g_main;
}

// Deleting a null pointer does nothing, so this may be called with no window. The next
// ShowMainWindow builds and loads a new one.
void DiscardMainWindow()
{
    delete g_main.data();
    g_main = nullptr;
}
