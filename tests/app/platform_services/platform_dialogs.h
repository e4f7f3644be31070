#pragma once
#include <QCoroTask>
#include <QDir>
#include <QPainter>
#include <QTest>
#include <QWidget>
#include <vector>

#include "app/helpers/app_tokens.h"
#include "app/helpers/theme_context.h"
#include "app/shell/overlay_layer.h"
#include "app/widgets/sheet_parts.h"
#include "tests/support/shell_kit_scope.h"
#include "tests/support/build_paths.h"

namespace platform_testing {

// A themed window that the platform dialogs are shown over through the shell's overlays.
class DialogStage : public QWidget {
public:
    explicit DialogStage(bool dark = false) {
        theme_context::setDark(this, dark);
        kit_.mark(this);
        resize(900, 760);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.fillRect(rect(), AppTokens::scaffold(this));
    }

private:
    testing_support::ShellKitScope kit_;
};

// Keeps started flows alive and tells when each has ended.
class Flows {
public:
    void start(QCoro::Task<void> task) {
        done_.push_back(std::make_unique<bool>(false));
        runs_.push_back(run(std::move(task), done_.back().get()));
    }
    bool allDone() const {
        for (const auto& d : done_)
            if (!*d) return false;
        return true;
    }

private:
    static QCoro::Task<void> run(QCoro::Task<void> task, bool* done) {
        try {
            co_await std::move(task);
        } catch (...) {
        }
        *done = true;
    }
    std::vector<std::unique_ptr<bool>> done_;
    std::vector<QCoro::Task<void>> runs_;
};

// The open overlay layer of `window` that holds a dialog, or null.
inline OverlayLayer* openDialogLayer(QWidget* window) {
    for (OverlayLayer* layer : window->findChildren<OverlayLayer*>())
        if (layer->kind() == OverlayLayer::Kind::dialog && layer->isVisible()) return layer;
    return nullptr;
}

template <typename T>
T* openDialog(QWidget* window) {
    OverlayLayer* layer = openDialogLayer(window);
    return layer ? qobject_cast<T*>(layer->content()) : nullptr;
}

// The action button of the open dialog with this object name.
inline sheet_parts::CtaButton* action(QWidget* dialog, const QString& name) {
    return dialog ? dialog->findChild<sheet_parts::CtaButton*>(name) : nullptr;
}

inline QString screenshotDir() {
    const QString dir = build_paths::built(QStringLiteral("screenshots/platform_services"));
    QDir().mkpath(dir);
    return dir;
}

}  // namespace platform_testing
