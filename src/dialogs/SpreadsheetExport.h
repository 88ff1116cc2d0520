#pragma once
// The report's table into a spreadsheet file (.xlsx), every cell a UTF-8 string, so a text that
// looks like a number or a formula stays the text it was. The file is written beside the target
// under a temporary name and renamed over it only once the workbook is complete: a failure keeps
// the old file as it was.

#include <QString>

#include <string>
#include <vector>

// rows[0] is the heading row; false when the file could not be written, with the reason in *error.
bool WriteSpreadsheet(const QString& path, const char* sheetName, const std::vector<std::vector<std::string>>& rows,
                      std::string* error);
