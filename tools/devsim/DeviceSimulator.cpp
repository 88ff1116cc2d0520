/*
 * Plays the device end of the protocol in memory: host bytes go in through OnHostBytes and the
 * reply pieces come back from the same call. ScanInput cuts frames out of the collected input and
 * checks them, Answer picks a request, update or write handler, and Emit builds the reply and
 * applies the reply faults. Scenes, settings, loader state and fault knobs are shared between the
 * frame handlers and the public setters and getters, which take m_Mutex. The private helpers
 * expect that lock to be held already. An update must begin with kHexApply, because the other
 * update packets are refused until the loader is active.
 */
#include "devsim/DeviceSimulator.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <utility>

#include "model/Tables.h"

namespace {

// The device's side of the protocol, kept apart from the program's definitions on purpose.
constexpr uint8_t kSync[4] = {0x72, 0x72, 0x72, 0xEE};
// Four sync bytes, then command, address, bank, block type, channel, record, link, one more byte
// and the 16-bit data length in bytes 12 and 13.
constexpr size_t kHeaderBytes = 14;
// ScanInput also uses this limit to tell a real header from sync bytes that turned up by chance.
constexpr size_t kMaxDataBytes = 400;  // the device's receive buffer
constexpr uint8_t kEnd = 0xAA;
constexpr uint8_t kWrite = 0xA1, kRequest = 0xA2;
constexpr uint8_t kAccepted = 0x51, kRefused = 0x52, kData = 0x53;
constexpr uint8_t kBankMark = 0x77;

// offset counts from the start of a scene. size is the whole block and bounds single-record
// writes; writeSize is the part that a request returns and that a whole-block write must match
// exactly.
struct BlockPlace {
    size_t offset, size, writeSize;
};

// Block types 1 mic, 2 effect, 3 music input, 4 output; false for anything else.
bool FindBlock(int type, int channel, BlockPlace* place)
{
    // place is filled in before the channel is checked, so its contents mean nothing when the
    // result is false. The blocks lie end to end: music channel 5 starts at 296 + 288 * 5 = 1736
    // and ends at 2024, where the outputs begin, and output 5 ends at 3504 + 296 = 3800, the scene
    // size.
    switch (type) {
    case 1: *place = {184, 112, 112}; return channel == 0;
    case 2: *place = {32, 152, 96}; return channel == 0;
    case 3: *place = {296 + 288 * static_cast<size_t>(channel), 288, 288}; return channel >= 0 && channel < 6;
    case 4: *place = {2024 + 296 * static_cast<size_t>(channel), 296, 296}; return channel >= 0 && channel < 6;
    default: return false;
    }
}

// Sub-ids that a frame of block type 9 carries in its channel byte. Status, version and mode can
// be requested but not written; kSubWifiDefaults can be written but not requested; the rest work
// both ways.
enum : uint8_t {
    kSubName = 0,
    kSubInput = 2,
    kSubStatus = 3,
    kSubVersion = 4,
    kSubDevice = 5,
    kSubTypes = 6,
    kSubBank = 52,
    kSubModeTable = 64,
    kSubWifiDefaults = 65,
    kSubMode = 204,
};

// The boot loader's packets: block type 9, the opcode in the channel byte.
enum : uint8_t {
    kHexApply = 0x36,
    kHexStart = 0x37,
    kHexData = 0x38,
    kHexEnd = 0x39,
    kDspErase = 0x3A,
    kDspData = 0x3B,
    kDspEnd = 0x3C,
};
constexpr size_t kDspBytes = 0x3FFFF;
constexpr size_t kDspBlockBytes = 44;
constexpr size_t kMcuStartBytes = 4;
// A DSP block spends 4 of these bytes on its address and 44 on image data; an MCU block is image
// text throughout.
constexpr size_t kFirmwareBlockBytes = 48;
constexpr size_t kFirmwareRequestBytes = 16;
constexpr uint8_t kEndByteStart = 0;  // the loader's start value of the MCU end byte
constexpr uint8_t kBootEntry[2] = {0x43, 0x11};
// 32 pairs of two bytes fill one 64-byte report.
constexpr int kBootEntryPairsPerReport = 32;

constexpr size_t kNameBytes = 16;
constexpr char kFactoryVersion[] = "KRQV-TB1.00";

// The factory speaker map: front, rear left and right full range, left and right subwoofer.
constexpr uint8_t kFactoryTypes[6] = {6, 12, 15, 18, 22, 23};

// The factory scene, record by record. Every record is 8 bytes, 16-bit fields little-endian.
constexpr size_t kRecord = 8;
// These offsets must agree with FindBlock, which states the same layout for the protocol side.
constexpr size_t kEffect = 32, kMic = 184, kMusic = 296, kMusicBlock = 288, kOutput = 2024, kOutputBlock = 296;
constexpr uint16_t kFlatGain = 600;  // 0 dB
constexpr uint16_t kOctave12 = 115;  // bandwidth code of 1.2 octaves
constexpr uint8_t kLinkwitzRiley = 0, kButterworth = 2;
constexpr uint8_t kLowShelf = 1, kHighShelf = 2;

// Writes byte by byte, so the scene layout does not depend on the byte order of the machine
// running the simulator.
void Put16(uint8_t* at, int value)
{
    at[0] = static_cast<uint8_t>(value & 0xFF);
    at[1] = static_cast<uint8_t>((value >> 8) & 0xFF);
}

// An equaliser band: frequency, gain and bandwidth as 16-bit fields, then a zero byte and the
// filter type. The gain is flat; callers that want a curve overwrite bytes 2 and 3 afterwards.
void PutBand(uint8_t* record, int frequency, uint16_t bandwidth = kOctave12, uint8_t type = 0)
{
    Put16(record, frequency);
    Put16(record + 2, kFlatGain);
    Put16(record + 4, bandwidth);
    record[6] = 0;
    record[7] = type;
}

// High pass in the first four bytes and low pass in the last four, both with the same family and
// slope.
void PutCrossover(uint8_t* record, int highPass, int lowPass, uint8_t family, uint8_t slope)
{
    Put16(record, highPass);
    record[2] = family;
    record[3] = slope;
    Put16(record + 4, lowPass);
    record[6] = family;
    record[7] = slope;
}

// At most 7 characters are copied, so the eighth byte stays zero as a terminator. "Music 1" just
// fits.
void PutName(uint8_t* record, const char* name)
{
    std::memset(record, 0, kRecord);
    std::memcpy(record, name, std::min(std::strlen(name), kRecord - 1));
}

// Bank 0 plays flat; each stored bank b is the same scene with its own output levels and delays,
// so that the banks can be told apart.
DeviceSimulator::Scene FactoryScene(int bank)
{
    DeviceSimulator::Scene scene{};
    // The longest name, "PRESET 6", takes 8 of the 16 name bytes; the zeroed scene supplies the
    // padding.
    const std::string name = bank == 0 ? "LIVE" : "PRESET " + std::to_string(bank);
    std::memcpy(scene.data(), name.data(), name.size());

    uint8_t* effect = scene.data() + kEffect;
    for (int k = 0; k < 3; ++k) PutBand(effect + kRecord * k, g_EffectBandFreqs[k]);
    // Bands 3 to 7 are placeholders at 1000 Hz with bandwidth 0. Records 8 to 14 stay zero.
    for (int k = 3; k < 8; ++k) PutBand(effect + kRecord * k, 1000, 0);
    PutCrossover(effect + kRecord * 15, 20, 20000, kButterworth, 0);
    uint8_t* echo = effect + kRecord * 16;
    echo[0] = 20, echo[1] = 84, echo[2] = 50, echo[3] = 68;  // balance, delay (2 ms), two per cents
    uint8_t* reverb = effect + kRecord * 17;
    reverb[0] = 18, reverb[1] = 50, reverb[3] = 40, reverb[4] = 50;  // time (0.1 s), per cents
    PutName(effect + kRecord * 18, "Effect");

    // The microphone and the music inputs: on, in the graphic mode, gate at -80 dBu.
    const auto input = [](uint8_t* block, int bands, int level, auto frequency, const char* label) {
        for (int k = 0; k < bands; ++k) PutBand(block + kRecord * k, frequency(k));
        // The records after the bands are basic, crossover, gate, one more and the name, five in
        // all. With 9 bands that makes 14 records or 112 bytes for the microphone, with 31 bands
        // 36 records or 288 bytes for a music input, as FindBlock has them.
        uint8_t* basic = block + kRecord * bands;
        basic[2] = 1;
        basic[3] = 1;
        Put16(basic + 6, level);
        PutCrossover(basic + kRecord, 20, 20000, kButterworth, 0);
        basic[2 * kRecord] = 40;
        Put16(basic + 3 * kRecord, 500);
        PutName(basic + 4 * kRecord, label);
    };
    uint8_t* mic = scene.data() + kMic;
    input(
        mic, 9, 400, [](int k) { return g_Band15Freqs[k]; }, "Mic 1");
    // The outermost microphone bands become shelves. This must follow input(), whose PutBand calls
    // set the type byte to 0.
    mic[kRecord * 0 + 7] = kLowShelf;
    mic[kRecord * 8 + 7] = kHighShelf;
    for (int c = 0; c < 6; ++c) {
        const std::string label = "Music " + std::to_string(c + 1);
        input(
            scene.data() + kMusic + kMusicBlock * c, 31, c == 0 ? 450 : 600,
            [](int k) { return k < 15 ? g_Band15Freqs[k] : g_OutputBandFreqs[k]; }, label.c_str());
    }

    static const char* const kOutputNames[6] = {"FL", "FR", "SL", "SR", "Center", "ULF"};
    for (int c = 0; c < 6; ++c) {
        uint8_t* block = scene.data() + kOutput + kOutputBlock * c;
        for (int k = 0; k < 31; ++k) PutBand(block + kRecord * k, g_OutputBandFreqs[k]);
        uint8_t* basic = block + kRecord * 31;
        basic[0] = 1;
        Put16(basic + 2, 600 - 10 * bank);  // 0 dB, and 1 dB less per stored bank
        // Bank 3, output 2 gets level 600 - 30 = 570, which is -3 dB, and delay 3 * (10 + 4) = 42.
        // Bank 0 keeps 600 and 0.
        Put16(basic + 4, bank * (10 + 2 * c));
        basic[7] = kFactoryTypes[c];
        // Types 22 and 23 are the two subwoofers, so the last two outputs get a low pass of 150
        // instead of 20000.
        const bool subwoofer = kFactoryTypes[c] >= 22;
        PutCrossover(block + kRecord * 32, 20, subwoofer ? 150 : 20000, kLinkwitzRiley, 1);
        uint8_t* compressor = block + kRecord * 34;
        Put16(compressor, 300);  // 0 dBu
        Put16(compressor + 2, 56);  // 50 ms
        Put16(compressor + 4, 100);  // 150 ms
        compressor[6] = 1;  // 1:1
        uint8_t* limiter = block + kRecord * 35;
        Put16(limiter, 420);  // +12 dBu
        Put16(limiter + 2, 56);
        Put16(limiter + 4, 100);
        // Record 36 is the last of the block: 37 records of 8 bytes make the 296 of kOutputBlock.
        // Record 33 stays zero.
        PutName(block + kRecord * 36, kOutputNames[c]);
    }
    return scene;
}

}  // namespace

DeviceSimulator::DeviceSimulator()
{
    // Index 0 is the live scene and 1 to 6 are the stored ones, so the index doubles as the bank
    // number.
    for (size_t s = 0; s < m_Scenes.size(); ++s) m_Scenes[s] = FactoryScene(static_cast<int>(s));
    // Bytes 0 and 4 also appear in the status answer, as the selected input and the mix source.
    m_InputSettings = {1, 0, 0, 0, 2, 0, 0, 2};
    m_DeviceSettings = {60, 0, 0, 5, 0, 0, 1, 0};
    m_ChannelTypes = {kFactoryTypes[0],
                      kFactoryTypes[1],
                      kFactoryTypes[2],
                      kFactoryTypes[3],
                      kFactoryTypes[4],
                      kFactoryTypes[5],
                      0,
                      0};
    for (size_t i = 0; i < m_ModeTable.size(); ++i) m_ModeTable[i] = static_cast<uint8_t>(i + 1);
    // The text fills all 11 bytes, so m_Version holds no terminating NUL and must be read by its
    // size.
    std::memcpy(m_Version.data(), kFactoryVersion, m_Version.size());
}

void DeviceSimulator::FillPattern()
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    for (size_t s = 0; s < m_Scenes.size(); ++s) {
        Scene& scene = m_Scenes[s];
        // The s * 97 term sets the scenes apart, and the (i >> 8) * 7 term keeps the pattern from
        // repeating every 256 bytes, so data from a wrong bank or a wrong page shows up. Byte 16
        // is 499 mod 256 = 243 in scene 0 and 84 in scene 1.
        for (size_t i = kNameBytes; i < kSceneBytes; ++i)
            scene[i] = static_cast<uint8_t>(i * 31 + (i >> 8) * 7 + s * 97 + 3);
    }
}

// Works from the levels and delays now in memory, so a second call shifts them again. For unit 3,
// bank 1, output 2 goes from level 590 to 550 and from delay 14 to 14 + 2 * 5 = 24. The clamps
// hold the level at 0 or above and the delay at 259 or below.
void DeviceSimulator::TuneAsUnit(int unit)
{
    constexpr int kMaxDelay = 259;
    if (unit < 2) return;
    std::lock_guard<std::mutex> lock(m_Mutex);
    for (Scene& scene : m_Scenes) {
        for (int c = 0; c < 6; ++c) {
            uint8_t* basic = scene.data() + kOutput + kOutputBlock * c + kRecord * 31;
            const int level = basic[2] | basic[3] << 8;
            const int delay = basic[4] | basic[5] << 8;
            Put16(basic + 2, std::max(0, level - 20 * (unit - 1)));  // 2 dB less per unit
            Put16(basic + 4, std::min(kMaxDelay, delay + (unit - 1) * (3 + c)));
        }
    }
}

// The lock covers the whole scan, so a setter on another thread takes effect between calls and not
// in the middle of one. The mutex is not recursive: code reached from here must not call the
// public methods. Bytes of an unfinished frame stay in m_Input for the next call.
std::vector<std::vector<uint8_t>> DeviceSimulator::OnHostBytes(const uint8_t* data, size_t n)
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    std::vector<std::vector<uint8_t>> out;
    if (data && n) m_Input.insert(m_Input.end(), data, data + n);
    ScanInput(out);
    return out;
}

void DeviceSimulator::ScanInput(std::vector<std::vector<uint8_t>>& out)
{
    // Each pass either returns or removes at least one byte from m_Input, which is what ends the
    // loop.
    for (;;) {
        auto start = std::search(m_Input.begin(), m_Input.end(), std::begin(kSync), std::end(kSync));
        if (start == m_Input.end()) {
            // Keep a possible start of a preamble for the next chunk.
            const size_t keep = std::min<size_t>(m_Input.size(), 3);
            CountBootEntry(m_Input.begin(), m_Input.end() - keep);
            m_Input.erase(m_Input.begin(), m_Input.end() - keep);
            return;
        }
        // Boot entry pairs arrive outside any frame, so the bytes before a preamble are counted
        // before they are thrown away.
        CountBootEntry(m_Input.begin(), start);
        m_Input.erase(m_Input.begin(), start);
        if (m_Input.size() < kHeaderBytes) return;
        const size_t length = m_Input[12] | (m_Input[13] << 8);
        // Without this check a chance preamble could make the scan wait for up to 65535 bytes and
        // swallow real frames. Dropping one byte is enough, since the search can then no longer
        // match at the same place.
        if (length > kMaxDataBytes) {
            m_Input.erase(m_Input.begin());  // not a frame: hunt again past this preamble
            continue;
        }
        // The 2 are checksum and end byte: a frame without data takes 16 bytes, the largest 416.
        const size_t total = kHeaderBytes + length + 2;
        if (m_Input.size() < total) return;

        uint8_t x = 0;
        // The checksum leaves out the sync bytes and covers everything from the command to the
        // last data byte.
        for (size_t i = 4; i < kHeaderBytes + length; ++i) x ^= m_Input[i];
        Frame frame{
            m_Input[4],  m_Input[5],
            m_Input[6],  m_Input[7],
            m_Input[8],  m_Input[9],
            m_Input[10], std::vector<uint8_t>(m_Input.begin() + kHeaderBytes, m_Input.begin() + kHeaderBytes + length)};
        const bool intact = x == m_Input[total - 2] && m_Input[total - 1] == kEnd;
        m_Input.erase(m_Input.begin(), m_Input.begin() + total);
        // A silent device still consumes frames, but does not count, apply or answer them, so
        // nothing is replayed when it speaks again.
        if (m_bSilent) continue;
        // A damaged frame is refused before the counters and the refusal knobs, so it uses up none
        // of RefuseNext's count.
        if (!intact) {
            Emit(frame, kRefused, frame.record, {}, out);
            continue;
        }
        ++m_nFrames;
        if (frame.command == kWrite) ++m_nWrites;
        Answer(frame, out);
        // Tested after Answer, so the matching frame is still carried out and answered. The
        // trigger works once; SetSilent(false) ends the silence.
        if (m_SilenceAfter && Matches(*m_SilenceAfter, frame)) {
            m_bSilent = true;
            m_SilenceAfter.reset();
        }
    }
}

// A negative field matches anything, so a default FrameMatch matches every frame.
bool DeviceSimulator::Matches(const FrameMatch& m, const Frame& frame)
{
    return (m.command < 0 || m.command == frame.command) && (m.bank < 0 || m.bank == frame.bank) &&
           (m.blockType < 0 || m.blockType == frame.blockType) && (m.channel < 0 || m.channel == frame.channel);
}

// The counted refusals go first and are used up by any intact frame, whether or not it matches.
// The matching rule uses nothing up and stays until StopRefusingMatching.
bool DeviceSimulator::Refuses(const Frame& frame)
{
    if (m_nRefuseNext > 0) {
        --m_nRefuseNext;
        return true;
    }
    return m_bRefuseMatching && Matches(m_RefuseMatch, frame);
}

void DeviceSimulator::Answer(const Frame& frame, std::vector<std::vector<uint8_t>>& out)
{
    // Refusal comes before any handler, so a refused frame leaves the device's memory as it was.
    if (Refuses(frame)) {
        Emit(frame, kRefused, frame.record, {}, out);
        return;
    }
    if (frame.command == kRequest) {
        std::vector<uint8_t> data;
        uint8_t mark = 0;
        if (!AnswerRequest(frame, data, mark)) {
            Emit(frame, kRefused, frame.record, {}, out);
            return;
        }
        // A processor without its program still answers the mode request from its controller.
        const bool controllerAnswer = frame.blockType == 9 && frame.channel == kSubMode && m_ModeByte == 0;
        // The data is dropped after AnswerRequest has run, so a recall or a counted poll still
        // takes effect. The reply is still a data reply, with length 0.
        if (m_bEmptyData && !controllerAnswer) data.clear();
        Emit(frame, kData, mark, data, out);
        return;
    }
    // Update packets are taken out here, because ApplyWrite would refuse their channel bytes as
    // unknown sub-ids.
    if (frame.command == kWrite && frame.blockType == 9 && frame.channel >= kHexApply && frame.channel <= kDspEnd) {
        bool answer = true;
        const bool taken = ApplyFirmware(frame, answer);
        // No reply goes out when the handler cleared answer, though the packet has been carried
        // out.
        if (answer) Emit(frame, taken ? kAccepted : kRefused, frame.record, {}, out);
        return;
    }
    if (frame.command == kWrite && ApplyWrite(frame)) {
        Emit(frame, kAccepted, frame.record, {}, out);
        return;
    }
    // Reached by writes that were not taken and by commands that are neither request nor write.
    Emit(frame, kRefused, frame.record, {}, out);
}

DeviceSimulator::Scene* DeviceSimulator::SceneAt(int bank)
{
    return bank >= 0 && bank <= kBanks ? &m_Scenes[bank] : nullptr;
}

bool DeviceSimulator::AnswerRequest(const Frame& frame, std::vector<uint8_t>& data, uint8_t& mark)
{
    // The bank is checked for system requests too, although most of them ignore it: bank 7 is
    // refused whatever is asked.
    Scene* scene = SceneAt(frame.bank);
    if (!scene) return false;
    auto put = [&data](const uint8_t* from, size_t count) { data.assign(from, from + count); };

    BlockPlace place{};
    if (FindBlock(frame.blockType, frame.channel, &place)) {
        // A plain block request with a bank above 0 changes state. Asking for bank 3 with record 0
        // copies scene 3 over the live one and makes 3 the current bank; the same request with
        // record 0x77 just reads scene 3 and echoes 0x77 as the mark.
        if (frame.record != kBankMark && frame.bank > 0) {
            // A recall: the stored scene becomes the live one and the answer is live data.
            m_Scenes[0] = *scene;
            m_CurrentBank = frame.bank;
            scene = &m_Scenes[0];
            mark = 0;
        } else {
            mark = frame.record == kBankMark ? kBankMark : 0;
        }
        // For the effect block this returns 96 of its 152 bytes.
        put(scene->data() + place.offset, place.writeSize);
        return true;
    }
    if (frame.blockType != 9) return false;
    switch (frame.channel) {
    case kSubName: put(scene->data(), kNameBytes); break;
    case kSubInput: put(m_InputSettings.data(), 8); break;
    case kSubStatus:
        // The bytes are built before the poll is counted, so GetStatus shows what the next poll
        // will return.
        data = StatusBytes();
        ++m_nPolls;
        break;
    case kSubVersion: put(m_Version.data(), m_Version.size()); break;
    case kSubDevice: put(m_DeviceSettings.data(), 8); break;
    case kSubTypes: put(m_ChannelTypes.data(), 8); break;
    case kSubBank: data = {m_CurrentBank}; break;
    case kSubModeTable: put(m_ModeTable.data(), m_ModeTable.size()); break;
    case kSubMode: data = {m_ModeByte}; break;
    default: return false;
    }
    return true;
}

// The data length tells the two kinds of block write apart: writeSize bytes replace the block from
// its start, 8 bytes replace one record. Nothing is changed when the result is false.
bool DeviceSimulator::ApplyWrite(const Frame& frame)
{
    Scene* scene = SceneAt(frame.bank);
    if (!scene) return false;
    const size_t n = frame.data.size();
    BlockPlace place{};
    if (FindBlock(frame.blockType, frame.channel, &place)) {
        if (n == place.writeSize) {
            std::memcpy(scene->data() + place.offset, frame.data.data(), n);
            return true;
        }
        // One record of the live scene.
        if (n != 8 || frame.bank != 0 || frame.record >= place.size / 8) return false;
        std::memcpy(scene->data() + place.offset + 8 * frame.record, frame.data.data(), 8);
        return true;
    }
    if (frame.blockType != 9) return false;
    // Lengths must match exactly; a shorter or longer write is refused, not padded or cut.
    auto take = [&frame, n](uint8_t* to, size_t size) {
        if (n != size) return false;
        std::memcpy(to, frame.data.data(), size);
        return true;
    };
    switch (frame.channel) {
    case kSubName: return take(scene->data(), kNameBytes);
    case kSubInput: return take(m_InputSettings.data(), 8);
    case kSubDevice: return take(m_DeviceSettings.data(), 8);
    case kSubTypes: return take(m_ChannelTypes.data(), 8);
    case kSubModeTable: return take(m_ModeTable.data(), m_ModeTable.size());
    case kSubBank:
        // The length test comes first, so data[0] exists when it is read. Selecting a bank this
        // way records the number and leaves the live scene alone, unlike a recall by request.
        if (n != 1 || frame.data[0] > kBanks) return false;
        m_CurrentBank = frame.data[0];
        return true;
    // Accepted on its length alone; the bytes are not kept.
    case kSubWifiDefaults: return n == 8;
    default: return false;
    }
}

void DeviceSimulator::CountBootEntry(std::vector<uint8_t>::const_iterator from, std::vector<uint8_t>::const_iterator to)
{
    // m_bBootEntryHalf outlives the call, so a pair split between two chunks still counts. The
    // bytes 0x43 0x43 0x11 count as one pair.
    for (auto it = from; it != to; ++it) {
        if (m_bBootEntryHalf && *it == kBootEntry[1]) ++m_nBootEntryPairs;
        m_bBootEntryHalf = *it == kBootEntry[0];
    }
}

bool DeviceSimulator::ApplyFirmware(const Frame& frame, bool& answer)
{
    const std::vector<uint8_t>& d = frame.data;
    const size_t n = d.size();
    // Accepted in or out of the loader, and it starts an update from scratch: both images, the
    // extent and the erased and started flags are cleared.
    if (frame.channel == kHexApply) {
        if (n != kFirmwareRequestBytes) return false;
        ++m_nHexApply;
        m_bLoader = true;
        m_bErased = m_bMcuStarted = false;
        m_DspImage.clear();
        m_nDspExtent = 0;
        m_McuImage.clear();
        m_bRestartPending = true;
        // With the knob off the packet is still taken and the restart is still pending; just the
        // reply is left out.
        answer = m_bAnswerHexApply;
        return true;
    }
    if (!m_bLoader) return false;
    switch (frame.channel) {
    case kDspErase:
        if (n != kFirmwareRequestBytes) return false;
        ++m_nErase;
        // Erased memory reads 0xFF, so blocks that are not written stay 0xFF inside the image.
        m_DspImage.assign(kDspBytes, 0xFF);
        m_nDspExtent = 0;
        m_bErased = true;
        return true;
    case kDspData: {
        if (n != kFirmwareBlockBytes || !m_bErased) return false;
        // Little-endian address. The top byte is widened before its shift, since shifting an int
        // by 24 could run into the sign bit.
        const size_t address = d[0] | d[1] << 8 | d[2] << 16 | static_cast<size_t>(d[3]) << 24;
        if (address >= kDspBytes || address % kDspBlockBytes != 0) return false;
        // The image size is no multiple of 44: the last block starts at 5957 * 44 = 262108 and
        // just 35 of its bytes fit. Copying all 44 would run past the buffer.
        const size_t count = std::min(kDspBlockBytes, kDspBytes - address);
        std::memcpy(m_DspImage.data() + address, d.data() + 4, count);
        // Taking the maximum lets blocks arrive in any order or be sent again without shrinking
        // the extent.
        m_nDspExtent = std::max(m_nDspExtent, address + count);
        return true;
    }
    case kHexStart:
        if (n != kMcuStartBytes) return false;
        // The start bytes stay at the front of the image, and a repeated start drops the data
        // gathered so far.
        m_McuImage = d;
        m_bMcuStarted = true;
        return true;
    case kHexData:
        if (n != kFirmwareBlockBytes || !m_bMcuStarted) return false;
        // MCU blocks carry no address, so their order of arrival is their order in the image.
        m_McuImage.insert(m_McuImage.end(), d.begin(), d.end());
        return true;
    case kHexEnd: {
        if (n != 1) return false;
        // HEX text holds no 0xFF: what follows its last record is the last block's padding.
        while (m_McuImage.size() > kMcuStartBytes && m_McuImage.back() == 0xFF) m_McuImage.pop_back();
        // The XOR runs over the text without padding and without the 4 start bytes. For the text
        // bytes 0x3A 0x30 the end byte must be 0x0A. On a mismatch the loader stays active, so the
        // host can begin again with kHexStart.
        uint8_t x = kEndByteStart;
        for (size_t i = kMcuStartBytes; i < m_McuImage.size(); ++i) x ^= m_McuImage[i];
        if (x != d[0]) return false;
        ++m_nHexEnd;
        m_bLoader = false;
        m_bRestartPending = true;
        return true;
    }
    default: return false;  // the end of a DSP image is never sent
    }
}

// The reply echoes the request's bank, block type and channel so that the host can pair the two.
// Faults apply in a fixed order: a corrupted checksum, then the cut, then the split, so a cut
// reply is split as it stands after the cut.
void DeviceSimulator::Emit(const Frame& request, uint8_t command, uint8_t mark, const std::vector<uint8_t>& data,
                           std::vector<std::vector<uint8_t>>& out)
{
    std::vector<uint8_t> reply(std::begin(kSync), std::end(kSync));
    reply.insert(reply.end(), {command, 1, request.bank, request.blockType, request.channel, mark, 0, 0,
                               static_cast<uint8_t>(data.size() & 0xFF), static_cast<uint8_t>(data.size() >> 8)});
    reply.insert(reply.end(), data.begin(), data.end());
    uint8_t x = 0;
    for (size_t i = 4; i < reply.size(); ++i) x ^= reply[i];
    if (m_nCorruptNext > 0) {
        --m_nCorruptNext;
        // Flipping all bits guarantees a wrong value whatever the right one was.
        x ^= 0xFF;
    }
    reply.push_back(x);
    reply.push_back(kEnd);
    // The countdown moves once per reply: CutReply(2, 10) lets the next reply through whole and
    // shortens the one after it to 10 bytes.
    if (m_nCutCountdown > 0 && --m_nCutCountdown == 0) reply.resize(std::min(reply.size(), m_nCutBytes));

    if (m_nSplitSize == 0) {
        out.push_back(std::move(reply));
        return;
    }
    // A status reply of 14 + 16 + 2 = 32 bytes with a split size of 10 goes out as 10, 10, 10 and
    // 2.
    for (size_t at = 0; at < reply.size(); at += m_nSplitSize) {
        const size_t count = std::min(m_nSplitSize, reply.size() - at);
        out.emplace_back(reply.begin() + at, reply.begin() + at + count);
    }
}

std::vector<uint8_t> DeviceSimulator::StatusBytes() const
{
    std::vector<uint8_t> status(16, 0);
    // Level meters of outputs 0..5 rise and fall with each poll.
    for (int ch = 0; ch < 6; ++ch) {
        // A triangle wave between 0 and 20 with a period of 40, offset per output. At poll 0,
        // output 2 has phase 34 and level 6; one poll later phase 37 gives 3.
        const int phase = (m_nPolls * 3 + ch * 17) % 40;
        status[6 + ch] = static_cast<uint8_t>(phase < 20 ? phase : 40 - phase);
    }
    status[14] = m_InputSettings[0];
    status[15] = m_InputSettings[4];
    // The overrides come last, so they replace the computed meters and settings in the report
    // without changing the settings themselves.
    if (m_StatusReport.levels)
        std::copy(m_StatusReport.levels->begin(), m_StatusReport.levels->end(), status.begin() + 6);
    if (m_StatusReport.input) status[14] = *m_StatusReport.input;
    if (m_StatusReport.source) status[15] = *m_StatusReport.source;
    return status;
}

void DeviceSimulator::SetReadableMusicBands(bool graphic)
{
    // Music block c at 296 + 288 c; band b's record at 8 b (frequency, gain code + 400, bandwidth
    // code, all little-endian, then slope and shape); the basic record 31 holds the mode in byte 2.
    constexpr size_t kMusic = 296, kBlock = 288, kRecord = 8, kBands = 31;
    std::lock_guard<std::mutex> lock(m_Mutex);
    for (Scene& scene : m_Scenes) {
        for (size_t c = 0; c < 6; ++c) {
            uint8_t* block = scene.data() + kMusic + kBlock * c;
            for (size_t b = 0; b < kBands; ++b) {
                // The factory's band frequencies, so that the graphic mode shows them in place.
                const int frequency = b < 15 ? g_Band15Freqs[b] : g_OutputBandFreqs[b];
                // Every third band stays flat at 600; band 4 gets 600 + 40 = 640, or +4 dB, the
                // highest value. The bandwidth codes run from 100 to 130, so each band can be told
                // from its neighbours.
                const int fields[] = {frequency, static_cast<int>(600 + (b % 3 ? 10 * (b % 5) : 0)),
                                      static_cast<int>(100 + b)};
                uint8_t* band = block + kRecord * b;
                for (int k = 0; k < 3; ++k) {
                    band[2 * k] = static_cast<uint8_t>(fields[k] & 0xFF);
                    band[2 * k + 1] = static_cast<uint8_t>(fields[k] >> 8);
                }
                band[6] = 0;
                band[7] = 0;
            }
            block[kRecord * kBands + 2] = graphic ? 1 : 0;
        }
    }
}

void DeviceSimulator::SetOutputEqMode(bool graphic)
{
    // Gains in tenths of a dB of the first ten bands; the basic record 31 holds the mode in byte 6.
    constexpr int kCurve[10] = {40, 30, 15, 0, -10, -20, -10, 0, 15, 30};
    std::lock_guard<std::mutex> lock(m_Mutex);
    for (Scene& scene : m_Scenes)
        for (size_t c = 0; c < 6; ++c) {
            uint8_t* block = scene.data() + kOutput + kOutputBlock * c;
            // Just the gain field is written; frequency, bandwidth and the bands above the tenth
            // keep their values. Band 5 gets 600 - 20 = 580, which is -2 dB.
            for (size_t b = 0; b < 10; ++b) Put16(block + kRecord * b + 2, kFlatGain + kCurve[b]);
            block[kRecord * 31 + 6] = graphic ? 1 : 0;
        }
}

// Replaces the whole report, so a field left empty here also ends an earlier override.
void DeviceSimulator::SetStatusReport(const StatusReport& report)
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    m_StatusReport = report;
}

// Returns a copy taken under the lock; a bank out of range gives a scene of zeros.
DeviceSimulator::Scene DeviceSimulator::GetScene(int bank) const
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    return bank >= 0 && bank <= kBanks ? m_Scenes[bank] : Scene{};
}

// A bank out of range is ignored without notice. Bank 0 changes the live scene and leaves the
// current bank number as it is.
void DeviceSimulator::SetScene(int bank, const Scene& scene)
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    if (bank >= 0 && bank <= kBanks) m_Scenes[bank] = scene;
}

DeviceSimulator::Record DeviceSimulator::GetInputSettings() const
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    return m_InputSettings;
}

DeviceSimulator::Record DeviceSimulator::GetDeviceSettings() const
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    return m_DeviceSettings;
}

DeviceSimulator::Record DeviceSimulator::GetChannelTypes() const
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    return m_ChannelTypes;
}

void DeviceSimulator::SetChannelTypes(const Record& types)
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    m_ChannelTypes = types;
}

uint8_t DeviceSimulator::GetCurrentBank() const
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    return m_CurrentBank;
}

std::array<uint8_t, 50> DeviceSimulator::GetModeTable() const
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    return m_ModeTable;
}

// Does not count as a poll, so calling it leaves the meters where they are.
std::array<uint8_t, 16> DeviceSimulator::GetStatus() const
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    std::array<uint8_t, 16> status{};
    const std::vector<uint8_t> bytes = StatusBytes();
    std::copy(bytes.begin(), bytes.end(), status.begin());
    return status;
}

int DeviceSimulator::FramesReceived() const
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    return m_nFrames;
}

int DeviceSimulator::WritesReceived() const
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    return m_nWrites;
}

int DeviceSimulator::PollCount() const
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    return m_nPolls;
}

// Sets the count anew instead of adding to it; 0 or less cancels pending refusals.
void DeviceSimulator::RefuseNext(int count)
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    m_nRefuseNext = std::max(0, count);
}

// One rule is held at a time, and a new one replaces the last.
void DeviceSimulator::RefuseMatching(const FrameMatch& match)
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    m_RefuseMatch = match;
    m_bRefuseMatching = true;
}

void DeviceSimulator::StopRefusingMatching()
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    m_bRefuseMatching = false;
}

void DeviceSimulator::SetSilent(bool silent)
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    m_bSilent = silent;
}

void DeviceSimulator::SilenceAfterMatching(const FrameMatch& match)
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    m_SilenceAfter = match;
}

// The delay is merely stored: OnHostBytes returns at once, so the waiting is left to whoever reads
// ReplyDelayMs.
void DeviceSimulator::SetReplyDelayMs(int ms)
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    m_nDelayMs = std::max(0, ms);
}

int DeviceSimulator::ReplyDelayMs() const
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    return m_nDelayMs;
}

// Counts replies of any kind, refusals included.
void DeviceSimulator::CorruptNextChecksums(int count)
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    m_nCorruptNext = std::max(0, count);
}

void DeviceSimulator::SetSplitSize(size_t bytes)
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    m_nSplitSize = bytes;
}

// Counts from the next reply; 0 or a negative number disarms a pending cut.
void DeviceSimulator::CutReply(int reply, size_t bytes)
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    m_nCutCountdown = std::max(0, reply);
    m_nCutBytes = bytes;
}

void DeviceSimulator::SetVersionText(const std::string& text)
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    // Clearing first keeps the tail of a longer old text from showing behind a shorter new one.
    m_Version.fill(0);
    std::memcpy(m_Version.data(), text.data(), std::min(text.size(), m_Version.size()));
}

void DeviceSimulator::SetModeByte(uint8_t mode)
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    m_ModeByte = mode;
}

void DeviceSimulator::SetEmptyDataReplies(bool empty)
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    m_bEmptyData = empty;
}

void DeviceSimulator::SetAnswerHexApply(bool answer)
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    m_bAnswerHexApply = answer;
}

bool DeviceSimulator::TakeRestart()
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    // Reading and clearing happen under one lock, so a restart is reported to one caller. Two
    // restarts before a call are reported as one.
    return std::exchange(m_bRestartPending, false);
}

bool DeviceSimulator::IsInLoader() const
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    return m_bLoader;
}

// Ends at the highest address written, not at the full memory size. Gaps below it read 0xFF, and
// the image is empty after an erase.
std::vector<uint8_t> DeviceSimulator::GetDspImage() const
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    return {m_DspImage.begin(), m_DspImage.begin() + static_cast<std::ptrdiff_t>(m_nDspExtent)};
}

// Until a kHexEnd packet has been processed, the padding of the last block is still included.
std::vector<uint8_t> DeviceSimulator::GetMcuImage() const
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    return m_McuImage;
}

int DeviceSimulator::HexApplyCount() const
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    return m_nHexApply;
}

// Counts the ends whose check byte matched; a refused end is not included.
int DeviceSimulator::HexEndCount() const
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    return m_nHexEnd;
}

int DeviceSimulator::EraseCount() const
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    return m_nErase;
}

// Rounds up, so a report partly seen counts whole: 0 pairs give 0, 32 give 1 and 33 give (33 + 31)
// / 32 = 2.
int DeviceSimulator::BootEntryReports() const
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    // The last pairs may still wait in the input for the next bytes.
    return (m_nBootEntryPairs + kBootEntryPairsPerReport - 1) / kBootEntryPairsPerReport;
}
