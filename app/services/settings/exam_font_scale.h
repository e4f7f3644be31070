#pragma once
#include "app/core/app_export.h"
#include <QList>
#include <QObject>

class Preferences;

// The text scale of the exam screens, one of four steps (0.85, 1.0, 1.15, 1.3), independent of
// the app-wide text size. Stored under "exam_font_scale_v1" and read back at start, so the
// student's choice survives a restart.
class APP_EXPORT ExamFontScale : public QObject {
    Q_OBJECT
public:
    static constexpr const char* kKey = "exam_font_scale_v1";
    static const QList<double>& allowedValues();

    explicit ExamFontScale(Preferences& preferences, QObject* parent = nullptr);

    double scale() const { return scale_; }
    // Applies the stored value when it is one of the steps (anything else keeps 1.0).
    void load();
    // A value that is not exactly one of the steps is ignored; otherwise it takes effect, the
    // listeners are told and it is stored (a failed write is ignored).
    void setScale(double value);

signals:
    void scaleChanged(double scale);

private:
    Preferences& preferences_;
    double scale_ = 1.0;
};
