#pragma once
#include "app/core/app_export.h"
#include <QWidget>
#include <functional>

class QLineEdit;

// An on-screen number pad: the digits 1 to 9 in three rows, 0 centred under them, and a row
// of "←" and "Done". It keeps no state: every key press is handed to `onKey` with the key's
// label. Each key is a kit button, so Tab reaches it and Enter or Space presses it.
class APP_EXPORT CustomKeyboard : public QWidget {
    Q_OBJECT
public:
    enum class KeyboardType { number };
    static constexpr const char* kBackspace = "←";
    static constexpr const char* kDone = "Done";

    CustomKeyboard(std::function<void(const QString& label)> onKey, KeyboardType type = KeyboardType::number, QWidget* parent = nullptr);

    // The key with `label`, or null.
    QWidget* key(const QString& label) const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void buildNumberKeyboard(class QVBoxLayout* col);
    QWidget* buildKey(const QString& label, const QString& displayText, bool isSpecialKey, int special);

    std::function<void(const QString&)> onKey_;
    QList<QWidget*> keys_;
};

// The key callback of the pad sheet for `field`: "←" drops the last character, "Done" closes
// (through `close`), any other key appends its label when the field still accepts the result.
APP_EXPORT void applyKeyboardKey(QLineEdit* field, const QString& label, const std::function<void()>& close);

// Opens the pad in a sheet bound to `field`: the focus leaves the field first, so no other
// keyboard opens with it. Returns at once.
APP_EXPORT void showCustomKeyboardSheet(QWidget* context, QLineEdit* field);
