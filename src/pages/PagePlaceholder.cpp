/*
 * Fills a widget with the page colour, frames it and centres its name.
 */
#include "pages/PagePlaceholder.h"

#include <QPainter>
#include <QWidget>

#include "res/Fonts.h"
#include "res/UiResources.h"

void PaintPagePlaceholder(QWidget* page, const TextPair& name)
{
    QPainter p(page);
    p.fillRect(page->rect(), SkinColour::kPage);
    p.setPen(SkinColour::kBorder);
    // drawRect with a 1-pixel pen reaches one pixel beyond the rectangle's size.
    p.drawRect(page->rect().adjusted(0, 0, -1, -1));
    p.setFont(MakeFont(QStringLiteral("Arial"), 20));
    p.setPen(SkinColour::kTextGrey);
    p.drawText(page->rect(), Qt::AlignCenter, QString::fromUtf8(name.Text()));
}
