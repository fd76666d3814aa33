/*
 * Finds stored sessions by date and readies the chosen one, or a new two-session event, for
 * OpenOldSession to open. A search date and a session option lead to GetOldFiles, which fills the
 * list, and on to NewDate, which reads the selected row's stored session into SessionState, so the
 * state follows the selection before Next is pressed. The delete panel takes the place of the main
 * panel in the same window. Going back is reported through Cancelled in the state; OpenOldSession
 * clears it, or else picks the next window by the numbers of sessions and sections.
 */
#include "setup/ui/oldsessiondialog.h"

#include "core/appcontext.h"
#include "core/clock.h"
#include "core/prompter.h"
#include "core/settingsstore.h"
#include "core/textutil.h"
#include "engine/impvp.h"
#include "engine/resultsfile.h"
#include "engine/sessionstate.h"
#include "members/membersfile.h"
#include "setup/deletesession.h"
#include "setup/oldsessions.h"
#include "setup/sectionpaths.h"
#include "setup/sessionoptions.h"
#include "setup/setuphooks.h"
#include "setup/ui/controls.h"
#include "setup/ui/multiplesectionsdialog.h"

#include <QCloseEvent>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

OldSessionDialog::OldSessionDialog(SessionState &s, QWidget *parent) : QDialog(parent), s_(s)
{
    setObjectName("frmOld");
    setWindowTitle("Old Session");
    setWindowFlags(windowFlags() & ~Qt::WindowMinimizeButtonHint);
    TakeMainIcon(this, parent);
    build();
    load();
}

void OldSessionDialog::build()
{
    main_ = new QWidget(this);
    Frame2 = Named(new QGroupBox("Session Information", main_), "Frame2");
    cmdEarlier = Named(new QPushButton("Earlier", Frame2), "cmdEarlier");
    cmdLatest = Named(new QPushButton("Latest", Frame2), "cmdLatest");
    txtFind = Named(new QLineEdit(Frame2), "txtFind");
    cmdFind = Named(new QPushButton("<-- Find this date", Frame2), "cmdFind");
    lblSession = Named(new QLabel(Frame2), "lblSession");
    lstFiles = Named(new QListWidget(Frame2), "lstFiles");
    lblDay = Named(new QLabel(Frame2), "lblDay");
    lblDay->setAlignment(Qt::AlignTop | Qt::AlignLeft);
    lblDay->setMinimumWidth(220);
    auto *frame = new QGridLayout(Frame2);
    frame->addWidget(cmdEarlier, 0, 0);
    frame->addWidget(cmdLatest, 0, 1);
    frame->addWidget(txtFind, 0, 2);
    frame->addWidget(cmdFind, 0, 3);
    frame->addWidget(lblSession, 1, 0, 1, 2);
    frame->addWidget(lstFiles, 2, 0, 1, 2);
    frame->addWidget(lblDay, 1, 2, 2, 2);

    cmdOK = Named(new QPushButton("Next >", main_), "cmdOK");
    cmdCancel = Named(new QPushButton("< Back", main_), "cmdCancel");
    cmdDelete = Named(new QPushButton("Delete", main_), "cmdDelete");
    for (QPushButton *b : {cmdEarlier, cmdLatest, cmdFind, cmdCancel, cmdDelete})
        b->setAutoDefault(false);
    cmdOK->setDefault(true);

    // The session options: "2-session" is also where a new two-session
    // event is started.
    fraSession = Named(new QGroupBox("Session", main_), "fraSession");
    auto *options = new QHBoxLayout(fraSession);
    const char *captions[] = {"Evening", "Afternoon", "2-session", "Other"};
    for (int i = 0; i < 4; ++i) {
        optSession[i] = Named(new QRadioButton(captions[i], fraSession), Indexed("optSession", i));
        options->addWidget(optSession[i]);
        // Every change of option searches again from the same date; the guard lets load check a
        // button without that.
        connect(optSession[i], &QRadioButton::toggled, this, [this, i](bool on) {
            if (on && !syncing_)
                optionChosen(i);
        });
    }

    auto *mainLayout = new QVBoxLayout(main_);
    mainLayout->setContentsMargins(0, 0, 0, 0);
    mainLayout->addWidget(Frame2, 1);
    mainLayout->addWidget(fraSession);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(cmdDelete);
    buttons->addStretch(1);
    buttons->addWidget(cmdCancel);
    buttons->addWidget(cmdOK);
    mainLayout->addLayout(buttons);

    fraDelete = Named(new QGroupBox("Delete a session", this), "fraDelete");
    lblDelete = Named(new QLabel("The following files will be sent to the Recycle bin", fraDelete), "lblDelete");
    lstDelete = Named(new QListWidget(fraDelete), "lstDelete");
    lblFolder = Named(new QLabel(fraDelete), "lblFolder");
    lblFolder->setFrameStyle(QFrame::Box | QFrame::Plain);
    cmdDelOK = Named(new QPushButton("OK", fraDelete), "cmdDelOK");
    cmdDelCancel = Named(new QPushButton("Cancel", fraDelete), "cmdDelCancel");
    cmdDelOK->setAutoDefault(false);
    cmdDelCancel->setAutoDefault(false);
    lblWait = Named(new QLabel("Please wait whilst the files are sent to the Recycle bin", fraDelete), "lblWait");
    lblWait->hide();
    auto *del = new QGridLayout(fraDelete);
    del->addWidget(lblDelete, 0, 0, 1, 2);
    del->addWidget(lstDelete, 1, 0, 1, 2);
    del->addWidget(lblFolder, 2, 0, 1, 2);
    del->addWidget(cmdDelOK, 3, 0);
    del->addWidget(cmdDelCancel, 3, 1);
    del->addWidget(lblWait, 4, 0, 1, 2);
    fraDelete->hide();

    auto *top = new QVBoxLayout(this);
    top->addWidget(main_);
    top->addWidget(fraDelete);

    txtFind->installEventFilter(this);
    connect(lstFiles, &QListWidget::currentRowChanged, this, [this] {
        if (!syncing_)
            NewDate();
    });
    connect(cmdLatest, &QPushButton::clicked, this, [this] {
        s_.OldSearchDate = App().clock ? App().clock->today() : QDate::currentDate();
        txtFind->setText(FormatDate(s_.OldSearchDate, "dd/mm/yy"));
        GetOldFiles(s_.OldSearchDate);
    });
    connect(cmdEarlier, &QPushButton::clicked, this, [this] {
        // The search restarts from the last date listed. With an empty list there is no such date,
        // so nothing changes.
        if (listed_.isEmpty())
            return;
        s_.OldSearchDate = listed_.last();
        txtFind->setText(FormatDate(s_.OldSearchDate, "dd/mm/yy"));
        GetOldFiles(s_.OldSearchDate);
    });
    connect(cmdFind, &QPushButton::clicked, this, &OldSessionDialog::find);
    connect(cmdOK, &QPushButton::clicked, this, [this] {
        if (newEventChosen())
            ReadyNewTwoSessionEvent(s_, listed_.first());
        else
            ReadyStoredSession(s_, TheMembers());
        // Set before accept, because done reads it to tell a choice from going back.
        openChosen_ = true;
        accept();
    });
    connect(cmdCancel, &QPushButton::clicked, this, [this] {
        s_.Cancelled = -1;
        reject();
    });
    connect(cmdDelete, &QPushButton::clicked, this, &OldSessionDialog::showDeletePanel);
    connect(cmdDelOK, &QPushButton::clicked, this, &OldSessionDialog::deleteFiles);
    connect(cmdDelCancel, &QPushButton::clicked, this, [this] {
        hideDeletePanel();
        s_.CurSection = 1;
        s_.CurSession = 1;
    });
}

// Puts the state on section 1 of a one-session event, then restores the last search. The search
// date and option live in s_, so opening the dialog again returns to the same place.
void OldSessionDialog::load()
{
    closeAllowed_ = true;
    s_.NumSessions = 1;
    s_.CurSession = 1;
    s_.CurSection = 1;
    s_.RoundsToPlay = 0;
    s_.OneWinnerArrow = 0;
    s_.OldSessDate = s_.OldSearchDate;
    // A null date means there is no earlier search to return to: the option comes from the time of
    // day and the search starts today. Option 0 gives SessionTime 2, option 1 gives 1.
    if (s_.OldSearchDate.isNull()) {
        const QDateTime now = App().clock ? App().clock->now() : QDateTime::currentDateTime();
        const int option = FirstOldSessOption(now.time(), Options().AftEve);
        s_.OldSessOption = option;
        s_.SessionTime = 2 - option;
        s_.OldSearchDate = now.date();
    }
    txtFind->setText(FormatDate(s_.OldSearchDate, "dd/mm/yy"));
    // The traveller leaves -1 for a session of another time of day.
    const int option = s_.OldSessOption >= 0 && s_.OldSessOption <= 3 ? s_.OldSessOption : 3;
    // Each branch runs optionChosen once. Evening calls it directly with the signal held back; the
    // other options rely on toggled, which fires since no button in a new dialog is checked.
    if (option == 0) {
        syncing_ = true;
        optSession[0]->setChecked(true);
        syncing_ = false;
        optionChosen(0);
    } else {
        optSession[option]->setChecked(true);
    }
    openChosen_ = false;
}

// The option goes into s_ first, because GetOldFiles reads NumSessions from it and NewDate the
// file stem and extension.
void OldSessionDialog::optionChosen(int option)
{
    ApplyOldSessOption(s_, option);
    lblSession->setText(OldSessOptionLabel(option));
    GetOldFiles(s_.OldSearchDate);
}

bool OldSessionDialog::newEventChosen() const
{
    return newEvent_ && lstFiles->currentRow() == 0 && !listed_.isEmpty();
}

// Row n of the list is listed_[n], so both are filled together. Signals are held back while the
// rows change, and NewDate runs once at the end, also when nothing was found.
void OldSessionDialog::GetOldFiles(const QDate &start)
{
    listed_ = OldSessionsOrNewEvent(start, s_.NumSessions == 2, &newEvent_);
    syncing_ = true;
    lstFiles->clear();
    for (const QDate &d : listed_)
        lstFiles->addItem(FormatDate(d, "dddd dd mmmm yyyy"));
    if (!listed_.isEmpty())
        lstFiles->setCurrentRow(0);
    syncing_ = false;
    NewDate();
}

// Reads the selected session and sets Next and Delete by what it finds. No row, or a file that has
// gone, allows neither; a new event allows Next only; an unreadable file allows Delete only; a
// readable one allows both.
void OldSessionDialog::NewDate()
{
    const int row = lstFiles->currentRow();
    if (row < 0 || row >= listed_.size()) {
        cmdOK->setEnabled(false);
        cmdDelete->setEnabled(false);
        lblDay->setText("No previous scores found");
        return;
    }
    const QDate d = listed_[row];
    s_.OldSessDate = d;
    s_.CurSection = 1;
    s_.CurSession = 1;
    // The name and path are worked out from the state, so the section and session above are set
    // first.
    BuildResultsFileName(s_, s_.SessFileStem, s_.SessFileExt, d);
    if (newEventChosen()) {
        // Nothing is stored to read or delete yet.
        lblDay->setText(NewEventSummary(d));
        cmdOK->setEnabled(true);
        cmdDelete->setEnabled(false);
        return;
    }
    if (!QFileInfo::exists(ResultsFilePath(s_))) {
        // Gone since the walk.
        lblDay->setText(FormatDate(d, "dddd"));
        cmdOK->setEnabled(false);
        cmdDelete->setEnabled(false);
        return;
    }
    cmdOK->setEnabled(true);
    cmdDelete->setEnabled(true);
    ReadStoredSession(s_);
    SetImpTable(s_);
    if (s_.FileReadError) {
        lblDay->setText("Error - cannot read the file for this session");
        cmdOK->setEnabled(false);
        return;
    }
    lblDay->setText(OldSessionSummary(s_));
}

// Text that is not a date leaves the list and the search date as they were.
void OldSessionDialog::find()
{
    const QString typed = txtFind->text();
    const auto d = ParseSessionDate(typed);
    if (!d) {
        if (App().prompter)
            App().prompter->message(typed + " is not a valid date", Buttons::OK);
        return;
    }
    s_.OldSearchDate = *d;
    GetOldFiles(s_.OldSearchDate);
}

// Shows what would be deleted before anything is touched. The buttons and the wait label are put
// back each time, because an earlier deletion in this dialog hid the buttons and showed the label.
void OldSessionDialog::showDeletePanel()
{
    main_->hide();
    fraDelete->show();
    cmdDelOK->show();
    cmdDelCancel->show();
    lblWait->hide();
    lstDelete->clear();
    s_.SessionDate = s_.OldSessDate;
    const SessionFilesToDelete files = ListSessionFiles(s_.SessionDate);
    deleteFolder_ = files.folder;
    lblFolder->setText(files.folder);
    lstDelete->addItems(files.names);
    s_.CurSection = 1;
    s_.CurSession = 1;
}

void OldSessionDialog::hideDeletePanel()
{
    fraDelete->hide();
    main_->show();
}

// Deletes what the panel lists rather than searching again, so the names sent are the ones the
// user was shown.
void OldSessionDialog::deleteFiles()
{
    SessionFilesToDelete files;
    files.folder = deleteFolder_;
    for (int i = 0; i < lstDelete->count(); ++i)
        files.names << lstDelete->item(i)->text();
    if (files.names.isEmpty()) {
        if (App().prompter)
            App().prompter->message("There are no files of this session to delete", Buttons::OK);
        hideDeletePanel();
        return;
    }
    cmdDelOK->hide();
    cmdDelCancel->hide();
    lblWait->show();
    // Blocks closeEvent and done, so the dialog cannot end while the files are being sent.
    closeAllowed_ = false;
    // The call below runs before the event loop can paint, so the wait label is drawn now.
    repaint();
    SendSessionFilesToTrash(files);
    s_.CurSection = 1;
    s_.CurSession = 1;
    // Runs the search again so that the list is rebuilt after the deletion and NewDate loads
    // whichever session now comes first, if one is left.
    GetOldFiles(s_.OldSearchDate);
    hideDeletePanel();
    closeAllowed_ = true;
}

void OldSessionDialog::closeEvent(QCloseEvent *event)
{
    if (!closeAllowed_) {
        event->ignore();
        return;
    }
    QDialog::closeEvent(event);
}

// Escape comes here without a close event, so the block is tested here too. Leaving by anything
// but Next sets Cancelled for OpenOldSession.
void OldSessionDialog::done(int r)
{
    if (!closeAllowed_)
        return;
    if (!openChosen_)
        s_.Cancelled = -1;
    QDialog::done(r);
}

bool OldSessionDialog::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == txtFind) {
        // Enter in the date box finds; elsewhere it goes on.
        if (event->type() == QEvent::FocusIn) {
            cmdOK->setDefault(false);
            cmdFind->setDefault(true);
        } else if (event->type() == QEvent::FocusOut) {
            cmdFind->setDefault(false);
            cmdOK->setDefault(true);
        }
    }
    return QDialog::eventFilter(watched, event);
}

// Runs the dialog and then opens the window that fits: two-session, traveller or list of sections.
// Cancelled is taken down here, so a later window does not inherit it.
void OpenOldSession(QWidget *parent)
{
    SessionState *s = App().session;
    if (!s)
        return;
    {
        OldSessionDialog dlg(*s, parent);
        dlg.exec();
    }
    if (s->Cancelled) {
        s->Cancelled = 0;
        return;
    }
    if (s->NumSessions != 1) {
        // A session counts as set up (-1) when the results file for the current section exists;
        // with only the first session's file there, the flags are -1 and 0.
        for (int session = 1; session <= 2; ++session)
            s->SessionSetUp[session] =
                QFileInfo::exists(SectionResultsPath(session, s->CurSection, s->SessionDate)) ? -1 : 0;
        s->CurSession = 3;
        if (TheSetupHooks().openTwoSessions) {
            TheSetupHooks().openTwoSessions(parent);
        } else {
            // Until the two-session window is there, the first session stays loaded.
            s->CurSession = 1;
        }
        return;
    }
    s->SwitchSection = 0;
    if (s->NumSections < 2) {
        if (TheSetupHooks().openTraveller)
            TheSetupHooks().openTraveller(parent);
    } else {
        // The date comes from the stored session, so the number-of-tables dialog must not offer it
        // for change.
        s->DateKnown = -1;
        ShowMultipleSections(parent);
    }
}
