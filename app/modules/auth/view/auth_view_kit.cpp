/*
 * Gives the sign-in pages their common building blocks: toasts and route changes that nobody
 * awaits, the scrolling page frame, field decorations, and the coroutine that finishes a sign-in.
 * The functions take a widget of the page and look up from it what they need, such as the scope,
 * the navigator or the theme. Work that waits goes through startTask or is returned as a QCoro
 * task, and what it touches later is held in a QPointer, since the page may be gone by then.
 * completeSignIn joins the pieces: it collects toast, navigation, socket and deep-link steps and
 * runs them with the token.
 */
#include "app/modules/auth/view/auth_view_kit.h"

#include <QFontMetrics>
#include <QHBoxLayout>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QScrollArea>
#include <QVBoxLayout>

#include "app/core/app_scope.h"
#include "app/core/task_starter.h"
#include "app/helpers/theme_context.h"
#include "app/helpers/theme_manager.h"
#include "app/modules/auth/store/login_store.h"
#include "app/modules/auth/store/sign_in_completion.h"
#include "app/services/deep_links/deep_link_router.h"
#include "app/services/socket/in_app_push_socket_service.h"
#include "app/shell/navigator.h"
#include "app/shell/overlays.h"
#include "app/shell/sign_in_return.h"
#include "app/widgets/bottom_toast.h"
#include "app/widgets/kit_text.h"
#include "app/widgets/kit_text_field.h"
#include "app/widgets/page_scroll.h"
#include "app/widgets/sheet_parts.h"
#include "app/widgets/smart_asset_image.h"

using sheet_parts::CtaButton;

namespace auth_view_kit {

LoginStore* loginStore(const QWidget* context) {
    AppScope* scope = AppScope::of(context);
    return scope ? scope->get<LoginStore>() : nullptr;
}

namespace {
void toast(QWidget* context, const QColor& color, const QString& message) {
    // An empty message shows nothing, so a caller may pass on a text that can turn out blank.
    if (!context || message.isEmpty()) return;
    startTask(QStringLiteral("auth toast"), BottomToast::showBottomToastOverlay(color, context, message));
}
}  // namespace

void toastInfo(QWidget* context, const QString& message) { toast(context, AppTokens::accent(context), message); }
void toastError(QWidget* context, const QString& message) { toast(context, AppTokens::danger(context), message); }
void toastAlert(QWidget* context, const QString& message) { toast(context, ThemeManager::redAlert(), message); }

void push(QWidget* context, const QString& route, const QVariantMap& arguments) {
    Navigator* nav = Navigator::of(context);
    if (!nav) return;
    // The route and the arguments are captured by value because the caller's references may be
    // gone when the task runs. The navigator is held weakly for the same reason and tested again
    // inside.
    startTask(QStringLiteral("auth push ") + route, [nav = QPointer<Navigator>(nav), route, arguments]() -> QCoro::Task<void> {
        if (!nav) co_return;
        // An empty map is sent as an invalid QVariant, so the opened page can tell "no arguments"
        // from a map.
        auto opened = nav->pushNamed(route, arguments.isEmpty() ? QVariant() : QVariant(arguments));
        co_await std::move(opened);
    });
}

void replaceAll(QWidget* context, const QString& route) {
    Navigator* nav = Navigator::of(context);
    if (!nav) return;
    startTask(QStringLiteral("auth open ") + route, [nav = QPointer<Navigator>(nav), route]() -> QCoro::Task<void> {
        if (!nav) co_return;
        auto opened = nav->pushNamedAndRemoveUntil(route, Navigator::removeAll());
        co_await std::move(opened);
    });
}

void addCentred(QVBoxLayout* column, QWidget* content) {
    auto* row = new QHBoxLayout;
    row->setContentsMargins(0, 0, 0, 0);
    // The content takes 1000 of 1002 shares until it reaches its maximum width; what is left is
    // then split evenly by the two stretches. Content limited to 640 in a column of 1000 gets 180
    // free on either side. Without a maximum width it fills nearly the whole row.
    row->addStretch(1);
    row->addWidget(content, 1000);
    row->addStretch(1);
    column->addLayout(row);
}

QColor brandPanelColor(const QWidget* context) {
    return theme_context::isDark(context) ? QColor(0x3B, 0x2A, 0x8C) : sheet_parts::gradientStart();
}

void layOutPage(QWidget* page, QWidget* content, const QMargins& margins, QWidget* button) {
    PageScroll scroll = PageScroll::make(page, margins, 0);
    addCentred(scroll.column, content);
    // The stretch under the content takes the spare height, so a short form stays at the top
    // instead of being spread over the page.
    scroll.column->addStretch(1);
    // The page must not have a layout yet: Qt keeps the first one a widget gets and refuses a
    // second.
    auto* col = new QVBoxLayout(page);
    col->setContentsMargins(0, 0, 0, 0);
    col->setSpacing(0);
    col->addWidget(scroll.area, 1);
    if (!button) return;
    auto* bar = new QWidget(page);
    auto* barCol = new QVBoxLayout(bar);
    // The bar lies outside the scroll area, so the page's side margins have to be applied to it
    // separately.
    barCol->setContentsMargins(margins.left(), 8, margins.right(), 20);
    // The button may arrive as a child of the page, as the Save button of the profile page does.
    // From here on the bar is its parent and deletes it.
    button->setParent(bar);
    addCentred(barCol, button);
    col->addWidget(bar);
}

QCoro::Task<void> completeSignIn(QWidget* context, QString token, QString confirmation, std::function<void()> connectOwnSocket) {
    QPointer<QWidget> self(context);
    // Both callbacks run later and test the page first. If it has been destroyed, there is no
    // toast and no navigation, and returnToWaiting is not asked either. While it lives, "home"
    // replaces every page only when returnToWaiting answers false.
    SignInCompletion steps = SignInCompletion::app([self, confirmation] { if (self) toastInfo(self, confirmation); },
                                                   [self] {
                                                       // A page that sent the student here (an expired sign-in
                                                       // during an attempt) gets its place back.
                                                       if (self && !SignInReturn::returnToWaiting()) replaceAll(self, QStringLiteral("home"));
                                                   });
    steps.connectOwnSocket = std::move(connectOwnSocket);
    if (AppScope* scope = AppScope::of(context)) {
        // Both services are optional. When the scope has none, the step stays as
        // SignInCompletion::app left it; when it has one, the step holds it weakly and does
        // nothing once the service is gone.
        if (auto* push = scope->get<InAppPushSocketService>())
            steps.connectPush = [push = QPointer<InAppPushSocketService>(push)] { if (push) push->connectAndRegister(); };
        if (auto* links = scope->get<DeepLinkRouter>())
            steps.drainPendingLink = [links = QPointer<DeepLinkRouter>(links)] { if (links) links->drainPending(); };
    }
    // The steps are a local of this coroutine, so they stay alive in its frame while the run is
    // suspended.
    auto run = steps.run(token);
    co_await std::move(run);
}

void closePage(QWidget* context) {
    if (Navigator* nav = Navigator::of(context)) nav->pop();
}

ErrorRow::ErrorRow(QWidget* parent) : QWidget(parent) {
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(6);
    row->addWidget(new sheet_parts::IconBadge(QStringLiteral("error"), [](const QObject* c) { return AppTokens::danger(c); },
                                              [](const QObject*) { return QColor(Qt::transparent); }, 20, 18, 0, this),
                   0, Qt::AlignTop);
    text_ = sheet_parts::text(QString(), [](const QObject* c) { return AppTokens::body(c).withColor(AppTokens::danger(c)); }, this);
    row->addWidget(text_, 1);
    // Starts hidden to match the empty text; setMessage ties the two together from then on.
    hide();
}

void ErrorRow::setMessage(const QString& message) {
    text_->setText(message);
    // The accessible name follows the text, so assistive tools read the current error and nothing
    // after it is cleared.
    setAccessibleName(message);
    setVisible(!message.isEmpty());
}

QString ErrorRow::message() const { return text_->text(); }

namespace {
// The restore question: title, text, and the two answers side by side.
class RestoreDialog : public QWidget {
public:
    // Each button closes the dialog with a bool, and askRestore receives it as the dialog's
    // result.
    RestoreDialog() {
        setAccessibleName(QStringLiteral("Account Previously Deleted"));
        setMinimumWidth(380);
        setMaximumWidth(440);
        auto* col = new QVBoxLayout(this);
        col->setContentsMargins(24, 24, 24, 20);
        col->setSpacing(10);
        col->addWidget(sheet_parts::text(QStringLiteral("Account Previously Deleted"), [](const QObject* c) { return AppTokens::titleMd(c); }, this));
        col->addWidget(sheet_parts::text(QStringLiteral("This account was previously deleted. You can restore it to continue."),
                                         [](const QObject* c) { return AppTokens::body(c).withColor(AppTokens::ink2(c)); }, this));
        col->addSpacing(8);
        auto* row = new QHBoxLayout;
        row->setSpacing(10);
        auto* cancel = new CtaButton(CtaButton::Kind::ghost, QStringLiteral("Cancel"), QString(), [this] { Overlays::close(this, false); }, 44, this);
        auto* restore = new CtaButton(CtaButton::Kind::primary, QStringLiteral("Restore Account"), QString(),
                                      [this] { Overlays::close(this, true); }, 44, this);
        cancel->setAccessibleName(QStringLiteral("Cancel"));
        restore->setAccessibleName(QStringLiteral("Restore Account"));
        row->addWidget(cancel, 1);
        row->addWidget(restore, 1);
        col->addLayout(row);
        restore->setFocus();
    }
};
}  // namespace

QCoro::Task<bool> askRestore(QWidget* context) {
    auto shown = Overlays::showDialog(context, new RestoreDialog);
    const QVariant answer = co_await std::move(shown);
    // An invalid QVariant converts to false, so only a close with true counts as a wish to
    // restore.
    co_return answer.toBool();
}

namespace {

// The 1-pixel upright line in the border token between a prefix and the editor.
class PrefixDivider : public QWidget {
public:
    explicit PrefixDivider(QWidget* parent) : QWidget(parent) { setFixedSize(1, 22); }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.fillRect(rect(), AppTokens::border(this));
    }
};

}  // namespace

KitText* addFieldPrefix(KitTextField* field, const QString& prefix) {
    // The prefix goes into the field's own layout, which must be a QHBoxLayout. With another kind
    // the field stays unchanged and the caller gets null, so the result needs a test before use.
    auto* row = qobject_cast<QHBoxLayout*>(field->layout());
    if (!row) return nullptr;
    auto* label = sheet_parts::text(prefix, [](const QObject* c) { return AppTokens::bodyLg(c).withColor(AppTokens::ink(c)); }, field);
    label->setObjectName(QStringLiteral("FieldPrefix"));
    label->setSingleLine();
    // Positions 0 and 1 push the editor to the right: label, divider, editor. An icon added
    // afterwards goes to position 0 and so ends up left of the label.
    row->insertWidget(0, label);
    row->insertWidget(1, new PrefixDivider(field), 0, Qt::AlignVCenter);
    row->setSpacing(10);
    return label;
}

void addFieldIcon(KitTextField* field, const QString& icon) {
    auto* row = qobject_cast<QHBoxLayout*>(field->layout());
    if (!row) return;
    auto* badge = new sheet_parts::IconBadge(icon, [](const QObject* c) { return AppTokens::muted(c); },
                                             [](const QObject*) { return QColor(Qt::transparent); }, 22, 20, 0, field);
    badge->setObjectName(QStringLiteral("FieldIcon"));
    row->insertWidget(0, badge, 0, Qt::AlignVCenter);
    // The spacing applies to the whole row, including items the field already had.
    row->setSpacing(10);
}

// The shipped picture (256 × 256) kept at the card's side: some 250 KB less for as long as the
// sign-in page lives.
AppIconCard::AppIconCard(const QString& asset, QWidget* parent) : QWidget(parent), picture_(SmartAssetImage::shippedImageAt(asset, kSide)) {
    setObjectName(QStringLiteral("AppIconCard"));
    setFixedSize(kSide, kSide);
}

// The picture scaled into a 56 × 56 card with corners of 14, or the letter tile:
//   ╭──────╮
//   │  M   │  white letter, brand gradient from top left to bottom right
//   ╰──────╯
void AppIconCard::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    const QRectF box(rect());
    QPainterPath card;
    card.addRoundedRect(box, 14, 14);
    // The clip has to be set before anything is drawn, since it rounds the corners of the picture
    // and of the gradient alike.
    p.setClipPath(card);
    if (drawsPicture()) {
        // drawImage scales the picture to the box whatever its size, so one kept at 112 × 112
        // device pixels still fills 56 × 56 logical ones.
        p.drawImage(box, picture_);
        return;
    }
    QLinearGradient g(box.topLeft(), box.bottomRight());
    g.setColorAt(0, sheet_parts::gradientStart());
    g.setColorAt(1, sheet_parts::gradientEnd());
    p.fillRect(box, g);
    TextStyle letter = AppTokens::titleLg(this).withColor(Qt::white);
    p.setFont(letter.font);
    p.setPen(letter.color);
    p.drawText(box, Qt::AlignCenter, QStringLiteral("Morventa ZQD").left(1));
}

}  // namespace auth_view_kit
