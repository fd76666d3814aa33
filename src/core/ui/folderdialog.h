// Choosing a folder.
#pragma once

#include <QString>

class QWidget;

// Asks for a folder, starting at the desktop, titled "Choose a folder". The
// chosen folder's path without a trailing separator (except for the root),
// or "" when the user cancelled.
QString BrowseForFolder(QWidget *parent = nullptr);
