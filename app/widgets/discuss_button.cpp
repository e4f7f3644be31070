/*
 * Draws the two discussion buttons and fetches the post count they show. On first show a button
 * peeks in the scope's count cache and, when nothing is cached, starts a coroutine that awaits the
 * fetch and hands the number back through a callback. The coroutines hold the button in a QPointer
 * and test it again after the await, since the widget may be deleted meanwhile. The pill runs its
 * count step again after a new question id or a return from the thread; the icon button counts
 * once and leaves the press to its embedder.
 */
#include "app/widgets/discuss_button.h"

#include <QPainter>
#include <QPointer>
#include <QVariantMap>

#include "app/core/task_starter.h"
#include "app/helpers/app_tokens.h"
#include "app/widgets/ink_on_fill.h"
#include "app/core/app_scope.h"
#include "app/services/community/discussion_count_cache.h"
#include "app/widgets/kit_scope.h"
#include "app/widgets/kit_host.h"
#include "app/widgets/kit_icon.h"

namespace {

QColor withAlpha(QColor c, double a) {
    c.setAlphaF(a);
    return c;
}

// sizeHint() measures with this font and paintEvent() draws with it; if the two differed, the
// label could be cut off.
QFont pillFont(const QWidget* w) {
    QFont f = AppTokens::caption(w).font;
    f.setWeight(QFont::ExtraBold);
    return f;
}

// The scope's count cache (none outside an app scope: the button then shows no count).
QPointer<DiscussionCountCache> countCacheOf(const QWidget* w) {
    AppScope* scope = kit_scope::of(w);
    return scope ? scope->get<DiscussionCountCache>() : nullptr;
}

// Coroutines take their arguments by value (a capturing lambda's captures would die with it).
QCoro::Task<void> countForPill(QPointer<DiscussButton> self, QString id, std::function<void(DiscussButton*, int)> done) {
    int count = 0;
    try {
        // Signed in with the token from the credential store (never a plain preference).
        const QPointer<DiscussionCountCache> cache = self ? countCacheOf(self) : nullptr;
        if (!cache) co_return;
        auto fetch = cache->fetchManySignedIn({id});
        const QHash<QString, int> counts = co_await std::move(fetch);
        count = counts.value(id, 0);
    } catch (const std::exception&) {
        // A failed fetch is treated like an empty thread: 0 still goes to `done`, which clears the
        // pill's fetching_ flag and lets a later bootstrap() try again.
        count = 0;
    }
    if (self) done(self, count);
}

QCoro::Task<void> openThenRecount(QPointer<DiscussButton> self, QVariantMap args, std::function<void(DiscussButton*)> back) {
    if (!self) co_return;
    auto open = kit_host::pushNamed(self, QStringLiteral("discussionThread"), args);
    co_await std::move(open);
    if (self) back(self);
}

// Unlike countForPill() this has no catch: an exception from the fetch leaves through the task,
// `done` is not called, and the icon's count stays unset, so no badge is drawn.
QCoro::Task<void> countForIcon(QPointer<DiscussionIconButton> self, QString id, std::function<void(DiscussionIconButton*, int)> done) {
    const QPointer<DiscussionCountCache> cache = self ? countCacheOf(self) : nullptr;
    if (!cache) co_return;
    auto fetch = cache->fetchMany({id});
    const QHash<QString, int> counts = co_await std::move(fetch);
    if (self) done(self, counts.value(id, 0));
}

}  // namespace

DiscussButton* DiscussButton::pill(QString questionId, QString mcqDisplayId, QWidget* parent) {
    return new DiscussButton(std::move(questionId), std::move(mcqDisplayId), parent);
}

DiscussButton::DiscussButton(QString questionId, QString mcqDisplayId, QWidget* parent)
    : Tappable(parent), questionId_(std::move(questionId)), mcqDisplayId_(std::move(mcqDisplayId)) {
    setObjectName(QStringLiteral("DiscussButton"));
    setAccessibleName(label(0));
    setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Fixed);
}

QString DiscussButton::label(int count) {
    if (count <= 0) return QStringLiteral("Discuss");
    return QStringLiteral("Discuss · ") + (count >= 1000 ? QStringLiteral("999+") : QString::number(count));
}

void DiscussButton::setQuestionId(const QString& questionId) {
    if (questionId == questionId_) return;
    questionId_ = questionId;
    // The old question's number must not stay under the new one. Before the first show nothing is
    // fetched here; showEvent() sees to it then.
    setCount(std::nullopt);
    if (started_) bootstrap();
}

void DiscussButton::setCount(std::optional<int> count) {
    count_ = count;
    setAccessibleName(labelText());
    // The label's width decides sizeHint(), so the layout has to ask again: "Discuss · 12" needs a
    // wider pill than "Discuss".
    updateGeometry();
    update();
}

void DiscussButton::showEvent(QShowEvent* event) {
    Tappable::showEvent(event);
    if (started_) return;
    started_ = true;
    bootstrap();
}

// Takes the count from the cache at once if it is there, else starts a fetch. count_ is not
// cleared first, so after a visit to the thread the former number stays visible until the new one
// arrives.
void DiscussButton::bootstrap() {
    const QPointer<DiscussionCountCache> cache = countCacheOf(this);
    if (const auto cached = cache ? cache->peek(questionId_) : std::nullopt) {
        setCount(cached);
        return;
    }
    if (fetching_ || questionId_.isEmpty()) return;
    fetching_ = true;
    const QString id = questionId_;
    startTask(QStringLiteral("discuss button count"), countForPill(this, id, [id](DiscussButton* b, int count) {
        b->fetching_ = false;
        // The question may have changed during the fetch. A result for "q1" that arrives once the
        // id is "q2" is dropped.
        if (b->questionId_ == id) b->setCount(count);
    }));
}

void DiscussButton::tap() {
    QVariantMap args{{QStringLiteral("questionId"), questionId_}};
    if (!mcqDisplayId_.isEmpty()) args.insert(QStringLiteral("mcqDisplayId"), mcqDisplayId_);
    // Coming back from the thread counts again: a post there dropped the cached count.
    startTask(QStringLiteral("discuss button open"), openThenRecount(this, args, [](DiscussButton* b) { b->bootstrap(); }));
}

QSize DiscussButton::sizeHint() const {
    const QFontMetrics fm(pillFont(this));
    // Left padding 12, icon 16, gap 6, text, right padding 14: a label 50 wide gives 98 by 32.
    // paintEvent() starts the text at 34 = 12 + 16 + 6, so change both together.
    return {12 + 16 + 6 + fm.horizontalAdvance(labelText()) + 14, 32};
}

// A fully rounded pill: surface with a faint accent border while the thread is empty, an accent
// tint with a stronger border once it has posts; the forum icon, then the label.
void DiscussButton::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QColor accent = AppTokens::accent(this);
    const bool busy = count_.value_or(0) > 0;
    // One pixel in on each side keeps the antialiased border inside the widget; at height 32 the
    // box is 30 high and its ends have radius 15.
    const QRectF box = QRectF(rect()).adjusted(1, 1, -1, -1);
    p.setBrush(busy ? withAlpha(accent, 0.10) : AppTokens::surface(this));
    p.setPen(QPen(withAlpha(accent, busy ? 0.55 : 0.30), 1));
    p.drawRoundedRect(box, box.height() / 2, box.height() / 2);
    KitIcon::paint(p, QRectF(12, (height() - 16) / 2.0, 16, 16), QStringLiteral("forum"), accent, 16);
    p.setFont(pillFont(this));
    p.setPen(accent);
    p.drawText(QRectF(34, 0, width() - 34, height()), Qt::AlignVCenter | Qt::AlignLeft, labelText());
    paintFocusRing(p, box, box.height() / 2);
}

DiscussionIconButton::DiscussionIconButton(QString questionId, std::function<void()> onPressed, QWidget* parent)
    : Tappable(parent), questionId_(std::move(questionId)), onPressed_(std::move(onPressed)) {
    setObjectName(QStringLiteral("DiscussionIconButton"));
    setToolTip(QStringLiteral("Discuss this question"));
    setAccessibleName(QStringLiteral("Discuss this question"));
    setFixedSize(40, 40);
}

QString DiscussionIconButton::badgeText() const {
    if (!count_ || *count_ <= 0) return {};
    return *count_ > 99 ? QStringLiteral("99+") : QString::number(*count_);
}

QSize DiscussionIconButton::sizeHint() const { return {40, 40}; }

void DiscussionIconButton::tap() {
    if (onPressed_) onPressed_();
}

void DiscussionIconButton::showEvent(QShowEvent* event) {
    Tappable::showEvent(event);
    if (started_) return;
    started_ = true;
    const QPointer<DiscussionCountCache> cache = countCacheOf(this);
    count_ = cache ? cache->peek(questionId_) : std::nullopt;
    // Tests whether a count is known, not whether it is above 0: a cached 0 also spares the fetch.
    if (count_ || questionId_.isEmpty()) return;
    startTask(QStringLiteral("discussion icon count"), countForIcon(this, questionId_, [](DiscussionIconButton* b, int count) {
        b->count_ = count;
        b->update();
    }));
}

// The forum icon centred; a count badge at the top right, 4 in from both edges.
void DiscussionIconButton::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    if (hovered()) {
        p.setPen(Qt::NoPen);
        p.setBrush(AppTokens::surface2(this));
        p.drawEllipse(QRectF(rect()).adjusted(2, 2, -2, -2));
    }
    KitIcon::paint(p, QRectF(rect()), QStringLiteral("forum"), AppTokens::ink2(this), 22);
    const QString badge = badgeText();
    if (!badge.isEmpty()) {
        QFont f = AppTokens::caption(this).font;
        f.setPixelSize(9);
        f.setWeight(QFont::ExtraBold);
        // At least as wide as high, so one digit sits in a circle. Text 17 wide gives 25, and the
        // badge then starts at 40 - 4 - 25 = 11.
        const double w = std::max(16.0, QFontMetricsF(f).horizontalAdvance(badge) + 8);
        const QRectF r(width() - 4 - w, 4, w, 16);
        p.setBrush(AppTokens::accent(this));
        p.setPen(QPen(AppTokens::surface(this), 1.5));
        p.drawRoundedRect(r, 8, 8);
        p.setFont(f);
        p.setPen(inkOnFill(AppTokens::accent(this)));
        p.drawText(r, Qt::AlignCenter, badge);
    }
    paintFocusRing(p, QRectF(rect()).adjusted(2, 2, -2, -2), 18);
}
