#include "app/modules/settings/view/account_info_card.h"

#include <QClipboard>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QMouseEvent>
#include <QPointer>
#include <QVBoxLayout>

#include "app/core/app_scope.h"
#include "app/core/task_starter.h"
#include "app/helpers/admin_access.h"
#include "app/helpers/app_tokens.h"
#include "app/helpers/haptics.h"
#include "app/helpers/service_roots.h"
#include "app/helpers/spacing.h"
#include "app/modules/settings/view/settings_parts.h"
#include "app/services/engagement/desktop_shortcuts.h"
#include "app/services/platform/firebase_service.h"
#include "app/shell/in_app_notification_overlay.h"
#include "app/widgets/bottom_toast.h"
#include "app/widgets/clear_layout.h"
#include "app/widgets/kit_host.h"
#include "app/widgets/rounded_box.h"
#include "app/widgets/sheet_parts.h"
#include "app/widgets/styled_text.h"

using sheet_parts::CtaButton;

namespace {
namespace account_info_detail {

// The value box of a row: monospaced and, when copyable, copied on a click or Enter.
class ValueBox : public RoundedBox {
public:
    ValueBox(std::function<void()> onCopy, QWidget* parent) : RoundedBox(&AppTokens::surface2, &AppTokens::border, 8, parent), onCopy_(std::move(onCopy)) {
        if (onCopy_) {
            setCursor(Qt::PointingHandCursor);
            setFocusPolicy(Qt::StrongFocus);
        }
    }

protected:
    void mouseReleaseEvent(QMouseEvent* e) override {
        if (onCopy_ && e->button() == Qt::LeftButton) onCopy_();
    }
    void keyPressEvent(QKeyEvent* e) override {
        if (onCopy_ && (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter || e->key() == Qt::Key_Space)) return onCopy_();
        RoundedBox::keyPressEvent(e);
    }

private:
    std::function<void()> onCopy_;
};

// The samples' photos come from our own media host, as a real push's would: a preview must not
// reach out to a third party's site from an administrator's machine.
QString samplePhoto(const char* name) { return ServiceRoots::mediaRoot() + QStringLiteral("images/") + QLatin1String(name); }

}  // namespace account_info_detail
}  // namespace

using namespace account_info_detail;

AccountInfoCard::AccountInfoCard(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("pushDiagnostics"));
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    auto* card = new settings_parts::Card(this);
    outer->addWidget(card);
    auto* col = new QVBoxLayout(card);
    col->setContentsMargins(Space::s16, Space::s16, Space::s16, Space::s16);
    col->setSpacing(Space::s8);
    auto* head = new QHBoxLayout;
    head->setSpacing(Space::s12);
    head->addWidget(new sheet_parts::IconBadge(QStringLiteral("badge"), &AppTokens::accent, &AppTokens::accentSoft, 36, 18, 10, card));
    head->addWidget(boldBody(QStringLiteral("Push diagnostics"), card), 1);
    arrow_ = new CtaButton(CtaButton::Kind::link, QString(), QStringLiteral("expand_more"), [this] { setExpanded(!expanded_); }, 32, card);
    arrow_->setObjectName(QStringLiteral("pushDiagnosticsToggle"));
    arrow_->setAccessibleName(QStringLiteral("Show push diagnostics"));
    head->addWidget(arrow_);
    col->addLayout(head);
    col->addWidget(mutedCaption(QStringLiteral("Tap a value to copy. Use these to fire a targeted test push from the admin and confirm it arrives here."), card));

    details_ = new QWidget(card);
    auto* d = new QVBoxLayout(details_);
    d->setContentsMargins(0, Space::s8, 0, 0);
    d->setSpacing(Space::s8);
    rows_ = new QVBoxLayout;
    rows_->setSpacing(Space::s8);
    d->addLayout(rows_);
    auto* refresh = new CtaButton(CtaButton::Kind::link, QStringLiteral("Refresh"), QStringLiteral("refresh"),
                                  [this] { startTask(QStringLiteral("PushDiagnostics.refresh"), load()); }, 36, details_);
    refresh->setObjectName(QStringLiteral("pushDiagnosticsRefresh"));
    refresh->setAccessibleName(QStringLiteral("Refresh"));
    d->addWidget(refresh, 0, Qt::AlignLeft);
    const auto divider = [this, d] {
        auto* line = new RoundedBox(&AppTokens::border, nullptr, 0, details_);
        line->setFixedHeight(1);
        d->addWidget(line);
    };
    const auto button = [this](const QString& name, const QString& icon, const QString& label, std::function<void()> action) {
        auto* b = new CtaButton(CtaButton::Kind::outline, label, icon, [action = std::move(action)] {
            Haptics::light();
            action();
        }, 40, details_);
        b->setObjectName(name);
        b->setAccessibleName(label);
        return b;
    };
    divider();
    d->addWidget(boldBody(QStringLiteral("Preview in-app card"), details_));
    d->addWidget(mutedCaption(QStringLiteral("Renders the same overlay students see when a push lands while the app is foregrounded."),
                              details_));
    auto* previews = new QHBoxLayout;
    previews->setSpacing(Space::s8);
    previews->addWidget(button(QStringLiteral("previewTextOnly"), QStringLiteral("notes"), QStringLiteral("Text only"), [this] { showPreview(PreviewKind::textOnly); }), 1);
    previews->addWidget(button(QStringLiteral("previewWithImage"), QStringLiteral("image"), QStringLiteral("With image"), [this] { showPreview(PreviewKind::withImage); }), 1);
    previews->addWidget(button(QStringLiteral("previewImageAndCta"), QStringLiteral("touch_app"), QStringLiteral("Image + CTA"), [this] { showPreview(PreviewKind::imageAndCta); }), 1);
    d->addLayout(previews);
    divider();
    d->addWidget(boldBody(QStringLiteral("Screen catalog (debug)"), details_));
    d->addWidget(mutedCaption(QStringLiteral("Browse every screen, rename it, and copy deep links to embed in pushes. Edits sync across all signed-in devices."), details_));
    d->addWidget(button(QStringLiteral("openScreenCatalog"), QStringLiteral("apps"), QStringLiteral("Open screen catalog"),
                        [this] { kit_host::openRoute(this, QStringLiteral("screenCatalog")); }), 0, Qt::AlignLeft);
    col->addWidget(details_);
    details_->setVisible(false);
    rebuildRows();
}

void AccountInfoCard::setExpanded(bool on) {
    expanded_ = on;
    details_->setVisible(on);
    arrow_->setIcon(on ? QStringLiteral("expand_less") : QStringLiteral("expand_more"));
    arrow_->setAccessibleName(on ? QStringLiteral("Hide push diagnostics") : QStringLiteral("Show push diagnostics"));
}

void AccountInfoCard::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (loaded_) return;
    loaded_ = true;
    startTask(QStringLiteral("PushDiagnostics.load"), load());
}

QCoro::Task<void> AccountInfoCard::load() {
    QPointer<AccountInfoCard> self(this);
    auto read = AdminAccess::currentUserId();
    const std::optional<QString> id = co_await std::move(read);
    if (!self) co_return;
    std::optional<QString> token;
    if (auto* firebase = AppScope::find<FirebaseService>(this)) token = firebase->fcmToken();
    userId_ = id && !id->isEmpty() ? id : std::nullopt;
    pushToken_ = token;
    platform_ = platformId();
    rebuildRows();
}

QString AccountInfoCard::tokenText(const std::optional<QString>& token) {
    if (!token || token->isEmpty()) return QStringLiteral("(none yet — restart app after granting permission)");
    return QStringLiteral("…") + token->right(16);
}

void AccountInfoCard::rebuildRows() {
    clearLayout(rows_);
    const bool hasToken = pushToken_ && !pushToken_->isEmpty();
    rows_->addWidget(valueRow(QStringLiteral("User ID"), userId_.value_or(QStringLiteral("(not signed in)")), userId_.has_value(), userId_.value_or(QString())));
    const QString platform = platform_.value_or(QStringLiteral("unknown"));
    rows_->addWidget(valueRow(QStringLiteral("Platform"), platform, true, platform));
    rows_->addWidget(valueRow(QStringLiteral("FCM token"), tokenText(pushToken_), hasToken, pushToken_.value_or(QString())));
}

QWidget* AccountInfoCard::valueRow(const QString& label, const QString& value, bool copyable, const QString& copyValue) {
    auto* row = new QWidget(details_);
    auto* line = new QHBoxLayout(row);
    line->setContentsMargins(0, 0, 0, 0);
    line->setSpacing(Space::s12);
    auto* name = mutedCaption(label, row);
    name->setFixedWidth(90);
    line->addWidget(name, 0, Qt::AlignVCenter);
    auto* box = new ValueBox(copyable ? std::function<void()>([this, label, copyValue] { copy(label, copyValue); }) : std::function<void()>(), row);
    box->setObjectName(QStringLiteral("diagValue_") + label);
    box->setAccessibleName(label + QStringLiteral(": ") + value);
    auto* inner = new QHBoxLayout(box);
    inner->setContentsMargins(Space::s8, Space::s4, Space::s8, Space::s4);
    auto* text = sheet_parts::text(value, [](const QObject* c) {
        TextStyle t = AppTokens::caption(c);
        t.font.setFamilies({QFontDatabase::systemFont(QFontDatabase::FixedFont).family()});
        return t;
    }, box);
    text->setObjectName(QStringLiteral("diagText_") + label);
    inner->addWidget(text, 1);
    if (copyable) inner->addWidget(new sheet_parts::IconBadge(QStringLiteral("content_copy"), &AppTokens::muted, &AppTokens::surface2, 18, 14, 4, box));
    line->addWidget(box, 1);
    return row;
}

void AccountInfoCard::copy(const QString& label, const QString& value) {
    if (value.isEmpty()) return;
    if (QClipboard* clipboard = QGuiApplication::clipboard()) clipboard->setText(value);
    Haptics::selection();
    startTask(QStringLiteral("PushDiagnostics.copied"), BottomToast::showSnackBar(window(), label + QStringLiteral(" copied"), AppTokens::ink2(this), 1000));
}

void AccountInfoCard::showPreview(PreviewKind kind) {
    auto* overlay = AppScope::find<InAppNotificationOverlay>(this);
    if (!overlay) return;
    InAppNotificationOverlay::Notification n;
    switch (kind) {
    case PreviewKind::textOnly:
        n = {QStringLiteral("Daily study reminder"), QStringLiteral("Your evening MCQ batch is ready — 10 questions, ~15 minutes."),
             QStringLiteral("study_reminder"), {}, {}, {}, {}};
        break;
    case PreviewKind::withImage:
        n = {QStringLiteral("New mock exam available"), QStringLiteral("VOVA-DU Surgery Grand Test 14 just dropped. Start anytime this week."),
             QStringLiteral("mock_exam"), {}, samplePhoto("banner-grand-mock.png"), {}, {}};
        break;
    case PreviewKind::imageAndCta:
        n = {QStringLiteral("Live class starting soon"), QStringLiteral("Cardiology rapid revision begins in 15 minutes. Join from your desk."),
             QStringLiteral("live_class"), QStringLiteral("morventazqd://liveclasses"), samplePhoto("banner-live-class.png"), QStringLiteral("Join now"), {}};
        break;
    }
    overlay->show(std::move(n), window());
}
