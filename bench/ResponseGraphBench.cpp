// One drag step of the response graph, from the mouse event through the band's and the curves'
// update in the model to the painted graph, offscreen at the output page's size. Goal: median
// under 2 ms, well inside the 16 ms of a frame at 60 Hz.

#include <benchmark/benchmark.h>

#include <QImage>
#include <QMouseEvent>
#include <QWidget>

#include <algorithm>
#include <chrono>
#include <memory>
#include <vector>

#include "UiBenchMain.h"
#include "controls/CFStatic.h"
#include "model/DataDefine.h"
#include "model/KTV_Data.h"
#include "model/ModelState.h"
#include "model/SpeakerMap.h"
#include "res/UiResources.h"

namespace {

constexpr double kGoalMs = 2.0;
constexpr double kFrameMs = 1000.0 / 60;

void SendMove(QWidget& widget, QPoint p, Qt::MouseButtons buttons)
{
    QMouseEvent move(QEvent::MouseMove, QPointF(p), widget.mapToGlobal(QPointF(p)), Qt::NoButton, buttons,
                     Qt::NoModifier);
    QCoreApplication::sendEvent(&widget, &move);
}

void BM_GraphDragStep(benchmark::State& state)
{
    ResetModelState();
    g_UiMode = 1;
    g_LineSet = 1;
    // Output 1 drawn with the two other ways of its speaker in grey.
    const int types[3] = {SPK_FRONT_L_MIDRANGE, SPK_FRONT_L_TWEETER, SPK_FRONT_L_WOOFER};
    for (int i = 0; i < 3; ++i) g_SpeakerMap.channelType[i] = static_cast<uint8_t>(types[i]);
    auto model = std::make_unique<CKTV_Data>();
    CFStatic graph(4000);
    graph.resize(626, 174);
    graph.show();
    graph.Attach(model.get(), CFStatic::kAttachOutput);
    graph.SelectOutput(0);
    graph.SetGraphMode(GRAPH_OUTPUT);
    for (int b = 0; b < 10; ++b) model->GetOutput(0)->GetBand(b)->SetGainCode(230 + 10 * (b % 3));
    graph.Redraw(4);

    CFilter* band = model->GetOutput(0)->GetBand(4);
    const Point c = band->GetPointHandle().CenterPoint();
    const QPoint grip(c.x, c.y);
    SendMove(graph, grip, Qt::NoButton);
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(grip), graph.mapToGlobal(QPointF(grip)), Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(&graph, &press);

    // The painted graph goes into an image: the offscreen platform would not expose a window.
    QImage painted(graph.size(), QImage::Format_ARGB32_Premultiplied);
    std::vector<double> steps;
    int k = 0;
    const int frequencyBefore = band->GetFrequency();
    for (auto _ : state) {
        // Back and forth across an octave and 6 dB, so every step changes the band.
        const QPoint to = grip + QPoint(k % 2 ? 30 : -30, k % 2 ? -20 : 20);
        ++k;
        const auto start = std::chrono::steady_clock::now();
        SendMove(graph, to, Qt::LeftButton);
        graph.render(&painted);
        steps.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
    }
    if (band->GetFrequency() == frequencyBefore && k > 1) state.SkipWithError("the drag moved nothing");
    std::sort(steps.begin(), steps.end());
    state.counters["median_ms"] = steps.empty() ? 0 : steps[steps.size() / 2];
    state.counters["goal_ms"] = kGoalMs;
    state.counters["frame_60Hz_ms"] = kFrameMs;
    QMouseEvent release(QEvent::MouseButtonRelease, QPointF(grip), graph.mapToGlobal(QPointF(grip)), Qt::LeftButton,
                        Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(&graph, &release);
}
BENCHMARK(BM_GraphDragStep)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv)
{
    return RunUiBenchmarks(argc, argv);
}
