// The readers held against an independent double-dummy solver: deals made
// as a dealing program makes them, their tables solved by libdds and written
// as analysis programs write them, then read back. The fixture files under
// tests/data/hands/ are checked against the solver the same way (see the
// README there for how each was made).
#ifdef TALVIDOR_HAVE_DDS

#include "hands/dlmreader.h"
#include "hands/handrecords.h"
#include "hands/pbnreader.h"

#include "core/safefile.h"
#include "core/scoretables.h"
#include "handstestutil.h"

#include <dds/dll.h>

#include <QDir>
#include <algorithm>
#include <cstring>
#include <numeric>
#include <random>

#include <gtest/gtest.h>

namespace {

const char *kRanks = "AKQJT98765432";

CardHolders ShuffledDeal(unsigned seed)
{
    std::array<int, 52> order{};
    std::iota(order.begin(), order.end(), 0);
    std::shuffle(order.begin(), order.end(), std::mt19937(seed));
    CardHolders h{};
    for (int i = 0; i < 52; ++i)
        h[static_cast<std::size_t>(order[static_cast<std::size_t>(i)])] = i / 13;
    return h;
}

// One hand as PBN writes it: spades.hearts.diamonds.clubs.
QByteArray PbnHand(const CardHolders &h, int holder)
{
    QByteArray out;
    for (int suit = 0; suit < 4; ++suit) {
        if (suit)
            out += '.';
        for (int rank = 0; rank < 13; ++rank)
            if (h[static_cast<std::size_t>(13 * suit + rank)] == holder)
                out += kRanks[rank];
    }
    return out;
}

// The deal from the given first seat (0 North .. 3 West), clockwise.
QByteArray PbnDeal(const CardHolders &h, int first = 0)
{
    QByteArray out(1, "NESW"[first]);
    out += ':';
    for (int i = 0; i < 4; ++i) {
        if (i)
            out += ' ';
        out += PbnHand(h, (first + i) % 4);
    }
    return out;
}

// Our figures: (declarer N S E W, strain C D H S N) from the solver's
// (strain S H D C N, hand N E S W).
using Figures = std::array<std::array<short, 6>, 4>;
Figures Solve(const CardHolders &h, int board = 0, QByteArray *par = nullptr)
{
    ddTableDealPBN deal{};
    const QByteArray text = PbnDeal(h);
    std::strncpy(deal.cards, text.constData(), sizeof(deal.cards) - 1);
    ddTableResults res{};
    EXPECT_EQ(CalcDDtablePBN(deal, &res), RETURN_NO_FAULT);
    Figures f{};
    const int hand[4] = {0, 2, 1, 3};   // N S E W -> solver's N E S W
    const int strain[5] = {3, 2, 1, 0, 4};  // C D H S N -> solver's S H D C N
    for (int p = 0; p < 4; ++p)
        for (int s = 0; s < 5; ++s)
            f[static_cast<std::size_t>(p)][static_cast<std::size_t>(s)] =
                static_cast<short>(res.resTable[strain[s]][hand[p]]);
    if (par) {
        // The solver's vulnerability: 0 none, 1 both, 2 North-South, 3 East-West.
        const int vul[4] = {0, 2, 3, 1};
        parResults pr{};
        EXPECT_EQ(Par(&res, &pr, vul[BoardVulnerability(board)]), RETURN_NO_FAULT);
        *par = QByteArray(pr.parScore[0]).trimmed();
    }
    return f;
}

// The 20 rows of an OptimumResultTable in the usual order (declarers N S E W,
// strains NT S H D C), or shuffled with uneven spacing.
QByteArray TableRows(const Figures &f, bool shuffled, unsigned seed)
{
    QList<QByteArray> rows;
    const char *seats = "NSEW";
    const char *strains[5] = {"C", "D", "H", "S", "NT"};
    for (int p = 0; p < 4; ++p)
        for (int s = 4; s >= 0; --s)
            rows << QByteArray(1, seats[p]) + (shuffled && s % 2 ? "  " : " ") + strains[s] +
                        (shuffled ? "\t" : " ") +
                        QByteArray::number(f[static_cast<std::size_t>(p)][static_cast<std::size_t>(s)]).rightJustified(2, ' ');
    if (shuffled)
        std::shuffle(rows.begin(), rows.end(), std::mt19937(seed));
    return rows.join("\n") + "\n";
}

QByteArray DoubleDummyTag(const Figures &f)
{
    QByteArray v;
    for (int p = 0; p < 4; ++p)
        for (int j = 0; j < 5; ++j)
            v += "0123456789abcd"[f[static_cast<std::size_t>(p)][static_cast<std::size_t>(4 - j)]];
    return "[DoubleDummyTricks \"" + v + "\"]\n";
}

// A whole PBN file of generated boards in one of three writers' styles.
enum class Style { Analysis, Commented, Dealer4 };
QByteArray WritePbn(int boards, unsigned firstSeed, Style style, std::vector<CardHolders> *deals = nullptr,
                    std::vector<Figures> *tables = nullptr)
{
    QByteArray out = style == Style::Dealer4 ? "% Dealer4 hand records\n%\n" : "% PBN 2.1\n% EXPORT\n";
    for (int b = 1; b <= boards; ++b) {
        const CardHolders h = ShuffledDeal(firstSeed + static_cast<unsigned>(b));
        QByteArray par;
        Figures f = Solve(h, b, &par);
        if (deals)
            deals->push_back(h);
        if (tables)
            tables->push_back(f);
        const QByteArray board = QByteArray::number(b);
        const char *dealer = &"NESW"[(b - 1) % 4];
        switch (style) {
        case Style::Analysis:
            out += "[Event \"Club pairs\"]\n[Site \"\"]\n[Board \"" + board + "\"]\n[Dealer \"" + QByteArray(dealer, 1) +
                   "\"]\n[Vulnerable \"" + VulNameShort(BoardVulnerability(b)).toLatin1() + "\"]\n[Deal \"" + PbnDeal(h) + "\"]\n[Scoring \"\"]\n[Declarer \"\"]\n"
                   "[Contract \"\"]\n[Result \"\"]\n" + DoubleDummyTag(f) +
                   "[OptimumResultTable \"Declarer;Denomination\\2R;Result\\2R\"]\n" + TableRows(f, false, 0) +
                   "[OptimumScore \"" + par + "\"]\n\n";
            break;
        case Style::Commented:
            out += "{ Board " + board + " of the club's set }\n[BOARD \"" + board + "\"]\n[dealer \"" +
                   QByteArray(dealer, 1) + "\"]\n[DEAL \"" + PbnDeal(h, (b + 2) % 4) + "\"]\n[Auction \"N\"]\n"
                   "1S Pass 2C =1= Pass\n3NT AP\n[Note \"1:forcing\"]\n"
                   "[OptimumResultTable \"Declarer;Denomination\\2R;Result\\2R\"]\n" + TableRows(f, true, b) +
                   "% analysed double dummy\n\n";
            break;
        case Style::Dealer4:
            // Figures only where the contract makes.
            for (auto &row : f)
                for (auto &t : row)
                    if (t < 7)
                        t = 0;
            if (tables)
                tables->back() = f;
            out += "[Board \"" + board + "\"]\n[Deal \"" + PbnDeal(h) + "\"]\n" + DoubleDummyTag(f) + "\n";
            break;
        }
    }
    return out;
}

QByteArray Crlf(QByteArray t)
{
    return t.replace("\n", "\r\n");
}

}  // namespace

TEST(DoubleDummyCrossCheck, GeneratedFilesReadBackAsSolved)
{
    for (Style style : {Style::Analysis, Style::Commented, Style::Dealer4}) {
        std::vector<CardHolders> deals;
        std::vector<Figures> tables;
        QByteArray text = WritePbn(6, 100 * static_cast<unsigned>(style), style, &deals, &tables);
        if (style == Style::Analysis)
            text = Crlf(text);
        std::vector<DealRecord> hands;
        PbnReader reader;
        ASSERT_TRUE(reader.read(text, hands)) << reader.badText().toStdString();
        EXPECT_EQ(reader.handSource(), style == Style::Dealer4 ? QString("D4") : GeneralHandSource);
        ASSERT_EQ(hands.size(), 7u);
        for (int b = 1; b <= 6; ++b) {
            const DealRecord &r = hands[static_cast<std::size_t>(b)];
            CardHolders back{};
            ASSERT_TRUE(HoldersFromDeal(r.Deal, back));
            EXPECT_EQ(back, deals[static_cast<std::size_t>(b - 1)]) << b;
            EXPECT_EQ(r.DDTricks, tables[static_cast<std::size_t>(b - 1)]) << b;
        }
    }
}

TEST(DoubleDummyCrossCheck, FixtureFilesAgreeWithTheSolver)
{
    const QStringList files = QDir(TestApp::testData("hands")).entryList({"*.pbn"}, QDir::Files);
    ASSERT_GE(files.size(), 3);
    for (const QString &name : files) {
        const auto bytes = ReadWholeFile(TestApp::testData("hands/" + name));
        ASSERT_TRUE(bytes) << name.toStdString();
        std::vector<DealRecord> hands;
        PbnReader reader;
        ASSERT_TRUE(reader.read(*bytes, hands)) << name.toStdString();
        const bool dealer4 = reader.handSource() == "D4";
        int checked = 0;
        for (std::size_t b = 1; b < hands.size(); ++b) {
            CardHolders h{};
            if (!HoldersFromDeal(hands[b].Deal, h))
                continue;
            const Figures solved = Solve(h);
            for (int p = 0; p < 4; ++p)
                for (int s = 0; s < 5; ++s) {
                    const int read = hands[b].DDTricks[static_cast<std::size_t>(p)][static_cast<std::size_t>(s)];
                    const int want = solved[static_cast<std::size_t>(p)][static_cast<std::size_t>(s)];
                    if (dealer4 && read == 0)
                        EXPECT_LT(want, 7) << name.toStdString() << " board " << b;
                    else
                        EXPECT_EQ(read, want) << name.toStdString() << " board " << b << " " << p << s;
                }
            ++checked;
        }
        EXPECT_GE(checked, 4) << name.toStdString();
    }
}

TEST(DoubleDummyCrossCheck, DuplimateFixtureHoldsTheSameDeals)
{
    const auto pbn = ReadWholeFile(TestApp::testData("hands/analysis_crlf.pbn"));
    const auto dlm = ReadWholeFile(TestApp::testData("hands/club.dlm"));
    ASSERT_TRUE(pbn && dlm);
    std::vector<DealRecord> fromPbn, fromDlm;
    PbnReader p;
    ASSERT_TRUE(p.read(*pbn, fromPbn));
    DlmReader d;
    int played = 24;
    ASSERT_TRUE(d.read(*dlm, fromDlm, played));
    EXPECT_EQ(played, 6);
    ASSERT_EQ(fromDlm.size(), 7u);
    for (std::size_t b = 1; b <= 6; ++b)
        EXPECT_EQ(fromDlm[b].Deal, fromPbn[b].Deal) << b;
}

// Writes the fixture files (run by hand: --gtest_also_run_disabled_tests
// --gtest_filter=*WriteFixtures*); the README in tests/data/hands says how
// each was finished by hand.
TEST(DoubleDummyCrossCheck, DISABLED_WriteFixtures)
{
    const QString dir = TestApp::testData("hands/");
    std::vector<CardHolders> deals;
    SaveFileSafely(dir + "analysis_crlf.pbn", Crlf(WritePbn(6, 2024, Style::Analysis, &deals)));
    SaveFileSafely(dir + "commented_lf.pbn", WritePbn(5, 507, Style::Commented));
    SaveFileSafely(dir + "dealer4.pbn", Crlf(WritePbn(4, 4, Style::Dealer4)));
    QByteArray dlm = "[Document]\r\nHeadline=Club pairs\r\nStatus=Sealed\r\nDuplicates=1\r\nFrom board=1\r\n"
                     "To board=6\r\n";
    for (std::size_t b = 0; b < deals.size(); ++b)
        dlm += "Board " + QByteArray::number(static_cast<int>(b) + 1) + "=" + DealFromHolders(deals[b]).toLatin1() +
               "\r\n";
    dlm += "Board 7=aaaaaabffffffkkkkkklpppppp\r\nChecksum=000000\r\n";
    SaveFileSafely(dir + "club.dlm", dlm);
}

#endif  // TALVIDOR_HAVE_DDS
