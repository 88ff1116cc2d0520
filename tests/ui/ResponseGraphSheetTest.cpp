/*
 * Draws two response graphs and a limiter curve from one prepared model, once in English and once
 * in Chinese, and saves them side by side as one picture. The test fills the global speaker map,
 * link groups and the model first, because the controls read that state while they draw. Apart
 * from the saving, the one thing checked is that the two halves differ.
 */
#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>

#include <memory>

#include "controls/CFStatic.h"
#include "controls/COM_EXT_LIMStatic.h"
#include "model/DataDefine.h"
#include "model/KTV_Data.h"
#include "model/LinkGroups.h"
#include "model/ModelState.h"
#include "model/SpeakerMap.h"
#include "model/TextPair.h"
#include "res/Fonts.h"
#include "res/SkinStore.h"
#include "res/UiResources.h"

namespace {

// The output page's graph rectangle.
constexpr QSize kPageGraph{626, 174};  // a plot of 576 x 144: whole pixels per decade and per dB
constexpr QSize kLimiterSize{300, 200};
constexpr int kMargin = 16;
constexpr int kHeader = 36;

// Output 1 (a front midrange among its tweeter and woofer) with band 4 selected, output 5
// linked with its low-pass switched off and selected, and a limiter curve, in one language.
QImage GraphsInTheLanguage(CKTV_Data& model)
{
    // The language is not an argument: it comes from g_bChinese, which the caller sets beforehand.
    CFStatic graph(4000), linked(4000);
    for (CFStatic* g : {&graph, &linked}) {
        g->resize(kPageGraph);
        g->LoadLinkBadge(CFStatic::kBadgeId);
        g->Attach(&model, CFStatic::kAttachOutput);
        g->SetGraphMode(GRAPH_OUTPUT);
    }
    graph.SelectOutput(0);
    // Band indexes start at 0, so 3 is band 4, the one the test sets to 1000.
    graph.Redraw(3);
    linked.SelectOutput(4);
    // The index is asked from the model, so the selected point is the low-pass filter itself.
    linked.Redraw(model.GetOutput(4)->GetLowPassIndex());

    CCOM_EXT_LIMStatic limiter(2764);
    limiter.resize(kLimiterSize);
    limiter.CalcLayout();
    limiter.SetMode(CCOM_EXT_LIMStatic::kDrawMode);
    limiter.SetChannelArray(&model);
    limiter.SelectChannel(0);

    // The size follows from the constants: 626 + 32 = 658 wide and 36 + 348 + 200 + 64 = 648 high.
    // A new control in the loop below needs its height and a margin added here.
    QImage half(kPageGraph.width() + 2 * kMargin,
                kHeader + 2 * kPageGraph.height() + kLimiterSize.height() + 4 * kMargin, QImage::Format_RGB32);
    half.fill(QColor(0x10, 0x12, 0x15));
    QPainter p(&half);
    p.setFont(MakeFont(QStringLiteral("Arial"), 22));
    p.setPen(Qt::white);
    p.drawText(QRect(kMargin, 0, 400, kHeader), Qt::AlignVCenter,
               g_bChinese ? QStringLiteral("中文") : QStringLiteral("English"));
    int y = kHeader;
    for (QWidget* w : std::initializer_list<QWidget*>{&graph, &linked, &limiter}) {
        p.drawImage(kMargin, y, w->grab().toImage());
        y += w->height() + kMargin;
    }
    return half;
}

// For review by eye: the graph of an output with a selected band in both languages.
TEST(ResponseGraphSheetTest, GraphsInBothLanguagesAreWrittenIntoTheBuildFolder)
{
    ResetModelState();
    SkinStore::Instance().SetSource(nullptr);
    g_UiMode = 1;
    g_LineSet = 1;
    const int types[6] = {SPK_FRONT_L_MIDRANGE, SPK_FRONT_L_TWEETER, SPK_FRONT_L_WOOFER, 0, SPK_CENTER_FULL, 0};
    for (int i = 0; i < 6; ++i) g_SpeakerMap.channelType[i] = static_cast<uint8_t>(types[i]);
    auto model = std::make_unique<CKTV_Data>();
    for (int i = 0; i < 3; ++i) model->GetOutput(i)->SetSpeakerType(types[i]);
    CKTV_OutData& front = *model->GetOutput(0);
    // Pairs of band index and frequency; gains holds the code for the pair at the same position.
    const int bands[][2] = {{0, 80}, {3, 1000}, {6, 4000}};
    // The codes count tenths of a dB from 200: (150 - 200) / 10 = -5.
    const int gains[] = {240, 150, 230};  // +4, -5, +3 dB
    for (int k = 0; k < 3; ++k) {
        CFilter& band = *front.GetBand(bands[k][0]);
        band.SetFrequency(bands[k][1], false);
        band.SetGainCode(gains[k]);
    }
    model->GetOutput(4)->GetLowPass()->SetSlope(kSlopeOff, false);
    // Output 6 joins the group of output 5, which makes output 5 a linked one for the second
    // graph.
    g_LinkGroups[5] = g_LinkGroups[4];
    g_LRLinkActive = 1;
    model->GetOutput(0)->SetLimiterThreshold(330);

    QImage halves[2];
    for (int cn = 0; cn < 2; ++cn) {
        g_bChinese = cn;
        halves[cn] = GraphsInTheLanguage(*model);
    }
    g_bChinese = 0;
    QImage sheet(halves[0].width() * 2, halves[0].height(), QImage::Format_RGB32);
    QPainter p(&sheet);
    p.drawImage(0, 0, halves[0]);
    p.drawImage(halves[0].width(), 0, halves[1]);
    // The painter has to let go of the sheet before the picture is saved.
    p.end();
    EXPECT_TRUE(sheet.save(QStringLiteral("response-graph-sheet.png")));
    EXPECT_NE(halves[0], halves[1]);  // the switched-off filter's label
    ResetModelState();
}

}  // namespace
