#pragma once
// The common file dialogs of the preset files: open or save, the folder to start in, the default
// extension and the program's filter; a dialog starts on the filter of the default extension.
// The overwrite question is asked apart from the dialog, so it is asked about the name with its
// default extension. Tests answer both through their own IFileDialogs.

#include <QString>
#include <QStringList>

#include <optional>

// The folder the program started in; the file dialogs open below it.
extern QString g_szStartDir;

class QWidget;

struct FileDialogRequest {
    bool save;  // a save dialog, else an open dialog of an existing file
    const char* defaultExt;  // without the dot
    const char* filter;  // "text|pattern|...||"
    QString initialDir;
    QString fileName = {};  // the name the dialog starts with, in initialDir
    QString title = {};  // empty: the dialog's own
};

class IFileDialogs {
public:
    virtual ~IFileDialogs() = default;
    // The path the user chose, as chosen; nullopt when the dialog was cancelled.
    virtual std::optional<QString> GetFileName(QWidget* parent, const FileDialogRequest& request) = 0;
    // True when the existing file at path may be replaced.
    virtual bool ConfirmOverwrite(QWidget* parent, const QString& path) = 0;
    // An open dialog that lets the user pick several files: the paths chosen, in order.
    virtual std::optional<QStringList> GetFileNames(QWidget* parent, const FileDialogRequest& request)
    {
        const std::optional<QString> one = GetFileName(parent, request);
        return one ? std::optional<QStringList>(QStringList{*one}) : std::nullopt;
    }
    // The folder browser; nullopt when nothing was chosen.
    virtual std::optional<QString> GetFolder(QWidget*, const QString& title, const QString& startFolder)
    {
        return std::nullopt;
    }
};

// The path a save dialog gave, with the request's extension added unless it has it; the user is
// asked again while he refuses to replace an existing file. nullopt when he cancels.
std::optional<QString> ChooseSaveFile(IFileDialogs& dialogs, QWidget* parent, FileDialogRequest request);

// A "text|pattern|...||" filter as name filters ("text (pattern)"), in their order.
QStringList NameFilters(const char* filter);

// QFileDialog, and the program's message box for the overwrite question.
class CFileDialogs : public IFileDialogs {
public:
    std::optional<QString> GetFileName(QWidget* parent, const FileDialogRequest& request) override;
    bool ConfirmOverwrite(QWidget* parent, const QString& path) override;
    std::optional<QStringList> GetFileNames(QWidget* parent, const FileDialogRequest& request) override;
    std::optional<QString> GetFolder(QWidget* parent, const QString& title, const QString& startFolder) override;
};
