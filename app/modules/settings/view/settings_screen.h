#pragma once
#include <QCoroTask>
#include <QDateTime>
#include <QPointer>
#include <QWidget>

#include "app/modules/settings/store/settings_labels.h"

class KitSwitch;
class QVBoxLayout;
namespace settings_parts { class SettingsRow; class ThemeSegment; }
namespace sheet_parts { class CtaButton; }

// The settings hub ("settings"): the account header, then the app-wide preferences and the
// rows that lead to every settings and maintenance page (stem formatting, exam track,
// notifications, tours, shortcuts, devices, PIN, reset, updates, support), the appearance
// block (theme and text size), haptics, the legal pages and the version row whose five quick
// taps flip the debug overlay.
class SettingsScreen : public QWidget {
    Q_OBJECT
public:
    explicit SettingsScreen(QWidget* parent = nullptr);

    // The row titled `title`, if shown.
    settings_parts::SettingsRow* row(const QString& title) const;
    // The titles of the rows shown, top to bottom.
    QStringList rowTitles() const;
    // One tap on "App version" at `now` (the row's own taps use the clock); true when it
    // completed the gesture.
    bool tapVersion(const QDateTime& now);
    int versionTapCount() const { return taps_.count(); }
    QString versionText() const { return version_; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    void build();
    QWidget* accountHero();
    QWidget* appearanceSection();
    QWidget* hapticsRow();
    settings_parts::SettingsRow* addRow(QList<QWidget*>& rows, const QString& icon, QColor (*tint)(const QObject*),
                                        const QString& title, const QString& value, std::function<void()> action,
                                        bool haptic = true);
    void loadVersion();
    void openLegal(const QString& path);
    QCoro::Task<void> checkForUpdates();
    QCoro::Task<void> showBiometricRowWhenAvailable();
    void refreshTheme();

    QVBoxLayout* column_ = nullptr;
    QList<QPointer<settings_parts::SettingsRow>> rows_;
    QList<QPair<int, settings_parts::ThemeSegment*>> themeSegments_;
    QPointer<settings_parts::SettingsRow> textSize_;
    QPointer<settings_parts::SettingsRow> versionRow_;
    QPointer<settings_parts::SettingsRow> biometricRow_;
    QString version_;
    VersionTapCounter taps_;
    bool started_ = false;
};
