// The keyed stream scrambler (RC4-compatible): turns a text into a text of the
// same length and back again with the same call. It keeps passwords out of
// plain sight in the settings store and in the session lock file; it is not
// encryption that would stand up to an attacker who has the program.
#pragma once

#include <QByteArray>
#include <QString>

// Scrambles or unscrambles bytes; an empty key or empty data gives empty bytes.
// Only the first 256 bytes of the key count.
QByteArray Scramble(const QByteArray &data, const QByteArray &key);

// The same on texts: characters become bytes through the program's code page
// (Windows-1252), so every one of the 256 byte values maps to its own character
// and scrambling twice gives the text back exactly.
QString ScrambleText(const QString &text, const QString &key);

// The two fixed key words, build settings of the program: the first (mixed
// case) scrambles the session lock file, the second (lower case) the passwords
// kept in the settings store.
QString KeyWord1();
QString KeyWord2();

// A stored password begins with this marker.
inline const QString StoredPasswordMarker = QStringLiteral("||*||");

// The stored form of a password: the marker followed by the password
// scrambled with key word 2 (the marker alone for an empty password).
QString StoredPassword(const QString &password);
// Reads a stored password back; a value without the marker gives "".
QString UnscrambleSetting(const QString &value);
