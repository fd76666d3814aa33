/*
 * Runs the live receiving of results for one session: it prepares the terminals database, starts
 * the control software, then polls for results and shows the progress. ShowTerminalSessionWindow
 * makes one window, calls loadSteps once and runs it modally, and each showing ends in
 * activationSteps, which refreshes the grids and starts polling. Each pass of PollResults reports
 * back through the callbacks of events and sets Timer1 for the next. Commands such as Members or
 * Check Names stop the polling, open their window and start it again. A stored load failure blocks
 * activation and the starting of the control software.
 */
#include "terminals/ui/terminalsessionwindow.h"

#include "core/appcontext.h"
#include "core/errorreport.h"
#include "core/prompter.h"
#include "core/settingsstore.h"
#include "core/ui/listscroll.h"
#include "core/ui/ticklistdialog.h"
#include "engine/calculate.h"
#include "engine/resultsfile.h"
#include "engine/sessionstate.h"
#include "members/ui/memberswindow.h"
#include "names/ui/nameswindow.h"
#include "terminals/controlsoftware.h"
#include "terminals/controlstart.h"
#include "terminals/liverankings.h"
#include "terminals/playernames.h"
#include "terminals/terminaloptions.h"
#include "terminals/terminalsdatabase.h"
#include "terminals/terminalsdb.h"
#include "terminals/terminalstate.h"
#include "terminals/ui/rankingswindow.h"
#include "terminals/ui/terminaloptionsdialog.h"
#include "terminals/ui/visitorswindow.h"

#include <QApplication>
#include <QCheckBox>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QMenuBar>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QSqlRecord>
#include <QTableWidget>
#include <QTimer>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

// Names this window as the place of the error in the calls to ReportError; the last argument of
// each call tells the spots apart.
const QString kPlace = QStringLiteral("frmUseBridgemate");

// Holds the one loaded window, which survives being hidden. QPointer turns null by itself when the
// window is destroyed, for example along with its parent, so no dangling pointer is left behind.
QPointer<TerminalSessionWindow> &Loaded()
{
    static QPointer<TerminalSessionWindow> w;
    return w;
}

} // namespace

TerminalSessionWindow::~TerminalSessionWindow() = default;

// Shows a message with an OK button. Without a prompter the text is dropped silently.
void TerminalSessionWindow::say(const QString &text)
{
    if (App().prompter)
        App().prompter->message(text, Buttons::OK);
}

// Bundles the callbacks that the receiver uses to report during a read. They capture this window,
// so the bundle must not be used after the window is gone. Rankings are worked out again after
// results only when teams are scored; otherwise they wait for the Display button or the automatic
// display.
ReceiveEvents TerminalSessionWindow::events()
{
    ReceiveEvents e;
    e.addlog = [this](const QString &text) { Addlog(text); };
    e.checkTables = [this] { CheckTables(); };
    e.afterResults = [this] {
        CheckProgress();
        if (s_.TeamsScoring > 0)
            ShowRankingsNow();
    };
    return e;
}

// Adds a line to the log on the screen and scrolls to it, and also writes it to the log file when
// AutoLogFile is on.
void TerminalSessionWindow::Addlog(const QString &text)
{
    lstLog->addItem(text);
    lstLog->scrollToItem(lstLog->item(lstLog->count() - 1), QAbstractItemView::PositionAtTop);
    if (Options().AutoLogFile != 0)
        WriteLog(text);
}

// Runs on each showing, not just the first, so coming back to a kept window refreshes it and
// resumes polling. The zero timer has the window as its context and is dropped if the window is
// destroyed; the visibility test covers a window hidden again in the meantime.
void TerminalSessionWindow::showEvent(QShowEvent *e)
{
    QDialog::showEvent(e);
    // The activation steps run once the window is on the screen.
    QTimer::singleShot(0, this, [this] {
        if (isVisible())
            activationSteps();
    });
}

// One-time preparation, called by ShowTerminalSessionWindow before the window is shown. It sets
// the menus from the settings and the session, creates or opens the database, then refreshes the
// names and starts the control software. If the database fails, it returns through loadFailed
// before those last two steps.
void TerminalSessionWindow::loadSteps()
{
    loaded_ = true;
    setWindowTitle(Options().TerminalName);
    if (Options().BridgemateType != 0)
        cmdOptions->hide();
    if (App().settings) {
        DisplayFlag = App().settings->readInt(QStringLiteral("bmpro"), QStringLiteral("DisplayFlag"), -1);
        AutoDisplayFlag = App().settings->readInt(QStringLiteral("bmpro"), QStringLiteral("AutoDisplayFlag"), -1);
    }
    // The two flags read in opposite ways. With nothing saved both are -1, which leaves "Suppress
    // display" unticked and ticks the automatic display.
    mnuSuppress->setChecked(DisplayFlag != -1);
    mnuAutoDisplay->setChecked(AutoDisplayFlag != 0);
    mnuSections->setVisible(s_.NumSections > 1);
    mnuSections->setChecked(t_.BMOptions.GroupSections != 0);
    mnuTeams->setVisible(s_.TeamsScoring > 0);
    mnuTeams->setChecked(s_.TeamsScoring > 0);
    QString line = QString::number(s_.NumTables) + " tables - " + s_.MovementDesc;
    if (s_.Phantom > 0)
        line += " - sitout = " + QString::number(s_.Phantom);
    WriteLog(line);
    // Stays at 1 while loading, and CheckProgress hands it to AutoDisplayDue. It goes back to 0
    // once the database is ready.
    AutoDisplayShown = 1;
    CheckingNames = 0;

    const QString name = Options().TerminalName;
    QString why;
    if (!QFileInfo::exists(t_.BwsPath)) {
        Addlog("Create new database " + t_.BwsPath);
        // The name source has to be set before the database is filled, because
        // FillTerminalsDatabase is given these options.
        if (t_.BMOptions.MemberNumbers != -1 || s_.CurSession == 2)
            t_.BMOptions.BM2NameSource = 2;
        // A failure is told once, below, with what went wrong first.
        const NewDatabaseFiles before(t_.BwsPath);
        // The second call runs only if the first succeeds, so after a failed creation nothing is
        // filled and the reason in why is that of the creation. The snapshot of the files was
        // taken before either call, which lets removeMade tell new files from old ones.
        const bool made = CreateTerminalsDatabase(t_.BwsPath, &why, DbFailures::Logged)
                          && FillTerminalsDatabase(s_, t_, t_.BwsPath, &why, DbFailures::Logged);
        if (made) {
            if (t_.BMOptions.MemberNumbers != -1 || s_.CurSession == 2)
                CheckUpdatedNames();
            Addlog(QStringLiteral("Created successfully"));
        } else {
            // A half-made database is never taken up again as if whole; what
            // was there before (a link, a file of the user's) stays.
            receiver_.close();
            before.removeMade();
            loadFailed(QStringLiteral("The database could not be created"),
                       "The " + name + " database could not be created:\r\n" + t_.BwsPath + "\r\n" + why);
            return;
        }
    } else {
        Addlog("Use existing database " + t_.BwsPath);
        if (!GetSettings(s_, t_, t_.BwsPath, &why, DbFailures::Logged)) {
            // Not a terminals database, or a damaged one: left as it is.
            loadFailed(QStringLiteral("The database could not be used"),
                       "The existing " + name + " database cannot be used:\r\n" + t_.BwsPath + "\r\n" + why);
            return;
        }
        // SetProgress comes first because CheckTables needs its section names and CheckProgress
        // its expected counts.
        SetProgress();
        CheckTables();
        CheckProgress();
    }
    AutoDisplayShown = 0;
    RefreshNamesDatabase();
    // Comes last, so that the database and the names are in place before the control software is
    // given the path. It may ask for the window to be unloaded again.
    cmdStartBMPro_Click();
}

// Records the failure and tells the user. The stored text makes activationSteps return at once,
// and cmdStartBMPro_Click and mnuBCS_Click repeat it instead of starting anything. The window is
// still shown afterwards, with the log and this caption in it.
void TerminalSessionWindow::loadFailed(const QString &logged, const QString &why)
{
    // Nothing is handed to the control software and nothing else is written:
    // neither the players' names database nor the control software's settings.
    const QString name = Options().TerminalName;
    loadFailure_ = why + "\r\n\r\nThe " + name + " Control Software has not been started. Click Back to "
                   "return to Talvidor.";
    Addlog(logged);
    Addlog("The " + name + " Control Software was not started");
    // Replaces the initial "All Done", which would otherwise claim a finished session.
    lblProgress->setText(logged);
    t_.BMAllDone = 0;
    AutoDisplayShown = 0;
    say(loadFailure_);
}

// Brings the window up to date and starts polling. It runs after each showing and again when a
// command has closed its own window. It does nothing while names are being checked, after an
// unload has been asked for, or when the database failed to load.
void TerminalSessionWindow::activationSteps()
{
    if (CheckingNames != 0 || unloadRequested_ || !loadFailure_.isEmpty())
        return;
    SetProgress();
    CheckTables();
    CheckProgress();
    // The caption names what the next click will do, not the present state: with results shown it
    // offers to stop showing them.
    cmdBMResults->setText(t_.BMOptions.ShowResults != 0 ? QStringLiteral("Don't show results on BMs")
                                                        : QStringLiteral("Show results on BMs"));
    if (t_.BMOptions.MemberNumbers != -1)
        CheckUpdatedNames();
    // Reads once straight away and then sets the timer, so results that came in while polling was
    // stopped do not wait for the first tick.
    cmdStartProcessResults_Click();
    cmdCheckNames->setEnabled(t_.PlayerNumbersRead != 0);
    lblNames->setVisible(t_.PlayerNumbersRead != 0);
    if (t_.PlayerNumbersRead != 0)
        HowManyVisitors();
}

// Called by UnloadTerminalWindow before the window goes. It stops the timer, closes the receiver
// and selects the section the session should return to.
void TerminalSessionWindow::unloadStep()
{
    Timer1->stop();
    Timer1->setInterval(0);
    receiver_.close();
    SelectSection(s_, t_.ReturnSection);
    RestoreTableEBU(s_, t_);
}

void TerminalSessionWindow::cmdStartProcessResults_Click()
{
    Addlog(QStringLiteral("Start reading results"));
    PollResults();
}

// Makes one pass and then arms the timer, so the five seconds count from the end of the pass: if a
// pass takes 2 seconds, the next begins about 7 seconds after this one began. The buttons are set
// to match, leaving only Stop enabled.
void TerminalSessionWindow::PollResults()
{
    receiver_.readReceivedData(s_, t_, false, events());
    Timer1->setInterval(5000);
    Timer1->start();
    cmdStartProcessResults->setEnabled(false);
    cmdStopProcessResults->setEnabled(true);
}

// Stops the timer and also sets its interval to 0, the mark that Timer1_Timer checks. The database
// stays open in the receiver; only unloadStep and a failed creation close it.
void TerminalSessionWindow::cmdStopProcessResults_Click()
{
    Addlog(QStringLiteral("Stop reading results"));
    Timer1->stop();
    Timer1->setInterval(0);
    cmdStopProcessResults->setEnabled(false);
    cmdStartProcessResults->setEnabled(true);
}

// Handles a tick: ignored when polling is stopped, put off by one interval when the receiver is
// busy, and otherwise turned into a new pass.
void TerminalSessionWindow::Timer1_Timer()
{
    WriteLog(QStringLiteral(" Timer"));
    if (Timer1->interval() == 0)
        return;
    if (receiver_.busy()) {
        // A pass waits for an answer: this tick comes back once it has ended.
        Timer1->start();
        return;
    }
    PollResults();
}

// Makes a single pass with the flag that PollResults leaves false, so results already read are
// taken again. The timer and the Start and Stop buttons are left alone, and resetting
// AutoDisplayShown lets the automatic display be considered afresh.
void TerminalSessionWindow::cmdReadAllResults_Click()
{
    AutoDisplayShown = 0;
    Addlog(QStringLiteral("Reading All Results"));
    receiver_.readReceivedData(s_, t_, true, events());
}

// Works out what is expected from the session and lays out both grids with their headings. It must
// run before CheckTables and CheckProgress, which use expected_.
void TerminalSessionWindow::SetProgress()
{
    expected_ = SetProgressCounts(s_);
    RestoreTableEBU(s_, t_);
    progressSet_ = true;
    // A session with no sections recorded is treated as having one. With 3 sections and 8 rounds
    // the grid gets 4 rows and 9 columns, the extra row and column holding headings.
    const int sections = std::max(1, s_.NumSections);
    Flex->setRowCount(sections + 1);
    Flex->setColumnCount(expected_.gridRounds + 1);
    Flex->setItem(0, 0, new QTableWidgetItem(QStringLiteral("Round")));
    Flex->item(0, 0)->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // The section names are counted from 1, like the rows. A single section gets no name beside
    // its row.
    for (int k = 1; k <= sections && sections > 1; ++k)
        Flex->setItem(k, 0, new QTableWidgetItem(expected_.sectionNames[size_t(k)]));
    for (int r = 1; r <= expected_.gridRounds; ++r)
        Flex->setItem(0, r, new QTableWidgetItem(QString::number(r)));
    fitRoundsGrid();
    FlexToGo->setColumnCount(3);
    FlexToGo->setColumnWidth(0, 49);
    FlexToGo->setColumnWidth(1, 49);
    // Cuts the list back to its heading row; CheckProgress adds the boards still to play.
    FlexToGo->setRowCount(1);
    FlexToGo->setItem(0, 0, new QTableWidgetItem(sections > 1 ? QStringLiteral("Sec/Rnd") : QStringLiteral("Round")));
    FlexToGo->setItem(0, 1, new QTableWidgetItem(QStringLiteral("Table")));
    FlexToGo->setItem(0, 2, new QTableWidgetItem(QStringLiteral("Boards still to play")));
    // Emptied so that the next CheckTables builds the list again from the database.
    lvwTables->clear();
}

// Sets the column widths and, when the number of columns has changed, enlarges the window to suit.
// CheckProgress calls it after each pass, so the widths follow the figures while a size chosen by
// the user is left alone.
void TerminalSessionWindow::fitRoundsGrid()
{
    // Each column as wide as its heading and figures need, at least the
    // usual width, so that no round is cut short.
    for (int c = 0; c < Flex->columnCount(); ++c) {
        Flex->resizeColumnToContents(c);
        // The heading column gets at least 50 pixels and the others 24: a round needing 18 is
        // widened to 24, one needing 31 keeps 31.
        Flex->setColumnWidth(c, std::max(Flex->columnWidth(c), c == 0 ? 50 : 24));
    }
    Flex->updateGeometry();
    // A new grid (the first one, or more rounds) makes the window grow, as
    // far as the screen allows, until every round is in sight.
    if (Flex->columnCount() == gridColumnsFitted_)
        return;
    // Remembered before the test for a maximised window, so a grid first seen while maximised does
    // not resize the window later, once it is restored.
    gridColumnsFitted_ = Flex->columnCount();
    if (isMaximized() || isFullScreen())
        return;
    // Makes the layout take in the new grid size now; otherwise sizeHint could still give the old
    // one.
    layout()->activate();
    // Only grows: the present size is the minimum, and the free area of the screen is the limit. A
    // wanted width of 1500 on a screen with 1280 free becomes 1280.
    QSize want = size().expandedTo(sizeHint());
    if (const QScreen *sc = screen())
        want = want.boundedTo(sc->availableGeometry().size());
    if (want != size())
        resize(want);
}

// Reads the status of the tables into the list on the right, and starts reading the player numbers
// once the last table has entered them. On failure the list is left as it was.
void TerminalSessionWindow::CheckTables()
{
    // With a check every few seconds, a lasting fault would otherwise bring up the same error
    // again and again. It is reported once, and a successful read clears the flag so that a later
    // fault is told anew.
    static bool reported = false;
    if (!receiver_.openFor(t_.BwsPath)) {
        const DbError &e = receiver_.database().lastError();
        if (!reported)
            ReportError(kPlace, e.number, e.description, 1);
        reported = true;
        return;
    }
    const TableStatus st = ReadTableStatus(receiver_.database(), s_, expected_.sectionNames);
    if (!st.ok) {
        if (!reported)
            ReportError(kPlace, 3078, QStringLiteral("The table status could not be read"), 2);
        reported = true;
        return;
    }
    reported = false;
    // Rows are rebuilt only when their number changes. Otherwise they are updated in place, which
    // keeps the user's selection and scroll position.
    if (lvwTables->topLevelItemCount() != st.tables.size()) {
        lvwTables->clear();
        for (int i = 0; i < st.tables.size(); ++i)
            lvwTables->addTopLevelItem(new QTreeWidgetItem(lvwTables));
    }
    for (int i = 0; i < st.tables.size(); ++i) {
        QTreeWidgetItem *item = lvwTables->topLevelItem(i);
        item->setText(0, st.tables[i].label);
        item->setIcon(1, statusPicture(st.tables[i].picture));
        // The number is kept beside the icon because the status cannot be read back from a
        // picture.
        item->setData(1, Qt::UserRole, st.tables[i].picture);
    }
    // Numbers that arrived after the last reading clear the flag, which lets the test below read
    // them again.
    if (st.unreadNumbers)
        t_.PlayerNumbersRead = 0;
    // Reads the numbers by itself when no table lacks them, they have not been read yet, this is
    // the first session and the list is not empty. With 12 tables and 11 entered it waits; the
    // twelfth sets it off.
    if (st.tablesWithoutNumbers == 0 && t_.PlayerNumbersRead == 0 && s_.CurSession == 1 && !st.tables.isEmpty())
        cmdReadPlayerNumbers_Click();
}

// Fills the rounds grid and the boards still to play from the counts received so far, sets the
// progress label and decides on the automatic display. It runs after each read that reports
// results, and on activation.
void TerminalSessionWindow::CheckProgress()
{
    if (!progressSet_)
        SetProgress();
    // The leading colons pick the free function that does the counting; without them the name
    // would mean this member.
    const ProgressView v = ::CheckProgress(s_, expected_, mnuSuppress->isChecked());
    RestoreTableEBU(s_, t_);
    for (const ProgressCell &c : v.cells) {
        // Cells beyond the grid that SetProgress laid out are skipped, since the table would not
        // take an item there.
        if (c.round >= Flex->columnCount() || c.section >= Flex->rowCount())
            continue;
        auto *item = new QTableWidgetItem(QString::number(c.received));
        item->setBackground(c.colour == CellColour::Complete  ? QColor(0, 200, 0)
                            : c.colour == CellColour::Partial ? QColor(255, 55, 55)
                                                              : QColor(192, 192, 192));
        // The table owns the new item and deletes the one it replaces.
        Flex->setItem(c.section, c.round, item);
    }
    fitRoundsGrid();
    // One row more than the boards to play, for the heading: 7 entries give 8 rows, and entry i
    // goes to row i + 1.
    FlexToGo->setRowCount(1 + int(v.toGo.size()));
    for (int i = 0; i < v.toGo.size(); ++i)
        for (int c = 0; c < 3; ++c) {
            auto *item = new QTableWidgetItem(v.toGo[i][c]);
            item->setTextAlignment(Qt::AlignCenter);
            FlexToGo->setItem(i + 1, c, item);
        }
    lblProgress->setText(v.caption);
    QPalette pal = lblProgress->palette();
    // Any other colour value leaves the label's background as it was.
    if (v.colour == LabelColour::AllDone)
        pal.setColor(QPalette::Window, QColor(0, 255, 0));
    else if (v.colour == LabelColour::ButtonFace)
        pal.setColor(QPalette::Window, palette().color(QPalette::Button));
    lblProgress->setPalette(pal);
    // These flags use -1 for yes and 0 for no, here and throughout the two states.
    t_.BMAllDone = v.allDone ? -1 : 0;
    // The display flag is taken over from the computed view but not saved; only mnuSuppress_Click
    // writes the setting.
    DisplayFlag = v.displayFlag;
    if (!v.allDone && AutoDisplayDue(v, AutoDisplayFlag, AutoDisplayShown)) {
        // Marked before the display is queued, so a further check that comes first sees that it
        // has been dealt with. It stays marked even if the queued call finds another window in
        // front and shows nothing.
        AutoDisplayShown = -1;
        // As a key press would: handled once the present work has ended, and
        // only when this window is the one in front.
        QTimer::singleShot(0, this, [this] {
            QWidget *front = QApplication::activeModalWidget();
            if (isVisible() && (front == nullptr || front == this)) {
                ++autoDisplays;
                cmdDisplay_Click();
            }
        });
    }
}

// Builds the names database from the two states, looking for the player database first if no path
// is known. The visitors window is passed as a callback, so BuildNamesDatabase decides whether it
// opens.
void TerminalSessionWindow::RefreshNamesDatabase()
{
    if (t_.TerminalDbPath.isEmpty())
        CheckPlayerDatabase();
    BuildNamesDatabase(s_, t_, [this] {
        if (openVisitors)
            openVisitors(this);
    });
}

// Puts the summary of names in the label, in bold red when there is a warning. Weight and colour
// are both set in either case, so a warning that no longer applies is cleared from the label.
void TerminalSessionWindow::HowManyVisitors()
{
    bool warning = false;
    lblNames->setText(::HowManyVisitors(s_, &warning));
    RestoreTableEBU(s_, t_);
    QFont f = lblNames->font();
    f.setBold(warning);
    lblNames->setFont(f);
    QPalette pal = lblNames->palette();
    pal.setColor(QPalette::WindowText, warning ? QColor(255, 0, 0) : palette().color(QPalette::WindowText));
    lblNames->setPalette(pal);
}

// Takes over changed names and then refreshes the label. An invalid seat is told to the user and
// ends the step, leaving the label and the Check Names button as they were.
void TerminalSessionWindow::CheckUpdatedNames()
{
    const NamesResult r = ::CheckUpdatedNames(s_, t_);
    if (!r.invalidSeat.isEmpty()) {
        say(r.invalidSeat);
        return;
    }
    cmdCheckNames->setEnabled(true);
    lblNames->setVisible(true);
    HowManyVisitors();
}

// Reads the player numbers, or the names alone when the checkbox is ticked, logging as it goes.
// CheckTables also calls it without a click. After an invalid seat it stops before the names are
// checked.
void TerminalSessionWindow::cmdReadPlayerNumbers_Click()
{
    const NamesResult r = ReadPlayerNumbers(s_, t_, chkIgnoreNumbers->isChecked(), [this](const QString &text) {
        Addlog(text);
    });
    if (!r.invalidSeat.isEmpty()) {
        say(r.invalidSeat);
        return;
    }
    cmdCheckNames->setEnabled(true);
    lblNames->setVisible(true);
    HowManyVisitors();
    CheckUpdatedNames();
}

// Starts the control software with this session's database; loadSteps calls it as well as the
// button. If the program is already running, the user either keeps it as it is or agrees to have
// it closed and started anew.
void TerminalSessionWindow::cmdStartBMPro_Click()
{
    if (!loadFailure_.isEmpty()) {
        say(loadFailure_);
        return;
    }
    const QString name = Options().TerminalName;
    const QString switches = ControlSwitches(t_, false);
    if (IsBMProRunning()) {
        const Answer a = App().prompter->message(
            "The " + name + " Control Software is already running.\r\nYou can continue provided you haven't changed "
                "any movement details since last starting " + name + " Control Software.\r\nIs that the case?",
            Buttons::YesNo);
        // Yes keeps the running program, and neither the settings nor the program are touched.
        if (a == Answer::Yes)
            return;
        if (!CloseBMPro("In that case Talvidor needs to close the " + name
                        + " Control Software before continuing\r\n\r\nPlease confirm that it is ok to close the program")) {
            // Refusing to close the program means the session cannot go on here. The window may
            // not be on the screen yet when this comes from loadSteps, so the request is stored
            // and ShowTerminalSessionWindow acts on it before and after exec.
            unloadRequested_ = true;
            hide();
            return;
        }
    }
    // The settings are written before the launch, while the program is not running, so that it
    // finds them when it starts.
    WriteControlSettings();
    LaunchControlSoftware(ControlArguments(t_.BwsPath, switches, Options().BridgemateType));
}

// Closes the control software after confirmation and starts it again; without the confirmation
// nothing changes.
void TerminalSessionWindow::mnuBCS_Click(int index)
{
    if (!loadFailure_.isEmpty()) {
        say(loadFailure_);
        return;
    }
    if (!CloseBMPro("Please confirm that it is ok to close the " + Options().TerminalName
                    + " Contol Software\r\nand then restart it"))
        return;
    // Must be set before ControlSwitches is called, because the switches are worked out from this
    // state. Index 1 stores -1 and index 0 stores 0.
    t_.BMUseBoth = index == 1 ? -1 : 0;
    LaunchControlSoftware(ControlArguments(t_.BwsPath, ControlSwitches(t_, true), Options().BridgemateType));
}

// Stops polling, goes back to the section to return to and hides the window. Hiding ends exec,
// while the window itself stays loaded for the next visit. The warning about missed results is
// left out when play is done or the database had failed.
void TerminalSessionWindow::cmdReturn_Click()
{
    Addlog(QStringLiteral("User clicked Back"));
    cmdStopProcessResults_Click();
    SelectSection(s_, t_.ReturnSection);
    RestoreTableEBU(s_, t_);
    if (lblProgress->text().left(8) != QLatin1String("All Done") && loadFailure_.isEmpty())
        say("Warning - Talvidor will not receive any\r\n more results until you return to this screen.\r\n\r\n"
            "To do that, click " + Options().TerminalName + " from the Traveller screen.");
    hide();
}

// Turns the showing of results on the terminals on or off. The option is changed in memory first
// and then written to the database, and a failed write is reported without turning it back.
void TerminalSessionWindow::cmdBMResults_Click()
{
    t_.BMOptions.ShowResults = t_.BMOptions.ShowResults == -1 ? 0 : -1;
    TerminalsDb db;
    if (!db.open(t_.BwsPath)) {
        ReportError(kPlace, db.lastError().number, db.lastError().description, 2);
    } else {
        if (!db.editFirstRow(QStringLiteral("Settings"), {{QStringLiteral("ShowResults"), t_.BMOptions.ShowResults != 0 ? -1 : 0}}))
            ReportError(kPlace, db.lastError().number, db.lastError().description, 2);
        // Has no condition, so it marks each row of Tables; cmdOptions_Click sets the same value
        // for the chosen tables only.
        if (!db.exec(QStringLiteral("UPDATE Tables SET UpdateFromRound = 997")))
            ReportError(kPlace, db.lastError().number, db.lastError().description, 3);
    }
    cmdBMResults->setText(t_.BMOptions.ShowResults != 0 ? QStringLiteral("Don't show results on BMs")
                                                        : QStringLiteral("Show results on BMs"));
}

// Stops polling and opens the names window for each section in turn. Afterwards it takes over the
// changed names and starts polling again.
void TerminalSessionWindow::cmdCheckNames_Click()
{
    Options().TableOrder = 0;
    cmdStopProcessResults_Click();
    if (lblProgress->text().left(8) != QLatin1String("All Done"))
        say(QStringLiteral("Warning - Talvidor will not receive any\r\n more results until you return to this "
                           "screen.\r\n\r\nTo do that, click Close from the Names screen."));
    Addlog(QStringLiteral("Check names"));
    // While this is set, activationSteps returns at once, so a showing of this window cannot
    // restart polling under an open names window.
    CheckingNames = -1;
    for (int sec = 1; sec <= std::max(1, s_.NumSections); ++sec) {
        SelectSection(s_, sec);
        RestoreTableEBU(s_, t_);
        if (openNames)
            openNames(this);
    }
    CheckingNames = 0;
    CheckUpdatedNames();
    cmdStartProcessResults_Click();
}

void TerminalSessionWindow::ShowRankingsNow()
{
    // Worked out on a copy: the display never changes what the next received
    // result saves, so the travellers stay exactly as the tables sent them.
    SessionState copy = s_;
    rankings = ShowRankings(copy, lblProgress->text());
    // Refills a rankings window that is still open, so it follows the incoming results without
    // being reopened.
    for (RankingsWindow *w : findChildren<RankingsWindow *>())
        w->fill(rankings);
}

// With handicaps, each section not yet marked as done is loaded and calculated first. A cancelled
// calculation ends the command before any rankings are shown.
void TerminalSessionWindow::cmdDisplay_Click()
{
    Addlog(QStringLiteral("User clicked Display Rankings"));
    if (s_.Handicapped != 0) {
        for (int sec = 1; sec <= std::max(1, s_.NumSections); ++sec) {
            // The index is held to 26, the last one used here, so a higher section number looks at
            // the entry for 26.
            if (s_.SectionHandiDone[size_t(std::min(sec, 26))] == -1)
                continue;
            s_.CurSection = sec;
            BuildResultsFileName(s_);
            LoadResultsFile(s_);
            s_.Cancelled = 0;
            CalculateSession(s_, 0);
            if (s_.Cancelled != 0)
                return;
        }
    }
    ShowRankingsNow();
    if (openRankings)
        openRankings(this);
}

// Lets the options be changed, then writes them to the database and marks the chosen tables for an
// update. Cancelling the options or choosing no tables skips the writing; both ways lead back
// through activationSteps.
void TerminalSessionWindow::cmdOptions_Click()
{
    const QString name = Options().TerminalName;
    if (OptionsPasswordOn()) {
        const auto typed = App().prompter->input("Enter the " + name + "s Options password");
        if (typed.value_or(QStringLiteral("*")) != Options().BMPassword) {
            say(QStringLiteral("Password is incorrect"));
            return;
        }
    }
    // Kept because the loop below selects each section in turn; cmdReturn_Click and unloadStep go
    // back to this one.
    t_.ReturnSection = s_.CurSection;
    t_.BMOptionsOnly = -1;
    s_.Cancelled = 0;
    if (openOptions)
        openOptions(this);
    t_.BMOptionsOnly = 0;
    if (s_.Cancelled != 0) {
        s_.Cancelled = 0;
        activationSteps();
        return;
    }
    TickListRequest &tick = TheTickList();
    QList<QPair<int, int>> tables;
    for (int sec = 1; sec <= std::max(1, s_.NumSections); ++sec) {
        SelectSection(s_, sec);
        // The number of tables is read after the section is selected, so each section contributes
        // its own count. The list position n - 1 later turns tick n back into its section and
        // table.
        for (int tb = 1; tb <= s_.NumTables; ++tb)
            tables.append({sec, tb});
    }
    RestoreTableEBU(s_, t_);
    tick.dim(int(tables.size()));
    tick.TickCount = int(tables.size());
    for (int n = 1; n <= tick.TickCount; ++n) {
        // Section numbers become letters, since 65 is the code of A: section 2, table 7 is shown
        // as B7. Each entry starts out ticked.
        tick.TickItems[n] = QString(QChar(64 + tables[n - 1].first)) + QString::number(tables[n - 1].second);
        tick.Ticked[n] = -1;
    }
    tick.TickCaption = name + "s Settings";
    tick.TickPrompt = QStringLiteral("Select the tables to be updated with the new settings");
    if (chooseTables)
        chooseTables(this);
    else {
        TickListDialog d(this);
        d.exec();
    }
    // A count of 0 after the dialog means that nothing is to be updated.
    if (tick.TickCount == 0) {
        activationSteps();
        return;
    }
    // The new settings are stored before any table is marked for the update, so a marked table
    // does not refer to the old ones.
    RewriteSettingsRow(t_.BwsPath, t_.BMOptions, s_.CurSession);
    TerminalsDb db;
    if (db.open(t_.BwsPath)) {
        for (int n = 1; n <= tick.TickCount && n <= tables.size(); ++n)
            if (tick.Ticked.value(n) != 0
                && !db.exec(QStringLiteral("UPDATE Tables SET UpdateFromRound = 997 WHERE Section = ? AND \"Table\" = ?"),
                            {tables[n - 1].first, tables[n - 1].second}))
                ReportError(kPlace, db.lastError().number, db.lastError().description, 8);
    } else {
        ReportError(kPlace, db.lastError().number, db.lastError().description, 7);
    }
    say("The " + name + "s have been updated with the new settings");
    activationSteps();
}

void TerminalSessionWindow::cmdOther_Click()
{
    // isVisibleTo tells whether the group would be seen when the window is, so the toggle works
    // even while the window itself is hidden.
    fraOther->setVisible(!fraOther->isVisibleTo(this));
    cmdOther->setText(QString(fraOther->isVisibleTo(this) ? "Hide" : "Show") + " Other Commands");
}

void TerminalSessionWindow::mnuSuppress_Click()
{
    // Ticked stores 0 and unticked -1, the reverse of mnuAutoDisplay_Click; loadSteps reads both
    // back in the same sense.
    DisplayFlag = mnuSuppress->isChecked() ? 0 : -1;
    SaveSetting(AppName(), QStringLiteral("bmpro"), QStringLiteral("DisplayFlag"), QString::number(DisplayFlag));
}

void TerminalSessionWindow::mnuAutoDisplay_Click()
{
    AutoDisplayFlag = mnuAutoDisplay->isChecked() ? -1 : 0;
    SaveSetting(AppName(), QStringLiteral("bmpro"), QStringLiteral("AutoDisplayFlag"), QString::number(AutoDisplayFlag));
}

void TerminalSessionWindow::mnuPin_Click()
{
    TerminalsDb db;
    DbRows rows;
    // Each step runs only if the one before succeeded. A Settings table without rows is treated as
    // an error too, so first is not called on an empty list.
    if (!db.open(t_.BwsPath) || !db.select(QStringLiteral("SELECT BM2PINcode FROM Settings"), rows) || rows.isEmpty()) {
        ReportError(kPlace, db.lastError().number, db.lastError().description, 1);
        return;
    }
    say("TD pin code is " + rows.first().value(0).toString());
}

// Common path for commands that open another window: polling stops, the window runs until it is
// closed, and activationSteps refreshes the display and starts polling again. An empty opener
// simply skips the middle step.
void TerminalSessionWindow::stoppedFor(const std::function<void(QWidget *)> &open)
{
    cmdStopProcessResults_Click();
    if (open)
        open(this);
    activationSteps();
}

void TerminalSessionWindow::mnuMembers_Click()
{
    Addlog(QStringLiteral("User clicked Members"));
    stoppedFor(openMembers);
}

void TerminalSessionWindow::mnuVisitors_Click()
{
    Addlog(QStringLiteral("User clicked Visitors"));
    stoppedFor(openVisitors);
}

void TerminalSessionWindow::mnuPrintHands_Click()
{
    // Only -1 counts as loaded. The test comes before stoppedFor, so a refusal does not interrupt
    // the polling.
    if (s_.HandsLoaded != -1) {
        say(QStringLiteral("Please select the hand records first"));
        return;
    }
    Addlog(QStringLiteral("User clicked Print Hand Records"));
    stoppedFor(openPrintHands);
}

// Gives null when no window is loaded. A hidden window still counts as loaded.
TerminalSessionWindow *LoadedTerminalWindow()
{
    return Loaded().data();
}

// Lets go of the loaded window; does nothing if there is none. The pointer is cleared before the
// window is hidden, so the next request makes a new one. Deletion is left to the event loop
// because the window's own code may still be running.
void UnloadTerminalWindow()
{
    if (TerminalSessionWindow *w = Loaded().data()) {
        w->unloadStep();
        Loaded() = nullptr;
        w->hide();
        w->deleteLater();
    }
}

// Shows the window modally, making it first if none is loaded. A kept window is used again with
// the session it was made for, without repeating loadSteps, so UnloadTerminalWindow must come
// between two sessions.
void ShowTerminalSessionWindow(QWidget *parent, SessionState &s)
{
    TerminalSessionWindow *w = Loaded().data();
    if (!w) {
        w = new TerminalSessionWindow(s, Terminals(), parent);
        Loaded() = w;
        // Runs before loadSteps so that replaced openers are in place when loading calls them.
        if (TerminalWindowSetUp())
            TerminalWindowSetUp()(*w);
        w->loadSteps();
        if (w->unloadRequested()) {
            UnloadTerminalWindow();
            return;
        }
    }
    // Returns once the window is hidden. The pointer is tested before w is used again, because the
    // window may have been unloaded while exec was running.
    w->exec();
    // A window whose database could not be made or used is not kept: the next
    // press of the traveller's button starts afresh.
    if (Loaded() && (w->unloadRequested() || w->databaseFailed()))
        UnloadTerminalWindow();
}
