#pragma once
// What the program's own dialogs (message box, questions, name and link dialogs) share: a fixed
// size, the console's panel colour with white text, push buttons, edits and radio buttons in the
// skins' bevel and accent, Arial 9, and the common button texts.

#include <QFont>
#include <QSize>
#include <QString>

#include "model/TextPair.h"

class QDialog;

inline constexpr TextPair g_TextOk{"OK", "确定"};
inline constexpr TextPair g_TextCancel{"Cancel", "取消"};
inline constexpr TextPair g_TextYes{"YES", "是"};
inline constexpr TextPair g_TextNo{"NO", "否"};

// Begins with MenuStyleSheet: a window with a sheet of its own is given no other.
QString DialogStyleSheet();
QFont DialogFont();
// A fixed-size dialog with a caption and a close box, in the program's look.
void SetUpDialog(QDialog& dialog, QSize size);

// The pair's text in the present language.
inline QString TextOf(const TextPair& pair)
{
    return QString::fromUtf8(pair.Text());
}
