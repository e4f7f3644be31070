/*
 * Shows a strip that offers a restart when the update manager reports a patch ready. Manager
 * signals lead to `rebuild`, which picks a form and replaces the strip only when that form
 * changes; the texts are read while the strip is being built. The Restart button starts a
 * coroutine that shows a dialog, pauses and then calls the manager, holding guarded pointers
 * because widgets and manager may go away during the pause.
 */
#include "app/shell/restart_hint_banner.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

#include "app/core/task_starter.h"
#include "app/helpers/app_tokens.h"
#include "app/helpers/clock.h"
#include "app/services/platform/remote_config_service.h"
#include "app/services/platform/unified_update_manager.h"
#include "app/widgets/kit_host.h"
#include "app/widgets/kit_spinner.h"
#include "app/widgets/kit_text.h"
#include "app/widgets/status_strip.h"

// A null manager selects the shared instance.
RestartHintBanner::RestartHintBanner(UnifiedUpdateManager* manager, QWidget* parent)
    : QWidget(parent), manager_(manager ? manager : &UnifiedUpdateManager::instance()) {
    setObjectName(QStringLiteral("RestartHintBanner"));
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    column_ = new QVBoxLayout(this);
    column_->setContentsMargins(0, 0, 0, 0);
    connect(manager_, &UnifiedUpdateManager::statusChanged, this, &RestartHintBanner::rebuild);
    connect(manager_, &UnifiedUpdateManager::bannerVisibleChanged, this, &RestartHintBanner::rebuild);
    // The signals report only later changes, so the state the manager already has is read here.
    rebuild();
}

QString RestartHintBanner::titleText() const {
    // The manager is held by a guarded pointer, so once it is destroyed the texts come back empty.
    if (!manager_) return {};
    if (form_ == Form::critical) return manager_->bannerTitle();
    // An empty remote value falls back to the built-in text; the critical form does not consult
    // the remote configuration here.
    const QString remote = RemoteConfigService::instance().getString(QStringLiteral("ota_banner_title"));
    return remote.isEmpty() ? QStringLiteral("Improvement ready") : remote;
}

QString RestartHintBanner::bodyText() const {
    if (!manager_) return {};
    if (form_ == Form::critical) {
        const QString message = manager_->criticalMessage();
        return message.isEmpty() ? manager_->bannerBody() : message;
    }
    const QString remote = RemoteConfigService::instance().getString(QStringLiteral("ota_banner_body"));
    return remote.isEmpty() ? QStringLiteral("Restart to apply the latest fixes.") : remote;
}

void RestartHintBanner::preview(Form form) {
    preview_ = form;
    rebuild();
}

// Picks the form in order of priority: a preview, then a critical patch, then a visible normal
// hint. With a patch ready to restart and `bannerVisible` false, a critical patch still gives
// `critical`, while an ordinary one gives `none`.
void RestartHintBanner::rebuild() {
    Form next = Form::none;
    // A preview stays set, so later manager signals do not change the form.
    if (preview_) next = *preview_;
    else if (manager_ && manager_->status() == OTAPatchStatus::readyToRestart) {
        // The critical flag is read here, when the hint rebuilds on a status or visibility change.
        if (manager_->isCriticalPatch()) next = Form::critical;
        else if (manager_->bannerVisible()) next = Form::normal;
    }
    // An unchanged form keeps its strip. `none` has no strip, so it is tested separately; without
    // that, a banner with nothing to show would go through the rest on every signal.
    if (next == form_ && (strip_ || next == Form::none)) return;
    // Must be set before `buildStrip`, because `titleText` and `bodyText` choose their wording by
    // `form_`.
    form_ = next;
    delete strip_;
    strip_ = nullptr;
    if (form_ != Form::none) {
        strip_ = buildStrip(form_ == Form::critical);
        column_->addWidget(strip_);
    }
    // The height is fixed to the strip's size hint, and to 0 without a strip, so an empty banner
    // takes no vertical space.
    setFixedHeight(strip_ ? strip_->sizeHint().height() : 0);
}

QWidget* RestartHintBanner::buildStrip(bool critical) {
    const ColorRole tone = critical ? ColorRole(&AppTokens::warning) : ColorRole(&AppTokens::accent);
    const ColorRole soft = critical ? ColorRole(&AppTokens::warningSoft) : ColorRole(&AppTokens::accentSoft);
    auto* strip = new StatusStrip(soft, tone, tone,
                                  critical ? QStringLiteral("priority_high") : QStringLiteral("system_update"), this);
    strip->setObjectName(critical ? QStringLiteral("CriticalBanner") : QStringLiteral("NormalBanner"));
    auto* title = new KitText(titleText(), [critical](const QObject* c) {
        TextStyle s = AppTokens::body(c).withColor(AppTokens::ink(c));
        s.font.setWeight(critical ? QFont::ExtraBold : QFont::Bold);
        return s;
    }, strip);
    auto* body = new KitText(bodyText(), [](const QObject* c) { return AppTokens::caption(c).withColor(AppTokens::ink2(c)); }, strip);
    body->setMaxLines(2);
    strip->setTexts(title, body);
    auto* restart = new PillButton(QStringLiteral("Restart"), tone, strip);
    restart->setObjectName(QStringLiteral("RestartButton"));
    // The handlers capture this guarded copy instead of the banner, so they notice when the
    // manager is gone.
    QPointer<UnifiedUpdateManager> manager = manager_;
    connect(restart, &PillButton::clicked, strip,
            [strip, manager] { startTask("RestartHintBanner.confirmAndRestart", confirmAndRestart(strip, manager)); });
    strip->row()->addWidget(restart, 0, Qt::AlignVCenter);
    // Only the normal form can be dismissed; the critical one offers Restart alone.
    if (!critical) {
        auto* close = new IconButton(QStringLiteral("close"), &AppTokens::muted, QStringLiteral("Dismiss"), strip);
        close->setObjectName(QStringLiteral("DismissButton"));
        connect(close, &IconButton::clicked, strip, [manager] {
            if (manager) manager->dismiss();
        });
        strip->row()->addWidget(close, 0, Qt::AlignVCenter);
    }
    return strip;
}

QWidget* RestartHintBanner::makeRestartDialog() {
    auto* content = new QWidget;
    content->setObjectName(QStringLiteral("RestartConfirmationDialog"));
    auto* col = new QVBoxLayout(content);
    col->setContentsMargins(12, 12, 12, 8);
    col->setSpacing(12);
    col->addWidget(new KitSpinner(32, 3, &AppTokens::accent, content), 0, Qt::AlignHCenter);
    auto* title = new KitText(QStringLiteral("Applying update…"), [](const QObject* c) {
        TextStyle s = AppTokens::titleSm(c);
        s.font.setWeight(QFont::ExtraBold);
        return s;
    }, content);
    title->setAlignment(Qt::AlignCenter);
    col->addWidget(title);
    auto* note = new KitText(QStringLiteral("The app will restart in a moment."),
                             [](const QObject* c) { return AppTokens::caption(c).withColor(AppTokens::muted(c)); }, content);
    note->setAlignment(Qt::AlignCenter);
    col->addWidget(note);
    return content;
}

// Both pointers are taken by value, so the coroutine keeps its own copies across the pauses, and
// each turns null if its object is destroyed meanwhile.
QCoro::Task<void> RestartHintBanner::confirmAndRestart(QPointer<QWidget> context, QPointer<UnifiedUpdateManager> manager) {
    if (!context) co_return;
    QPointer<QWidget> dialog = makeRestartDialog();
    // Shown without waiting for it to close; a click outside does not close it.
    kit_host::openDialog(context, dialog, false);
    // The pause of 1500 ms gives the user time to read the dialog before the restart begins.
    auto pause = Clock::sleep(kDialogMs);
    co_await pause;
    // The dialog may already have been destroyed during the pause, hence the check.
    if (dialog) kit_host::close(dialog);
    // Only the manager is checked here: once the pause has begun, the restart goes ahead even if
    // the strip that started it has been replaced.
    if (!manager) co_return;
    auto restart = manager->restartApp();
    co_await std::move(restart);
}
