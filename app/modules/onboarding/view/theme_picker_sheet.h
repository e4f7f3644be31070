#pragma once
#include "app/core/app_export.h"
#include <QCoroTask>
#include <QWidget>
#include <functional>
#include <optional>

#include "app/helpers/theme_manager.h"
#include "app/modules/onboarding/store/first_run_keys.h"
#include "app/widgets/tappable.h"

class KitText;
namespace sheet_parts { class CtaButton; }

// The first-visit question of how the app should look (Auto, Light, Dark). With "Remember my
// choice" off the choice holds for this run only: the mode stored before comes back at the
// next start. Every preference access swallows its failure.
class APP_EXPORT ThemePickerSheet {
public:
    static constexpr const char* kShownKey = first_run_keys::kThemePickerShown;
    static constexpr const char* kEphemeralKey = "first_launch_theme_picker_ephemeral_v1";
    static constexpr const char* kThemeModeKey = first_run_keys::kThemeMode;

    // Offers the sheet unless a choice was applied before (the home screen, after its first frame).
    static QCoro::Task<void> showIfFirstLaunch(QWidget* context);
    // Opens the sheet (not dismissible: it closes when a choice is applied).
    static QCoro::Task<void> show(QWidget* context);
    // At start, before the theme loads: puts back the mode stored before a not-remembered choice.
    static QCoro::Task<void> restoreEphemeralIfNeeded();
};

// One option row: a tile with the icon, the title over the description, and a round check. A
// click or Space chooses it; Enter or Return chooses it and answers the sheet with it.
class APP_EXPORT ThemeOption : public Tappable {
    Q_OBJECT
public:
    ThemeOption(QString icon, QString title, QString description, std::function<void()> onTap, std::function<void()> onConfirm,
                QWidget* parent = nullptr);
    void setSelected(bool selected);
    bool selected() const { return selected_; }
    QString title() const { return title_; }
    bool tappable() const override { return bool(onTap_); }

protected:
    void tap() override { onTap_(); }
    void keyPressEvent(QKeyEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    QString icon_, title_;
    std::function<void()> onTap_;
    std::function<void()> onConfirm_;
    bool selected_ = false;
    double mix_ = 0;  // 0 unselected … 1 selected, animated
};

// The sheet's content and state: the selected mode, the remember flag and the mode text stored
// when it opened.
class APP_EXPORT ThemePickerSheetState : public QWidget {
    Q_OBJECT
public:
    explicit ThemePickerSheetState(QWidget* parent = nullptr);

    ThemeMode selectedMode() const { return selected_; }
    bool remember() const { return remember_; }
    std::optional<QString> previousModeText() const { return previous_; }
    void select(ThemeMode mode);
    void toggleRemember();
    QString applyLabel() const;
    QString noteText() const;
    ThemeOption* option(ThemeMode mode) const;
    // Applies the choice, records it and closes the sheet.
    QCoro::Task<void> apply();
    // Closes the sheet with the theme left as it is, recorded as answered.
    void keepCurrent();

signals:
    void applied();

protected:
    // Escape keeps the current theme (the sheet cannot be tapped away, but a desktop program's
    // question always gives way to Escape). Up and Down on an option choose the one above or
    // below it, as in any list of choices.
    void keyPressEvent(QKeyEvent* event) override;

private:
    void refresh();
    // Chooses the option `step` places from the one that has the keys and gives it the keys;
    // false when the keys are on no option.
    bool moveChoice(int step);
    QCoro::Task<void> setThemeMode(ThemeMode mode);

    ThemeMode selected_ = ThemeMode::system;
    bool remember_ = true;
    std::optional<QString> previous_;
    QList<ThemeOption*> options_;
    QWidget* checkBox_ = nullptr;
    KitText* note_ = nullptr;
    sheet_parts::CtaButton* applyButton_ = nullptr;
    bool applying_ = false;
};
