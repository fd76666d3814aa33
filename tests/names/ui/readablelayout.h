// Checks that a window shows every text of its controls whole: each text fits
// the rectangle it is painted in at the font it is painted with, nothing is
// clipped by the window's containers or lies under its menu bar, and the ink
// of every label on the window's own pixels is the whole ink of its text.
#pragma once

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractScrollArea>
#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPainter>
#include <QPixmap>
#include <QStringList>
#include <QTableWidget>
#include <QTest>
#include <QWidget>
#include <gtest/gtest.h>
#include <map>

namespace readable {

// How much of the window must be on view: the whole of it (the window is big
// enough for its contents), or each control inside its own container (a
// scroll area may scroll it out of view in a small window).
enum class Extent { Containers, Everything };

// The sizes a window is looked at: as it first opens (maximised on the test
// screen, which may be smaller than its contents need, so only each
// control's own containers must hold it) and on a 1600x1000 screen.
struct Size {
    const char *name;
    QSize size;  // empty: maximised
    Extent extent;
};
inline const Size kSizes[] = {{"first size", QSize(), Extent::Containers},
                              {"1600x1000", QSize(1600, 1000), Extent::Everything}};

inline void ShowAt(QWidget &w, const Size &at)
{
    if (at.size.isEmpty()) {
        w.setWindowState(w.windowState() | Qt::WindowMaximized);
        w.show();
    } else {
        w.setWindowState(Qt::WindowNoState);
        w.show();
        w.resize(at.size);
    }
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    QApplication::processEvents();
}

// The bounding box of the pixels of `area` that differ from the area's most
// common colour (its background); empty when the area is plain.
inline QRect InkBox(const QImage &image, const QRect &area)
{
    const QRect a = area.intersected(image.rect());
    std::map<QRgb, int> counts;
    for (int y = a.top(); y <= a.bottom(); ++y)
        for (int x = a.left(); x <= a.right(); ++x)
            ++counts[image.pixel(x, y)];
    QRgb background = 0;
    int most = -1;
    for (const auto &[colour, n] : counts)
        if (n > most) {
            most = n;
            background = colour;
        }
    auto differs = [background](QRgb c) {
        return qAbs(qRed(c) - qRed(background)) + qAbs(qGreen(c) - qGreen(background)) +
                   qAbs(qBlue(c) - qBlue(background)) > 60;
    };
    QRect ink;
    for (int y = a.top(); y <= a.bottom(); ++y)
        for (int x = a.left(); x <= a.right(); ++x)
            if (differs(image.pixel(x, y)))
                ink |= QRect(x, y, 1, 1);
    return ink;
}

// The ink a label's text has when nothing limits it.
inline QSize FreeInk(const QLabel *label)
{
    const QFontMetrics fm(label->font());
    QImage free(fm.horizontalAdvance(label->text()) + 40, fm.height() + 40, QImage::Format_RGB32);
    free.fill(Qt::white);
    QPainter p(&free);
    p.setFont(label->font());
    p.setPen(Qt::black);
    p.drawText(free.rect(), Qt::AlignCenter | Qt::TextSingleLine, label->text());
    p.end();
    return InkBox(free, free.rect()).size();
}

inline QString Name(const QWidget *w)
{
    return w->objectName().isEmpty() ? QString::fromLatin1(w->metaObject()->className()) : w->objectName();
}

// A scroll area's view, through which its contents are seen.
inline bool IsScrollView(const QWidget *w)
{
    const auto *area = qobject_cast<const QAbstractScrollArea *>(w->parentWidget());
    return area && area->viewport() == w;
}

// A part of a grid, list, menu bar or drop-down list (its headers, buttons,
// editors): the control it belongs to is checked, not its parts.
inline bool PartOfAnother(const QWidget *w, const QWidget *window)
{
    for (const QWidget *up = w->parentWidget(); up && up != window; up = up->parentWidget())
        if (qobject_cast<const QAbstractItemView *>(up) || qobject_cast<const QMenuBar *>(up) ||
            qobject_cast<const QComboBox *>(up))
            return true;
    return false;
}

// The controls of `window` whose text cannot be read whole, each with what is
// wrong; empty when every text can. The window must be shown.
inline QStringList UnreadableTexts(QWidget *window, Extent extent)
{
    QStringList faults;
    QApplication::processEvents();
    const QImage shown = window->grab().toImage().convertToFormat(QImage::Format_RGB32);
    const auto *bar = window->findChild<QMenuBar *>(QString(), Qt::FindDirectChildrenOnly);
    const int barBottom = bar && bar->isVisible() ? bar->geometry().bottom() : -1;
    for (QWidget *w : window->findChildren<QWidget *>()) {
        if (!w->isVisibleTo(window) || w->isWindow() || PartOfAnother(w, window))
            continue;
        auto *label = qobject_cast<QLabel *>(w);
        auto *button = qobject_cast<QAbstractButton *>(w);
        QWidget *box = qobject_cast<QLineEdit *>(w);
        if (!box)
            box = qobject_cast<QComboBox *>(w);
        auto *frame = qobject_cast<QGroupBox *>(w);
        const bool labelText = label && !label->text().isEmpty() && !label->wordWrap() && label->pixmap().isNull();
        if (!labelText && !button && !box && !frame && !qobject_cast<QAbstractItemView *>(w))
            continue;
        const QString name = Name(w);
        const QRect inWindow(w->mapTo(window, QPoint(0, 0)), w->size());

        // The text fits the control's own rectangle at the control's font.
        if (labelText || button) {
            const QSize need = w->sizeHint();
            if (need.width() > w->width() || need.height() > w->height())
                faults << QStringLiteral("%1 needs %2x%3 for its text at its font, has %4x%5")
                              .arg(name)
                              .arg(need.width())
                              .arg(need.height())
                              .arg(w->width())
                              .arg(w->height());
        } else if (frame && frame->minimumSizeHint().width() > frame->width()) {
            faults << QStringLiteral("%1 needs %2 pixels of width for its title, has %3")
                          .arg(name)
                          .arg(frame->minimumSizeHint().width())
                          .arg(frame->width());
        } else if (box && box->minimumSizeHint().height() > box->height()) {
            faults << QStringLiteral("%1 needs %2 pixels of height for its text, has %3")
                          .arg(name)
                          .arg(box->minimumSizeHint().height())
                          .arg(box->height());
        }

        // Nothing of it lies under the menu bar.
        if (inWindow.top() <= barBottom)
            faults << QStringLiteral("%1 starts at %2, under the menu bar ending at %3")
                          .arg(name)
                          .arg(inWindow.top())
                          .arg(barBottom);

        // No container between it and the window cuts it off; with only the
        // containers asked for, a scroll area's view is not one of them.
        QRect visible = w->rect();
        QWidget *from = w;
        for (QWidget *up = w->parentWidget(); up && from != window; from = up, up = up->parentWidget()) {
            if (extent == Extent::Containers && IsScrollView(up))
                break;
            visible.translate(from->pos());
            visible = visible.intersected(up->rect());
        }
        if (visible.size() != w->size())
            faults << QStringLiteral("%1 is cut to %2x%3 of %4x%5 by the window's containers")
                          .arg(name)
                          .arg(visible.width())
                          .arg(visible.height())
                          .arg(w->width())
                          .arg(w->height());

        // On the window's own pixels a label shows the whole ink of its text.
        if (labelText && extent == Extent::Everything) {
            const QImage alone = w->grab().toImage().convertToFormat(QImage::Format_RGB32);
            const QSize free = FreeInk(label);
            const QSize own = InkBox(alone, w->contentsRect()).size();
            const QSize painted = InkBox(shown, w->contentsRect().translated(inWindow.topLeft())).size();
            auto same = [&free](QSize ink) {
                return qAbs(ink.width() - free.width()) <= 1 && qAbs(ink.height() - free.height()) <= 1;
            };
            if (!same(own) || !same(painted))
                faults << QStringLiteral("%1 paints ink %2x%3 on its own and %4x%5 in the window; its text has %6x%7")
                              .arg(name)
                              .arg(own.width())
                              .arg(own.height())
                              .arg(painted.width())
                              .arg(painted.height())
                              .arg(free.width())
                              .arg(free.height());
        }
    }
    return faults;
}

// The rows of `grid` that its viewport does not show whole.
inline QList<int> HiddenRows(const QTableWidget *grid)
{
    QList<int> hidden;
    const QRect view = grid->viewport()->rect();
    for (int r = 0; r < grid->rowCount(); ++r) {
        const QRect row = grid->visualRect(grid->model()->index(r, 0));
        if (!view.contains(row))
            hidden << r;
    }
    return hidden;
}

}  // namespace readable
