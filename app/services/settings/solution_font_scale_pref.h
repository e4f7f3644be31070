#pragma once
#include "app/core/app_export.h"
#include <QObject>

class Preferences;

// The text scale of the solution review and the practice player (0.85 … 1.4), kept under
// "solution_review_v4.font_scale"; 0.85 until loaded.
class APP_EXPORT SolutionFontScalePref : public QObject {
    Q_OBJECT
public:
    static constexpr const char* kKey = "solution_review_v4.font_scale";
    static constexpr double kMin = 0.85;
    static constexpr double kMax = 1.4;

    explicit SolutionFontScalePref(Preferences& preferences, QObject* parent = nullptr);

    double value() const { return value_; }
    // Reads the stored value once; a missing or out-of-range one gives 0.85. Announces the value.
    void load();
    bool loaded() const { return loaded_; }
    // Clamps to 0.85 … 1.4; a different value takes effect, is announced and stored.
    void set(double value);

signals:
    void valueChanged(double value);

private:
    Preferences& preferences_;
    double value_ = kMin;
    bool loaded_ = false;
};
