#pragma once
// The parameter report as one table of texts: the name column ("Args" / "参数") and CH1..CH6 for
// outputs 1..6, 174 rows. The report's list, its print-out and its spreadsheet export all show
// this table. Texts are UTF-8 in the language of g_bChinese.

#include <string>
#include <vector>

class CKTV_Data;

constexpr int kReportRowCount = 174;
constexpr int kReportColumnCount = 7;  // the name and six outputs

struct ReportTable {
    std::vector<std::string> headings;  // kReportColumnCount entries
    std::vector<std::vector<std::string>> rows;  // kReportRowCount rows of kReportColumnCount cells
};

// The name of report row 0..173 in the language given; empty for a spacer row.
std::string ReportRowName(int row, bool chinese);

// Every output's value at the row its name gives.
ReportTable BuildReportTable(const CKTV_Data& data);
