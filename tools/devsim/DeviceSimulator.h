#pragma once
// The simulated processor: the device's own memory and its side of every frame. It frames and
// checks what the PC sends with its own code, so a mistake in the program's frames shows here.
// Thread-safe: the transport endpoints call it from their own threads.

#include <array>
#include <cstddef>
#include <cstdint>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

class DeviceSimulator {
public:
    static constexpr size_t kSceneBytes = 3800;
    static constexpr int kBanks = 6;
    using Scene = std::array<uint8_t, kSceneBytes>;
    using Record = std::array<uint8_t, 8>;

    // A frame that a refusal knob matches; -1 matches any value.
    struct FrameMatch {
        int command = -1;
        int bank = -1;
        int blockType = -1;
        int channel = -1;  // channel or system sub-id
    };

    // Factory memory: the speaker map 6, 12, 15, 18, 22, 23 (full range front and rear,
    // subwoofers), flat equalisers, every value in its field's range; the stored scenes differ
    // from the live one in their output levels and delays. Printable names ("LIVE",
    // "PRESET 1".."PRESET 6"), version "KRQV-TB1.00", normal mode.
    DeviceSimulator();

    // Every scene but its name filled with a pattern of its own, values out of every range.
    void FillPattern();
    // Every module leaves the factory with the same memory and the same network address; unit n
    // (2 and up) has since been tuned in its own car: the outputs of each of its scenes have
    // delays and levels of their own, all in range. Unit 1 keeps the factory memory.
    void TuneAsUnit(int unit);

    // The PC's bytes in, in any chunking (whole frames, 64-byte report payloads, pieces of a
    // frame); returns the reply bytes to deliver, in order, one piece per reply frame unless
    // replies are split.
    std::vector<std::vector<uint8_t>> OnHostBytes(const uint8_t* data, size_t n);

    // The device's memory. Bank 0 is the live scene, 1..6 the stored scenes.
    Scene GetScene(int bank) const;
    void SetScene(int bank, const Scene& scene);
    Record GetInputSettings() const;
    Record GetDeviceSettings() const;
    Record GetChannelTypes() const;
    void SetChannelTypes(const Record& types);
    uint8_t GetCurrentBank() const;
    std::array<uint8_t, 50> GetModeTable() const;
    std::array<uint8_t, 16> GetStatus() const;  // as the next poll would see it, before the meters move
    int FramesReceived() const;  // valid frames parsed so far
    int WritesReceived() const;  // of them, writes (taken or refused), update packets included
    int PollCount() const;

    // Every scene's music inputs get 31 bands of a gentle curve and the graphic (true) or
    // parametric equaliser mode.
    void SetReadableMusicBands(bool graphic);
    // Every scene's outputs get ten bands of a gentle curve and the graphic (true) or parametric
    // equaliser mode.
    void SetOutputEqMode(bool graphic);

    // What the device reports in its status from the next poll on, in place of its own values:
    // the selected input, the mix source and the six output levels (a field left empty keeps
    // the device's own). Any byte may be given, also one the device would never send.
    struct StatusReport {
        std::optional<uint8_t> input;
        std::optional<uint8_t> source;
        std::optional<std::array<uint8_t, 6>> levels;
    };
    void SetStatusReport(const StatusReport& report);

    // Fault knobs.
    void RefuseNext(int count);
    void RefuseMatching(const FrameMatch& match);
    void StopRefusingMatching();
    void SetSilent(bool silent);
    // The next frame that matches is answered; from then on the device is silent.
    void SilenceAfterMatching(const FrameMatch& match);
    void SetReplyDelayMs(int ms);
    int ReplyDelayMs() const;
    void CorruptNextChecksums(int count);
    // 0: each reply whole. Over USB each piece fills one input report, so 64 is the size that
    // makes sense there; TCP takes any size.
    void SetSplitSize(size_t bytes);
    // The reply-th reply from now (1 = the next) is cut after bytes; the rest is never sent.
    void CutReply(int reply, size_t bytes);
    void SetVersionText(const std::string& text);  // up to 11 characters, NUL-padded
    void SetModeByte(uint8_t mode);  // 0 normal; anything else: the boot loader
    // Data requests answered without data; in normal mode the mode request still answers 0.
    void SetEmptyDataReplies(bool empty);
    // false: HEXApply is taken but not answered, as a device that restarts at once.
    void SetAnswerHexApply(bool answer);

    // The boot loader. HEXApply restarts the device into it; HEXEnd checks the MCU image's end
    // byte and restarts it into the new program. A restart is taken once by the USB bus, which
    // lets the device leave and come back under a new path; over TCP the connection stays.
    bool TakeRestart();
    bool IsInLoader() const;
    std::vector<uint8_t> GetDspImage() const;  // as far as the update wrote it
    std::vector<uint8_t> GetMcuImage() const;  // HEXStart's bytes and HEXData's, padding removed
    int HexApplyCount() const;
    int HexEndCount() const;
    int EraseCount() const;
    int BootEntryReports() const;  // 'C', 0x11 reports seen, a report begun counting whole

private:
    struct Frame {
        uint8_t command, address, bank, blockType, channel, record, link;
        std::vector<uint8_t> data;
    };

    void ScanInput(std::vector<std::vector<uint8_t>>& out);
    void Answer(const Frame& frame, std::vector<std::vector<uint8_t>>& out);
    static bool Matches(const FrameMatch& match, const Frame& frame);
    bool Refuses(const Frame& frame);
    bool AnswerRequest(const Frame& frame, std::vector<uint8_t>& data, uint8_t& mark);
    bool ApplyWrite(const Frame& frame);
    // An update packet: false refuses it; answer false lets it go unanswered.
    bool ApplyFirmware(const Frame& frame, bool& answer);
    void CountBootEntry(std::vector<uint8_t>::const_iterator from, std::vector<uint8_t>::const_iterator to);
    void Emit(const Frame& request, uint8_t command, uint8_t mark, const std::vector<uint8_t>& data,
              std::vector<std::vector<uint8_t>>& out);
    Scene* SceneAt(int bank);
    std::vector<uint8_t> StatusBytes() const;

    mutable std::mutex m_Mutex;
    std::vector<uint8_t> m_Input;

    std::array<Scene, kBanks + 1> m_Scenes{};
    Record m_InputSettings{};
    Record m_DeviceSettings{};
    Record m_ChannelTypes{};
    uint8_t m_CurrentBank = 0;
    std::array<uint8_t, 50> m_ModeTable{};
    std::array<uint8_t, 11> m_Version{};
    uint8_t m_ModeByte = 0;
    int m_nPolls = 0;
    int m_nFrames = 0;
    int m_nWrites = 0;
    StatusReport m_StatusReport;

    int m_nRefuseNext = 0;
    bool m_bRefuseMatching = false;
    FrameMatch m_RefuseMatch;
    bool m_bSilent = false;
    std::optional<FrameMatch> m_SilenceAfter;
    int m_nDelayMs = 0;
    int m_nCorruptNext = 0;
    size_t m_nSplitSize = 0;
    int m_nCutCountdown = 0;
    size_t m_nCutBytes = 0;
    bool m_bEmptyData = false;
    bool m_bAnswerHexApply = true;

    bool m_bLoader = false;
    bool m_bRestartPending = false;
    bool m_bErased = false;
    bool m_bMcuStarted = false;
    std::vector<uint8_t> m_DspImage;
    size_t m_nDspExtent = 0;
    std::vector<uint8_t> m_McuImage;
    int m_nHexApply = 0;
    int m_nHexEnd = 0;
    int m_nErase = 0;
    int m_nBootEntryPairs = 0;
    bool m_bBootEntryHalf = false;  // a 'C' ended the last junk seen
};
