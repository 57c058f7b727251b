#pragma once

#include <QDialog>
#include <string>
#include <string_view>
#include <vector>

class QComboBox;
class QPlainTextEdit;
class QPushButton;

namespace parvolo::ui {

// Lets the user choose what goes between the passwords before the list is
// saved, and shows the text that will be written.
class CSave : public QDialog {
    Q_OBJECT

  public:
    // `source` is the output box's text as bytes, lines ended by CR LF.
    explicit CSave(std::string source, QWidget* parent = nullptr);

    // What Save writes: the source itself until the user picks or types a
    // separator, then every line of it followed by that separator, or the
    // list as CSV.
    [[nodiscard]] const std::string& Result() const;
    // Whether the last choice was the CSV entry.
    [[nodiscard]] bool IsCsv() const { return csv_; }

    QPlainTextEdit* preview;
    QComboBox* separatorBox;
    QPushButton* okButton;
    QPushButton* cancelButton;

  private:
    void UseSeparator(std::string_view separator);
    void Pick(int entry);
    void TypeSeparator(const QString& text);

    bool csv_ = false;
    std::string source_;
    std::string result_;
    // Views into source_.
    std::vector<std::string_view> lines_;
};

}  // namespace parvolo::ui
