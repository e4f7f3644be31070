#pragma once
#include <QWidget>

#include "app/core/app_scope.h"
#include "app/shell/shell_kit_host.h"

namespace testing_support {

// A scope that provides the shell's own kit host, as the root does: kit views in a window marked
// with it show their sheets and dialogs in the app's overlays and move pages with its
// navigator. (Tests that link the shell only.)
class ShellKitScope {
public:
    ShellKitScope() { scope_.provideInstance<KitHost>(QStringLiteral("KitHost"), new ShellKitHost(&scope_)); }
    explicit ShellKitScope(QWidget* window) : ShellKitScope() { mark(window); }
    ShellKitScope(const ShellKitScope&) = delete;
    ShellKitScope& operator=(const ShellKitScope&) = delete;

    // Marks `window` (and everything in it) as living under this scope.
    void mark(QWidget* window) { AppScope::attach(window, &scope_); }
    AppScope* scope() { return &scope_; }

private:
    AppScope scope_;
};

}  // namespace testing_support
