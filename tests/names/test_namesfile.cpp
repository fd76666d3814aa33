// Names are kept in the section's results file and come back on reopening,
// whatever Windows-1252 characters they hold.
#include "engine/resultsfile.h"
#include "namesfixture.h"
#include "names/nametyping.h"
#include "testapp.h"

#include <QFile>
#include <gtest/gtest.h>

TEST(NamesFile, NamesSurviveASaveAndReload)
{
    TestApp app;
    SessionState s;
    MakeSection(s, 3);
    s.Phantom = 6;
    const QStringList names = {
        QString::fromUtf16(u"Zoë O'Hara"),    QString::fromUtf16(u"Lloyd, Peter"),
        QString::fromUtf16(u"Søren Østergaard"), QString::fromUtf16(u"Jean-Luc Dupré"),
        QString::fromUtf16(u"Œdipe 'Eddie' Ça"), QStringLiteral("Phantom pair"),
        QStringLiteral("Anna Jo Lloyd"),       QString::fromUtf16(u"François €uro"),
        QStringLiteral("3 Blind Mice"),        QString(),
        QStringLiteral("A"),                  QString::fromUtf16(u"Ÿves Smith")};
    for (int row = 1; row <= 12; ++row) {
        s.PlayerNames(row, 1) = names[row - 1];
        s.PlayerNames(row, 0) = row % 3 == 0 ? row : 0;
    }
    s.TeamNames[1] = QString::fromUtf16(u"Côte, Club");
    s.TeamNames[2] = QStringLiteral("Home's");
    SaveResultsFile(s);
    ASSERT_EQ(s.SaveOK, -1) << app.prompter.texts().join("|").toStdString();

    // The file holds the names in Windows-1252.
    QFile f(ResultsFilePath(s));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray bytes = f.readAll();
    EXPECT_TRUE(bytes.contains("\"Zo\xEB O'Hara\""));
    EXPECT_TRUE(bytes.contains("\"Lloyd, Peter\""));
    EXPECT_FALSE(bytes.contains("\xC3"));  // no UTF-8

    SessionState t;
    t.SessFileStem = s.SessFileStem;
    t.SessFileExt = s.SessFileExt;
    ASSERT_TRUE(LoadResultsFile(t));
    for (int row = 1; row <= 12; ++row) {
        EXPECT_EQ(t.PlayerNames(row, 1).toText(), names[row - 1]) << row;
        EXPECT_EQ(t.PlayerNames(row, 0).toInt(), row % 3 == 0 ? row : 0) << row;
    }
    EXPECT_EQ(t.TeamNames[1], s.TeamNames[1]);
    EXPECT_EQ(t.TeamNames[2], "Home's");
    EXPECT_EQ(t.Phantom, 6);

    // Every character a name box lets through is one the file can hold.
    for (const QString &n : names)
        EXPECT_EQ(WithoutRefusedCharacters(n), n);
}
