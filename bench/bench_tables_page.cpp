// The "Tabelle" page on the demo databases, offscreen: binding its two grids as the load
// does, selecting "Comuni" until its grid is painted, and a whole search from "Cerca".
#include "demo/DemoPrefix.h"
#include "dialog/DialogState.h"
#include "dialog/pages/TablesPage.h"
#include "platform/Prefix.h"
#include "widgets/Prompt.h"

#include <QApplication>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

using kovaconf::dialog::TablesPage;
namespace demo = kovaconf::demo;
namespace widgets = kovaconf::widgets;

// Answers every input box with one text and every message box with Ok.
class AnsweringPrompt : public widgets::Prompt {
public:
    QString answer;

    widgets::MsgBoxResult msgBox(const QString&, int, const QString&) override {
        return widgets::MsgBoxResult::Ok;
    }
    QString inputBox(const QString&, const QString&, const QString&) override { return answer; }
    QString chooseDirectory() override { return {}; }
    QString chooseOpenFile(const QString&, const QString&) override { return {}; }
};

struct Fixture {
    QTemporaryDir directory;
    kovaconf::dialog::DialogState state;
    AnsweringPrompt prompt;
    std::unique_ptr<TablesPage> page;

    Fixture() {
        const QString root = directory.path() + QStringLiteral("/prefix");
        demo::buildDemoPrefix(root);
        kovaconf::platform::Prefix::setRoot(root);
        state.connections.open(demo::normalDatabaseDirectories());
        page = std::make_unique<TablesPage>(state, prompt);
        page->resize(900, 600);
        page->show();
        page->bind();
    }

    template <typename T>
    T* control(const char* name) const {
        return page->findChild<T*>(QString::fromUtf8(name));
    }
};

Fixture& fixture() {
    static Fixture* shared = new Fixture;
    return *shared;
}

// What the user sees: the grid painted with the rows it shows.
void paint(QTableView* grid) {
    benchmark::DoNotOptimize(grid->grab());
}

void BM_BindTablesAndPaint(benchmark::State& state) {
    Fixture& f = fixture();
    for (auto _ : state) {
        f.page->bind();
        paint(f.control<QTableView>("DataGridCom"));
    }
}
BENCHMARK(BM_BindTablesAndPaint)->Unit(benchmark::kMillisecond);

void BM_SelectComuniToFirstPaint(benchmark::State& state) {
    Fixture& f = fixture();
    auto* comuni = f.control<QRadioButton>("opttab_0");
    auto* bollo = f.control<QRadioButton>("opttab_1");
    auto* grid = f.control<QTableView>("DataGridCom");
    for (auto _ : state) {
        state.PauseTiming();
        bollo->click();
        state.ResumeTiming();
        comuni->click();
        paint(grid);
    }
}
BENCHMARK(BM_SelectComuniToFirstPaint)->Unit(benchmark::kMillisecond);

// "Cerca" as the user presses it: the grid read again, the find and the row shown.
void BM_SearchFromCerca(benchmark::State& state) {
    static const QString answers[] = {QStringLiteral("L'AQ"), QStringLiteral("NESSUNO")};
    Fixture& f = fixture();
    f.prompt.answer = answers[state.range(0)];
    auto* cerca = f.control<QPushButton>("cmddb_3");
    for (auto _ : state)
        cerca->click();
    state.counters["row"] = f.page->Adocom()->currentRow();
}
BENCHMARK(BM_SearchFromCerca)->DenseRange(0, 1)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
