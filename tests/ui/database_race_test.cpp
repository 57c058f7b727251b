// The database window's OK against parvolo-cli importing into the same
// database at the same moment, as two real processes.
#include <gtest/gtest.h>

#include <QPushButton>
#include <QTableWidget>
#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

#include "store/data_files.h"
#include "store/files.h"
#include "tests/support/run_program.h"
#include "tests/support/sample_records.h"
#include "tests/support/temp_directory.h"
#include "tests/ui/scripted_platform.h"
#include "ui/database_dialog.h"
#include "ui/secret_clipboard.h"

namespace parvolo::ui {
namespace {

namespace fs = std::filesystem;
using test::ScriptedPlatform;

std::size_t Logins(const Database& records, const std::string& prefix) {
    return static_cast<std::size_t>(
        std::count_if(records.begin(), records.end(),
                      [&](const SData& record) { return record.login.starts_with(prefix); }));
}

// The window deletes a record and presses OK while the import runs. Its
// question about a file changed meanwhile is answered No, so nothing of the
// import may be lost: an import that reported success is in the file, and
// the window's change is in it exactly when the window closed.
TEST(DatabaseRace, OkAgainstAnImportLosesNothing) {
    const test::TempDirectory home;
    const test::TempDirectory scratch;
    const fs::path directory = home.Path() / "quenmark" / "kestrin";
    fs::create_directories(directory);
    const fs::path csv = scratch.Path() / "new.csv";
    {
        std::ofstream out(csv, std::ios::binary);
        out << "url,login,password,comment\r\n";
        for (int i = 0; i < 25; ++i) {
            out << "https://new.example/,new" << i << ",pw,\r\n";
        }
    }
    const DataFiles files(directory, StoreKey());
    int asked = 0;
    int imported = 0;
    for (int trial = 0; trial < 50; ++trial) {
        SCOPED_TRACE(trial);
        ASSERT_TRUE(SaveDatabase(directory / kDatabaseFile,
                                 {{"u", "gone", "p", ""}, {"u", "kept", "p", ""}}, StoreKey())
                        .Ok());
        QWidget parent;
        ScriptedPlatform platform;
        SecretClipboard clipboard(platform);
        test::RecordingReporter reporter;
        DatabaseSession session;
        CData dialog(platform, clipboard, session, files, reporter, &parent);
        dialog.show();
        dialog.table->selectRow(0);
        platform.AnswerMessage(MessageAnswer::kOk);
        dialog.deleteButton->click();
        platform.AnswerWhenever(QStringLiteral("has changed since this window read it"),
                                MessageAnswer::kNo);

        test::Child import({PARVOLO_CLI_BINARY,
                            {"database", "import", csv.string()},
                            "/dev/null",
                            {"XDG_DATA_HOME=" + home.Path().string()}},
                           scratch.Path());
        // From before the import starts to after it ends.
        std::this_thread::sleep_for(std::chrono::milliseconds(2 * (trial % 25)));
        dialog.setResult(-1);
        dialog.okButton->click();
        const test::ProgramRun ran = import.Wait();

        DatabaseSession after;
        files.LoadDatabase(after, reporter);
        const bool closed = dialog.result() == QDialog::Accepted;
        EXPECT_EQ(Logins(after.records, "new"), ran.status == 0 ? 25u : 0u) << ran.err;
        EXPECT_EQ(Logins(after.records, "gone"), closed ? 0u : 1u);
        EXPECT_EQ(Logins(after.records, "kept"), 1u);
        EXPECT_EQ(ran.status, 0) << "the window holds the lock for milliseconds";
        asked += closed ? 0 : 1;
        imported += ran.status == 0 ? 1 : 0;
        fs::remove(directory / kDatabaseFile);
    }
    std::cout << "the window asked before replacing the import in " << asked << " of 50\n";
}

}  // namespace
}  // namespace parvolo::ui
