#pragma once

#include "tests/support/temp_directory.h"
#include "tests/ui/scripted_platform.h"
#include "ui/main_window.h"

namespace parvolo::test {

// The main window on a data directory of its own, with nothing in it yet.
struct FreshWindow {
    TempDirectory data;
    ScriptedPlatform platform;
    ui::CKestrinDlg dialog{platform, data.Path()};
};

}  // namespace parvolo::test
