// A scripted prompter that answers some questions by how their text begins,
// whenever they come, and the others in order; it records every text.
#pragma once

#include "core/prompter.h"

#include <QList>
#include <QPair>
#include <QString>

class AnsweringPrompter : public ScriptedPrompter {
public:
    QList<QPair<QString, Answer>> rules;
    Answer message(const QString &text, Buttons buttons, Icon icon, const QString &title) override
    {
        for (const auto &rule : rules)
            if (text.startsWith(rule.first)) {
                answers.push_front(rule.second);
                break;
            }
        return ScriptedPrompter::message(text, buttons, icon, title);
    }
};
