#pragma once

namespace parvolo::ui {

// What the Properties window and its pages ask of the main window.
class MainWindowLink {
  public:
    virtual ~MainWindowLink() = default;

    virtual void SetLengthEnabled(bool enabled) = 0;
    // The Length box's up-down control steps within 1...maximum.
    virtual void SetLengthMaximum(int maximum) = 0;
    // The main window's length (the last one a run accepted).
    [[nodiscard]] virtual int Length() const = 0;
    // Shows the Properties window, or hides it.
    virtual void ToggleProperties() = 0;
    // The Number page's "0." box was clicked and is now `on`.
    virtual void ZeroPointClicked(bool on) = 0;
    // "Save Tmp.": the current settings become a new template.
    virtual void NewTemplate() = 0;
};

}  // namespace parvolo::ui
