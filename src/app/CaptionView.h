#pragma once
// The start page: two buttons, each choosing one of the main window's start modes. Only the
// main window's command 32774 shows it, and nothing issues that command.

#include <QPixmap>
#include <QWidget>

class CxSkinButton;

class CCaptionView : public QWidget {
public:
    enum ControlId : int { IDC_MODE_2 = 1837, IDC_MODE_1 = 1781 };

    explicit CCaptionView(QWidget* parent = nullptr);

    static QRect ControlRect(int id);
    CxSkinButton* Mode1Button() const { return m_pMode1; }
    CxSkinButton* Mode2Button() const { return m_pMode2; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    // The command goes to the main window at once, the way a sent message does.
    void SendToMainWindow(int command);

    CxSkinButton* m_pMode2;
    CxSkinButton* m_pMode1;
    QPixmap m_Background;
};
