#pragma once
// The notice dialog: one message and a single button that closes it. Nothing constructs it yet.

#include <QDialog>
#include <QString>

class CTransparentStatic;
class QPushButton;

class CWarnDlg : public QDialog {
public:
    static constexpr const char* kCaption = "Sorv Software";
    enum ControlId : int { IDC_OK = 1, IDC_TEXT = 2753 };

    explicit CWarnDlg(QWidget* parent = nullptr);

    // Set before the dialog opens.
    void SetMessage(const QString& text) { m_strMessage = text; }
    void OnInitDialog();

    static QRect ControlRect(int id);
    QPushButton* OkButton() const { return m_pOk; }
    CTransparentStatic* TextStatic() const { return m_pText; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QPushButton* m_pOk;
    CTransparentStatic* m_pText;
    QString m_strMessage;
};
