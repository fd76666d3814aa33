/*
 * Compares what the screen holds for a part of a window with what the window draws when rendered
 * anew, so a test can tell a missed repaint from wrong contents. Both images go through Cut, which
 * makes them line up pixel for pixel. PaintedAs and PaintedHidden build their verdicts on them and
 * keep the images on failure. The User functions settle repaints before they return; a test that
 * changes a window in another way needs SettleRepaints itself before reading the screen.
 */
#include "windowpixels.h"

#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QPixmap>
#include <QScreen>
#include <QTest>
#include <QWidget>

#include <algorithm>
#include <cmath>
#include <map>

namespace {

// The part's rectangle cut out of an image of its whole window; the image's
// scale to the window's logical size is what the device pixel ratio made it.
QImage Cut(const QImage &whole, QWidget *part)
{
    const QWidget *top = part->window();
    if (whole.isNull() || top->width() <= 0 || top->height() <= 0)
        return {};
    // A window 400 wide grabbed at a device pixel ratio of 2 gives an image 800 wide, so sx is 2
    // and a part at x 10, 50 wide, is cut from 20 to 120.
    const double sx = static_cast<double>(whole.width()) / top->width();
    const double sy = static_cast<double>(whole.height()) / top->height();
    const QPoint at = part->mapTo(top, QPoint(0, 0));
    const QRectF logical(at, part->size());
    const QRect device = QRectF(logical.x() * sx, logical.y() * sy, logical.width() * sx, logical.height() * sy)
                             .toAlignedRect();
    // One format without alpha for both sources, so that equal colours compare as equal pixel
    // values.
    return whole.copy(device).convertToFormat(QImage::Format_RGB32);
}

// An area of a part's image, in the part's logical coordinates.
QImage Area(const QImage &part, QWidget *widget, const QRect &area)
{
    if (part.isNull() || widget->width() <= 0 || widget->height() <= 0)
        return {};
    // The scale is taken from the part's own image here, as Cut has already removed the rest of
    // the window.
    const double sx = static_cast<double>(part.width()) / widget->width();
    const double sy = static_cast<double>(part.height()) / widget->height();
    return part.copy(QRectF(area.x() * sx, area.y() * sy, area.width() * sx, area.height() * sy).toAlignedRect());
}

// The pixels of an image for which `marked` holds, counted, with the box
// round them; empty when there are none.
template <typename Marked>
QString MarkedPixels(const QImage &a, Marked marked, const char *what)
{
    int count = 0;
    QRect box;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            if (marked(x, y)) {
                ++count;
                // Uniting with the null rectangle gives the other one, so the first marked pixel
                // starts the box.
                box |= QRect(x, y, 1, 1);
            }
    if (count == 0)
        return {};
    return QString("%1 pixels %2, within (%3,%4) %5x%6")
        .arg(count).arg(what).arg(box.x()).arg(box.y()).arg(box.width()).arg(box.height());
}

// How two images differ: their sizes, or the pixels that differ.
QString Difference(const QImage &a, const QImage &b)
{
    // Images of unequal size are not compared further: pixel() may not be asked for a point
    // outside the image.
    if (a.size() != b.size())
        return QString("sizes %1x%2 and %3x%4")
            .arg(a.width()).arg(a.height()).arg(b.width()).arg(b.height());
    return MarkedPixels(a, [&](int x, int y) { return a.pixel(x, y) != b.pixel(x, y); }, "differ");
}

QString OtherThan(const QImage &a, QRgb colour)
{
    return MarkedPixels(a, [&](int x, int y) { return a.pixel(x, y) != colour; }, "are not the background");
}

QString Keep(const QImage &image, const QString &cell, const char *what)
{
    const ::testing::TestInfo *t = ::testing::UnitTest::GetInstance()->current_test_info();
    QString name = t ? QString("%1.%2").arg(t->test_suite_name(), t->name()) : QString("pixels");
    // Parameterised tests have slashes in their names, which would read as folders in the path:
    // "Sizes/Cell.Shows/0" becomes "Sizes_Cell.Shows_0". A second image with the same test, cell
    // and kind replaces the first.
    name.replace('/', '_');
    const QString path = QDir::temp().filePath(QString("%1-%2-%3.png").arg(name, cell, what));
    image.save(path);
    return path;
}

} // namespace

void SettleRepaints()
{
    // A repaint asked for now is painted and flushed on a later turn of the
    // event loop; a few turns, with a little time between them, let every
    // one of them through.
    for (int turn = 0; turn < 4; ++turn) {
        QCoreApplication::sendPostedEvents();
        QTest::qWait(10);
    }
}

void UserClicks(QWidget *w)
{
    QTest::mouseClick(w, Qt::LeftButton);
    SettleRepaints();
}

void UserTypes(QWidget *w, const QString &keys)
{
    for (QChar c : keys) {
        // One key at a time, with the repaints let through after each, so that a repaint missed
        // after one key is not covered up by those for the whole text. The keys go to w even if
        // the focus moves meanwhile.
        QTest::keyClicks(w, QString(c));
        SettleRepaints();
    }
}

void UserPresses(QWidget *w, Qt::Key key, Qt::KeyboardModifiers mods)
{
    QTest::keyClick(w, key, mods);
    SettleRepaints();
}

QImage OnScreen(QWidget *part)
{
    QWidget *top = part->window();
    QScreen *screen = top->screen();
    if (!screen)
        return {};
    // Reads the pixels already on the screen and asks for no painting, which is what lets stale
    // ones show up.
    return Cut(screen->grabWindow(top->winId()).toImage(), part);
}

QImage DrawnAfresh(QWidget *part)
{
    // The whole window is rendered and then cut, so that the background behind the part and
    // siblings lying over it are in the image, as they are on screen.
    return Cut(part->window()->grab().toImage(), part);
}

QImage OnScreen(QWidget *part, const QRect &area)
{
    return Area(OnScreen(part), part, area);
}

QImage DrawnAfresh(QWidget *part, const QRect &area)
{
    return Area(DrawnAfresh(part), part, area);
}

QImage DrawnWithText(QLabel *cell, const QString &text)
{
    QLabel copy;
    copy.setAttribute(Qt::WA_DontShowOnScreen);
    // The cell's font and colours as it shows them, inherited ones included:
    // every role and property is set, so none comes from the application's.
    QFont font = cell->font();
    // With the mask full, the copy's font takes nothing from the application's, whichever
    // properties the cell had merely inherited.
    font.setResolveMask(QFont::AllPropertiesResolved);
    QPalette palette = cell->palette();
    palette.setResolveMask(~QPalette::ResolveMask(0));
    copy.setFont(font);
    copy.setPalette(palette);
    copy.setAutoFillBackground(cell->autoFillBackground());
    copy.setBackgroundRole(cell->backgroundRole());
    copy.setForegroundRole(cell->foregroundRole());
    copy.setAlignment(cell->alignment());
    copy.setMargin(cell->margin());
    copy.setIndent(cell->indent());
    copy.setFrameStyle(cell->frameStyle());
    copy.setLineWidth(cell->lineWidth());
    copy.setContentsMargins(cell->contentsMargins());
    copy.setTextFormat(cell->textFormat());
    copy.setWordWrap(cell->wordWrap());
    // A disabled label draws its text from another colour group of the palette.
    copy.setEnabled(cell->isEnabled());
    copy.setText(text);
    // The cell's size rather than the text's own, so that alignment and wrapping fall as in the
    // cell and the images can be compared pixel by pixel.
    copy.setFixedSize(cell->size());
    const QPixmap drawn = copy.grab();
    return drawn.toImage().convertToFormat(QImage::Format_RGB32);
}

::testing::AssertionResult PaintedAs(QLabel *cell, const QString &stored)
{
    // The screen is read before the window is rendered again, so the rendering can have no part in
    // what was read.
    const QImage screen = OnScreen(cell);
    const QImage fresh = DrawnAfresh(cell);
    const QImage expected = DrawnWithText(cell, stored);
    const QString name = cell->objectName();
    if (screen.isNull() || fresh.isNull())
        return ::testing::AssertionFailure() << name.toStdString() << ": the window could not be read";
    // Staleness means the window would draw something else than it shows, a repaint that never
    // came; wrongness means that even a new drawing differs from the stored text. Either alone
    // fails the check, and the message names each that applies.
    const QString staleness = Difference(screen, fresh);
    const QString wrongness = Difference(fresh, expected);
    if (staleness.isEmpty() && wrongness.isEmpty())
        return ::testing::AssertionSuccess();
    auto failure = ::testing::AssertionFailure();
    failure << name.toStdString() << " should show \"" << stored.toStdString() << "\" (its text is \""
            << cell->text().toStdString() << "\")";
    if (!staleness.isEmpty())
        failure << "; on screen against drawn afresh: " << staleness.toStdString();
    if (!wrongness.isEmpty())
        failure << "; drawn afresh against drawn with the stored text: " << wrongness.toStdString();
    failure << "; images " << Keep(screen, name, "screen").toStdString() << ", "
            << Keep(fresh, name, "fresh").toStdString() << ", " << Keep(expected, name, "stored").toStdString();
    return failure;
}

::testing::AssertionResult PaintedHidden(QWidget *part)
{
    // A hidden part keeps its geometry, so its place in the window can still be cut out.
    const QImage screen = OnScreen(part);
    const QImage fresh = DrawnAfresh(part);
    const QString name = part->objectName();
    if (screen.isNull() || fresh.isNull())
        return ::testing::AssertionFailure() << name.toStdString() << ": the window could not be read";
    // The place must show nothing but the window's plain background colour, so a sibling or a
    // frame drawn there counts as shown too.
    const QRgb background = part->window()->palette().color(QPalette::Window).rgb();
    const QString staleness = Difference(screen, fresh);
    const QString shown = OtherThan(screen, background);
    if (staleness.isEmpty() && shown.isEmpty())
        return ::testing::AssertionSuccess();
    auto failure = ::testing::AssertionFailure();
    failure << name.toStdString() << " should be hidden";
    if (!staleness.isEmpty())
        failure << "; on screen against drawn afresh: " << staleness.toStdString();
    if (!shown.isEmpty())
        failure << "; on screen " << shown.toStdString();
    failure << "; images " << Keep(screen, name, "screen").toStdString() << ", "
            << Keep(fresh, name, "fresh").toStdString();
    return failure;
}

namespace {

// Relative luminance of a colour on screen, 0 black to 1 white.
double Luminance(QRgb c)
{
    // Turns a stored sRGB value into linear light, on which the weights below apply: 255 gives 1,
    // 128 only about 0.22.
    auto channel = [](int v) {
        const double s = v / 255.0;
        return s <= 0.03928 ? s / 12.92 : std::pow((s + 0.055) / 1.055, 2.4);
    };
    // The weights add up to 1, which keeps white at 1 and black at 0.
    return 0.2126 * channel(qRed(c)) + 0.7152 * channel(qGreen(c)) + 0.0722 * channel(qBlue(c));
}

} // namespace

double TextContrast(const QImage &cell)
{
    std::map<QRgb, int> counts;
    for (int y = 0; y < cell.height(); ++y)
        for (int x = 0; x < cell.width(); ++x)
            ++counts[cell.pixel(x, y) | 0xFF000000u];
    // An image without pixels has no contrast to measure and gets 1, the lowest ratio there is.
    if (counts.empty())
        return 1;
    // The commonest colour is taken for the background, so the image should hold more background
    // than text in any one colour.
    const QRgb background = std::max_element(counts.begin(), counts.end(), [](const auto &a, const auto &b) {
                                return a.second < b.second;
                            })->first;
    const double lb = Luminance(background);
    double best = 1;
    for (const auto &[colour, n] : counts) {
        const double l = Luminance(colour);
        // The lighter colour goes on top, so the ratio is at least 1 whether the text is dark or
        // light. Black on white gives 1.05 / 0.05 = 21. Blended pixels at the letters' edges score
        // lower than the full strokes, so the maximum speaks for the strokes; a single strongly
        // contrasting pixel is enough to set it.
        best = std::max(best, (std::max(l, lb) + 0.05) / (std::min(l, lb) + 0.05));
    }
    return best;
}

QString KeepImage(const QImage &image, const QString &part, const char *what)
{
    return Keep(image, part, what);
}
