#pragma once
// Answers the program's dialogs as a user would, without a modal loop, and keeps what they showed.

#include <QDialog>
#include <QTest>

#include <functional>

#include "ui/DialogPresenter.h"

class ScriptedDialogs : public IDialogPresenter {
public:
    using Script = std::function<void(QDialog&)>;
    explicit ScriptedDialogs(Script script) : m_Script(std::move(script)) { SetDialogPresenter(this); }
    ~ScriptedDialogs() override { SetDialogPresenter(nullptr); }

    void Present(QDialog& dialog) override
    {
        dialog.show();
        ++m_nShown;
        m_Caption = dialog.windowTitle();
        if (m_Script) m_Script(dialog);
        m_bClosed = !dialog.isVisible();
    }

    Script m_Script;
    int m_nShown = 0;
    QString m_Caption;
    bool m_bClosed = false;
};
