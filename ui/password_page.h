#pragma once

#include <QWidget>
#include <string>

class QCheckBox;
class QPlainTextEdit;

namespace parvolo::ui {

// The "Password" page: the parent line every character is drawn from, built
// from the checked character classes or typed by the user.
class CPassword : public QWidget {
    Q_OBJECT

  public:
    explicit CPassword(QWidget* parent = nullptr);

    // The parent line as the run reads it.
    [[nodiscard]] std::string ParentLine() const;

    // Sets the four class flags and their boxes, then rebuilds the line.
    void SetClasses(bool capitals, bool smallLetters, bool digits, bool specials);
    // The line from the classes whose flags are set.
    void RebuildParentLine();
    // Puts a stored page back: the five flags and, when the line is the
    // user's own, that line in an enabled box.
    void Apply(bool capitals, bool smallLetters, bool digits, bool specials, bool custom,
               const std::string& customLine);

    struct Flags {
        bool capitals, smallLetters, digits, specials, custom;
    };
    [[nodiscard]] Flags CurrentFlags() const {
        return {capitals_, smallLetters_, digits_, specials_, custom_};
    }

    QCheckBox* capitalsCheck;
    QCheckBox* smallLettersCheck;
    QCheckBox* digitsCheck;
    QCheckBox* specialsCheck;
    QCheckBox* customCheck;
    QPlainTextEdit* lineBox;

  private:
    bool capitals_ = false;
    bool smallLetters_ = false;
    bool digits_ = false;
    bool specials_ = false;
    bool custom_ = false;
};

}  // namespace parvolo::ui
