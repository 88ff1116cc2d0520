#pragma once
// The output page, page 1 of the main view. This is the page's frame with the operations the
// view calls; its controls come with the page itself.

#include <QWidget>

#include "model/TextPair.h"

class CKTV_Data;
class IViewActions;

// Show commands of ShowPage.
enum ShowCommand : int { SW_HIDE = 0, SW_SHOW = 5 };

class COutputDlg : public QWidget {
public:
    static constexpr int kDialogId = 136;
    static constexpr TextPair kPageName{"Output", "输出"};

    COutputDlg();

    void AttachModel(CKTV_Data* data) { m_pData = data; }
    virtual void ShowPage(int nCmdShow);
    void RefreshPage() {}
    void RefreshAllChannels() {}
    void RefreshMasterVolume() {}
    // After a preset load: the map lock still fits the loaded speaker types.
    void RevalidateMapLock() {}
    // Also reloads the speaker-type popup in the present language.
    void ApplyLanguage();
    void SetConnectButtonBitmaps(unsigned onNormal, unsigned onHover, unsigned onPressed, unsigned offNormal,
                                 unsigned offHover, unsigned offPressed);
    const unsigned* ConnectButtonBitmaps() const { return m_ConnectBitmaps; }
    void FocusFirstEditField() {}
    void ClearLinkMarks() {}  // of the current output's group
    void SetLRLinkCheck(bool checked) {}
    void ApplyMapLock() {}
    void LoadChannelEq() {}
    void ShowCurrentInput(int input) {}
    // Redraws the response graph with no band highlighted.
    void RedrawGraph() { update(); }

    IViewActions* m_pView = nullptr;  // the main view
    CKTV_Data* m_pData = nullptr;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    unsigned m_ConnectBitmaps[6] = {};
};
