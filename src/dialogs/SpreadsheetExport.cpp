#include "dialogs/SpreadsheetExport.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>

#include <xlsxwriter.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace {

bool WriteWorkbook(const QByteArray& path, const char* sheetName, const std::vector<std::vector<std::string>>& rows,
                   std::string* error)
{
    lxw_workbook* workbook = workbook_new(path.constData());
    if (!workbook) {
        *error = std::strerror(errno);
        return false;
    }
    lxw_error status = LXW_NO_ERROR;
    lxw_worksheet* sheet = workbook_add_worksheet(workbook, sheetName);
    if (!sheet) status = LXW_ERROR_WORKSHEET_INDEX_OUT_OF_RANGE;
    for (size_t r = 0; sheet && status == LXW_NO_ERROR && r < rows.size(); ++r) {
        for (size_t c = 0; status == LXW_NO_ERROR && c < rows[r].size(); ++c) {
            if (rows[r][c].empty()) continue;
            status = worksheet_write_string(sheet, static_cast<lxw_row_t>(r), static_cast<lxw_col_t>(c),
                                            rows[r][c].c_str(), nullptr);
        }
    }
    // Closing writes the file and frees the workbook, also after an error.
    const lxw_error closed = workbook_close(workbook);
    if (status == LXW_NO_ERROR) status = closed;
    if (status != LXW_NO_ERROR) *error = lxw_strerror(status);
    return status == LXW_NO_ERROR;
}

}  // namespace

bool WriteSpreadsheet(const QString& path, const char* sheetName, const std::vector<std::vector<std::string>>& rows,
                      std::string* error)
{
    const QFileInfo target(path);
    QTemporaryFile temporary(target.absolutePath() + QStringLiteral("/.") + target.fileName() +
                             QStringLiteral(".XXXXXX"));
    temporary.setAutoRemove(false);
    if (!temporary.open()) {
        *error = temporary.errorString().toStdString();
        return false;
    }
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
    if (!written) QFile::remove(QFile::decodeName(temporaryPath));
    return written;
}
