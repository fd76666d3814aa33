// The window build's prompter: Qt message boxes and input boxes.
#pragma once

#include "core/prompter.h"

class QtPrompter : public Prompter {
public:
    Answer message(const QString &text, Buttons buttons, Icon icon, const QString &title) override;
    std::optional<QString> input(const QString &prompt, const QString &title,
                                 const QString &defaultText) override;
    void beep() override;
};
