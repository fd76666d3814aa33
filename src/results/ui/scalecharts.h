// The printed IMP and VP scales: small boxed charts, one per copy, tiled
// across and down the page, for the tables of a teams match.
#pragma once

#include "engine/impvp.h"

#include <QString>
#include <QStringList>

class PrintLayout;
class QWidget;
class SessionState;

// Prints the IMP scale chart on the job the caller opened with the printer
// dialog: asks for the number of copies (one per table suggested); an empty
// answer cancels the job. Always ends or cancels the job. False when the job
// was printed and did not reach the printer (a job called off or of no copies
// is no failure).
bool PrintImpScale(const SessionState &s, PrintLayout &layout);
// The "IMP scale" commands: the printer dialog, then PrintImpScale.
void PrintImpScaleCommand(const SessionState &s, QWidget *owner);
// The traveller's "Print VP scale": the number of boards and of copies, the
// printer dialog, then the charts of the VP scale for matches of that length.
void PrintVPScaleCommand(SessionState &s, QWidget *owner);

// Installs the traveller's "Print" entries (IMP scale, VP scale) on the
// session in App().
void InstallScaleChartHooks();

// The four texts of row n (0 to 24) of the IMP chart: lower bound, " - " (or
// " + " on the last row), upper bound (none on the last row) and n.
QStringList ImpChartRow(const ImpThresholds &t, int n);
// The thresholds the chart prints: those in use under "Add then IMP", else
// the standard ones.
ImpThresholds ImpChartThresholds(const SessionState &s);
// The IMP texts of the 11 bands of the VP chart (index 1 to 11; 0 unused).
QStringList VPChartBands(const VPThresholds &t);
