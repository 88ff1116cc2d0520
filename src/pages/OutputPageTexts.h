#pragma once
// The output page's texts, its strips' and its background's, in both languages.

#include "model/TextPair.h"

namespace OutputPageTexts {

// The strip's copy menu, the paste question and the paste refusal.
inline constexpr TextPair kCopy{"Copy", "复制"};
inline constexpr TextPair kPaste{"Paste", "粘贴"};
inline constexpr TextPair kConfirmCopy{"Whether copy %1 data to %2", "是否拷贝%1的数据到%2"};
inline constexpr TextPair kLinkedNoCopy{" is linked; channel copy is not allowed", "已经联调,禁止通道拷贝"};

// The output map's lock questions and messages, and the left/right link's refusal.
inline constexpr TextPair kAskUnlockMap{"Whether unlocked output map?", "是否解锁输出配置?"};
inline constexpr TextPair kAskLockMap{"Whether locking output map?", "是否锁定输出配置?"};
inline constexpr TextPair kEmptyMapNoLock{"All output map is empty, the output map could not be locked.",
                                          "所有输出配置为空，输出配置不能锁定。"};
inline constexpr TextPair kEmptyMap{"All output map is null!", "所有输出配置为空!"};
inline constexpr TextPair kNoLRPair{"No link L&R output !", "没有左右通道可以联调!"};

// Captions of the speaker-type button by type 0..24 (one ampersand: the button shows it as is).
inline constexpr TextPair kTypeCaptions[25] = {
    {"NULL", "空"},
    {"FL-Tweeter", "前置左高频"},
    {"FL-Midrange", "前置左中频"},
    {"FL-Woofer", "前置左低频"},
    {"FL-M & T", "前置左中高频"},
    {"FL-M & WF", "前置左中低频"},
    {"FL-Full", "前置左全频"},
    {"FR-Tweeter", "前置右高频"},
    {"FR-Midrange", "前置右中频"},
    {"FR-Woofer", "前置右低频"},
    {"FR-M & T", "前置右中高频"},
    {"FR-M & WF", "前置右中低频"},
    {"FR-Full", "前置右全频"},
    {"RL-Tweeter", "后置左高频"},
    {"RL-Woofer", "后置左低频"},
    {"RL-Full", "后置左全频"},
    {"RR-Tweeter", "后置右高频"},
    {"RR-Woofer", "后置右低频"},
    {"RR-Full", "后置右全频"},
    {"C-Tweeter", "中置高频"},
    {"C-Woofer", "中置低频"},
    {"C-Full", "中置全频"},
    {"L-Subwoofer", "左超低频"},
    {"R-Subwoofer", "右超低频"},
    {"Subwoofer", "超低频"},
};

// The crossover families of the two family lists.
inline constexpr TextPair kFamilies[3] = {{"Link_Ril", "宁克"}, {"Bessel", "贝塞尔"}, {"Butter_W", "巴特沃斯"}};

// Captions the page's art carries.
inline constexpr TextPair kMasterVolume{"Master Volume", "总音量"};
inline constexpr TextPair kDelayUnit{"Delay unit", "延时单位"};
inline constexpr TextPair kUnits[3] = {{"ms", "毫秒"}, {"cm", "厘米"}, {"inch", "英寸"}};
inline constexpr TextPair kSpeakerMap{"Speaker positions and delays", "扬声器位置与延时"};
inline constexpr TextPair kFront{"FRONT", "前"};
inline constexpr TextPair kRear{"REAR", "后"};
inline constexpr TextPair kLeft{"Left", "左"};
inline constexpr TextPair kRight{"Right", "右"};
inline constexpr TextPair kHighPass{"High-pass", "高通"};
inline constexpr TextPair kLowPass{"Low-pass", "低通"};
inline constexpr TextPair kSlope{"Slope", "斜率"};
inline constexpr TextPair kHz{"Hz", "Hz"};
inline constexpr TextPair kEqualiser10{"Equaliser, 10 bands", "均衡器 10段"};
inline constexpr TextPair kEqualiser8{"Equaliser, 8 bands", "均衡器 8段"};
inline constexpr TextPair kRowBand{"Band", "段"};
inline constexpr TextPair kRowFrequency{"Hz", "频率"};
inline constexpr TextPair kRowQ{"Q", "Q值"};
inline constexpr TextPair kRowGain{"dB", "增益"};
inline constexpr TextPair kRowBypass{"Bypass", "旁通"};
inline constexpr TextPair kOutputMap{"Output map", "输出配置"};
inline constexpr TextPair kCurrentOutput{"Current output", "当前输出"};
inline constexpr TextPair kOutputs14{"Outputs 1-4", "输出 1-4"};
inline constexpr TextPair kOutputs56{"Outputs 5-6: mix of the inputs", "输出 5-6: 输入混合"};

}  // namespace OutputPageTexts
