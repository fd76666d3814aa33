// The update information file ("version.txt", fetched as the web folder's
// "ostwynversion.txt"): the offered version's three parts, then lines of
// notes about it.
#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

struct UpdateInformation {
    bool found = false;     // false: the file held no version at all
    QStringList parts;      // the three parts as written
    QList<int> version;     // their numeric values
    QString notes;          // each note line after a CR LF
};

UpdateInformation ReadUpdateInformation(const QByteArray &bytes);
