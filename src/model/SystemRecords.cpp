/*
 * Writes single settings into the device and input records under the model lock, keeping
 * g_CurInput and g_InputMode in step with their bytes.
 */
#include "model/SystemRecords.h"

#include "model/Bytes.h"
#include "model/ModelLock.h"

bool StoreMasterVolume(int volume)
{
    ModelLock lock;
    PutU16(g_DeviceSettings.data(), kDevMasterVolume, static_cast<uint16_t>(volume));
    // Storing a volume also switches the master on; true reports that this byte changed.
    if (g_DeviceSettings[kDevMasterOn] != 0) return false;
    g_DeviceSettings[kDevMasterOn] = 1;
    return true;
}

void StoreMasterOn(bool on)
{
    StoreSystemByte(g_DeviceSettings, kDevMasterOn, on ? 1 : 0);
}

void StoreSelectedInput(int input)
{
    ModelLock lock;
    g_CurInput = input;
    g_InputSettings[kInputSelected] = static_cast<uint8_t>(input);
}

void StoreInputMode(int mode)
{
    ModelLock lock;
    g_InputMode = mode;
    g_InputSettings[kInputMode] = static_cast<uint8_t>(mode);
}

bool ClearAltInputLook()
{
    ModelLock lock;
    if (g_DeviceSettings[kDevAltInputLook] == 0) return false;
    g_DeviceSettings[kDevAltInputLook] = 0;
    return true;
}

void StoreSystemByte(std::array<uint8_t, kSystemRecordSize>& record, size_t index, int value)
{
    ModelLock lock;
    // An index past the record throws std::out_of_range; only the low 8 bits are kept, so 256
    // stores 0.
    record.at(index) = static_cast<uint8_t>(value);
}
