// The one codec of the program: text files are Windows-1252, so clubs' files
// and the peers' files are read and written unchanged.
#pragma once

#include <QByteArray>
#include <QString>

QString DecodeText(const QByteArray &bytes);
// Characters the code page lacks become "?".
QByteArray EncodeText(const QString &text);
