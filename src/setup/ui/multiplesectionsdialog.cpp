/*
 * Runs the list of a session's sections on top of one shared SessionState, which holds the loaded
 * section. Choosing a row loads that section; the other actions change the state first and then
 * bring the list and labels back in line with it. refreshCombineState is the usual last step: it
 * works out the Combine controls and the table total, then loads the listed section again. Rows
 * count from 0 and sections from 1. syncing_ is raised around row changes made by code, so that
 * they do not load a section by signal.
 */
#include "setup/ui/multiplesectionsdialog.h"

#include "core/appcontext.h"
#include "core/prompter.h"
#include "core/settingsstore.h"
#include "core/textutil.h"
#include "ebu/ebunumbers.h"
#include "engine/combine.h"
#include "engine/resultsfile.h"
#include "engine/sessionstate.h"
#include "setup/sections.h"
#include "setup/setuphooks.h"
#include "setup/ui/controls.h"
#include "setup/ui/numberoftablesdialog.h"

#include <QEvent>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

MultipleSectionsDialog::MultipleSectionsDialog(SessionState &s, QWidget *parent) : QDialog(parent), s_(s)
{
    setObjectName("frmMultSect");
    setWindowTitle("Multiple Sections");
    setWindowFlags(windowFlags() & ~Qt::WindowMinimizeButtonHint);
    TakeMainIcon(this, parent);
    if (s_.NumSessions == 2)
        setWindowTitle("Multiple Sections - Session " + QString::number(s_.CurSession));

    lblSection = Named(new QLabel(this), "lblSection");
    lblSection->setFrameStyle(QFrame::Box | QFrame::Plain);
    lblSection->setMinimumHeight(40);
    Label1 = Named(new QLabel("Section:", this), "Label1");
    txtSectName = Named(new QLineEdit(this), "txtSectName");
    cmdDelete = Named(new QPushButton("Delete", this), "cmdDelete");
    Label2 = Named(new QLabel("Delete this section.", this), "Label2");
    cmdInsert = Named(new QPushButton("Insert", this), "cmdInsert");
    Label4 = Named(new QLabel("Add a new section.", this), "Label4");
    cmdImport = Named(new QPushButton("Import", this), "cmdImport");
    Label5 = Named(new QLabel("Import from Ecats as another section.", this), "Label5");
    cmdCombine = Named(new QPushButton("Combine", this), "cmdCombine");
    lblCombine = Named(new QLabel(this), "lblCombine");
    lblCombine->setWordWrap(true);
    cmdCancel = Named(new QPushButton("< Back", this), "cmdCancel");
    cmdSection = Named(new QPushButton("Next >", this), "cmdSection");
    Label3 = Named(new QLabel("Click below to select a section", this), "Label3");
    lstSection = Named(new QListWidget(this), "lstSection");
    // Push buttons in a dialog are auto-default, so Enter in the name box would press one of them;
    // with both flags off it presses none.
    for (QPushButton *b : {cmdDelete, cmdInsert, cmdImport, cmdCombine, cmdCancel, cmdSection}) {
        b->setAutoDefault(false);
        b->setDefault(false);
    }

    auto *grid = new QGridLayout(this);
    grid->addWidget(Label3, 0, 0);
    grid->addWidget(lstSection, 1, 0, 7, 1);
    grid->addWidget(lblSection, 0, 1, 1, 2);
    grid->addWidget(Label1, 1, 1);
    grid->addWidget(txtSectName, 1, 2);
    grid->addWidget(cmdDelete, 2, 1);
    grid->addWidget(Label2, 2, 2);
    grid->addWidget(cmdInsert, 3, 1);
    grid->addWidget(Label4, 3, 2);
    grid->addWidget(cmdImport, 4, 1);
    grid->addWidget(Label5, 4, 2);
    grid->addWidget(cmdCombine, 5, 1);
    grid->addWidget(lblCombine, 5, 2);
    grid->addWidget(cmdCancel, 7, 1);
    grid->addWidget(cmdSection, 7, 2);

    txtSectName->installEventFilter(this);
    connect(lstSection, &QListWidget::currentRowChanged, this, [this](int row) {
        if (!syncing_ && row >= 0)
            selectSection(row);
    });
    connect(cmdSection, &QPushButton::clicked, this, &MultipleSectionsDialog::openSection);
    connect(cmdInsert, &QPushButton::clicked, this, &MultipleSectionsDialog::insertSection);
    connect(cmdImport, &QPushButton::clicked, this, &MultipleSectionsDialog::importSection);
    connect(cmdDelete, &QPushButton::clicked, this, &MultipleSectionsDialog::deleteSection);
    connect(cmdCombine, &QPushButton::clicked, this, &MultipleSectionsDialog::combineSections);
    connect(cmdCancel, &QPushButton::clicked, this, &QDialog::reject);

    // Loading.
    syncing_ = true;
    for (int c = 1; c <= s_.NumSections && c <= kMaxSections; ++c) {
        if (s_.SectionName[c].isEmpty())
            s_.SectionName[c] = "Section " + QString::number(c);
        lstSection->addItem(s_.SectionName[c]);
    }
    lstSection->setCurrentRow(s_.CurSection - 1);
    syncing_ = false;
    selectSection(s_.CurSection - 1);
    cmdSection->setVisible(true);
    if (s_.NumSections >= kMaxSections) {
        cmdInsert->setEnabled(false);
        cmdImport->setEnabled(false);
    }
    // Without the Ecats import there is nothing to import from.
    if (!TheSetupHooks().importEcats)
        cmdImport->setEnabled(false);
    refreshCombineState();
}

// Loads section row + 1, so row 0 gives section 1, and shows its name and description. The load
// comes first because everything after it reads the section now held in s_.
void MultipleSectionsDialog::selectSection(int row)
{
    LoadSection(s_, row + 1);
    txtSectName->setText(s_.SectionName[s_.CurSection]);
    // refreshCombineState calls this after setting the Combine controls, so a shown section
    // without a movement turns Combine off even where the session's view had it enabled.
    if (s_.NumSets < 1) {
        lblSection->setText("Movement not yet entered");
        cmdCombine->setEnabled(false);
        lblCombine->setEnabled(false);
    } else {
        lblSection->setText(SectionDescription(s_));
    }
}

// Works out the view from the whole session, which reads the sections' files, and then selects the
// listed row again so that s_ ends on the section the user sees. A caller that has moved to
// another section must therefore set the row first, or the old section comes back.
void MultipleSectionsDialog::refreshCombineState()
{
    const CombineView v = RefreshCombineState(s_);
    totalTables_ = v.totalTables;
    cmdCombine->setEnabled(v.enabled);
    lblCombine->setEnabled(v.enabled);
    cmdCombine->setVisible(v.visible);
    lblCombine->setVisible(v.visible);
    lblCombine->setText(v.label);
    if (lstSection->currentRow() >= 0)
        selectSection(lstSection->currentRow());
}

// Renames the current section from the box. True means the caller may go on, which covers an
// unchanged name and an empty box, where the old name is put back; false comes only from a
// refusal, after the focus has returned to the box.
bool MultipleSectionsDialog::leaveName()
{
    if (checking_ || s_.NumSections < 1)
        return true;
    const int section = s_.CurSection;
    const QString name = txtSectName->text();
    if (section < 1 || section > kMaxSections || name == s_.SectionName[section])
        return true;
    if (name.isEmpty()) {
        txtSectName->setText(s_.SectionName[section]);
        return true;
    }
    const QString refusal = RenameRefusal(s_, section, name);
    if (!refusal.isEmpty()) {
        checking_ = true;
        if (App().prompter)
            App().prompter->message(refusal, Buttons::OK);
        txtSectName->setFocus();
        checking_ = false;
        return false;
    }
    RenameSection(s_, section, name);
    if (QListWidgetItem *item = lstSection->item(section - 1))
        item->setText(name);
    return true;
}

bool MultipleSectionsDialog::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == txtSectName && event->type() == QEvent::FocusOut)
        leaveName();
    return QDialog::eventFilter(watched, event);
}

// Opens the shown section and keeps going while the traveller asks for a section that has no
// movement yet. With a single section there is no list worth coming back to, so the dialog closes
// afterwards.
void MultipleSectionsDialog::openSection()
{
    if (txtSectName->hasFocus() && !leaveName())
        return;
    s_.SwitchSection = 0;
    if (!setUpSection())
        return;
    // The traveller reopens itself on the section a function key moves to;
    // a section whose movement is not yet entered comes back here to be set
    // up first.
    for (;;) {
        if (TheSetupHooks().openTraveller)
            TheSetupHooks().openTraveller(this);
        s_.NewSession = 0;
        // Another round needs both a switch (-1) and a section with no sets. A switch to a section
        // with 6 sets ends the loop, and so does a traveller hook that is not there, since
        // SwitchSection then stays 0.
        if (s_.SwitchSection != -1 || s_.NumSets > 0)
            break;
        s_.SwitchSection = 0;
        syncing_ = true;
        // The row moves before the refresh, which would otherwise load the section listed earlier
        // and set that one up.
        lstSection->setCurrentRow(s_.CurSection - 1);
        syncing_ = false;
        refreshCombineState();  // the tables set up so far, for session 2's limit
        if (!setUpSection())
            return;
    }
    if (s_.CurSection >= 1 && s_.CurSection <= lstSection->count()) {
        syncing_ = true;
        lstSection->setCurrentRow(s_.CurSection - 1);
        syncing_ = false;
    }
    if (s_.NumSections == 1) {
        accept();
        return;
    }
    refreshCombineState();
}

bool MultipleSectionsDialog::setUpSection()
{
    // Cancelled is cleared before the dialog, which sets it on every way out but a completed one,
    // and again after it, so no later test reads an old answer.
    auto setUp = [this]() {
        s_.Cancelled = 0;
        NumberOfTablesDialog dlg(s_, this);
        dlg.exec();
        if (s_.Cancelled) {
            s_.Cancelled = 0;
            return false;
        }
        return true;
    };
    if (s_.NumSets < 1) {
        if (s_.CurSession == 2) {
            // TablesLeft is also what the number-of-tables dialog uses to enable its options in
            // session 2. A result of 1 stops here with a notice; 2 or more goes on.
            s_.TablesLeft = TablesLeft(s_.Sess1Pairs, totalTables_);
            if (s_.TablesLeft < 2) {
                if (App().prompter)
                    App().prompter->message(TablesLeftNotice(s_.TablesLeft), Buttons::OK);
                return false;
            }
        }
        // A section set up here is new: the traveller offers its movement guidance.
        s_.NewSession = -1;
        if (!setUp()) {
            s_.NewSession = 0;
            return false;
        }
        refreshCombineState();
        // The last section of a quali-final's first session set up: its
        // pairs are known before any result is typed.
        if (s_.CurSession == 1) {
            const QString shortfall = QualiFinalShortfall(s_);
            if (!shortfall.isEmpty() && App().prompter)
                App().prompter->message(shortfall, Buttons::OK, Icon::Warning);
        }
    }
    if (s_.NumSets < 1)
        return setUp();
    return true;
}

void MultipleSectionsDialog::insertSection()
{
    listAddedSection(AppendSection(s_));
    // Shows the new section too, once every section's file has been read.
    refreshCombineState();
}

// Moves to the new last row with the signal held back, so the callers decide when the section is
// loaded. The limit is read from s_.NumSections, which has to count the new section by then.
void MultipleSectionsDialog::listAddedSection(const QString &name)
{
    syncing_ = true;
    lstSection->addItem(name);
    lstSection->setCurrentRow(lstSection->count() - 1);
    syncing_ = false;
    if (s_.NumSections >= kMaxSections) {
        cmdInsert->setEnabled(false);
        cmdImport->setEnabled(false);
    }
}

void MultipleSectionsDialog::importSection()
{
    if (!TheSetupHooks().importEcats || s_.NumSections >= kMaxSections)
        return;
    // The import adds the section itself, and only once it has been read
    // whole: a refused or cancelled import leaves the event and its files
    // as they were.
    const int listed = s_.NumSections + 1;
    const QDate date = s_.SessionDate;
    if (TheSetupHooks().importEcats(this, FormatDate(date, "dd/mm/yyyy")) == -1)
        return;
    // An event without a section name of its own is named as an inserted
    // section would be.
    if (s_.SectionName[listed].isEmpty())
        s_.SectionName[listed] = NewSectionName(s_, listed);
    // The imported event becomes the section the list shows; one that could
    // not be saved is not listed, and the section the list shows is read
    // back as its file holds it.
    if (!AdoptImportedSection(s_, listed, date)) {
        if (lstSection->currentRow() >= 0)
            selectSection(lstSection->currentRow());
        return;
    }
    listAddedSection(s_.SectionName[listed]);
    lblSection->setText(SectionDescription(s_));
    refreshCombineState();
}

void MultipleSectionsDialog::deleteSection()
{
    // Without a prompter the question cannot be put, so nothing is deleted.
    if (s_.NumSections < 1 || !App().prompter)
        return;
    if (App().prompter->message("Are you sure you want to delete this section?", Buttons::YesNo, Icon::Question) ==
        Answer::No)
        return;
    const int d = s_.CurSection;
    if (DeleteSection(s_, d) == SectionDeleted::Failed)
        return;
    syncing_ = true;
    // takeItem hands over ownership, so the item is deleted here. The rows are then renamed from
    // the session: with section 2 of 3 gone, the second row shows s_.SectionName[2] as it now
    // stands.
    delete lstSection->takeItem(d - 1);
    for (int c = 1; c <= s_.NumSections && c <= lstSection->count(); ++c)
        lstSection->item(c - 1)->setText(s_.SectionName[c]);
    // Only Back is left usable. Returning here skips refreshCombineState, which could enable
    // Combine again, and leaveName ignores the notice in the name box because it returns early
    // with no sections.
    if (s_.NumSections == 0) {
        lstSection->clear();
        syncing_ = false;
        for (QPushButton *b : {cmdSection, cmdDelete, cmdInsert, cmdImport, cmdCombine})
            b->setEnabled(false);
        txtSectName->setText("No sections remain");
        s_.SessionSetUp[2] = 0;
        return;
    }
    lstSection->setCurrentRow(s_.CurSection - 1);
    syncing_ = false;
    refreshCombineState();
}

void MultipleSectionsDialog::combineSections()
{
    // Each section is selected, filled and saved in turn, so this is finished for all of them
    // before they are combined.
    if (s_.UseEBU) {
        for (int c = 1; c <= s_.NumSections; ++c) {
            SelectSection(s_, c);
            FillEBUNumbers(s_, false);
            SaveResultsFile(s_);
        }
    }
    CombineSections(s_);
    if (s_.UseEBU && !Options().UMSCreate) {
        const QString missing = MissingEBUNumbersText(s_);
        if (!missing.isEmpty() && App().prompter)
            App().prompter->message(missing, Buttons::OK);
    }
    if (SplitTieAtQualifyingLine(s_) && App().prompter)
        App().prompter->message(SplitTieMessage(), Buttons::OK);
    if (s_.CalcOK && TheSetupHooks().openResults)
        TheSetupHooks().openResults(this);
    LoadSection(s_, 1);
    syncing_ = true;
    lstSection->setCurrentRow(0);
    syncing_ = false;
    selectSection(0);
}

// The dialog works on the session itself, so its changes stay after it closes. Without a session
// nothing is shown.
void ShowMultipleSections(QWidget *parent)
{
    if (!App().session)
        return;
    MultipleSectionsDialog dlg(*App().session, parent);
    dlg.exec();
}
