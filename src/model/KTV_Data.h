#pragma once
// The root of the parameter model: the effect block, the microphone, the six music inputs and
// the six outputs, and the change scan that turns their marks into one thing to send at a time.

#include <array>
#include <atomic>
#include <memory>
#include <string>

#include "model/ChannelRecords.h"
#include "model/DataDefine.h"
#include "model/Effect_Data.h"
#include "model/KTV_OutData.h"
#include "model/KTV_Route.h"
#include "model/MIC_InData.h"
#include "model/Music_InData.h"
#include "model/PendingSend.h"

// State of the change scan.
extern std::atomic<int> g_bNameChanged;  // the live scene's name must be sent
extern std::atomic<int> g_bDeviceSettingsPending;
extern std::atomic<int> g_bInputSettingsPending;
extern const char* const g_CustomName;  // "Custom": the name of an edited live scene
extern std::string g_LastPresetName;  // guarded by g_LinkLock
// The outputs' crossovers for the output-map file.
extern std::array<CrossoverRecord, kChannelCount> g_OutputMapCrossovers;

// The scan's state back to start-up values, for a fresh program state in each test.
void ResetChangeScanState();

class CKTV_Data {
public:
    static constexpr int kMicCount = CKTV_MicRoute::kCount;

    CKTV_Data();
    ~CKTV_Data();
    CKTV_Data(const CKTV_Data&) = delete;
    CKTV_Data& operator=(const CKTV_Data&) = delete;

    // nullptr for an index outside the collection.
    CMIC_InData* GetMic(int i) const;
    CMusic_InData* GetMusic(int i) const;
    CKTV_OutData* GetOutput(int i) const;
    CEffect_Data& GetEffect() { return m_Effect; }

    void SetOutputCurveRect(const Rect& rect);
    void SetMusicCurveRect(const Rect& rect);

    // Every output its own link group.
    void ResetLinkGroups();

    // The model from a scene: bank 0..6 it came from, -1 for a file. No marks result. The
    // outputs' crossover slopes are clamped by position in the scene as well.
    void LoadFromScene(SceneImage& scene, int bank);
    // Every parameter the model owns into g_LiveScene, nothing sent. The effect block is never
    // edited, so the live scene keeps it as it was read or loaded.
    void WriteLiveImage();
    // A store into stored (a bank's scene): every parameter into g_LiveScene, and the music and
    // output blocks as the program shows them into stored, an edit still stepping at its final
    // value. What is still to be sent of the edits goes on to the live scene as the store's, so
    // it renames nothing; the first edit after the store renames the live scene "Custom".
    void TakeLiveSceneIntoStore(SceneImage& stored);
    // Every mark cleared and every filter settled, so a link that comes up sends nothing stale.
    void ClearChangeMarks(int flag);
    // The marks of the scene's parameters cleared and every filter settled, the system records'
    // left: a recall replaces the live scene, and an edit of it not yet sent goes with it.
    void DropSceneEdits();
    void StoreCrossovers();

    // One thing to send, in the fixed order of priority, or the idle poll. The caller holds
    // g_LinkLock and builds the frame under the same hold.
    PendingSend SendNextPending();

private:
    std::optional<PendingSend> NextNameStep();
    std::optional<PendingSend> NextMusicStep(CMusic_InData& music);
    std::optional<PendingSend> NextOutputStep(CKTV_OutData& output);
    PendingSend SendLiveName();

    CEffect_Data m_Effect;
    CKTV_MicRoute m_Mic;
    CKTV_MusicRoute m_Music;
    CKTV_OutRoute m_Outputs;
    std::string m_Name;  // the live name as the scan last read it
};
