// Ranking with shared places, ordinals and right-aligned number texts.
#include "engine/ranking.h"

#include <cmath>

namespace {

// One ranking over any indexable score, order and place stores.
template <typename ScoreAt, typename OrderAt, typename PlaceAt>
void Rank(int first, int last, ScoreAt score, OrderAt order, PlaceAt place, int withPlaces)
{
    if (last < first)
        return;
    for (int i = first; i <= last; ++i)
        order(i) = i;
    // Selection sort, highest first: equal scores never displace each other.
    for (int v = first; v < last; ++v) {
        // `best` is a position in the order, not an entry number; the scores themselves are never
        // moved.
        int best = v;
        for (int i = v + 1; i <= last; ++i)
            if (score(order(i)) > score(order(best)))
                best = i;
        std::swap(order(v), order(best));
    }
    if (withPlaces == 0)
        return;
    // `text` holds the place of the current group of ties; six characters here and the mark after
    // them make seven.
    QString text = Ordinal(1, 6);
    place(order(first)) = text + QLatin1Char(' ');
    for (int i = first + 1; i <= last; ++i) {
        // Each entry is compared with its neighbour only, so a run of small steps shares one place
        // even when its ends differ by 0.0001 or more.
        const float diff = std::fabs(score(order(i)) - score(order(i - 1)));
        if (diff < 0.0001f) {
            // Ties with the entry above: both carry the group's first place.
            place(order(i - 1)) = text + QLatin1Char('=');
            place(order(i)) = text + QLatin1Char('=');
        } else {
            // Places count entries, not groups: after two entries at "1st=" the next one is 3rd.
            text = Ordinal(i - first + 1, 6);
            place(order(i)) = text + QLatin1Char(' ');
        }
    }
}

} // namespace

void RankScores(int first, int last, const Array1<float> &scores, Array1<int> &order,
                Array1<QString> &places, int withPlaces)
{
    Rank(
        first, last, [&](int e) -> float { return scores(e); },
        [&](int i) -> int & { return order(i); }, [&](int e) -> QString & { return places(e); },
        withPlaces);
}

void RankScores(int first, int last, const std::vector<float> &scores, std::vector<int> &order,
                std::vector<QString> &places, int withPlaces)
{
    // Entry numbers index the lists directly, so they need at least last + 1 elements; at() throws
    // std::out_of_range otherwise.
    Rank(
        first, last, [&](int e) -> float { return scores.at(e); },
        [&](int i) -> int & { return order.at(i); },
        [&](int e) -> QString & { return places.at(e); }, withPlaces);
}

QString Ordinal(int n, int width)
{
    QString suffix;
    // The remainder of a negative n is negative or zero, hence the absolute value.
    switch (std::abs(n % 10)) {
    case 1: suffix = QStringLiteral("st"); break;
    case 2: suffix = QStringLiteral("nd"); break;
    case 3: suffix = QStringLiteral("rd"); break;
    default: suffix = QStringLiteral("th"); break;
    }
    // Overrides the last-digit choice for 11, 12 and 13.
    if (n > 10 && n < 14)
        suffix = QStringLiteral("th");
    const QString text = QString::number(n) + suffix;
    if (text.size() >= width)
        return text.left(width);
    return QString(width - text.size(), QLatin1Char(' ')) + text;
}

QString FormatRight(double value, int intDigits, int decimals)
{
    // Halves go away from zero, as a printed figure is read.
    const double scale = std::pow(10.0, decimals);
    // Rounded before formatting, so the text conversion does not decide the halves: 2.5 with no
    // decimals gives 3, and -2.5 gives -3.
    double rounded = std::round(value * scale) / scale;
    // A small negative such as -0.04 at one decimal rounds to negative zero, which equals 0 but
    // would print its sign.
    if (rounded == 0)
        rounded = 0; // no "-0.0"
    const QString text = QString::number(rounded, 'f', std::max(decimals, 0));
    // The extra character is for the point and is counted even with no decimals: 3 and 1 give
    // width 5, so 12.34 becomes " 12.3".
    const int width = intDigits + decimals + 1;
    if (text.size() >= width)
        return text.left(width);
    return QString(width - text.size(), QLatin1Char(' ')) + text;
}
