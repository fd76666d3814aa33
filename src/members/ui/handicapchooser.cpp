/*
 * Lets the user sort past sessions into a used and an unused list and then calculates handicaps
 * from the used one. GetOldFiles() fills both lists and selects a first row; selecting a row leads
 * through listClicked() to showSessionInfo(), and cmdAdd_Click() moves the selected entry across.
 * The two lists behave as one selection, with guard_ muting their signals while code changes them.
 * cmdOK_Click() calculates, offers a report, and sets run_ and done_ only if the user agrees to
 * the update.
 */
#include "members/ui/handicapchooser.h"

#include "core/appcontext.h"
#include "core/codec.h"
#include "core/errorreport.h"
#include "core/outside.h"
#include "core/prompter.h"
#include "core/safefile.h"
#include "members/membersfile.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

// Settings and old handicaps are copied, but members_ is a reference, so the table must outlive
// the window.
HandicapChooser::HandicapChooser(const HandiSettings &settings, const QList<Value> &oldHandicaps,
                                 const MembersTable &members, QWidget *parent)
    : QDialog(parent), h_(settings), old_(oldHandicaps), members_(members)
{
    setObjectName("frmHandiChoose");
    setWindowTitle(QStringLiteral("Create P2P files"));
    if (parent)
        setWindowIcon(parent->windowIcon());
    auto *outer = new QVBoxLayout(this);
    lblMess = new QLabel(this);
    lblMess->setObjectName("lblMess");
    lblMess->setFrameShape(QFrame::Box);
    lblMess->setStyleSheet(QStringLiteral("color: red"));
    outer->addWidget(lblMess);

    auto *frame = new QGroupBox(QStringLiteral("Session Information"), this);
    auto *g = new QGridLayout(frame);
    const char *heads[2] = {"These sessions will be used for calculating handicaps",
                            "These sessions will NOT be used for calculating handicaps"};
    for (int i = 0; i < 2; ++i) {
        lblSession[i] = new QLabel(QString::fromLatin1(heads[i]), frame);
        lblSession[i]->setObjectName(QStringLiteral("lblSession(%1)").arg(i));
        lstFiles[i] = new QListWidget(frame);
        lstFiles[i]->setObjectName(QStringLiteral("lstFiles(%1)").arg(i));
        // Entries land in sorted order, not at the end, so a row number does not stay valid after
        // an insertion.
        lstFiles[i]->setSortingEnabled(true);
        g->addWidget(lblSession[i], 0, i == 0 ? 0 : 2);
        g->addWidget(lstFiles[i], 1, i == 0 ? 0 : 2, 2, 1);
        connect(lstFiles[i], &QListWidget::currentRowChanged, this, [this, i] { listClicked(i); });
    }
    // The index of a move button is the list it moves to: cmdAdd[1] goes from list 0 to list 1.
    // Both stay hidden until a session is selected.
    cmdAdd[1] = new QPushButton(QStringLiteral("Move ---- >"), frame);
    cmdAdd[1]->setObjectName("cmdAdd(1)");
    cmdAdd[0] = new QPushButton(QStringLiteral("< ---- Move"), frame);
    cmdAdd[0]->setObjectName("cmdAdd(0)");
    g->addWidget(cmdAdd[1], 1, 1);
    g->addWidget(cmdAdd[0], 2, 1);
    lblDay = new QLabel(frame);
    lblDay->setObjectName("lblDay");
    g->addWidget(lblDay, 3, 0, 1, 3);
    outer->addWidget(frame, 1);
    for (int i = 0; i < 2; ++i) {
        cmdAdd[i]->hide();
        connect(cmdAdd[i], &QPushButton::clicked, this, [this, i] { cmdAdd_Click(i); });
    }

    auto *buttons = new QHBoxLayout;
    cmdCancel = new QPushButton(QStringLiteral("Cancel"), this);
    cmdCancel->setObjectName("cmdCancel");
    cmdOK = new QPushButton(QStringLiteral("Calculate handicaps"), this);
    cmdOK->setObjectName("cmdOK");
    cmdOK->setDefault(true);
    buttons->addStretch();
    buttons->addWidget(cmdCancel);
    buttons->addWidget(cmdOK);
    outer->addLayout(buttons);
    connect(cmdOK, &QPushButton::clicked, this, &HandicapChooser::cmdOK_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &QDialog::reject);

    past_.CalcPrompts = 0;
    // Kept in a member so that GetOldFiles() can build the label afresh with one more line.
    criteria_ = HandicapCriteria(h_);
    lblMess->setText(criteria_.join(QLatin1Char('\n')));
    GetOldFiles();
}

void HandicapChooser::GetOldFiles()
{
    guard_ = true;
    lstFiles[0]->clear();
    lstFiles[1]->clear();
    lblDay->clear();
    const PastSearch found = SearchPastSessions(h_, past_);
    lstFiles[0]->addItems(found.used);
    lstFiles[1]->addItems(found.notUsed);
    // Released before a row is chosen below, because that selection has to reach listClicked() to
    // show the details and the right move button.
    guard_ = false;
    cmdOK->setEnabled(lstFiles[0]->count() > 0);
    if (lstFiles[0]->count() < h_.HandiMinCount)
        lblMess->setText((criteria_ + QStringList{QStringLiteral("NO SESSIONS FOUND matching the above criteria")})
                             .join(QLatin1Char('\n')));
    if (lstFiles[0]->count() > 0)
        lstFiles[0]->setCurrentRow(0);
    else if (lstFiles[1]->count() > 0)
        lstFiles[1]->setCurrentRow(0);
}

// Clearing the row of the other list fires its own signal; without guard_ that call would come
// back here and clear the row just selected. A row below 0 means the selection was taken away, so
// there is nothing to show.
void HandicapChooser::listClicked(int list)
{
    if (guard_)
        return;
    guard_ = true;
    lstFiles[1 - list]->setCurrentRow(-1);
    guard_ = false;
    if (lstFiles[list]->currentRow() < 0)
        return;
    cmdAdd[list == 0 ? 1 : 0]->show();
    cmdAdd[list == 0 ? 0 : 1]->hide();
    showSessionInfo(list);
}

// Needs a current item in the list; listClicked() has checked that. An entry of the used list
// whose details are not found disables the calculate button, while looking at an unused entry
// leaves the button alone.
void HandicapChooser::showSessionInfo(int list)
{
    const QString entry = lstFiles[list]->currentItem()->text();
    bool found = true;
    const QStringList lines = PastSessionDetails(past_, entry, &found);
    if (list == 0)
        cmdOK->setEnabled(found);
    lblDay->setText(lines.join(QLatin1Char('\n')));
}

void HandicapChooser::cmdAdd_Click(int index)
{
    const int from = index == 1 ? 0 : 1;
    QListWidget *source = lstFiles[from];
    int n = source->currentRow();
    if (n < 0)
        return;
    const QString entry = source->item(n)->text();
    // Only a move into the used list can be refused; taking a session out needs no test.
    if (index == 0) {
        const QString refusal = RefuseUsedEntry(past_, entry);
        if (!refusal.isEmpty()) {
            App().prompter->message(refusal);
            return;
        }
    }
    // Removing and adding entries can change the current rows, and listClicked() must not act on
    // the half-finished move. takeItem() gives up ownership, hence the delete; the text was copied
    // beforehand.
    guard_ = true;
    delete source->takeItem(n);
    lstFiles[1 - from]->addItem(entry);
    lstFiles[1 - from]->setCurrentRow(-1);
    guard_ = false;
    // Row n now holds the following entry, unless the last one was moved. Of three entries with
    // row 2 moved, two remain and n becomes 1; from a single entry n becomes -1.
    if (n >= source->count())
        --n;
    if (n >= 0) {
        // The list may already have made row n current while guard_ was set, and selecting it
        // again would send no signal. Going through -1 forces one, so the details are refreshed.
        source->setCurrentRow(-1);
        source->setCurrentRow(n);
    } else {
        cmdAdd[index]->hide();
        lblDay->clear();
    }
    cmdOK->setEnabled(lstFiles[0]->count() > 0);
}

void HandicapChooser::cmdOK_Click()
{
    if (lstFiles[0]->count() == 0) {
        App().prompter->message(QStringLiteral("You must select at least one file"));
        return;
    }
    QStringList used;
    for (int i = 0; i < lstFiles[0]->count(); ++i)
        used << lstFiles[0]->item(i)->text();
    HandicapRun run = CalculateHandicaps(h_, used, members_, past_,
                                         [](const QString &text) { App().prompter->message(text); });
    // A stopped calculation puts its reason where the session details stand and leaves the window
    // open for another choice.
    if (!run.stopped.isEmpty()) {
        lblDay->setText(run.stopped);
        return;
    }
    if (run.HandiResults.isEmpty() && run.Others.isEmpty()) {
        // The window stays open; nothing is handed over.
        App().prompter->message(QStringLiteral("There are not enough results to calculate any handicaps"));
        return;
    }
    // The report is optional: after a No, or after a failed save, the question about the update
    // still follows.
    if (App().prompter->message(HandicapSummary(h_, run), Buttons::YesNo, Icon::Question) == Answer::Yes) {
        const QString path = App().dataPath(QStringLiteral("QVh1.txt"));
        const SaveResult saved =
            SaveFileSafely(path, EncodeText(HandicapReport(h_, run, old_, members_)), OwnerOnlyPermissions);
        if (!saved.ok)
            ReportError(QStringLiteral("frmHandiChoose"), SaveErrorNumber(saved),
                        saved.error + QStringLiteral(" for file ") + path, __LINE__);
        else if (App().outside)
            App().outside->openFile(path);
    }
    if (App().prompter->message(QStringLiteral("Do you wish to update the database with the new handicaps?\n\n"
                                               "(They will not be saved to file until you say so)"),
                                Buttons::YesNo, Icon::Question) != Answer::Yes)
        return;
    // The calling dialog goes by accepted(), so run_ must be in place when done_ is set. A No
    // above leaves both unchanged.
    run_ = run;
    done_ = true;
    accept();
}
