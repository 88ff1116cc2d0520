#include "controls/ChEnEdit.h"

#include <QKeyEvent>
#include <QValidator>

#include <algorithm>
#include <climits>

namespace {

bool IsAscii(QChar c)
{
    return c.unicode() < 0x80;
}
// Names from the device are single bytes shown as Latin-1; only characters beyond it take two.
bool IsDoubleByte(QChar c)
{
    return c.unicode() > 0xFF;
}

}  // namespace

// Every change of the text, however it came, is checked here before the edit shows it.
class CChEnEdit::InputFilter : public QValidator {
public:
    explicit InputFilter(CChEnEdit& edit) : QValidator(&edit), m_Edit(edit) {}
    State validate(QString& text, int& cursor) const override
    {
        m_Edit.FilterEdit(text, cursor);
        return Acceptable;
    }

private:
    CChEnEdit& m_Edit;
};

CChEnEdit::CChEnEdit(int controlId, QWidget* parent) : QLineEdit(parent), m_nControlId(controlId)
{
    setValidator(new InputFilter(*this));
    connect(this, &QLineEdit::textChanged, this, [this](const QString& text) { m_strBefore = text; });
}

int CChEnEdit::ByteLength(const QString& text)
{
    int bytes = 0;
    for (QChar c : text) bytes += IsDoubleByte(c) ? 2 : 1;
    return bytes;
}

bool CChEnEdit::Accepts(QChar c) const
{
    if (c.unicode() < 0x20 || c.unicode() == 0x7F) return false;  // no control characters in a name
    return m_bAllowDoubleByte || IsAscii(c);
}

void CChEnEdit::FilterEdit(QString& text, int& cursor) const
{
    if (m_bSetting) return;
    const QString& before = m_strBefore;
    // The edit replaced a middle run of the old text; what follows the cursor is the old tail.
    int tail = text.size() - cursor;
    if (tail < 0 || tail > before.size() || text.right(tail) != before.right(tail)) {
        tail = 0;
        while (tail < before.size() && tail < text.size() &&
               before[before.size() - 1 - tail] == text[text.size() - 1 - tail])
            ++tail;
    }
    int head = 0;
    const int headMax = std::min(text.size(), before.size()) - tail;
    while (head < headMax && before[head] == text[head]) ++head;
    const QString inserted = text.mid(head, text.size() - tail - head);
    if (inserted.isEmpty()) return;

    const QString kept = text.left(head) + text.right(tail);
    int room = m_nLimit > 0 ? m_nLimit - ByteLength(kept) : INT_MAX;
    QString taken;
    for (QChar c : inserted) {
        if (!Accepts(c)) continue;
        const int width = IsDoubleByte(c) ? 2 : 1;
        if (width > room) break;
        room -= width;
        taken += c;
    }
    if (taken == inserted) return;
    text = text.left(head) + taken + text.right(tail);
    cursor = head + taken.size();
}

void CChEnEdit::SetWindowText(const QString& text)
{
    m_bSetting = true;
    setText(text);
    m_bSetting = false;
}

void CChEnEdit::keyPressEvent(QKeyEvent* event)
{
    // A double-byte character starts at an even byte offset: an odd line gets a blank first.
    const QString typed = event->text();
    if (m_bAllowDoubleByte && typed.size() == 1 && IsDoubleByte(typed[0]) && typed[0].isPrint() &&
        ByteLength(text()) % 2 == 1)
        insert(QStringLiteral(" "));
    QLineEdit::keyPressEvent(event);
}

void CChEnEdit::focusOutEvent(QFocusEvent* event)
{
    QLineEdit::focusOutEvent(event);
    if (!m_bAllowDoubleByte) return;
    // Re-space what was pasted: each double-byte character after an odd run of single bytes.
    QString spaced;
    int singles = 0;
    for (QChar c : text()) {
        if (!IsDoubleByte(c)) {
            ++singles;
        } else {
            if (singles % 2 == 1) spaced += QLatin1Char(' ');
            singles = 0;
        }
        spaced += c;
    }
    if (spaced != text()) SetWindowText(spaced);
}
