#pragma once
// One output channel strip of the output page: level (field, slider, plus and minus keys), on/off,
// polarity, the Mono and Stereo shares on outputs 5 and 6, the channel button that makes the
// output current, the left/right link toggle, copy and paste (right-click menu, Ctrl+C, Ctrl+V)
// and the hidden speaker-type button with its menu. Single-channel values go straight into the
// model; what concerns the page or other channels is posted to the page.

#include <QWidget>

#include <memory>

#include "model/SpeakerMap.h"
#include "platform/Messages.h"

class CBitButton;
class CBitmapSlider;
class CKTV_OutData;
class CNumEdit;
class CNumSpin;
class COutputDlg;
class QMenu;

// Posted by the strips; the page's numbers.
enum OutputStripMessage : unsigned {
    WM_SELECT_OUTPUT = 0x4C8,  // channel, 0
    WM_TOGGLE_LR_LINK = 0x4C9,  // channel, toggle state
    WM_TOGGLE_OUTPUT_MUTE = 0x4CA,  // channel, 0; to the page (nothing in the program posts it)
    WM_SET_OUTPUT_TYPE = 0x4CB,  // channel, speaker type 0..24
    WM_COPY_OUTPUT = 0x4CC,  // to the strip itself
    WM_PASTE_OUTPUT = 0x4CD,  // to the strip itself (0, 0); to the page (source, destination)
};

class COutRoute_Dlg : public QWidget, public MessageTarget {
public:
    static constexpr int kDialogId = 110;
    static constexpr int kCopyItem = 200;
    static constexpr int kPasteItem = 201;

    explicit COutRoute_Dlg(QWidget* parent = nullptr);
    ~COutRoute_Dlg() override;

    // Builds, places and skins the controls (the template's creation).
    void OnInitDialog();
    void SetBackgroundBitmaps(int back, int unused1, int unused2, int sizeRef);
    void SetSpareBitmaps(int first, int second);
    void SetSpareBitmap(int id);
    int GetBackgroundHeight() const { return m_nBackHeight; }
    int GetBackgroundWidth() const { return m_nBackWidth; }
    void SetIndex(int index) { m_nIndex = index; }
    int GetIndex() const { return m_nIndex; }
    void SetPage(COutputDlg* page) { m_pPage = page; }

    void LoadChannel();
    void ApplyLanguage();
    void SetSelected(int selected);
    int IsSelected() const { return m_bSelected; }
    void ShowTypeText();
    QString TypeText() const;
    void SetLinkMark(int lit);
    void RefreshLevel();
    void RefreshPolarity();
    void RefreshOn();
    virtual void EnableStrip(int enable);
    void SetSelectedAndLinked(int selected);
    void RefreshShares();

    // The copy menu as it would open now; and its chosen item's action.
    std::unique_ptr<QMenu> BuildCopyPasteMenu() const;
    void OnMenuItem(int itemId);
    // The type menu marked for this channel, from a snapshot of the map without its type.
    QMenu* PrepareTypeMenu();
    void OnTypeItem(int type);

    CBitButton* Button(int controlId) const;
    CNumEdit* LevelEdit() const { return m_editLevel; }
    CNumSpin* LevelSpin() const { return m_spinLevel; }
    CBitmapSlider* LevelSlider() const { return m_sliderLevel; }
    CNumEdit* LeftShareEdit() const { return m_editLeftShare; }
    CNumEdit* RightShareEdit() const { return m_editRightShare; }
    int GetLinkToggle() const { return m_bLinkToggle; }

    intptr_t OnMessage(unsigned message, uintptr_t wParam, intptr_t lParam) override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    bool focusNextPrevChild(bool) override { return false; }

private:
    CKTV_OutData* Output() const;
    void PostToPage(unsigned message, uintptr_t wParam, intptr_t lParam) const;
    void OnLevelCommit();
    void OnLevelSlider(int sliderId, bool moved);
    void OnLevelStep(int delta);
    void OnOnOff();
    void OnPolarity();
    void OnChannel();
    void OnLink();
    void OnTypeButton();
    void OnMono();
    void OnStereo();
    void SetShares(int left, int right);
    void OnShareCommit(bool left);
    void OnCopy();
    void OnPaste(bool selectAfter);
    bool ConfirmCopy(int source) const;
    void SelectUnlessCurrent();
    void SetTypeButtonLook(bool selected);

    CBitButton* m_btnStereo = nullptr;
    CBitButton* m_btnMono = nullptr;
    CNumSpin* m_spinRightShare = nullptr;
    CNumSpin* m_spinLeftShare = nullptr;
    CNumEdit* m_editRightShare = nullptr;
    CNumEdit* m_editLeftShare = nullptr;
    CBitmapSlider* m_sliderLevel = nullptr;
    CNumEdit* m_editLevel = nullptr;
    CNumSpin* m_spinLevel = nullptr;
    CBitButton* m_btnChannel = nullptr;
    CBitButton* m_btnPolarity = nullptr;
    CBitButton* m_btnType = nullptr;
    CBitButton* m_btnOn = nullptr;
    CBitButton* m_btnLevelUp = nullptr;
    CBitButton* m_btnLevelDown = nullptr;
    CBitButton* m_btnLink = nullptr;
    int m_nBack = 0;  // background of strips 4 and 5
    int m_nSizeRef = 0;
    int m_nBackNarrow = 0;  // background of strips 0..3
    int m_Spare[3] = {};  // handed in, never drawn
    int m_bSelected = 0;
    int m_bLinkToggle = 0;
    int m_nBackHeight = 0;
    int m_nBackWidth = 0;
    int m_nIndex = 0;
    SpeakerMap m_SpeakerSnapshot{};
    COutputDlg* m_pPage = nullptr;
};
