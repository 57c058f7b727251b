/*
 * Tests DataFiles, which loads the program's data files from one directory at start and writes
 * them at close. A first start writes only the built-in seeds and templates, and a close writes
 * five files that the next start reads back unchanged. Damaged files fall back to the defaults,
 * with one message each in load order, and are left as they are on disk. Program settings live in
 * a file of their own, each file a close cannot replace is reported, and the password database is
 * loaded once per session while its saves are tracked against changes made by other processes.
 */
#include "store/data_files.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "store/files.h"
#include "tests/store/built_in_data.h"
#include "tests/support/temp_directory.h"

namespace parvolo {
namespace {

namespace fs = std::filesystem;
using test::BuiltInTemplates;
using test::FilesIn;
using test::kDefaultsSetMessage;
using test::RecordingReporter;
using test::TempDirectory;

// A record as its file keeps it: the built-in templates also carry, in
// memory, the page blocks of the templates before them.
std::string Stored(const SAll& record) {
    // Encoding a one-element list gives exactly the bytes the record would have in its file, so
    // two records compare equal here when they would be stored alike, whatever else they hold in
    // memory.
    return EncodeTemplates({record});
}

SeedList BuiltInSeeds() {
    SeedList seeds;
    MakeDefaultSeeds(seeds);
    return seeds;
}

// A close with something other than the built-in data in every file.
CloseState ChangedState() {
    // Every file gets content that can be told apart: one renamed template, another face and
    // height, a moved window and settings taken from built-in template 2. The empty second seed
    // checks that an empty text survives seed.dat.
    CloseState state;
    state.templates = {BuiltInTemplates()[3]};
    state.templates[0].main.name = "mine";
    state.font = MakeDefaultFont();
    state.font.faceName = "DejaVu Sans";
    state.font.height = -21;
    state.info.x = 120;
    state.info.y = -40;
    state.info.templateIndex = 2;
    state.info.propertiesShown = true;
    state.info.settings = BuiltInTemplates()[2];
    state.info.settings.main.name = std::string(kCurrentSettingsName);
    state.seeds = {"4242", ""};
    return state;
}

TEST(DataFiles, AFirstStartWritesTheBuiltInSeedsAndTemplatesAndLeavesTheRestToTheWindow) {
    const TempDirectory data;
    const DataFiles files(data.Path());
    RecordingReporter reporter;
    // With no files in the directory the start reports firstRun and writes only seed.dat and
    // template.dat. Font, info and current settings stay in memory until the window saves them.
    const StartState first = files.LoadAtStart(reporter);
    EXPECT_TRUE(first.firstRun);
    EXPECT_EQ(FilesIn(data.Path()), (std::vector<std::string>{"seed.dat", "template.dat"}));
    EXPECT_EQ(ReadWholeFile(data.Path() / "seed.dat"), EncodeSeeds(BuiltInSeeds()));
    EXPECT_EQ(ReadWholeFile(data.Path() / "template.dat"), EncodeTemplates(BuiltInTemplates()));
    EXPECT_EQ(first.font, MakeDefaultFont());
    EXPECT_EQ(first.seeds, BuiltInSeeds());
    EXPECT_EQ(EncodeTemplates(first.templates), EncodeTemplates(BuiltInTemplates()));
    SInfo firstRun;
    MakeDefaultInfo(firstRun);
    EXPECT_EQ(EncodeInfo(first.info), EncodeInfo(firstRun));
    EXPECT_EQ(first.info.settings, firstRun.settings);

    // curset.dat keeps what the windows showed, not the first-run settings.
    SInfo shown = first.info;
    // The settings are replaced by built-in template 1 so the test can tell whether curset.dat
    // gets the shown settings or the ones LoadAtStart returned.
    shown.settings = BuiltInTemplates()[1];
    files.SaveFirstInfo(shown);
    // info.dat matches the info as it was loaded although the settings were changed, so the
    // settings go only to curset.dat.
    EXPECT_EQ(ReadWholeFile(data.Path() / "info.dat"), EncodeInfo(first.info));
    EXPECT_EQ(ReadWholeFile(data.Path() / "curset.dat"), EncodeTemplates({shown.settings}));

    // Once curset.dat and info.dat exist the start is no longer a first run, the settings come
    // from curset.dat, and no file was reported.
    const StartState second = files.LoadAtStart(reporter);
    EXPECT_FALSE(second.firstRun);
    EXPECT_EQ(Stored(second.info.settings), Stored(shown.settings));
    EXPECT_EQ(FilesIn(data.Path()),
              (std::vector<std::string>{"curset.dat", "info.dat", "seed.dat", "template.dat"}));
    EXPECT_TRUE(reporter.messages.empty());
}

TEST(DataFiles, WhatACloseSavesTheNextStartLoads) {
    const TempDirectory data;
    const DataFiles files(data.Path());
    RecordingReporter reporter;
    const CloseState closed = ChangedState();
    // A close writes all five files, font.dat among them, which a first start does not create.
    files.SaveAtClose(closed, reporter);
    EXPECT_TRUE(reporter.writeErrors.empty());
    EXPECT_EQ(FilesIn(data.Path()), (std::vector<std::string>{"curset.dat", "font.dat", "info.dat",
                                                              "seed.dat", "template.dat"}));

    const StartState start = files.LoadAtStart(reporter);
    EXPECT_FALSE(start.firstRun);
    EXPECT_EQ(start.font, closed.font);
    EXPECT_EQ(start.seeds, closed.seeds);
    EXPECT_EQ(EncodeTemplates(start.templates), EncodeTemplates(closed.templates));
    EXPECT_EQ(EncodeInfo(start.info), EncodeInfo(closed.info));
    EXPECT_EQ(Stored(start.info.settings), Stored(closed.info.settings));
    EXPECT_TRUE(reporter.messages.empty());
}

TEST(DataFiles, DamagedFilesAreReportedInTheOrderTheyAreLoadedAndKeptAsTheyAre) {
    const TempDirectory data;
    const DataFiles files(data.Path());
    RecordingReporter reporter;
    files.SaveAtClose(ChangedState(), reporter);
    // Each file is overwritten with a single 0x05 byte, which none of them can decode.
    for (const char* name : {"font.dat", "seed.dat", "template.dat", "info.dat"}) {
        std::ofstream(data.Path() / name, std::ios::binary | std::ios::trunc) << "\x05";
    }

    const StartState start = files.LoadAtStart(reporter);
    // Messages follow the load order font, seed, template, info, and each ends with its own id
    // after the common prefix. curset.dat was not damaged and gives no message.
    EXPECT_EQ(
        reporter.messages,
        (std::vector<std::string>{kDefaultsSetMessage + "id#14", kDefaultsSetMessage + "id#13",
                                  kDefaultsSetMessage + "id#12", kDefaultsSetMessage + "id#10"}));
    // Damaged files still show that the directory was used before, so this is not a first run.
    EXPECT_FALSE(start.firstRun);
    EXPECT_EQ(start.font, MakeDefaultFont());
    EXPECT_EQ(start.seeds, BuiltInSeeds());
    EXPECT_EQ(EncodeTemplates(start.templates), EncodeTemplates(BuiltInTemplates()));
    // The settings fall back to the first-run ones even though curset.dat is intact.
    EXPECT_EQ(start.info.settings.main.quantity, 19) << "the first-run settings";
    // Falling back to the defaults rewrites none of the damaged files, so each still holds its
    // single byte.
    for (const char* name : {"font.dat", "seed.dat", "template.dat", "info.dat"}) {
        EXPECT_EQ(ReadWholeFile(data.Path() / name), "\x05") << name;
    }
}

TEST(DataFiles, TheProgramSettingsAreTheirOwnFileAndLeaveTheDataFilesAlone) {
    const TempDirectory data;
    const DataFiles files(data.Path());
    RecordingReporter reporter;
    files.SaveAtClose(ChangedState(), reporter);
    // Before any program settings are saved, the defaults are loaded; the five data files written
    // by the close do not hold them.
    EXPECT_EQ(files.LoadAtStart(reporter).program, ProgramSettings{}) << "no file: the defaults";

    std::vector<std::pair<std::string, std::optional<std::string>>> before;
    for (const std::string& name : FilesIn(data.Path())) {
        before.emplace_back(name, ReadWholeFile(data.Path() / name));
    }
    // A value that differs from the defaults, so loading it back shows that the file was read.
    const ProgramSettings chosen{std::chrono::seconds(300), std::nullopt};
    ASSERT_TRUE(files.SaveProgramSettings(chosen).Ok());
    EXPECT_EQ(files.LoadAtStart(reporter).program, chosen);
    // Saving the program settings adds exactly one file and leaves the bytes of every existing
    // file unchanged.
    for (const auto& [name, bytes] : before) {
        EXPECT_EQ(ReadWholeFile(data.Path() / name), bytes) << name;
    }
    EXPECT_EQ(FilesIn(data.Path()).size(), before.size() + 1);

    // Two bytes that cannot be decoded make the settings fall back to the defaults silently,
    // unlike the data files above, which each give a message.
    std::ofstream(data.Path() / kProgramSettingsFile, std::ios::binary | std::ios::trunc)
        << "\x05\xff";
    EXPECT_EQ(files.LoadAtStart(reporter).program, ProgramSettings{});
    EXPECT_TRUE(reporter.messages.empty()) << "a damaged settings file is not worth a message";
}

TEST(DataFiles, ACloseReportsEveryFileItCannotReplace) {
    struct Case {
        const char* name;
        std::vector<std::string> readOnly;
    };
    // Each read-only file gives one write error with the system's reason text. The errors are
    // listed in write order: templates, font, info, current settings, seeds.
    const Case cases[] = {
        {"none", {}},
        {"the templates", {"template.dat"}},
        // Reported in the order they are written.
        {"every file", {"template.dat", "font.dat", "info.dat", "curset.dat", "seed.dat"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const TempDirectory data;
        const DataFiles files(data.Path());
        RecordingReporter reporter;
        // A first close with an empty CloseState creates all five files, so the permissions set
        // below apply to existing files and the old template bytes can be compared afterwards.
        files.SaveAtClose(CloseState{}, reporter);
        const std::string oldTemplates = *ReadWholeFile(data.Path() / "template.dat");
        for (const std::string& name : c.readOnly) {
            // Only the owner's read bit is kept, so replacing the file is refused.
            fs::permissions(data.Path() / name, fs::perms::owner_read);
        }

        const CloseState changed = ChangedState();
        files.SaveAtClose(changed, reporter);
        std::vector<std::pair<fs::path, std::string>> expected;
        for (const std::string& name : c.readOnly) {
            expected.emplace_back(data.Path() / name, "Permission denied");
        }
        EXPECT_EQ(reporter.writeErrors, expected);
        // A template file that cannot be replaced keeps its earlier bytes whole.
        EXPECT_EQ(ReadWholeFile(data.Path() / "template.dat"),
                  c.readOnly.empty() ? EncodeTemplates(changed.templates) : oldTemplates);
        // seed.dat is written in every case except the one where it is itself read-only, the fifth
        // file listed. A failure earlier in the write order does not stop the later files.
        EXPECT_EQ(ReadWholeFile(data.Path() / "seed.dat") == EncodeSeeds(changed.seeds),
                  c.readOnly.size() < 5);
        EXPECT_TRUE(reporter.messages.empty());
    }
}

TEST(DataFiles, TheDatabaseIsLoadedOnceAndKnowsItsOwnSaves) {
    const TempDirectory data;
    // The key is built from a setting text and used for every database read and write this
    // DataFiles makes.
    const StoreKey key = StoreKey::FromSetting("abcd");
    const DataFiles files(data.Path(), key);
    const fs::path path = data.Path() / "dbs.dat";
    RecordingReporter reporter;
    DatabaseSession session;
    Database samples;
    MakeSampleDatabase(samples);

    // No file: the sample records, written with the key.
    files.LoadDatabase(session, reporter);
    // With no dbs.dat the session gets the sample records, and the file is written with the key at
    // once, so its bytes equal the samples encoded with that key.
    EXPECT_TRUE(session.loaded);
    EXPECT_EQ(session.records, samples);
    EXPECT_EQ(ReadWholeFile(path), EncodeDatabase(samples, key));
    // The session remembers the file it wrote, so its own write is not taken for a change made
    // elsewhere.
    EXPECT_FALSE(files.DatabaseChangedElsewhere(session));

    // Another instance saves: noticed, and not read again in this run.
    ASSERT_TRUE(SaveDatabase(path, {samples[0]}, key).Ok());
    EXPECT_TRUE(files.DatabaseChangedElsewhere(session));
    // A session that is already loaded is not read again: its records stay the samples although
    // the file now holds one record.
    files.LoadDatabase(session, reporter);
    EXPECT_EQ(session.records, samples);

    // Nothing is written over it, until the user chooses to replace it.
    session.records.pop_back();
    // The save is refused while the file differs from the one the session last knew, and the other
    // write stays on disk.
    EXPECT_EQ(files.SaveDatabase(session).status, DatabaseChange::Status::kChangedElsewhere);
    EXPECT_EQ(ReadWholeFile(path), EncodeDatabase({samples[0]}, key));
    // BaseOnCurrentFile makes the file as it is now the session's base, which lets the next save
    // go ahead.
    files.BaseOnCurrentFile(session);

    // Its own save is no change to ask about.
    ASSERT_TRUE(files.SaveDatabase(session).Ok());
    EXPECT_EQ(ReadWholeFile(path), EncodeDatabase(session.records, key));
    EXPECT_FALSE(files.DatabaseChangedElsewhere(session));

    // A failed save keeps what it knew of the file.
    fs::permissions(path, fs::perms::owner_read);
    session.records.pop_back();
    // With the file read-only the save fails with the system's reason. Nothing was written, so the
    // session's record of the file is still right and no outside change is reported.
    EXPECT_EQ(files.SaveDatabase(session).failure.Reason(), "Permission denied");
    EXPECT_FALSE(files.DatabaseChangedElsewhere(session));
    EXPECT_TRUE(reporter.messages.empty());

    // A usable file is read at a session's first opening.
    DatabaseSession next;
    fs::permissions(path, fs::perms::owner_read | fs::perms::owner_write);
    // The sample list must have had three records: the save after one pop_back wrote the first
    // two, and the failed save after the second pop_back left them there, so a new session reads
    // two.
    files.LoadDatabase(next, reporter);
    EXPECT_EQ(next.records, (Database{samples[0], samples[1]}));
}

}  // namespace
}  // namespace parvolo
