#include <gtest/gtest.h>

#include <QWidget>

#include "controls/NumEdit.h"

namespace {

TEST(NumEditLookTest, AFieldTakesASheetOfItsOwnOnlyInAStyledWindow)
{
    QWidget page;
    QWidget dialog;
    dialog.setStyleSheet(QStringLiteral("QLineEdit { background: #15181C; color: #FFFFFF; }"));
    auto* plain = new CNumEdit(1, &page);
    auto* inDialog = new CNumEdit(2, &dialog);
    plain->ensurePolished();
    inDialog->ensurePolished();
    // The program's sheet keeps the page's field transparent; its colours come from its palette.
    EXPECT_TRUE(plain->styleSheet().isEmpty());
    EXPECT_EQ(plain->palette().color(QPalette::Base), QColor(Qt::transparent));
    // The dialog's field look would cover the field's own colours.
    EXPECT_TRUE(inDialog->styleSheet().contains(QStringLiteral("background: transparent")));
    inDialog->SetHighlight(true);
    EXPECT_TRUE(inDialog->styleSheet().contains(inDialog->palette().color(QPalette::Text).name()));
}

}  // namespace
