#pragma once
// The data monitor: the raw traffic of the device link, the data written to the device in one
// box and the data read from it in the other, each line optionally stamped with the time.
// Created hidden at start-up; nothing shows it or writes into it yet.

#include <QDialog>

#include <cstdint>
#include <functional>

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

class CLockDataDlg : public QDialog {
public:
    enum ControlId : int {
        IDC_SENT = 1221,
        IDC_RECEIVED = 1024,
        IDC_SENT_LABEL = 1,  // the labels have no id of their own
        IDC_RECEIVED_LABEL = 2,
        IDC_CLEAR = 1222,
        IDC_SPARE_1 = 1884,
        IDC_SPARE_2 = 1885,
    };

    explicit CLockDataDlg(QWidget* parent = nullptr);

    void OnInitDialog();
    void OnClear();
    // Both boxes empty, then shown.
    void ShowCleared();
    // text at the end of the box; bStamp adds " (" + the counter in seconds + ")", bNewLine a
    // line break.
    void AppendSent(const QString& text, int bStamp, int bNewLine);
    void AppendSent(const char* text, int bStamp, int bNewLine);
    void AppendReceived(const QString& text, int bStamp, int bNewLine);
    void AppendReceived(const char* text, int bStamp, int bNewLine);

    // The stamp's counter (PerfCounter unless a test sets another).
    void SetCounter(std::function<int64_t()> counter) { m_Counter = std::move(counter); }

    static QRect ControlRect(int id);
    QPlainTextEdit* SentBox() const { return m_pSent; }
    QPlainTextEdit* ReceivedBox() const { return m_pReceived; }
    QPushButton* ClearButton() const { return m_pClear; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void Append(QPlainTextEdit* box, const QString& text, int bStamp, int bNewLine);

    QPlainTextEdit* m_pSent;
    QPlainTextEdit* m_pReceived;
    QLabel* m_pSentLabel;
    QLabel* m_pReceivedLabel;
    QPushButton* m_pClear;
    QLineEdit* m_pSpare1;
    QLineEdit* m_pSpare2;
    std::function<int64_t()> m_Counter;
};

extern CLockDataDlg* g_pDataMonitorDlg;
// The monitor's two spare edits, stored at its start; nothing reads them.
extern QLineEdit* g_pMonitorEdit1;
extern QLineEdit* g_pMonitorEdit2;
