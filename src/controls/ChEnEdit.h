#pragma once
// The preset-name edit. It either keeps double-byte (Chinese) characters on even byte offsets, as
// the device's name fields count them, or refuses them. Typed, pasted, dropped and composed text
// all pass one filter: a refused character never enters, and what does not fit the limit is cut.

#include <QLineEdit>

class CChEnEdit : public QLineEdit {
public:
    explicit CChEnEdit(int controlId, QWidget* parent = nullptr);
    int ControlId() const { return m_nControlId; }

    // Refused: the user may enter printable ASCII only.
    void AllowDoubleByte(bool allow) { m_bAllowDoubleByte = allow; }
    // The most bytes the user may enter (a double-byte character counts two); 0: no limit.
    void LimitText(int bytes) { m_nLimit = bytes; }
    // Shows a text as it is, as a name read from the device, outside the user's limits.
    void SetWindowText(const QString& text);

    // Bytes of the text on the device: a Latin-1 character one, a double-byte character two.
    static int ByteLength(const QString& text);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    class InputFilter;
    void FilterEdit(QString& text, int& cursor) const;
    bool Accepts(QChar c) const;

    int m_nControlId;
    bool m_bAllowDoubleByte = true;
    int m_nLimit = 0;
    bool m_bSetting = false;
    QString m_strBefore;  // the text before the edit under way
};
