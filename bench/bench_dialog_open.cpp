// The dialog's opening on the demo installation (7,904 municipalities), offscreen: from the
// load (`carica`) to the first paint of the "Licenza" page; against an empty dialog of the
// same size that opens the same three SQLite files, the floor of any such opening.
#include "demo/DemoPrefix.h"
#include "dialog/frmConfigura.h"
#include "platform/Prefix.h"
#include "platform/WindowsPath.h"

#include <QApplication>
#include <QDialog>
#include <QEvent>
#include <QSqlDatabase>
#include <QTabWidget>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <cstdio>

namespace {

namespace demo = kovaconf::demo;
using kovaconf::dialog::frmConfigura;

// One demo prefix for the whole run.
void useDemoPrefix() {
    static QTemporaryDir directory;
    static const bool built = [] {
        const QString prefix = directory.filePath(QStringLiteral("prefix"));
        demo::buildDemoPrefix(prefix);
        kovaconf::platform::Prefix::setRoot(prefix);
        return true;
    }();
    benchmark::DoNotOptimize(built);
}

// Notices the first paint of the widget it watches.
class FirstPaint : public QObject {
public:
    explicit FirstPaint(QWidget* watched)
        : m_watched(watched) {
        watched->installEventFilter(this);
    }
    ~FirstPaint() override { m_watched->removeEventFilter(this); }
    FirstPaint(const FirstPaint&) = delete;
    FirstPaint& operator=(const FirstPaint&) = delete;

    // Shows `window` and runs its events until the watched widget has been painted.
    void showAndWait(QWidget& window) {
        window.show();
        while (!m_painted)
            QCoreApplication::processEvents();
    }

protected:
    bool eventFilter(QObject* object, QEvent* event) override {
        if (object == m_watched && event->type() == QEvent::Paint)
            m_painted = true;
        return false;
    }

private:
    QWidget* m_watched;
    bool m_painted = false;
};

QWidget* firstPage(QDialog& dialog) {
    return dialog.findChild<QTabWidget*>(QStringLiteral("SSTab1"))->currentWidget();
}

QSize configurationDialogSize() {
    frmConfigura dialog;
    dialog.carica(false);
    return dialog.size();
}

QStringList demoDatabaseFiles() {
    const kovaconf::database::DatabaseDirectories directories = demo::normalDatabaseDirectories();
    QStringList files;
    for (const auto& [directory, name] :
         {std::pair{directories.comuni, QStringLiteral("FEDRALKP.MDB")},
          std::pair{directories.pratiche, QStringLiteral("PRABIL.MDB")},
          std::pair{directories.anagrafico, QStringLiteral("ANATELBIL.MDB")}})
        files.append(kovaconf::platform::toNativePath(directory + QLatin1Char('\\') + name));
    return files;
}

void openDatabases(const QStringList& files) {
    for (const QString& file : files) {
        QSqlDatabase connection = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), file);
        connection.setDatabaseName(file);
        connection.open();
    }
}

void closeDatabases(const QStringList& files) {
    for (const QString& file : files) {
        QSqlDatabase::database(file, false).close();
        QSqlDatabase::removeDatabase(file);
    }
}

void BM_OpenConfigurationDialog(benchmark::State& state) {
    useDemoPrefix();
    for (auto _ : state) {
        auto dialog = std::make_unique<frmConfigura>();
        dialog->carica(false);
        {
            FirstPaint licenza(firstPage(*dialog));
            licenza.showAndWait(*dialog);
        }
        state.PauseTiming();
        dialog.reset();
        state.ResumeTiming();
    }
}

void BM_OpenEmptyDialog(benchmark::State& state) {
    useDemoPrefix();
    const QSize size = configurationDialogSize();
    const QStringList files = demoDatabaseFiles();
    for (auto _ : state) {
        QDialog dialog;
        dialog.resize(size);
        openDatabases(files);
        {
            FirstPaint window(&dialog);
            window.showAndWait(dialog);
        }
        state.PauseTiming();
        dialog.hide();
        closeDatabases(files);
        state.ResumeTiming();
    }
}

// The offscreen platform warns at every showing of a dialog that it cannot pass size hints
// on; the warning would bury the figures.
void dropSizeHintWarnings(QtMsgType type, const QMessageLogContext& context, const QString& text) {
    if (type == QtWarningMsg && text.contains(QLatin1String("propagateSizeHints")))
        return;
    std::fprintf(stderr, "%s\n", qPrintable(qFormatLogMessage(type, context, text)));
}

} // namespace

BENCHMARK(BM_OpenConfigurationDialog)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OpenEmptyDialog)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
    qInstallMessageHandler(dropSizeHintWarnings);
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
