#pragma once
// A user-visible text in both languages, UTF-8.

struct TextPair {
    const char* english;
    const char* chinese;
};
