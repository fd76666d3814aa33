// Typing rules of the name boxes: capitals, refused characters, the number a
// box reads and the split of a name.
#include "names/nametyping.h"

#include <gtest/gtest.h>

// The expected text shows what starts a capital: the beginning of the name, a blank, a full stop
// and a hyphen. An apostrophe does not, so "o'brien" becomes "O'brien", and capitals already typed
// stay, as in "McDONALD".
TEST(NameTyping, CapitalisesTheFirstLetterAndAfterBlankStopAndHyphen)
{
    struct Case {
        const char16_t *typed;
        const char16_t *shown;
    };
    const Case cases[] = {
        {u"jean-luc o'brien", u"Jean-Luc O'brien"},
        {u"peter lloyd", u"Peter Lloyd"},
        {u"j.r. smith", u"J.R. Smith"},
        {u"McDONALD", u"McDONALD"},
        {u"anne-marie  le bon", u"Anne-Marie  Le Bon"},
        {u"peter#", u"Peter"},          // "#" toggles autofill, never written
        {u"o\"neil", u"Oneil"},         // a double quote is refused
        {u"éric dupré", u"Éric Dupré"},
        {u"søren østergaard", u"Søren Østergaard"},
        {u"straße", u"Straße"},
        {u"µ", u"µ"},  // its capital is not in the code page
    };
    for (const Case &c : cases)
        EXPECT_EQ(CapitaliseAsTyped(QString::fromUtf16(c.typed)), QString::fromUtf16(c.shown))
            << QString::fromUtf16(c.typed).toStdString();
}

TEST(NameTyping, WhatEachCharacterDoes)
{
    // The flag for a pending capital is passed by reference and carries over from one call to the
    // next, so the order of the calls below matters.
    bool cap = false;
    EXPECT_EQ(TypeNameCharacter('#', false, cap).action, TypedAction::ToggleAutofill);
    EXPECT_EQ(TypeNameCharacter('"', false, cap).action, TypedAction::Beep);
    EXPECT_EQ(TypeNameCharacter('\r', false, cap).action, TypedAction::Swallow);
    // Windows-1252 holds the euro sign and Œ, not Polish Ł or Greek letters.
    EXPECT_EQ(TypeNameCharacter(QChar(0x20AC), false, cap).action, TypedAction::Accept);
    EXPECT_EQ(TypeNameCharacter(QChar(0x0152), false, cap).action, TypedAction::Accept);
    EXPECT_EQ(TypeNameCharacter(QChar(0x0141), false, cap).action, TypedAction::NotInCodePage);
    EXPECT_EQ(TypeNameCharacter(QChar(0x03B1), false, cap).action, TypedAction::NotInCodePage);
    EXPECT_EQ(TypeNameCharacter('?', false, cap).action, TypedAction::Accept);
    // Enter clears the capital pending after a blank.
    cap = false;
    TypeNameCharacter(' ', false, cap);
    EXPECT_TRUE(cap);
    TypeNameCharacter('\r', false, cap);
    EXPECT_FALSE(cap);
    // A flag left standing by the blank would have turned this into "A".
    EXPECT_EQ(TypeNameCharacter('a', false, cap).ch, QChar('a'));
}

TEST(NameTyping, PastedTextLosesWhatABoxRefuses)
{
    // Takes the first character refused, here the Ł, although the two double quotes are dropped
    // from the same text as well.
    QChar first;
    EXPECT_EQ(WithoutRefusedCharacters(QString::fromUtf16(u"Łukasz \"Luke\" Nowak"), &first),
              QStringLiteral("ukasz Luke Nowak"));
    EXPECT_EQ(first, QChar(0x0141));
    EXPECT_EQ(WithoutRefusedCharacters(QString::fromUtf16(u"Zoë O'Hara, Jr")), QString::fromUtf16(u"Zoë O'Hara, Jr"));
    EXPECT_TRUE(CodePageRefusal(QChar(0x0141)).contains(QChar(0x0141)));
    // Control characters, DEL among them, have no place in a name.
    for (const char16_t control : {u'\x01', u'\t', u'\x1f', u'\x7f', u'\x81', u'\x9f'}) {
        // Reset on each pass, so that the character found on the pass before cannot satisfy the
        // check.
        first = QChar();
        EXPECT_EQ(WithoutRefusedCharacters(QString("Ann") + QChar(control) + " Lee", &first), "Ann Lee")
            << int(control);
        // The check goes by the Unicode character: U+009F is a control character, although byte
        // 0x9F in Windows-1252 is Ÿ.
        EXPECT_EQ(first, QChar(control));
    }
}

// Leading blanks are passed over and reading stops at the first character that is no digit, so "12
// Lloyd" gives 12. Text without a leading number gives 0, and so does a lone "-".
TEST(NameTyping, NumberIsTheLeadingNumber)
{
    EXPECT_EQ(NameNumber("12 Lloyd"), 12);
    EXPECT_EQ(NameNumber("Lloyd"), 0);
    EXPECT_EQ(NameNumber("  3"), 3);
    EXPECT_EQ(NameNumber("5000"), 5000);
    EXPECT_EQ(NameNumber("123456"), 123456);
    EXPECT_EQ(NameNumber(""), 0);
    EXPECT_EQ(NameNumber("88888888"), 88888888);
    EXPECT_EQ(NameNumber("-"), 0);
}

// Both parts must hold something: "Lloyd " would leave an empty surname and " Lloyd" an empty
// first name, so both fail.
TEST(NameTyping, SplitsAtTheLastBlank)
{
    struct Case {
        const char *name;
        bool ok;
        const char *first;
        const char *surname;
    };
    const Case cases[] = {
        {"Anna Jo Lloyd", true, "Anna Jo", "Lloyd"},
        {"Peter Lloyd", true, "Peter", "Lloyd"},
        {"Lloyd", false, "", ""},
        {"Lloyd ", false, "", ""},
        {" Lloyd", false, "", ""},
        {"", false, "", ""},
    };
    for (const Case &c : cases) {
        // Fresh strings for each case, so the empty values expected after a failed split show that
        // nothing was written to them.
        QString first, surname;
        EXPECT_EQ(SplitName(c.name, first, surname), c.ok) << c.name;
        EXPECT_EQ(first, c.first) << c.name;
        EXPECT_EQ(surname, c.surname) << c.name;
    }
}
