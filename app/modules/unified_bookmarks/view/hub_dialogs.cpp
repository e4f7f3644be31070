/*
 * Builds the widgets that go inside the hub's dialogs, without opening them. Both functions return
 * a new widget with no parent, so the caller must hand it to something that shows and owns it.
 * `confirm()` ends itself by closing through `kit_host` with the answer, while
 * `revisionProgress()` has no way to close from within.
 */
#include "app/modules/unified_bookmarks/view/hub_dialogs.h"

#include <QHBoxLayout>
#include <QVBoxLayout>
#include <tuple>

#include "app/helpers/app_tokens.h"
#include "app/helpers/spacing.h"
#include "app/widgets/kit_host.h"
#include "app/widgets/kit_spinner.h"
#include "app/widgets/kit_text.h"
#include "app/widgets/sheet_parts.h"

namespace hub_dialogs {

QWidget* confirm(const QString& name, const QString& title, const QString& text, const QString& cancel, const QString& accept) {
    auto* dialog = new QWidget;
    dialog->setObjectName(name);
    auto* col = new QVBoxLayout(dialog);
    col->setContentsMargins(Space::s16, Space::s16, Space::s16, Space::s16);
    col->setSpacing(Space::s8);
    auto* heading = new KitText(title, &AppTokens::titleMd, dialog);
    heading->setObjectName(QStringLiteral("dialogTitle"));
    col->addWidget(heading);
    auto* body = new KitText(text, &AppTokens::body, dialog);
    body->setObjectName(QStringLiteral("dialogText"));
    col->addWidget(body);
    auto* row = new QHBoxLayout;
    row->addStretch(1);
    // The order of the tuples is the order on screen: cancel first, then confirm. The flag is both
    // the value the dialog closes with and the choice between the outline and the danger style.
    for (const auto& [label, button, answer] : {std::tuple{cancel, QStringLiteral("dialogCancel"), false},
                                                std::tuple{accept, QStringLiteral("dialogConfirm"), true}}) {
        // A plain copy, because C++17 doesn't let a lambda capture a structured binding.
        const bool value = answer;
        // `dialog` is captured raw, which holds because the button is its child and can't outlive
        // it.
        auto* b = new sheet_parts::CtaButton(answer ? sheet_parts::CtaButton::Kind::danger : sheet_parts::CtaButton::Kind::outline, label, QString(),
                                             [dialog, value] { kit_host::close(dialog, value); }, 40, dialog);
        b->setObjectName(button);
        b->setAccessibleName(label);
        b->setMinimumWidth(110);
        row->addWidget(b);
    }
    col->addLayout(row);
    return dialog;
}

// Carries no button, so whoever shows it must also close it, when the work fails as well as when
// it succeeds.
QWidget* revisionProgress() {
    auto* progress = new QWidget;
    progress->setObjectName(QStringLiteral("revisionProgress"));
    auto* row = new QHBoxLayout(progress);
    row->setContentsMargins(Space::s20, Space::s20, Space::s20, Space::s20);
    row->setSpacing(Space::s16);
    row->addWidget(new KitSpinner(28, 3, &AppTokens::accent, progress));
    auto* texts = new QVBoxLayout;
    texts->addWidget(new KitText(QStringLiteral("Generating revision sheet…"), &AppTokens::titleSm, progress));
    texts->addWidget(new KitText(QStringLiteral("May take up to 30 seconds for large libraries."), &AppTokens::caption, progress));
    row->addLayout(texts, 1);
    return progress;
}

}  // namespace hub_dialogs
