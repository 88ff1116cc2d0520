/*
 * Supplies the English and Chinese menu texts for speaker types and their submenus. Types that
 * differ only in position share one text, so the submenu has to tell them apart.
 */
#include "model/SpeakerTypeTexts.h"

#include "model/SpeakerMap.h"

const TextPair kSpeakerSubmenuTexts[SPK_MENU_COUNT] = {
    {"Front", "前置"}, {"Left", "左"}, {"Right", "右"}, {"Rear", "后置"}, {"Center", "中置"}, {"Subwoofer", "超低"},
};

namespace {

constexpr TextPair kNone = {"NULL", "空"};
constexpr TextPair kTweeter = {"Tweeter", "高频"};
constexpr TextPair kMidrange = {"Midrange", "中频"};
constexpr TextPair kWoofer = {"Woofer", "低频"};
constexpr TextPair kMidTweeter = {"Midrange Tweeter", "中高频"};
constexpr TextPair kMidWoofer = {"Midrange Woofer", "中低频"};
constexpr TextPair kFull = {"Full", "全频"};

// Indexed by type, so the order must follow SpeakerType: entry 9, the front right woofer, gives
// kWoofer.
constexpr TextPair kTypeTexts[kSpeakerTypeCount] = {
    kNone,
    kTweeter,
    kMidrange,
    kWoofer,
    kMidTweeter,
    kMidWoofer,
    kFull,  // front left
    kTweeter,
    kMidrange,
    kWoofer,
    kMidTweeter,
    kMidWoofer,
    kFull,  // front right
    kTweeter,
    kWoofer,
    kFull,  // rear left
    kTweeter,
    kWoofer,
    kFull,  // rear right
    kTweeter,
    kWoofer,
    kFull,  // centre
    {"L-Subwoofer", "左超低"},
    {"R-Subwoofer", "右超低"},
    {"Subwoofer", "超低"},
};

}  // namespace

const TextPair* SpeakerTypeText(int type)
{
    if (type < 0 || type >= kSpeakerTypeCount) return nullptr;
    // Points into static storage: it stays valid and is not the caller's to free.
    return &kTypeTexts[type];
}
