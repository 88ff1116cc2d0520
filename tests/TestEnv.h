#pragma once
// Each test process gets its own config and runtime folder, so no test reads or writes the
// user's settings or device locks, and the loopback-only guard is on.

#include <cstdlib>
#include <filesystem>
#include <string>

class TestFolders {
public:
    TestFolders()
    {
        std::string base = (std::filesystem::temp_directory_path() / "sorv-test-XXXXXX").string();
        if (!mkdtemp(base.data())) std::abort();
        m_Root = base;
        std::filesystem::create_directories(m_Root / "config");
        std::filesystem::create_directories(m_Root / "runtime");
        std::filesystem::permissions(m_Root / "runtime", std::filesystem::perms::owner_all);
        setenv("XDG_CONFIG_HOME", (m_Root / "config").c_str(), 1);
        setenv("XDG_RUNTIME_DIR", (m_Root / "runtime").c_str(), 1);
        setenv("SORV_LOOPBACK_ONLY", "1", 0);
    }
    ~TestFolders()
    {
        std::error_code ignored;
        std::filesystem::remove_all(m_Root, ignored);
    }
    const std::filesystem::path& Root() const { return m_Root; }

private:
    std::filesystem::path m_Root;
};
