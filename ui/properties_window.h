#pragma once

#include <QDialog>
#include <QPoint>
#include <QRect>

#include "ui/main_window_link.h"
#include "ui/platform.h"

class QPushButton;
class QScrollArea;
class QTabWidget;

namespace parvolo {
class RandomSource;
}

namespace parvolo::ui {

class CMask;
class CMask2;
class CNumber;
class CPassword;
class CWords;
class SettingsPage;

// The Properties window: one page per generator kind; the selected tab is
// the kind of the next run. Hiding it, by any of its buttons, keeps every
// value of every page.
class CProperties : public QDialog {
    Q_OBJECT

  public:
    CProperties(MainWindowLink& link, Platform& platform, RandomSource& fillRandom, QWidget* owner);

    // The generator kind: the selected tab.
    [[nodiscard]] int Kind() const;
    // Shows the page of a kind (0...4; any other changes nothing) without the
    // Length box's set-up that a click on a tab does.
    void SelectKind(int kind);

    // The page of a kind (0...4), or none.
    [[nodiscard]] SettingsPage* Page(int kind);
    [[nodiscard]] const SettingsPage* Page(int kind) const;

    CNumber& Number() { return *number_; }
    CPassword& Password() { return *password_; }
    CMask& Mask1() { return *mask1_; }
    CMask2& Mask2() { return *mask2_; }
    CWords& Words() { return *words_; }

    // Sizes the window to its pages, but never beyond `available` (a
    // screen's free area): the pages scroll there.
    void FitInto(const QRect& available);

    QTabWidget* tabs;
    // Holds the tabs; scrolls them on a screen too small for them.
    QScrollArea* pageArea;
    QPushButton* saveTemplateButton;

    // OK, Cancel, the close button and Escape all hide the window through the
    // main window, which keeps its ">>" button in step.
    void accept() override;
    void reject() override;

  private:
    void TabChanged(int kind);

    MainWindowLink& link_;
    CNumber* number_;
    CPassword* password_;
    CMask* mask1_;
    CMask2* mask2_;
    CWords* words_;
};

// Where the Properties window docks: beside the main window's right edge when
// more than half of its width is free there, else beside its left edge; its
// top level with the main window's. Rectangles are frames in screen
// coordinates.
[[nodiscard]] QPoint PropertiesPosition(const QRect& desktop, const QRect& main,
                                        const QRect& properties);

}  // namespace parvolo::ui
