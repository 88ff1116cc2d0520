#pragma once
// The program's stored settings, addressed like registry keys ("Software\Sorv.exe\PC_File") and
// value names. They live in one INI file under the user's config folder; tests give their own file.

#include <QString>

#include <memory>

class QSettings;

class Settings {
public:
    Settings();  // the program's file, DefaultFile()
    explicit Settings(const QString& iniFile);
    ~Settings();

    // $XDG_CONFIG_HOME/sorv/sorv.ini
    static QString DefaultFile();

    // True when the value has been stored, even as an empty text.
    bool Contains(const QString& key, const QString& name) const;
    QString ReadString(const QString& key, const QString& name, const QString& fallback = {}) const;
    int ReadInt(const QString& key, const QString& name, int fallback) const;
    // False when the file cannot be written.
    bool WriteString(const QString& key, const QString& name, const QString& value);
    bool WriteInt(const QString& key, const QString& name, int value);
    bool Remove(const QString& key, const QString& name);

    // A registry key and value name as one settings path: the key's backslashes become groups and
    // the value name is escaped, so a device path such as "/dev/hidraw3" stays one name.
    static QString SettingsPath(const QString& key, const QString& name);

private:
    bool Sync();
    std::unique_ptr<QSettings> m_Store;
};
