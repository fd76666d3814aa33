// Writes the score tables file "scores.csv" that ships with the program: the
// possible duplicate scores of every vulnerability and doubling worked out
// from the Laws' scoring table, the standard IMP scale and the older VP
// scales. Usage: gen-scores [output file]   (standard output without one)
#include "core/safefile.h"
#include "core/scoretables.h"

#include <QStringList>
#include <QTextStream>
#include <cstdio>

int main(int argc, char **argv)
{
    const ScoreTables t = StandardScoreTables();
    QString out;
    // One line per row: not vulnerable undoubled, doubled, redoubled, then
    // vulnerable undoubled, doubled, redoubled.
    for (int row = 0; row < 80; ++row) {
        QStringList items;
        for (int vul = 0; vul < 2; ++vul)
            for (int dbl = 0; dbl < 3; ++dbl)
                items << QString::number(t.ScoreTable[vul][dbl][row]);
        out += items.join(',') + "\r\n";
    }
    QStringList imps;
    for (int i = 0; i < 25; ++i)
        imps << QString::number(t.ImpTable[i]);
    out += imps.join(',') + "\r\n";
    for (int col = 0; col < 12; ++col) {
        QStringList items;
        for (int band = 0; band < 8; ++band)
            items << QString::number(t.VPTableOld[col][band]);
        out += items.join(',') + "\r\n";
    }
    const QByteArray bytes = out.toLatin1();
    if (argc > 1) {
        if (!SaveFileSafely(QString::fromLocal8Bit(argv[1]), bytes).ok) {
            std::fprintf(stderr, "gen-scores: cannot write %s\n", argv[1]);
            return 1;
        }
        return 0;
    }
    std::fwrite(bytes.constData(), 1, static_cast<size_t>(bytes.size()), stdout);
    return 0;
}
