// Start-up of the whole program to its first painted frame, on the offscreen platform, in process
// and warm (the application, platform plugin and fonts exist already); the start from exec of the
// program is timed from outside by bench/program-figures.sh.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QEvent>

#include "UiBenchMain.h"
#include "app/MainFrm.h"
#include "app/TavrinApp.h"
#include "app/TavrinView.h"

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
    return RunUiBenchmarks(argc, argv);
}
