/*
 * Gives the program's dialogs their common look: a style sheet, a font and the window set-up.
 * SetUpDialog applies the flags, the size and the sheet but not the font, which a dialog has to
 * take from DialogFont itself.
 */
#include "res/DialogStyle.h"

#include <QDialog>

#include "res/Fonts.h"
#include "res/UiResources.h"

// Where two rules of equal weight match, the later one wins. A button held down is usually hovered
// too, so :pressed has to stay after :hover.
QString DialogStyleSheet()
{
    // The menus' look first, as every window but the main one has it (MenuLook).
    return MenuStyleSheet() +
           QStringLiteral(
               "QDialog { background: #262B31; }"
               "QLabel { color: #FFFFFF; }"
               "QPushButton { color: #FFFFFF; background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 #30363E, "
               "stop:1 "
               "#24282E);"
               "  border: 1px solid #3A414B; border-radius: 3px; }"
               "QPushButton:hover { background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 #3B434D, stop:1 "
               "#2D333A);"
               "  border-color: #5A656F; }"
               "QPushButton:pressed { background: #171A1E; border-color: #27C3F3; color: #27C3F3; }"
               "QPushButton:default { border-color: #27C3F3; }"
               "QLineEdit { color: #FFFFFF; background: #15181C; border: 1px solid #3A414B; border-radius: 3px;"
               "  padding: 0 4px; selection-background-color: #27C3F3; selection-color: #15181C; }"
               "QLineEdit:focus { border-color: #27C3F3; }"
               "QRadioButton { color: #FFFFFF; spacing: 6px; }"
               "QRadioButton::indicator { width: 12px; height: 12px; border: 1px solid #5A656F; border-radius: 7px;"
               "  background: #15181C; }"
               "QRadioButton::indicator:hover { border-color: #27C3F3; }"
               "QRadioButton::indicator:checked { border-color: #27C3F3; background: qradialgradient(cx:0.5, cy:0.5, "
               "radius:0.5, fx:0.5, fy:0.5, stop:0 #27C3F3, stop:0.5 #27C3F3, stop:0.6 #15181C, stop:1 #15181C); }");
}

QFont DialogFont()
{
    // The positive 16 is a cell height, so the pixel size set on the font is 16 divided by the
    // family's measured ratio.
    return MakeFont(QStringLiteral("Arial"), 16);
}

void SetUpDialog(QDialog& dialog, QSize size)
{
    // This replaces the dialog's flags as a whole, and Qt hides a visible window when they change,
    // so it belongs before the dialog is shown.
    dialog.setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint);
    dialog.setFixedSize(size);
    dialog.setStyleSheet(DialogStyleSheet());
}
