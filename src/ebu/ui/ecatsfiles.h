// The Ecats import started from a window: the three files chosen in the
// desktop's open dialog.
#pragma once

#include <QString>

class QWidget;
class SessionState;

// 0 when the section was imported and saved, -1 when cancelled or failed.
// With a date given the section keeps the session's date, else it takes
// the event file's.
int ImportEcatsFromWindow(SessionState &s, QWidget *parent, const QString &dateGiven = QString());
