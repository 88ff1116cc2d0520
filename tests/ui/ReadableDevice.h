#pragma once
// Makes the simulated processor hold what the program keeps as it reads it: no tweeters (whose
// crossover the program corrects as it reads), and scenes whose values the model would correct as
// it loads them corrected already. Then what is read stays as the device has it.

#include <algorithm>
#include <functional>

#include "devsim/DeviceSimulator.h"
#include "model/DataDefine.h"
#include "model/KTV_Data.h"
#include "model/SpeakerMap.h"

// banks 0..lastBank; each image may be changed further (a name) before it goes back.
inline void MakeDeviceReadable(DeviceSimulator& device, int lastBank,
                               const std::function<void(int bank, SceneImage& image)>& change = {})
{
    DeviceSimulator::Record types{};
    for (int type = 1, c = 0; type <= 24 && c < kChannelCount; ++type)
        if (!IsTweeterType(type)) types[c++] = static_cast<uint8_t>(type);
    device.SetChannelTypes(types);
    for (int bank = 0; bank <= lastBank; ++bank) {
        const DeviceSimulator::Scene scene = device.GetScene(bank);
        SceneImage image;
        std::copy(scene.begin(), scene.end(), image.begin());
        CKTV_Data().LoadFromScene(image, bank);
        if (change) change(bank, image);
        DeviceSimulator::Scene corrected;
        std::copy(image.begin(), image.end(), corrected.begin());
        device.SetScene(bank, corrected);
    }
}
