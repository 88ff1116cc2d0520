#pragma once
// The in-use marks of USB devices: one lock file per device path in the runtime folder, held with
// flock while this copy of the program has the device open. The system drops the lock when the
// process ends, so a copy that crashed never keeps a device marked.

#include <map>
#include <mutex>
#include <string>

class InUseLocks {
public:
    explicit InUseLocks(std::string folder = DefaultFolder());
    ~InUseLocks() { UnmarkAll(); }
    InUseLocks(const InUseLocks&) = delete;
    InUseLocks& operator=(const InUseLocks&) = delete;

    // $XDG_RUNTIME_DIR/sorv/usb, or a folder of this user under the temporary folder.
    static std::string DefaultFolder();

    bool EnsureFolder() const;
    // Free when no copy holds a mark on the path, this one included.
    bool IsFree(const std::string& path) const;
    // False when another copy holds it.
    bool Mark(const std::string& path);
    void Unmark(const std::string& path);
    void UnmarkAll();

private:
    std::string LockFile(const std::string& path) const;

    std::string m_Folder;
    mutable std::mutex m_Mutex;
    std::map<std::string, int> m_Held;  // path -> descriptor holding its lock
};
