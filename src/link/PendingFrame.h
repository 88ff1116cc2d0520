#pragma once
// Turns what the model's change scan asks for into the frame the device gets.

#include <memory>

#include "link/SendData.h"
#include "model/PendingSend.h"

// Uses the frame build area: call it with g_LinkLock held, in the same hold as the scan that
// produced the descriptor. nullptr for a descriptor no builder accepts.
std::unique_ptr<CSendData> BuildPendingFrame(const PendingSend& pending);
