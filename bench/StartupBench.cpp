// Start-up of the whole program to its first painted frame, on the offscreen platform.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QEvent>
#include <QTemporaryDir>

#include "app/MainFrm.h"
#include "app/TavrinApp.h"
#include "app/TavrinView.h"
#include "res/UiResources.h"

namespace {

// Notes the view's first paint.
class PaintWatch : public QObject {
public:
    bool painted = false;
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Paint) painted = true;
        return false;
    }
};

void BM_StartupToFirstPaint(benchmark::State& state)
{
    std::string program = "sorv", lang = "--lang", en = "en";
    char* argv[] = {program.data(), lang.data(), en.data()};
    for (auto _ : state) {
        int argc = 3;
        CTavrinApp app;
        if (!app.InitInstance(argc, argv)) {
            state.SkipWithError("start-up failed");
            return;
        }
        PaintWatch watch;
        app.View()->installEventFilter(&watch);
        while (!watch.painted) QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        app.View()->removeEventFilter(&watch);
    }
}
BENCHMARK(BM_StartupToFirstPaint)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv)
{
    // The program's settings go to a folder of the run's own.
    QTemporaryDir config;
    qputenv("XDG_CONFIG_HOME", config.path().toLocal8Bit());
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    FixDisplayAt96Dpi();
    QApplication qt(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
