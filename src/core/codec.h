// The one codec of the program: text files are Windows-1252, so clubs' files
// and the peers' files are read and written unchanged.
#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

QString DecodeText(const QByteArray &bytes);
// Characters the code page lacks become "?".
QByteArray EncodeText(const QString &text);
// True when the code page holds the character, so a file keeps it as it is.
bool CodePageHolds(QChar c);
// The first character of the text that the code page lacks; -1 when it holds them all.
qsizetype FirstCharacterNotHeld(const QString &text);
// The text as a file keeps it: each character the code page lacks is "?".
QString TextAsKept(const QString &text);

// UTF-8 text (a settings value, an exported value) with every U+FEFF kept,
// also one that begins it: a byte-order mark belongs only at the start of a
// whole file, and the readers of such files take it off there themselves.
QString DecodeUtf8(QByteArrayView bytes);
