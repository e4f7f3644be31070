#pragma once
#include "app/core/app_export.h"
#include <QObject>

class Preferences;

// The student's app-wide text size (0.5 to 2.0 times; the window multiplies the system scale
// by it). Read once at start, including the older "font_scale" key. It is the device's setting,
// not the signed-in student's: a wipe of the preferences (the sign-out) leaves it stored as it
// stays in force, so the next start opens at the size the window shows.
class APP_EXPORT AppTextScalePref : public QObject {
    Q_OBJECT
public:
    static constexpr double kMin = 0.5;
    static constexpr double kMax = 2.0;
    static constexpr const char* kKey = "app.text_scale.v1";
    static constexpr const char* kLegacyKey = "font_scale";

    explicit AppTextScalePref(Preferences* preferences = nullptr, QObject* parent = nullptr);

    // Once; later calls do nothing. Always ends loaded and notifies.
    void load();
    // Clamps, and stores and notifies only on a real change.
    void set(double scale);
    double scale() const { return scale_; }
    bool isLoaded() const { return loaded_; }
    // "110%" for 1.1; halves round away from zero.
    QString label() const;

signals:
    void scaleChanged(double scale);

private:
    Preferences& store() const;
    void keepStored(const QString& key);

    Preferences* preferences_;
    double scale_ = 1.0;
    bool loaded_ = false;
};
