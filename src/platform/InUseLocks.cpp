/*
 * Maps each device path to a lock file and takes an exclusive flock on it. Mark keeps the locked
 * descriptor in m_Held, so a mark lasts until Unmark or UnmarkAll closes it, while IsFree takes
 * the lock only to test it. m_Mutex guards m_Held between threads; the flock settles matters
 * between processes.
 */
#include "platform/InUseLocks.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>

namespace {

// A device path as one file name: '%' and '/' escaped.
std::string FileNameOf(const std::string& path)
{
    // Escaping '%' as well keeps different paths from sharing a name: "/dev/hidraw3" gives
    // "%2Fdev%2Fhidraw3.lock", but a literal "%2F" gives "%252F.lock".
    std::string name;
    for (char c : path) {
        if (c == '%')
            name += "%25";
        else if (c == '/')
            name += "%2F";
        else
            name += c;
    }
    return name + ".lock";
}

// An open descriptor holding the lock of the file, or -1.
int TakeLock(const std::string& file)
{
    const int fd = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (fd < 0) return -1;
    // LOCK_NB makes a lock held elsewhere fail at once instead of blocking the caller.
    if (flock(fd, LOCK_EX | LOCK_NB) != 0) {
        ::close(fd);
        return -1;
    }
    return fd;
}

}  // namespace

InUseLocks::InUseLocks(std::string folder) : m_Folder(std::move(folder)) {}

std::string InUseLocks::DefaultFolder()
{
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    if (runtime && *runtime) return std::string(runtime) + "/sorv/usb";
    return (std::filesystem::temp_directory_path() / ("sorv-" + std::to_string(getuid())) / "usb").string();
}

bool InUseLocks::EnsureFolder() const
{
    std::error_code error;
    std::filesystem::create_directories(m_Folder, error);
    // The final check decides, so a folder that already existed counts as success.
    return std::filesystem::is_directory(m_Folder, error);
}

std::string InUseLocks::LockFile(const std::string& path) const
{
    return m_Folder + "/" + FileNameOf(path);
}

bool InUseLocks::IsFree(const std::string& path) const
{
    {
        std::lock_guard<std::mutex> lock(m_Mutex);
        if (m_Held.count(path)) return false;
    }
    EnsureFolder();
    const int fd = TakeLock(LockFile(path));
    if (fd < 0) return false;
    ::close(fd);  // closing drops the lock again
    return true;
}

bool InUseLocks::Mark(const std::string& path)
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    // A repeated mark keeps its first descriptor. Opening the file again would conflict with our
    // own lock, because flock belongs to the open file and not to the process.
    if (m_Held.count(path)) return true;
    EnsureFolder();
    const int fd = TakeLock(LockFile(path));
    if (fd < 0) return false;
    m_Held[path] = fd;
    return true;
}

void InUseLocks::Unmark(const std::string& path)
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    const auto held = m_Held.find(path);
    if (held == m_Held.end()) return;
    ::close(held->second);  // the file stays: removing it could split one lock into two
    m_Held.erase(held);
}

void InUseLocks::UnmarkAll()
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    for (const auto& held : m_Held) ::close(held.second);
    m_Held.clear();
}
