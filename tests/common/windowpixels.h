// What a window paints, read as pixels: the window as the screen holds it
// (what the scorer sees) against the window drawn afresh from its controls,
// and a cell drawn on its own with a given text. A label's text can be right
// while the screen still shows an older one; only pixels tell.
#pragma once

#include <QImage>
#include <QRect>
#include <QtCore/qnamespace.h>
#include <QString>
#include <gtest/gtest.h>

class QLabel;
class QWidget;

// Lets posted events, pending repaints and their flush to the screen run.
void SettleRepaints();

// A scorer's actions, each followed by the pause a person leaves before the
// next, in which the window repaints what the action changed. Faults of
// painting hide when actions follow each other with no event loop between.
void UserClicks(QWidget *w);
void UserTypes(QWidget *w, const QString &keys);
void UserPresses(QWidget *w, Qt::Key key, Qt::KeyboardModifiers mods = Qt::NoModifier);

// The part of the window under `part` as the screen holds it, and the same
// part of a fresh render of the window; both in device pixels.
QImage OnScreen(QWidget *part);
QImage DrawnAfresh(QWidget *part);
// The same for an area of the part (a cell of a grid's viewport), in the
// part's own coordinates.
QImage OnScreen(QWidget *part, const QRect &area);
QImage DrawnAfresh(QWidget *part, const QRect &area);

// `cell` drawn on its own, same size, font, colours and alignment, showing
// `text`: what the cell must look like when it shows that text.
QImage DrawnWithText(QLabel *cell, const QString &text);

// The cell as the screen holds it equals the window drawn afresh and the cell
// drawn with `stored`, pixel for pixel. On failure, says which differ and
// how, and leaves the three images in the temporary folder.
::testing::AssertionResult PaintedAs(QLabel *cell, const QString &stored);

// The part as the screen holds it equals the window drawn afresh, and holds
// nothing but the window's background: whatever lies there is hidden.
::testing::AssertionResult PaintedHidden(QWidget *part);

// How clearly a cell's text stands apart from its background: the contrast
// ratio (1 to 21, as for readable text on screens) between the cell's
// commonest colour and the pixel of its text farthest from it in lightness.
// 1 when the cell holds one colour only.
double TextContrast(const QImage &cell);

// Leaves the image in the temporary folder, named after the test; gives its path.
QString KeepImage(const QImage &image, const QString &part, const char *what);
