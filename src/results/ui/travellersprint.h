// The printed travellers: every board's traveller as scored, several side by
// side across the page and as many rows of them as fit, under a heading with
// the club, the session, its section and date.
#pragma once

#include "platform/printsurface.h"

#include <QString>
#include <functional>

class PrintLayout;
class SessionState;

// The progress line of the results window ("" hides it).
using PrintStatus = std::function<void(const QString &)>;

// The orientation the travellers print in: the one last chosen for them in
// the print menu's printer dialog, portrait when none was.
PageOrientation StoredTravellerOrientation();

// Prints every board's traveller on the job open in `layout` and ends it;
// false when the job did not reach the printer.
bool PrintTravellers(const SessionState &s, PrintLayout &layout, const PrintStatus &status);
