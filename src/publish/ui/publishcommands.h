// The publishing commands of the results window and the main window: the
// BridgeWebs export and upload, the upload offered on closing, the HTML
// results page, and e-mail to all members.
#pragma once

#include <QString>
#include <functional>

class QWidget;
class SessionState;

// Writes the information page and the results file, then opens the
// BridgeWebs window in results mode.
void ExportBridgeWebs(SessionState &s, QWidget *parent);
// Offers the upload when the results window closes (once an upload was
// accepted, never again in this run).
void DoBridgeWebs(SessionState &s, QWidget *parent);
// Asks for a file name and writes the HTML results page there.
void SaveHtmlResults(SessionState &s, QWidget *parent);

// The save dialog: title, proposed path and filter; "" when cancelled.
// Tests replace it.
using SaveFileChooser = std::function<QString(QWidget *parent, const QString &title, const QString &proposed,
                                              const QString &filter)>;
SaveFileChooser &TheSaveFileChooser();

// Installs the results window's and the main window's publishing commands.
void InstallPublishHooks();
