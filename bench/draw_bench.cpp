// How long one redraw of the board picture takes: the empty board, a middle
// game, and a finished game with the threes overlay checked.
#include <benchmark/benchmark.h>

#include <QAction>
#include <QApplication>

#include <initializer_list>

#include "app/main_window.h"
#include "app/windows.h"
#include "platform/dialogs.h"
#include "platform/fonts.h"

namespace zandrik {
namespace {

MainWindow* TheMainWindow = nullptr;

void SetUpGame(std::initializer_list<int> moves, bool warnThrees) {
    TheMainWindow->resetGame();
    TheMainWindow->threeWarningAction->setChecked(warnThrees);
    for (int cell : moves) TheMainWindow->playAt(static_cast<CellIndex>(cell));
}

void Redraw(benchmark::State& state) {
    for (auto _ : state) {
        TheMainWindow->drawBoard();
        // The picture is finished only once the painter has let go of it.
        benchmark::DoNotOptimize(TheMainWindow->view().bitmap().Image().constBits());
    }
}

void BM_DrawBoardEmpty(benchmark::State& state) {
    SetUpGame({}, false);
    Redraw(state);
}
BENCHMARK(BM_DrawBoardEmpty);

void BM_DrawBoardMiddleGame(benchmark::State& state) {
    SetUpGame({0, 21, 42, 63, 1, 22, 43, 60, 2, 16, 17, 18, 48, 5, 10, 15}, true);
    Redraw(state);
}
BENCHMARK(BM_DrawBoardMiddleGame);

void BM_DrawBoardWonGame(benchmark::State& state) {
    SetUpGame({0, 16, 1, 17, 2, 18, 3}, true);
    Redraw(state);
}
BENCHMARK(BM_DrawBoardWonGame);

}  // namespace

void CreateBenchWindow() {
    TheMainWindow = CreateWindows();
}

}  // namespace zandrik

int main(int argc, char* argv[]) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    zandrik::platform::InstallWindowFont();
    zandrik::platform::SetMessageSink([](const std::string&, zandrik::platform::DialogType) {});
    zandrik::CreateBenchWindow();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
