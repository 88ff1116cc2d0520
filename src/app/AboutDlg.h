#pragma once
// The framework's About box: the product line and its version. Only the application's About
// command opens it, and no control issues that command.

#include <QDialog>

class QLabel;
class QPushButton;

class CAboutDlg : public QDialog {
public:
    static constexpr const char* kVersionText = "TZ-812 Version 1.0";
    enum ControlId : int { IDC_OK = 1, IDC_VERSION = 1867 };

    explicit CAboutDlg(QWidget* parent = nullptr);
    void OnInitDialog();

    static QRect ControlRect(int id);
    QLabel* VersionStatic() const { return m_pVersion; }
    QPushButton* OkButton() const { return m_pOk; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QLabel* m_pVersion;
    QPushButton* m_pOk;
};
