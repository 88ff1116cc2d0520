#pragma once
// What a control posts goes to its parent window through the message layer, queued behind what
// the parent has already been posted. A parent that takes no numbered messages hears nothing.

#include <QWidget>

#include "platform/Messages.h"

inline bool PostToParent(const QWidget& control, unsigned message, uintptr_t wParam, intptr_t lParam)
{
    auto* target = dynamic_cast<MessageTarget*>(control.parentWidget());
    return target && PostMessage(target->Port(), message, wParam, lParam);
}
