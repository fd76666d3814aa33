// Sessions for the printed results: the shipped two-teams-a-side match and
// the seven-table Mitchell, set up as "Next >" sets them up, with every board
// played (contracts and leads typed as a scorer types them, one passed-out
// board, adjusted and split scores), named players, and calculated.
#pragma once

#include "core/settingsstore.h"
#include "engine/sessionstate.h"
#include "testapp.h"

#include <QString>
#include <QStringList>
#include <gtest/gtest.h>
#include <memory>

class PrintTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // TEAMS2.CTT: home v away, two teams a club, IMPs, scored "Butler" for
    // the pairs, the whole match shown.
    void MakeTeams2(int t8Scoring = 0);
    // TEAMS2.CTT played, its file saying "Pairs" (match points): the saved
    // results file's path (empty, with a failure, when it could not be saved).
    QString SaveTeams2ScoredByMatchPoints();
    // Another shipped home v away movement, played and scored the same way.
    void MakeTeams(const QString &file, int t8Scoring = 0);
    // MITCH07.CTM: seven tables, two winners, match points.
    void MakeMitchell7();
    // Copies a shipped movement (and, once, the score tables) into the data folder.
    void Seed(const QString &movement);
    // Types contract `typed` (and the lead, when given) in row r of board b.
    void Play(int board, int row, const QString &typed, const QString &lead = {});
    // Stores a split score record for one side of a row; returns its code.
    int Split(int board, int row, int side, int pct1, int score1, int pct2, int score2);
    // Recalculates and refreshes what the results window works out.
    void Calculate();

    // The recording surface of the last printout, and its text in order.
    RecordingPrintSurface &last();
    // Runs a printout on a fresh recording surface.
    RecordingPrintSurface &record(const std::function<void()> &printout, double width = 11000,
                                  double height = 15500, const QString &device = {});
    // The left or right x of the first text equal to `text` (-1 when none).
    static double xOf(const RecordingPrintSurface &p, const QString &text, bool right = false);
    static double yOf(const RecordingPrintSurface &p, const QString &text);

    TestApp app;
    std::unique_ptr<SettingsStore> store;
    SessionState s;

private:
    bool seeded_ = false;
};

// Every text of the PDF as pdftotext reads it (layout kept); empty when the
// tool failed.
QString PdfText(const QString &pdf);
// The words of the PDF (pdftotext -bbox) that reach past an edge of their
// page, as "word page x y"; empty when all lie on their pages.
QStringList PdfWordsOffThePage(const QString &pdf);
// Writes the PDF's pages as PNG files `stem`-1.png ...; the number of pages.
int PdfToPng(const QString &pdf, const QString &stem);
