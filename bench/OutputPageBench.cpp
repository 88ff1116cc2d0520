// What the user sees of the output page, on a real display (run it under xvfb-run): "click to
// pixels", from the press of the mouse until no update is pending and the X server has answered
// a round trip. Switching the current output (outputs 1 and 5 in turn, so the band count and the
// background change every step), a recall landing (the read preset's outputs arriving at the
// view) and the switch from the output page to the level and delay page and back.
// Goal: median under 16 ms each, one frame at 60 Hz.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QMouseEvent>
#include <QWindow>

#include <algorithm>
#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "UiBenchMain.h"
#include "app/LinkControl.h"
#include "app/TavrinApp.h"
#include "app/TavrinView.h"
#include "controls/BitButton.h"
#include "devsim/FakeHidBus.h"
#include "link/LinkNotify.h"
#include "link/LinkReset.h"
#include "model/ModelState.h"

namespace {

using Clock = std::chrono::steady_clock;
constexpr double kGoalMs = 1000.0 / 60;
constexpr int kChannelButton = 2815;  // a strip's channel button

// Notes whether a pass of the event loop painted or asked for a paint.
class PaintWatch : public QObject {
public:
    bool seen = false;
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Paint || event->type() == QEvent::UpdateRequest) seen = true;
        return false;
    }
};

// Runs the event loop until a pass neither paints nor asks for a paint, then waits for the X
// server's answer to a round trip, so the pixels are on the screen.
void SettleToPixels(PaintWatch& watch)
{
    do {
        watch.seen = false;
        QCoreApplication::processEvents();
    } while (watch.seen);
    QGuiApplication::sync();
}

void SendMouse(QWidget* widget, QEvent::Type type, Qt::MouseButton button, Qt::MouseButtons buttons)
{
    const QPointF at = QRectF(widget->rect()).center();
    QMouseEvent event(type, at, widget->mapToGlobal(at), button, buttons, Qt::NoModifier);
    QApplication::sendEvent(widget, &event);
}

// The program's window shown on the display, with no device: its link finds nothing to open.
class ShownProgram {
public:
    ShownProgram() : m_Hid(m_Bus)
    {
        ResetModelState();
        ResetLinkState();
        LinkParts parts;
        parts.hid = &m_Hid;
        parts.adapters = [] { return std::vector<AdapterAddress>{}; };
        parts.ping = [](const std::string&, int, const std::function<bool()>&) { return false; };
        parts.allowUdev = false;
        m_App = std::make_unique<CTavrinApp>(std::make_unique<CLinkControl>(parts));
        std::string program = "sorv", lang = "--lang", en = "en";
        char* argv[] = {program.data(), lang.data(), en.data()};
        int argc = 3;
        if (!m_App->InitInstance(argc, argv)) return;
        qApp->installEventFilter(&m_Watch);
        const Clock::time_point limit = Clock::now() + std::chrono::seconds(10);
        QWindow* window = View().window()->windowHandle();
        while (!(window && window->isExposed()) && Clock::now() < limit) {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
            window = View().window()->windowHandle();
        }
        m_bShown = window && window->isExposed();
        Settle();
    }
    ~ShownProgram() { qApp->removeEventFilter(&m_Watch); }

    bool Shown() const { return m_bShown; }
    CTavrinView& View() { return *m_App->View(); }
    void Settle() { SettleToPixels(m_Watch); }

    // The mouse rests on the control (its hover face painted), then the clock runs from the
    // press through the release to the pixels. The measured steps stay functions of their own,
    // so that a profiler can count them alone (valgrind --toggle-collect='*ToPixelsMs*').
    [[gnu::noinline]] double ClickToPixelsMs(QWidget* control)
    {
        SendMouse(control, QEvent::MouseMove, Qt::NoButton, Qt::NoButton);
        Settle();
        const Clock::time_point start = Clock::now();
        SendMouse(control, QEvent::MouseButtonPress, Qt::LeftButton, Qt::LeftButton);
        SendMouse(control, QEvent::MouseButtonRelease, Qt::LeftButton, Qt::NoButton);
        Settle();
        return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
    }
    [[gnu::noinline]] double LandingToPixelsMs()
    {
        const Clock::time_point start = Clock::now();
        View().OnMessage(WM_OUTPUTS_READ, 0, 0);
        Settle();
        return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
    }

private:
    FakeHidBus m_Bus;
    FakeHid m_Hid;
    PaintWatch m_Watch;
    std::unique_ptr<CTavrinApp> m_App;
    bool m_bShown = false;
};

double Median(std::vector<double> samples)
{
    if (samples.empty()) return 0;
    std::sort(samples.begin(), samples.end());
    return samples[samples.size() / 2];
}

void BM_SelectOutputClickToPixels(benchmark::State& state)
{
    ShownProgram program;
    if (!program.Shown()) return state.SkipWithError("no window shown: run it under xvfb-run");
    std::vector<double> steps;
    int k = 0;
    for (auto _ : state) {
        const int output = k++ % 2 ? 0 : 4;
        steps.push_back(program.ClickToPixelsMs(program.View().OutputPage().Strip(output).Button(kChannelButton)));
        state.SetIterationTime(steps.back() / 1000);
    }
    state.counters["median_ms"] = Median(steps);
    state.counters["goal_ms"] = kGoalMs;
}
BENCHMARK(BM_SelectOutputClickToPixels)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(60);

void BM_RecallLandingToPixels(benchmark::State& state)
{
    ShownProgram program;
    if (!program.Shown()) return state.SkipWithError("no window shown: run it under xvfb-run");
    std::vector<double> steps;
    for (auto _ : state) {
        steps.push_back(program.LandingToPixelsMs());
        state.SetIterationTime(steps.back() / 1000);
    }
    state.counters["median_ms"] = Median(steps);
    state.counters["goal_ms"] = kGoalMs;
}
BENCHMARK(BM_RecallLandingToPixels)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(60);

void BM_PageSwitchClickToPixels(benchmark::State& state)
{
    ShownProgram program;
    if (!program.Shown()) return state.SkipWithError("no window shown: run it under xvfb-run");
    std::vector<double> toLevel, toOutput;
    for (auto _ : state) {
        toLevel.push_back(program.ClickToPixelsMs(program.View().Control(IDC_PAGE_LEVEL)));
        toOutput.push_back(program.ClickToPixelsMs(program.View().Control(IDC_PAGE_OUTPUT)));
        state.SetIterationTime((toLevel.back() + toOutput.back()) / 2000);
    }
    state.counters["to_level_ms"] = Median(toLevel);
    state.counters["to_output_ms"] = Median(toOutput);
    state.counters["goal_ms"] = kGoalMs;
}
BENCHMARK(BM_PageSwitchClickToPixels)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(30);

}  // namespace

int main(int argc, char** argv)
{
    return RunUiBenchmarks(argc, argv, UiBenchDisplay::Real);
}
