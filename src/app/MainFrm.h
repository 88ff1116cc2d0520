#pragma once
// The program's one window: frameless, 1204 x 672 at the screen's top-left corner, clipped 2
// pixels inside its rectangle, holding the main view. The user moves it by dragging the view.

#include <QWidget>

enum MainFrameCommand : int {
    ID_START_MODE_1 = 8000,
    ID_START_MODE_2 = 8001,
    ID_SHOW_CAPTION_VIEW = 32774,
    ID_APP_ABOUT = 57664,  // the application's, passed on by the frame
};

// What the frame's commands ask of the application: the window holds one view at a time.
class IMainFrameHost {
public:
    virtual ~IMainFrameHost() = default;
    // The view that fills the frame now is closed and the main view is built anew.
    virtual void RebuildMainView() = 0;
    // The view that fills the frame now is closed and the start page takes its place.
    virtual void ShowCaptionView() = 0;
    // The About box, modally.
    virtual void OnAppAbout() = 0;
};

class CMainFrame : public QWidget {
public:
    static constexpr QSize kSize{1204, 672};
    static constexpr QSize kDisplayChangeSize{1254, 706};
    static constexpr int kRegionInset = 2;

    CMainFrame();

    // The view fills the frame from its top-left corner.
    void SetView(QWidget* view);
    void OnDisplayChange();

    void SetHost(IMainFrameHost* host) { m_pHost = host; }
    // Commands 8000, 8001 and 32774, and the application's About; other ids are not the frame's.
    void OnCommand(int command);
    void OnStartMode1() { StartMode(1); }
    void OnStartMode2() { StartMode(2); }
    void OnShowCaptionView();

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void StartMode(int mode);

    IMainFrameHost* m_pHost = nullptr;
};
