/*
 * Converts between Unicode text and Windows-1252 bytes, one byte for each UTF-16 unit, and decodes
 * UTF-8 separately. The kHigh table serves both directions: decoding indexes it by byte, encoding
 * searches it through ByteOf. The checks and the "?" replacement all rest on the -1 from ByteOf,
 * so they agree on which characters are lost.
 */
#include "core/codec.h"

#include <QStringDecoder>

// 0x80..0x9F of Windows-1252; the five unassigned bytes keep their C1 code.
static const char16_t kHigh[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

QString DecodeText(const QByteArray &bytes)
{
    QString out;
    out.resize(bytes.size());
    QChar *d = out.data();
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        auto b = static_cast<unsigned char>(bytes[i]);
        d[i] = (b >= 0x80 && b <= 0x9F) ? QChar(kHigh[b - 0x80]) : QChar(b);
    }
    return out;
}

// The byte of the code page for a character; -1 when the code page lacks it.
static int ByteOf(char16_t c)
{
    // These codes equal their bytes. The rest must be in the table: U+20AC is entry 0 and gives
    // 0x80, while U+0085 is absent and gives -1.
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF))
        return c;
    for (int k = 0; k < 32; ++k)
        if (kHigh[k] == c)
            return 0x80 + k;
    return -1;
}

QByteArray EncodeText(const QString &text)
{
    QByteArray out;
    out.resize(text.size());
    char *d = out.data();
    for (qsizetype i = 0; i < text.size(); ++i) {
        const int b = ByteOf(text[i].unicode());
        d[i] = static_cast<char>(b < 0 ? '?' : b);
    }
    return out;
}

bool CodePageHolds(QChar c)
{
    return ByteOf(c.unicode()) >= 0;
}

qsizetype FirstCharacterNotHeld(const QString &text)
{
    for (qsizetype i = 0; i < text.size(); ++i)
        if (ByteOf(text[i].unicode()) < 0)
            return i;
    return -1;
}

QString TextAsKept(const QString &text)
{
    qsizetype i = FirstCharacterNotHeld(text);
    if (i < 0)
        return text;
    // The copy is made only when something is lost, and the scan goes on from the first such
    // character.
    QString out = text;
    for (; i < out.size(); ++i)
        if (ByteOf(out[i].unicode()) < 0)
            out[i] = QLatin1Char('?');
    return out;
}

QString DecodeUtf8(QByteArrayView bytes)
{
    // QString::fromUtf8 drops a U+FEFF that begins the bytes.
    QStringDecoder utf8(QStringDecoder::Utf8,
                        QStringDecoder::Flag::Stateless | QStringDecoder::Flag::ConvertInitialBom);
    return utf8.decode(bytes);
}
