// Everything that reaches outside the process: starting a program, opening a
// file in its viewer, the clipboard, shutting the computer down and ending the
// program at once. The window build uses the real one; tests record.
#pragma once

#include <QString>
#include <QStringList>
#include <stdexcept>
#include <vector>

class Outside {
public:
    virtual ~Outside() = default;
    // Starts a program without waiting for it; false when it could not start.
    virtual bool startProgram(const QString &program, const QStringList &args);
    // Opens a file (a text report, a page) in the program the desktop has for it.
    virtual bool openFile(const QString &path);
    virtual void setClipboardText(const QString &text);
    virtual QString clipboardText() const;
    // Opens a new message in the desktop's mail program (xdg-email), with the
    // recipients To or, with `bcc`, BCC; the user completes and sends it
    // there. False when the mail program could not be started or reported a
    // failure. `body`, when given, is the message's text.
    virtual bool composeMail(const QStringList &recipients, bool bcc, const QString &subject,
                             const QString &body = {});
    // Shuts the computer down (the exit question's Yes).
    virtual bool shutDown();
    // Ends the process at once: no window closes, nothing is saved.
    [[noreturn]] virtual void exitNow(int code);
};

// Thrown by the recording stand-in where the program would end, so a test can
// see that it ended and what was written before.
struct ProgramEnded : std::runtime_error {
    explicit ProgramEnded(int c) : std::runtime_error("program ended"), code(c) {}
    int code;
};

class RecordingOutside : public Outside {
public:
    struct Started {
        QString program;
        QStringList args;
    };
    bool startProgram(const QString &program, const QStringList &args) override
    {
        started.push_back({program, args});
        return startSucceeds;
    }
    bool openFile(const QString &path) override
    {
        opened << path;
        return true;
    }
    void setClipboardText(const QString &text) override { clipboard = text; }
    bool composeMail(const QStringList &recipients, bool bcc, const QString &subject,
                     const QString &body = {}) override
    {
        mails.push_back({recipients, bcc, subject, body});
        return mailSucceeds;
    }
    QString clipboardText() const override { return clipboard; }
    bool shutDown() override
    {
        ++shutdowns;
        return true;
    }
    [[noreturn]] void exitNow(int code) override { throw ProgramEnded(code); }

    struct Mail {
        QStringList recipients;
        bool bcc = false;
        QString subject;
        QString body;
    };
    std::vector<Started> started;
    std::vector<Mail> mails;
    bool mailSucceeds = true;
    QStringList opened;
    QString clipboard;
    int shutdowns = 0;
    bool startSucceeds = true;
};
