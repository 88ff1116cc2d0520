/*
 * Checks the popup menu from which a channel type is chosen. Collect flattens the menu tree into
 * paths with ids, and the first test compares that list with the expected place of selected types
 * in both languages. The second test checks that loading again replaces the shared global menu.
 */
#include <gtest/gtest.h>

#include "res/ChannelTypeMenu.h"

namespace {

struct Entry {
    QString path;
    int id;
};

// Every item as "popup/popup/text" with its id, in menu order.
void Collect(const QMenu* menu, const QString& prefix, std::vector<Entry>* out)
{
    // A popup adds no entry of its own, only its name as a prefix to the items inside it, so the
    // list holds the selectable items in the order a reader meets them.
    for (QAction* a : menu->actions()) {
        if (a->menu())
            Collect(a->menu(), prefix + a->text() + "/", out);
        else
            out->push_back({prefix + a->text(), a->data().toInt()});
    }
}

TEST(ChannelTypeMenuTest, TypesSitInTheirPopupsInBothLanguages)
{
    struct Case {
        bool chinese;
        int type;
        const char* path;
    };
    const Case kCases[] = {
        {false, 0, "NULL"},
        {false, 1, "Front/Left/Tweeter"},
        {false, 6, "Front/Left/Full"},
        {false, 7, "Front/Right/Tweeter"},
        {false, 11, "Front/Right/Midrange Woofer"},
        {false, 13, "Rear/Left/Tweeter"},
        {false, 18, "Rear/Right/Full"},
        {false, 19, "Center/Tweeter"},
        {false, 21, "Center/Full"},
        {false, 22, "Subwoofer/L-Subwoofer"},
        {false, 24, "Subwoofer/Subwoofer"},
        {true, 0, "空"},
        {true, 4, "前置/左/中高频"},
        {true, 10, "前置/右/中高频"},
        {true, 14, "后置/左/低频"},
        {true, 20, "中置/低频"},
        {true, 23, "超低/右超低"},
        {true, 24, "超低/超低"},
    };
    for (bool chinese : {false, true}) {
        std::vector<Entry> entries;
        Collect(BuildChannelTypeMenu(chinese).get(), "", &entries);
        // Stops the test on a wrong count, since the cases below index the list by type up to 24.
        ASSERT_EQ(entries.size(), 25u);
        // Ids run without gaps in menu order, so an item's position is its type and its id is the
        // base plus that type.
        for (size_t k = 0; k < entries.size(); ++k) EXPECT_EQ(entries[k].id, ID_SPEAKER_TYPE_BASE + int(k));
        for (const Case& c : kCases) {
            if (c.chinese == chinese) {
                EXPECT_EQ(entries[c.type].path, QString::fromUtf8(c.path)) << c.type;
            }
        }
    }
}

TEST(ChannelTypeMenuTest, LoadingReplacesTheSharedMenu)
{
    LoadChannelTypeMenu(true);
    ASSERT_TRUE(g_ChannelTypeMenu);
    EXPECT_EQ(g_ChannelTypeMenu->actions().first()->text(), QString::fromUtf8("空"));
    // The second load must take effect on the global pointer itself, because the texts are fixed
    // when the menu is built.
    LoadChannelTypeMenu(false);
    EXPECT_EQ(g_ChannelTypeMenu->actions().first()->text(), "NULL");
}

}  // namespace
