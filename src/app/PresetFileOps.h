#pragma once
// The main view's preset files: the file dialogs with the folder remembered for each kind, and
// the single-preset, all-presets and output-map files written from and loaded into the program.
// A file is read whole and checked before anything changes; a file is replaced only by a
// complete new one. What a loaded file does to the device goes through the preset operations; the
// pages follow it through IViewPages.

#include <QString>

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "model/TextPair.h"

class CKTV_Data;
class CPresetOps;
class Settings;
class IFileDialogs;
class IViewPages;

// The all-presets file chosen before the stored presets are read back from the device.
extern QString g_AllPresetsPath;

enum class SaveResult { Saved, Cancelled, Failed };

class CPresetFileOps {
public:
    // Kinds of remembered folder; kind 0 only makes sure the settings key exists.
    enum FolderKind : int { kKeyOnly = 0, kPresetFolder = 1, kAllPresetsFolder = 2, kMapFolder = 3, kHexFolder = 4 };

    // The view gives the model, its pages and the dialogs' parent; the preset operations do what a
    // loaded file does to the device.
    CPresetFileOps(CKTV_Data& model, IViewPages& pages, CPresetOps& presetOps, IFileDialogs* dialogs);

    SaveResult SavePresetFile();
    bool LoadPresetFile();
    // Asks for the name only: the file is written when all stored presets are back.
    bool ChooseAllPresetsFile();
    bool SaveAllPresetsFile();
    bool LoadAllPresetsFile();
    bool LoadAllPresets() { return LoadAllPresetsFile(); }
    // The output page applies a loaded map to the outputs itself.
    bool SaveOutputMapFile();
    bool LoadOutputMapFile();

    void ReadFileDirs(int kind);
    void WriteFileDirs(int kind);
    static bool IsNotDirectory(const QString& path);
    static QString DocumentsFolder();
    IFileDialogs* FileDialogs() const { return m_pDialogs; }

    QString m_szFileDir, m_szAllFileDir, m_szMapDir, m_szHexDir;

private:
    struct FileKind;
    static const FileKind kPresetKind, kAllPresetsKind, kMapKind;

    QString* Folder(int kind);
    // The folder of a kind, once the settings key is there; nullptr for kind 0, or when the key had
    // to be made.
    QString* OpenFolderKey(Settings& settings, int kind);
    // The chosen path, with the default extension of a save; the folder is remembered.
    std::optional<QString> ChooseFile(const FileKind& kind, bool save);
    // The open dialog and the chosen file read whole and checked; nullopt after a cancel, or after
    // the file's read message.
    template <class File>
    std::optional<File> OpenFile(const FileKind& kind, QString& path);
    // The chosen scenes file applied and the model loaded from the live scene; then, under the
    // same hold of the link lock, what the caller does with it. False after a cancel or a damaged
    // file.
    template <class File>
    bool LoadScenes(const FileKind& kind, const std::function<void(const QString& path)>& thenUnderLock);
    // The model into the live scene, and the file of the scenes as they stand then.
    template <class File>
    std::vector<uint8_t> EncodeWithModel();
    // False after the file's save message.
    bool WriteFile(const QString& path, const std::vector<uint8_t>& bytes, const TextPair& saveError);
    void ShowError(const TextPair& text);
    // The pages and the map lock follow the loaded scenes; a copied channel is forgotten.
    void RefreshAfterLoad();

    CKTV_Data& m_Model;
    IViewPages& m_Pages;
    CPresetOps& m_PresetOps;
    IFileDialogs* m_pDialogs;
};
