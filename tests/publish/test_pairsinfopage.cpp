// The BridgeWebs information page of a pairs evening: the title and the
// pairs ranked as the results window ranks them, read back through an HTML
// parser; and the figures of a pairs evening (the window, the page and the
// results file) rounded alike from the decimal each total stands for.
#include "publishfixture.h"

#include "core/codec.h"
#include "core/textutil.h"
#include "publish/bwresults.h"
#include "publish/htmlpages.h"
#include "results/resultsdisplay.h"

#include <QMap>
#include <QProcess>
#include <QTemporaryDir>
#include <QXmlStreamReader>

namespace {

struct Cell {
    bool heading = false;
    QString text;
};
using Row = QList<Cell>;

// Every table row of the page, as an HTML parser reads it (xmllint turns the
// page into XML, which is then read element by element); empty when the
// page does not parse.
QList<Row> TableRows(const QStringList &page, QString *errors)
{
    QTemporaryDir dir;
    const QString file = dir.path() + "/page.htm";
    QFile f(file);
    if (!f.open(QIODevice::WriteOnly))
        return {};
    f.write(EncodeText(page.join("\r\n") + "\r\n"));
    f.close();
    QProcess lint;
    lint.start("xmllint", {"--html", "--xmlout", "--encode", "utf-8", file});
    lint.waitForFinished(20000);
    *errors = QString::fromLocal8Bit(lint.readAllStandardError());
    if (lint.exitStatus() != QProcess::NormalExit || lint.exitCode() != 0 || !errors->isEmpty())
        return {};
    QXmlStreamReader xml(lint.readAllStandardOutput());
    QList<Row> rows;
    while (!xml.atEnd()) {
        xml.readNext();
        if (!xml.isStartElement())
            continue;
        if (xml.name() == QLatin1String("tr"))
            rows.append(Row());
        else if ((xml.name() == QLatin1String("td") || xml.name() == QLatin1String("th")) && !rows.isEmpty())
            rows.last().append(Cell{xml.name() == QLatin1String("th"),
                                    xml.readElementText(QXmlStreamReader::IncludeChildElements)
                                        .replace(QChar(0xA0), ' ')
                                        .trimmed()});
    }
    if (xml.hasError())
        *errors = xml.errorString();
    return rows;
}

QString Joined(const Row &row)
{
    QStringList texts;
    for (const Cell &c : row)
        texts << c.text;
    return texts.join('|');
}

class PairsInfoPage : public PublishTest {
protected:
    // A 7-table Mitchell by match points (two winners), pair 3 missing board 5.
    void play() { playMitchell7("Pairs"); }
    // The window's rows: a line's name alone, or place|pair|names|score|%.
    QStringList windowRows()
    {
        QStringList rows;
        for (const GridRow &row : DisplayResults(s, 2).boardGrid.rows)
            rows << row.cells.join('|');
        return rows;
    }
};

}  // namespace

TEST_F(PairsInfoPage, RanksThePairsAsTheWindowAndDescribesNoMatch)
{
    play();
    const QStringList page = BWInformationPage(s);
    const QString text = page.join("\n");
    // Nothing of a home v away match: no IMPs won, no net result or draw, no
    // teams-of-eight method, no line-ups, no board tables of a side.
    for (const char *match : {"IMP", "Draw", " won", "scoring</h2>", "Totals", "Home team", "Away team"})
        EXPECT_FALSE(text.contains(match)) << match;
    EXPECT_FALSE(text.contains("teams of", Qt::CaseInsensitive));
    EXPECT_FALSE(text.contains("scope=\"col\""));  // a line-up's heading
    EXPECT_EQ(page.filter("<h1 align=\"center\">").size(), 1);
    EXPECT_TRUE(text.contains("Tuesday Pairs - October 5, 2025"));

    QString errors;
    const QList<Row> rows = TableRows(page, &errors);
    ASSERT_TRUE(errors.isEmpty()) << errors.toStdString();
    // Each line of play: its name, the headings saying what each figure is,
    // then its pairs in the window's order with the window's figures.
    QStringList shown;
    for (const Row &row : rows) {
        if (row.size() == 1 && row[0].heading) {
            shown << row[0].text;
            continue;
        }
        if (row.size() > 1 && row[0].heading) {
            EXPECT_EQ(Joined(row), "Place|Pair|Names|MPs|%");
            continue;
        }
        shown << Joined(row);
    }
    EXPECT_EQ(shown.join('\n').toStdString(), windowRows().join('\n').toStdString());
    EXPECT_EQ(shown.size(), 2 + 14);
}

// One line of play: the pairs under no line's name, as the window lists them.
TEST_F(PairsInfoPage, OneLineOfPlayIsRankedUnderNoLineName)
{
    play();
    s.Winners = 1;
    calculate();
    QString errors;
    const QList<Row> rows = TableRows(BWInformationPage(s), &errors);
    ASSERT_TRUE(errors.isEmpty()) << errors.toStdString();
    QStringList shown;
    for (const Row &row : rows)
        if (!row.isEmpty() && !row[0].heading)
            shown << Joined(row);
    EXPECT_EQ(shown.join('\n').toStdString(), windowRows().join('\n').toStdString());
    EXPECT_EQ(shown.size(), 14);
}

// Totals and percentages whose second decimal is a 5 in the decimal they
// stand for (kept in single precision, some just below it in binary): the
// window, the information page and the results file all show them rounded
// from that decimal, halves away from zero.
TEST_F(PairsInfoPage, FiguresEndingInFiveReadAsTheWindowShowsThem)
{
    setUp("MITCH03.CTM", 3, 2, "Pairs");
    names();
    for (int b = 1; b <= s.NumBoards; ++b)
        for (int r = 1; r <= s.TravRows; ++r)
            score(b, r, 100 + 10 * r);
    calculate();
    const struct {
        float figure;
        const char *shown;
    } cases[] = {{48.355f, "48.36"}, {33.335f, "33.34"}, {70.005f, "70.01"},
                 {45.675f, "45.68"}, {39.995f, "40.00"}, {50.015f, "50.02"}};
    ASSERT_EQ(s.NumPairs, 6);
    for (int p = 1; p <= 6; ++p) {
        s.PairScore(p) = cases[p - 1].figure;
        s.PairPercent(p) = cases[p - 1].figure;
    }
    QMap<int, QStringList> window;
    for (const GridRow &row : DisplayResults(s, 2).boardGrid.rows)
        if (row.cells.size() > 4 && !row.cells[1].isEmpty())
            window[row.cells[1].toInt()] = row.cells;
    const QString page = BWInformationPage(s).join("\n");
    const QStringList csv = DecodeText(BridgeWebsResultsCsv(s, "Club", "1.0")).split("\r\n");
    for (int p = 1; p <= 6; ++p) {
        const QString shown = cases[p - 1].shown;
        ASSERT_TRUE(window.contains(p));
        EXPECT_EQ(window[p][3], shown) << p;
        EXPECT_EQ(window[p][4], shown) << p;
        EXPECT_TRUE(page.contains("<td style=\"text-align: right;\">" + shown + "</td>")) << shown.toStdString();
        QStringList line;
        for (int i = int(csv.indexOf("#Scores")) + 2; i < csv.size() && !csv[i].startsWith('#'); ++i)
            if (csv[i].split(',').value(1).trimmed() == QString::number(p))
                line << csv[i];
        ASSERT_EQ(line.size(), 1) << p;
        const QStringList f = line[0].split(',');
        EXPECT_EQ(f[4].trimmed().toDouble(), shown.toDouble()) << p;  // Score
        EXPECT_EQ(f[6].trimmed().toDouble(), shown.toDouble()) << p;  // Percent
    }
}
