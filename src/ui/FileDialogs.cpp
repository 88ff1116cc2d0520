/*
 * Runs Qt's file and folder dialogs for a request and turns the program's filter text into the
 * form Qt takes. A save goes through ChooseSaveFile, which works only through the IFileDialogs it
 * is given: GetFileName yields a path, the extension is added, and ConfirmOverwrite is asked if
 * that file exists. CFileDialogs is the Qt side of that interface. Both of its file dialogs get
 * their filters from SetFilters, and NameFilters gives out the same texts.
 */
#include "ui/FileDialogs.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>

#include <vector>

#include "model/ProgramResources.h"
#include "ui/MessageBox.h"

QString g_szStartDir;

namespace {

constexpr TextPair kReplaceQuestion{"%1 already exists.\nDo you want to replace it?", "%1 已存在。\n要替换它吗?"};

struct NameFilter {
    QString shown;  // "text (pattern)"
    QStringList patterns;
};

// "Maps|*.a;*.b||" splits into "Maps", "*.a;*.b" and two empty parts, and gives one filter: shown
// "Maps (*.a;*.b)", patterns "*.a" and "*.b". A null or empty filter gives none.
std::vector<NameFilter> ParseFilter(const char* filter)
{
    const QStringList parts = QString::fromUtf8(filter).split(u'|');
    std::vector<NameFilter> filters;
    // Parts are taken in pairs, so a last text without a pattern is dropped.
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        const QString& text = parts[i];
        const QString& pattern = parts[i + 1];
        if (text.isEmpty() && pattern.isEmpty()) break;  // the closing "||"
        const QString shown = u'(' + pattern + u')';
        // A text that already ends in or holds its pattern in brackets is kept, so the pattern is
        // not shown twice.
        filters.push_back({text.contains(shown) ? text : text + u' ' + shown, pattern.split(u';')});
    }
    return filters;
}

// The filters, and the one of the default extension to start on, so that a file saved with it is
// listed when it is opened again.
void SetFilters(QFileDialog& dialog, const FileDialogRequest& request)
{
    // The list must be set first, because selectNameFilter picks from it by the exact text.
    // Without a match the dialog keeps its own starting filter.
    dialog.setNameFilters(NameFilters(request.filter));
    const QString own = QStringLiteral("*.") + QString::fromUtf8(request.defaultExt);
    for (const NameFilter& f : ParseFilter(request.filter))
        if (f.patterns.contains(own)) return dialog.selectNameFilter(f.shown);
}

}  // namespace

std::optional<QString> ChooseSaveFile(IFileDialogs& dialogs, QWidget* parent, FileDialogRequest request)
{
    const QString ext = QString::fromUtf8(request.defaultExt);
    for (;;) {
        const std::optional<QString> chosen = dialogs.GetFileName(parent, request);
        if (!chosen) return std::nullopt;
        // suffix() is what follows the last dot, compared case by case: with "abc", "x.abc" stays,
        // while "x.v2" becomes "x.v2.abc" and "x.ABC" becomes "x.ABC.abc".
        const QString path = QFileInfo(*chosen).suffix() == ext ? *chosen : *chosen + u'.' + ext;
        const QFileInfo info(path);
        // A "no" to replacing the file is a "no" to this name: the dialog asks again.
        if (!info.exists() || dialogs.ConfirmOverwrite(parent, path)) return path;
        // The next round opens in the folder of the refused path. This changes only the local copy
        // of the request.
        request.initialDir = info.absolutePath();
    }
}

QStringList NameFilters(const char* filter)
{
    QStringList shown;
    for (const NameFilter& f : ParseFilter(filter)) shown << f.shown;
    return shown;
}

std::optional<QString> CFileDialogs::GetFileName(QWidget* parent, const FileDialogRequest& request)
{
    QFileDialog dialog(parent);
    // Qt's own dialog: a native one may ask about overwriting before the extension is added.
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    // ChooseSaveFile asks through ConfirmOverwrite; without this option the user could be asked
    // twice.
    dialog.setOption(QFileDialog::DontConfirmOverwrite);
    dialog.setAcceptMode(request.save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    // AnyFile lets the user type a name that does not exist yet.
    dialog.setFileMode(request.save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    SetFilters(dialog, request);
    dialog.setDirectory(request.initialDir);
    if (!request.fileName.isEmpty()) dialog.selectFile(request.fileName);
    if (!request.title.isEmpty()) dialog.setWindowTitle(request.title);
    // An accepted dialog with no file counts as cancelled, so constFirst() below has an element to
    // return.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
    return dialog.selectedFiles().constFirst();
}

// The request's save, fileName and title are not read here.
std::optional<QStringList> CFileDialogs::GetFileNames(QWidget* parent, const FileDialogRequest& request)
{
    QFileDialog dialog(parent);
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFiles);
    SetFilters(dialog, request);
    dialog.setDirectory(request.initialDir);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
    return dialog.selectedFiles();
}

std::optional<QString> CFileDialogs::GetFolder(QWidget* parent, const QString& title, const QString& startFolder)
{
    const QString folder = QFileDialog::getExistingDirectory(parent, title, startFolder);
    // Qt returns an empty string when the user cancels.
    if (folder.isEmpty()) return std::nullopt;
    return folder;
}

// Any answer but Yes counts as a refusal, including the 0 that RunMessageBox gives off the
// user-interface thread.
bool CFileDialogs::ConfirmOverwrite(QWidget*, const QString& path)
{
    const QString text = QString::fromUtf8(kReplaceQuestion.Text()).arg(QDir::toNativeSeparators(path));
    return AfxMessageBox(text, MB_YESNO, g_bChinese ? kCodePromptCn : kCodePromptEn) == IDYES;
}
