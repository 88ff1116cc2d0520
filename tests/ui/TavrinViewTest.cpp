/*
 * Runs the main view inside the shared program fixture and checks what a user or a worker thread
 * can set off in it: page and language changes, menus, dragging, help and version boxes, stored
 * settings, and link and model messages. A test calls Start first, then clicks controls, calls
 * commands or posts messages, and reads the result from widgets, globals and the calls recorded by
 * the fixture's services. Posted messages act only when the event loop runs, so processEvents has
 * to stand between a post and the checks of its effect.
 */
#include <QAction>
#include <QDir>
#include <QFile>
#include <QMenu>
#include <QTest>
#include <QTimer>

#include <thread>

#include "ShellTestSupport.h"
#include "app/VersionDlg.h"
#include "controls/BitButton.h"
#include "controls/ShellOpen.h"
#include "controls/Show_Link.h"
#include "controls/TransparentStatic.h"
#include "controls/XPButton.h"
#include "model/KTV_Data.h"
#include "model/ModeFile.h"
#include "model/NameFields.h"
#include "pages/OutputPageLayout.h"
#include "res/MainViewFaces.h"
#include "res/SkinStore.h"

namespace {

using TavrinViewTest = ProgramFixture;

// Keeps the menu's order, so comparing the lists checks the order too. A separator would show up
// as an empty text.
QStringList MenuTexts(const QMenu* menu)
{
    QStringList texts;
    for (const QAction* action : menu->actions()) texts << action->text();
    return texts;
}

// Finds an item by the command id kept in its data, which works in either language. The result is
// null when no item has the id; an item without data counts as id 0.
QAction* MenuAction(const QMenu* menu, int id)
{
    for (QAction* action : menu->actions())
        if (action->data().toInt() == id) return action;
    return nullptr;
}

TEST_F(TavrinViewTest, PageButtonsAndEditAllSwitchPages)
{
    ASSERT_TRUE(Start());
    CTavrinView& view = View();
    // The program starts on the output page, which is page 1.
    EXPECT_TRUE(view.Button(IDC_PAGE_OUTPUT)->GetCheck());

    view.Button(IDC_PAGE_INPUT)->click();
    EXPECT_EQ(g_CurrentPage, 0);
    EXPECT_TRUE(view.InputPage().isVisible());
    EXPECT_FALSE(view.OutputPage().isVisible());
    EXPECT_FALSE(view.Button(IDC_PAGE_OUTPUT)->GetCheck());
    EXPECT_TRUE(view.Button(IDC_PAGE_INPUT)->GetCheck());

    view.Button(IDC_PAGE_OUTPUT)->click();
    EXPECT_EQ(g_CurrentPage, 1);
    // The request goes through the view's message port, so the page changes during processEvents
    // and not in this call.
    ASSERT_TRUE(PostMessage(view.Port(), WM_SHOW_EDIT_ALL, 0, 0));
    QCoreApplication::processEvents();
    EXPECT_EQ(g_CurrentPage, 2);
    EXPECT_TRUE(view.LevelPage().isVisible());
    EXPECT_FALSE(view.OutputPage().isVisible());
    EXPECT_FALSE(view.InputPage().isVisible());

    // Pages are numbered 0 to 2; a number outside that range is ignored and the current page
    // stays.
    view.ShowPage(7, 1);  // no such page
    EXPECT_EQ(g_CurrentPage, 2);
}

// Clicked as a user would: every page is reached from every other, the level page first through
// the output page's own button, and only the current page's button is lit.
TEST_F(TavrinViewTest, ThePageButtonsInTheTitleStripLeadFromEveryPageToEveryOther)
{
    ASSERT_TRUE(Start({"--lang", "zh"}));
    CTavrinView& view = View();
    // Indexed by page number, as is the list of pages below. Both must keep the same order,
    // because expectOn walks them with one index.
    const int buttonOf[CTavrinView::kPageCount] = {IDC_PAGE_INPUT, IDC_PAGE_OUTPUT, IDC_PAGE_LEVEL};
    QWidget* pages[CTavrinView::kPageCount] = {&view.InputPage(), &view.OutputPage(), &view.LevelPage()};
    // Marks the right end of the room for the page buttons: each must end left of this button and
    // above the tab control.
    const QRect settings = view.Control(IDC_SETTINGS_MENU)->geometry();
    // Checks all three pages after every step, so a button left lit or a page left visible by an
    // earlier step is found at once, not just a missing new one.
    const auto expectOn = [&](int page) {
        EXPECT_EQ(g_CurrentPage, page);
        for (int p = 0; p < CTavrinView::kPageCount; ++p) {
            CBitButton* button = view.Button(buttonOf[p]);
            EXPECT_TRUE(button->isVisible()) << "button of page " << p << " on page " << page;
            EXPECT_EQ(button->GetCheck(), p == page) << "button of page " << p << " on page " << page;
            EXPECT_EQ(pages[p]->isVisible(), p == page) << "page " << p << " on page " << page;
            EXPECT_LT(button->geometry().right(), settings.left()) << p;
            EXPECT_LT(button->geometry().bottom(), view.Control(IDC_TAB)->geometry().top()) << p;
        }
    };
    const auto click = [&](int page) {
        QTest::mouseClick(view.Control(buttonOf[page]), Qt::LeftButton);
        // Lets anything the click has posted take effect before the state is checked.
        QCoreApplication::processEvents();
        expectOn(page);
    };
    expectOn(1);
    EXPECT_EQ(view.Button(IDC_PAGE_LEVEL)->CurrentImageId(), 4316u);  // Chinese faces
    QTest::mouseClick(view.OutputPage().Control(OutputPageIds::IDC_LEVEL_PAGE), Qt::LeftButton);
    QCoreApplication::processEvents();
    expectOn(2);
    click(1);  // back from the level page
    click(0);  // the input page from the output page
    click(2);
    click(0);  // and from the level page
    click(1);
    QTest::mouseClick(view.Control(IDC_PAGE_OUTPUT), Qt::LeftButton);  // the current page's: nothing
    expectOn(1);
}

// The view keeps only the parts of its background around the tab control, which covers the rest;
// what shows is the background image all the same.
TEST_F(TavrinViewTest, TheBackgroundShowsAroundTheTabControl)
{
    ASSERT_TRUE(Start());
    ASSERT_TRUE(FinishStart());
    // Both images are brought to RGB32, so a difference in alpha cannot disturb the comparison of
    // colours.
    const QImage background =
        SkinStore::Instance().Draw(MainViewFaces::kBackground).convertToFormat(QImage::Format_RGB32);
    const QImage shot = View().grab().toImage().convertToFormat(QImage::Format_RGB32);
    const QRect tab = View().TabCtrl().geometry();
    ASSERT_EQ(shot.size(), background.size());
    // The title strip left of its buttons, the margins on each side and below the tab control.
    for (const QPoint at : {QPoint(15, 12), QPoint(400, 20), QPoint(tab.left() - 3, 300), QPoint(tab.right() + 3, 300),
                            QPoint(600, tab.bottom() + 4)})
        EXPECT_EQ(shot.pixelColor(at), background.pixelColor(at)) << at.x() << "," << at.y();
    // The same point is given in the coordinates of each image. With the tab control at (10, 60),
    // the view's point (600, 350) would be (590, 290) in the control's own picture.
    EXPECT_EQ(shot.pixelColor(tab.center()),
              View().TabCtrl().grab().toImage().pixelColor(tab.center() - tab.topLeft()));
}

TEST_F(TavrinViewTest, LanguageButtonReappliesEveryText)
{
    ASSERT_TRUE(Start());
    CTavrinView& view = View();
    // Set by hand, without a device. The flag decides at each language switch which link text and
    // connect image appear and whether the name box is written again.
    g_bOnline = 1;
    view.Button(IDC_NAME_BOX)->setText("Custom");
    EXPECT_EQ(MenuTexts(view.SettingsMenu()), QStringList({"Firmware Update", "Help(&F)", "About(&A)"}));
    EXPECT_EQ(view.Button(IDC_LANGUAGE)->CurrentImageId(), 847u);

    QTest::mouseClick(view.Control(IDC_LANGUAGE), Qt::LeftButton);
    EXPECT_EQ(g_bChinese, 1);
    EXPECT_EQ(MenuTexts(view.SettingsMenu()), QStringList({"固件更新", "帮助(&F)", "关于(&A)..."}));
    EXPECT_EQ(MenuAction(view.PresetMenu(), ID_LOAD_PC_FILE)->text(), QString("加载 电脑上场景文件(&O)"));
    EXPECT_EQ(view.LinkStateText()->text(), QString("已连接设备"));
    EXPECT_EQ(view.Button(IDC_NAME_BOX)->text(), QString("自定义"));
    EXPECT_EQ(view.Button(IDC_PAGE_OUTPUT)->CurrentImageId(), 4312u);  // checked: the pressed face
    EXPECT_EQ(view.Button(IDC_PAGE_LEVEL)->CurrentImageId(), 4316u);
    EXPECT_EQ(view.Button(IDC_INPUT_2)->CurrentImageId(), 8132u);
    EXPECT_EQ(view.XPButton(IDC_SETTINGS_MENU)->WantedImageId(), 8702u);
    EXPECT_EQ(view.XPButton(IDC_CONNECT)->WantedImageId(), 8741u);
    // Six image ids are compared in order. The first, 8741, is also the one the view's own connect
    // button asks for in this state.
    const unsigned cnConnect[6] = {8741, 8750, 8750, 8751, 8740, 8740};
    EXPECT_TRUE(std::equal(cnConnect, cnConnect + 6, view.OutputPage().ConnectButtonBitmaps()));
    EXPECT_EQ(view.Button(IDC_LANGUAGE)->CurrentImageId(), 846u);

    // The way back is made offline on purpose, so it does not simply mirror the first switch: the
    // connect button ends on 8753 and the link text tells of no device.
    g_bOnline = 0;
    QTest::mouseClick(view.Control(IDC_LANGUAGE), Qt::LeftButton);
    EXPECT_EQ(g_bChinese, 0);
    EXPECT_EQ(MenuTexts(view.SettingsMenu()), QStringList({"Firmware Update", "Help(&F)", "About(&A)"}));
    EXPECT_EQ(view.LinkStateText()->text(), QString("Not connected devices"));
    EXPECT_EQ(view.Button(IDC_NAME_BOX)->text(), QString("自定义"));  // offline: the name stays
    EXPECT_EQ(view.Button(IDC_PAGE_OUTPUT)->CurrentImageId(), 4302u);
    EXPECT_EQ(view.XPButton(IDC_CONNECT)->WantedImageId(), 8753u);
    EXPECT_EQ(view.Button(IDC_LANGUAGE)->CurrentImageId(), 847u);
}

TEST_F(TavrinViewTest, ModeButtonsAreSwitchedOnAndOffByTheView)
{
    ASSERT_TRUE(Start());
    CTavrinView& view = View();
    // The unary plus turns each id into a plain integer like IDC_MODE_0 + 3, because a braced list
    // in a range-based for needs one element type.
    for (int id : {+IDC_CONNECT, +IDC_PRESET_MENU, +IDC_SETTINGS_MENU, +IDC_SYSTEM_DLG, +IDC_REPORT, IDC_MODE_0 + 3})
        EXPECT_NE(view.XPButton(id), nullptr) << id;
    EXPECT_FALSE(view.XPButton(IDC_MODE_0)->IsOn());  // the first update switches the current mode off
    view.PresetOps().SelectMode(2);
    EXPECT_FALSE(view.XPButton(IDC_MODE_0)->IsOn());
    EXPECT_TRUE(view.XPButton(IDC_MODE_0 + 2)->IsOn());
    view.XPButton(IDC_MODE_0 + 1)->click();  // a new mode: the old one goes off, the new one is not lit
    EXPECT_EQ(g_ModeTable[kModeCurrent], 1);
    EXPECT_FALSE(view.XPButton(IDC_MODE_0 + 2)->IsOn());
}

TEST_F(TavrinViewTest, TheLinkStateIsAHiddenIndicatorThatBlinksUntilLinked)
{
    ASSERT_TRUE(Start());
    CTavrinView& view = View();
    // The cast shows that the control behind this id is the blinking kind and not a plain text.
    // Though hidden, it still has to keep its text and its blinking up to date.
    CShow_Link* link = dynamic_cast<CShow_Link*>(view.Control(IDC_LINK_STATE));
    ASSERT_NE(link, nullptr);
    EXPECT_EQ(link, view.LinkStateText());
    EXPECT_FALSE(link->isVisible());
    EXPECT_TRUE(link->IsBlinking());
    EXPECT_EQ(link->text(), QString("Not connected devices"));
    view.ShowLinkState(1);
    EXPECT_FALSE(link->IsBlinking());
    EXPECT_EQ(link->text(), QString("Connected device"));
    view.ShowLinkState(0);
    EXPECT_TRUE(link->IsBlinking());
}

TEST_F(TavrinViewTest, EnterAndEscapeCloseNothing)
{
    ASSERT_TRUE(Start());
    CTavrinView& view = View();
    // With the focus on the exit button, a Return or Enter that pressed the focused control would
    // begin to close the program. The count of questions asked must therefore stay at 0 as well.
    view.Control(IDC_EXIT)->setFocus();
    for (Qt::Key key : {Qt::Key_Return, Qt::Key_Enter, Qt::Key_Tab, Qt::Key_Escape}) {
        // Each key goes to the widget that has the focus at that moment, since Tab may have moved
        // it. When no widget has it, the view gets the key.
        QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : &view, key);
        QCoreApplication::processEvents();
        EXPECT_TRUE(Frame().isVisible()) << key;
    }
    EXPECT_EQ(m_pQuestion->asked, 0);
    EXPECT_EQ(QApplication::focusWidget(), &view);  // Escape puts the focus on the view
}

TEST_F(TavrinViewTest, DraggingTheBackgroundMovesTheWindow)
{
    ASSERT_TRUE(Start());
    CTavrinView& view = View();
    const QPoint press(300, 300);
    // The press is sent to the view itself, so a control lying at that point does not take it.
    QTest::mousePress(&view, Qt::LeftButton, {}, press);
    if (!view.IsDragging()) GTEST_SKIP() << "the window system moves the window itself";
    // The pointer moves 50 right and 40 down, and the window must follow by the same amount, from
    // (0, 0) to (50, 40), without changing its size.
    QTest::mouseMove(&view, press + QPoint(50, 40));
    EXPECT_EQ(Frame().pos(), QPoint(50, 40));
    EXPECT_EQ(Frame().size(), QSize(1204, 672));
    // The release is given at the first point again because the window has moved along under the
    // pointer: (300, 300) in the moved view is (350, 340) on the screen, where the move ended.
    QTest::mouseRelease(&view, Qt::LeftButton, {}, press);
    EXPECT_EQ(view.IsDragging(), 0);
}

TEST_F(TavrinViewTest, HelpOpensTheFileOfTheLanguageOrSaysItIsMissing)
{
    ASSERT_TRUE(Start());
    EXPECT_EQ(g_HelpPathEn, QDir::currentPath() + "/EN_Help.chm");
    EXPECT_EQ(g_HelpPathCn, QDir::currentPath() + "/CH_Help.chm");
    std::vector<QUrl> opened;
    // Takes the place of the system's opener, notes each address and reports success, so no help
    // program starts. It refers to the local list and must not be called after this test.
    SetShellOpener([&opened](const QUrl& url) {
        opened.push_back(url);
        return true;
    });
    // The process id in the name keeps test runs at the same time out of each other's folder. The
    // folder starts without help files, which the first two requests rely on.
    const QString folder = QDir::tempPath() + "/sorv-help-" + QString::number(QCoreApplication::applicationPid());
    QDir().mkpath(folder);
    g_HelpPathEn = folder + "/EN_Help.chm";
    g_HelpPathCn = folder + "/CH_Help.chm";
    {
        BoxRecorder boxes;
        // The command is reached in two ways, through the menu item and by a direct call. The
        // language changes in between, so each box shows texts of its own.
        MenuAction(View().SettingsMenu(), ID_HELP)->trigger();
        g_bChinese = 1;
        View().OnCommand(ID_HELP);
        EXPECT_EQ(boxes.texts, std::vector<QString>({"Not find help file!", "没有发现帮助文件!"}));
        // The help command's own caption, not the program's title the forwarded boxes have.
        EXPECT_EQ(boxes.captions, std::vector<QString>({"Help", "帮助"}));
        EXPECT_TRUE(opened.empty());

        // An empty file is enough to count as found. The opener must then be called once, and the
        // number of boxes must stay at two.
        QFile file(g_HelpPathCn);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.close();
        View().OnCommand(ID_HELP);
        ASSERT_EQ(opened.size(), 1u);
        EXPECT_EQ(opened[0], QUrl::fromLocalFile(g_HelpPathCn));
        EXPECT_EQ(boxes.texts.size(), 2u);
    }
    // Removed before the list that the opener refers to goes out of scope.
    SetShellOpener(nullptr);
    QDir(folder).removeRecursively();
}

TEST_F(TavrinViewTest, AboutOpensTheVersionBoxWithTheDeviceVersion)
{
    ASSERT_TRUE(Start());
    // The literal holds 13 bytes, its 11 characters and two zeros, so kDeviceVersionSize must not
    // be larger than that.
    std::memcpy(g_DeviceVersion, "KRQV-TB1.00\0", kDeviceVersionSize);
    QString device, software;
    // The trigger below does not return while the modal box is open. A timer of zero delay fires
    // inside the box's own event loop, copies the two lines out and closes the box; without accept
    // the test would hang.
    QTimer::singleShot(0, [&] {
        auto* box = dynamic_cast<CVersionDlg*>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        device = box->DeviceLine()->WindowText();
        software = box->SoftwareLine()->WindowText();
        box->accept();
    });
    MenuAction(View().SettingsMenu(), ID_DEVICE_ABOUT)->trigger();
    EXPECT_EQ(device, QString("Device version KRQV-TB1.00"));
    EXPECT_EQ(software, QString("Software version JRQV-TB1.00"));
    EXPECT_TRUE(Frame().isVisible());
}

TEST_F(TavrinViewTest, SettingsMenuAndHiddenButtonsReachTheirServices)
{
    ASSERT_TRUE(Start());
    CTavrinView& view = View();
    MenuAction(view.SettingsMenu(), ID_FIRMWARE_UPDATE)->trigger();
    view.XPButton(IDC_CONNECT)->click();
    view.OnCommand(ID_LINK_USB);
    // Device commands form a range that ends with ID_LINK_DEVICE_LAST. The USB command and this
    // one make the two calls counted below, and the id past the end adds none.
    view.OnCommand(ID_LINK_DEVICE_FIRST + 3);
    view.OnCommand(ID_LINK_DEVICE_LAST + 1);  // not a link command
    EXPECT_EQ(m_pServices->Count("OnFirmwareUpdate"), 1);
    EXPECT_EQ(m_pServices->Count("ToggleConnection"), 1);
    EXPECT_EQ(m_pServices->Count("OnLinkCommand"), 2);

    // An input button selects its input only when it is not the selected one already.
    g_InputSettings[kInputSelected] = 1;
    view.Button(IDC_INPUT_1)->click();
    EXPECT_EQ(g_InputSettings[kInputSelected], 1);
    view.Button(IDC_INPUT_3)->click();
    EXPECT_EQ(g_InputSettings[kInputSelected], 3);
    EXPECT_TRUE(view.Button(IDC_INPUT_3)->GetCheck());
    EXPECT_FALSE(view.Button(IDC_INPUT_1)->GetCheck());

    // The preset menu greys the items that need a device while none is linked.
    view.OnPresetMenuButton();
    EXPECT_FALSE(MenuAction(view.PresetMenu(), ID_LOAD_MACHINE_PRESET)->isEnabled());
    EXPECT_TRUE(MenuAction(view.PresetMenu(), ID_LOAD_PC_FILE)->isEnabled());
    EXPECT_TRUE(MenuAction(view.PresetMenu(), ID_SAVE_PC_FILE)->isEnabled());
    // OnPresetMenuButton returns while the menu is still up, so the test has to close it.
    view.PresetMenu()->hide();
}

TEST_F(TavrinViewTest, LineSettingIsReadOrCreated)
{
    const QString key = QString::fromUtf8(g_RegLineSet.key), name = QString::fromUtf8(g_RegLineSet.lineSet);
    struct Case {
        const char* stored;
        int lineSet;
    };
    // A null entry means that nothing is stored: the setting then becomes 1 and is written back as
    // "1". Text that is no number, and empty text, count as 0, but the stored text itself is left
    // as it was.
    const Case cases[] = {{nullptr, 1}, {"0", 0}, {"7", 7}, {"abc", 0}, {"", 0}};
    for (const Case& c : cases) {
        // The setting is read during Start, so each row needs a program that has not started yet.
        // The fixture is renewed by hand, and the last round is left for the framework's own
        // TearDown.
        TearDown();
        SetUp();
        if (c.stored) Settings().WriteString(key, name, c.stored);
        ASSERT_TRUE(Start());
        EXPECT_EQ(g_LineSet, c.lineSet) << (c.stored ? c.stored : "missing");
        // The fallback "none" matches no row, so a value that was not written back cannot pass by
        // accident.
        EXPECT_EQ(Settings().ReadString(key, name, "none"), QString(c.stored ? c.stored : "1"));
    }
    g_LineSet = 3;
    View().WriteLineSetting();
    EXPECT_EQ(Settings().ReadString(key, name), QString("3"));
}

TEST_F(TavrinViewTest, EveryLinkMessageReachesItsHandlerOnTheUserInterfaceThread)
{
    ASSERT_TRUE(Start());
    ASSERT_TRUE(FinishStart());
    QCoreApplication::processEvents();
    // Starting up may call services too. Those calls are let through and then cleared, so the list
    // holds just what the messages below cause.
    m_pServices->calls.clear();
    struct Case {
        unsigned message;
        const char* handler;
    };
    const Case cases[] = {
        {WM_TRANSFER_DONE, "OnTransferDone"},     {WM_FIRMWARE_DONE, "OnFirmwareDone"},
        {WM_FIRMWARE_FAILED, "OnFirmwareFailed"}, {WM_WIFI_DEFAULTS_DONE, "OnWifiDefaultsDone"},
        {WM_LINK_RETRY, "OnLinkRetry"},           {WM_NET_CONNECTED, "OnNetConnected"},
        {WM_NET_REACHABLE, "OnNetReachable"},     {WM_NET_DATA, "OnNetData"},
        {WM_LINK_FAILED, "OnLinkFailed"},         {WM_NEED_FIRMWARE, "OnNeedFirmware"},
        {WM_VERSION_READ, "CheckDeviceVersion"},  {WM_AUTO_CONNECT, "OnAutoConnect"},
        {WM_USB_REOPEN, "OnUsbReopen"},           {WM_DEVICECHANGE, "OnDeviceChange"},
    };
    std::thread link([&] {
        for (const Case& c : cases) g_pLinkNotifyWnd->PostLinkMessage(c.message, 0, 0);
        // Posted last and handled by nobody: a call recorded for it would make the list one longer
        // than the table.
        g_pLinkNotifyWnd->PostLinkMessage(WM_IGNORED_NOTIFY, 0, 0);
    });
    // After the join all messages are queued but none has been handled, as this thread has run no
    // events. The handlers then run here, in the order of posting, which the comparison by index
    // relies on.
    link.join();
    QCoreApplication::processEvents();
    ASSERT_EQ(m_pServices->calls.size(), std::size(cases));
    for (size_t k = 0; k < std::size(cases); ++k) EXPECT_EQ(m_pServices->calls[k], cases[k].handler);

    // The status handler runs and lets the parser post the next one.
    g_bDeviceStatusQueued = 1;
    for (int k = 0; k < 5; ++k) g_pLinkNotifyWnd->PostLinkMessage(WM_DEVICE_STATUS, 0, 16);
    QCoreApplication::processEvents();
    EXPECT_EQ(g_bDeviceStatusQueued, 0);

    // The one sent message: the worker waits for the handler, which queues the live name.
    g_DeviceSettings[kDevAltInputLook] = 1;
    std::thread sender([&] { g_pLinkNotifyWnd->SendLinkMessage(WM_SYSTEM_TABLES_READ, 0, 0); });
    while (g_DeviceSettings[kDevAltInputLook] != 0) QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    // Joining before the handler has run would leave the two threads waiting for each other. The
    // loop above therefore keeps handling events until the handler has set the value back to 0.
    sender.join();
    // The command queue is read under the link lock, which a recursive mutex lets this thread take
    // again inside a call.
    std::lock_guard<std::recursive_mutex> lock(g_LinkLock);
    EXPECT_EQ(View().Command().GetCommandCount(), 1);
}

TEST_F(TavrinViewTest, TheModelReportsArriveOnTheUserInterfaceThread)
{
    ASSERT_TRUE(Start());
    QCoreApplication::processEvents();
    // Start has registered the view as the receiver of the model's messages.
    EXPECT_EQ(g_pModelNotifyWnd, &View());
    EXPECT_NE(View().Data(), nullptr);
    BoxRecorder boxes;
    // Writes the name into the live scene under the link lock, since the worker below calls this
    // from another thread.
    auto renameLive = [](const char* name) {
        std::lock_guard<std::recursive_mutex> lock(g_LinkLock);
        StringToBuffer(g_LiveScene.data() + kSceneNameOffset, kSceneNameSize, name);
    };
    std::thread worker([&] {
        renameLive(g_CustomName);  // as the change scan does before it posts
        PostModelMessage(WM_PRESET_EDITED, 0, 0);
        ReportNameTooLong();
    });
    worker.join();
    // The worker has finished, so both reports have been made. A box at this point would have been
    // opened from the worker thread instead of waiting for the event loop.
    EXPECT_TRUE(NoBoxShown(boxes.texts));
    QCoreApplication::processEvents();
    EXPECT_EQ(View().Button(IDC_NAME_BOX)->text(), QString("Custom"));
    EXPECT_EQ(g_bNameChanged, 1);
    EXPECT_EQ(boxes.texts, std::vector<QString>({"Char len error!"}));

    // Taken only after a store named the live scene again, the message changes nothing.
    g_bNameChanged = 0;
    // The order matters: the message is queued while the live name is still the custom one, and
    // the name changes before it is handled. The handler must go by the name it finds when it
    // runs, not the one at the time of posting.
    PostModelMessage(WM_PRESET_EDITED, 0, 0);
    renameLive("Stage 3");
    View().Button(IDC_NAME_BOX)->setText("Stage 3");
    QCoreApplication::processEvents();
    EXPECT_EQ(View().Button(IDC_NAME_BOX)->text(), QString("Stage 3"));
    EXPECT_EQ(g_bNameChanged, 0);
}

TEST_F(TavrinViewTest, MinimiseIsPostedToTheMainWindow)
{
    ASSERT_TRUE(Start());
    QTest::mouseClick(View().Control(IDC_MINIMIZE), Qt::LeftButton);
    // The click merely queues the request, so the window is still at its normal size here and
    // changes once events are processed.
    EXPECT_FALSE(Frame().isMinimized());
    QCoreApplication::processEvents();
    EXPECT_TRUE(Frame().isMinimized());
}

}  // namespace
