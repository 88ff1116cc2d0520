/*
 * Finds the device, claims it with an in-use mark, opens it and reacts when it comes or goes. The
 * kept path ties these steps together: a search sets it, opening and marking use it, and unmarking
 * needs it still in place, so it must not be cleared before the mark is released. The path and
 * both lists are guarded by m_PathLock, while g_bUsbOpen and g_LinkType record how the link
 * stands.
 */
#include "link/HidLink.h"

#include <QDebug>

#include <cstring>

#include "link/Frames.h"
#include "link/LinkState.h"
#include "link/UpdateFile.h"

CHidLink::CHidLink(Hid& hid, IUsbLinkView& view, std::string markerFolder)
    : m_Hid(hid), m_View(view), m_Marks(std::move(markerFolder))
{
}

bool CHidLink::EnsureUsbMarkerKey()
{
    return m_Marks.EnsureFolder();
}

void CHidLink::RecreateUsbMarkerKey()
{
    DeleteUsbMarkerKey();
    EnsureUsbMarkerKey();
}

void CHidLink::DeleteUsbMarkerKey()
{
    m_Marks.UnmarkAll();
}

bool CHidLink::IsDeviceFree(const std::string& path) const
{
    return m_Marks.IsFree(path);
}

bool CHidLink::MarkDeviceInUse()
{
    return m_Marks.Mark(GetHidPath());
}

void CHidLink::UnmarkDeviceInUse()
{
    m_Marks.Unmark(GetHidPath());
}

std::vector<std::string> CHidLink::MatchingPaths()
{
    std::vector<std::string> paths;
    // Enumerate is given no release number, so the release has to be compared here.
    for (const HidDeviceInfo& device : m_Hid.Enumerate(g_UsbVendorId, g_UsbProductId))
        if (device.vendorId == g_UsbVendorId && device.productId == g_UsbProductId && device.release == g_UsbVersion)
            paths.push_back(device.path);
    return paths;
}

bool CHidLink::EnumerateHidDevices()
{
    std::vector<std::string> paths = MatchingPaths();
    const bool found = !paths.empty();
    {
        // The system is searched before the lock is taken, so the path getters on another thread
        // do not wait for it.
        std::lock_guard<std::mutex> lock(m_PathLock);
        m_HidPaths = std::move(paths);
    }
    // With no matching device left, this copy's marks go and g_bUsbOpen drops to 0, which also
    // ends a read that is under way.
    if (!found) {
        RecreateUsbMarkerKey();
        g_bUsbOpen = 0;
    }
    return found;
}

bool CHidLink::FindFreeHidPath()
{
    const std::string last = GetHidPath();
    // The last device is preferred and is not looked up again, so the path returned may be one
    // that no longer exists; FindAndOpenHidDevice covers that case.
    if (!last.empty() && IsDeviceFree(last)) return true;
    if (!EnumerateHidDevices()) return false;
    for (const std::string& path : GetHidPaths()) {
        if (IsDeviceFree(path)) {
            SetHidPath(path);
            return true;
        }
    }
    SetHidPath({});
    return false;
}

bool CHidLink::OpenHidDevice()
{
    const std::string path = GetHidPath();
    if (path.empty()) return false;
    m_LastOpenStatus = m_Hid.Open(path);
    if (m_LastOpenStatus != HidOpenStatus::Ok) {
        const std::string hint = HidOpenErrorText(m_LastOpenStatus, path);
        if (!hint.empty()) qWarning("%s", hint.c_str());
        return false;
    }
    // Another copy may have taken the device since it was found free.
    if (!MarkDeviceInUse()) {
        m_Hid.Close();
        return false;
    }
    // Set once both the handle and the mark are held, since ReadReport keeps reading only while
    // this is nonzero.
    g_bUsbOpen = 1;
    if (!m_View.IsConnected()) g_NetRetryCount = 0;
    return true;
}

bool CHidLink::FindAndOpenHidDevice()
{
    if (FindFreeHidPath() && OpenHidDevice()) {
        g_LinkType = LINK_USB;
        return true;
    }
    // The kept path may be gone (a device that restarted comes back under a new one): look again.
    EnumerateHidDevices();
    for (const std::string& path : GetHidPaths()) {
        if (OpenPathIfFree(path)) {
            g_LinkType = LINK_USB;
            return true;
        }
    }
    SetHidPath({});
    return false;
}

bool CHidLink::OpenPathIfFree(const std::string& path)
{
    if (!IsDeviceFree(path)) return false;
    // The path is set before opening because OpenHidDevice opens and marks the kept path. It stays
    // set when opening fails.
    SetHidPath(path);
    return OpenHidDevice();
}

bool CHidLink::ReopenUsbLink()
{
    CloseHidHandle();
    return FindAndOpenHidDevice();
}

void CHidLink::CloseHidHandle()
{
    // A second close returns here and leaves the reports as they are.
    if (!m_Hid.IsOpen()) return;
    m_Hid.Close();
    std::memset(g_HidOutReport, 0, sizeof g_HidOutReport);
    std::memset(g_HidInReport, 0, sizeof g_HidInReport);
}

void CHidLink::CloseUsbLink()
{
    CloseHidHandle();
    // The kept path names the mark and is not cleared here, so the next search tries the same
    // device first.
    UnmarkDeviceInUse();
    g_LinkType = LINK_NONE;
}

size_t CHidLink::RebuildFreeHidPaths()
{
    std::vector<std::string> free;
    if (EnumerateHidDevices())
        for (const std::string& path : GetHidPaths())
            if (IsDeviceFree(path)) free.push_back(path);
    // Locked only after the loop: EnumerateHidDevices and GetHidPaths take this same non-recursive
    // mutex and would deadlock under it.
    std::lock_guard<std::mutex> lock(m_PathLock);
    m_FreeHidPaths = std::move(free);
    return m_FreeHidPaths.size();
}

bool CHidLink::IsProgramDevice(const std::string& path)
{
    for (const std::string& match : MatchingPaths())
        if (match == path) return true;
    return false;
}

void CHidLink::OnDeviceChange(DeviceChange change, const std::string& path)
{
    if (change == DeviceChange::Arrival) {
        // IsProgramDevice comes last because it enumerates the system's devices; the flag tests
        // before it settle most of the cases where no connection is wanted.
        if (g_LinkType == LINK_NONE && !m_View.IsConnected() && !g_bUpdateRetrying && IsProgramDevice(path))
            m_View.ConnectUsbPath(path);
        return;
    }
    // Device paths on this system are case-sensitive.
    if (path != GetHidPath() || g_LinkType != LINK_USB) {
        EnumerateHidDevices();
        return;
    }
    if (!g_bUsbOpen || !m_View.IsConnected()) return;
    if (g_LastFirmwareOpcode == FW_HEX_APPLY) {
        g_bUsbOpen = 0;  // the device restarts into its loader; the update reopens it
        return;
    }
    // After a boot entry the removal changes nothing here, and g_bUsbOpen stays set.
    if (g_LastFirmwareOpcode == FW_BOOT_ENTRY) return;
    // The order matters: the flag falls first so that a pending read ends before the link is
    // closed, g_bFirmwareUpdating is tested before it is cleared, and the mark is released while
    // the kept path still names it.
    g_bUsbOpen = 0;
    m_View.CloseLinkAfterRemoval();
    if (!g_bFirmwareUpdating) m_View.ShowUsbConnectFailed();
    UnmarkDeviceInUse();
    EnumerateHidDevices();
    g_bFirmwareUpdating = 0;
    SetHidPath({});
}

bool CHidLink::WriteReport()
{
    return m_Hid.Write(g_HidOutReport);
}

HidReadStatus CHidLink::ReadReport(int timeoutMs, const std::function<bool()>& keepReading)
{
    // An empty keepReading adds no condition, so g_bUsbOpen alone then decides whether to go on.
    return m_Hid.Read(g_HidInReport, timeoutMs,
                      [&keepReading] { return g_bUsbOpen && (!keepReading || keepReading()); });
}

std::string CHidLink::GetHidPath() const
{
    std::lock_guard<std::mutex> lock(m_PathLock);
    return m_HidPath;
}

void CHidLink::SetHidPath(const std::string& path)
{
    std::lock_guard<std::mutex> lock(m_PathLock);
    m_HidPath = path;
}

std::vector<std::string> CHidLink::GetHidPaths() const
{
    std::lock_guard<std::mutex> lock(m_PathLock);
    return m_HidPaths;
}

std::vector<std::string> CHidLink::GetFreeHidPaths() const
{
    std::lock_guard<std::mutex> lock(m_PathLock);
    return m_FreeHidPaths;
}
