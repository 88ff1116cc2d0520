#pragma once
// The program's one window: frameless, 1204 x 672 at the screen's top-left corner, clipped 2
// pixels inside its rectangle, holding the main view. The user moves it by dragging the view.

#include <QWidget>

class CMainFrame : public QWidget {
public:
    static constexpr QSize kSize{1204, 672};
    static constexpr QSize kDisplayChangeSize{1254, 706};
    static constexpr int kRegionInset = 2;

    CMainFrame();

    // The view fills the frame from its top-left corner.
    void SetView(QWidget* view);
    void OnDisplayChange();

protected:
    void resizeEvent(QResizeEvent* event) override;
};
