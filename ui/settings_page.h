#pragma once

#include <QStringList>

#include "settings/settings.h"
#include "settings/window_run.h"

namespace parvolo::ui {

// A page of the Properties window, one per generator kind. Each page alone
// knows its controls: it shows its part of a settings record, takes that
// part back, and gives its part of what a run reads.
class SettingsPage {
  public:
    virtual ~SettingsPage() = default;

    // Shows the record's part of this page.
    virtual void LoadSettings(const SAll& record) = 0;
    // Writes this page's part of the record.
    virtual void SaveSettings(SAll& record) = 0;
    // Writes this page's part of a run's inputs.
    virtual void FillRunInputs(RunInputs& inputs) const = 0;
    // The texts typed into the page that SaveSettings keeps, for a check that
    // the data files can hold them.
    [[nodiscard]] virtual QStringList TypedTexts() const = 0;

  protected:
    SettingsPage() = default;
    SettingsPage(const SettingsPage&) = default;
    SettingsPage& operator=(const SettingsPage&) = default;
};

}  // namespace parvolo::ui
