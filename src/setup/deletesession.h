// Deleting a stored session: every results file of its date (all sections,
// the combined sections, both sessions of a two-session event) and its
// terminals databases, with their log files, go to the desktop trash, so
// the director can restore them. Handicap files stay.
#pragma once

#include <QDate>
#include <QString>
#include <QStringList>

class SessionState;

struct SessionFilesToDelete {
    QString folder;     // the year folder, ending in a separator
    QStringList names;  // results files by name, then terminals databases
};

SessionFilesToDelete ListSessionFiles(const QDate &date);

// Sends each file to the trash; a file that will not go is offered again
// ("Do you wish to try again?") until the director skips it, and one the
// trash cannot take is deleted outright when the director agrees. A
// terminals database takes its log files ("-wal", "-shm") with it, wherever
// it goes. The number of listed files gone.
int SendSessionFilesToTrash(const SessionFilesToDelete &files);
