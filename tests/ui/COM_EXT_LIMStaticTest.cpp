/*
 * Drives the limiter curve control with simulated mouse input and checks it against the model of
 * one output channel. The fixture builds a model and a curve sized so that one pixel is one
 * threshold code, then each test binds the two through Select. From there a threshold travels
 * either from the model through Refresh into the knee, or from a drag into the model, the curve's
 * copy and the attached fields. Drags take effect here when fields are attached and the draw mode
 * is set.
 */
#include <gtest/gtest.h>

#include <QTest>

#include <memory>

#include "controls/COM_EXT_LIMStatic.h"
#include "model/DataDefine.h"
#include "model/KTV_Data.h"
#include "model/ModelState.h"

namespace {

// A field pair that remembers what the curve put into it, clamped like a spin.
class RecordingField : public ILimiterField {
public:
    void SetPos(int value) override { m_nPos = std::clamp(value, 0, 420); }
    void SetHighlight(bool highlight) override { m_bHighlight = highlight; }
    // Lies outside the clamp range 0..420, so a value still at -1 proves that SetPos was never
    // called.
    int m_nPos = -1;
    bool m_bHighlight = false;
};

// 420 + 30 wide and 420 + 20 high: one pixel per code on both axes.
constexpr QSize kCurveSize{450, 440};

class COM_EXT_LIMStaticTest : public testing::Test {
protected:
    void SetUp() override
    {
        ResetModelState();
        m_pModel = std::make_unique<CKTV_Data>();
        m_pCurve = std::make_unique<CCOM_EXT_LIMStatic>(2764);
        m_pCurve->resize(kCurveSize);
        m_pCurve->show();
        // The layout follows the resize because plot and knee positions are derived from the
        // widget's size.
        m_pCurve->CalcLayout();
        m_pCurve->SetMode(CCOM_EXT_LIMStatic::kDrawMode);
    }
    void Select(int channel, bool withFields)
    {
        // Fields are attached before the channel is selected; with withFields false the curve has
        // nothing to report to, which is the case WithoutFieldsNothingMoves needs.
        if (withFields) {
            m_pCurve->AttachThresholdControls(&m_Field);
            m_pCurve->AttachMirrorThresholdControls(&m_Mirror);
        }
        m_pCurve->SetChannelArray(m_pModel.get());
        m_pCurve->SelectChannel(channel);
    }
    // Grab the knee and move it to y.
    void DragKneeTo(int y)
    {
        // The knee is 6 pixels wide and high, so adding 3 hits its centre. It is read anew for
        // each drag, because the previous drag has moved it.
        const QPoint knee(m_pCurve->KneeRect().left + 3, m_pCurve->KneeRect().top + 3);
        QTest::mouseMove(m_pCurve.get(), knee);
        QTest::mousePress(m_pCurve.get(), Qt::LeftButton, {}, knee);
        // x stays on the knee's old column, so the threshold comes from y alone: y 325 gives 425 -
        // 325 = 100.
        QTest::mouseMove(m_pCurve.get(), {knee.x(), y});
        QTest::mouseRelease(m_pCurve.get(), Qt::LeftButton, {}, {knee.x(), y});
    }

    // Declared before the curve and so destroyed after it, which keeps the raw pointer given to
    // SetChannelArray valid for the curve's whole life.
    std::unique_ptr<CKTV_Data> m_pModel;
    std::unique_ptr<CCOM_EXT_LIMStatic> m_pCurve;
    RecordingField m_Field, m_Mirror;
};

TEST_F(COM_EXT_LIMStaticTest, TheKneeSitsAtTheThreshold)
{
    struct Case {
        int threshold;
        Rect knee;
    };
    // Plot 20..440 x 5..425; the knee is centred on (left + t, bottom - t).
    const Case kCases[] = {{0, {17, 422, 23, 428}}, {420, {437, 2, 443, 8}}, {300, {317, 122, 323, 128}}};
    Select(1, false);
    EXPECT_EQ(m_pCurve->PlotRect(), (Rect{20, 5, 440, 425}));
    for (const Case& c : kCases) {
        m_pModel->GetOutput(1)->SetLimiterThreshold(c.threshold);
        // The setter writes to the model alone; Refresh makes the curve copy the threshold and
        // move its knee.
        m_pCurve->Refresh();
        EXPECT_EQ(m_pCurve->ThresholdCopy(), c.threshold);
        EXPECT_EQ(m_pCurve->KneeRect(), c.knee) << c.threshold;
    }
    EXPECT_EQ(m_pCurve->CurveColor(), QColor::fromRgba(g_ClrOut2));
}

TEST_F(COM_EXT_LIMStaticTest, ADragMovesTheThresholdAndItsFields)
{
    struct Case {
        int y;
        int threshold;
    };
    const Case kCases[] = {{325, 100}, {-40, 420}, {600, 0}};  // above the top 420, below the bottom 0
    Select(0, true);
    for (const Case& c : kCases) {
        DragKneeTo(c.y);
        EXPECT_EQ(m_pModel->GetOutput(0)->GetLimiterThreshold(), c.threshold) << c.y;
        EXPECT_EQ(m_pCurve->ThresholdCopy(), c.threshold);
        EXPECT_EQ(m_Field.m_nPos, c.threshold);
        EXPECT_EQ(m_Mirror.m_nPos, c.threshold);
        EXPECT_TRUE(m_Field.m_bHighlight);
        EXPECT_TRUE(m_Mirror.m_bHighlight);
        EXPECT_FALSE(m_pCurve->IsDragging());
    }
}

TEST_F(COM_EXT_LIMStaticTest, WithoutFieldsNothingMoves)
{
    Select(3, false);
    const Rect knee = m_pCurve->KneeRect();
    DragKneeTo(200);
    // 420 is the threshold the output has held since SetUp, so the drag to y 200, which would mean
    // 225, has left no trace.
    EXPECT_EQ(m_pModel->GetOutput(3)->GetLimiterThreshold(), 420);
    EXPECT_EQ(m_pCurve->ThresholdCopy(), 420);
    EXPECT_EQ(m_pCurve->KneeRect(), knee);
    EXPECT_FALSE(m_pCurve->IsHover());
}

// The fields are attached here, so the mode is the one thing that differs from a working drag.
TEST_F(COM_EXT_LIMStaticTest, OnlyModeThreeAnswersTheMouse)
{
    Select(0, true);
    m_pCurve->SetMode(0);
    DragKneeTo(325);
    EXPECT_EQ(m_pModel->GetOutput(0)->GetLimiterThreshold(), 420);
    EXPECT_EQ(m_Field.m_nPos, -1);
}

}  // namespace
