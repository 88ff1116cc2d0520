#pragma once
// The output page, page 1 of the main view, shown at start: the six output strips along its top,
// the master volume, the machine-preset panel and the speaker map with every position's delay
// in its left half, and in its right half the response graph, crossover, equaliser bands,
// polarity and equaliser mode of the current output g_CurOutput. Its background is its own art in
// two variants (outputs 1-4, outputs 5-6) in both languages.
//
// Every control sits where the page's one layout table puts it; the band controls where the band
// layout function puts them. The handlers live in one file per area: OutputDlgCrossover.cpp,
// OutputDlgBands.cpp, OutputDlgSpeakerMap.cpp, OutputDlgDelays.cpp, OutputDlgMapCommands.cpp and
// OutputDlgNavigation.cpp.

#include <QPixmap>
#include <QWidget>

#include <array>
#include <map>
#include <vector>

#include "dialogs/LoadSaveDlg.h"
#include "model/TextPair.h"
#include "pages/BandRow.h"
#include "pages/BandRowPage.h"
#include "pages/DelayField.h"
#include "pages/OutRoute_Dlg.h"
#include "pages/SliderDlg.h"
#include "pages/rules/OutputNavigation.h"
#include "platform/Messages.h"

class CBitButton;
class CBitmapSlider;
class CBtnPng;
class CComBoxBtn;
class CFStatic;
class CFontStatic;
class CKTV_Data;
class CKTV_OutData;
class CFilter;
class CNumEdit;
class CNumSpin;
class CXPButton;
class IViewActions;
struct ControlPlace;
struct CrossoverRecord;
struct CrossoverSide;

// Show commands of ShowPage.
enum ShowCommand : int { SW_HIDE = 0, SW_SHOW = 5 };

// The output the previous RefreshPage showed.
extern int g_LastRefreshedOutput;

class COutputDlg : public QWidget, public MessageTarget, public IPresetPanelOwner, public IBandRowPage {
public:
    static constexpr int kDialogId = 136;
    static constexpr TextPair kPageName{"Output", "输出"};
    static constexpr int kStripCount = 6;

    COutputDlg();
    ~COutputDlg() override;

    void AttachModel(CKTV_Data* data);
    virtual void ShowPage(int nCmdShow);
    // The whole page from the current output's model values.
    void RefreshPage();
    // After a preset or file load: the page, the speaker map, every delay and the master volume.
    void RefreshAllChannels();
    void RefreshMasterVolume();
    // The equaliser bands alone, after an equaliser reset.
    void LoadChannelEq();
    void SelectChannel(int channel);
    // Moves the position highlight and the link marks to channel and shows it.
    void MakeChannelCurrent(int channel);
    void RefreshStrips();
    void ShowPolarity(int bInverted);
    void ShowBandBypass(int bBypassed, int band);
    // Graphic mode greys the thumbs of the bands outside the crossover's pass band.
    void UpdateBandThumbs();
    void HighlightBandLabel(int band, int bOn);
    void FocusBandLabel(int band);
    void HighlightBandField(int band, int field, int bOn);
    void ShowSelectedInput();
    void CommitMasterSlider();
    void OnMasterOn();
    void OnMasterVolume();
    void OnMasterVolumeDown();
    void OnMasterVolumeUp();
    void OnPolarity();
    void OnToggleOutputMute(int channel);
    void OnEditAll();
    void OnConnect();
    // Skins, lists and texts of the present language; also reloads the speaker-type popup.
    void ApplyLanguage();
    void SetConnectButtonBitmaps(unsigned onNormal, unsigned onHover, unsigned onPressed, unsigned offNormal,
                                 unsigned offHover, unsigned offPressed);
    const unsigned* ConnectButtonBitmaps() const { return m_ConnectBitmaps; }
    void ShowCurrentInput(int input);
    // Redraws the response graph with no band highlighted.
    void RedrawGraph();

    void SetGraphicEqLayout(int bGraphic);
    void FillSlopeList(CComBoxBtn& list);
    void EnableFamilyList(int slope, CComBoxBtn& list);
    // The level of every other strip whose output shares the link group of output channel.
    void RefreshLinkedLevels(int channel);

    // The background the page paints now: by language and by output (5 and 6 have their own).
    int BackgroundId() const;
    // Its picture, drawn at its first paint; the present language's two layouts are kept.
    const QPixmap& Background();
    QWidget* Control(int controlId) const;
    const std::map<int, QWidget*>& Controls() const { return m_Controls; }
    COutRoute_Dlg& Strip(int i) { return *m_Strips[i]; }
    CSliderDlg& SliderPanel(int slot) { return *m_SliderPanels[slot - 1]; }
    CLoadSaveDlg& PresetPanel() { return *m_PresetPanel; }
    CFStatic* Graph() const { return m_pGraph; }

    intptr_t OnMessage(unsigned message, uintptr_t wParam, intptr_t lParam) override;

    // Delays and their link groups (OutputDlgDelays.cpp).
    // The unit of g_DelayUnit (1 ms, 2 cm, 3 inch) on its buttons and the 15 fields; values stay.
    void SetDelayUnit(int unit);
    void OnDelayUnitMs();
    void OnDelayUnitCm();
    void OnDelayUnitInch();
    // Field 6000 + k or spin 6020 + k committed: the channel shown there takes it, and only that one.
    void OnDelayPosition(int k);
    void CommitChannelDelay(int channel);
    // WM_DELAY_SPIN_STEP: after a spin's own step, the other members of its linked group step by
    // the same shown unit.
    void OnDelaySpinStep(int spinId, int delta);
    void StepChannelDelay(int channel, int delta);
    // WM_DELAY_SLIDER_CHANGED: slider panel slot 1..6 sets the channel at its position.
    void OnDelaySliderChanged(int slot, int value);
    void OnCenterDelayLink();
    void OnFrontLeftDelayLink();
    void OnFrontRightDelayLink();
    void OnRearLeftDelayLink();
    void OnRearRightDelayLink();
    void OnSubDelayLink();
    void SetDelayFieldsLinked(SpeakerGroupId group, int bOn);
    void RefreshCenterLink();
    void RefreshFrontLeftLink();
    void RefreshFrontRightLink();
    void RefreshRearLeftLink();
    void RefreshRearRightLink();
    void RefreshSubLink();
    // Each typed channel's delay into the spin and slider panel of its position.
    void RefreshChannelDelays();

    // Crossover editing (OutputDlgCrossover.cpp).
    // A pick in one of the page's drop lists, by the selection id the list carries.
    void OnDropListSelect(int listId, int index);
    void OnHpfFamily();
    void OnLpfFamily();
    void OnHpfSlope();
    void OnLpfSlope();
    // A frequency committed from the field or its spin, corrected by the tweeter and order rules.
    void OnHpfFrequency();
    void OnLpfFrequency();
    void OnFirstBandPeq();
    void OnFirstBandLowShelf();
    void OnLastBandPeq();
    void OnLastBandHighShelf();
    // The shape in m_nBandShape on edge band `band`, with the shelf's 2000 Hz rule.
    void ApplyEdgeBandShape(int band);
    void OnLowShelfSlope();
    void OnHighShelfSlope();
    // The current output's value as it is now to the same filter of its link group.
    void CopyHpfFamilyToLinked();
    void CopyHpfSlopeToLinked();
    void CopyHpfFrequencyToLinked();
    void CopyLpfFamilyToLinked();
    void CopyLpfSlopeToLinked();
    void CopyLpfFrequencyToLinked();
    void CopyBandShapeToLinked(int band);
    void CopyBandSlopeToLinked(int band);
    // Slope button k (0..3: 6, 12, 18, 24 dB/oct) of the high-pass or low-pass.
    void OnHpfSlopeButton(int k);
    void OnLpfSlopeButton(int k);
    // The on buttons switch a filter off (20 Hz / 20000 Hz) and back to the remembered frequency.
    void OnHpfOnOff();
    void OnLpfOnOff();
    void ShowHighPassSlope(int slope);
    void ShowLowPassSlope(int slope);
    void FillHighPassSlopes();
    // The crossover controls from the model after a speaker-type change, a map reset or a load.
    void RefreshCrossoverControls();

    // Equaliser band editing (OutputDlgBands.cpp). Each edit goes to band b of the current output
    // and of the other outputs of its link group; the highlight moves to the band edited.
    void CommitBandFrequency(int band);
    void OnBandQ(int band);
    void OnBandGain(int band);
    void OnBandBypass(int band);
    void CopyBandQToLinked(int band);
    void CopyBandGainToLinked(int band);
    void CopyBandBypassToLinked(int band);
    void RefreshAllBypass() override;
    // Asks before it changes anything; Yes also sends the group's outputs again whole.
    void OnAllBypass();
    void ApplyGainSlider(int band);
    // A band (0..30), the high-pass (31) or the low-pass (32) dragged in the graph.
    void OnGraphChanged(int index);
    void CopyBandToLinked(int band);
    void OnGraphBandFocus(int index);
    void OnEqMode();
    void OnResetEq();
    // A click on the last band's shelf list of the eight-band layout.
    void OnLastShelfSlope();
    void ClearBandHighlight();
    void MarkAllOutputsChanged();

    // Speaker map and delays (OutputDlgSpeakerMap.cpp).
    // Every typed channel at its position: button, delay field and slider panel; m_DelayFields
    // rebuilt. Run by RefreshAllChannels and the set-up.
    void RefreshSpeakerPositions();
    void PlacePosition(int type, int bHighlighted, int channel);
    void RemovePosition(int type, int channel);
    void RemoveAllPositions();
    void ShowPositionButton(int type, int bShow);
    void RefreshDelayLinkButtons();
    void RefreshTypeDelayLinks();
    void HighlightPosition(int type, int bOn);

    // Output-map commands and links (OutputDlgMapCommands.cpp).
    void OnResetMap();
    void OnLoadMap();
    void OnSaveMap();
    void OnLockMap();
    // Switches the left/right link off, or on after the copy direction is chosen.
    void OnLinkLR();
    // After a preset load: the map lock still fits the loaded speaker types.
    void RevalidateMapLock();
    // The strips follow g_OutputMapLocked; unlocking ends every link.
    void ApplyMapLock();
    // Every output its own link group again and the L/R link off, with their marks.
    void ClearOutputLinks();
    // The strips, marks and positions of the outputs linked to channel, off and on.
    void ClearLinkMarks(int channel);
    void MarkLinkedChannels(int channel);
    void ShowLinkMarks(int bOn);
    void RefreshLinkedPolarity(int channel);
    void CopyOnToLinked(int channel);
    // Each used pair's destination strip (right for direction 0, left for 1) shows its source's on.
    void ShowPairOnStates(int direction);
    void SetLRLinkCheck(bool checked);
    void OnPanelLinkLR() override;
    void OnPanelResetMap() override;

    // Keyboard navigation (OutputDlgNavigation.cpp): the ring of the page's fields (pages/rules/OutputNavigation.h).
    // WM_EDIT_NAVIGATE from a field or a strip: Left and Right walk the ring; other keys move nothing.
    void OnEditNavigate(int id, int key);
    // WM_EDIT_ENTER: down the band table's column; from any other field as Right.
    void OnEditEnter(int id);
    void FocusPrevField(int id);
    void FocusNextField(int id);
    void FocusPrevDelay(int id);
    void FocusNextDelay(int id);
    // The nearest enabled strip before / after strip n (6: from the end, -1: from the start) takes
    // the focus on its level field; 1 when there is none.
    int FocusPrevStrip(int n);
    int FocusNextStrip(int n);
    // The view's Tab or Enter: when the focus is in no edit, the first shown delay field takes it,
    // else the first shown band field. The move waits until the key has been handled.
    void FocusFirstEditField();

    IViewActions* m_pView = nullptr;  // the main view
    MessagePort m_ViewPort;  // the main view's messages
    CKTV_Data* m_pModel = nullptr;
    int m_bOutputOn = 0;  // the on state CopyOnToLinked gives the outputs linked to one

    // One filter of the crossover as the page keeps it between calls: the high-pass or the
    // low-pass frequency, family and slope, and its on button's memories per output.
    struct CrossoverState {
        int m_nFreq = 0;  // Hz, last read from the model or taken from the field
        int m_nFamily = 0;  // 0 Linkwitz-Riley, 1 Bessel, 2 Butterworth
        int m_nSlope = 0;  // 0..3: 6, 12, 18, 24 dB/oct
        int m_bOn = 0;  // its frequency is not the off frequency (20 Hz / 20000 Hz)
        int m_Restore[kStripCount] = {};  // the frequency the on button brings back
        int m_Entered[kStripCount] = {};  // the frequency last entered in, or shown by, the field
    };
    const CrossoverState& HighPassState() const { return m_Hpf; }
    const DelayField& DelayFieldOf(int channel) const { return m_DelayFields[channel]; }
    const std::array<QRect, 4>& CentrePlaces() const { return m_CentrePlaces; }
    CFontStatic* LitLabel() const { return m_pLitLabel; }
    CNumEdit* LitField() const { return m_pLitField; }
    int OldType() const { return m_nOldType; }
    int NewType() const { return m_nNewType; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool focusNextPrevChild(bool) override { return false; }

private:
    void OnInitDialog();
    void SetupControls();
    template <typename T>
    T* Add(T* control, int controlId);
    void CreateBandControls();
    void CreateCrossoverControls();
    void CreateMasterAndCommands();
    void CreateSpeakerMap();
    void CreatePanels();
    void ApplyBandLayout();
    // Delays (OutputDlgDelays.cpp).
    void ConnectDelayCommands();
    void OnDelayUnit(int unit);
    void OnDelayLink(SpeakerGroupId group);
    void ShowChannelDelay(int channel, int delay);
    CSliderDlg* SliderPanelAt(int position) const;
    CBtnPng* DelayToggle(int id) const;
    DelayToggleLookup DelayToggles() const;
    // The unit and the link states are shared with the level and delay page.
    void ShowSharedDelayState();
    void ApplyLanguageSkins();

    void ConnectCommands();
    void ConnectCrossoverCommands();
    void ConnectBandCommands();
    void ConnectSpeakerMapCommands();
    void ConnectMapCommands();
    void LoadBand(int band, int bandCount);
    void LoadBands();
    void OnToggleLRLink(int, int);
    void SetChannelType(int channel, int type);
    void OnPasteOutput(int source, int destination);

    // Crossover editing: one filter's handlers, by its side of the crossover.
    CFilter* CrossoverFilter(const CrossoverSide& side) const;
    void OnCrossoverFamily(const CrossoverSide& side);
    void OnCrossoverSlope(const CrossoverSide& side);
    void OnCrossoverFrequency(const CrossoverSide& side);
    void OnCrossoverSlopeButton(const CrossoverSide& side, int k);
    void OnCrossoverOnOff(const CrossoverSide& side);
    void ShowCrossoverSlope(const CrossoverSide& side, int slope);
    void LoadCrossoverSide(const CrossoverSide& side);
    // Both filters' controls and on states from the model.
    void LoadCrossover();
    CComBoxBtn* ShelfList(int listId) const;
    void CommitShelfSlope(int band, int listId);

    // Keyboard navigation (OutputDlgNavigation.cpp).
    // A reported id as a stop of the ring: a strip's field is its strip's stop.
    int RingStopOf(int id) const;
    OutputNavigation::IsShown ShownStops() const;
    void TakeRingMove(const OutputNavigation::Move& move);

    // Output-map commands and links.
    // Every output takes its type of types (and, from a file, its crossover) onto the picture,
    // the strips and the model; then the delay groups are rebuilt.
    void ApplyMapTypes(const uint8_t* types, const CrossoverRecord* crossovers);
    // The new map goes to the device and a locked map is unlocked.
    void FinishMapChange();
    void SetMapLock(int bLocked);
    void SelectFirstTypedChannel();
    void SetLinkMarks(int channel, int bOn);
    int ShowMapMessage(const TextPair& text, int type);

    std::map<int, QWidget*> m_Controls;
    std::map<int, QPixmap> m_Backgrounds;  // by BackgroundId
    COutRoute_Dlg* m_Strips[kStripCount] = {};
    CSliderDlg* m_SliderPanels[kStripCount] = {};
    CLoadSaveDlg* m_PresetPanel = nullptr;
    unsigned m_ConnectBitmaps[6] = {};

    // Speaker map.
    void SetUpCentrePlaces();
    void OnPositionButton(CBtnPng* button);
    CBtnPng* PositionButton(int type) const;
    CBtnPng* CentreTweeter() const;
    CBtnPng* CentreWoofer() const;

    // Equaliser band editing.
    bool AskEqQuestion(const TextPair& question);
    // The shared band-row handlers' view of the current output (pages/BandRowPage.h).
    CBandRow& BandRow(int band) override { return m_BandRows[band]; }
    CFilter* EditedBand(int band) override;
    bool CommitBandValue(int band, int field, int value) override;
    bool PressBandBypass(int band, bool buttonOn) override;
    // The graph, label and field highlight on band b after an edit; field 0 frequency, 1 Q, 2 gain.
    void ShowBandEdited(int band, int field) override;
    void ShowDraggedCrossover(bool highPass);
    void FocusLitFieldAfterDrag();
    void FocusLitField() override;

    // The controls of one crossover filter; the spin's buddy is its frequency field.
    struct CrossoverControls {
        CNumSpin* pSpin = nullptr;
        CComBoxBtn* pFamilyList = nullptr;
        CComBoxBtn* pSlopeList = nullptr;
        CBitButton* pOnButton = nullptr;
        std::array<CBitButton*, 4> pSlopeButtons{};  // 6, 12, 18, 24 dB/oct
    };
    CrossoverState& StateOf(const CrossoverSide& side);
    const CrossoverControls& ControlsOf(const CrossoverSide& side) const;

    CXPButton* m_btnConnect = nullptr;
    CNumEdit* m_editMaster = nullptr;
    CNumSpin* m_spinMaster = nullptr;
    CBitmapSlider* m_sliderMaster = nullptr;
    CBitButton* m_btnMasterOn = nullptr;
    CBitButton* m_btnMasterDown = nullptr;
    CBitButton* m_btnMasterUp = nullptr;
    CBitButton* m_btnMapLock = nullptr;
    CBitButton* m_btnLRLink = nullptr;
    CBitButton* m_btnMapReset = nullptr;
    CBitButton* m_btnMapLoad = nullptr;
    CBitButton* m_btnMapSave = nullptr;
    CBitButton* m_btnLevelPage = nullptr;
    CBitButton* m_btnInput = nullptr;  // shows the selected input
    CBitButton* m_btnPolarity = nullptr;
    CBitButton* m_picInPhase = nullptr;
    CBitButton* m_picInverted = nullptr;
    CXPButton* m_btnAllBypass = nullptr;
    CXPButton* m_btnEqReset = nullptr;
    CXPButton* m_btnEqMode = nullptr;
    CBitButton* m_picGeq = nullptr;
    std::array<CBitButton*, 3> m_picLinkMark{};
    CBitButton* m_picMap = nullptr;
    CrossoverControls m_HpfControls;
    CrossoverControls m_LpfControls;
    // The edge bands' shape buttons and shelf lists; the last band's list by the layout's band count.
    CBitButton* m_btnFirstPeq = nullptr;
    CBitButton* m_btnFirstLowShelf = nullptr;
    CBitButton* m_btnLastPeq = nullptr;
    CBitButton* m_btnLastHighShelf = nullptr;
    CComBoxBtn* m_listFirstShelf = nullptr;
    std::array<CComBoxBtn*, 2> m_listLastShelf{};
    static constexpr int kFirstPositionButton = 4600;
    std::array<CBtnPng*, 24> m_btnPosition{};  // by button kFirstPositionButton + 0..23
    std::array<CBtnPng*, 12> m_btnDelayLink{};  // as OutputPageFaces::kDelayLinkFaces
    std::array<CNumEdit*, 15> m_editDelay{};  // by delay position
    std::array<CNumSpin*, 15> m_spinDelay{};
    std::array<CBitButton*, 3> m_btnUnit{};  // ms, cm, inch

    CKTV_OutData* m_pOutput = nullptr;
    CFilter* m_pFilter = nullptr;
    CFStatic* m_pGraph = nullptr;
    int m_bGraphicEq = 0;
    int m_bAllBypassed = 0;
    int m_bPolarity = 0;
    int m_nMasterVolume = 0;
    int m_bMasterOn = 0;
    // The band being handled.
    int m_nBandShape = 0;
    int m_nSlope = 0;
    CFontStatic* m_pLitLabel = nullptr;
    CNumEdit* m_pLitField = nullptr;
    CrossoverState m_Hpf{.m_nFreq = 20};
    CrossoverState m_Lpf{.m_nFreq = 20000};
    int m_bGraphMoved = 0;  // a crossover frequency was last changed by a drag in the graph
    std::array<QRect, 4> m_CentrePlaces{};  // 4601 paired and single, 4600 paired and single
    DelayField m_DelayFields[kStripCount];
    int m_nOldType = 0;  // the previous and the new type of the channel whose type changes
    int m_nNewType = 0;
    std::vector<CBandRow> m_BandRows;
};
