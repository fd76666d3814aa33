// Every figure of the results reads the same wherever it is shown: the
// traveller, the results window, the printouts (real PDFs read back), the
// HTML pages, the BridgeWebs file, the USEBIO file and the prize list.
#include "core/codec.h"
#include "engine/calculate.h"
#include "engine/contractscore.h"
#include "engine/scoreboard.h"
#include "platform/printlayout.h"
#include "platform/ui/qtprintsurface.h"
#include "printfixture.h"
#include "printqstring.h"
#include "publish/bwresults.h"
#include "publish/htmlcells.h"
#include "publish/htmlpages.h"
#include "publish/ui/publishcommands.h"
#include "results/printedtexts.h"
#include "results/resultshooks.h"
#include "results/ui/resultswindow.h"
#include "submission/prizes.h"
#include "submission/usebio.h"
#include "submission/usebiowriters.h"
#include "traveller/travelupdate.h"
#include "windowpixels.h"

#include <QAction>
#include <QFile>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QXmlStreamReader>
#include <QRadioButton>
#include <QSet>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>

namespace {

// A word of a PDF as pdftotext -bbox reads it.
struct PdfWord {
    int page = 0;
    double x0 = 0, y0 = 0, x1 = 0;
    QString text;
};
using PdfLine = QList<PdfWord>;

// The PDF's words, line by line (one page and one baseline), left to right.
QList<PdfLine> PdfLines(const QString &pdf)
{
    QProcess p;
    p.start("pdftotext", {"-bbox", pdf, "-"});
    EXPECT_TRUE(p.waitForFinished(30000));
    EXPECT_EQ(p.exitCode(), 0);
    static const QRegularExpression word(
        R"re(<word xMin="([-\d.]+)" yMin="([-\d.]+)" xMax="([-\d.]+)" yMax="([-\d.]+)">([^<]*)</word>)re");
    QList<PdfLine> lines;
    int page = 0;
    for (const QString &l : QString::fromUtf8(p.readAllStandardOutput()).split('\n')) {
        if (l.contains("<page ")) {
            ++page;
            continue;
        }
        const auto m = word.match(l);
        if (!m.hasMatch())
            continue;
        PdfWord w{page, m.captured(1).toDouble(), m.captured(2).toDouble(), m.captured(3).toDouble(),
                  m.captured(5).replace("&amp;", "&").replace("&lt;", "<").replace("&gt;", ">")};
        PdfLine *line = nullptr;
        for (PdfLine &candidate : lines)
            if (candidate.first().page == page && std::abs(candidate.first().y0 - w.y0) < 2)
                line = &candidate;
        if (!line) {
            lines.append(PdfLine());
            line = &lines.last();
        }
        line->append(w);
    }
    for (PdfLine &line : lines)
        std::sort(line.begin(), line.end(), [](const PdfWord &a, const PdfWord &b) { return a.x0 < b.x0; });
    std::stable_sort(lines.begin(), lines.end(), [](const PdfLine &a, const PdfLine &b) {
        return a.first().page != b.first().page ? a.first().page < b.first().page : a.first().y0 < b.first().y0;
    });
    return lines;
}

QString Joined(const PdfLine &line)
{
    QStringList words;
    for (const PdfWord &w : line)
        words << w.text;
    return words.join(' ');
}

bool IsWhole(const QString &text)
{
    static const QRegularExpression whole("^\\d+$");
    return whole.match(text).hasMatch();
}

// A figure as shown, keyed by what it belongs to ("board 6 pair 9",
// "total pair 3", "percent pair 3").
using Figures = QMap<QString, QString>;
QString BoardKey(int board, int pair) { return QString("board %1 pair %2").arg(board).arg(pair); }

// The printed pairs board table (after `after`, the ranking's heading): under
// each heading row of board numbers, each pair's row "k." with its figures
// under the boards (right-aligned: nearest right edge), and its half and
// match totals.
Figures PrintedBoardTable(const QList<PdfLine> &lines, const QString &after)
{
    Figures out;
    bool started = false;
    QList<PdfWord> columns;
    for (const PdfLine &line : lines) {
        if (!started) {
            started = Joined(line) == after;
            continue;
        }
        if (IsWhole(line.first().text) && line.size() > 2 && IsWhole(line[1].text) &&
            line[1].text.toInt() == line.first().text.toInt() + 1) {
            columns = line;  // a heading row: the boards of a half, then H1 or H2 (and Total)
            continue;
        }
        if (columns.isEmpty() || !line.first().text.endsWith('.'))
            continue;
        const int pair = line.first().text.chopped(1).toInt();
        for (int i = 1; i < line.size(); ++i) {
            const PdfWord *nearest = nullptr;
            for (const PdfWord &c : columns)
                if (!nearest || std::abs(c.x1 - line[i].x1) < std::abs(nearest->x1 - line[i].x1))
                    nearest = &c;
            const QString key = IsWhole(nearest->text) ? BoardKey(nearest->text.toInt(), pair)
                                                       : QString("%1 pair %2").arg(nearest->text).arg(pair);
            out[key] = line[i].text;
        }
    }
    return out;
}

// The printed travellers: each row's North-South and East-West points (the
// last two words of the row, under the traveller's own "BOARD").
Figures PrintedTravellers(const QList<PdfLine> &lines, const SessionState &s)
{
    Figures out;
    QList<std::pair<double, int>> boards;  // each traveller's left edge and board
    for (const PdfLine &line : lines) {
        if (line.first().text == "BOARD") {
            boards.clear();
            for (int i = 0; i + 1 < line.size(); ++i)
                if (line[i].text == "BOARD")
                    boards.append({line[i].x0, line[i + 1].text.toInt()});
            continue;
        }
        if (boards.isEmpty() || line.first().text == "NS")
            continue;
        for (int t = 0; t < boards.size(); ++t) {
            PdfLine part;
            for (const PdfWord &w : line)
                if (w.x0 >= boards[t].first - 2 && (t + 1 == boards.size() || w.x0 < boards[t + 1].first - 2))
                    part.append(w);
            if (part.size() < 4 || !IsWhole(part[0].text))
                continue;
            const int b = boards[t].second, ns = part[0].text.toInt();
            for (int r = 1; r <= s.TravRows; ++r)
                if (std::abs(s.TravPairs(b, r, 1)) == ns) {
                    out[BoardKey(b, ns)] = part[part.size() - 2].text;
                    out[BoardKey(b, std::abs(s.TravPairs(b, r, 2)))] = part.last().text;
                }
        }
    }
    return out;
}

// The BridgeWebs file read by its headers: each pair's score (and
// percentage) and board results from the score lines, and each traveller
// line's points.
struct BridgeWebsFigures {
    Figures scores, boards, travellers;
};
BridgeWebsFigures BridgeWebsFile(const QByteArray &bytes)
{
    BridgeWebsFigures out;
    const QStringList lines = DecodeText(bytes).split("\r\n");
    QStringList header;
    QString block;
    int board = 0;
    for (const QString &line : lines) {
        if (line.startsWith('#')) {
            if (line == "#Scores" || line == "#Travellers")
                block = line;
            if (line.startsWith("#Board,"))
                board = line.split(',')[1].trimmed().toInt();
            continue;
        }
        if (line.isEmpty())
            continue;
        const QStringList f = line.split(',');
        if (header.isEmpty() || f.first() == "Position" || f.first() == "NS") {
            header = f;
            continue;
        }
        auto field = [&](const char *name) { return f.value(header.indexOf(name)).trimmed(); };
        if (block == "#Scores") {
            const int pair = field("Pair").toInt();
            out.scores["total pair " + QString::number(pair)] = field("Score");
            if (header.contains("Percent"))
                out.scores["percent pair " + QString::number(pair)] = field("Percent");
            const int first = int(header.indexOf("Boards"));
            for (int b = 1; first + b - 1 < f.size(); ++b)
                if (!f[first + b - 1].isEmpty())
                    out.boards[BoardKey(b, pair)] = f[first + b - 1];
        } else if (block == "#Travellers") {
            if (!field("NSPts").isEmpty())
                out.travellers[BoardKey(board, field("NS").toInt())] = field("NSPts");
            if (!field("EWPts").isEmpty())
                out.travellers[BoardKey(board, field("EW").toInt())] = field("EWPts");
        }
    }
    return out;
}

// The USEBIO file's traveller lines: each pair's points on each board.
Figures UsebioPoints(const QString &path, const QString &pointsName)
{
    Figures out;
    QFile f(path);
    EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << path.toStdString();
    QXmlStreamReader xml(&f);
    int board = 0, ns = 0, ew = 0;
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement)
            continue;
        const QString name = xml.name().toString();
        if (name == "BOARD_NUMBER")
            board = xml.readElementText().toInt();
        else if (name == "NS_PAIR_NUMBER")
            ns = xml.readElementText().toInt();
        else if (name == "EW_PAIR_NUMBER")
            ew = xml.readElementText().toInt();
        else if (name == "NS_" + pointsName)
            out[BoardKey(board, ns)] = xml.readElementText();
        else if (name == "EW_" + pointsName)
            out[BoardKey(board, ew)] = xml.readElementText();
    }
    EXPECT_FALSE(xml.hasError()) << xml.errorString().toStdString();
    return out;
}

// Every entry of `shown` reads as `reference` has it, and `shown` has every
// entry of the reference whose key starts with `covering`; what differs,
// listed.
QStringList Differences(const Figures &reference, const Figures &shown, const QString &where,
                        const QString &covering = QString())
{
    QStringList out;
    if (!covering.isNull())
        for (auto it = reference.begin(); it != reference.end(); ++it)
            if (it.key().startsWith(covering) && !shown.contains(it.key()))
                out << where + ": " + it.key() + " is missing";
    for (auto it = shown.begin(); it != shown.end(); ++it)
        if (!reference.contains(it.key()))
            out << where + ": " + it.key() + " shows " + it.value() + ", which nothing else shows";
        else if (reference[it.key()] != it.value())
            out << where + ": " + it.key() + " shows " + it.value() + " where the reference shows " +
                       reference[it.key()];
    return out;
}

class SameFigures : public PrintTest {
protected:
    void SetUp() override
    {
        PrintTest::SetUp();
        App().session = &s;
        InstallPublishHooks();
    }
    void TearDown() override
    {
        TheResultsHooks() = ResultsHooks();
        App().session = nullptr;
        PrintTest::TearDown();
    }

    // What xmllint reads at `xpath` in the HTML page; fails the test when the
    // page does not parse.
    static QString HtmlQuery(const QString &page, const QString &xpath)
    {
        QProcess p;
        p.start("xmllint", {"--html", "--xpath", xpath, page});
        EXPECT_TRUE(p.waitForFinished(30000));
        EXPECT_EQ(p.exitCode(), 0) << xpath.toStdString() << ": " << p.readAllStandardError().toStdString();
        return QString::fromUtf8(p.readAllStandardOutput());
    }
    // The text of each element at `xpath` (one query: xmllint writes each
    // element it finds whole).
    static QStringList HtmlTexts(const QString &page, const QString &xpath)
    {
        QStringList out;
        static const QRegularExpression element("<(\\w+)[^>]*>(.*?)</\\1>",
                                                QRegularExpression::DotMatchesEverythingOption);
        auto it = element.globalMatch(HtmlQuery(page, xpath));
        while (it.hasNext())
            out << PlainHtml(it.next().captured(2));
        return out;
    }
    // Markup taken out, the entities the pages use read back.
    static QString PlainHtml(QString text)
    {
        static const QRegularExpression tag("<[^>]*>");
        text.remove(tag);
        text.replace("&nbsp;", " ").replace("&#160;", " ").replace(QChar(0xA0), ' ').replace("&amp;", "&");
        return text.simplified();
    }

    // Every row of the HTML page, its cells' texts in order; a heading
    // cell's text starts with "#".
    static QList<QStringList> HtmlRows(const QString &page)
    {
        QList<QStringList> rows;
        static const QRegularExpression tr("<tr[^>]*>(.*?)</tr>", QRegularExpression::DotMatchesEverythingOption);
        static const QRegularExpression cell("<t([dh])[^>]*>(.*?)</t[dh]>",
                                             QRegularExpression::DotMatchesEverythingOption);
        auto it = tr.globalMatch(HtmlQuery(page, "//tr"));
        while (it.hasNext()) {
            QStringList row;
            auto c = cell.globalMatch(it.next().captured(1));
            while (c.hasNext()) {
                const auto m = c.next();
                row << (m.captured(1) == "h" ? "#" : "") + PlainHtml(m.captured(2));
            }
            rows << row;
        }
        return rows;
    }

    // The lines of the PDF that `print` writes through the printers in use.
    QList<PdfLine> PrintedPdf(const QString &name, const std::function<void()> &print)
    {
        const QString file = pdfs.path() + "/" + name + ".pdf";
        PdfPrinterService pdf(file, QPageSize::A4);
        PrinterService *saved = App().printers;
        App().printers = &pdf;
        print();
        App().printers = saved;
        EXPECT_TRUE(QFile::exists(file)) << name.toStdString();
        return PdfLines(file);
    }

    // The USEBIO pairs file of the session as it stands.
    QString WrittenUsebio(const QString &name)
    {
        TheUsebio() = UsebioSettings();
        TheUsebio().UMSFilePath = pdfs.path() + "/" + name + ".xml";
        TheUsebio().MPsAwardedFlag = "N";
        WriteUsebioPairs(s);
        return TheUsebio().UMSFilePath;
    }

    // The pair whose names read `names` ("A Abbott & B Baines"); 0 for none.
    int PairNamed(const QString &names) const
    {
        for (int p = 1; p <= s.NumPairs; ++p)
            if (PairNamesText(s, p) == names)
                return p;
        return 0;
    }

    // What the traveller shows on every board: each pair's points, by the
    // row it sat in.
    Figures TravellerFigures()
    {
        Figures out;
        for (int b = 1; b <= s.NumBoards; ++b) {
            ScoreBoard(s, b);  // as the traveller does before it shows a board
            const BoardView view = DescribeBoard(s, b, false);
            for (int r = 1; r <= s.TravRows; ++r) {
                const TravRowView &row = view.rows[static_cast<std::size_t>(r - 1)];
                if (!row.nsPoints.isEmpty())
                    out[BoardKey(b, std::abs(s.TravPairs(b, r, 1)))] = row.nsPoints;
                if (!row.ewPoints.isEmpty())
                    out[BoardKey(b, std::abs(s.TravPairs(b, r, 2)))] = row.ewPoints;
            }
        }
        return out;
    }

    QTemporaryDir pdfs;

    // The window's cell of `pair` on `board` (the pair's row in the side
    // shown, the board's column); "" when not shown.
    static QTableWidgetItem *WindowItem(QTableWidget *flex, int pairRowColumn, const QString &pairText,
                                        const QString &board, int from = 0)
    {
        int column = -1;
        for (int c = 0; c < flex->columnCount(); ++c)
            if (flex->horizontalHeaderItem(c) && flex->horizontalHeaderItem(c)->text() == board)
                column = c;
        for (int r = from; r < flex->rowCount() && column >= 0; ++r)
            if (flex->item(r, pairRowColumn) && flex->item(r, pairRowColumn)->text() == pairText)
                return flex->item(r, column);
        return nullptr;
    }
    static QString WindowCell(QTableWidget *flex, int pairRowColumn, const QString &pairText, const QString &board,
                              int from = 0)
    {
        const QTableWidgetItem *item = WindowItem(flex, pairRowColumn, pairText, board, from);
        return item ? item->text() : QString();
    }
};

}  // namespace

// A split score (board 5, row 3) reads in the results window's board grid as
// it reads in the traveller: "W" and its record, never the code 9101.
TEST_F(SameFigures, ASplitScoreReadsInTheWindowAsInTheTraveller)
{
    MakeTeams2();
    const BoardView traveller = DescribeBoard(s, 5);
    const int ns = std::abs(s.TravPairs(5, 3, 1)), ew = std::abs(s.TravPairs(5, 3, 2));
    const QString nsText = traveller.rows[2].nsPlus.trimmed(), ewText = traveller.rows[2].ewPlus.trimmed();
    ASSERT_TRUE(nsText.startsWith("W")) << nsText.toStdString();
    ASSERT_TRUE(ewText.startsWith("W")) << ewText.toStdString();

    // Each side's figure as the grid holds it, and as the screen shows it:
    // the window as the screen holds it, drawn afresh, and again once the
    // cell is given the traveller's text outright, are the same pixels.
    ResultsWindow w(s);
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    auto *flex = w.findChild<QTableWidget *>("Flex");
    const QMap<int, QString> travellerText{{ns, nsText}, {ew, ewText}};
    QMap<int, QString> shown;
    for (int side : {1, 0}) {
        w.findChild<QRadioButton *>(QString("optOrder(%1)").arg(side))->click();
        for (int pair : {ns, ew}) {
            QTableWidgetItem *item = WindowItem(flex, 1, QString::number(pair), "5");
            if (!item || item->text().trimmed().isEmpty())
                continue;
            shown[pair] = item->text().trimmed();
            flex->scrollToItem(item);
            SettleRepaints();
            const QRect cell = flex->visualItemRect(item);
            const QImage painted = OnScreen(flex->viewport(), cell);
            ASSERT_FALSE(painted.isNull());
            EXPECT_EQ(painted, DrawnAfresh(flex->viewport(), cell)) << pair;
            QString asTraveller = item->text();
            asTraveller.replace(item->text().trimmed(), travellerText[pair]);
            item->setText(asTraveller);
            SettleRepaints();
            const QImage expected = OnScreen(flex->viewport(), cell);
            if (expected != painted)
                ADD_FAILURE() << "pair " << pair << " shows \"" << shown[pair].toStdString()
                              << "\" where the traveller shows " << travellerText[pair].toStdString() << ": "
                              << KeepImage(painted, "cell", "shown").toStdString() << " against "
                              << KeepImage(expected, "cell", "traveller").toStdString();
        }
    }
    EXPECT_EQ(shown.value(ns), nsText);
    EXPECT_EQ(shown.value(ew), ewText);
}

// Results with Butler, WebPages > Results; then "Cross-Imp", WebPages >
// Results: the second page names cross-IMPs in its link, heading and column,
// and prints no Butler datum beside cross-IMP figures.
TEST_F(SameFigures, TheHtmlPageFollowsThePairsMethod)
{
    MakeTeams2();
    QTemporaryDir dir;
    QString chosen;
    TheSaveFileChooser() = [&](QWidget *, const QString &, const QString &, const QString &) { return chosen; };
    ResultsWindow w(s);
    auto *web = w.findChild<QAction *>("mnuWebResults");
    ASSERT_TRUE(web && web->isEnabled());

    chosen = dir.path() + "/butler.htm";
    web->trigger();
    ASSERT_TRUE(QFile::exists(chosen));
    EXPECT_EQ(HtmlTexts(chosen, "//a[@href='#butler']"), QStringList{"Butler Scores"});
    EXPECT_TRUE(HtmlTexts(chosen, "//h2").contains("BUTLER SCORES"));
    EXPECT_TRUE(HtmlTexts(chosen, "//th").contains("IMP"));
    QStringList boards = HtmlTexts(chosen, "//th[starts-with(normalize-space(.), 'Board ')]");
    ASSERT_EQ(boards.size(), s.NumBoards);
    for (int b = 1; b <= s.NumBoards; ++b)
        EXPECT_TRUE(boards[b - 1].endsWith(", Datum: " + QString::number(s.ButlerDatum(b, 1))))
            << boards[b - 1].toStdString();

    w.findChild<QRadioButton *>("optPairsScores(0)")->click();
    ASSERT_EQ(s.ScoreMethod, "Cross-Imp");
    chosen = dir.path() + "/crossimp.htm";
    web->trigger();
    ASSERT_TRUE(QFile::exists(chosen));
    EXPECT_EQ(HtmlTexts(chosen, "//a[@href='#butler']"), QStringList{"Cross-Imp Scores"});
    const QStringList headings = HtmlTexts(chosen, "//h2");
    EXPECT_TRUE(headings.contains("CROSS-IMP SCORES")) << headings.join(" | ").toStdString();
    EXPECT_FALSE(headings.contains("BUTLER SCORES"));
    const QStringList columns = HtmlTexts(chosen, "//th");
    EXPECT_TRUE(columns.contains("XIMP"));
    EXPECT_FALSE(columns.contains("IMP"));
    boards = HtmlTexts(chosen, "//th[starts-with(normalize-space(.), 'Board ')]");
    ASSERT_EQ(boards.size(), s.NumBoards);
    for (const QString &board : boards)
        EXPECT_FALSE(board.contains("Datum")) << board.toStdString();
    // Nothing keeps the Butler view's datums once the boards are scored by cross-IMPs.
    for (int b = 1; b <= s.NumBoards; ++b)
        EXPECT_EQ(s.ButlerDatum(b, 1), 0) << "board " << b;
}

// A seven-table pairs evening in which board 6 is played at four tables only
// (-140, -140, +110, -170): its match points are factored up to the field's
// top and two of them end in 5 (0.75 below the board's average, 11.25 above
// it). Each pair's board results read as the traveller shows them, its total
// and percentage as the results window shows them, in the printed travellers
// and results, the HTML page, the BridgeWebs file, the USEBIO file and the
// prize list.
TEST_F(SameFigures, APairsEveningReadsTheSameEverywhere)
{
    MakeMitchell7();
    const int board6[8] = {0, -140, -140, 110, 0, -170, 0, 0};  // 0: no result
    for (int r = 1; r <= s.TravRows; ++r) {
        for (int f = 0; f <= 3; ++f)
            s.TravText(6, r, f).clear();
        const int ns = r < 8 ? board6[r] : 0;
        StoreRowResult(s, 6, r, ns ? Value(ns) : Value::null(), ns ? Value(-ns) : Value::null());
    }
    Calculate();
    int halvesBelow = 0, halvesAbove = 0;
    for (int p = 1; p <= s.NumPairs; ++p) {
        const Value v = s.PairBoardResult(6, p);
        if (v.isNumber() && qRound(v.toDouble() * 100) % 10 == 5)
            ++(v.toDouble() < s.BoardEntries(6) - 1 ? halvesBelow : halvesAbove);
    }
    ASSERT_GT(halvesBelow, 0);
    ASSERT_GT(halvesAbove, 0);

    const Figures traveller = TravellerFigures();
    ResultsWindow w(s);
    auto *flex = w.findChild<QTableWidget *>("Flex");
    Figures window;
    QMap<int, QString> names;
    for (int r = 0; r < flex->rowCount(); ++r) {
        if (!flex->item(r, 1) || flex->item(r, 1)->text().isEmpty())
            continue;
        const QString pair = flex->item(r, 1)->text();
        window["total pair " + pair] = flex->item(r, 3)->text();
        window["percent pair " + pair] = flex->item(r, 4)->text();
        names[pair.toInt()] = flex->item(r, 2)->text();
    }
    ASSERT_EQ(names.size(), 14);

    QStringList wrong;
    // The printouts.
    wrong << Differences(traveller,
                         PrintedTravellers(PrintedPdf("travellers",
                                                      [&] { w.findChild<QPushButton *>("cmdTravel")->click(); }),
                                           s),
                         "printed travellers", "board ");
    const QList<PdfLine> results = PrintedPdf("results", [&] { w.findChild<QPushButton *>("cmdGrand")->click(); });
    Figures printedBoards;
    const Figures table = PrintedBoardTable(results, "PAIRS SCORES");
    for (auto it = table.begin(); it != table.end(); ++it)
        if (it.key().startsWith("board "))
            printedBoards[it.key()] = it.value();
    wrong << Differences(traveller, printedBoards, "printed results' board table", "board ");
    // The board table's Total is the pair's total as the window shows it.
    for (auto it = names.begin(); it != names.end(); ++it) {
        const QString pair = QString::number(it.key());
        if (table.value("Total pair " + pair) != window["total pair " + pair])
            wrong << "printed results' board table: pair " + pair + " Total " + table.value("Total pair " + pair) +
                         " where the window shows " + window["total pair " + pair];
    }
    for (auto it = names.begin(); it != names.end(); ++it) {
        const QString pair = QString::number(it.key());
        const QString start = QString("%1 %2 %3 %4 ").arg(pair, it.value(), window["total pair " + pair],
                                                          window["percent pair " + pair]);
        bool printed = false;
        for (const PdfLine &line : results)
            printed = printed || Joined(line).startsWith(start);
        if (!printed)
            wrong << "printed results: no line starts " + start;
    }

    // The HTML information page.
    const QString info = pdfs.path() + "/info.htm";
    {
        HtmlPage page;
        for (const QString &line : BWInformationPage(s))
            page.line(line);
        QFile f(info);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(page.bytes());
    }
    Figures html;
    for (const QStringList &row : HtmlRows(info))
        if (row.size() == 5 && !row[0].startsWith('#')) {
            html["total pair " + row[1]] = row[3];
            html["percent pair " + row[1]] = row[4];
        }
    EXPECT_EQ(html.size(), 28);
    wrong << Differences(window, html, "HTML page", "");

    // The BridgeWebs file.
    const BridgeWebsFigures bw = BridgeWebsFile(BridgeWebsResultsCsv(s, "Talvidor Bridge Club", "1.0"));
    EXPECT_EQ(bw.scores.size(), 28);
    wrong << Differences(window, bw.scores, "BridgeWebs score lines", "");
    wrong << Differences(traveller, bw.boards, "BridgeWebs score lines' boards", "board ");
    wrong << Differences(traveller, bw.travellers, "BridgeWebs travellers", "board ");

    // The prize list's percentages.
    PrizeOptions options;
    options.places = 3;
    options.prizes = {false, false, false};
    const PrizeList prizes = BuildPrizeList(s, options);
    ASSERT_FALSE(prizes.items.isEmpty());
    static const QRegularExpression prize("^\\s*\\S+\\s+(.*) - (\\S+)%$");
    Figures prized;
    for (const QString &item : prizes.items) {
        const auto m = prize.match(item);
        ASSERT_TRUE(m.hasMatch()) << item.toStdString();
        prized["percent pair " + QString::number(names.key(m.captured(1)))] = m.captured(2);
    }
    wrong << Differences(window, prized, "prize list");

    // The USEBIO file.
    wrong << Differences(traveller, UsebioPoints(WrittenUsebio("pairs"), "MATCH_POINTS"), "USEBIO", "board ");

    EXPECT_TRUE(wrong.isEmpty()) << wrong.join("\n").toStdString();
    EXPECT_EQ(traveller.size(), 14 * 21 - 6);
}

class SameFiguresOfAMatch : public SameFigures, public ::testing::WithParamInterface<bool> {};

// The home v away match with a split of 60% and one of 50%, its pairs by
// Butler IMPs and then by cross-IMPs: each pair's board results, half sums
// and total read as the results window's pairs block shows them, in the
// traveller, the printed summary and travellers, the HTML pages, the
// BridgeWebs file and the USEBIO file. With a board played once (board 5,
// at one table only: no datum, no Butler IMPs, the other pairs' totals
// factored), every heading names what its column holds, no datum stands
// where there is none, and every result played is on the HTML page.
TEST_P(SameFiguresOfAMatch, AMatchReadsTheSameEverywhere)
{
    const bool playedOnce = GetParam();
    MakeTeams2();
    const int nsSplit = Split(7, 2, 1, 50, 620, 50, 170);
    const int ewSplit = Split(7, 2, 2, 50, -620, 50, -170);
    StoreRowResult(s, 7, 2, Value(nsSplit), Value(ewSplit));
    const int once = 5;
    if (playedOnce) {
        // Only the table where North-South 2 sat kept its result: +620.
        int kept = 0;
        for (int r = 1; r <= s.TravRows && !kept; ++r)
            if (std::abs(s.TravPairs(once, r, 1)) == 2)
                kept = r;
        ASSERT_GT(kept, 0);
        for (int r = 1; r <= s.TravRows; ++r) {
            if (r == kept) {
                for (int f = 0; f <= 3; ++f)
                    s.TravText(once, r, f).clear();
                StoreRowResult(s, once, r, Value(620), Value(-620));
            } else {
                for (int f = 0; f <= 3; ++f)
                    s.TravText(once, r, f).clear();
                StoreRowResult(s, once, r, Value::null(), Value::null());
            }
        }
    }
    Calculate();
    ResultsWindow w(s);
    auto *flex = w.findChild<QTableWidget *>("Flex");
    for (const QString method : {"Butler", "Cross-Imp"}) {
        SCOPED_TRACE(method.toStdString());
        if (method == "Cross-Imp")
            w.findChild<QRadioButton *>("optPairsScores(0)")->click();
        ASSERT_EQ(s.ScoreMethod, method);
        const QString heading = method == "Butler" ? "BUTLER SCORES" : "CROSS IMPS";

        // The window's pairs block, each club in turn.
        Figures window;
        for (int side : {0, 1}) {
            w.findChild<QRadioButton *>(QString("optOrder(%1)").arg(side))->click();
            bool pairs = false;
            for (int r = 0; r < flex->rowCount(); ++r) {
                const QString label = flex->item(r, 0) ? flex->item(r, 0)->text() : QString();
                if (label == heading) {
                    pairs = true;
                    continue;
                }
                const int pair = PairNamed(label);
                if (!pairs || pair == 0)
                    continue;
                for (int c = 2; c < flex->columnCount(); ++c) {
                    const QString col = flex->horizontalHeaderItem(c)->text();
                    const QString cell = flex->item(r, c) ? flex->item(r, c)->text().trimmed() : QString();
                    if (cell.isEmpty() || cell == "--")
                        continue;
                    window[IsWhole(col) ? BoardKey(col.toInt(), pair) : QString("%1 pair %2").arg(col).arg(pair)] =
                        cell;
                }
            }
        }
        int results = 0;  // the pairs' board results the window shows
        for (int b = 1; b <= s.NumBoards; ++b)
            for (int p = 1; p <= s.NumPairs; ++p)
                results += !CellOf(s.PairBoardResult, b, p).isNull();
        if (playedOnce && method == "Butler")
            ASSERT_EQ(results, 8 * (s.NumBoards - 1));  // board 5 has no IMPs at all
        ASSERT_EQ(window.size(), results + 8 * 3);
        Figures windowBoards, windowTotals;
        for (auto it = window.begin(); it != window.end(); ++it)
            (it.key().startsWith("board ") ? windowBoards : windowTotals)[it.key()] = it.value();

        QStringList wrong;
        wrong << Differences(window, TravellerFigures(), "traveller", "board ");

        // The printouts.
        const QString printedHeading = method.toUpper() + " SCORES";
        const QList<PdfLine> summary =
            PrintedPdf("summary" + method, [&] { w.findChild<QPushButton *>("cmdGrand")->click(); });
        const Figures table = PrintedBoardTable(summary, printedHeading);
        EXPECT_EQ(table.size(), window.size()) << "printed summary's board table";
        wrong << Differences(window, table, "printed summary's board table", "");
        for (int p = 1; p <= s.NumPairs; ++p) {
            const QString start =
                QString("%1 %2 %3 ").arg(p).arg(PairNamesText(s, p), window[QString("Total pair %1").arg(p)]);
            bool printed = false;
            for (const PdfLine &line : summary)
                printed = printed || Joined(line).startsWith(start);
            if (!printed)
                wrong << "printed summary: no line starts " + start;
        }
        const QList<PdfLine> printedTravellers =
            PrintedPdf("travellers" + method, [&] { w.findChild<QPushButton *>("cmdTravel")->click(); });
        wrong << Differences(windowBoards, PrintedTravellers(printedTravellers, s), "printed travellers", "board ");
        // Each traveller heads its points as the window names them, and
        // shows a datum only where one was worked out.
        const QString pointsHeading = method == "Butler" ? "IMPs" : "XIMP";
        int headings = 0, datums = 0;
        for (const PdfLine &line : printedTravellers)
            for (const PdfWord &word : line) {
                headings += word.text == pointsHeading;
                datums += word.text == "Datum";
                if (word.text == "MatchPts")
                    wrong << "printed travellers: cross-IMPs headed MatchPts";
            }
        EXPECT_EQ(headings, s.NumBoards) << "printed travellers' points headings";
        int boardsWithIMPs = 0;  // the boards on which the window shows a pair's result
        for (int b = 1; b <= s.NumBoards; ++b)
            for (int p = 1; p <= s.NumPairs; ++p)
                if (windowBoards.contains(BoardKey(b, p))) {
                    ++boardsWithIMPs;
                    break;
                }
        EXPECT_EQ(datums, method == "Butler" ? boardsWithIMPs : 0) << "printed travellers' datums";
        EXPECT_EQ(boardsWithIMPs, playedOnce && method == "Butler" ? s.NumBoards - 1 : s.NumBoards);
        // The printed summary's datum row, half by half, likewise.
        int summaryDatums = 0;
        for (const PdfLine &line : summary)
            if (!line.isEmpty() && line.constFirst().text == "Datum")
                summaryDatums += int(line.size()) - 1;
        EXPECT_EQ(summaryDatums, method == "Butler" ? boardsWithIMPs : 0) << "printed summary's datums";

        // The HTML results page and the BridgeWebs information page.
        for (const bool infoPage : {false, true}) {
            const QString file = pdfs.path() + (infoPage ? "/info" : "/results") + method + ".htm";
            {
                HtmlPage page;
                for (const QString &line : infoPage ? BWInformationPage(s) : HtmlResultsPage(s))
                    page.line(line);
                QFile f(file);
                ASSERT_TRUE(f.open(QIODevice::WriteOnly));
                f.write(page.bytes());
            }
            Figures totals, boards;
            int board = 0, htmlDatums = 0;
            QSet<QString> listed;  // "board ns ew" of each traveller row listed
            QStringList pointsHeadings;
            const QList<QStringList> rows = HtmlRows(file);
            for (const QStringList &row : rows) {
                if (row.size() == 1 && row[0].startsWith("#Board ")) {
                    board = row[0].mid(7).section(',', 0, 0).toInt();
                    htmlDatums += row[0].contains("Datum");
                }
                if (row.size() >= 7 && row[0] == "#NS" && board > 0)
                    pointsHeadings << row[row.size() - 3];
                if (row.size() >= 8 && !row[0].startsWith('#') && board > 0)
                    listed.insert(QString("%1 %2").arg(board).arg(row[0]));
                if (row.size() == 3 && PairNamed(row[0]) > 0)
                    totals[QString("Total pair %1").arg(PairNamed(row[0]))] = row[1];
                if (row.size() >= 8 && !row[0].startsWith('#') && board > 0) {
                    const int ns = row[0].toInt();
                    for (int r = 1; r <= s.TravRows; ++r)
                        if (std::abs(s.TravPairs(board, r, 1)) == ns) {
                            // A result that earned no points shows none.
                            if (!row[row.size() - 4].isEmpty())
                                boards[BoardKey(board, ns)] = row[row.size() - 4];
                            if (!row[row.size() - 3].isEmpty())
                                boards[BoardKey(board, std::abs(s.TravPairs(board, r, 2)))] = row[row.size() - 3];
                        }
                }
            }
            const QString page = infoPage ? "information page" : "HTML results page";
            // Every result played is listed on the results page (the
            // information page has no travellers), with the points heading
            // the window gives them and a datum only beside Butler IMPs.
            for (int b = 1; b <= s.NumBoards && !infoPage; ++b)
                for (int r = 1; r <= s.TravRows; ++r)
                    if (!CellOf(s.TravScore, b, r, 1).isNull()) {
                        const QString key = QString("%1 %2").arg(b).arg(std::abs(s.TravPairs(b, r, 1)));
                        if (!listed.contains(key))
                            wrong << page + ": the result of board " + key + " is not listed";
                    }
            if (!infoPage) {
                EXPECT_EQ(pointsHeadings, QStringList(s.NumBoards, method == "Butler" ? "#IMP" : "#XIMP"));
                EXPECT_EQ(htmlDatums, method == "Butler" ? boardsWithIMPs : 0);
            }
            // A teams-of-four match's IMPs are "IMPs", as the window names them.
            if (s.T8Scoring == 0)
                for (const QStringList &row : rows)
                    if (row.contains("#XIMP") && method == "Butler")
                        wrong << page + ": a column headed XIMP: " + row.join(" | ");
            EXPECT_EQ(totals.size(), 8) << (infoPage ? "information page" : "results page");
            wrong << Differences(windowTotals, totals, infoPage ? "information page" : "HTML results page", "Total");
            if (!infoPage) {
                wrong << Differences(windowBoards, boards, "HTML travellers", "board ");
            }
        }

        // The BridgeWebs file.
        const BridgeWebsFigures bw = BridgeWebsFile(BridgeWebsResultsCsv(s, "Talvidor Bridge Club", "1.0"));
        Figures bwTotals;
        for (auto it = bw.scores.begin(); it != bw.scores.end(); ++it)
            bwTotals[QString(it.key()).replace("total", "Total")] = it.value();
        EXPECT_EQ(bwTotals.size(), 8);
        wrong << Differences(windowTotals, bwTotals, "BridgeWebs score lines", "Total");
        wrong << Differences(windowBoards, bw.boards, "BridgeWebs score lines' boards", "board ");
        wrong << Differences(windowBoards, bw.travellers, "BridgeWebs travellers", "board ");
        int bwDatums = 0;
        for (const QString &line : DecodeText(BridgeWebsResultsCsv(s, "Talvidor Bridge Club", "1.0")).split("\r\n"))
            if (line.startsWith("#Board,"))
                bwDatums += !line.section(',', 2, 2).trimmed().isEmpty();
        EXPECT_EQ(bwDatums, method == "Butler" ? boardsWithIMPs : 0) << "BridgeWebs boards' datums";

        // The USEBIO file.
        wrong << Differences(windowBoards,
                             UsebioPoints(WrittenUsebio("match" + method),
                                          method == "Butler" ? "BUTLER_POINTS" : "MATCH_POINTS"),
                             "USEBIO", "board ");

        EXPECT_TRUE(wrong.isEmpty()) << wrong.join("\n").toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(BoardPlayedOnce, SameFiguresOfAMatch, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool> &info) {
                             return info.param ? std::string("ABoardPlayedOnce") : std::string("EveryBoardPlayed");
                         });

// A match typed as a new club types it: no player has a name and the clubs
// keep the names they were given. Each pair is shown by its number in the
// window's pairs block, the HTML ranking and the printed ranking, and no
// heading of the printed ranking runs into another.
TEST_F(SameFigures, APairWithoutNamesIsShownByItsNumber)
{
    MakeTeams2();
    for (int row = 1; row <= 2 * s.NumPairs; ++row)
        if (s.PlayerNames.inRange(row, 1))
            s.PlayerNames(row, 1) = Value(QString());
    s.TeamNames[1] = "Away team";
    s.TeamNames[2] = "Home team";
    Calculate();
    ResultsWindow w(s);
    w.findChild<QRadioButton *>("optPairsScores(0)")->click();
    ASSERT_EQ(s.ScoreMethod, "Cross-Imp");
    auto *flex = w.findChild<QTableWidget *>("Flex");

    QStringList shown;  // the window's pairs block, each club in turn
    for (int side : {0, 1}) {
        w.findChild<QRadioButton *>(QString("optOrder(%1)").arg(side))->click();
        bool pairs = false;
        for (int r = 0; r < flex->rowCount(); ++r) {
            const QString label = flex->item(r, 0) ? flex->item(r, 0)->text() : QString();
            if (label == "CROSS IMPS")
                pairs = true;
            else if (pairs && !label.isEmpty())
                shown << label;
        }
    }
    shown.sort();
    EXPECT_EQ(shown, QStringList({"1", "2", "3", "4", "5", "6", "7", "8"}));

    const QString file = pdfs.path() + "/nameless.htm";
    {
        HtmlPage page;
        for (const QString &line : HtmlResultsPage(s))
            page.line(line);
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(page.bytes());
    }
    QStringList ranked;  // the HTML ranking's rows: names, figure, place
    for (const QStringList &row : HtmlRows(file))
        if (row.size() == 3 && !row[0].startsWith('#'))
            ranked << row[0];
    ranked.sort();
    EXPECT_EQ(ranked, QStringList({"1", "2", "3", "4", "5", "6", "7", "8"}));

    const RecordingPrintSurface &p = record([&] { w.findChild<QPushButton *>("cmdGrand")->click(); });
    const auto texts = p.textOps();
    for (const auto &op : texts)
        EXPECT_NE(op.text.trimmed(), "&") << "a pair printed as a lone &";
    // Each club's name heads its ranking: nothing else on its line may touch it.
    int names = 0;
    for (const auto &heading : texts) {
        if (heading.text != "Away team" && heading.text != "Home team")
            continue;
        ++names;
        const double right = heading.x + heading.text.size() * heading.size * 12.0;
        for (const auto &other : texts)
            if (&other != &heading && other.page == heading.page && std::abs(other.y - heading.y) < 1 &&
                other.x < right && other.x + other.text.size() * other.size * 12.0 > heading.x)
                ADD_FAILURE() << "\"" << other.text.toStdString() << "\" overprints \"" << heading.text.toStdString()
                              << "\"";
    }
    EXPECT_GE(names, 2);
}
