#pragma once
// Until a page's own controls are in place it shows its name on the page colours, at the size
// the view gives it.

#include "model/TextPair.h"

class QWidget;

void PaintPagePlaceholder(QWidget* page, const TextPair& name);
