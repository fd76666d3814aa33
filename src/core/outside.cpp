// The real outside world, over Qt.
#include "core/outside.h"

#include <QClipboard>
#include <QDesktopServices>
#include <QGuiApplication>
#include <QProcess>
#include <QUrl>
#include <cstdlib>

// How long the mail program may take to take a message over.
static constexpr int kMailHandOverMs = 15000;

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
    // xdg-email hands the message to the mail program and ends with a status
    // that says whether that worked. Some mail programs keep it waiting while
    // their window is open: a wait that long means the message was handed
    // over, and it is left running (its process object is freed when it ends,
    // never destroyed early, which would end the mail program).
    auto *mail = new QProcess;
    mail->setProcessChannelMode(QProcess::ForwardedChannels);
    mail->start(QStringLiteral("xdg-email"), args);
    if (!mail->waitForStarted()) {
        delete mail;
        return false;
    }
    mail->closeWriteChannel();
    if (!mail->waitForFinished(kMailHandOverMs)) {
        QObject::connect(mail, &QProcess::finished, mail, &QObject::deleteLater);
        return true;
    }
    const bool handedOver = mail->exitStatus() == QProcess::NormalExit && mail->exitCode() == 0;
    delete mail;
    return handedOver;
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
