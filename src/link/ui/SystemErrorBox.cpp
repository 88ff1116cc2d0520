/*
 * Blocks in a modal error box; the caption is read as UTF-8, the text in the local 8-bit encoding.
 */
#include "link/ui/SystemErrorBox.h"

#include <QMessageBox>

void CSystemErrorBox::ShowSystemError(const std::string& caption, const std::string& text)
{
    QMessageBox box(QMessageBox::Critical, QString::fromStdString(caption), QString::fromLocal8Bit(text.c_str()),
                    QMessageBox::Ok, m_pOwner);
    box.exec();
}
