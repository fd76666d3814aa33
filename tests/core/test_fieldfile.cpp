// The comma-field line format and the code page.
#include "core/codec.h"
#include "core/fieldfile.h"

#include <gtest/gtest.h>

// Checks that the writer and the reader agree on one text form: quoted text, bare numbers, nothing
// for an empty item, and marks around null and dates. The reader hands out items in file order and
// keeps a failure for errorNumber() instead of throwing.
TEST(FieldFile, WritesEveryKindOfItem)
{
    FieldWriter w;
    w.line({Value("1.0")});
    w.line({Value(3), Value(-1), Value(0.5), Value(), Value::null(), Value(QDate(2024, 5, 14)), Value("a,b")});
    w.raw("Title, with comma");
    w.line({Value()});
    EXPECT_EQ(w.text(), "\"1.0\"\r\n3,-1,0.5,,#NULL#,#2024-05-14#,\"a,b\"\r\nTitle, with comma\r\n\r\n");
}

// The blank line counts as one empty item before the 7. Reaching the end is no error; only the
// read after it is.
TEST(FieldFile, ReadsItemsAcrossLineEnds)
{
    FieldReader r(QString("\"1.0\"\r\n3,-1,0.5,,#NULL#,#2024-05-14#,\"a,b\"\r\nTitle, with comma\r\n\r\n7\r\n"));
    EXPECT_EQ(r.nextText(), "1.0");
    EXPECT_EQ(r.nextInt16(), 3);
    EXPECT_EQ(r.nextInt16(), -1);
    EXPECT_DOUBLE_EQ(r.nextNumber(), 0.5);
    EXPECT_TRUE(r.next().isEmpty());
    EXPECT_TRUE(r.next().isNull());
    EXPECT_EQ(r.next().toDate(), QDate(2024, 5, 14));
    EXPECT_EQ(r.nextText(), "a,b");
    EXPECT_EQ(r.rawLine(), "Title, with comma");
    EXPECT_TRUE(r.next().isEmpty());
    EXPECT_EQ(r.nextInt16(), 7);
    EXPECT_TRUE(r.atEnd());
    EXPECT_TRUE(r.ok());
    r.next();
    EXPECT_EQ(r.errorNumber(), FieldErrors::InputPastEnd);
}

TEST(FieldFile, BadNumbersFail)
{
    FieldReader r(QString("abc,40000\r\n"));
    r.nextInt16();
    EXPECT_EQ(r.errorNumber(), FieldErrors::TypeMismatch);
    // A fresh reader, as the first already holds an error. 40000 is above 32767, the 16-bit limit.
    FieldReader r2(QString("40000\r\n"));
    r2.nextInt16();
    EXPECT_EQ(r2.errorNumber(), FieldErrors::Overflow);
}

TEST(Codec, RoundTripsEveryByte)
{
    QByteArray all;
    for (int i = 0; i < 256; ++i)
        all.append(static_cast<char>(i));
    EXPECT_EQ(EncodeText(DecodeText(all)), all);
    EXPECT_EQ(DecodeText(QByteArray("\x80\x93\xE9")), QString::fromUtf8("€“é"));
    // A character outside the code page becomes "?".
    EXPECT_EQ(EncodeText(QString::fromUtf8("♠")), QByteArray("?"));
}
