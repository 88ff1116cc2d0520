/*
 * Exercises the label-like controls on their own: the mapping from static style bits to text
 * layout, then a plain label, a link and a group box. Each test builds its widget directly, drives
 * it through setters or synthetic Qt events and reads the result back through getters. The one
 * state shared beyond a test is the shell opener, which the link test replaces and must put back.
 */
#include <gtest/gtest.h>

#include <QTest>

#include "controls/HyLink.h"
#include "controls/ShellOpen.h"
#include "controls/StaticStyle.h"
#include "controls/SxGroupBox.h"
#include "controls/TransparentStatic.h"

namespace {

TEST(StaticStyleTest, StyleBitsChooseTheTextLayout)
{
    struct Case {
        unsigned style;
        // Every bit of flagsSet must be present and every bit of flagsClear absent; 0 demands
        // nothing. In the SS_RIGHT | SS_CENTER row, right alignment has to win over centring.
        int flagsSet;
        int flagsClear;
        bool elide;
        Qt::TextElideMode mode;
    };
    const Case cases[] = {
        {0, Qt::AlignLeft | Qt::TextWordWrap | Qt::TextShowMnemonic, Qt::AlignVCenter, false, Qt::ElideRight},
        {SS_CENTER, Qt::AlignHCenter, Qt::AlignLeft, false, Qt::ElideRight},
        {SS_RIGHT | SS_CENTER, Qt::AlignRight, Qt::AlignHCenter, false, Qt::ElideRight},
        {SS_CENTERIMAGE, Qt::AlignVCenter | Qt::TextSingleLine, Qt::TextWordWrap, false, Qt::ElideRight},
        {SS_NOPREFIX, Qt::TextWordWrap, Qt::TextShowMnemonic, false, Qt::ElideRight},
        {0xC, 0, Qt::TextWordWrap, false, Qt::ElideRight},
        {SS_ENDELLIPSIS, 0, Qt::TextWordWrap, true, Qt::ElideRight},
        {SS_PATHELLIPSIS, 0, Qt::TextWordWrap, true, Qt::ElideMiddle},
        {SS_ELLIPSIS_BITS, 0, Qt::TextWordWrap, true, Qt::ElideRight},
    };
    for (const Case& c : cases) {
        const StaticTextFormat format = TextFormatForStaticStyle(c.style);
        EXPECT_EQ(format.flags & c.flagsSet, c.flagsSet) << c.style;
        EXPECT_EQ(format.flags & c.flagsClear, 0) << c.style;
        EXPECT_EQ(format.elide, c.elide) << c.style;
        // The mode matters only when eliding, so ElideRight in the other rows is a filler.
        if (c.elide) {
            EXPECT_EQ(format.elideMode, c.mode) << c.style;
        }
    }
}

TEST(TransparentStaticTest, SetTextSkipsTheTextItSetLast)
{
    CTransparentStatic label(1875);
    label.SetText("a");
    EXPECT_EQ(label.WindowText(), QString("a"));
    // Changes the shown text without touching what SetText remembers, so the next SetText("a") is
    // compared with "a", not with the "b" on show.
    label.SetWindowText("b");
    label.SetText("a");  // the same text as last time: nothing changes
    EXPECT_EQ(label.WindowText(), QString("b"));
    label.SetText("c");
    EXPECT_EQ(label.WindowText(), QString("c"));
    EXPECT_FALSE(label.autoFillBackground());
}

TEST(HyLinkTest, OnlyWebAddressesAreOpened)
{
    struct Case {
        const char* text;
        bool opened;
    };
    const Case cases[] = {
        {"https://example.org/", true}, {"http://example.org/help", true},
        {"HTTPS://EXAMPLE.ORG", true},  {"ftp://example.org/", false},
        {"file:///etc/passwd", false},  {"/usr/bin/xterm", false},
        {"javascript:alert(1)", false}, {"http://", false},
        {"Not a link", false},          {"", false},
    };
    std::vector<QUrl> opened;
    // Records the address instead of launching anything. The lambda holds a reference to the local
    // vector.
    SetShellOpener([&opened](const QUrl& url) {
        opened.push_back(url);
        return true;
    });
    for (const Case& c : cases) {
        // Emptied for each row, so the size checked below counts this row's click alone.
        opened.clear();
        QWidget box;
        box.resize(300, 100);
        auto* link = new CHyLink(1895, &box);
        link->setGeometry(20, 20, 200, 16);
        link->SetWindowText(c.text);
        box.show();
        QTest::mouseClick(link, Qt::LeftButton, {}, QPoint(10, 8));
        EXPECT_EQ(opened.size(), c.opened ? 1u : 0u) << c.text;
    }
    // Must run before the vector goes out of scope, or the opener would keep a dangling reference.
    // The EXPECT checks above don't return early, so a failing row still gets here.
    SetShellOpener(nullptr);
}

TEST(HyLinkTest, TurnsRedWhileTheMouseIsOverIt)
{
    CHyLink link(1895);
    link.resize(200, 16);
    EXPECT_EQ(link.ShownTextColor(), QColor(0, 0, 0));
    QEnterEvent enter(QPointF(5, 5), QPointF(5, 5), QPointF(5, 5));
    QApplication::sendEvent(&link, &enter);
    EXPECT_TRUE(link.IsHover());
    EXPECT_EQ(link.ShownTextColor(), QColor(255, 0, 0));
    // x = 250 lies beyond the 200 pixel width, so the hover has to end on a mouse move, without a
    // leave event.
    QMouseEvent out(QEvent::MouseMove, QPointF(250, 5), QPointF(250, 5), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(&link, &out);
    EXPECT_FALSE(link.IsHover());
    EXPECT_EQ(link.cursor().shape(), Qt::PointingHandCursor);
}

TEST(SxGroupBoxTest, CaptionGapFollowsTheAlignment)
{
    CSxGroupBox box(1, nullptr, CSxGroupBox::kAlignLeft);
    box.resize(200, 80);
    box.SetText("Output", false);
    // Measured with the box's own font, since the width varies between machines. With w = 40 the
    // gap runs 8 to 48 on the left, 152 to 192 on the right, and starts at 80 when centred.
    const int w = QFontMetrics(box.CaptionFont()).horizontalAdvance("Output");
    int x0 = 0, x1 = 0;
    box.CaptionGap(&x0, &x1);
    EXPECT_EQ(x0, 8);
    EXPECT_EQ(x1, 8 + w);
    box.SetAlignment(CSxGroupBox::kAlignRight);
    box.CaptionGap(&x0, &x1);
    EXPECT_EQ(x1, 192);
    EXPECT_EQ(x0, 192 - w);
    box.SetAlignment(CSxGroupBox::kAlignCentre);
    box.CaptionGap(&x0, &x1);
    EXPECT_EQ(x0, (200 - w) / 2);
    // An unlisted value falls back to left rather than keeping the centre alignment set before.
    box.SetAlignment(0x400);
    EXPECT_EQ(box.Alignment(), CSxGroupBox::kAlignLeft);
}

TEST(SxGroupBoxTest, ZeroColoursAndUnknownTypesFallBack)
{
    CSxGroupBox box(1);
    QColor dark, light, defaultDark, defaultLight;
    box.GetLineColors(&defaultDark, &defaultLight);
    box.SetLineColors(QColor(1, 2, 3), QColor(4, 5, 6), false);
    box.GetLineColors(&dark, &light);
    EXPECT_EQ(dark, QColor(1, 2, 3));
    // Black for both colours means the defaults, so the custom pair set above must not survive.
    box.SetLineColors(QColor(0, 0, 0), QColor(0, 0, 0), false);
    box.GetLineColors(&dark, &light);
    EXPECT_EQ(dark, defaultDark);
    EXPECT_EQ(light, defaultLight);
    // Flat is set first so that the fallback to etched below shows as a change.
    box.SetBoxType(CSxGroupBox::kBoxFlat);
    EXPECT_EQ(box.BoxType(), CSxGroupBox::kBoxFlat);
    box.SetBoxType(5);
    EXPECT_EQ(box.BoxType(), CSxGroupBox::kBoxEtched);
    box.resize(120, 60);
    box.SetText("Box", true);
    box.setEnabled(false);
    // grab() paints the box without showing it, so this runs the disabled drawing; the pixels
    // themselves aren't compared.
    EXPECT_FALSE(box.grab().isNull());
}

}  // namespace
