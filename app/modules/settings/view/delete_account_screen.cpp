#include "app/modules/settings/view/delete_account_screen.h"

#include <QHBoxLayout>
#include <QScrollArea>
#include <QLineEdit>
#include <QRegularExpressionValidator>
#include <QStackedLayout>
#include <QVBoxLayout>

#include "app/core/app_scope.h"
#include "app/core/task_starter.h"
#include "app/helpers/app_tokens.h"
#include "app/helpers/clock.h"
#include "app/helpers/haptics.h"
#include "app/helpers/spacing.h"
#include "app/modules/dashboard/dashboard.h"
#include "app/modules/settings/store/account_deletion_texts.h"
#include "app/modules/settings/view/settings_parts.h"
#include "app/services/account/account_deletion_service.h"
#include "app/widgets/bottom_toast.h"
#include "app/widgets/kit_host.h"
#include "app/widgets/kit_spinner.h"
#include "app/widgets/kit_text_field.h"
#include "app/widgets/page_scroll.h"
#include "app/widgets/report_cards/choice_chip.h"
#include "app/widgets/rounded_box.h"
#include "app/widgets/styled_text.h"
#include "app/helpers/font_scale.h"

using sheet_parts::CtaButton;
namespace texts = account_deletion_texts;

namespace {
namespace delete_account_detail {

using ColorFor = settings_parts::ColorFor;

// A bordered card: an icon tile and a bold title, then one dotted line per item.
QWidget* bulletCard(const QString& icon, const QString& title, const QStringList& items, ColorFor tint, ColorFor soft, QWidget* parent) {
    auto* card = new settings_parts::Card(parent, &AppTokens::surface, tint, 0.8);
    auto* col = new QVBoxLayout(card);
    col->setContentsMargins(Space::s16, Space::s16, Space::s16, Space::s16);
    col->setSpacing(Space::s8);
    auto* head = new QHBoxLayout;
    head->setSpacing(Space::s8);
    head->addWidget(new sheet_parts::IconBadge(icon, tint, soft, 28, 16, 8, card));
    head->addWidget(boldBody(title, card), 1);
    col->addLayout(head);
    for (const QString& item : items) col->addWidget(sheet_parts::text(QStringLiteral("•  ") + item, &AppTokens::body, card));
    return card;
}

QWidget* note(const QString& icon, const QString& text, ColorFor tint, ColorFor soft, QWidget* parent) {
    auto* card = new settings_parts::Card(parent, soft, tint, 0.6);
    auto* row = new QHBoxLayout(card);
    row->setContentsMargins(Space::s12, Space::s12, Space::s12, Space::s12);
    row->setSpacing(Space::s8);
    row->addWidget(new KitIconView(icon, 18, tint, card), 0, Qt::AlignTop);
    auto* t = sheet_parts::text(text, &AppTokens::body, card);
    row->addWidget(t, 1);
    return card;
}

QWidget* pageOf(QWidget* parent, QVBoxLayout** column) {
    auto* holder = new QWidget(parent);
    auto* outer = new QVBoxLayout(holder);
    outer->setContentsMargins(0, 0, 0, 0);
    const PageScroll page = PageScroll::make(holder, QMargins(Space::s20, Space::s16, Space::s20, Space::s24), Space::s16);
    outer->addWidget(page.area);
    *column = page.column;
    return holder;
}

}  // namespace delete_account_detail
}  // namespace

using namespace delete_account_detail;

DeleteAccountScreen::DeleteAccountScreen(AccountDeletionService* service, QWidget* parent) : QWidget(parent), service_(service) {
    setObjectName(QStringLiteral("DeleteAccountScreen"));
    auto* col = new QVBoxLayout(this);
    col->setContentsMargins(0, 0, 0, 0);
    col->setSpacing(0);
    col->addWidget(new PageAppBar(QStringLiteral("Delete Account"), this));
    stack_ = new QStackedLayout;
    col->addLayout(stack_, 1);
    auto* loading = new QWidget(this);
    auto* centre = new QVBoxLayout(loading);
    centre->addStretch(1);
    centre->addWidget(new KitSpinner(28, 3, &AppTokens::accent, loading), 0, Qt::AlignHCenter);
    centre->addStretch(1);
    stack_->addWidget(loading);
    buildIntro(this);
    buildOtp(this);
    buildScheduled(this);
    refresh();
}

void DeleteAccountScreen::buildIntro(QWidget* parent) {
    QVBoxLayout* col = nullptr;
    QWidget* page = pageOf(parent, &col);
    QWidget* body = col->parentWidget();
    auto* banner = new settings_parts::Card(body, &AppTokens::danger, &AppTokens::danger, 0);
    auto* bannerRow = new QHBoxLayout(banner);
    bannerRow->setContentsMargins(Space::s16, Space::s16, Space::s16, Space::s16);
    bannerRow->addWidget(new KitIconView(QStringLiteral("warning"), 24, [](const QObject*) { return QColor(Qt::white); }, banner));
    bannerRow->addWidget(sheet_parts::text(QStringLiteral("Delete your account?"),
                                           [](const QObject* c) { return AppTokens::titleMd(c).withColor(Qt::white); }, banner), 1);
    col->addWidget(banner);
    col->addWidget(bulletCard(QStringLiteral("delete"), QStringLiteral("This will permanently delete"),
                              {QStringLiteral("Your profile and personal details"), QStringLiteral("All MCQ progress and mock-exam attempts"),
                               QStringLiteral("Bookmarks, annotations, custom modules"), QStringLiteral("Error Book entries + study notes you saved")},
                              &AppTokens::danger, &AppTokens::dangerSoft, body));
    col->addWidget(bulletCard(QStringLiteral("lock"), QStringLiteral("What we'll keep (for revenue audit)"),
                              {QStringLiteral("Anonymised payment + subscription history"), QStringLiteral("Tax records as required by Indian law"),
                               QStringLiteral("No personally identifiable info — phone, email, name all scrubbed")},
                              &AppTokens::muted, &AppTokens::surface2, body));
    col->addWidget(note(QStringLiteral("info"),
                        QStringLiteral("30-day recovery window: you can cancel deletion any time within 30 days by signing in or tapping "
                                       "\"Cancel deletion\" in Settings."),
                        &AppTokens::warning, &AppTokens::warningSoft, body));
    col->addWidget(boldBody(QStringLiteral("Type DELETE to confirm"), body));
    auto* field = new KitTextField(QStringLiteral("DELETE"), body);
    confirm_ = field->lineEdit();
    confirm_->setObjectName(QStringLiteral("deleteConfirm"));
    confirm_->setAccessibleName(QStringLiteral("Type DELETE to confirm"));
    confirm_->setInputMethodHints(Qt::ImhUppercaseOnly | Qt::ImhNoPredictiveText);
    QFont f = confirm_->font();
    f.setBold(true);
    f.setLetterSpacing(QFont::AbsoluteSpacing, 3);
    confirm_->setFont(f);
    // Only capital letters reach the field, at most eight; anything else is dropped.
    connect(confirm_, &QLineEdit::textEdited, this, [this](const QString& typed) {
        const QString kept = texts::confirmationFilter(typed);
        if (kept != typed) confirm_->setText(kept);
        refresh();
    });
    connect(confirm_, &QLineEdit::textChanged, this, [this] { refresh(); });
    col->addWidget(field);
    col->addWidget(boldBody(QStringLiteral("OTP delivery"), body));
    auto* chips = new QHBoxLayout;
    chips->setSpacing(Space::s12);
    const auto chip = [this, body](const QString& label, const QString& icon, const QString& value) {
        auto* c = new ChoiceChip(ChoiceChip::Kind::filter, label, value, body);
        c->setObjectName(QStringLiteral("deleteChannel_") + value);
        c->setIcon(icon);
        c->setFixedHeight(44);
        c->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        connect(c, &ChoiceChip::picked, this, &DeleteAccountScreen::setChannel);
        return c;
    };
    phone_ = chip(QStringLiteral("Phone"), QStringLiteral("sms"), QStringLiteral("phone"));
    email_ = chip(QStringLiteral("Email"), QStringLiteral("email"), QStringLiteral("email"));
    chips->addWidget(phone_, 1);
    chips->addWidget(email_, 1);
    col->addLayout(chips);
    auto* actions = new QHBoxLayout;
    actions->setSpacing(Space::s12);
    auto* cancel = new CtaButton(CtaButton::Kind::ghost, QStringLiteral("Cancel"), {}, [this] { kit_host::maybePop(this); }, 48, body);
    cancel->setAccessibleName(QStringLiteral("Cancel"));
    continue_ = new CtaButton(CtaButton::Kind::danger, QStringLiteral("Continue"), QStringLiteral("send"),
                              [this] { startTask(QStringLiteral("DeleteAccountScreen.send"), sendCode()); }, 48, body);
    continue_->setObjectName(QStringLiteral("deleteContinue"));
    actions->addWidget(cancel, 1);
    actions->addWidget(continue_, 2);
    col->addLayout(actions);
    col->addStretch(1);
    stack_->addWidget(page);
}

void DeleteAccountScreen::buildOtp(QWidget* parent) {
    QVBoxLayout* col = nullptr;
    QWidget* page = pageOf(parent, &col);
    QWidget* body = col->parentWidget();
    auto* card = new settings_parts::Card(body);
    auto* inner = new QVBoxLayout(card);
    inner->setContentsMargins(Space::s16, Space::s16, Space::s16, Space::s16);
    inner->setSpacing(Space::s8);
    inner->addWidget(new KitIconView(QStringLiteral("key"), 28, &AppTokens::accent, card));
    inner->addWidget(smallTitle(QStringLiteral("Verify with OTP"), card));
    target_ = sheet_parts::text(QString(), &AppTokens::body, card);
    target_->setObjectName(QStringLiteral("deleteTarget"));
    inner->addWidget(target_);
    col->addWidget(card);
    auto* field = new KitTextField(QStringLiteral("------"), body);
    code_ = field->lineEdit();
    code_->setObjectName(QStringLiteral("deleteCode"));
    code_->setAccessibleName(QStringLiteral("OTP code"));
    code_->setAlignment(Qt::AlignCenter);
    code_->setInputMethodHints(Qt::ImhDigitsOnly);
    code_->setMaxLength(6);
    code_->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{0,6}")), code_));
    QFont f = FontScale::scaled(code_->font(), 1.4);
    f.setBold(true);
    f.setLetterSpacing(QFont::AbsoluteSpacing, 6);
    code_->setFont(f);
    connect(code_, &QLineEdit::returnPressed, this, [this] { startTask(QStringLiteral("DeleteAccountScreen.verify"), verifyCode()); });
    col->addWidget(field);
    resend_ = new CtaButton(CtaButton::Kind::link, QStringLiteral("Resend OTP"), {}, [this] { startTask(QStringLiteral("DeleteAccountScreen.resend"), sendCode()); }, 36, body);
    resend_->setObjectName(QStringLiteral("deleteResend"));
    col->addWidget(resend_, 0, Qt::AlignHCenter);
    auto* actions = new QHBoxLayout;
    actions->setSpacing(Space::s12);
    back_ = new CtaButton(CtaButton::Kind::ghost, QStringLiteral("Back"), {}, [this] { backToIntro(); }, 48, body);
    back_->setObjectName(QStringLiteral("deleteBack"));
    back_->setAccessibleName(QStringLiteral("Back"));
    verify_ = new CtaButton(CtaButton::Kind::danger, QStringLiteral("Verify & schedule"), QStringLiteral("check"),
                            [this] { startTask(QStringLiteral("DeleteAccountScreen.verify"), verifyCode()); }, 48, body);
    verify_->setObjectName(QStringLiteral("deleteVerify"));
    actions->addWidget(back_, 1);
    actions->addWidget(verify_, 2);
    col->addLayout(actions);
    col->addStretch(1);
    stack_->addWidget(page);
}

void DeleteAccountScreen::buildScheduled(QWidget* parent) {
    QVBoxLayout* col = nullptr;
    QWidget* page = pageOf(parent, &col);
    QWidget* body = col->parentWidget();
    auto* card = new settings_parts::Card(body, &AppTokens::warningSoft, &AppTokens::warning, 0.8);
    auto* inner = new QVBoxLayout(card);
    inner->setContentsMargins(Space::s16, Space::s16, Space::s16, Space::s16);
    inner->setSpacing(Space::s8);
    inner->addWidget(new KitIconView(QStringLiteral("schedule"), 28, &AppTokens::warning, card));
    inner->addWidget(smallTitle(QStringLiteral("Scheduled for deletion"), card));
    onDate_ = sheet_parts::text(QString(), &AppTokens::body, card);
    onDate_->setObjectName(QStringLiteral("deleteOnDate"));
    inner->addWidget(onDate_);
    // [hourglass 12 days remaining] — a chip on the card's warning tint.
    auto* chip = new RoundedBox(&AppTokens::warningSoft, &AppTokens::warning, 12, card);
    chip->setObjectName(QStringLiteral("deleteRemainingChip"));
    auto* chipRow = new QHBoxLayout(chip);
    chipRow->setContentsMargins(Space::s8, Space::s4, Space::s12, Space::s4);
    chipRow->setSpacing(Space::s6);
    chipRow->addWidget(new KitIconView(QStringLiteral("hourglass_bottom"), 16, &AppTokens::warning, chip));
    remaining_ = sheet_parts::text(QString(), [](const QObject* c) { return sheet_parts::weighted(AppTokens::caption(c), 700).withColor(AppTokens::warning(c)); }, chip);
    remaining_->setObjectName(QStringLiteral("deleteRemaining"));
    chipRow->addWidget(remaining_);
    inner->addWidget(chip, 0, Qt::AlignLeft);
    col->addWidget(card);
    auto* mind = new settings_parts::Card(body);
    auto* mindCol = new QVBoxLayout(mind);
    mindCol->setContentsMargins(Space::s16, Space::s16, Space::s16, Space::s16);
    mindCol->setSpacing(Space::s8);
    mindCol->addWidget(smallTitle(QStringLiteral("Change your mind?"), mind));
    changeMind_ = sheet_parts::text(QString(), &AppTokens::body, mind);
    mindCol->addWidget(changeMind_);
    cancel_ = new CtaButton(CtaButton::Kind::accent, QStringLiteral("Cancel deletion"), QStringLiteral("undo"),
                            [this] { startTask(QStringLiteral("DeleteAccountScreen.cancel"), cancelDeletion()); }, 48, mind);
    cancel_->setObjectName(QStringLiteral("deleteCancel"));
    mindCol->addWidget(cancel_);
    col->addWidget(mind);
    col->addStretch(1);
    stack_->addWidget(page);
}

void DeleteAccountScreen::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (started_) return;
    started_ = true;
    if (!service_) service_ = AppScope::find<AccountDeletionService>(this);
    startTask(QStringLiteral("DeleteAccountScreen.status"), loadStatus());
}

QCoro::Task<void> DeleteAccountScreen::loadStatus() {
    QPointer<DeleteAccountScreen> self(this);
    std::optional<DeleteStatus> status;
    if (service_) {
        auto ask = service_->status();
        status = co_await std::move(ask);
    }
    if (!self) co_return;
    if (status && status->success && status->inGrace)
        goScheduled(status->deletionDueAt, status->daysRemaining);
    else
        step_ = Step::intro;
    refresh();
}

void DeleteAccountScreen::goScheduled(const std::optional<QDateTime>& due, int days) {
    step_ = Step::scheduled;
    due_ = due;
    days_ = days;
}

void DeleteAccountScreen::setChannel(const QString& channel) {
    channel_ = channel;
    refresh();
}

void DeleteAccountScreen::backToIntro() {
    if (verifying_) return;
    step_ = Step::intro;
    refresh();
}

void DeleteAccountScreen::message(const QString& text) {
    startTask(QStringLiteral("DeleteAccountScreen.message"), BottomToast::showSnackBar(window(), text, AppTokens::ink2(this), 4000));
}

QCoro::Task<void> DeleteAccountScreen::sendCode() {
    if (!texts::confirmed(confirm_->text())) {
        message(QStringLiteral("Type DELETE exactly to confirm."));
        co_return;
    }
    if (sending_ || !service_) co_return;
    QPointer<DeleteAccountScreen> self(this);
    Haptics::medium();
    sending_ = true;
    refresh();
    auto request = service_->requestDeletion(channel_);
    const std::optional<DeleteRequestResult> reply = co_await std::move(request);
    if (!self) co_return;
    sending_ = false;
    if (!reply) {
        message(QStringLiteral("Network error. Try again."));
    } else if (reply->success && reply->alreadyScheduled) {
        goScheduled(reply->deletionDueAt, texts::daysUntil(reply->deletionDueAt, Clock::now()));
    } else if (reply->success) {
        step_ = Step::otp;
        masked_ = reply->maskedIdentifier;
    } else {
        message(reply->hint.value_or(QStringLiteral("Could not send OTP.")));
    }
    refresh();
}

QCoro::Task<void> DeleteAccountScreen::verifyCode() {
    const QString code = code_->text().trimmed();
    if (code.size() < 4) {
        message(QStringLiteral("Enter the OTP."));
        co_return;
    }
    if (verifying_ || !service_) co_return;
    QPointer<DeleteAccountScreen> self(this);
    Haptics::medium();
    verifying_ = true;
    refresh();
    auto verify = service_->verifyDeletion(channel_, code);
    const std::optional<DeleteVerifyResult> reply = co_await std::move(verify);
    if (!self) co_return;
    verifying_ = false;
    if (!reply)
        message(QStringLiteral("Network error. Try again."));
    else if (reply->success)
        goScheduled(reply->deletionDueAt, reply->graceDaysRemaining);
    else
        message(reply->errorMessage.value_or(QStringLiteral("OTP verification failed.")));
    refresh();
}

QCoro::Task<void> DeleteAccountScreen::cancelDeletion() {
    if (cancelling_ || !service_) co_return;
    QPointer<DeleteAccountScreen> self(this);
    auto ask = settings_parts::confirm(this, QStringLiteral("undo"), QStringLiteral("Cancel account deletion?"),
                                       QStringLiteral("Your account will stay active. You can request deletion again any time from Settings."),
                                       QStringLiteral("Back"), QStringLiteral("Cancel deletion"), CtaButton::Kind::accent);
    const bool yes = co_await std::move(ask);
    if (!self || !yes || !service_) co_return;
    cancelling_ = true;
    refresh();
    auto cancel = service_->cancelDeletion();
    const bool ok = co_await std::move(cancel);
    if (!self) co_return;
    cancelling_ = false;
    if (ok) {
        step_ = Step::intro;
        due_.reset();
        days_ = 0;
        confirm_->clear();
        code_->clear();
        message(QStringLiteral("Deletion cancelled. Account active."));
    } else {
        message(QStringLiteral("Could not cancel. Try again."));
    }
    refresh();
}

void DeleteAccountScreen::refresh() {
    stack_->setCurrentIndex(int(step_));
    const bool ok = texts::confirmed(confirm_->text());
    continue_->setLabel(sending_ ? QStringLiteral("Sending...") : QStringLiteral("Continue"));
    continue_->setAccessibleName(continue_->label());
    continue_->setLoading(sending_);
    continue_->setActive(ok && !sending_);
    phone_->setSelected(channel_ == phone_->key());
    email_->setSelected(channel_ == email_->key());
    target_->setText(QStringLiteral("We sent a 6-digit code to ") + texts::codeTarget(masked_, channel_) + QLatin1Char('.'));
    resend_->setLabel(sending_ ? QStringLiteral("Resending...") : QStringLiteral("Resend OTP"));
    resend_->setAccessibleName(resend_->label());
    resend_->setActive(!sending_);
    back_->setActive(!verifying_);
    verify_->setLabel(verifying_ ? QStringLiteral("Verifying...") : QStringLiteral("Verify & schedule"));
    verify_->setAccessibleName(verify_->label());
    verify_->setLoading(verifying_);
    const QString date = texts::dateText(due_);
    onDate_->setText(QStringLiteral("On ") + date);
    remaining_->setText(texts::remainingText(days_));
    changeMind_->setText(QStringLiteral("You can cancel deletion any time before ") + date +
                         QStringLiteral(". After that, your account will be permanently scrubbed."));
    cancel_->setLabel(cancelling_ ? QStringLiteral("Cancelling...") : QStringLiteral("Cancel deletion"));
    cancel_->setAccessibleName(cancel_->label());
    cancel_->setLoading(cancelling_);
}
