// Every printout of a two-teams-a-side match and of a seven-table Mitchell
// rendered to a real PDF at A4 and Letter, read back with pdftotext and
// compared with the kept text. TALVIDOR_UPDATE_GOLDEN=1 rewrites the kept
// text; TALVIDOR_PRINT_PNG=<folder> also writes each page as a PNG to look at.
#include "platform/printlayout.h"
#include "platform/ui/qtprintsurface.h"
#include "printfixture.h"
#include "results/ui/resultssummaryprint.h"
#include "results/ui/scalecharts.h"
#include "results/ui/teamresultsprint.h"
#include "results/ui/travellersprint.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace {

// Prints each session's printouts to PDF and compares the text read back with the kept text, line
// by line. A test builds the session in s and hands check a list of printouts; check sends each
// one through pdf once per paper, and pdf puts a PDF printer in the application's place for that
// one print. The printer is therefore chosen inside the print function, by chosen, and not when
// the list is built. The printouts of a list share s, so a function that changes HalfShown sets it
// back to 0 for the next.
struct Printout {
    QString name;
    std::function<void(SessionState &)> print;
};

class PrintGolden : public PrintTest {
protected:
    // Prints through a PDF printer of the given paper and returns the text.
    QString pdf(const QString &name, QPageSize::PageSizeId paper, const std::function<void(SessionState &)> &print)
    {
        const QString file = dir.path() + "/" + name + ".pdf";
        PdfPrinterService service(file, paper);
        // The service lives only as long as this call, so the application's own printer goes back
        // before returning; otherwise App().printers would point at a destroyed object.
        PrinterService *saved = App().printers;
        App().printers = &service;
        print(s);
        App().printers = saved;
        const QByteArray png = qgetenv("TALVIDOR_PRINT_PNG");
        if (!png.isEmpty()) {
            QDir().mkpath(QString::fromLocal8Bit(png));
            PdfToPng(file, QString::fromLocal8Bit(png) + "/" + name);
            QFile::copy(file, QString::fromLocal8Bit(png) + "/" + name + ".pdf");
        }
        return PdfText(file);
    }

    void check(const QString &session, const QList<Printout> &printouts)
    {
        for (const Printout &p : printouts)
            for (auto [paper, paperName] : {std::pair{QPageSize::A4, QStringLiteral("a4")},
                                            std::pair{QPageSize::Letter, QStringLiteral("letter")}}) {
                // One name serves the PDF, the PNG and the kept text: session "teams2" with
                // "summary" on A4 gives teams2_summary_a4. Two printouts of the same name would
                // share one kept text.
                const QString name = session + "_" + p.name + "_" + paperName;
                const QString text = pdf(name, paper, p.print);
                // This stands before the rewriting branch, so an empty printout stops the check
                // and never replaces a kept text.
                ASSERT_FALSE(text.trimmed().isEmpty()) << name.toStdString();
                const QString golden = TestApp::testData("results/" + name + ".txt");
                // Being set is enough, whatever the value: even 0 or nothing rewrites the kept
                // text. No comparison is made in that case.
                if (qEnvironmentVariableIsSet("TALVIDOR_UPDATE_GOLDEN")) {
                    QFile f(golden);
                    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
                    f.write(text.toUtf8());
                    continue;
                }
                QFile f(golden);
                ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << golden.toStdString();
                const QStringList got = text.split('\n');
                const QStringList kept = QString::fromUtf8(f.readAll()).split('\n');
                for (int i = 0; i < std::max(got.size(), kept.size()); ++i) {
                    const QString a = i < got.size() ? got[i] : QString();
                    const QString b = i < kept.size() ? kept[i] : QString();
                    if (a != b) {
                        // Only the first difference of a printout is told, since one line too many
                        // shifts all that follow. The failure does not leave the function, so the
                        // other printouts are still compared.
                        ADD_FAILURE() << name.toStdString() << " line " << i + 1 << ":\n  printed: "
                                      << a.toStdString() << "\n  kept:    " << b.toStdString();
                        break;
                    }
                }
            }
    }

    static void chosen(const std::function<void(PrintLayout &)> &f)
    {
        PrintLayout &layout = ModPrint();
        ASSERT_TRUE(layout.ChoosePrinter(nullptr));
        f(layout);
    }

    QTemporaryDir dir;
};

TEST_F(PrintGolden, TwoTeamsASide)
{
    MakeTeams2();
    check("teams2", {
        {"summary", [](SessionState &s) { chosen([&](PrintLayout &l) { PrintResultsSummary(s, l, {}); }); }},
        {"away_half1", [](SessionState &s) {
             // Set inside the function because it runs twice, for A4 and for Letter, and the reset
             // below has undone it by the second run.
             s.HalfShown = 1;
             chosen([&](PrintLayout &l) { PrintTeamResults(s, l, 1); });
             s.HalfShown = 0;
         }},
        {"home_half2", [](SessionState &s) {
             s.HalfShown = 2;
             chosen([&](PrintLayout &l) { PrintTeamResults(s, l, 2); });
             s.HalfShown = 0;
         }},
        {"travellers", [](SessionState &s) { chosen([&](PrintLayout &l) { PrintTravellers(s, l, {}); }); }},
        {"impscale", [](SessionState &s) { PrintImpScaleCommand(s, nullptr); }},
        {"vpscale", [](SessionState &s) { PrintVPScaleCommand(s, nullptr); }},
    });
}

TEST_F(PrintGolden, CrossImpAndAddThenImp)
{
    for (int method : {1, 2}) {
        MakeTeams2(method);
        // The method goes into the name, as in teams2_method1_summary_a4, so the two passes keep
        // separate texts.
        const QString m = QString::number(method);
        check("teams2_method" + m, {
            {"summary", [](SessionState &s) { chosen([&](PrintLayout &l) { PrintResultsSummary(s, l, {}); }); }},
            {"away_half1", [](SessionState &s) {
                 s.HalfShown = 1;
                 chosen([&](PrintLayout &l) { PrintTeamResults(s, l, 1); });
                 s.HalfShown = 0;
             }},
        });
    }
}

TEST_F(PrintGolden, SevenTableMitchell)
{
    MakeMitchell7();
    check("mitch7", {
        {"travellers", [](SessionState &s) { chosen([&](PrintLayout &l) { PrintTravellers(s, l, {}); }); }},
        {"impscale", [](SessionState &s) { PrintImpScaleCommand(s, nullptr); }},
    });
}

}  // namespace
