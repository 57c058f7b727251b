#pragma once

#include <filesystem>
#include <string>

#include "store/read_errors.h"

namespace parvolo {

// Told of every data file that could not be read, and of every save that
// could not replace its file. The main window answers with message boxes.
class StoreReporter : public ReadErrorReporter {
  public:
    // The file keeps what it had; `reason` is the system's, as
    // WriteResult::Reason gives it.
    virtual void ReportWriteError(const std::filesystem::path& path, const std::string& reason) = 0;
};

}  // namespace parvolo
