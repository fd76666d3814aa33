// Installs the hand-record services the engine, the set-up and the traveller
// call: reopening HandFile, the suspicious-scores report, the offer of
// pre-dealt hands and the trick check of one board.
#pragma once

class QWidget;
class SessionState;

void InstallHandsHooks();

// The traveller's "Print hand records": the print window over the given parent.
void ShowPrintHandRecords(QWidget *parent, SessionState &s);
