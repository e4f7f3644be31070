#pragma once
#include <QObject>

#include "app/modules/solutions/store/solution_review_bundle.h"

class Preferences;

// The explanation the student chose last (the concise or the full one), kept under
// "solution_review_v4.explanation_mode"; the full one until loaded.
class ExplanationPref : public QObject {
    Q_OBJECT
public:
    static constexpr const char* kKey = "solution_review_v4.explanation_mode";

    explicit ExplanationPref(Preferences& preferences, QObject* parent = nullptr);

    ExplanationMode mode() const { return mode_; }
    bool isLoaded() const { return loaded_; }
    // Reads the stored choice once ("concise", anything else is the full one) and announces it.
    void load();
    // A different choice takes effect, is announced and stored.
    void set(ExplanationMode mode);

signals:
    void modeChanged(ExplanationMode mode);

private:
    Preferences& preferences_;
    ExplanationMode mode_ = ExplanationMode::original;
    bool loaded_ = false;
};
