/*
 * Joins an error's place, description, number and step into one report and asks whether to go on;
 * No ends the program with exit code 1 through App().outside.
 */
#include "shell/errorreport.h"

#include "platform/outside.h"
#include "platform/prompter.h"
#include "shell/appcontext.h"

void ReportError(const QString &place, int number, const QString &description, int line)
{
    QString report = place + "\r\n" + description + "\r\nError no. " + QString::number(number) +
                     "\r\nLine " + QString::number(line);
    // With no prompter the answer stays Yes, so the call returns.
    Answer a = Answer::Yes;
    if (App().prompter)
        a = App().prompter->message(report + "\r\nDo you wish to try to continue?", Buttons::YesNo);
    WriteLog(QString(report).replace("\r\n", " - "));
    if (a == Answer::No) {
        WriteLog("END");
        if (App().outside)
            App().outside->exitNow(1);
    }
}

void WriteLog(const QString &) {}
