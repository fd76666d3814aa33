// A section's colours on the traveller: only the rows frame's caption takes
// them; the rows read as in a one-section session. Read on the screen's
// pixels, since a palette can say one thing while the cells show another.
#include "travellerwindowtest.h"
#include "windowpixels.h"

#include <QGroupBox>

#include <algorithm>
#include <map>

namespace {

struct SectionCase {
    const char *name;
    int sections;
    int current;
    QColor colour;     // the section's colour (invalid: never set)
    QColor captionBack;  // what the caption's background shows
    const char *caption;  // fraBlank's caption ("" with one section)
};

void PrintTo(const SectionCase &c, std::ostream *os) { *os << c.name; }

class SectionColours : public TravellerWindowTest, public ::testing::WithParamInterface<SectionCase> {};

// Every label of the rows frame that shows text, the headings included, has
// its text clearly apart from its background on the screen.
TEST_P(SectionColours, EveryRowLabelReadsAsInOneSection)
{
    const SectionCase &c = GetParam();
    s.NumSections = c.sections;
    const char *names[] = {"", "red", "blue", "green", "Section 4"};
    const QColor colours[] = {QColor(), QColor(255, 0, 0), QColor(0, 0, 128), QColor(0, 128, 0), QColor()};
    for (int k = 1; k <= 4; ++k) {
        s.SectionName[static_cast<std::size_t>(k)] = names[k];
        s.SectionColour[static_cast<std::size_t>(k)] = colours[k];
    }
    s.SectionColour[static_cast<std::size_t>(c.current)] = c.colour;
    s.CurSection = c.current;
    open();
    board(6);
    // Results in three rows, so the score and points cells all show text.
    const char *results[] = {"3n-2w", "4s=n", "2h+1s"};
    for (int i = 0; i < 3; ++i) {
        QLineEdit *box = edit(QString("txtContract_%1").arg(i));
        UserClicks(box);
        UserTypes(box, results[i]);
        UserPresses(box, Qt::Key_Return);
    }
    SettleRepaints();
    ASSERT_TRUE(w->rowsShown());
    if (c.sections > 1) {
        EXPECT_EQ(w->fraBlank->title(), c.caption);
        EXPECT_EQ(label("lblSection"), "F2: red section\nF3: blue section\nF4: green section\nF5: Section 4\n");
    }

    int measured = 0;
    for (QLabel *l : w->fraBlank->findChildren<QLabel *>()) {
        if (!l->isVisible() || l->text().isEmpty())
            continue;
        const QImage cell = OnScreen(l);
        ASSERT_FALSE(cell.isNull()) << l->objectName().toStdString();
        const double contrast = TextContrast(cell);
        EXPECT_GE(contrast, 4.5) << l->objectName().toStdString() << " \"" << l->text().toStdString()
                                 << "\": its text on its background, contrast " << contrast << "; image "
                                 << KeepImage(cell, l->objectName(), "cell").toStdString();
        ++measured;
    }
    // Headings, and round, pair, score and points cells of the rows.
    EXPECT_GE(measured, 40);

    // The caption alone takes the section's colours: white on the colour.
    if (c.sections > 1) {
        const QImage frame = OnScreen(w->fraBlank);
        const QRgb back = c.captionBack.rgb();
        int onColour = 0, white = 0;
        for (int y = 0; y < frame.height() / 4; ++y)
            for (int x = 0; x < frame.width(); ++x) {
                onColour += frame.pixel(x, y) == back;
                white += frame.pixel(x, y) == qRgb(255, 255, 255);
            }
        EXPECT_GT(onColour, 50) << KeepImage(frame, "fraBlank", "frame").toStdString();
        EXPECT_GT(white, 5) << KeepImage(frame, "fraBlank", "frame").toStdString();
        // Below the caption the frame shows what a plain frame of the window
        // shows, as with one section.
        auto commonest = [](const QImage &image) {
            const QImage lower = image.copy(0, image.height() / 2, image.width(), image.height() / 2);
            std::map<QRgb, int> counts;
            for (int y = 0; y < lower.height(); ++y)
                for (int x = 0; x < lower.width(); ++x)
                    ++counts[lower.pixel(x, y) | 0xFF000000u];
            return std::max_element(counts.begin(), counts.end(), [](const auto &a, const auto &b) {
                       return a.second < b.second;
                   })->first;
        };
        QGroupBox plain(c.caption);
        plain.setPalette(w->fraBlank->palette());
        plain.setFont(w->fraBlank->font());
        plain.resize(w->fraBlank->size());
        const QImage reference = plain.grab().toImage().convertToFormat(QImage::Format_RGB32);
        EXPECT_EQ(commonest(frame), commonest(reference)) << KeepImage(frame, "fraBlank", "frame").toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(
    Sections, SectionColours,
    ::testing::Values(SectionCase{"OneSection", 1, 1, QColor(), QColor(), ""},
                      SectionCase{"RedSectionOfFour", 4, 1, QColor(255, 0, 0), QColor(255, 0, 0), "red section"},
                      SectionCase{"FourthSectionOfFour", 4, 4, QColor(), QColor(0, 0, 0), "Section 4"}),
    [](const ::testing::TestParamInfo<SectionCase> &i) { return std::string(i.param.name); });

} // namespace
