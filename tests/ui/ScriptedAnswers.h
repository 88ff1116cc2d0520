#pragma once
// Answers the program's message boxes from a script, as a user would, and keeps what they showed.

#include <QLabel>

#include <deque>
#include <vector>

#include "ui/BoxTexts.h"
#include "ui/MessageBox.h"

// Answers each question box with the next answer (none left: No) and keeps its text.
class ScriptedAnswers : public IMessageBoxPresenter {
public:
    ScriptedAnswers() { SetMessageBoxPresenter(this); }
    ~ScriptedAnswers() override { SetMessageBoxPresenter(nullptr); }
    void Present(CMessageBox& box) override
    {
        texts.push_back(box.TextStatic()->text());
        captions.push_back(box.windowTitle());
        const bool yes = !answers.empty() && answers.front();
        if (!answers.empty()) answers.pop_front();
        if (yes)
            box.OnOK();
        else
            box.OnCancel();
    }
    std::deque<bool> answers;
    std::vector<QString> texts;
    std::vector<QString> captions;
};
