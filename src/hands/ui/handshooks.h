// Installs the hand-record services the engine, the set-up, the traveller and
// the terminals call: reopening HandFile, the suspicious-scores report, the
// offer of pre-dealt hands, the trick check and the hand record of one board,
// the "Dealt hands" commands, and the deals of the section for the
// terminals' database.
#pragma once

class QWidget;
class SessionState;

void InstallHandsHooks();

// The "Print hand records" command of the traveller and the terminal session
// window: the print window while hand records are loaded, otherwise the
// message "Please select the hand records first".
void ShowPrintHandRecords(QWidget *parent, SessionState &s);
