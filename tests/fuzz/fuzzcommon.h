// What every fuzz target needs: a temporary data folder as the program's,
// a prompter that answers every question with its first button, a fixed
// clock, a recording outside world, and a way to put the input in a file.
#pragma once

#include "core/appcontext.h"
#include "core/clock.h"
#include "core/outside.h"
#include "core/prompter.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <cstddef>
#include <cstdint>

struct FuzzFixture {
    QTemporaryDir dir;
    ScriptedPrompter prompter;
    FixedClock clock;
    RecordingOutside outside;

    FuzzFixture()
    {
        AppContext ctx;
        ctx.programFolder = dir.path();
        ctx.appFolder = dir.path();
        ctx.resFolder = dir.path() + "/RES";
        ctx.prompter = &prompter;
        ctx.clock = &clock;
        ctx.outside = &outside;
        SetApp(ctx);
    }

    // Writes the input to `name` in the data folder and returns its path.
    QString write(const QString &name, const uint8_t *data, size_t size)
    {
        const QString path = dir.path() + "/" + name;
        QDir().mkpath(path.left(path.lastIndexOf('/')));
        QFile f(path);
        if (f.open(QIODevice::WriteOnly | QIODevice::Truncate))
            f.write(reinterpret_cast<const char *>(data), static_cast<qint64>(size));
        prompter.clear();
        return path;
    }

    static QByteArray bytes(const uint8_t *data, size_t size)
    {
        return QByteArray(reinterpret_cast<const char *>(data), static_cast<qsizetype>(size));
    }
};

// One fixture for the whole run: making folders for every input is slow.
inline FuzzFixture &Fuzz()
{
    static FuzzFixture f;
    return f;
}
