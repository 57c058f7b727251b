#pragma once

#include <QString>
#include <functional>

class QWidget;

namespace parvolo::ui {

// Runs `work` on a thread of its own and returns when it is done. Meanwhile
// the windows keep drawing, with the busy pointer and a small dialog saying
// `text` over `parent` that stops the user from doing anything else: a key
// derivation takes about half a second, and the interface must not freeze
// for it. `work` must not touch widgets, nor throw.
void RunWhileBusy(QWidget* parent, const QString& text, const std::function<void()>& work);

}  // namespace parvolo::ui
