/*
 * Writes a table of strings as a workbook, through a library whose functions are looked up at run
 * time. WriteSpreadsheet creates a temporary file and closes it, lets WriteWorkbook fill it by
 * path, and then renames it over the target. WriteWorkbook gets its function pointers from
 * LoadXlsxWriter. Each step that fails puts its reason in *error, and the temporary file is
 * removed.
 */
#include "dialogs/SpreadsheetExport.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>

#include <dlfcn.h>
#include <xlsxwriter.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace {

// The spreadsheet library is loaded at the first export, not with the program: with the
// cryptography library it brings it would hold some 2 MB of memory from the start on.
struct XlsxWriter {
    // The types come from the library's header, so calls through these pointers are checked by the
    // compiler although the symbols are found by name.
    decltype(&workbook_new) workbookNew = nullptr;
    decltype(&workbook_add_worksheet) addWorksheet = nullptr;
    decltype(&worksheet_write_string) writeString = nullptr;
    decltype(&workbook_close) close = nullptr;
    decltype(&lxw_strerror) errorText = nullptr;
};

template <typename F>
bool Find(void* library, const char* name, F* function)
{
    *function = reinterpret_cast<F>(dlsym(library, name));
    return *function != nullptr;
}

// Null, with the reason in error, when the library cannot be loaded.
const XlsxWriter* LoadXlsxWriter(std::string* error)
{
    static XlsxWriter writer;
    static std::string failure;
    // Runs once per process. A failure is remembered too: later exports report the same text
    // without trying again. The library is not closed after success, as the pointers in writer
    // lead into it.
    static const bool loaded = [] {
        void* library = dlopen(SORV_XLSXWRITER_LIBRARY, RTLD_NOW | RTLD_LOCAL);
        const bool found = library && Find(library, "workbook_new", &writer.workbookNew) &&
                           Find(library, "workbook_add_worksheet", &writer.addWorksheet) &&
                           Find(library, "worksheet_write_string", &writer.writeString) &&
                           Find(library, "workbook_close", &writer.close) &&
                           Find(library, "lxw_strerror", &writer.errorText);
        // The && chain stops at the first failure, so dlerror() still describes that one. Its text
        // is copied because later dl calls may overwrite it.
        if (!found) failure = dlerror();
        return found;
    }();
    if (!loaded) *error = failure;
    return loaded ? &writer : nullptr;
}

bool WriteWorkbook(const QByteArray& path, const char* sheetName, const std::vector<std::vector<std::string>>& rows,
                   std::string* error)
{
    const XlsxWriter* xlsx = LoadXlsxWriter(error);
    if (!xlsx) return false;
    lxw_workbook* workbook = xlsx->workbookNew(path.constData());
    if (!workbook) {
        *error = std::strerror(errno);
        return false;
    }
    lxw_error status = LXW_NO_ERROR;
    lxw_worksheet* sheet = xlsx->addWorksheet(workbook, sheetName);
    if (!sheet) status = LXW_ERROR_WORKSHEET_INDEX_OUT_OF_RANGE;
    for (size_t r = 0; sheet && status == LXW_NO_ERROR && r < rows.size(); ++r) {
        for (size_t c = 0; status == LXW_NO_ERROR && c < rows[r].size(); ++c) {
            // An empty cell is left out, but c still counts it, so the cells after it keep their
            // columns.
            if (rows[r][c].empty()) continue;
            status = xlsx->writeString(sheet, static_cast<lxw_row_t>(r), static_cast<lxw_col_t>(c), rows[r][c].c_str(),
                                       nullptr);
        }
    }
    // Closing writes the file and frees the workbook, also after an error.
    const lxw_error closed = xlsx->close(workbook);
    // The first error is the one reported; the result of closing counts only when all went well
    // before.
    if (status == LXW_NO_ERROR) status = closed;
    if (status != LXW_NO_ERROR) *error = xlsx->errorText(status);
    return status == LXW_NO_ERROR;
}

}  // namespace

bool WriteSpreadsheet(const QString& path, const char* sheetName, const std::vector<std::vector<std::string>>& rows,
                      std::string* error)
{
    const QFileInfo target(path);
    // For a target report.xlsx the name is .report.xlsx. plus six characters chosen by Qt. It lies
    // in the target's own directory because rename() cannot move a file across file systems.
    QTemporaryFile temporary(target.absolutePath() + QStringLiteral("/.") + target.fileName() +
                             QStringLiteral(".XXXXXX"));
    temporary.setAutoRemove(false);
    if (!temporary.open()) {
        *error = temporary.errorString().toStdString();
        return false;
    }
    // Temporary files are created for the owner alone; the mode stays with the file through the
    // rename, so the others' read rights are added here.
    temporary.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup |
                             QFileDevice::ReadOther);
    const QByteArray temporaryPath = QFile::encodeName(temporary.fileName());
    temporary.close();
    bool written = WriteWorkbook(temporaryPath, sheetName, rows, error);
    // rename() replaces the old file in one step.
    if (written && std::rename(temporaryPath.constData(), QFile::encodeName(target.absoluteFilePath()).constData())) {
        *error = std::strerror(errno);
        written = false;
    }
    // Only the temporary file is removed; the target has not been touched at this point.
    if (!written) QFile::remove(QFile::decodeName(temporaryPath));
    return written;
}
