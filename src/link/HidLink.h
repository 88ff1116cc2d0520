#pragma once
// The USB side of the link: finding the device among the system's HID interfaces, the in-use
// marks that keep two copies of the program off one device, opening, reopening and closing it,
// the reports the worker moves, and what a device arrival or removal means for the link.

#include <cstdint>
#include <functional>
#include <mutex>
#include <string>
#include <vector>

#include "model/ProgramResources.h"  // the device's USB identity
#include "platform/DeviceWatcher.h"
#include "platform/Hid.h"
#include "platform/InUseLocks.h"

// What the link needs of the main view around a device change.
class IUsbLinkView {
public:
    virtual ~IUsbLinkView() = default;
    virtual bool IsConnected() const = 0;
    // The link-up with this path (only when it is free).
    virtual bool ConnectUsbPath(const std::string& path) = 0;
    // Stops the worker and closes by link type, with the update failure while updating.
    virtual bool CloseLinkAfterRemoval() = 0;
    // The USB failure message box.
    virtual void ShowUsbConnectFailed() = 0;
};

class CHidLink {
public:
    CHidLink(Hid& hid, IUsbLinkView& view, std::string markerFolder = InUseLocks::DefaultFolder());

    // In-use marks.
    bool EnsureUsbMarkerKey();
    void RecreateUsbMarkerKey();  // every mark of this copy removed
    // Every mark of this copy released. The lock files stay: another copy may hold one of them.
    void DeleteUsbMarkerKey();
    bool IsDeviceFree(const std::string& path) const;
    bool MarkDeviceInUse();
    void UnmarkDeviceInUse();

    // Rebuilds the list of matching devices; false (and every mark removed) when there is none.
    bool EnumerateHidDevices();
    bool FindFreeHidPath();
    bool OpenHidDevice();
    bool FindAndOpenHidDevice();
    // Makes path the device's path and opens it, when it is free.
    bool OpenPathIfFree(const std::string& path);
    // Closes the open device and finds and opens one again (a new path allowed).
    bool ReopenUsbLink();
    // The handle closed and both reports cleared.
    void CloseHidHandle();
    // The link's part of the USB link-down: the handle, the mark, the link type.
    void CloseUsbLink();
    // The free devices, in enumeration order, for the connect menu.
    size_t RebuildFreeHidPaths();

    void OnDeviceChange(DeviceChange change, const std::string& path);

    // The worker's reports: g_HidOutReport out, one input report into g_HidInReport. A read
    // ends early when g_bUsbOpen or keepReading turns false.
    bool WriteReport();
    HidReadStatus ReadReport(int timeoutMs, const std::function<bool()>& keepReading);
    bool IsOpen() const { return m_Hid.IsOpen(); }
    HidOpenStatus GetLastOpenStatus() const { return m_LastOpenStatus; }

    std::string GetHidPath() const;
    void SetHidPath(const std::string& path);
    std::vector<std::string> GetHidPaths() const;
    std::vector<std::string> GetFreeHidPaths() const;

private:
    bool IsProgramDevice(const std::string& path);
    std::vector<std::string> MatchingPaths();

    Hid& m_Hid;
    IUsbLinkView& m_View;
    InUseLocks m_Marks;
    HidOpenStatus m_LastOpenStatus = HidOpenStatus::Ok;
    mutable std::mutex m_PathLock;  // the user-interface thread and the worker both find devices
    std::string m_HidPath;  // the open or last opened device; the name of its mark
    std::vector<std::string> m_HidPaths;
    std::vector<std::string> m_FreeHidPaths;
};
