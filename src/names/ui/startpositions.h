// The starting positions sheet of a session of a two-session event: for each
// section, the tables with the names of the North-South and the East-West
// pair that start there, centred on the page under its title.
#pragma once

class PrintLayout;
class SessionState;

// Prints every section of the current session (CurSession) on the layout's
// printer, loading each section's file, and ends the job. A sheet taller
// than the page goes on over further pages, each with its columns' headings.
void PrintStartSheet(PrintLayout &layout, SessionState &s);
