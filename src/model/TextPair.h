#pragma once
// A user-visible text in both languages, UTF-8, and the language flag that picks one.

#include <atomic>

// 1 while the user interface shows Chinese texts.
extern std::atomic<int> g_bChinese;

struct TextPair {
    const char* en;
    const char* cn;
    const char* In(bool chinese) const { return chinese ? cn : en; }
    const char* Text() const { return In(g_bChinese); }
};
