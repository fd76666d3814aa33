// The stream scrambler and the stored-password form.
#include "core/codec.h"
#include "core/scrambler.h"

#include <gtest/gtest.h>

// Pins down the scrambler on bytes (Scramble) and on text (ScrambleText), then the password form
// built by StoredPassword and read by UnscrambleSetting. Scrambling is its own inverse, so one
// call serves both ways. The tests share no state and can run in any order.
struct ScrambleCase {
    const char *key;
    const char *text;
    QByteArray expected;
};

TEST(Scrambler, MatchesTheKnownStreams)
{
    // Published RC4 test vectors, so a change that still undoes itself but yields another stream
    // fails here.
    const ScrambleCase cases[] = {
        {"Key", "Plaintext", QByteArray::fromHex("BBF316E8D940AF0AD3")},
        {"Wiki", "pedia", QByteArray::fromHex("1021BF0420")},
        {"Secret", "Attack at dawn", QByteArray::fromHex("459448701A190F4FA514250A38D4")},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(Scramble(QByteArray(c.text), QByteArray(c.key)), c.expected) << c.key;
        // The text form must encode to the very bytes the byte form gives.
        EXPECT_EQ(EncodeText(ScrambleText(QString::fromLatin1(c.text), QString::fromLatin1(c.key))), c.expected);
    }
}

TEST(Scrambler, UndoesItselfForEveryByte)
{
    QString all;
    for (int i = 0; i < 256; ++i)
        all += DecodeText(QByteArray(1, static_cast<char>(i)));
    // The 300-letter key covers one longer than the 256 characters that count.
    for (const QString &key : {QString("k"), KeyWord1(), KeyWord2(), QString(300, 'z')}) {
        QString once = ScrambleText(all, key);
        EXPECT_EQ(once.size(), all.size());
        EXPECT_NE(once, all);
        EXPECT_EQ(ScrambleText(once, key), all);
    }
    EXPECT_EQ(ScrambleText("abc", "key").size(), 3);
}

TEST(Scrambler, EmptyKeyOrTextGivesNothing)
{
    EXPECT_EQ(ScrambleText("anything", ""), "");
    EXPECT_EQ(ScrambleText("", "key"), "");
    // An empty key yields nothing, not the text unchanged.
    EXPECT_TRUE(Scramble("data", {}).isEmpty());
}

TEST(Scrambler, OnlyTheFirst256KeyCharactersCount)
{
    QString key;
    for (int i = 0; i < 256; ++i)
        key += QChar('a' + i % 26);
    EXPECT_EQ(ScrambleText("some text", key + "tail"), ScrambleText("some text", key));
    // Swapping the first character keeps the length at 256, so only the content differs.
    EXPECT_NE(ScrambleText("some text", "!" + key.mid(1)), ScrambleText("some text", key));
}

TEST(Scrambler, KeyWordsAreSixLetters)
{
    EXPECT_EQ(KeyWord1().size(), 6);
    EXPECT_EQ(KeyWord2().size(), 6);
    EXPECT_NE(KeyWord1().toLower(), KeyWord1());
    EXPECT_NE(KeyWord1().toUpper(), KeyWord1());
    EXPECT_EQ(KeyWord2().toLower(), KeyWord2());
}

TEST(Scrambler, StoredPasswords)
{
    EXPECT_EQ(StoredPassword(""), "||*||");
    EXPECT_EQ(UnscrambleSetting("||*||"), "");
    // Without the mark a value reads as empty, not as itself.
    EXPECT_EQ(UnscrambleSetting("plain"), "");
    EXPECT_EQ(UnscrambleSetting(""), "");
    for (const QString &pw : {QString("secret"), QString("a\"b,c"), QString::fromUtf8("pässwörd")}) {
        QString stored = StoredPassword(pw);
        EXPECT_TRUE(stored.startsWith("||*||"));
        // Five for the mark, then one per character: "secret" gives 11.
        EXPECT_EQ(stored.size(), 5 + pw.size());
        EXPECT_EQ(UnscrambleSetting(stored), pw);
    }
}
