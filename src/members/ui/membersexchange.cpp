// The members window's exchange commands: the csv exports and imports, the
// Scorebridge import and the BridgeWebs members list. Each import builds a new
// table first and shows it only when it went through.
#include "core/appcontext.h"
#include "core/codec.h"
#include "core/errorreport.h"
#include "core/outside.h"
#include "core/prompter.h"
#include "core/safefile.h"
#include "members/membersfile.h"
#include "members/memberscsv.h"
#include "members/membershooks.h"
#include "members/ui/memberswindow.h"

#include <QScrollBar>
#include <QTableView>

namespace {
const QString kCRLF = QStringLiteral("\r\n");
const QString kPlace = QStringLiteral("frmMembers");
// The last line of the save question: of the exports, and of the imports
// that replace the whole grid.
const QString kOnlySaved = QStringLiteral("Only saved changes will be exported");
const QString kReplaced = QStringLiteral("Otherwise they will be replaced by the imported list");
}  // namespace

// Returns true when the caller may go on: nothing has changed, the user answered No, or the save
// went through. Cancel gives false. Yes runs Save_Click, which puts its own overwrite question, so
// a No there leaves hasChanges true and ends in false here too.
bool MembersWindow::askSave(const QString &otherwise)
{
    if (!hasChanges())
        return true;
    const Answer a = App().prompter->message("You have made changes." + kCRLF + "Do you want to save them now?" + kCRLF +
                                                 otherwise,
                                             Buttons::YesNoCancel, Icon::Question);
    if (a == Answer::Cancel)
        return false;
    if (a == Answer::Yes) {
        Save_Click();
        // A save refused or failed keeps the changes: what was asked waits.
        if (hasChanges())
            return false;
    }
    return true;
}

// An empty function comes back when ranks are to be left alone: affiliated_ is off, no updater is
// installed, or needEbuMembers is set and the hook for finding the EBU members is absent or
// answers no. The importers are handed the result as it is, empty or not.
std::function<void(MembersTable &, int)> MembersWindow::rankUpdater(bool needEbuMembers) const
{
    const auto &h = TheMembersHooks();
    if (!affiliated_ || !h.updateMemberRanks)
        return {};
    if (needEbuMembers && !(h.ebuMembersFound && h.ebuMembersFound()))
        return {};
    return h.updateMemberRanks;
}

// The exports and the import report hold members' details: their owner's only.
static bool writeExport(const QString &path, const QString &text)
{
    const SaveResult res = SaveFileSafely(path, EncodeText(text), OwnerOnlyPermissions);
    if (!res.ok)
        App().prompter->message("Cannot write the file " + path + kCRLF + res.error, Buttons::OK, Icon::Warning);
    return res.ok;
}

// The text is made from TheMembers(), the saved table, and not from the grid. askSave therefore
// comes first: after a No the export still runs, but without the unsaved edits.
void MembersWindow::mnuExportcsv_Click()
{
    if (!askSave(kOnlySaved))
        return;
    const QString path = chooseSaveFile(this, "Export (*.csv)");
    if (path.isEmpty())
        return;
    const auto &h = TheMembersHooks();
    const QString text = MembersCsvText(TheMembers(), h.rankName ? h.rankName : RankNameLookup());
    if (!writeExport(path, text))
        return;
    if (App().prompter->message("The membership file has been exported to" + kCRLF + path + kCRLF + kCRLF +
                                    "Would you like to view the file now?",
                                Buttons::YesNo) == Answer::Yes)
        App().outside->openFile(path);
}

void MembersWindow::mnuVorn_Click()
{
    if (!askSave(kOnlySaved))
        return;
    const QString path = chooseSaveFile(this, "Export (*.csv)");
    if (path.isEmpty())
        return;
    if (!writeExport(path, PlayerNumbersCsvText(TheMembers())))
        return;
    App().prompter->message("The membership file has been exported to the file:" + kCRLF + path);
}

// Writes the import's report "QV4.txt" and offers to show it.
void MembersWindow::offerImportReport(const QString &text)
{
    Prompter &ask = *App().prompter;
    const QString report = App().dataPath("QV4.txt");
    // The && keeps the order: a report that could not be written has already been told of by
    // writeExport, and the offer to open it is then not made.
    if (writeExport(report, text) &&
        ask.message("Details have been written to the file" + kCRLF + report + kCRLF + kCRLF +
                        "Would you like to view it now?",
                    Buttons::YesNo) == Answer::Yes)
        App().outside->openFile(report);
}

// An empty optional means the read failed and the user has been told, so callers return without a
// message of their own.
static std::optional<QByteArray> readImportFile(const QString &path)
{
    QString error;
    auto bytes = ReadWholeFile(path, &error);
    if (!bytes)
        App().prompter->message("Cannot read this file - " + error);
    return bytes;
}

void MembersWindow::showImported(const MembersImport &import, bool scrollHome)
{
    if (!import.warning.isEmpty())
        App().prompter->message(import.warning, Buttons::OK, Icon::Warning);
    // Rows are only added here: with 40 in the grid and import.rows at 55 it grows to 55, while an
    // import of 30 leaves it at 40. It has to happen before FillMembersGrid puts the table in.
    if (grid_.rowCount() < import.rows)
        grid_.setRowCount(import.rows);
    FillMembersGrid(import.table);
    if (scrollHome) {
        flex->scrollToTop();
        flex->horizontalScrollBar()->setValue(0);
        setCurrentCell(1, 1);
    }
    MembersChanged = true;
}

// The grid is not touched until the file has been read, the replace-or-update question answered
// and the import found ok; each earlier way out leaves it as it was.
void MembersWindow::mnuImportcsv_Click()
{
    Prompter &ask = *App().prompter;
    ask.message("Export a copy of the Membership database to see the format required for Import." + kCRLF + kCRLF +
                "Columns can be in any order but columns Rank and Rankoverride are ignored - " + kCRLF +
                "they are calculated from Rank# and Rankoverride#");
    const QString path = chooseOpenFile(this, "Import (*.csv)");
    if (path.isEmpty())
        return;
    const auto bytes = readImportFile(path);
    if (!bytes)
        return;
    const Answer a = ask.message("Do you wish to remove existing entries?" + kCRLF + kCRLF +
                                     "Yes - all existing entries will be removed" + kCRLF + kCRLF +
                                     "No - entries will be updated" + kCRLF + kCRLF,
                                 Buttons::YesNoCancelDefaultNo);
    if (a == Answer::Cancel)
        return;
    // An update starts from what the grid shows, so rows typed since the
    // last save are updated like the saved ones, never dropped.
    MembersImport import =
        ImportMembersCsv(*bytes, grid_.toTable(rankNamesShown_), a == Answer::Yes, rankUpdater(false));
    if (!import.ok) {
        ask.message(import.message);
        return;
    }
    showImported(import, true);
    if (a == Answer::Yes) {
        // A replacing import offers a report only when there are changes to tell of, while an
        // updating one offers its report in any case and may go on to ask about missing entries.
        if (!import.changes.isEmpty())
            offerImportReport(import.changes + kCRLF);
        return;
    }
    offerImportReport(import.report);
    if (import.missing.isEmpty())
        return;
    if (ask.message("There are " + QString::number(import.missing.size()) +
                        " entries in Talvidor which are not in the imported file" + kCRLF +
                        "Do you want to remove them?",
                    Buttons::YesNoDefaultNo) != Answer::Yes)
        return;
    // The updated list is already on show by now. Removing works on the same import object, which
    // is then shown a second time, so answering No simply leaves the first showing in place.
    RemoveMissingMembers(import);
    import.warning.clear();  // said once already
    showImported(import, true);
}

void MembersWindow::Import_Click()
{
    const QString path = chooseOpenFile(this, "Import (*.csv)");
    if (path.isEmpty())
        return;
    const auto bytes = readImportFile(path);
    if (!bytes)
        return;
    // Asked only once the file has been read, so a failed read does not trouble the user with the
    // save question. A Cancel here leaves the grid untouched.
    if (!askSave(kReplaced))
        return;
    const MembersImport import = ImportScorebridgeCsv(*bytes, rankUpdater(true));
    if (!import.ok) {
        App().prompter->message(import.message);
        return;
    }
    showImported(import, false);
}

void MembersWindow::mnuBWExport_Click()
{
    if (!askSave(kOnlySaved))
        return;
    BWExportNames();
}

void MembersWindow::mnuBWImport_Click()
{
    BWImportNames();
}

void MembersWindow::BWExportNames()
{
    if (TheMembersHooks().showBridgeWebs)
        TheMembersHooks().showBridgeWebs(this, "Export");
}

void MembersWindow::BWImportNames()
{
    if (!TheMembersHooks().showBridgeWebs)
        return;
    QString data = TheMembersHooks().showBridgeWebs(this, "Import");
    // The hook's answer is the list's text, and an empty one ends the command without a question.
    // Unsaved changes are asked about only when there is something to replace them with.
    if (!data.isEmpty() && askSave(kReplaced))
        ImportPlayers(data);
}

void MembersWindow::ImportPlayers(QString &data)
{
    const QString path = App().dataPath("BridgeWebs/BWmembers.csv");
    QString error;
    // A failure to write the copy is reported but does not stop the import, which needs only data
    // and not the file.
    if (!WriteBridgeWebsList(data, path, &error))
        ReportError(kPlace, 75, error + " for file " + path, 2);
    // Read from the downloaded text itself, so that a letter the members file
    // cannot hold is found and named rather than lost without a word.
    const MembersImport import = ImportBridgeWebsCsv((data + kCRLF).toUtf8(), rankUpdater(false));
    if (!import.ok) {
        App().prompter->message(import.message);
        return;
    }
    showImported(import, true);
}
