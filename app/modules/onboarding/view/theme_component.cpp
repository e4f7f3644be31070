/*
 * Shows a small rounded panel with two buttons that set the light or the dark theme. Either button
 * starts choose() as a task, which waits for the mode to be set, records the dark choice in the
 * preferences and then closes the dialog.
 */
#include "app/modules/onboarding/view/theme_component.h"

#include <QPainter>
#include <QPointer>
#include <QVBoxLayout>

#include "app/core/task_starter.h"
#include "app/helpers/theme_notifier.h"
#include "app/services/storage/preferences.h"
#include "app/core/app_scope.h"
#include "app/widgets/kit_host.h"
#include "app/widgets/sheet_parts.h"

using sheet_parts::CtaButton;

ThemeComponent::ThemeComponent(QWidget* parent) : QWidget(parent) {
    auto* col = new QVBoxLayout(this);
    col->setContentsMargins(25, 25, 25, 25);
    col->setSpacing(0);
    col->addWidget(sheet_parts::text(QStringLiteral("Choose Theme"), [](const QObject* c) { return sheet_parts::weighted(AppTokens::body(c), 600); }, this));
    col->addSpacing(20);
    col->addWidget(sheet_parts::text(QStringLiteral("Please Select Theme"),
                                     [](const QObject* c) { return sheet_parts::weighted(AppTokens::titleMd(c), 600); }, this, Qt::AlignHCenter));
    col->addSpacing(25);
    auto* row = new QHBoxLayout;
    row->setSpacing(10);
    // Equal stretch factors give both buttons half of the row, whatever the length of their
    // labels.
    row->addWidget(new CtaButton(CtaButton::Kind::accent, QStringLiteral("Light Theme"), {},
                                 [this] { startTask("ThemeComponent.choose", choose(ThemeMode::light)); }, 44, this),
                   1);
    row->addWidget(new CtaButton(CtaButton::Kind::accent, QStringLiteral("Dark Theme"), {},
                                 [this] { startTask("ThemeComponent.choose", choose(ThemeMode::dark)); }, 44, this),
                   1);
    col->addLayout(row);
}

QSize ThemeComponent::sizeHint() const { return QSize(468, 200); }

// Both buttons set their mode explicitly, so each does what its label says whatever the
// theme was when the panel opened.
QCoro::Task<void> ThemeComponent::choose(ThemeMode mode) {
    // The dialog can be destroyed while the mode is being set, so after the wait the panel is
    // reached only through this pointer.
    QPointer<ThemeComponent> self(this);
    AppScope* scope = AppScope::of(this);
    // The scope's notifier is preferred; ThemeManager sets the mode directly when the panel has no
    // scope or the scope holds no notifier.
    if (scope && scope->get<ThemeNotifier>()) {
        auto set = scope->get<ThemeNotifier>()->setMode(mode);
        co_await std::move(set);
    } else {
        auto set = ThemeManager::setPreferredMode(mode);
        co_await std::move(set);
    }
    // Needs no member of the panel, so it is written even if the panel has gone by now. Choosing
    // light leaves the key as it was.
    if (mode == ThemeMode::dark) Preferences::instance().setBool(QStringLiteral("first_Time"), false);
    if (self) kit_host::close(self);
}

// The widget paints its own rounded background; the corners outside the 12-pixel radius stay
// unpainted.
void ThemeComponent::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(AppTokens::surface(this));
    p.drawRoundedRect(QRectF(rect()), 12, 12);
}
