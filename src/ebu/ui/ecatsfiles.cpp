/*
 * Runs the Ecats import with a callback that offers a proposed path in an open dialog; dismissing
 * the dialog hands the import an empty path.
 */
#include "ebu/ui/ecatsfiles.h"

#include "ebu/ecatsimport.h"

#include <QFileDialog>
#include <QFileInfo>

int ImportEcatsFromWindow(SessionState &s, QWidget *parent, const QString &dateGiven)
{
    return ImportEcats(s, [parent](const QString &proposed) {
        return QFileDialog::getOpenFileName(parent, QString(), proposed,
                                            QStringLiteral("All Files (*.*);;Text Files (*.txt)"),
                                            nullptr, QFileDialog::DontResolveSymlinks);
    }, dateGiven);
}
