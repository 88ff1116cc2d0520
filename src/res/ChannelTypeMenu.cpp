#include "res/ChannelTypeMenu.h"

#include <QCoreApplication>

#include "model/ProgramResources.h"
#include "model/SpeakerTypeTexts.h"

std::unique_ptr<QMenu> g_ChannelTypeMenu;

namespace {

// The popups and the types they hold; a sub-popup names its parent by index.
struct TypeGroup {
    SpeakerSubmenu title;
    int parent;  // -1: the top menu
    int firstType;
    int lastType;  // 0 for a popup that holds only popups
};
const TypeGroup kGroups[] = {
    {SPK_MENU_FRONT, -1, 0, 0},    {SPK_MENU_LEFT, 0, 1, 6},         {SPK_MENU_RIGHT, 0, 7, 12},
    {SPK_MENU_REAR, -1, 0, 0},     {SPK_MENU_LEFT, 3, 13, 15},       {SPK_MENU_RIGHT, 3, 16, 18},
    {SPK_MENU_CENTER, -1, 19, 21}, {SPK_MENU_SUBWOOFER, -1, 22, 24},
};

void AddType(QMenu* menu, int type, bool chinese)
{
    QAction* action = menu->addAction(QString::fromUtf8(SpeakerTypeText(type)->In(chinese)));
    action->setData(ID_SPEAKER_TYPE_BASE + type);
}

}  // namespace

std::unique_ptr<QMenu> BuildChannelTypeMenu(bool chinese)
{
    auto menu = std::make_unique<QMenu>();
    AddType(menu.get(), 0, chinese);
    QMenu* popups[std::size(kGroups)] = {};
    for (size_t g = 0; g < std::size(kGroups); ++g) {
        const TypeGroup& group = kGroups[g];
        QMenu* parent = group.parent < 0 ? menu.get() : popups[group.parent];
        popups[g] = parent->addMenu(QString::fromUtf8(kSpeakerSubmenuTexts[group.title].In(chinese)));
        for (int type = group.firstType; group.lastType && type <= group.lastType; ++type)
            AddType(popups[g], type, chinese);
    }
    return menu;
}

void LoadChannelTypeMenu(bool chinese)
{
    static bool releaseRegistered = false;
    if (!releaseRegistered) {
        // The menu is a widget: it must go before the application does.
        qAddPostRoutine([] { g_ChannelTypeMenu.reset(); });
        releaseRegistered = true;
    }
    g_ChannelTypeMenu = BuildChannelTypeMenu(chinese);
}
