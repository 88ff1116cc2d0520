#include "res/ChannelTypeMenu.h"

#include <QCoreApplication>

#include "model/ProgramResources.h"

std::unique_ptr<QMenu> g_ChannelTypeMenu;

namespace {

// The menu's texts, by speaker type.
const TextPair kTypeTexts[25] = {
    {"NULL", "空"},
    {"Tweeter", "高频"}, {"Midrange", "中频"}, {"Woofer", "低频"},
    {"Midrange Tweeter", "中高频"}, {"Midrange Woofer", "中低频"}, {"Full", "全频"},
    {"Tweeter", "高频"}, {"Midrange", "中频"}, {"Woofer", "低频"},
    {"Midrange Tweeter", "中高频"}, {"Midrange Woofer", "中低频"}, {"Full", "全频"},
    {"Tweeter", "高频"}, {"Woofer", "低频"}, {"Full", "全频"},
    {"Tweeter", "高频"}, {"Woofer", "低频"}, {"Full", "全频"},
    {"Tweeter", "高频"}, {"Woofer", "低频"}, {"Full", "全频"},
    {"L-Subwoofer", "左超低"}, {"R-Subwoofer", "右超低"}, {"Subwoofer", "超低"},
};

// The popups and the types they hold; a sub-popup names its parent by index.
struct TypeGroup {
    TextPair title;
    int parent;  // -1: the top menu
    int firstType;
    int lastType;  // 0 for a popup that holds only popups
};
const TypeGroup kGroups[] = {
    {{"Front", "前置"}, -1, 0, 0},
    {{"Left", "左"}, 0, 1, 6},
    {{"Right", "右"}, 0, 7, 12},
    {{"Rear", "后置"}, -1, 0, 0},
    {{"Left", "左"}, 3, 13, 15},
    {{"Right", "右"}, 3, 16, 18},
    {{"Center", "中置"}, -1, 19, 21},
    {{"Subwoofer", "超低"}, -1, 22, 24},
};

void AddType(QMenu* menu, int type, bool chinese)
{
    QAction* action = menu->addAction(QString::fromUtf8(kTypeTexts[type].In(chinese)));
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
        popups[g] = parent->addMenu(QString::fromUtf8(group.title.In(chinese)));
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
