/*
 * Owns the channel objects, fills them from scenes and turns their change marks into single sends.
 * An edit sets a mark in its channel; SendNextPending later looks for the first mark in a fixed
 * order, clears or steps it, has the channel write that record into g_LiveScene and returns what
 * to send. Sending a fresh edit also sets g_bChangeSent, which makes a following scan rename the
 * live scene. The methods that touch marks or the live scene run under the model lock, which may
 * be taken again by the calls they make.
 */
#include "model/KTV_Data.h"

#include "model/Filter.h"
#include "model/LinkGroups.h"
#include "model/ModelLock.h"
#include "model/ModelNotify.h"
#include "model/NameFields.h"
#include "model/SpeakerMap.h"

std::atomic<int> g_bNameChanged{0};
std::atomic<int> g_bDeviceSettingsPending{0};
std::atomic<int> g_bInputSettingsPending{0};
const char* const g_CustomName = "Custom";
std::string g_LastPresetName;
std::array<CrossoverRecord, kChannelCount> g_OutputMapCrossovers{};

void ResetChangeScanState()
{
    ModelLock lock;
    g_bNameChanged = 0;
    g_bDeviceSettingsPending = 0;
    g_bInputSettingsPending = 0;
    g_LastPresetName.clear();
    g_OutputMapCrossovers = {};
}

namespace {

// What sets the channels of one kind apart at start-up: the name and the curve colour, in the two
// forms the channel setters take.
struct ChannelLook {
    const char* name;
    ColorRef color;
    Argb argb;
};

const ChannelLook kMusicLooks[kChannelCount] = {
    {"Music 1", Rgb(0, 255, 255), g_ClrMusic1},   {"Music 2", Rgb(223, 18, 123), g_ClrMusic2},
    {"Music 3", Rgb(2, 123, 192), g_ClrMusic3},   {"Music 4", Rgb(255, 255, 0), g_ClrMusic4},
    {"Music 5", Rgb(255, 102, 102), g_ClrMusic5}, {"Music 6", Rgb(153, 0, 153), g_ClrMusic6},
};

const ChannelLook kOutputLooks[kChannelCount] = {
    {"FL", Rgb(255, 0, 0), g_ClrOut1},       {"FR", Rgb(0, 192, 0), g_ClrOut2},
    {"SL", Rgb(128, 128, 192), g_ClrOut3},   {"SR", Rgb(255, 64, 255), g_ClrOut4},
    {"Center", Rgb(0, 192, 192), g_ClrOut5}, {"ULF", Rgb(192, 168, 0), g_ClrOut6},
};

// By output position. For outputs 0..3 the constructor goes on to call SetSpeakerType, which
// replaces the value when the type has a preset; outputs 4 and 5 keep theirs.
const int kOutputHpfDragModes[kChannelCount] = {11, 10, 9, 11, 10, 9};
constexpr int kTypedOutputCount = 4;  // outputs 4 and 5 keep the crossover they are built with
constexpr int kMusic1Level = 450;

// This and kMicLastBand are indices of the last band and not counts: 30 makes 31 bands, 8 makes
// nine.
constexpr int kLastBand = 30;
constexpr int kBandCrossoverIndex = 32;
constexpr int kMicLastBand = 8;
constexpr int kMicCrossoverIndex = 10;
constexpr int kTopFrequency = 20000;
constexpr int kBottomFrequency = 20;

// A record goes out under mark: a change of the live scene, unless a store took the edit.
void NoteSent(int mark)
{
    // NextNameStep reads g_bChangeSent to decide on the rename, so the rest of an edit that a
    // store already took must not set it.
    if (mark != kMarkStored) g_bChangeSent = 1;
}

// The first marked band of an equaliser takes its next step and goes out.
template <typename Channel>
std::optional<PendingSend> NextBandStep(Channel& channel, int bandCount)
{
    const int j = FirstMarkedBand(channel.GetEq(), bandCount);
    if (j < 0) return std::nullopt;
    CFilter* band = channel.GetBand(j);
    // The mark has to be read before the step, which may clear it.
    NoteSent(band->GetChangeMark());
    // A band with steps left keeps its mark, so the next scan finds it again; one wide frequency
    // change can take several sends.
    band->StepSentFrequency(0);
    // j is the band's place in the filter set and in the block, while the band index is the record
    // number the frame carries.
    return channel.WriteBand(j, band->GetBandIndex());
}

}  // namespace

CKTV_Data::CKTV_Data()
{
    ModelLock lock;
    m_Mic[0] = std::make_unique<CMIC_InData>();
    m_Mic[0]->SetCurveColor(Rgb(255, 128, 51));
    m_Mic[0]->SetCurveArgb(g_ClrMic1);
    m_Mic[0]->CreateFilters(kMicLastBand, kMicCrossoverIndex, kTopFrequency);
    m_Mic[0]->SetChannelIndex(0);

    for (int i = 0; i < kChannelCount; ++i) {
        auto music = std::make_unique<CMusic_InData>();
        music->SetName(kMusicLooks[i].name);
        music->SetCurveColor(kMusicLooks[i].color);
        music->SetCurveArgb(kMusicLooks[i].argb);
        music->CreateFilters(kLastBand, kBandCrossoverIndex, kTopFrequency);
        if (i == 0) music->SetLevel(kMusic1Level);
        music->SetChannelIndex(i);
        m_Music[i] = std::move(music);
    }

    for (int i = 0; i < kChannelCount; ++i) {
        auto output = std::make_unique<CKTV_OutData>();
        output->SetName(kOutputLooks[i].name);
        output->SetCurveColor(kOutputLooks[i].color);
        output->SetCurveArgb(kOutputLooks[i].argb);
        output->CreateFilters(kLastBand, kBandCrossoverIndex, kOutputHpfDragModes[i], kBottomFrequency, kTopFrequency);
        // A copied crossover is clamped to this position's slopes even before the first load.
        output->SetCrossoverClampIndex(i);
        // Needs the filters that CreateFilters made, because the preset is written into the
        // high-pass and the low-pass.
        if (i < kTypedOutputCount) output->SetSpeakerType(g_SpeakerMap.channelType[i]);
        output->SetChannelIndex(i);
        m_Outputs[i] = std::move(output);
    }
    // Comes last because the groups take pointers to the finished outputs.
    ResetLinkGroups();
}

CKTV_Data::~CKTV_Data()
{
    ModelLock lock;
    // g_LinkedOutputs outlives this object. Its pointers to these outputs are nulled before the
    // members are destroyed, and entries that point elsewhere stay.
    for (CKTV_OutData*& linked : g_LinkedOutputs) {
        for (const auto& output : m_Outputs) {
            if (linked == output.get()) linked = nullptr;
        }
    }
}

CMIC_InData* CKTV_Data::GetMic(int i) const
{
    return m_Mic.At(i);
}

CMusic_InData* CKTV_Data::GetMusic(int i) const
{
    return m_Music.At(i);
}

CKTV_OutData* CKTV_Data::GetOutput(int i) const
{
    return m_Outputs.At(i);
}

void CKTV_Data::SetOutputCurveRect(const Rect& rect)
{
    for (const auto& output : m_Outputs) output->SetCurveRect(rect);
}

void CKTV_Data::SetMusicCurveRect(const Rect& rect)
{
    for (const auto& music : m_Music) music->SetCurveRect(rect);
}

// The groups borrow plain pointers and m_Outputs keeps ownership. The leading :: picks the free
// function; without it the name would find this method, which takes no argument.
void CKTV_Data::ResetLinkGroups()
{
    ModelLock lock;
    CKTV_OutData* outputs[kChannelCount];
    for (int i = 0; i < kChannelCount; ++i) outputs[i] = m_Outputs[i].get();
    ::ResetLinkGroups(outputs);
}

void CKTV_Data::LoadFromScene(SceneImage& scene, int bank)
{
    ModelLock lock;
    // For the other banks, and for a file with its bank of -1, the effect block is not read and
    // m_Effect keeps its values.
    if (bank == 0 || bank == kBankCount) m_Effect.LoadFromDeviceBlock(scene.data() + kEffectBlockOffset);
    m_Mic.ApplyBlock(scene.data() + kMicBlockOffset, 0);
    for (int i = 0; i < kChannelCount; ++i) m_Music.ApplyBlock(scene.data() + MusicBlockOffset(i), i);
    for (int i = 0; i < kChannelCount; ++i) m_Outputs.ApplyBlock(scene.data() + OutputBlockOffset(i), i);
}

void CKTV_Data::WriteLiveImage()
{
    ModelLock lock;
    m_Mic.WriteImages();
    m_Music.WriteImages();
    m_Outputs.WriteImages();
}

void CKTV_Data::TakeLiveSceneIntoStore(SceneImage& stored)
{
    ModelLock lock;
    // Has to come first, because TakeIntoStore copies each block out of g_LiveScene.
    WriteLiveImage();
    for (const auto& music : m_Music) music->TakeIntoStore(stored);
    for (const auto& output : m_Outputs) output->TakeIntoStore(stored);
    // Edits sent before the store belong to it now. Left set, the flag would rename the live scene
    // with no new edit made.
    g_bChangeSent = 0;
}

void CKTV_Data::DropSceneEdits()
{
    ModelLock lock;
    m_Effect.SetAllChangeMarks(0);
    m_Mic.SetAllChangeMarks(0);
    m_Music.SetAllChangeMarks(0);
    m_Outputs.SetAllChangeMarks(0);
}

// flag becomes the pending state of the device settings: 1 makes them the first thing
// SendNextPending returns. g_bNameChanged is left alone, so a scene name waiting to go out still
// does.
void CKTV_Data::ClearChangeMarks(int flag)
{
    ModelLock lock;
    DropSceneEdits();
    g_bDeviceSettingsPending = flag;
    g_bInputSettingsPending = 0;
}

void CKTV_Data::StoreCrossovers()
{
    ModelLock lock;
    for (int i = 0; i < kChannelCount; ++i) g_OutputMapCrossovers[i] = m_Outputs[i]->GetCrossover();
}

PendingSend CKTV_Data::SendLiveName()
{
    return PendingSend::System(SYS_NAME, 0);
}

// An explicit name change goes out first, just as it stands in the live scene, and sets the
// current bank to 0. Otherwise nothing happens until a changed record has been sent.
std::optional<PendingSend> CKTV_Data::NextNameStep()
{
    if (g_bNameChanged) {
        g_CurrentBank = 0;
        g_bNameChanged = 0;
        return SendLiveName();
    }
    if (!g_bChangeSent) return std::nullopt;

    // The first change after a recall or a store renames the live scene "Custom" and tells the view.
    m_Name = BufferToString(g_LiveScene.data() + kSceneNameOffset, kSceneNameSize);
    if (m_Name != g_CustomName) {
        StringToBuffer(g_LiveScene.data() + kSceneNameOffset, kSceneNameSize, g_CustomName);
    } else if (g_CurrentBank == 0) {
        // Ends the repetition for bank 0: once "Custom" is remembered here, the scan goes on to
        // the channels instead of sending the name again.
        if (g_LastPresetName == g_CustomName) return std::nullopt;
        g_LastPresetName = g_CustomName;
        StringToBuffer(g_LiveScene.data() + kSceneNameOffset, kSceneNameSize, g_CustomName);
    }
    PostModelMessage(WM_PRESET_EDITED, 0, 0);
    return SendLiveName();
}

std::optional<PendingSend> CKTV_Data::NextMusicStep(CMusic_InData& music)
{
    // mark keeps the value from before the reset, since NoteSent must still tell a stored edit
    // from a new one.
    if (const int mark = music.GetBasicChanged()) {
        music.SetBasicChanged(0);
        NoteSent(mark);
        return music.WriteBasic(1);
    }
    if (const int mark = music.GetGateChanged()) {
        music.SetGateChanged(0);
        NoteSent(mark);
        return music.WriteGate(1);
    }
    return NextBandStep(music, CMusic_InData::kBandCount);
}

// A later record waits until the marks before it are clear: with the name and the mix both marked,
// the name goes out in this call and the mix in another.
std::optional<PendingSend> CKTV_Data::NextOutputStep(CKTV_OutData& output)
{
    if (const int mark = output.GetNameChanged()) {
        output.SetNameChanged(0);
        NoteSent(mark);
        return output.WriteName();
    }
    if (const int mark = output.GetBasicChanged()) {
        output.SetBasicChanged(0);
        NoteSent(mark);
        return output.WriteBasic(1);
    }
    // No reset here, unlike the other records: StepCrossover moves the filters one step and a
    // filter loses its mark only on arrival, so the crossover may come up in several scans.
    if (const int mark = output.StepCrossover()) {
        NoteSent(mark);
        return output.WriteCrossover(1);
    }
    if (const int mark = output.GetCompChanged()) {
        output.SetCompChanged(0);
        NoteSent(mark);
        return output.WriteCompressor(1);
    }
    if (const int mark = output.GetLimiterChanged()) {
        output.SetLimiterChanged(0);
        NoteSent(mark);
        return output.WriteLimiter(1);
    }
    if (const int mark = output.GetMixChanged()) {
        output.SetMixChanged(0);
        NoteSent(mark);
        return output.WriteMix(1);
    }
    return NextBandStep(output, CKTV_OutData::kBandCount);
}

PendingSend CKTV_Data::SendNextPending()
{
    ModelLock lock;
    // exchange reads and clears the flag in one operation, so a request that another thread sets
    // at the same moment is not lost.
    if (g_bDeviceSettingsPending.exchange(0)) return PendingSend::System(SYS_DEVICE_SETTINGS, 0);
    if (g_bInputSettingsPending.exchange(0)) return PendingSend::System(SYS_INPUT_SETTINGS, 0);
    if (auto name = NextNameStep()) return *name;
    // The first step found ends the scan. With marks on one music input and on output 0, the music
    // record goes out in this call and the output has to wait for a later one.
    for (const auto& music : m_Music) {
        if (auto step = NextMusicStep(*music)) return *step;
    }
    for (const auto& output : m_Outputs) {
        if (auto step = NextOutputStep(*output)) return *step;
    }
    return PendingSend::Poll();
}
