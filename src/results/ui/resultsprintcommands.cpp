// The results window's printing: the print menu, which shows the printer
// dialog and remembers the orientation chosen for each entry, and the buttons
// that print at once on the current printer.
#include "core/appcontext.h"
#include "core/prompter.h"
#include "core/settingsstore.h"
#include "engine/sessionstate.h"
#include "platform/printlayout.h"
#include "results/ui/resultssummaryprint.h"
#include "results/ui/resultswindow.h"
#include "results/ui/scalecharts.h"
#include "results/ui/teamresultsprint.h"
#include "results/ui/travellersprint.h"

#include <QAction>
#include <QPushButton>
#include <QTableWidget>

namespace {

// A job that never reached the printer is said so, not passed over, and only
// once: a file that could not be written was told already with its cause.
void Confirm(const PrintLayout &layout, bool sent)
{
    if (!sent && !layout.failureTold())
        App().prompter->message(QStringLiteral("The printer could not be used - nothing was printed"));
}

// Opens the job on the current printer; a printer that cannot be used is
// said so, a printout the user called off (a file not to be replaced) is not.
bool OnCurrentPrinter(PrintLayout &layout, QWidget *owner)
{
    if (layout.UseCurrentPrinter(owner))
        return true;
    if (!layout.declined())
        Confirm(layout, false);
    return false;
}

}  // namespace

void ResultsWindow::wirePrinting()
{
    for (int i = 0; i < static_cast<int>(mnuPrint.size()); ++i)
        connect(mnuPrint[i], &QAction::triggered, this, [this, i] { mnuPrintClick(i); });
    connect(cmdTravel, &QPushButton::clicked, this, [this] { cmdTravelClick(); });
    for (int i = 0; i < 2; ++i)
        connect(cmdResults[i], &QPushButton::clicked, this, [this, i] { cmdResultsClick(i); });
    connect(cmdGrand, &QPushButton::clicked, this, [this] { cmdGrandClick(); });
}

void ResultsWindow::mnuPrintClick(int index)
{
    PrintLayout &layout = ModPrint();
    if (!layout.ChoosePrinter(this))
        return;
    const bool landscape = layout.printer()->orientation() == PageOrientation::Landscape;
    SaveSetting(OldAppName, QStringLiteral("TeamsOrient"), QString::number(index),
                landscape ? QStringLiteral("2") : QStringLiteral("1"));
    switch (index) {
    case 0:
        Confirm(layout, PrintResultsSummary(s_, layout, [this](const QString &t) { ShowPrintStatus(t); }));
        Flex->setFocus();
        break;
    case 1:
    case 2:
        Confirm(layout, PrintTeamResults(s_, layout, index));
        break;
    case 3:
        Confirm(layout, PrintTravellers(s_, layout, [this](const QString &t) { ShowPrintStatus(t); }));
        break;
    default:
        Confirm(layout, PrintImpScale(s_, layout));
        break;
    }
}

void ResultsWindow::cmdTravelClick()
{
    PrintLayout &layout = ModPrint();
    if (OnCurrentPrinter(layout, this))
        Confirm(layout, PrintTravellers(s_, layout, [this](const QString &t) { ShowPrintStatus(t); }));
}

void ResultsWindow::cmdResultsClick(int index)
{
    PrintLayout &layout = ModPrint();
    if (OnCurrentPrinter(layout, this))
        Confirm(layout, PrintTeamResults(s_, layout, index + 1));
}

void ResultsWindow::cmdGrandClick()
{
    PrintLayout &layout = ModPrint();
    if (OnCurrentPrinter(layout, this))
        Confirm(layout, PrintResultsSummary(s_, layout, [this](const QString &t) { ShowPrintStatus(t); }));
    Flex->setFocus();
}
