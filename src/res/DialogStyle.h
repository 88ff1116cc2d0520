#pragma once
// The look of the program's own dialogs (message box, questions, name dialog): the console's
// panel colour, white text, and push buttons and edits in the skins' bevel and accent.

#include <QString>

QString DialogStyleSheet();
