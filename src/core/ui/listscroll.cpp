#include "core/ui/listscroll.h"

#include "core/textutil.h"

#include <QFontMetrics>
#include <QListWidget>
#include <algorithm>

int SetListScroll(QListWidget *list)
{
    if (!list)
        return 0;
    QFontMetrics fm(list->font());
    int widest = 0;
    for (int i = 0; i < list->count(); ++i) {
        auto *item = list->item(i);
        int w = static_cast<int>(RoundHalfEven(fm.horizontalAdvance(item ? item->text() : QString()) + 10));
        widest = std::max(widest, w);
    }
    // Qt's list works out its own scroll range from the items; the extent is
    // kept on the list for those who need the figure, and the bar shows when
    // an item is wider than the box.
    list->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    list->setProperty("horizontalExtent", widest);
    return widest;
}
