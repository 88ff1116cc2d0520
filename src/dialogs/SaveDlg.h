#pragma once
// The preset-name dialog: the name under which the live preset is stored into bank m_nBank.
// The edit starts with the bank's stored name and takes at most 13 ASCII characters. On OK the
// name is in m_strName; the caller checks it (empty, blanks, taken) and stores it.

#include <QDialog>
#include <QString>

#include <string>

class CChEnEdit;
class QLabel;
class QPushButton;

class CSaveDlg : public QDialog {
public:
    static constexpr int IDD = 666;
    static constexpr int IDC_NAME = 2726;
    static constexpr int kNameLimit = 13;

    explicit CSaveDlg(QWidget* parent = nullptr);

    // Opens the dialog (through the presenter when one is set): QDialog::Accepted on OK.
    int DoModal();
    void OnInitDialog();
    void OnOK();

    CChEnEdit* NameEdit() const { return m_pEdit; }
    QLabel* Label() const { return m_pLabel; }
    QPushButton* OkButton() const { return m_pOk; }
    QPushButton* CancelButton() const { return m_pCancel; }

    int m_nBank = 1;  // 1..6, set before opening
    std::string m_strName;  // the device's bytes: typed ASCII, a name kept from the device as it was
    QString m_strLabel;

private:
    CChEnEdit* m_pEdit = nullptr;
    QLabel* m_pLabel = nullptr;
    QPushButton* m_pOk = nullptr;
    QPushButton* m_pCancel = nullptr;
};
