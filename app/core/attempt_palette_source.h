#pragma once
#include "app/core/app_export.h"
#include <QObject>
#include <QVariantMap>
#include <functional>

class QWidget;

// Opens the question palette of a mock attempt as a side drawer over a page. The mock attempt
// module owns the palette and provides the real one; a page of another module that reviews the
// same attempt (the practice review's fallback page) finds it in the app scope without seeing
// that module. The default, registered by the review's module, opens nothing, and its first
// lookup loads the mock module, whose registration takes its place.
class APP_EXPORT AttemptPaletteSource : public QObject {
public:
    // `host`: the page the drawer covers; `launchArguments`: the mock routes' keys ("testData",
    // "userexamId", "isPracticeExam").
    using Opener = std::function<void(QWidget* host, const QVariantMap& launchArguments)>;
    explicit AttemptPaletteSource(Opener open = {}, QObject* parent = nullptr);
    ~AttemptPaletteSource() override;

    // Whether a palette can be opened here.
    bool available() const { return bool(open_); }
    // Opens the palette of the attempt over `host`; nothing when none is provided.
    void open(QWidget* host, const QVariantMap& launchArguments) const;

    static constexpr const char* kStoreName = "AttemptPaletteSource";

private:
    Opener open_;
};
