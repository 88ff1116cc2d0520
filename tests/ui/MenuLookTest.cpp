/*
 * Checks which windows take the shared menu style sheet when Qt polishes them and which stay
 * without it, and that a tool tip is painted in its button's colours. The sheet is expected on the
 * single windows while the application's own sheet stays empty. The tests call ensurePolished to
 * bring on the polish without showing a window; the tip has to be really shown and grabbed.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QMenu>
#include <QToolTip>
#include <QWidget>

#include <memory>

#include "controls/DropListWnd.h"
#include "controls/xSkinButton.h"
#include "dialogs/All_Link_Dlg.h"
#include "res/DialogStyle.h"
#include "res/UiResources.h"

namespace {

// The tip's class is private to Qt, so it is looked up by class name. A hidden tip does not count,
// and null means none is shown.
QWidget* ShownTip()
{
    for (QWidget* window : QApplication::topLevelWidgets())
        if (window->inherits("QTipLabel") && window->isVisible()) return window;
    return nullptr;
}

TEST(MenuLookTest, DialogsMenusAndTipsTakeTheLookTheMainWindowAndDropListsGoWithout)
{
    EXPECT_TRUE(qApp->styleSheet().isEmpty());
    QWidget main(nullptr, Qt::Window | Qt::FramelessWindowHint);
    // Qt's own edit menu as much as ours.
    QLineEdit edit(&main);
    // The caller owns this menu, while the submenu below belongs to its parent menu.
    std::unique_ptr<QMenu> standard(edit.createStandardContextMenu());
    QMenu ours(&main);
    QMenu* submenu = ours.addMenu(QStringLiteral("sub"));
    CDropListWnd dropList(&main);
    QDialog dialog(&main);
    for (QWidget* window : std::initializer_list<QWidget*>{standard.get(), &ours, submenu, &dialog}) {
        window->ensurePolished();
        EXPECT_EQ(window->styleSheet(), MenuStyleSheet()) << window->metaObject()->className();
    }
    for (QWidget* window : std::initializer_list<QWidget*>{&main, &edit, &dropList}) {
        window->ensurePolished();
        EXPECT_TRUE(window->styleSheet().isEmpty()) << window->metaObject()->className();
    }
}

TEST(MenuLookTest, AWindowWithASheetOfItsOwnKeepsItAndItsFonts)
{
    // Set again at polish, the sheet would take the dialog's font from its plain child widgets.
    CAll_Link_Dlg dialog;
    const QString own = dialog.styleSheet();
    ASSERT_TRUE(own.startsWith(MenuStyleSheet()));
    dialog.ensurePolished();
    EXPECT_EQ(dialog.styleSheet(), own);
    for (QWidget* child : dialog.findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        // Comparing the meta object picks plain QWidget children and passes over classes such as
        // QLabel, which have their own.
        if (child->metaObject() == &QWidget::staticMetaObject) {
            EXPECT_EQ(child->font(), dialog.font());
        }
    }
}

TEST(MenuLookTest, ATipTakesTheColoursItsButtonGivesIt)
{
    QWidget main(nullptr, Qt::Window | Qt::FramelessWindowHint);
    main.resize(200, 100);
    auto* button = new CxSkinButton(1, CxSkinButton::BS_PUSHBUTTON, &main);
    button->setGeometry(10, 10, 80, 30);
    button->SetToolTipText(QStringLiteral("tip"));
    button->SetToolTipColors(Qt::white, QColor(0x12, 0x34, 0x56));
    main.show();
    QToolTip::showText(button->mapToGlobal(QPoint(5, 5)), QStringLiteral("tip"), button);
    QWidget* tip = ShownTip();
    ASSERT_NE(tip, nullptr);
    const QImage face = tip->grab().toImage();
    // Sampled near the top edge, away from the text, where the second colour given to the button
    // should fill the face.
    EXPECT_EQ(face.pixelColor(face.width() / 2, 2), QColor(0x12, 0x34, 0x56));
    QToolTip::hideText();
}

}  // namespace
