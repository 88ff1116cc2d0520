/*
 * Stores values in one INI file through QSettings. Reads, writes and removals build their path
 * with SettingsPath, so a value is found under the same key and name it was written with. Each
 * change is synced to the file at once, and the result of that sync is what the caller gets.
 */
#include "platform/Settings.h"

#include <QSettings>
#include <QStandardPaths>

namespace {

// A slash in a QSettings path starts a new group, so separators inside a name are escaped, and '%'
// too so that two names cannot collide.
QString EscapeName(const QString& name)
{
    QString out;
    out.reserve(name.size());
    for (QChar c : name) {
        if (c == u'%')
            out += QStringLiteral("%25");
        else if (c == u'/')
            out += QStringLiteral("%2F");
        else if (c == u'\\')
            out += QStringLiteral("%5C");
        else
            out += c;
    }
    return out;
}

}  // namespace

Settings::Settings() : Settings(DefaultFile()) {}

Settings::Settings(const QString& iniFile) : m_Store(std::make_unique<QSettings>(iniFile, QSettings::IniFormat)) {}

// Defined here because unique_ptr needs the complete QSettings type to delete it, and the header
// only declares it.
Settings::~Settings() = default;

QString Settings::DefaultFile()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) + QStringLiteral("/sorv/sorv.ini");
}

QString Settings::SettingsPath(const QString& key, const QString& name)
{
    QString group = key;
    // Key "Software\Sorv.exe" with name "a/b" gives "Software/Sorv.exe/a%2Fb".
    group.replace(u'\\', u'/');
    return group + u'/' + EscapeName(name);
}

bool Settings::Contains(const QString& key, const QString& name) const
{
    return m_Store->contains(SettingsPath(key, name));
}

QString Settings::ReadString(const QString& key, const QString& name, const QString& fallback) const
{
    return m_Store->value(SettingsPath(key, name), fallback).toString();
}

int Settings::ReadInt(const QString& key, const QString& name, int fallback) const
{
    bool ok = false;
    // A missing value reads as empty text, which toInt rejects just like "12abc", so both give the
    // fallback.
    int value = m_Store->value(SettingsPath(key, name)).toString().toInt(&ok, 10);
    return ok ? value : fallback;
}

bool Settings::WriteString(const QString& key, const QString& name, const QString& value)
{
    m_Store->setValue(SettingsPath(key, name), value);
    return Sync();
}

bool Settings::WriteInt(const QString& key, const QString& name, int value)
{
    return WriteString(key, name, QString::number(value, 10));
}

bool Settings::Remove(const QString& key, const QString& name)
{
    m_Store->remove(SettingsPath(key, name));
    return Sync();
}

bool Settings::Sync()
{
    m_Store->sync();
    return m_Store->status() == QSettings::NoError;
}
