/*
 * Scrambles bytes by XOR with a stream of bytes drawn from the key, and wraps this for texts and
 * stored passwords. Each call rebuilds its state from the key and keeps nothing afterwards, which
 * is why the same call also unscrambles.
 */
#include "core/scrambler.h"

#include "core/codec.h"

#include <array>
#include <utility>

// The key words are build settings; a value stored under one key word can
// only be read back with the same one, so they never change between versions.
#ifndef TALVIDOR_KEY_WORD_1
#define TALVIDOR_KEY_WORD_1 "VarKol"
#endif
#ifndef TALVIDOR_KEY_WORD_2
#define TALVIDOR_KEY_WORD_2 "sindre"
#endif

QByteArray Scramble(const QByteArray &data, const QByteArray &keyIn)
{
    if (data.isEmpty() || keyIn.isEmpty())
        return {};
    const QByteArray key = keyIn.left(256);
    std::array<unsigned char, 256> s;
    for (int n = 0; n < 256; ++n)
        s[n] = static_cast<unsigned char>(n);
    int j = 0;
    // Mixes the key into the table by swaps alone, so it stays a permutation of 0 to 255. A short
    // key is repeated.
    for (int i = 0; i < 256; ++i) {
        j = (j + s[i] + static_cast<unsigned char>(key[i % key.size()])) & 0xFF;
        std::swap(s[i], s[j]);
    }
    QByteArray out(data.size(), '\0');
    int i = 0;
    j = 0;
    for (qsizetype k = 0; k < data.size(); ++k) {
        i = (i + 1) & 0xFF;
        j = (j + s[i]) & 0xFF;
        std::swap(s[i], s[j]);
        // The stream byte is picked after the swap; changing that order would make values already
        // stored unreadable.
        out[k] = static_cast<char>(static_cast<unsigned char>(data[k]) ^ s[(s[i] + s[j]) & 0xFF]);
    }
    return out;
}

QString ScrambleText(const QString &text, const QString &key)
{
    if (text.isEmpty() || key.isEmpty())
        return {};
    return DecodeText(Scramble(EncodeText(text), EncodeText(key.left(256))));
}

QString KeyWord1() { return QStringLiteral(TALVIDOR_KEY_WORD_1); }
QString KeyWord2() { return QStringLiteral(TALVIDOR_KEY_WORD_2); }

QString StoredPassword(const QString &password)
{
    // The marker is added after scrambling, so UnscrambleSetting can recognise it without the key.
    return StoredPasswordMarker + ScrambleText(password, KeyWord2());
}

QString UnscrambleSetting(const QString &value)
{
    if (!value.startsWith(StoredPasswordMarker))
        return {};
    return ScrambleText(value.mid(StoredPasswordMarker.size()), KeyWord2());
}
