#pragma once
#include "app/core/app_export.h"
#include <QCoroTask>
#include <optional>
#include <stdexcept>

// The code-push patch updater: a patch is a newer build of the app module that the updater
// downloads and stages, and that takes effect at the next start. The update manager relies only
// on these answers, so a build can plug in its own updater (or none).
class APP_EXPORT PatchUpdater {
public:
    // What a check for a newer patch answers.
    enum class CheckAnswer { upToDate, outdated, restartRequired, unavailable };

    // The one failure of the download step (network, disk, a patch that does not verify).
    struct UpdateFailure : std::runtime_error {
        using std::runtime_error::runtime_error;
    };

    virtual ~PatchUpdater() = default;
    // Whether the updater can work in this build; none while that is not yet determined.
    virtual std::optional<bool> isAvailable() const = 0;
    // The number of the patch now running; none when there is none.
    virtual QCoro::Task<std::optional<int>> currentPatchNumber() = 0;
    // Asks whether a newer patch exists.
    virtual QCoro::Task<CheckAnswer> checkForUpdate() = 0;
    // Downloads and stages the newer patch; throws `UpdateFailure` when it cannot.
    virtual QCoro::Task<void> update() = 0;
};

// The updater of a build without patch support (the desktop installers): never available. A
// release reaches the user only as a signed installer from the desktop updater, so no unsigned
// code is ever fetched into the running program.
class APP_EXPORT NoPatchUpdater final : public PatchUpdater {
public:
    std::optional<bool> isAvailable() const override { return false; }
    QCoro::Task<std::optional<int>> currentPatchNumber() override { co_return std::nullopt; }
    QCoro::Task<CheckAnswer> checkForUpdate() override { co_return CheckAnswer::unavailable; }
    QCoro::Task<void> update() override {
        throw UpdateFailure("patches are not supported by this build");
        co_return;
    }
};
