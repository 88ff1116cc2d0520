/*
 * Runs the file dialogs, remembers a folder for each kind of file, and carries presets and output
 * maps between files and the program's shared scenes. A save asks for the path, brings the stored
 * data up to date from the model, encodes it and replaces the file. A load reads and decodes the
 * file completely, then applies it. For scene files the applying, the model update and the
 * queueing of device frames share one hold of g_LinkLock, and the pages are refreshed at the end.
 */
#include "app/PresetFileOps.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStandardPaths>

#include <functional>
#include <mutex>

#include "app/PresetOps.h"
#include "app/ViewPages.h"
#include "model/AllPresetsFile.h"
#include "model/ChannelClipboard.h"
#include "model/DataDefine.h"
#include "model/InputSourceTable.h"
#include "model/KTV_Data.h"
#include "model/OutputMapFile.h"
#include "model/PresetFile.h"
#include "model/ProgramResources.h"
#include "platform/Settings.h"
#include "ui/FileDialogs.h"
#include "ui/MessageBox.h"

QString g_AllPresetsPath;

// What differs between the kinds of file, so that one dialog path and one reader serve them all.
// The folder member must be 1 to 4, because ChooseFile uses the pointer from Folder without a
// test.
struct CPresetFileOps::FileKind {
    int folder;
    const char* defaultExt;
    const char* filter;
    size_t fileSize;
};
const CPresetFileOps::FileKind CPresetFileOps::kPresetKind{kPresetFolder, g_PresetFileExt, g_PresetFileFilter,
                                                           kPresetFileSize};
const CPresetFileOps::FileKind CPresetFileOps::kAllPresetsKind{kAllPresetsFolder, g_AllPresetsFileExt,
                                                               g_AllPresetsFileFilter, kAllPresetsFileSize};
const CPresetFileOps::FileKind CPresetFileOps::kMapKind{kMapFolder, g_MapFileExt, g_MapFileFilter, kOutputMapFileSize};

namespace {

const QString kFolderKey = QString::fromUtf8(g_RegPcFile.key);

// The settings value of each folder kind 1..4.
QString FolderValue(int kind)
{
    const char* const names[] = {g_RegPcFile.filePath, g_RegPcFile.allFilePath, g_RegPcFile.mapPath, g_RegPcFile.hex};
    return QString::fromUtf8(names[kind - 1]);
}

// The old file stays as it was unless the whole new one has been written. Unbuffered, so a short
// write (a full disc, a size limit) shows in the count: through the buffer it can pass commit().
bool WriteArchive(const QString& path, const std::vector<uint8_t>& bytes)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) return false;
    const qint64 size = static_cast<qint64>(bytes.size());
    if (file.write(reinterpret_cast<const char*>(bytes.data()), size) != size) {
        file.cancelWriting();
        return false;
    }
    // QSaveFile writes to a temporary file, and only commit puts it in place of the old one.
    return file.commit();
}

// A save dialog's name gets the default extension unless it already ends in it.
// The key is there once any of its folders is stored.
bool FolderKeyExists(const Settings& settings)
{
    for (int kind = CPresetFileOps::kPresetFolder; kind <= CPresetFileOps::kHexFolder; ++kind)
        if (settings.Contains(kFolderKey, FolderValue(kind))) return true;
    return false;
}

}  // namespace

CPresetFileOps::CPresetFileOps(CKTV_Data& model, IViewPages& pages, CPresetOps& presetOps, IFileDialogs* dialogs)
    : m_Model(model), m_Pages(pages), m_PresetOps(presetOps), m_pDialogs(dialogs)
{
}

// Returns nullptr for a kind outside 1 to 4; for kind 0 that is how the callers learn there is no
// folder to handle.
QString* CPresetFileOps::Folder(int kind)
{
    switch (kind) {
    case kPresetFolder: return &m_szFileDir;
    case kAllPresetsFolder: return &m_szAllFileDir;
    case kMapFolder: return &m_szMapDir;
    case kHexFolder: return &m_szHexDir;
    default: return nullptr;
    }
}

QString CPresetFileOps::DocumentsFolder()
{
    return QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
}

// True for a path that does not exist as well as for one that names a file.
bool CPresetFileOps::IsNotDirectory(const QString& path)
{
    return !QFileInfo(path).isDir();
}

// Returning nullptr after making the key tells the caller that nothing is left to do: all four
// folders have just been set and written.
QString* CPresetFileOps::OpenFolderKey(Settings& settings, int kind)
{
    if (FolderKeyExists(settings)) return Folder(kind);
    // A new key starts with every folder the documents folder.
    const QString documents = DocumentsFolder();
    for (int k = kPresetFolder; k <= kHexFolder; ++k) {
        *Folder(k) = documents;
        settings.WriteString(kFolderKey, FolderValue(k), documents);
    }
    return nullptr;
}

// Brings the remembered folder of one kind up to date before a dialog opens. The result is left in
// the folder member; a missing or unusable entry is also replaced in the settings, so the next
// call finds a valid one.
void CPresetFileOps::ReadFileDirs(int kind)
{
    Settings settings;
    QString* folder = OpenFolderKey(settings, kind);
    if (!folder) return;
    const QString value = FolderValue(kind);
    // A folder deleted since it was remembered gives way to the documents folder.
    const bool stored = settings.Contains(kFolderKey, value);
    if (stored) *folder = settings.ReadString(kFolderKey, value);
    if (!stored || IsNotDirectory(*folder)) {
        *folder = DocumentsFolder();
        settings.WriteString(kFolderKey, value, *folder);
    }
}

void CPresetFileOps::WriteFileDirs(int kind)
{
    Settings settings;
    QString* folder = OpenFolderKey(settings, kind);
    if (!folder) return;
    // If the chosen folder cannot be stored, the member falls back to the documents folder too,
    // and that is tried instead.
    if (!settings.WriteString(kFolderKey, FolderValue(kind), *folder)) {
        *folder = DocumentsFolder();
        settings.WriteString(kFolderKey, FolderValue(kind), *folder);
    }
}

// The folder is read again before each dialog and written back only after a choice, so a cancel
// leaves the remembered one alone.
std::optional<QString> CPresetFileOps::ChooseFile(const FileKind& kind, bool save)
{
    ReadFileDirs(kind.folder);
    QString* folder = Folder(kind.folder);
    const FileDialogRequest request{save, kind.defaultExt, kind.filter, *folder};
    const std::optional<QString> path = save ? ChooseSaveFile(*m_pDialogs, m_Pages.DialogParent(), request)
                                             : m_pDialogs->GetFileName(m_Pages.DialogParent(), request);
    if (!path) return std::nullopt;
    *folder = QFileInfo(*path).absolutePath();
    WriteFileDirs(kind.folder);
    return path;
}

void CPresetFileOps::ShowError(const TextPair& text)
{
    AfxMessageBox(QString::fromUtf8(text.Text()), MB_OK, g_bChinese ? kCodePromptCn : kCodePromptEn);
}

// The path argument is set as soon as a file is chosen, even if the file then fails to decode.
template <class File>
std::optional<File> CPresetFileOps::OpenFile(const FileKind& kind, QString& path)
{
    const std::optional<QString> chosen = ChooseFile(kind, false);
    if (!chosen) return std::nullopt;
    path = *chosen;
    // A file longer than a good one is damaged whatever follows, so no more of it is read.
    QFile file(path);
    QByteArray bytes;
    // Reads one byte more than a good file holds, so Decode is given a size that shows the excess:
    // for a good size of 100 it gets at most 101 bytes. A file that cannot be opened reaches
    // Decode with a size of 0.
    if (file.open(QIODevice::ReadOnly)) bytes = file.read(static_cast<qint64>(kind.fileSize) + 1);
    std::optional<File> decoded =
        File::Decode(reinterpret_cast<const uint8_t*>(bytes.constData()), static_cast<size_t>(bytes.size()));
    if (!decoded) ShowError(File::kReadError);
    return decoded;
}

// The lock covers both steps, so the link worker cannot alter the scenes between the model's
// update of the live image and the encoding.
template <class File>
std::vector<uint8_t> CPresetFileOps::EncodeWithModel()
{
    std::lock_guard<std::recursive_mutex> lock(g_LinkLock);
    m_Model.WriteLiveImage();
    return File::Encode();
}

bool CPresetFileOps::WriteFile(const QString& path, const std::vector<uint8_t>& bytes, const TextPair& saveError)
{
    if (WriteArchive(path, bytes)) return true;
    ShowError(saveError);
    return false;
}

// The live scene takes its name from the file only after the write has succeeded; a cancel or a
// failed write leaves the name as it was. For a file called "Party.v2.ext" the name is "Party.v2",
// since only the last extension is dropped.
SaveResult CPresetFileOps::SavePresetFile()
{
    const std::optional<QString> path = ChooseFile(kPresetKind, true);
    if (!path) return SaveResult::Cancelled;
    if (!WriteFile(*path, EncodeWithModel<PresetFile>(), PresetFile::kSaveError)) return SaveResult::Failed;
    m_PresetOps.SetPresetName(QFileInfo(*path).completeBaseName());
    g_bChangeSent = 0;
    return SaveResult::Saved;
}

// The map lock is checked again after the pages have been refreshed, and the copied channel is
// dropped because it came from the scenes that were just replaced.
void CPresetFileOps::RefreshAfterLoad()
{
    m_PresetOps.RefreshPages();
    m_Pages.RevalidateMapLock();
    g_ChannelClipboard.Clear();
}

template <class File>
bool CPresetFileOps::LoadScenes(const FileKind& kind, const std::function<void(const QString& path)>& thenUnderLock)
{
    QString path;
    // The dialog and the reading come before the lock is taken, so the link is not held up while
    // the user chooses.
    const std::optional<File> file = OpenFile<File>(kind, path);
    if (!file) return false;
    // The link worker reads the scenes and the queue: they change under one hold, up to the
    // queued frames.
    std::lock_guard<std::recursive_mutex> lock(g_LinkLock);
    // Must come before Apply: this is the record of what the device held, which SettleOwedRestore
    // needs if the link drops during the transfer.
    m_PresetOps.KeepDeviceScene();
    file->Apply();
    m_Model.LoadFromScene(g_LiveScene, -1);
    thenUnderLock(path);
    return true;
}

bool CPresetFileOps::LoadPresetFile()
{
    return LoadScenes<PresetFile>(kPresetKind, [this](const QString& path) {
        m_Pages.ClearOutputLinks();
        // The name is written into the live scene before SendPreset, whose first frame carries
        // that name.
        m_PresetOps.SetPresetName(QFileInfo(path).completeBaseName());
        // Bank 0 with fromModel 0 sends the live scene as loaded, under a master mute. Without a
        // connection it returns silently, and the refresh below still shows the loaded preset.
        m_PresetOps.SendPreset(0, 0);
        RefreshAfterLoad();
    });
}

bool CPresetFileOps::ChooseAllPresetsFile()
{
    const std::optional<QString> path = ChooseFile(kAllPresetsKind, true);
    if (!path) return false;
    g_AllPresetsPath = *path;
    return true;
}

// Writes to the path left by ChooseAllPresetsFile, so that call must have succeeded first.
bool CPresetFileOps::SaveAllPresetsFile()
{
    return WriteFile(g_AllPresetsPath, EncodeWithModel<AllPresetsFile>(), AllPresetsFile::kSaveError);
}

bool CPresetFileOps::LoadAllPresetsFile()
{
    return LoadScenes<AllPresetsFile>(kAllPresetsKind, [this](const QString&) {
        m_Pages.RefreshInputSystemControls();
        // The current input and mode are taken from the loaded settings first, because the source
        // table's row is selected by them, and the source is then set within that row.
        g_CurInput = g_InputSettings[kInputSelected];
        g_InputMode = g_InputSettings[kInputMode];
        g_InputSources.SelectRow(g_CurInput, g_InputMode);
        g_InputSources.SetCurrentFromSetting(g_InputSettings[kInputSource]);
        m_PresetOps.SelectInput(g_InputSettings[kInputSelected], 0);
        m_Pages.ClearOutputLinks();
        // Checks the loaded channel types for duplicates and unlocks the map before SendAllPresets
        // queues the types.
        m_PresetOps.RestoreChannelTypes(0);
        m_PresetOps.SendAllPresets();
        RefreshAfterLoad();
        // Comes last and marks the name as changed, so the shown name is that of the loaded live
        // scene.
        m_PresetOps.ShowLoadedPresetName();
    });
}

bool CPresetFileOps::SaveOutputMapFile()
{
    const std::optional<QString> path = ChooseFile(kMapKind, true);
    if (!path) return false;
    // The crossovers must be stored before Encode, which gets no model and so can only take them
    // from shared data.
    m_Model.StoreCrossovers();
    return WriteFile(*path, OutputMapFile::Encode(), OutputMapFile::kSaveError);
}

bool CPresetFileOps::LoadOutputMapFile()
{
    QString path;
    const std::optional<OutputMapFile> file = OpenFile<OutputMapFile>(kMapKind, path);
    if (!file) return false;
    file->Apply();
    return true;
}
