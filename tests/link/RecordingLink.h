/*
 * Turns what the link tells the view into data a test can compare. RecordingNotify keeps posted
 * and sent messages in one list, in call order, and RecordingProgress keeps the transfer positions
 * and status texts as lists but just the newest update position. The lists grow until a test
 * clears or replaces them.
 */
#pragma once
// Stand-ins for the view's side of the link: they record every message and every progress call.

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "link/LinkNotify.h"
#include "link/LinkProgress.h"

struct Posted {
    unsigned message;
    uintptr_t wParam;
    intptr_t lParam;
    bool sent;  // synchronous
};

class RecordingNotify : public ILinkNotify {
public:
    void PostLinkMessage(unsigned message, uintptr_t wParam, intptr_t lParam) override
    {
        posted.push_back({message, wParam, lParam, false});
    }
    intptr_t SendLinkMessage(unsigned message, uintptr_t wParam, intptr_t lParam) override
    {
        posted.push_back({message, wParam, lParam, true});
        return 0;
    }
    // "46E(3,0) 470!(0,0)": number, '!' when sent, parameters.
    std::string Text() const
    {
        std::string text;
        for (const Posted& p : posted) {
            // snprintf cuts an item at 47 characters rather than overrun the buffer, and the casts
            // make the parameters fit %lu and %ld.
            char item[48];
            std::snprintf(item, sizeof item, "%s%X%s(%lu,%ld)", text.empty() ? "" : " ", p.message, p.sent ? "!" : "",
                          static_cast<unsigned long>(p.wParam), static_cast<long>(p.lParam));
            text += item;
        }
        return text;
    }
    std::vector<Posted> posted;
};

class RecordingProgress : public ILinkProgress {
public:
    void SetTransferPosition(int position) override { transferPositions.push_back(position); }
    int GetUpdatePosition() const override { return updatePosition; }
    int GetUpdateUpperBound() const override { return updateUpperBound; }
    void SetUpdatePosition(int position) override { updatePosition = position; }
    void SetUpdateStatusText(const char* text) override { statusTexts.push_back(text); }

    std::vector<int> transferPositions;
    int updatePosition = 0;
    // SetUpdatePosition does not clamp to this bound, so a position past it would show in a test.
    int updateUpperBound = 100;
    std::vector<std::string> statusTexts;
};
