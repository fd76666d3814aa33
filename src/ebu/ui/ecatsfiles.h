// The Ecats import started from a window: the three files chosen in the
// desktop's open dialog.
#pragma once

class QWidget;
class SessionState;

// 0 when the section was imported and saved, -1 when cancelled or failed.
int ImportEcatsFromWindow(SessionState &s, QWidget *parent);
