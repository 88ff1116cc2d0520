#pragma once
// The connection-type dialog: USB, Wi-Fi or a serial port, with the list of the machine's ports.

#include <QDialog>

#include <functional>
#include <string>
#include <vector>

#include "link/SerialPortList.h"

class CButtonRadio;
class QComboBox;
class QPushButton;

class CConnectDlg : public QDialog {
public:
    enum ControlId : int {
        IDC_RADIO_USB = 1798,
        IDC_RADIO_WIFI = 1799,
        IDC_RADIO_COM = 1888,
        IDC_COMBO_PORT = 1896,
        IDC_LINK = 1,
    };
    // The radio group's choice; -1 when no radio is checked.
    enum LinkKind : int { KIND_NONE = -1, KIND_USB = 0, KIND_WIFI = 1, KIND_COM = 2 };
    using PortLister = std::function<std::string(std::vector<SerialPortInfo>&, bool)>;

    // The remembered port starts as g_SerialPortName; tests give their own lister.
    explicit CConnectDlg(QWidget* parent = nullptr, PortLister lister = ListSerialPorts);

    CButtonRadio* Radio(int kind) const { return m_pRadios[kind]; }
    QComboBox* PortList() const { return m_pPortList; }
    QPushButton* LinkButton() const { return m_pLinkButton; }
    int LinkKind() const;
    const std::string& PortName() const { return m_PortName; }

    // Takes the choice into g_LinkType, and for a serial link the port into g_SerialPortName.
    void accept() override;

    // Lists the ports (busy ones too) by friendly name and selects the remembered one, else the
    // first USB port (which becomes the remembered one), else the first; with none, "NULL".
    static void FillPortList(QComboBox& list, const PortLister& lister, std::string& remembered);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void OnInitDialog();

    QComboBox* m_pPortList;
    QPushButton* m_pLinkButton;
    CButtonRadio* m_pRadios[3];
    std::string m_PortName;  // the remembered port
    PortLister m_Lister;
};
