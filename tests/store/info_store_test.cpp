/*
 * Checks that window state and current settings saved to a directory load back, and how LoadInfo
 * falls back when they are missing, cut short or damaged. SaveInfo writes the window state to a
 * 13-byte info.dat and the settings to curset.dat as a one-record template list. LoadInfo reads
 * both and takes the first template of the given list when curset.dat is missing. It reports each
 * problem through the reporter as the defaults message followed by an id.
 */
#include "store/info_store.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "settings/window_run.h"
#include "store/files.h"
#include "tests/store/built_in_data.h"
#include "tests/support/temp_directory.h"

namespace parvolo {
namespace {

namespace fs = std::filesystem;
using test::BuiltInTemplates;
using test::kDefaultsSetMessage;
using test::RecordingReporter;
using test::TempDirectory;
using test::WriteRaw;

// These values differ from what a load without stored state gives, so each one read back shows it
// was stored.
SInfo StoredInfo() {
    SInfo info;
    info.x = 120;
    info.y = -40;
    info.templateIndex = 3;
    info.propertiesShown = true;
    info.settings.kind = kMask2;
    info.settings.mask2.mask = "EEE";
    info.settings.main.name = std::string(kCurrentSettingsName);
    info.settings.main.seed = "2005";
    return info;
}

TEST(InfoStore, WindowStateAndCurrentSettingsComeBack) {
    const TempDirectory temp;
    RecordingReporter reporter;
    SInfo stored = StoredInfo();
    EXPECT_TRUE(SaveInfo(temp.Path(), stored).Ok());
    EXPECT_EQ(ReadWholeFile(temp.Path() / "info.dat")->size(), 13u);
    const auto current = DecodeTemplates(*ReadWholeFile(temp.Path() / "curset.dat"));
    ASSERT_EQ(current.size(), 1u);
    EXPECT_EQ(current[0].main.name, "New Template");

    const LoadResult<SInfo> loaded = LoadInfo(temp.Path(), BuiltInTemplates(), reporter);
    EXPECT_TRUE(loaded.Ok());
    const SInfo& read = loaded.value;
    EXPECT_EQ(read.x, 120);
    EXPECT_EQ(read.y, -40);
    EXPECT_EQ(read.templateIndex, 3);
    EXPECT_TRUE(read.propertiesShown);
    EXPECT_EQ(read.settings, stored.settings);
    // A load with everything present reports nothing.
    EXPECT_TRUE(reporter.messages.empty());

    // Bytes beyond the four fields are ignored.
    WriteRaw(temp.Path() / "info.dat", *ReadWholeFile(temp.Path() / "info.dat") + "more");
    const LoadResult<SInfo> again = LoadInfo(temp.Path(), BuiltInTemplates(), reporter);
    EXPECT_TRUE(again.Ok());
    EXPECT_EQ(again.value.y, -40);
}

TEST(InfoStore, WithoutInfoFileNothingIsRead) {
    const TempDirectory temp;
    RecordingReporter reporter;
    // Without info.dat the load is kMissing and leaves a default SInfo, not filled from the
    // templates, with no message.
    const LoadResult<SInfo> info = LoadInfo(temp.Path(), BuiltInTemplates(), reporter);
    EXPECT_EQ(info.status, LoadStatus::kMissing);
    EXPECT_EQ(info.value.x, 0);
    EXPECT_EQ(info.value.settings, SAll{}) << "not even the first template";
    EXPECT_TRUE(reporter.messages.empty());
}

// Each case writes a shortened info.dat and, if given, a curset.dat, then loads with or without
// the built-in templates. It compares the result, the messages in order, the coordinates and the
// name of the settings read; the name "info" marks first-run settings.
TEST(InfoStore, Fallbacks) {
    struct Case {
        const char* name;
        // info.dat cut to this many bytes (13: whole).
        std::size_t infoBytes;
        // curset.dat: none, or these bytes.
        std::optional<std::string> current;
        bool templates;
        bool result;
        std::vector<std::string> messages;
        int x;
        int y;
        // The name of the settings read.
        std::string settings;
    };
    const std::string valid = EncodeTemplates({StoredInfo().settings});
    // Four zero bytes make a curset.dat that holds no record.
    const std::string zeroRecords(4, '\0');
    // A damaged curset.dat reports id#12 yet still loads, taking the first built-in template even
    // when the list passed is empty. A curset.dat without a record fails with id#11 but still
    // takes the first template given. With no templates, id#10 follows. Coordinates already read
    // survive first-run settings.
    const Case cases[] = {
        {"all there", 13, valid, true, true, {}, 120, -40, "New Template"},
        {"no current settings: the first template",
         13,
         std::nullopt,
         true,
         true,
         {},
         120,
         -40,
         "My random number generator"},
        {"no current settings and no templates",
         13,
         std::nullopt,
         false,
         false,
         {"id#10"},
         120,
         -40,
         "info"},
        {"current settings without a record",
         13,
         zeroRecords,
         true,
         false,
         {"id#11"},
         120,
         -40,
         "My random number generator"},
        {"no record and no templates: two messages",
         13,
         zeroRecords,
         false,
         false,
         {"id#11", "id#10"},
         120,
         -40,
         "info"},
        {"damaged current settings: the first built-in template",
         13,
         valid.substr(0, 30),
         false,
         true,
         {"id#12"},
         120,
         -40,
         "My random number generator"},
        {"window state cut inside x", 7, valid, true, false, {"id#10"}, 0, 0, "info"},
        {"window state cut inside y", 11, valid, true, false, {"id#10"}, 120, 0, "info"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const TempDirectory temp;
        // Cutting at 7 bytes ends inside x, so neither coordinate is read; cutting at 11 ends
        // inside y, so x is kept.
        WriteRaw(temp.Path() / "info.dat", EncodeInfo(StoredInfo()).substr(0, c.infoBytes));
        if (c.current) {
            WriteRaw(temp.Path() / "curset.dat", *c.current);
        }
        RecordingReporter reporter;
        const LoadResult<SInfo> loaded =
            LoadInfo(temp.Path(), c.templates ? BuiltInTemplates() : TemplateList{}, reporter);
        EXPECT_EQ(loaded.Ok(), c.result);
        const SInfo& info = loaded.value;
        std::vector<std::string> expected;
        for (const std::string& suffix : c.messages) {
            // Each expected message is the defaults message followed by the case's id.
            expected.push_back(kDefaultsSetMessage + suffix);
        }
        EXPECT_EQ(reporter.messages, expected);
        EXPECT_EQ(info.x, c.x);
        EXPECT_EQ(info.y, c.y);
        EXPECT_EQ(info.settings.main.name, c.settings);
        if (c.settings == "info") {
            // The first-run values.
            EXPECT_EQ(info.templateIndex, 0);
            EXPECT_FALSE(info.propertiesShown);
            EXPECT_EQ(info.settings.main.length, 9);
            EXPECT_EQ(info.settings.main.quantity, 19);
            EXPECT_EQ(info.settings.main.seed, "random");
        }
    }
}

}  // namespace
}  // namespace parvolo
