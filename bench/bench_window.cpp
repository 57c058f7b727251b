// The main window's reactions as the user sees them: each benchmark ends when
// the result is in the output box and the window has processed its events.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QHeaderView>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "settings/window_run.h"
#include "store/files.h"
#include "ui/database_dialog.h"
#include "ui/main_window.h"
#include "ui/properties_window.h"
#include "ui/qt_platform.h"
#include "ui/secret_clipboard.h"
#include "ui/up_down_box.h"

namespace parvolo::ui {
namespace {

QtPlatform& Desktop() {
    static QtPlatform platform;
    return platform;
}

// The data files of the benchmarks, in a directory of their own.
const std::filesystem::path& BenchDataDirectory() {
    static const std::filesystem::path directory = [] {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "parvolo-bench-XXXXXX").string();
        return std::filesystem::path(::mkdtemp(pattern.data()));
    }();
    return directory;
}

void StartUp(benchmark::State& state) {
    for (auto _ : state) {
        CKestrinDlg window(Desktop(), BenchDataDirectory());
        window.show();
        QApplication::processEvents();
        benchmark::DoNotOptimize(window.outputBox);
    }
}
BENCHMARK(StartUp)->Unit(benchmark::kMillisecond);

void GenerateLargestList(benchmark::State& state) {
    CKestrinDlg window(Desktop(), BenchDataDirectory());
    window.show();
    window.Properties().tabs->setCurrentIndex(kPassword);
    window.lengthBox->SetText(QStringLiteral("99"));
    window.quantityBox->SetText(QStringLiteral("999"));
    for (auto _ : state) {
        window.generateButton->click();
        QApplication::processEvents();
    }
}
BENCHMARK(GenerateLargestList)->Unit(benchmark::kMillisecond);

// A window holding 100,000 items of ten characters.
struct LongList {
    CKestrinDlg window{Desktop(), BenchDataDirectory()};

    LongList() {
        window.show();
        window.Properties().tabs->setCurrentIndex(kPassword);
        window.lengthBox->SetText(QStringLiteral("10"));
        window.quantityBox->SetText(QStringLiteral("999"));
        window.addCheck->setChecked(true);
        while (window.OutputText().size() < 100'000 * 12) {
            window.generateButton->click();
        }
        QApplication::processEvents();
    }
    // Puts the list back to 100,000 items outside the timing.
    void Reset(benchmark::State& state, const std::string& text) {
        state.PauseTiming();
        window.ShowOutput(text);
        QApplication::processEvents();
        state.ResumeTiming();
    }
};

template <typename Act>
void OnLongList(benchmark::State& state, Act act) {
    LongList list;
    const std::string text = list.window.OutputText();
    for (auto _ : state) {
        list.Reset(state, text);
        act(list.window);
        QApplication::processEvents();
    }
}

void AddToLongList(benchmark::State& state) {
    OnLongList(state, [](CKestrinDlg& w) { w.generateButton->click(); });
}
void SortLongList(benchmark::State& state) {
    OnLongList(state, [](CKestrinDlg& w) {
        w.generateButton->click();  // clears the sorted flag: this Sort sorts
        w.sortButton->click();
    });
}
void ShuffleLongList(benchmark::State& state) {
    OnLongList(state, [](CKestrinDlg& w) { w.shuffleButton->click(); });
}
void ExcludeInLongList(benchmark::State& state) {
    OnLongList(state, [](CKestrinDlg& w) {
        w.excludeCheck->setChecked(false);
        w.excludeCheck->click();
    });
}
BENCHMARK(AddToLongList)->Unit(benchmark::kMillisecond);
BENCHMARK(SortLongList)->Unit(benchmark::kMillisecond);
BENCHMARK(ShuffleLongList)->Unit(benchmark::kMillisecond);
BENCHMARK(ExcludeInLongList)->Unit(benchmark::kMillisecond);

// No file is read here: there is nothing to report.
class NoReadErrors final : public ReadErrorReporter {
  public:
    void ReportReadError(const std::string&) override {}
};

// A password database of `state.range(0)` records, as the window holds it
// after its first opening.
DatabaseSession Records(std::int64_t count) {
    DatabaseSession session;
    session.loaded = true;
    for (std::int64_t i = 0; i < count; ++i) {
        const std::string n = std::to_string((i * 7919) % count);
        session.records.push_back(
            {"https://site" + n + ".example/", "user" + n, "Pw" + n + "xQ", "account number " + n});
    }
    return session;
}

void OpenDatabase(benchmark::State& state) {
    DatabaseSession session = Records(state.range(0));
    NoReadErrors reporter;
    SecretClipboard clipboard(Desktop());
    for (auto _ : state) {
        CData dialog(Desktop(), clipboard, session, DataFiles(BenchDataDirectory()), reporter);
        dialog.show();
        QApplication::processEvents();
    }
}
BENCHMARK(OpenDatabase)->Arg(100)->Arg(10'000)->Unit(benchmark::kMillisecond);

// A click on the Login header: the records sorted and the table refilled.
void SortDatabase(benchmark::State& state) {
    DatabaseSession session = Records(state.range(0));
    NoReadErrors reporter;
    SecretClipboard clipboard(Desktop());
    CData dialog(Desktop(), clipboard, session, DataFiles(BenchDataDirectory()), reporter);
    dialog.show();
    for (auto _ : state) {
        emit dialog.table->horizontalHeader()->sectionClicked(1);
        QApplication::processEvents();
    }
}
BENCHMARK(SortDatabase)->Arg(100)->Arg(10'000)->Unit(benchmark::kMillisecond);

// OK in the database window: the file compared with what the window read
// (another copy of the program may have saved it since), written, and read
// back to be remembered. The second argument 0 leaves the comparison out.
void SaveDatabase(benchmark::State& state) {
    DatabaseSession session = Records(state.range(0));
    const DataFiles files(BenchDataDirectory());
    if (!files.SaveDatabase(session).Ok()) {
        state.SkipWithError("cannot write the database");
        return;
    }
    NoReadErrors reporter;
    SecretClipboard clipboard(Desktop());
    for (auto _ : state) {
        state.PauseTiming();
        if (state.range(1) != 0) {
            session.lastSeen =
                DatabaseSession::FileContents{ReadWholeFile(files.File(kDatabaseFile))};
        } else {
            session.lastSeen.reset();
        }
        CData dialog(Desktop(), clipboard, session, files, reporter);
        state.ResumeTiming();
        dialog.okButton->click();
    }
}
BENCHMARK(SaveDatabase)
    ->Args({100, 1})
    ->Args({100, 0})
    ->Args({10'000, 1})
    ->Args({10'000, 0})
    ->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace parvolo::ui

int main(int argc, char** argv) {
    ::setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
