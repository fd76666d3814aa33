// Fills a session window's master-point scale, charge-rate and qualifying-
// tables lists (cmbScale, cmbP2PChargeRates, cmbQF) for its event category.
#pragma once

class QWidget;
class SessionState;

// Selecting the lines raises the lists' own handlers, as a click would.
void SetP2PCombos(bool reset, QWidget *window, int userType, SessionState &s);
