// talvidor-score run as a director runs it, and the pairs' lines it prints
// ("FILE,pair,total,percent,place").
#pragma once

#include <QMap>
#include <QProcess>
#include <QString>
#include <QStringList>

struct ScoreToolRun {
    int exitCode = -1;  // -1: the tool did not finish
    QStringList lines;  // what it printed, one line each
    QString errors;
};

inline ScoreToolRun RunScoreTool(const QStringList &args)
{
    QProcess p;
    p.start(QStringLiteral(TALVIDOR_BIN_DIR "/talvidor-score"), args);
    ScoreToolRun r;
    if (!p.waitForFinished(60000))
        return r;
    r.exitCode = p.exitCode();
    r.lines = QString::fromUtf8(p.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts);
    r.errors = QString::fromUtf8(p.readAllStandardError());
    return r;
}

// One pair's figures as the tool printed them.
struct ScoreToolPair {
    double total = 0;
    double percent = 0;
    QString place;
};

// The pairs' lines printed for `file`, by pair number.
inline QMap<int, ScoreToolPair> ScoreToolPairs(const QString &file, const ScoreToolRun &run)
{
    QMap<int, ScoreToolPair> pairs;
    for (const QString &line : run.lines) {
        const QStringList f = line.mid(file.size() + 1).split(',');
        if (line.startsWith(file + ",") && f.size() == 4 && f[0].toInt() > 0)
            pairs[f[0].toInt()] = {f[1].toDouble(), f[2].toDouble(), f[3]};
    }
    return pairs;
}
