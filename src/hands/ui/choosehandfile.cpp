// Choosing a hand-record file, and the computer dealt hands window.
#include "hands/ui/choosehandfile.h"

#include "core/appcontext.h"
#include "core/prompter.h"
#include "core/settingsstore.h"
#include "engine/sessionstate.h"
#include "hands/handrecords.h"
#include "hands/predealt.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

// Gives the session its hand records, either from a file picked in the open dialog or from an
// event of the events folder. OfferPreDealtHands first tries the file matching the session's date,
// then falls back to the events window when the remembered folder lies inside an events folder,
// and to the open dialog otherwise. The outcome travels through the session rather than through
// return values: HandFile holds the path, HandsLoaded and Cancelled use -1 for yes.
// Options().DuplimateFolder is both the starting point of each search and updated by each
// successful choice.
HandFilePicker &TheHandFilePicker()
{
    // One function object is made on the first call and handed out by reference, so assigning to
    // it replaces the picker for every later call.
    static HandFilePicker picker = [](QWidget *parent, const QString &folder) {
        QFileDialog dialog(parent, QStringLiteral("Select Hand Record file"), folder,
                           QStringLiteral("Hand record(*.dlm;.dlm) (*.dlm *.pbn *.DLM *.PBN)"));
        dialog.setFileMode(QFileDialog::ExistingFile);
        // Keeps the user from renaming, deleting or creating files inside the dialog.
        dialog.setOption(QFileDialog::ReadOnly, true);
        // An empty string stands for cancelled; the second test also keeps first() from being
        // called on an empty list.
        if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
            return QString();
        return dialog.selectedFiles().first();
    };
    return picker;
}

void ChooseHandRecordFile(QWidget *window, SessionState &s)
{
    const QString chosen = TheHandFilePicker()(window, Options().DuplimateFolder);
    if (chosen.isEmpty()) {
        // All three fields are set because callers get no return value and can tell a cancelled
        // choice only from the session.
        s.HandFile.clear();
        s.Cancelled = -1;
        s.HandsLoaded = 0;
        return;
    }
    s.HandFile = chosen;
    // Keeps the trailing slash: "C:/Hands/x.pbn" gives "C:/Hands/". Without any slash lastIndexOf
    // is -1 and the folder becomes empty.
    Options().DuplimateFolder = chosen.left(chosen.lastIndexOf(QLatin1Char('/')) + 1);
    SaveSetting(AppName(), "Club", "DuplimateFolder", Options().DuplimateFolder);
    OpenHandRecords(s, s.HandFile);
}

// Builds the widgets and connects the buttons before calling load, which fills, selects or hides
// them. The session is held by reference and must outlive the window.
GetDuplimateDialog::GetDuplimateDialog(SessionState &s, QWidget *parent) : QDialog(parent), s_(s)
{
    setObjectName("frmGetDuplimate");
    setWindowTitle("Computer Dealt Hands");
    if (parent)
        setWindowIcon(parent->window()->windowIcon());
    auto *outer = new QVBoxLayout(this);
    auto *hint = new QLabel(
        "Select an event from the list and then click on OK or click on Other Files to look elsewhere", this);
    hint->setObjectName("Label1");
    hint->setStyleSheet(QStringLiteral("color: red"));
    hint->setWordWrap(true);
    outer->addWidget(hint);
    auto *row = new QHBoxLayout;
    outer->addLayout(row);
    lstEvents = new QListWidget(this);
    lstEvents->setObjectName("lstEvents");
    // The list orders the items itself, so a row number need not match the order in which events
    // were added.
    lstEvents->setSortingEnabled(true);
    row->addWidget(lstEvents, 1);
    lblNoEvents = new QLabel(this);
    lblNoEvents->setObjectName("lblNoEvents");
    lblNoEvents->setWordWrap(true);
    // Shares the row with the list; load shows it in the list's place when there are no events.
    lblNoEvents->hide();
    row->addWidget(lblNoEvents, 1);
    auto *side = new QVBoxLayout;
    row->addLayout(side);
    auto *frame = new QGroupBox("File format", this);
    frame->setObjectName("Frame1");
    auto *fl = new QVBoxLayout(frame);
    const char *types[2] = {"pbn", "dlm"};
    for (int i = 0; i < 2; ++i) {
        optType[i] = new QRadioButton(QLatin1String(types[i]), frame);
        optType[i]->setObjectName("optType" + QString::number(i));
        fl->addWidget(optType[i]);
    }
    side->addWidget(frame);
    cmdOK = new QPushButton("OK", this);
    cmdOK->setObjectName("cmdOK");
    cmdOK->setDefault(true);
    cmdCancel = new QPushButton("Cancel", this);
    cmdCancel->setObjectName("cmdCancel");
    cmdOther = new QPushButton("Other Files", this);
    cmdOther->setObjectName("cmdOther");
    for (QPushButton *b : {cmdOK, cmdCancel, cmdOther})
        side->addWidget(b);
    side->addStretch();
    connect(cmdOK, &QPushButton::clicked, this, [this] { cmdOK_Click(); });
    connect(cmdCancel, &QPushButton::clicked, this, [this] { cmdCancel_Click(); });
    connect(cmdOther, &QPushButton::clicked, this, [this] { cmdOther_Click(); });
    load();
}

void GetDuplimateDialog::keyPressEvent(QKeyEvent *event)
{
    // Esc answers the Cancel button; the close box only closes.
    if (event->key() == Qt::Key_Escape) {
        // The base class would merely reject on Esc and leave Cancelled as it was, so the key is
        // handled here and not passed on.
        cmdCancel_Click();
        return;
    }
    QDialog::keyPressEvent(event);
}

void GetDuplimateDialog::load()
{
    // Cleared at the start, so closing the window by its close box leaves no hands marked as
    // loaded.
    s_.HandsLoaded = 0;
    // Type 1 selects dlm; any other value falls back to pbn.
    optType[Options().DuplimateType == 1 ? 1 : 0]->setChecked(true);
    EventsFolder = EventsFolderOf(Options().DuplimateFolder);
    const QStringList events = EventsFolder.isEmpty() ? QStringList() : EventFolders(EventsFolder);
    for (const QString &e : events)
        lstEvents->addItem(e);
    // Without events there is nothing for OK to act on; Cancel and Other Files stay available.
    if (lstEvents->count() == 0) {
        lstEvents->hide();
        cmdOK->hide();
        lblNoEvents->setText("No events can be found in the folder:\r\n" + EventsFolder);
        lblNoEvents->show();
        return;
    }
    // The first event is the fallback selection when none matches the session's date.
    lstEvents->setCurrentRow(0);
    QStringList dated;
    QList<int> rows;
    // Names are read back from the sorted list, so i is the row on display. dated and rows grow
    // together: if rows 3 and 4 match and ChooseDated returns 1, row 4 is selected.
    for (int i = 0; i < lstEvents->count(); ++i) {
        if (IsDatedOn(lstEvents->item(i)->text(), s_.SessionDate)) {
            dated << lstEvents->item(i)->text();
            rows << i;
        }
    }
    const int chosen = ChooseDated(dated, TimeSuffix(s_.SessionTime));
    if (chosen >= 0)
        lstEvents->setCurrentRow(rows[chosen]);
}

void GetDuplimateDialog::cmdOK_Click()
{
    if (!lstEvents->currentItem())
        return;
    const QString extension = optType[0]->isChecked() ? QStringLiteral(".pbn") : QStringLiteral(".dlm");
    const QString event = lstEvents->currentItem()->text();
    // EventHandFile returns an empty string for a missing file, so the expected name is put
    // together here for the question below.
    const QString first = EventsFolder + event + "/data/" + event + "#1" + extension;
    QString path = EventHandFile(EventsFolder, event, extension);
    if (path.isEmpty()) {
        // The other file type is used only with the user's consent. Refusing, or finding neither
        // type, leaves the window open and the session unchanged.
        const QString other = EventHandFile(EventsFolder, event, OtherExtension(extension));
        if (other.isEmpty()) {
            App().prompter->message(QStringLiteral("No files can be found for this event"));
            return;
        }
        if (App().prompter->message("The file " + first + " does not exist\r\nDo you wish to use the following "
                                    "file instead?\r\n" + other, Buttons::YesNo) != Answer::Yes)
            return;
        path = other;
    }
    s_.HandFile = path;
    Options().DuplimateFolder = path.left(path.lastIndexOf(QLatin1Char('/')) + 1);
    OpenHandRecords(s_, s_.HandFile);
    s_.HandsLoaded = -1;
    accept();
}

void GetDuplimateDialog::cmdCancel_Click()
{
    // HandFile needs no clearing here, since OfferPreDealtHands emptied it before opening the
    // window.
    s_.Cancelled = -1;
    s_.HandsLoaded = 0;
    reject();
}

void GetDuplimateDialog::cmdOther_Click()
{
    ChooseHandRecordFile(this, s_);
    // The window closes even when the open dialog was cancelled; the session fields, not the
    // dialog result, tell what happened.
    accept();
}

void OfferPreDealtHands(SessionState &s, QWidget *parent)
{
    // An accepted file has already been loaded by the search, so a path ends the offer. Otherwise
    // this assignment empties HandFile before the user chooses.
    s.HandFile = FindPreDealtHands(s);
    if (!s.HandFile.isEmpty())
        return;
    if (!EventsFolderOf(Options().DuplimateFolder).isEmpty()) {
        GetDuplimateDialog dialog(s, parent);
        dialog.exec();
    } else {
        ChooseHandRecordFile(parent, s);
    }
}
