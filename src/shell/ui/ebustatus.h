// The EBU reference files of an affiliated club: which are present, how old
// they are, whether the EBU site has newer copies, and the start-up step that
// shows their status, offers a download and reads them.
#pragma once

#include "ebu/ebufiles.h"

#include <QDateTime>
#include <QString>
#include <functional>
#include <optional>

// label & " database - " & status ("up-to-date", "update available", "found",
// "not found"); sets EBUUpdatesAvailable for an update.
QString EBUFileStatusText(EBUFileInfo &record, const QString &label);

// The start-up step for an affiliated club. `addLine` writes a progress line;
// `connectedEarlier` says whether the program update's check of this start-up
// found a connection. Ends the program when files are missing and the user
// will not go on.
void RunEbuFileStep(const std::function<void(const QString &)> &addLine, bool connectedEarlier);

