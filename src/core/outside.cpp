// The real outside world, over Qt.
#include "core/outside.h"

#include <QClipboard>
#include <QDesktopServices>
#include <QGuiApplication>
#include <QProcess>
#include <QUrl>
#include <cstdlib>

bool Outside::startProgram(const QString &program, const QStringList &args)
{
    return QProcess::startDetached(program, args);
}

bool Outside::openFile(const QString &path)
{
    return QDesktopServices::openUrl(QUrl::fromLocalFile(path));
}

void Outside::setClipboardText(const QString &text)
{
    if (auto *cb = QGuiApplication::clipboard())
        cb->setText(text);
}

QString Outside::clipboardText() const
{
    if (auto *cb = QGuiApplication::clipboard())
        return cb->text();
    return {};
}

bool Outside::composeMail(const QStringList &recipients, bool bcc, const QString &subject, const QString &body)
{
    // Each address is its own argument: nothing in one can become an option.
    QStringList args{QStringLiteral("--utf8"), QStringLiteral("--subject"), subject};
    if (!body.isEmpty())
        args << QStringLiteral("--body") << body;
    for (const QString &address : recipients) {
        if (address.startsWith('-'))
            continue;
        if (bcc)
            args << QStringLiteral("--bcc") << address;
        else
            args << address;
    }
    return QProcess::startDetached(QStringLiteral("xdg-email"), args);
}

bool Outside::shutDown()
{
    // The desktop's own power-off; the computer closes programs by itself.
    return QProcess::startDetached("systemctl", {"poweroff"});
}

void Outside::exitNow(int code)
{
    std::_Exit(code);
}
