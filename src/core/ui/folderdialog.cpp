/*
 * Runs a modal directory picker that opens at the desktop and hands back one cleaned path, or an
 * empty string when nothing was accepted.
 */
#include "core/ui/folderdialog.h"

#include <QDir>
#include <QFileDialog>
#include <QStandardPaths>

QString BrowseForFolder(QWidget *parent)
{
    QFileDialog dlg(parent, QStringLiteral("Choose a folder"),
                    QStandardPaths::writableLocation(QStandardPaths::DesktopLocation));
    dlg.setObjectName("dlgBrowseFolder");
    dlg.setFileMode(QFileDialog::Directory);
    dlg.setOption(QFileDialog::ShowDirsOnly, true);
    dlg.setOption(QFileDialog::DontUseNativeDialog, true);
    if (dlg.exec() != QDialog::Accepted || dlg.selectedFiles().isEmpty())
        return {};
    QString path = QDir::cleanPath(dlg.selectedFiles().first());
    // The length test keeps the root "/" from being chopped to nothing.
    if (path.size() > 1 && path.endsWith('/'))
        path.chop(1);
    return path;
}
