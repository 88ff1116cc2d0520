#pragma once
// The link's messages to the main view, and the interface through which it posts them. The view
// implements it with posted window messages; tests record the calls.

#include <cstdint>

enum LinkMessage : unsigned {
    WM_OUTPUTS_READ = 0x46E,
    WM_ALL_PRESETS_READ = 0x46F,
    WM_SYSTEM_TABLES_READ = 0x470,
    WM_DEVICE_STATUS = 0x471,
    WM_TRANSFER_DONE = 0x496,
    WM_FIRMWARE_DONE = 0x497,
    WM_LINK_FAILED = 0x49A,  // wParam: the worker run that lost the link (0: not the worker); lParam: LinkFailure
    WM_FIRMWARE_FAILED = 0x49E,  // an update link could not be opened again
    WM_NEED_FIRMWARE = 0x4A0,
    WM_VERSION_READ = 0x4A1,
    WM_WIFI_DEFAULTS_DONE = 0x52C,
    WM_NET_REACHABLE = 0x5F4,
};

// Why WM_LINK_FAILED was posted.
enum LinkFailure : intptr_t {
    LINK_FAILED = 0,
    LINK_FAILED_NO_SUBNET = 2,  // a TCP reply ran out of time and no local adapter is on the device's subnet
    LINK_FAILED_SERIAL = 3,
};

class ILinkNotify {
public:
    virtual ~ILinkNotify() = default;
    // Queued for the user-interface thread; safe from any thread.
    virtual void PostLinkMessage(unsigned message, uintptr_t wParam, intptr_t lParam) = 0;
    // Handled before it returns; the caller holds no lock.
    virtual intptr_t SendLinkMessage(unsigned message, uintptr_t wParam, intptr_t lParam) = 0;
};
