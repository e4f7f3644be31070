/*
 * Collects a PIN in four password cells and checks it without a submit button. An edit reaches
 * onChanged, which moves the focus and starts verify once four characters are in. verify keeps the
 * cells disabled through busy_ while the service answers, then pops the page with true, hands over
 * to openLogin, or shows the reason and empties the cells for another try. The service is looked
 * up on first use, so the screen can be built without one.
 */
#include "app/modules/auth/view/pin_entry_screen.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QPointer>
#include <QVBoxLayout>

#include "app/core/app_scope.h"
#include "app/core/task_starter.h"
#include "app/services/app_lock/pin_lock_service.h"
#include "app/shell/navigator.h"
#include "app/widgets/kit_text.h"
#include "app/widgets/otp_cell.h"
#include "app/widgets/sheet_parts.h"

using sheet_parts::CtaButton;

namespace pin_entry_detail {

// Focus outranks content for the outline width, while content alone decides the fill. An empty
// focused cell gets the surface2 fill with a 1.6 accent outline, a filled one without focus gets
// surface with 1.4, and an empty one without focus gets surface2 with a 1.0 line in the border
// colour.
OtpCell::Look cellLook(const OtpCell* cell) {
    OtpCell::Look l;
    const bool filled = !cell->text().isEmpty();
    l.fill = filled ? AppTokens::surface(cell) : AppTokens::surface2(cell);
    l.outline = cell->hasFocus() || filled ? AppTokens::accent(cell) : AppTokens::border(cell);
    l.outlineWidth = cell->hasFocus() ? 1.6 : (filled ? 1.4 : 1.0);
    l.digit = cell->isEnabled() ? AppTokens::ink(cell) : AppTokens::muted(cell);
    l.caret = AppTokens::accent(cell);
    l.font = AppTokens::base(cell, 700, 22).font;
    return l;
}

}  // namespace pin_entry_detail

PinEntryScreen::PinEntryScreen(PinLockService* service, QWidget* parent) : QWidget(parent), service_(service) {
    setAccessibleName(QStringLiteral("Enter your PIN"));
    auto* col = new QVBoxLayout(this);
    col->setContentsMargins(32, 48, 32, 32);
    col->setSpacing(0);
    auto* column = new QWidget(this);
    column->setMaximumWidth(420);
    auto* c = new QVBoxLayout(column);
    c->setContentsMargins(0, 0, 0, 0);
    c->setSpacing(0);
    c->addWidget(new sheet_parts::IconBadge(QStringLiteral("lock"), [](const QObject* o) { return AppTokens::accent(o); },
                                            [](const QObject* o) { return AppTokens::accentSoft(o); }, 56, 28, 16, column));
    c->addSpacing(20);
    c->addWidget(sheet_parts::text(QStringLiteral("Enter your PIN"), [](const QObject* o) { return AppTokens::titleLg(o); }, column));
    c->addSpacing(6);
    c->addWidget(sheet_parts::text(QStringLiteral("Confirm to continue."), [](const QObject* o) { return AppTokens::body(o).withColor(AppTokens::muted(o)); }, column));
    c->addSpacing(28);
    auto* row = new QHBoxLayout;
    row->setSpacing(12);
    for (int i = 0; i < 4; ++i) {
        auto* cell = new OtpCell(i, pin_entry_detail::cellLook, column);
        cell->setEchoMode(QLineEdit::Password);
        cell->setFixedSize(56, 64);
        cell->setAccessibleName(QStringLiteral("PIN digit %1 of 4").arg(i + 1));
        connect(cell, &QLineEdit::textEdited, this, [this, i](const QString& text) { onChanged(i, text); });
        // Backspace in an empty cell changes no text, so textEdited stays silent and the step back
        // has to be made here. The first cell has nowhere to go.
        connect(cell, &OtpCell::backspaceDown, this, [this, i] {
            if (i > 0 && cells_[i]->text().isEmpty()) cells_[i - 1]->setFocus(Qt::OtherFocusReason);
        });
        cells_ << cell;
        row->addWidget(cell);
    }
    row->addStretch(1);
    c->addLayout(row);
    c->addSpacing(14);
    errorRow_ = new QWidget(column);
    auto* er = new QHBoxLayout(errorRow_);
    er->setContentsMargins(0, 0, 0, 0);
    er->setSpacing(6);
    er->addWidget(new sheet_parts::IconBadge(QStringLiteral("error"), [](const QObject* o) { return AppTokens::danger(o); },
                                             [](const QObject*) { return QColor(Qt::transparent); }, 20, 18, 0, errorRow_));
    error_ = sheet_parts::text(QString(), [](const QObject* o) { return AppTokens::body(o).withColor(AppTokens::danger(o)); }, errorRow_);
    er->addWidget(error_, 1);
    errorRow_->hide();
    c->addWidget(errorRow_);
    col->addWidget(column, 0, Qt::AlignHCenter);
    col->addStretch(1);
    otp_ = new CtaButton(CtaButton::Kind::link, QStringLiteral("Sign in with OTP instead"), QString(), [this] { openLogin(); }, 40, this);
    otp_->setAccessibleName(QStringLiteral("Sign in with OTP instead"));
    col->addWidget(otp_, 0, Qt::AlignHCenter);
}

// The builder keeps the raw service pointer until the page is made, so a service passed in must
// live that long and then as long as the screen uses it. Null is allowed: service() then finds
// one.
PageRoutePtr PinEntryScreen::route(PinLockService* service) {
    return std::make_shared<PageRoute>(RouteTransition::platform, std::nullopt, [service] { return new PinEntryScreen(service); });
}

PinLockService& PinEntryScreen::service() {
    // Tried in order: the constructor's pointer, the scope, then a new one. The result stays in
    // service_, so later calls skip the search.
    if (!service_) {
        AppScope* scope = AppScope::of(this);
        service_ = scope ? scope->get<PinLockService>() : nullptr;
    }
    // The credential store's PIN when no scope offers the app's service.
    if (!service_) service_ = new PinLockService(SecretStore::credentialStore(), this);
    return *service_;
}

// Empty cells add nothing, so 1, blank, 3, 4 gives "134" with size 3, and onChanged does not start
// a check.
QString PinEntryScreen::entry() const {
    QString out;
    for (const OtpCell* cell : cells_) out += cell->text();
    return out;
}

QString PinEntryScreen::errorText() const { return errorRow_->isVisible() || !error_->text().isEmpty() ? error_->text() : QString(); }

void PinEntryScreen::onChanged(int index, const QString& text) {
    if (!text.isEmpty() && index < 3) cells_[index + 1]->setFocus(Qt::OtherFocusReason);
    else if (text.isEmpty() && index > 0) cells_[index - 1]->setFocus(Qt::OtherFocusReason);
    if (entry().size() == 4) startTask(QStringLiteral("PinEntryScreen.verify"), verify());
    update();
}

void PinEntryScreen::setBusy(bool busy) {
    busy_ = busy;
    for (OtpCell* cell : cells_) cell->setEnabled(!busy);
    otp_->setActive(!busy);
}

void PinEntryScreen::setError(const QString& text) {
    error_->setText(text);
    errorRow_->setVisible(!text.isEmpty());
}

QCoro::Task<void> PinEntryScreen::verify() {
    if (busy_) co_return;
    // The page can be closed while the service works, so self is tested before a member is touched
    // after the co_await.
    QPointer<PinEntryScreen> self(this);
    setBusy(true);
    setError(QString());
    auto check = service().verify(entry());
    const QVariantMap answer = co_await std::move(check);
    if (!self) co_return;
    setBusy(false);
    if (answer.value(QStringLiteral("valid")).toBool()) {
        if (Navigator* nav = Navigator::of(this)) nav->pop(true);
        co_return;
    }
    if (answer.value(QStringLiteral("requiresLogin")).toBool()) {
        openLogin();
        co_return;
    }
    // A missing key reads as 0, so the lock message needs a wait of at least one second. With
    // lockedSeconds at 30 it says "Try again in 30s." even if the answer also holds remaining.
    const int locked = answer.value(QStringLiteral("lockedSeconds")).toInt();
    if (locked >= 1) setError(QStringLiteral("Too many wrong attempts. Try again in %1s.").arg(locked));
    else if (answer.contains(QStringLiteral("remaining")))
        // The message keeps "attempts" for every count, the last try included.
        setError(QStringLiteral("Wrong PIN. %1 attempts left.").arg(answer.value(QStringLiteral("remaining")).toInt()));
    else setError(QStringLiteral("Wrong PIN."));
    for (OtpCell* cell : cells_) cell->setDigit(QString());
    // Disabling the cells took the focus from them, and a disabled widget cannot take it back, so
    // this has to come after setBusy(false).
    cells_.first()->setFocus(Qt::OtherFocusReason);
}

void PinEntryScreen::openLogin() {
    Navigator* nav = Navigator::of(this);
    if (!nav) return;
    // Removing the pages takes this screen with them, so the task captures the navigator and not
    // this.
    startTask(QStringLiteral("PinEntryScreen.openLogin"), [nav = QPointer<Navigator>(nav)]() -> QCoro::Task<void> {
        if (!nav) co_return;
        auto push = nav->pushNamedAndRemoveUntil(QStringLiteral("login"), Navigator::removeAll());
        co_await std::move(push);
    });
}
