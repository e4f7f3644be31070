/*
 * Mints a public link for one module and offers it to a chat app, to the share helper or to the
 * clipboard. The first show event starts the mint, the service's answer lands in `result_` or
 * `error_`, and `redraw` rebuilds the part of the sheet that depends on them: spinner, error with
 * a retry, or link with its buttons. `link` and `message` are derived from `result_` on each call,
 * so the buttons need no copy of the url. Work that outlives a tap runs in coroutines that hold
 * the sheet through a `QPointer` and check it after each wait before touching it.
 */
#include "app/modules/custom_module_home/view/custom_module_share_sheet.h"

#include <QApplication>
#include <QClipboard>
#include <QHBoxLayout>
#include <QPointer>
#include <QVBoxLayout>

#include "app/core/app_scope.h"
#include "app/core/task_starter.h"
#include "app/helpers/haptics.h"
#include "app/helpers/spacing.h"
#include "app/modules/custom_module_home/custom_module_home.h"
#include "app/modules/custom_module_home/store/sheet_content.h"
#include "app/modules/custom_module_home/view/module_view_parts.h"
#include "app/services/custom_modules/custom_module_services.h"
#include "app/services/engagement/analytics_service.h"
#include "app/widgets/clear_layout.h"
#include "app/widgets/kit_host.h"
#include "app/widgets/kit_icon.h"
#include "app/widgets/kit_spinner.h"
#include "app/widgets/rounded_box.h"
#include "app/widgets/shared_views/share_helpers.h"
#include "app/widgets/sheet_parts.h"
#include "app/widgets/styled_text.h"
#include "engine/channel_names.h"
#include "engine/method_channel.h"

namespace {

// Waits for the service and passes the answer on if the sheet still exists. `done` captures the
// raw sheet pointer, so the check on `self` has to come after the wait: the user may close the
// sheet while the request runs, and the answer is then dropped.
QCoro::Task<void> shareLinkMint(QPointer<CustomModuleShareSheet> self, CustomModuleShareService* service, QString id,
                                std::function<void(std::optional<CreateShareResult>)> done) {
    auto task = service->create(id);
    std::optional<CreateShareResult> result = co_await std::move(task);
    if (self) done(std::move(result));
}

// Opens the chat link when the platform can; false when it cannot (or refused).
QCoro::Task<bool> shareLinkLaunch(QString url) {
    const QVariantMap args{{QStringLiteral("url"), url}};
    // A throw from either call ends as false, the same answer as a refusal, so the caller has a
    // single failure path. A reply that is null or can't be read as a bool also counts as false
    // through `toBool`.
    try {
        const engine::MethodChannel channel(QString::fromLatin1(engine::channels::kUrlLauncher));
        auto can = channel.invoke(QStringLiteral("canLaunch"), args);
        const QVariant allowed = co_await std::move(can);
        if (!allowed.toBool()) co_return false;
        auto launch = channel.invoke(QStringLiteral("launch"), args);
        const QVariant opened = co_await std::move(launch);
        co_return opened.toBool();
    } catch (const std::exception&) {
        co_return false;
    }
}

}  // namespace

// The two counts travel as text: 30 minutes and 25 questions become "time" = "30" and
// "questionCount" = "25". Minutes come before questions in the parameter list, and both are
// `qint64`, so swapped arguments would compile without a warning.
QVariantMap custom_module_home::launcherArguments(const QString& moduleId, const QString& title, qint64 minutes, qint64 questions) {
    return QVariantMap{{"type", QStringLiteral("Custom")},       {"id", moduleId},      {"title", title},
                       {"questionCount", QString::number(questions)}, {"time", QString::number(minutes)},
                       {"isCustom", true},                        {"isAll", false},       {"isBookmark", false}};
}

QCoro::Task<void> custom_module_home::showShareLinkSheet(QWidget* context, QString moduleId, QString moduleName) {
    auto task = CustomModuleShareSheet::show(context, std::move(moduleId), std::move(moduleName));
    co_await std::move(task);
}

// Builds the fixed parts once and leaves `state_` as an empty slot between the info box and the
// expiry line. The closing `redraw` fills that slot and needs `state_` to be set; as `loading_`
// starts true, it draws the spinner before any request has begun.
CustomModuleShareSheet::CustomModuleShareSheet(QString moduleId, QString moduleName, QWidget* parent)
    : QWidget(parent), moduleId_(std::move(moduleId)), moduleName_(std::move(moduleName)) {
    using namespace module_view_parts;
    setObjectName(QStringLiteral("customModuleShareSheet"));
    auto* column = sheetColumn(this);
    column->addWidget(new sheet_parts::GrabHandle(36, this), 0, Qt::AlignHCenter);
    auto* head = new QHBoxLayout;
    head->setSpacing(Space::s12);
    head->addWidget(new sheet_parts::IconBadge(QStringLiteral("share"), &AppTokens::accent, &AppTokens::accentSoft, 40, 22, 10, this));
    auto* titles = new QVBoxLayout;
    titles->setSpacing(Space::s2);
    titles->addWidget(styledText(QStringLiteral("Share module"), &AppTokens::titleMd, this, 800));
    auto* name = styledText(moduleName_, &AppTokens::caption, this, 0, &AppTokens::muted);
    name->setSingleLine();
    titles->addWidget(name);
    head->addLayout(titles, 1);
    column->addLayout(head);
    auto* info = new RoundedBox(&AppTokens::surface2, &AppTokens::border, 12, this);
    auto* infoRow = new QHBoxLayout(info);
    infoRow->setContentsMargins(Space::s12, Space::s8, Space::s12, Space::s8);
    infoRow->addWidget(new KitIconView(QStringLiteral("info"), 18, &AppTokens::accent, info));
    infoRow->addWidget(styledText(QStringLiteral("This shares your topic selection and settings — NOT your answers or attempts."),
                                  &AppTokens::caption, info, 0, &AppTokens::ink2), 1);
    column->addWidget(info);
    state_ = new QVBoxLayout;
    state_->setSpacing(Space::s12);
    column->addLayout(state_);
    auto* expiry = styledText(QStringLiteral("Link expires in 90 days."), &AppTokens::caption, this, 0, &AppTokens::muted);
    expiry->setAlignment(Qt::AlignHCenter);
    column->addWidget(expiry);
    redraw();
}

QCoro::Task<void> CustomModuleShareSheet::show(QWidget* context, QString moduleId, QString moduleName) {
    auto shown = kit_host::showSheet(context, new CustomModuleShareSheet(std::move(moduleId), std::move(moduleName)));
    co_await std::move(shown);
}

// Takes the share service from the scope around the sheet, or a function-wide fallback when there
// is no scope or it holds no module services. Either way the caller gets a reference and needs no
// null check. The fallback is static, so its address stays valid for a request still under way.
CustomModuleShareService& CustomModuleShareSheet::service() {
    static CustomModuleShareService fallback;
    AppScope* scope = AppScope::of(this);
    CustomModuleServices* services = scope ? scope->get<CustomModuleServices>() : nullptr;
    return services ? services->share() : fallback;
}

// Qt can send a show event again, for instance when a minimised window is restored; `started_`
// keeps that from minting a second link. `show` creates the sheet without a parent, so the start
// waits until the sheet is on screen, where `service` can look up the scope from a placed widget.
void CustomModuleShareSheet::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (started_) return;
    started_ = true;
    mintShare();
}

// Empty while no answer has come, after a failed request and when the answer carries no id. The
// url is built from the id alone.
QString CustomModuleShareSheet::link() const {
    if (!result_ || result_->shareId.isEmpty()) return {};
    return CustomModuleShareService::shareUrl(result_->shareId);
}

QString CustomModuleShareSheet::message() const { return share_texts::shareLinkMessage(moduleName_, link()); }

// Serves both the first attempt and "Try again". The old error is cleared and the spinner drawn
// before the task starts, which also takes the retry button away while the request runs.
void CustomModuleShareSheet::mintShare() {
    loading_ = true;
    error_.reset();
    redraw();
    startTask(QStringLiteral("ShareLinkSheet.mint"), shareLinkMint(this, &service(), moduleId_, [this](std::optional<CreateShareResult> r) {
                  loading_ = false;
                  // An empty `r` means that no answer came, and `result_` then becomes empty too.
                  // An answer with `ok` false gets its own text. On success `error_` stays empty
                  // from the reset above, which is what lets `redraw` reach the link. All the
                  // fields must be set before `redraw`, since it reads them at once.
                  result_ = r;
                  if (!r) error_ = QStringLiteral("Network error. Try again.");
                  else if (!r->ok) error_ = QStringLiteral("Could not create share link.");
                  redraw();
              }));
}

// Empties the slot and draws one of three states. The order of the tests matters: loading comes
// before error, and error before the link, so the link row is built only when neither applies. The
// fixed parts of the sheet are not touched.
void CustomModuleShareSheet::redraw() {
    using namespace module_view_parts;
    clearLayout(state_);
    QWidget* host = this;
    if (loading_) {
        auto* row = new QHBoxLayout;
        row->addStretch();
        row->addWidget(new KitSpinner(16, 2, &AppTokens::accent, host));
        row->addWidget(styledText(QStringLiteral("Creating share link…"), &AppTokens::body, host, 0, &AppTokens::ink2));
        row->addStretch();
        state_->addLayout(row);
        return;
    }
    if (error_) {
        auto* e = styledText(*error_, &AppTokens::body, host, 0, &AppTokens::danger);
        e->setAlignment(Qt::AlignHCenter);
        e->setObjectName(QStringLiteral("shareLinkError"));
        state_->addWidget(e);
        state_->addWidget(new sheet_parts::CtaButton(sheet_parts::CtaButton::Kind::outline, QStringLiteral("Try again"), QStringLiteral("refresh"), [this] { mintShare(); }, 44, host));
        return;
    }
    auto* linkRow = new RoundedBox(&AppTokens::surface2, &AppTokens::border, 12, host);
    auto* lr = new QHBoxLayout(linkRow);
    lr->setContentsMargins(Space::s12, Space::s4, Space::s4, Space::s4);
    // The url is cut to one line here, while `copyLink` asks `link` again and so copies it whole.
    auto* l = styledText(link(), &AppTokens::caption, linkRow, 700, &AppTokens::ink);
    l->setSingleLine();
    l->setProperty("textMayBeCut", true);
    l->setObjectName(QStringLiteral("shareLink"));
    lr->addWidget(l, 1);
    lr->addWidget(new sheet_parts::CtaButton(sheet_parts::CtaButton::Kind::link, QStringLiteral("Copy"), {}, [this] { copyLink(); }, 36, linkRow));
    state_->addWidget(linkRow);
    auto* chat = new sheet_parts::CtaButton(sheet_parts::CtaButton::Kind::accent, QStringLiteral("Share via WhatsApp"), QStringLiteral("chat"), [this] { shareViaChat(); }, 48, host);
    // The chat service's own green (its deeper shade, so the white label stays readable).
    chat->setFill([](const QObject*) { return QColor::fromRgb(0x12, 0x8C, 0x7E); });
    chat->setObjectName(QStringLiteral("shareViaChat"));
    state_->addWidget(chat);
    state_->addWidget(new sheet_parts::CtaButton(sheet_parts::CtaButton::Kind::ghost, QStringLiteral("More options"), QStringLiteral("share"), [this] { moreOptions(); }, 48, host));
}

void CustomModuleShareSheet::copyLink() {
    Haptics::selection();
    QApplication::clipboard()->setText(link());
    module_view_parts::snack(this, QStringLiteral("Link copied to clipboard"), 2000);
}

// Tries to open the chat app with the message filled in. The sheet closes if that worked;
// otherwise the same message goes through `moreOptions`, so a device without the chat app still
// gets a way to share.
void CustomModuleShareSheet::shareViaChat() {
    Haptics::medium();
    AnalyticsService::trackShareAction(QStringLiteral("module"));
    // The lambda captures nothing and gets its data as parameters, because a coroutine keeps its
    // parameters in its own frame, while captures live in the lambda object, which is gone once
    // this statement ends. Turning the state into captures would leave them dangling after the
    // first wait.
    startTask(QStringLiteral("ShareLinkSheet.chat"), [](QPointer<CustomModuleShareSheet> self, QString url) -> QCoro::Task<void> {
        auto task = shareLinkLaunch(url);
        const bool opened = co_await std::move(task);
        if (!self) co_return;
        if (opened) kit_host::close(self);
        else self->moreOptions();
    }(this, share_texts::chatLink(message())));
}

// Hands the message to the share helper, with the module's name as subject, and closes the sheet
// when the helper is done, whatever the outcome. Message and name are copied into the coroutine,
// so they don't depend on the sheet living through the wait.
void CustomModuleShareSheet::moreOptions() {
    Haptics::medium();
    AnalyticsService::trackShareAction(QStringLiteral("module"));
    startTask(QStringLiteral("ShareLinkSheet.more"), [](QPointer<CustomModuleShareSheet> self, QString text, QString subject) -> QCoro::Task<void> {
        auto task = ShareHelpers::shareOrCopy(self, text, subject);
        co_await std::move(task);
        if (self) kit_host::close(self);
    }(this, message(), moduleName_));
}
