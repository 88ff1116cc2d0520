#pragma once
// A user-visible text in both languages, UTF-8; g_bChinese picks one.

#include "model/DataDefine.h"

struct TextPair {
    const char* chinese;
    const char* english;
    const char* Pick() const { return g_bChinese ? chinese : english; }
};
