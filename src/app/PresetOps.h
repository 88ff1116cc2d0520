#pragma once
// The main view's whole-preset exchanges with the device and the device state it applies: the
// numbered batches (store, recall, send all, read all), the master mute around writes that
// replace live blocks, the state requests after connecting, the smaller bulk writes the pages ask
// for, the live preset's name and the handlers of the data the device sends back. All of it runs
// on the user-interface thread; frames are built and queued under g_LinkLock, which is never held
// across a dialog or a message box.

#include <QString>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

#include "model/DataDefine.h"
#include "model/TextPair.h"

// The name an edited live preset shows.
inline constexpr TextPair kCustomNameText{"Custom", "自定义"};

class CKTVCommand;
class CKTV_Data;
class CLinkServices;
class CSendData;
class IViewPages;
enum class MasterRole : uint8_t;

class CPresetOps {
public:
    CPresetOps(CKTV_Data& model, CKTVCommand& command, IViewPages& pages, CLinkServices& services);

    void MuteForTransfer(int bRestore);
    // The live scene as the device holds it, kept before a file load replaces it in the program.
    void KeepDeviceScene();
    // The link went down with the queue as it stood. A recall or file load whose master-off was
    // sent and whose restore was not owes the restore: after the next full read it is sent, once,
    // when that read shows the master off and every block of the live scene as the transfer left
    // it; otherwise it is dropped.
    void NoteLinkDown();
    void ResetBatch() { m_nBatchSeq = 0; }  // a new link numbers its batches from 0
    void SendPreset(int bank, int fromModel);
    void SendAllPresets();
    void ReadPreset(int bank, int flag);
    bool ReadAllPresets();
    void RequestDeviceState(int bFull);
    void InitTransferProgress();

    void SendSystemRecord(int subId, int bank);
    void SendChannelType(int channel, int all);
    void SendBankSelect(int bank);
    void ResendInputChannel(int channel);
    void ResendOutputChannel(int channel);

    void CopyLinkedChannel(int from, int to);
    void CopyOutputChannel(int from, int to);
    bool ApplyLinkPairs(int direction);

    void ResetOutputEq() { ResetLinkedOutputEq(); }
    void ResetLinkedOutputEq();
    void ResetOutputChannelEq(int channel);
    void ResetInputEq(int channel);

    void MarkDeviceSettingsChanged(int bChanged);
    void MarkInputSettingsChanged(int bChanged);
    void SelectInput(int input, int bSend);
    void OnModeButton(int mode);  // 2066 + mode
    void SetModeButtons(int mode, int bSet);
    void SelectMode(int mode);

    void SetPresetName(const QString& name);
    intptr_t OnPresetEdited(uintptr_t wParam, intptr_t lParam);
    void ShowPresetName(int bSendName);
    void RefreshPresetName();
    void ShowLoadedPresetName();

    intptr_t OnOutputsRead(uintptr_t wParam, intptr_t lParam);
    intptr_t OnAllPresetsRead(uintptr_t wParam, intptr_t lParam);
    intptr_t OnSystemTablesRead(uintptr_t wParam, intptr_t lParam);
    intptr_t OnDeviceStatus(uintptr_t wParam, intptr_t lParam);
    intptr_t OnEffectRead(uintptr_t wParam, intptr_t lParam);

    // Records the reply dispatch writes, read under g_LinkLock.
    static int SelectedInput();
    static bool LiveSceneCurrent();  // no stored bank is current

    void RefreshPages();
    void ApplyChannelTypes();
    void RestoreChannelTypes(int bKeepMapLock);

private:
    void Queue(std::unique_ptr<CSendData> packet);
    // A packet of the batch: in-batch, numbered m_nBatchSeq; the counter grows unless told not to.
    CSendData* QueueNumbered(std::unique_ptr<CSendData> packet, bool advance = true);
    // The six music blocks, then the six output blocks, numbered; returns the last packet, whose
    // number the counter keeps unless lastAdvances.
    using BlockBuilder = std::function<std::unique_ptr<CSendData>(int blockType, int channel)>;
    CSendData* QueueSceneBlocks(const BlockBuilder& build, bool lastAdvances);
    void QueueSystem(int subId, int bank);
    void QueueMaster(int bRestore, MasterRole role);
    // The master muted at the start of a recall or file load, whose restore a lost link may owe.
    void BeginWatchedMute();
    void SettleOwedRestore();
    void QueueLiveBlock(int blockType, int channel);
    void ShowProgress(int bOverDialog);
    void ShowConnectFailed();
    bool Connected() const;
    // The device's channel types into the speaker map; true when a repeated type was cleared,
    // whose correction then goes back into g_DeviceChannelTypes.
    bool TakeDeviceChannelTypes();
    void UnlockOutputMap();
    QString LiveName() const;
    QString ShownLiveName() const;  // "Custom" in the present language
    // The advanced settings dialog, while it is open.
    void RefreshAdvancedDialog();
    void UpdateAdvancedSourceButton();

    CKTV_Data& m_Model;
    CKTVCommand& m_Command;
    IViewPages& m_Pages;
    CLinkServices& m_Services;
    int m_nBatchSeq = 0;  // the number of the next packet of a batch
    uint8_t m_nSavedMasterOn = 0;  // the master switch while a transfer mutes it

    // The last recall or file load: the master it restores and the live scene before it.
    struct WatchedTransfer {
        uint8_t masterOn = 0;
        SceneImage before{};
    };
    struct OwedRestore {
        WatchedTransfer transfer;
        SceneImage sent;  // the live scene as the program had it when the link went down
    };
    WatchedTransfer m_Watched;
    std::optional<OwedRestore> m_OwedRestore;
};
