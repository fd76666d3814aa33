/*
 * SetListScroll returns 0 for an empty list, otherwise the longest line's width in the list's own
 * font plus 10.
 */
#include "core/ui/listscroll.h"

#include <QFontMetrics>
#include <QListWidget>
#include <gtest/gtest.h>

TEST(Utilities, ListScrollExtent)
{
    QListWidget list;
    EXPECT_EQ(SetListScroll(&list), 0);
    list.addItem("short");
    list.addItem("a much longer line of the session log");
    QFontMetrics fm(list.font());
    EXPECT_EQ(SetListScroll(&list), fm.horizontalAdvance("a much longer line of the session log") + 10);
}
