/*
 * Checks the rules that decide which speaker types the outputs may hold together. Selecting a type
 * marks it used and blocks the types that conflict with it, and deselecting it frees those that
 * nothing else still blocks, so states and stored types have to change in step. Small helpers
 * repeat what the output page and its type menu do on the global map. Fixed sequences compare the
 * whole state table with a text, and long random walks then check invariants that must hold after
 * each change. The remaining tests cover file maps, duplicates, channel classification and the
 * tweeter crossover limit.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "ChannelTypes.h"
#include "model/Bytes.h"
#include "model/ChannelClipboard.h"
#include "model/DataDefine.h"
#include "model/InputSourceTable.h"
#include "model/LinkGroups.h"
#include "model/ModelState.h"
#include "model/SpeakerGroupTable.h"
#include "model/SpeakerMap.h"
#include "model/SpeakerPair.h"

namespace {

class SpeakerMapTest : public testing::Test {
protected:
    void SetUp() override { ResetModelState(); }
};

// States of types 0..24 as letters, grouped as none | front left | front right | rear left |
// rear right | centre | subwoofer.
std::string StateText(const SpeakerMap& map)
{
    // A bar is written before the type with this number, so type 0 stands alone in front of the
    // first bar and types 1 to 6 follow it.
    static const int kGroupEnds[] = {1, 7, 13, 16, 19, 22};
    std::string text;
    for (int t = 0; t < kSpeakerTypeCount; ++t) {
        for (int end : kGroupEnds) {
            if (t == end) text += '|';
        }
        switch (map.state[t]) {
        case SPK_STATE_BLOCKED: text += 'B'; break;
        case SPK_STATE_USED: text += 'U'; break;
        case SPK_STATE_FREE: text += 'F'; break;
        // An unknown state gets a letter that no expected text contains, so the comparison fails
        // and shows where it is.
        default: text += '?'; break;
        }
    }
    return text;
}

// The output page's change of one channel's type.
void ChangeType(int channel, int type)
{
    // The order matters: the old type is released while the map still stores it, and the new one
    // is stored before it is selected. Without the release, the old type would stay used and go on
    // blocking others.
    DeselectSpeakerType(g_SpeakerMap.channelType[channel], channel);
    g_SpeakerMap.channelType[channel] = static_cast<uint8_t>(type);
    SelectSpeakerType(type, 0);
}

// SELECT and DESELECT run the rules alone and leave the stored types as they are, while CHANGE
// also stores the new type. In an Op the type comes before the channel, so {CHANGE, 23, 0} puts
// type 23 on output 0.
enum OpKind { SELECT, DESELECT, CHANGE };
struct Op {
    OpKind kind;
    int type;
    int channel;
};

struct RuleCase {
    const char* name;
    bool allFree;  // start from ResetSpeakerStates alone; else from the start types, recalculated
    std::vector<int> startTypes;
    std::vector<Op> ops;
    const char* states;
};

const std::vector<int> kEmpty = {0, 0, 0, 0, 0, 0};

// Blocking reaches across the sides. With type 1 selected, the first text reads U for type 1 and B
// for 4 and 6, and also B for their mirrors 10 and 12; type 7 stays F because the right side may
// still take its own tweeter. A release must look at both sides too: with 2 and 9 used, releasing
// 2 frees 4 and 10, but 5 and 11 stay blocked because 9 is still used.
const RuleCase kRuleCases[] = {
    {"front left tweeter blocks the coaxial ways and mirrors",
     true,
     {},
     {{SELECT, 1, 0}},
     "F|UFFBFB|FFFBFB|FFF|FFF|FFF|FFF"},
    {"front right tweeter keeps the left one used",
     true,
     {},
     {{SELECT, 1, 0}, {SELECT, 7, 1}},
     "F|UFFBFB|UFFBFB|FFF|FFF|FFF|FFF"},
    {"left full blocks both sides' ways but not right full",
     true,
     {},
     {{SELECT, 6, 0}},
     "F|BBBBBU|BBBBBF|FFF|FFF|FFF|FFF"},
    {"releasing left full frees everything",
     true,
     {},
     {{SELECT, 6, 0}, {DESELECT, 6, 0}},
     "F|FFFFFF|FFFFFF|FFF|FFF|FFF|FFF"},
    {"releasing left full keeps the ways blocked while right full is used",
     true,
     {},
     {{SELECT, 6, 0}, {SELECT, 12, 1}, {DESELECT, 6, 0}},
     "F|BBBBBF|BBBBBU|FFF|FFF|FFF|FFF"},
    {"centre full blocks tweeter and woofer", true, {}, {{SELECT, 21, 0}}, "F|FFFFFF|FFFFFF|FFF|FFF|BBU|FFF"},
    {"releasing centre full frees the centre",
     true,
     {},
     {{SELECT, 21, 0}, {DESELECT, 21, 0}},
     "F|FFFFFF|FFFFFF|FFF|FFF|FFF|FFF"},
    {"centre full stays blocked until both ways are released",
     true,
     {},
     {{SELECT, 19, 0}, {SELECT, 20, 1}, {DESELECT, 19, 0}},
     "F|FFFFFF|FFFFFF|FFF|FFF|FUB|FFF"},
    {"centre full is free again after the last way",
     true,
     {},
     {{SELECT, 19, 0}, {SELECT, 20, 1}, {DESELECT, 19, 0}, {DESELECT, 20, 1}},
     "F|FFFFFF|FFFFFF|FFF|FFF|FFF|FFF"},
    {"rear tweeter and woofer across the sides",
     true,
     {},
     {{SELECT, 13, 0}, {SELECT, 17, 1}},
     "F|FFFFFF|FFFFFF|UFB|FUB|FFF|FFF"},
    {"rear full stays blocked while the other side's woofer is used",
     true,
     {},
     {{SELECT, 13, 0}, {SELECT, 17, 1}, {DESELECT, 13, 0}},
     "F|FFFFFF|FFFFFF|FFB|FUB|FFF|FFF"},
    {"rear is free after both ways",
     true,
     {},
     {{SELECT, 13, 0}, {SELECT, 17, 1}, {DESELECT, 13, 0}, {DESELECT, 17, 1}},
     "F|FFFFFF|FFFFFF|FFF|FFF|FFF|FFF"},
    {"releasing rear left full keeps its ways blocked while rear right full is used",
     true,
     {},
     {{SELECT, 15, 0}, {SELECT, 18, 1}, {DESELECT, 15, 0}},
     "F|FFFFFF|FFFFFF|BBF|BBU|FFF|FFF"},
    {"the default map", false, {6, 12, 15, 18, 22, 23}, {}, "F|BBBBBU|BBBBBU|BBU|BBU|FFF|UUB"},
    {"the last untyped output takes a subwoofer",
     false,
     {0, 6, 12, 15, 18, 22},
     {{CHANGE, 23, 0}},
     "F|BBBBBU|BBBBBU|BBU|BBU|FFF|UUB"},
    {"subwoofer single stays blocked while the right one is used",
     false,
     {6, 12, 15, 18, 22, 23},
     {{CHANGE, 0, 4}},
     "U|BBBBBU|BBBBBU|BBU|BBU|FFF|FUB"},
    {"three ways on both sides",
     false,
     kEmpty,
     {{CHANGE, 1, 0}, {CHANGE, 3, 1}, {CHANGE, 2, 2}, {CHANGE, 7, 3}, {CHANGE, 8, 4}, {CHANGE, 9, 5}},
     "F|UUUBBB|UUUBBB|FFF|FFF|FFF|FFF"},
    {"releasing a tweeter of a three-way side",
     false,
     {1, 3, 2, 7, 8, 9},
     {{CHANGE, 0, 0}},
     "U|FUUBBB|UUUBBB|FFF|FFF|FFF|FFF"},
    {"releasing the midrange next to a tweeter frees the midrange-woofer",
     false,
     kEmpty,
     {{CHANGE, 1, 0}, {CHANGE, 2, 1}, {CHANGE, 0, 1}},
     "U|UFFBFB|FFFBFB|FFF|FFF|FFF|FFF"},
    {"releasing a midrange keeps the midrange-woofer blocked by the other side's woofer",
     false,
     kEmpty,
     {{CHANGE, 2, 0}, {CHANGE, 9, 1}, {CHANGE, 0, 0}},
     "U|FFFFBB|FFUFBB|FFF|FFF|FFF|FFF"},
    {"releasing a midrange keeps the midrange-tweeter blocked by the other side's tweeter",
     false,
     kEmpty,
     {{CHANGE, 2, 0}, {CHANGE, 7, 1}, {CHANGE, 0, 0}},
     "U|FFFBFB|UFFBFB|FFF|FFF|FFF|FFF"},
    {"releasing a midrange-tweeter frees the side",
     false,
     kEmpty,
     {{CHANGE, 4, 0}, {CHANGE, 0, 0}},
     "U|FFFFFF|FFFFFF|FFF|FFF|FFF|FFF"},
    {"releasing a midrange-tweeter keeps what the other side's one blocks",
     false,
     kEmpty,
     {{CHANGE, 4, 0}, {CHANGE, 10, 1}, {CHANGE, 0, 0}},
     "U|BBFFBB|BBFUBB|FFF|FFF|FFF|FFF"},
    {"releasing a midrange-woofer frees the side",
     false,
     kEmpty,
     {{CHANGE, 5, 0}, {CHANGE, 0, 0}},
     "U|FFFFFF|FFFFFF|FFF|FFF|FFF|FFF"},
    {"woofer with tweeter, then the woofer released",
     false,
     kEmpty,
     {{CHANGE, 1, 0}, {CHANGE, 3, 1}, {CHANGE, 0, 1}},
     "U|UFFBFB|FFFBFB|FFF|FFF|FFF|FFF"},
    {"type 0 stays used while another output has no type",
     false,
     {0, 0, 6, 12, 15, 18},
     {{CHANGE, 22, 0}},
     "U|BBBBBU|BBBBBU|BBU|BBU|FFF|UFB"},
    // The device may report types the rules would never allow together; they are selected in
    // channel order and nothing outside the map is written.
    {"five front left ways from the device", false, {1, 2, 3, 4, 5, 0}, {}, "U|FBBBUB|FBBBFB|FFF|FFF|FFF|FFF"},
    {"types above 24 change nothing",
     false,
     {6, 12, 15, 18, 22, 23},
     {{SELECT, 25, 0}, {SELECT, 200, 1}, {DESELECT, 255, 2}, {SELECT, -1, 0}, {DESELECT, 25, 3}},
     "F|BBBBBU|BBBBBU|BBU|BBU|FFF|UUB"},
};

TEST_F(SpeakerMapTest, RuleSequences)
{
    for (const RuleCase& c : kRuleCases) {
        // This clears what the previous case left. It also stores type 3 in outputs 0 to 5 without
        // marking it used, so the start types have to be set after it and then recalculated.
        ResetSpeakerStates();
        if (!c.allFree) {
            SetChannelTypes(c.startTypes);
            RecalcSpeakerStates();
        }
        for (const Op& op : c.ops) {
            if (op.kind == SELECT) SelectSpeakerType(op.type, op.channel);
            if (op.kind == DESELECT) DeselectSpeakerType(op.type, op.channel);
            if (op.kind == CHANGE) ChangeType(op.channel, op.type);
        }
        EXPECT_EQ(StateText(g_SpeakerMap), c.states) << c.name;
        // StateText stops at type 24, so the extra last entry is checked here. The operations on
        // types 25, 200, 255 and -1 must not reach it.
        EXPECT_EQ(g_SpeakerMap.state[25], SPK_STATE_FREE) << c.name;
    }
}

TEST_F(SpeakerMapTest, InitDataRecalculatesTheDefaultMap)
{
    EXPECT_EQ(StateText(g_SpeakerMap), "F|BBBBBU|BBBBBU|BBU|BBU|FFF|UUB");
    for (int t = 0; t < 26; ++t) EXPECT_EQ(g_DefaultSpeakerMap.state[t], SPK_STATE_FREE) << t;
    EXPECT_EQ(g_OutputMapLocked, 0);
}

TEST_F(SpeakerMapTest, InitDataClearsSpeakerAndLinkStateOverEditedState)
{
    SetChannelTypes({1, 3, 0, 0, 0, 0});
    // This state contradicts the types just stored, so it can disappear only if the states are
    // worked out afresh.
    g_SpeakerMap.state[20] = SPK_STATE_BLOCKED;
    g_SpeakerGroups.frontLeft.state = 1;
    g_LRPairs[2].used = 1;
    g_LRLinkActive = 1;
    g_OutputMapLocked = 1;
    g_InputSources.current = 2;
    g_InputSources.allowed[0] = 1;
    g_ChannelClipboard.Select(3);
    InitData();
    EXPECT_EQ(StateText(g_SpeakerMap), "F|BBBBBU|BBBBBU|BBU|BBU|FFF|UUB");
    EXPECT_EQ(g_SpeakerGroups.frontLeft.state, -1);
    EXPECT_EQ(g_SpeakerGroups.sub.state, 0);
    for (const SpeakerPair& pair : g_LRPairs) EXPECT_EQ(pair.used, 0);
    EXPECT_EQ(g_LRLinkActive, 0);
    EXPECT_EQ(g_OutputMapLocked, 0);
    EXPECT_EQ(g_InputSources.current, kInputSourceOff);
    EXPECT_EQ(g_InputSources.allowed[0], 0);
    EXPECT_EQ(g_ChannelClipboard.source, -1);
    EXPECT_EQ(g_ChannelClipboard.mark[3], 0);
}

TEST_F(SpeakerMapTest, ResetFreesEveryStateAndKeepsOutputsSixAndSevenAtZero)
{
    // These two outputs must come back as 0, so they start with other values.
    g_SpeakerMap.channelType[6] = 5;
    g_SpeakerMap.channelType[7] = 9;
    ResetSpeakerStates();
    for (int t = 0; t < 26; ++t) EXPECT_EQ(g_SpeakerMap.state[t], SPK_STATE_FREE) << t;
    // The reset does not leave the outputs untyped: 0 to 5 hold type 3 although its state is free.
    // Code that wants an empty map has to store zeros afterwards.
    const uint8_t kTypes[8] = {3, 3, 3, 3, 3, 3, 0, 0};
    EXPECT_EQ(0, std::memcmp(g_SpeakerMap.channelType, kTypes, 8));
}

// The strip's type menu offers the free types of a snapshot taken with the channel's own type
// released, type 0, and the channel's own type; the snapshot is made and undone on the map itself.
std::vector<int> OfferedTypes(int channel)
{
    const int own = g_SpeakerMap.channelType[channel];
    DeselectSpeakerType(own, channel);
    g_SpeakerMap.channelType[channel] = 0;
    SelectSpeakerType(0, 0);
    // This is a copy, so the undo below does not change what the menu is built from.
    const SpeakerMap snapshot = g_SpeakerMap;
    // The undo is a type change in the other direction: release 0, store the old type, select it.
    // If the rules were not symmetric, just opening the menu would alter the map, which the random
    // test checks for.
    DeselectSpeakerType(0, channel);
    g_SpeakerMap.channelType[channel] = static_cast<uint8_t>(own);
    SelectSpeakerType(own, 0);

    std::vector<int> offered;
    for (int t = 0; t < kSpeakerTypeCount; ++t) {
        // The channel's own type is left out so that a pick from this list is a real change. On
        // the default map output 4 holds 22; with it released, 23 is still used and 24 still
        // blocked, so the list is 0, 19, 20, 21. The list can be empty only for an untyped output,
        // since other outputs can take type 0.
        if (t != own && (t == 0 || snapshot.state[t] == SPK_STATE_FREE)) offered.push_back(t);
    }
    return offered;
}

// The ASSERT macros leave just this function on a failure, so a caller that must stop has to wrap
// the call in ASSERT_NO_FATAL_FAILURE. The text in where names the step that broke the map.
void CheckInvariants(const std::string& where)
{
    for (int t = 0; t < kSpeakerTypeCount; ++t) {
        bool assigned = false;
        for (int c = 0; c < 6; ++c) assigned = assigned || g_SpeakerMap.channelType[c] == t;
        // The map reset releases every output while the old types are still stored, so type 0
        // can stay used with no untyped output; the menu offers type 0 whatever its state.
        if (t != 0 || assigned) {
            ASSERT_EQ(g_SpeakerMap.state[t] == SPK_STATE_USED, assigned) << where << ": type " << t;
        }
        ASSERT_TRUE(g_SpeakerMap.state[t] >= SPK_STATE_BLOCKED && g_SpeakerMap.state[t] <= SPK_STATE_FREE)
            << where << ": type " << t;
    }
    ASSERT_EQ(g_SpeakerMap.state[25], SPK_STATE_FREE) << where;
    ASSERT_EQ(g_SpeakerMap.channelType[6], 0) << where;
    ASSERT_EQ(g_SpeakerMap.channelType[7], 0) << where;
    // Type 0 may be stored on several outputs; a real speaker type may be stored on one.
    for (int i = 0; i < 6; ++i) {
        for (int j = i + 1; j < 6; ++j) {
            if (g_SpeakerMap.channelType[i] != 0) {
                ASSERT_NE(g_SpeakerMap.channelType[i], g_SpeakerMap.channelType[j]) << where;
            }
        }
    }
    // The two sides describe the same arrangement: where neither side uses a way, both have the
    // same state; a way used on one side is free on the other.
    const int kMirrors[][2] = {{1, 7}, {2, 8}, {3, 9}, {4, 10}, {5, 11}, {6, 12}, {13, 16}, {14, 17}, {15, 18}};
    for (const auto& m : kMirrors) {
        const uint8_t a = g_SpeakerMap.state[m[0]];
        const uint8_t b = g_SpeakerMap.state[m[1]];
        if (a != SPK_STATE_USED && b != SPK_STATE_USED) {
            ASSERT_EQ(a, b) << where << ": types " << m[0] << "/" << m[1];
        } else if (a != b) {
            // One side is used here and the other is not. If 6 is used and 12 is not, 12 must be
            // free, because a speaker does not block its own mirror.
            ASSERT_EQ(a == SPK_STATE_USED ? b : a, SPK_STATE_FREE) << where << ": types " << m[0] << "/" << m[1];
        }
    }
}

const std::vector<int> kDefault = {6, 12, 15, 18, 22, 23};

// The output page's map reset: every position removed, then the new types selected.
void ResetMap(const std::vector<int>& types)
{
    // Two passes are needed. If each output were released and refilled in turn, new types would be
    // selected next to old ones that are still used, and those would be released later under the
    // new rules' feet.
    for (int c = 0; c < 6; ++c) DeselectSpeakerType(g_SpeakerMap.channelType[c], c);
    for (int c = 0; c < 6; ++c) {
        g_SpeakerMap.channelType[c] = static_cast<uint8_t>(types[c]);
        SelectSpeakerType(types[c], 0);
    }
}

TEST_F(SpeakerMapTest, RandomTypeChangesKeepTheMapConsistent)
{
    // The fixed seed gives the same sequence on each run, so the step number in a failure message
    // leads back to the same change.
    std::mt19937 random(20261221);
    // The first walk starts from the default map and the second from six untyped outputs.
    for (int start = 0; start < 2; ++start) {
        ResetModelState();
        if (start == 1) {
            SetChannelTypes(kEmpty);
            ResetSpeakerStates();
            // The types are stored again because ResetSpeakerStates has just put type 3 in outputs
            // 0 to 5; the recalculation would otherwise start from those.
            SetChannelTypes(kEmpty);
            RecalcSpeakerStates();
        }
        CheckInvariants("start " + std::to_string(start));
        for (int step = 0; step < 20000; ++step) {
            // About one step in 400 is a map reset, which makes some 50 resets in each walk of
            // 20000 steps.
            if (random() % 400 == 0) {
                ResetMap(random() % 2 ? kDefault : kEmpty);
                ASSERT_NO_FATAL_FAILURE(CheckInvariants("start " + std::to_string(start) + " step " +
                                                        std::to_string(step) + " after a map reset"));
                continue;
            }
            const int channel = static_cast<int>(random() % 6);
            const std::vector<int> offered = OfferedTypes(channel);
            const std::string where = "start " + std::to_string(start) + " step " + std::to_string(step);
            // Checking before the change separates a faulty undo in OfferedTypes from a faulty
            // type change.
            ASSERT_NO_FATAL_FAILURE(CheckInvariants(where + " after the menu"));
            if (offered.empty()) continue;
            const int type = offered[random() % offered.size()];
            ChangeType(channel, type);
            ASSERT_NO_FATAL_FAILURE(
                CheckInvariants(where + " channel " + std::to_string(channel) + " to type " + std::to_string(type)));
        }
    }
}

// A file's map fits when the speaker rules could have made it: every map the menu reaches fits,
// in any order of its outputs; a repeated type or two types that block each other do not.
TEST_F(SpeakerMapTest, SpeakerTypesFitExactlyTheMapsTheMenuCanMake)
{
    // The map is not reset between steps, so the walk drifts away from the default map. The way
    // std::shuffle uses the generator is up to the standard library, so the same seed can give
    // another walk with another library.
    std::mt19937 random(20261227);
    for (int step = 0; step < 5000; ++step) {
        const int channel = static_cast<int>(random() % 6);
        const std::vector<int> offered = OfferedTypes(channel);
        if (offered.empty()) continue;
        ChangeType(channel, offered[random() % offered.size()]);
        uint8_t types[6];
        std::copy_n(g_SpeakerMap.channelType, 6, types);
        // Only the copy is shuffled. A file may list the same speakers in another output order,
        // and the answer must not depend on it.
        std::shuffle(types, types + 6, random);
        const SpeakerMap before = g_SpeakerMap;
        ASSERT_TRUE(SpeakerTypesFit(types)) << "step " << step;
        // The question must not disturb the working map, so every byte of it is compared with the
        // copy taken before the call.
        ASSERT_EQ(std::memcmp(&before, &g_SpeakerMap, sizeof before), 0) << "step " << step;
    }
    // Each map breaks one of the rules: 6 stored twice, 5 beside 2, left full 6 beside right
    // tweeter 7, complete speakers 21, 15 and 24 beside one of their own ways, 25 outside the
    // table, and 4 beside the separate ways 1, 2 and 3.
    const std::vector<int> kRefused[] = {
        {6, 12, 15, 18, 22, 6}, {5, 2, 0, 0, 0, 0},   {6, 7, 0, 0, 0, 0},  {19, 21, 0, 0, 0, 0},
        {15, 13, 0, 0, 0, 0},   {24, 22, 0, 0, 0, 0}, {0, 0, 25, 0, 0, 0}, {1, 2, 3, 4, 0, 0},
    };
    for (const std::vector<int>& map : kRefused) {
        uint8_t types[6];
        std::copy(map.begin(), map.end(), types);
        EXPECT_FALSE(SpeakerTypesFit(types)) << testing::PrintToString(map);
        // Reversing changes which type of a conflicting pair comes first, so a check that looks in
        // one direction only would miss one of the two orders.
        std::reverse(types, types + 6);
        EXPECT_FALSE(SpeakerTypesFit(types)) << testing::PrintToString(map) << " reversed";
    }
}

TEST_F(SpeakerMapTest, ClearDuplicateTypesKeepsTheFirst)
{
    struct Case {
        std::vector<int> types;
        bool cleared;
        std::vector<int> after;
    };
    // Later copies become 0 and the first stays, so {6, 12, 6, 6, 15, 15} turns into {6, 12, 0, 0,
    // 15, 0}. Repeated zeros are no duplicates and do not count as a change, while 200 is compared
    // like other numbers although it is outside the table.
    const Case kCases[] = {
        {{22, 22, 23, 0, 0, 0}, true, {22, 0, 23, 0, 0, 0}},  {{6, 12, 6, 6, 15, 15}, true, {6, 12, 0, 0, 15, 0}},
        {{0, 0, 0, 0, 0, 0}, false, {0, 0, 0, 0, 0, 0}},      {{6, 12, 15, 18, 22, 23}, false, {6, 12, 15, 18, 22, 23}},
        {{200, 200, 1, 0, 0, 0}, true, {200, 0, 1, 0, 0, 0}},
    };
    for (const Case& c : kCases) {
        SetChannelTypes(c.types);
        EXPECT_EQ(ClearDuplicateTypes(), c.cleared);
        for (int ch = 0; ch < 6; ++ch) EXPECT_EQ(g_SpeakerMap.channelType[ch], c.after[ch]) << ch;
    }
}

TEST_F(SpeakerMapTest, ChannelClassification)
{
    // Types of outputs 0..5, then per output: side, and which rule of the five way tests holds.
    SetChannelTypes({1, 5, 9, 14, 20, 23});
    // Left is 0, right is 1 and no side is -1. Type 20 belongs to the centre and so has no side,
    // while subwoofer 23 counts as right.
    const int kSides[] = {0, 0, 1, 0, -1, 1};
    for (int c = 0; c < 6; ++c) EXPECT_EQ(SpeakerSide(c), kSides[c]) << c;
    // Types 1 and 5 are both ways of the front left speaker; types 1 and 9 are on opposite sides
    // and so belong to different speakers.
    EXPECT_TRUE(IsMultiWayDriver(0, 1));
    EXPECT_FALSE(IsMultiWayDriver(0, 2));
    EXPECT_FALSE(IsMultiWayDriver(5, 5));  // subwoofers are separate speakers
    EXPECT_TRUE(IsFrontLeftWay(1));
    EXPECT_TRUE(IsFrontRightWay(2));
    EXPECT_TRUE(IsRearLeftWay(3));
    EXPECT_TRUE(IsCenterWay(4));
    EXPECT_FALSE(IsRearRightWay(3));

    // These types are complete speakers or a single subwoofer, so no output is a way, not even
    // when it is compared with itself.
    SetChannelTypes({6, 12, 15, 18, 21, 24});
    for (int c = 0; c < 6; ++c) {
        for (int o = 0; o < 6; ++o) EXPECT_FALSE(IsMultiWayDriver(c, o)) << c << "/" << o;
        EXPECT_FALSE(IsFrontLeftWay(c) || IsFrontRightWay(c) || IsRearLeftWay(c) || IsRearRightWay(c) || IsCenterWay(c))
            << c;
    }
    EXPECT_EQ(SpeakerSide(4), -1);
    EXPECT_EQ(SpeakerSide(5), -1);

    // Outputs outside 0..5 and types above 24 belong nowhere.
    SetChannelTypes({250, 1, 0, 0, 0, 0});
    EXPECT_EQ(SpeakerSide(0), -1);
    EXPECT_EQ(SpeakerSide(6), -1);
    EXPECT_EQ(SpeakerSide(-1), -1);
    EXPECT_FALSE(IsMultiWayDriver(1, 8));
    EXPECT_FALSE(IsMultiWayDriver(-1, 1));
    EXPECT_FALSE(IsFrontLeftWay(99));
    EXPECT_TRUE(AnyOutputTyped());
    SetChannelTypes(kEmpty);
    EXPECT_FALSE(AnyOutputTyped());
}

TEST_F(SpeakerMapTest, TweeterCrossoverRule)
{
    struct Case {
        const char* name;
        int type;
        int16_t highPass;
        uint8_t slope;
        int16_t lowPass;
        int16_t wantHighPass;
        uint8_t wantSlope;
        int16_t wantLowPass;
    };
    // A tweeter's high-pass below 1000 is raised to 1000, and in that case a low-pass below 1000
    // is opened to 20000. With the high-pass at 2000 the low-pass of 800 is kept. Slope 8 becomes
    // 1 for a tweeter whether or not the frequency was raised. The limit itself, exactly 1000, has
    // no row here.
    const Case kCases[] = {
        {"low high-pass raised, low-pass opened", SPK_FRONT_L_TWEETER, 500, 2, 800, 1000, 2, 20000},
        {"low-pass above 1000 kept", SPK_REAR_R_TWEETER, 500, 2, 5000, 1000, 2, 5000},
        {"high-pass above 1000: only the open slope", SPK_CENTER_TWEETER, 2000, 8, 800, 2000, 1, 800},
        {"negative high-pass counts as low", SPK_FRONT_R_TWEETER, -5, 3, 999, 1000, 3, 20000},
        {"open slope of a raised high-pass", SPK_REAR_L_TWEETER, 20, 8, 20000, 1000, 1, 20000},
        {"not a tweeter", SPK_FRONT_L_MIDRANGE, 20, 8, 20, 20, 8, 20},
        {"type from the device above 24", 201, 20, 8, 20, 20, 8, 20},
    };
    for (const Case& c : kCases) {
        ResetModelState();
        // The other outputs keep their default types, none of which is a tweeter, so only the
        // record of output 3 may change.
        g_SpeakerMap.channelType[3] = static_cast<uint8_t>(c.type);
        uint8_t* record = g_LiveScene.data() + OutputBlockOffset(3) + 32 * kRecordSize;
        // The cast keeps the bit pattern: -5 is stored as 65531 and GetS16 reads it back as -5. An
        // unsigned comparison would take it for a high frequency and leave it alone.
        PutU16(record, 0, static_cast<uint16_t>(c.highPass));
        record[2] = 1;
        record[3] = c.slope;
        PutU16(record, 4, static_cast<uint16_t>(c.lowPass));
        record[6] = 2;
        record[7] = 8;
        const SceneImage before = g_LiveScene;
        EnforceTweeterCrossover();
        EXPECT_EQ(GetS16(record, 0), c.wantHighPass) << c.name;
        EXPECT_EQ(record[3], c.wantSlope) << c.name;
        EXPECT_EQ(GetS16(record, 4), c.wantLowPass) << c.name;
        EXPECT_EQ(record[2], 1) << c.name;
        EXPECT_EQ(record[6], 2) << c.name;
        EXPECT_EQ(record[7], 8) << c.name;  // the low-pass slope is left alone
        for (size_t i = 0; i < kSceneSize; ++i) {
            // The record lies at bytes 3168 to 3175 and its fields are checked above; the rest of
            // the scene must be unchanged.
            if (i >= size_t(record - g_LiveScene.data()) && i < size_t(record - g_LiveScene.data()) + 8) continue;
            ASSERT_EQ(g_LiveScene[i], before[i]) << c.name << " byte " << i;
        }
    }
}

}  // namespace
