#include <benchmark/benchmark.h>

#include <QApplication>

#include <memory>

#include "BenchDatabase.h"
#include "data/DatabaseFile.h"
#include "security/LoginForm.h"
#include "shell/MainForm.h"
#include "shell/SectionRegistry.h"

namespace {

// What a start does on the demo hotel once the program runs: open and check the file, load the
// caches, build the main window and show the login window.
struct TStart {
    TMainDataModule DataModule{Seed::SeedNewDatabase};
    std::unique_ptr<TFrameManager> Manager;
    std::unique_ptr<TMainForm> MainForm;
    std::unique_ptr<TLoginForm> Login;

    TStart() {
        if (DataModule.ConnectDatabase() != TMainDataModule::OpenResult::Opened) {
            return;
        }
        Manager = std::make_unique<TFrameManager>(DataModule);
        Manager->LoadCaches();
        RegisterSections();
        MainForm = std::make_unique<TMainForm>(*Manager);
        Login = std::make_unique<TLoginForm>(*Manager);
        Login->show();
        QApplication::processEvents();
    }
    bool Ok() const { return Login && Login->isVisible(); }
};

void BM_StartToLoginWindow(benchmark::State& state) {
    DemoHotelDatabase();
    for (auto _ : state) {
        auto start = std::make_unique<TStart>();
        if (!start->Ok()) {
            state.SkipWithError("The demo hotel did not open");
            break;
        }
        state.PauseTiming();
        start.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_StartToLoginWindow)->Unit(benchmark::kMillisecond);

// The same start reading every page of the file first (the engine's quick check), as a start
// that looks for damage itself.
void BM_StartToLoginWindowReadingEveryPage(benchmark::State& state) {
    DemoHotelDatabase();
    for (auto _ : state) {
        TMainDataModule module(Seed::SeedNewDatabase);
        if (module.ConnectDatabase() != TMainDataModule::OpenResult::Opened) {
            state.SkipWithError("The demo hotel did not open");
            break;
        }
        QSqlDatabase db = module.Database();
        benchmark::DoNotOptimize(DatabaseFile::IntegrityProblem(db, false));
        state.PauseTiming();
        module.DisconnectDatabase();
        state.ResumeTiming();
        auto start = std::make_unique<TStart>();
        state.PauseTiming();
        start.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_StartToLoginWindowReadingEveryPage)->Unit(benchmark::kMillisecond);

// From the login's OK to the main window shown with its first section filled, the password
// check apart (the Admin of the demo hotel has the empty one).
void LoginToMainWindow(benchmark::State& state, bool everySection) {
    DemoHotelDatabase();
    for (auto _ : state) {
        state.PauseTiming();
        auto start = std::make_unique<TStart>();
        if (!start->Ok() ||
            start->Manager->Security().Login(QStringLiteral("Admin"), QString()).isEmpty()) {
            state.SkipWithError("The demo hotel did not open, or Admin could not log in");
            break;
        }
        start->Login->accept();
        state.ResumeTiming();
        start->MainForm->show();
        if (everySection) {
            benchmark::DoNotOptimize(start->MainForm->Sections());
        }
        QApplication::processEvents();
        benchmark::DoNotOptimize(start->MainForm->isVisible());
        state.PauseTiming();
        start.reset();
        state.ResumeTiming();
    }
}
void BM_LoginToMainWindow(benchmark::State& state) {
    LoginToMainWindow(state, false);
}
BENCHMARK(BM_LoginToMainWindow)->Unit(benchmark::kMillisecond);

// The same with every section the user may open made and filled at once.
void BM_LoginToMainWindowEverySection(benchmark::State& state) {
    LoginToMainWindow(state, true);
}
BENCHMARK(BM_LoginToMainWindowEverySection)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    return RunBenchmarksWith<QApplication>(argc, argv);
}
