/*
 * Writes the files for publishing and starts the upload. ExportBridgeWebs hands the file paths and
 * the mode to BridgeWebsWindow through TheBridgeWebs(), so they must be set before the window is
 * constructed; DoBridgeWebs asks the user first and then takes the same path. SaveHtmlResults
 * stands apart and writes one page where the user chooses. InstallPublishHooks connects all three
 * to the results hooks.
 */
#include "publish/ui/publishcommands.h"

#include "core/appcontext.h"
#include "core/prompter.h"
#include "core/settingsstore.h"
#include "core/textutil.h"
#include "engine/sessionstate.h"
#include "publish/bridgewebs.h"
#include "publish/bwresults.h"
#include "publish/htmlcells.h"
#include "publish/htmlpages.h"
#include "publish/ui/bridgewebswindow.h"
#include "results/resultshooks.h"

#include <QFileDialog>
#include <QFileInfo>

// Returned by reference, so assigning to the result changes the dialog for all later calls.
SaveFileChooser &TheSaveFileChooser()
{
    static SaveFileChooser chooser = [](QWidget *parent, const QString &title, const QString &proposed,
                                        const QString &filter) {
        return QFileDialog::getSaveFileName(parent, title, proposed, filter);
    };
    return chooser;
}

void ExportBridgeWebs(SessionState &s, QWidget *parent)
{
    auto &bw = TheBridgeWebs();
    const BWNames names = BridgeWebsNames(s, App().appFolder);
    bw.BWResultsName = names.BWResultsName;
    bw.BWResultsPath = names.BWResultsPath;
    bw.BWInfoName = names.BWInfoName;
    bw.BWInfoPath = names.BWInfoPath;
    HtmlPage info;
    for (const QString &line : BWInformationPage(s))
        info.line(line);
    // The results file is tried only once the information page is saved, so the message shows the
    // first failure, and no window opens unless both files were written.
    QString error = SaveBridgeWebsFile(bw.BWInfoPath, info.bytes());
    if (error.isEmpty())
        error = SaveBridgeWebsFile(bw.BWResultsPath,
                                   BridgeWebsResultsCsv(s, Options().ClubName, App().programVersion));
    if (!error.isEmpty()) {
        App().prompter->message(error);
        return;
    }
    bw.BWMode = QStringLiteral("Results");
    BridgeWebsWindow window(s, parent);
    window.exec();
}

void DoBridgeWebs(SessionState &s, QWidget *parent)
{
    if (Options().BridgeWebsPrompt == 0 || TheBridgeWebs().Uploaded[1])
        return;
    if (App().prompter->message(QStringLiteral("Do you want to upload the results to BridgeWebs?"), Buttons::YesNo) ==
        Answer::No)
        return;
    App().prompter->message("Note that the " + s.ScoreMethod + " scores will appear on the first BridgeWebs page" +
                            "\r\nYou then click on \"Information\" to see the teams results");
    ExportBridgeWebs(s, parent);
}

void SaveHtmlResults(SessionState &s, QWidget *parent)
{
    QString folder = GetSetting(AppName(), "Web", "Folder",
                                App().resFolder + FormatDate(s.SessionDate, QStringLiteral("yyyy")) + "/");
    // The stored folder may lack the final slash, and the file name is simply appended.
    if (!folder.endsWith('/'))
        folder += '/';
    const QString proposed = folder + FormatDate(s.SessionDate, QStringLiteral("yymmdd")) + "tr.htm";
    const QString path = TheSaveFileChooser()(parent, QStringLiteral("Choose filename for results (html format)"),
                                              proposed, QStringLiteral("Html (*.htm)"));
    if (path.isEmpty())
        return;
    // Remembered before the page is written, so the choice is kept even if the save fails.
    SaveSetting(AppName(), "Web", "Folder", QFileInfo(path).absolutePath() + "/");
    HtmlPage page;
    for (const QString &line : HtmlResultsPage(s))
        page.line(line);
    const QString error = SaveBridgeWebsFile(path, page.bytes());
    if (!error.isEmpty())
        App().prompter->message(error);
}

void InstallPublishHooks()
{
    // The session is looked up at each call, not at installation, so a hook follows the current
    // session and does nothing when there is none.
    auto session = [](auto command) {
        return [command](QWidget *parent) {
            if (App().session)
                command(*App().session, parent);
        };
    };
    TheResultsHooks().uploadResults = session(DoBridgeWebs);
    TheResultsHooks().exportBridgeWebs = session(ExportBridgeWebs);
    TheResultsHooks().webResults = session(SaveHtmlResults);
}
