#pragma once
// The parameter report: the six outputs' parameters as a table (names, then CH1..CH6), filled
// when it opens, with buttons that print the table and export it to a spreadsheet file. Texts in
// the language of g_bChinese at the time it opens. It changes nothing in the model.

#include <QDialog>
#include <QString>

#include <optional>
#include <span>
#include <string>
#include <vector>

#include "res/ControlLayout.h"

class CKTV_Data;
class IFileDialogs;
class QPushButton;
class QTableWidget;

class CDataViewDlg : public QDialog {
public:
    static constexpr int IDD = 102;
    enum ControlId : int {
        IDC_PRINT = 1366,
        IDC_LIST = 1367,
        IDC_EXPORT = 1369,
    };
    static constexpr const char* kTableName = "TZ812";

    CDataViewDlg(IFileDialogs* fileDialogs, QWidget* parent = nullptr);

    // Opens the dialog (through the presenter when one is set).
    int DoModal();
    void OnInitDialog();
    void FillReport();
    void OnPrint();
    void OnExport();
    void ExportListToExcel(QTableWidget& list, const char* tableName);
    // The full path to write, once the user chose it and agreed to replace an older file.
    std::optional<QString> ChooseExportFile();

    static std::span<const ControlPlace> Layout();  // the window's table, control id -> rectangle
    // The list's headings and cells, heading row first.
    static std::vector<std::vector<std::string>> ListCells(const QTableWidget& list);

    QPushButton* PrintButton() const { return m_pPrint; }
    QPushButton* ExportButton() const { return m_pExport; }
    QTableWidget* List() const { return m_pList; }

    CKTV_Data* m_pData = nullptr;  // set by the opener; not owned

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    IFileDialogs* m_pFileDialogs;
    QPushButton* m_pPrint;
    QPushButton* m_pExport;
    QTableWidget* m_pList;
};
