#pragma once
// The version box: the program's own version text and the one the device gave at the last
// connect (nothing before any device answered, or after a version mismatch).

#include <QDialog>

#include <string>
#include "res/ControlLayout.h"

class CHyLink;
class CTransparentStatic;
class QLabel;
class QPushButton;

class CVersionDlg : public QDialog {
public:
    static constexpr const char* kSoftwareVersion = "JRQV-TB1.00";
    enum ControlId : int {
        IDC_PICTURE = 2065,
        IDC_LINK = 1895,
        IDC_NOTICE = 1894,
        IDC_HELP_BUTTON = 8802,
        IDC_SOFTWARE_VERSION = 1875,
        IDC_DEVICE_VERSION = 1877,
        IDC_EMPTY = 1876,
        IDC_QUIT = 1874,
    };

    // deviceText: the device's version bytes, blanks trimmed; shown byte for byte.
    CVersionDlg(const std::string& deviceText, QWidget* parent = nullptr);

    void OnInitDialog();
    // Pixel rectangle of a control in the box; an empty one for an unknown id.
    static QRect ControlRect(int id);
    static std::span<const ControlPlace> Layout();  // the window's table, control id -> rectangle

    CTransparentStatic* SoftwareLine() const { return m_pSoftware; }
    CTransparentStatic* DeviceLine() const { return m_pDevice; }
    QPushButton* QuitButton() const { return m_pQuit; }
    QPushButton* HelpButton() const { return m_pHelp; }
    CHyLink* Link() const { return m_pLink; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString m_strDeviceText;
    QLabel* m_pPicture;
    CHyLink* m_pLink;
    CTransparentStatic* m_pNotice;
    QPushButton* m_pHelp;
    CTransparentStatic* m_pSoftware;
    CTransparentStatic* m_pDevice;
    CTransparentStatic* m_pEmpty;
    QPushButton* m_pQuit;
};
