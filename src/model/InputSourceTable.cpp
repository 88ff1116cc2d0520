/*
 * Keeps the table of input sources that may be chosen and the one that is chosen. Reset has to run
 * before the first SelectRow, since it fills the matrices that SelectRow copies from; until then
 * the zero-initialised table allows no source. SelectRow also drops a choice its row forbids,
 * while SetCurrentFromSetting takes a source without looking at allowed.
 */
#include "model/InputSourceTable.h"

#include <cstring>

const TextPair kInputSourceTexts[kInputSourceCount] = {
    {"S/PDIF", "数字"}, {"Hi.Level", "高电平"}, {"Phone", "蓝牙"}, {"AUX1", "AUX1"},
    {"AUX2", "AUX2"},   {"AUX3", "AUX3"},       {"OFF", "关闭"},
};

InputSourceTable g_InputSources{};

namespace {

// Rows: selected input; columns: sources 0..6. OFF is allowed everywhere.
constexpr int kMode0[6][kInputSourceCount] = {
    {0, 1, 1, 1, 1, 1, 1}, {1, 0, 1, 1, 0, 0, 1}, {1, 1, 0, 0, 1, 1, 1},
    {1, 1, 0, 0, 1, 1, 1}, {1, 0, 1, 1, 0, 1, 1}, {1, 0, 1, 1, 1, 0, 1},
};
constexpr int kMode1[5][kInputSourceCount] = {
    {0, 1, 1, 1, 1, 0, 1}, {1, 0, 1, 0, 0, 0, 1}, {1, 1, 0, 0, 1, 0, 1}, {1, 0, 0, 0, 1, 0, 1}, {1, 0, 1, 1, 0, 0, 1},
};
constexpr int kMode2[4][kInputSourceCount] = {
    {0, 1, 1, 1, 0, 0, 1},
    {1, 0, 1, 0, 0, 0, 1},
    {1, 1, 0, 0, 0, 0, 1},
    {1, 0, 0, 0, 0, 0, 1},
};

}  // namespace

void InputSourceTable::Reset()
{
    current = kInputSourceOff;
    std::memcpy(mode0, kMode0, sizeof mode0);
    std::memcpy(mode1, kMode1, sizeof mode1);
    std::memcpy(mode2, kMode2, sizeof mode2);
    std::memcpy(allowed, mode0[0], sizeof allowed);
}

bool InputSourceTable::SelectRow(int row, int mode)
{
    const int* source = nullptr;
    if (row >= 0) {
        if (mode == 0 && row < 6) source = mode0[row];
        if (mode == 1 && row < 5) source = mode1[row];
        if (mode == 2 && row < 4) source = mode2[row];
    }
    if (source) std::memcpy(allowed, source, sizeof allowed);
    // The range test comes first, so allowed is not indexed with a bad current. In mode 1, row 3
    // is {1,0,0,0,1,0,1}: with source 3 chosen, current becomes 6 and the result is false.
    if (current < 0 || current >= kInputSourceCount || !allowed[current]) {
        current = kInputSourceOff;
        return false;
    }
    return true;
}

void InputSourceTable::SetCurrentFromSetting(int inputSource)
{
    current = inputSource >= 0 && inputSource < kInputSourceOff ? inputSource : kInputSourceOff;
}
