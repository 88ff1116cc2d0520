#pragma once
// Writers of the two system records (g_InputSettings, g_DeviceSettings). The link worker copies
// these records under g_LinkLock to build a system frame, so every writer holds it too.

#include <array>
#include <cstddef>
#include <cstdint>

#include "model/DataDefine.h"

// Stores the master volume; a new volume switches the master on. True when it did.
bool StoreMasterVolume(int volume);
void StoreMasterOn(bool on);

// The selected input, in g_CurInput and in the input record.
void StoreSelectedInput(int input);
void StoreInputMode(int mode);

// Clears the device's alternative input look; true when it was set.
bool ClearAltInputLook();

// Any other single byte of a system record.
void StoreSystemByte(std::array<uint8_t, kSystemRecordSize>& record, size_t index, int value);
