#include "app/modules/recall/view/vozaza_summary_screen.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPainter>
#include <QScrollArea>
#include <QVBoxLayout>

#include "app/core/app_scope.h"
#include "app/core/task_starter.h"
#include "app/helpers/app_tokens.h"
#include "app/modules/recall/recall.h"
#include "app/modules/recall/store/vozaza_figures.h"
#include "app/modules/recall/store/vozaza_service.h"
#include "app/modules/recall/view/recall_parts.h"
#include "app/services/platform/unified_update_manager.h"
#include "app/shell/restart_hint_banner.h"
#include "app/widgets/bottom_toast.h"
#include "app/widgets/kit_host.h"
#include "app/widgets/kit_icon.h"
#include "app/widgets/kit_spinner.h"
#include "app/widgets/page_scroll.h"
#include "app/widgets/shared_views/app_refresh.h"
#include "app/widgets/rounded_box.h"
#include "app/widgets/sheet_parts.h"
#include "app/widgets/smart_content/smart_content.h"

namespace {

sheet_parts::CtaButton* summaryAction(const QString& icon, const QString& tip, std::function<void()> tap, QWidget* parent, const QString& name) {
    auto* b = new sheet_parts::CtaButton(sheet_parts::CtaButton::Kind::ghost, QString(), icon, std::move(tap), 36, parent);
    b->setFixedWidth(40);
    b->setToolTip(tip);
    b->setAccessibleName(tip);
    b->setObjectName(name);
    return b;
}

QString summaryCut(const QString& text) { return text.size() > 140 ? text.left(140) + QStringLiteral("…") : text; }

}  // namespace

VozazaSummaryScreen::VozazaSummaryScreen(VozazaService* service, QWidget* parent) : QWidget(parent), service_(service) {
    setObjectName(QStringLiteral("VozazaSummaryScreen"));
    setFocusPolicy(Qt::StrongFocus);
    auto* col = new QVBoxLayout(this);
    col->setContentsMargins(0, 0, 0, 0);
    col->setSpacing(0);
    auto* bar = new QHBoxLayout;
    bar->setContentsMargins(8, 8, 12, 8);
    bar->addWidget(summaryAction(QStringLiteral("arrow_back"), QStringLiteral("Back"), [this] { kit_host::maybePop(this); }, this, QStringLiteral("summaryBack")));
    bar->addWidget(recall_parts::text(QStringLiteral("Vozaza Summary"), [](const QObject* c) { return AppTokens::appBarTitle(c); }, this), 1);
    auto* speed = new sheet_parts::CtaButton(sheet_parts::CtaButton::Kind::ghost, QStringLiteral("⚡"), QString(),
                                             [this] { recall::launchSpeedChallenge(this, QStringLiteral("Vozaza Speed Round")); }, 36, this);
    speed->setToolTip(QStringLiteral("Speed Challenge"));
    speed->setAccessibleName(QStringLiteral("Speed Challenge"));
    speed->setObjectName(QStringLiteral("summarySpeed"));
    bar->addWidget(speed);
    refresh_ = summaryAction(QStringLiteral("refresh"), QStringLiteral("Refresh"), [this] { reload(); }, this, QStringLiteral("summaryRefresh"));
    bar->addWidget(refresh_);
    copy_ = summaryAction(QStringLiteral("content_copy"), QStringLiteral("Copy as outline"), [this] { copy(); }, this, QStringLiteral("summaryCopy"));
    bar->addWidget(copy_);
    col->addLayout(bar);
    col->addWidget(new RestartHintBanner(&UnifiedUpdateManager::instance(), this));
    body_ = new QVBoxLayout;
    body_->setContentsMargins(0, 0, 0, 0);
    col->addLayout(body_, 1);
    redraw();
}

void VozazaSummaryScreen::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (started_) return;
    started_ = true;
    if (!service_) service_ = AppScope::find<VozazaService>(this);
    UnifiedUpdateManager::instance().onNaturalPause();
    reload();
}

void VozazaSummaryScreen::reload() { startTask(QStringLiteral("vozaza summary load"), load()); }

QCoro::Task<void> VozazaSummaryScreen::load() {
    QPointer<VozazaSummaryScreen> self(this);
    loading_ = true;
    // A pull keeps the groups on screen under its indicator until the new ones come.
    if (summary_ && !summary_->groups.isEmpty()) {
        refresh_->setActive(false);
        copy_->setActive(false);
    } else {
        redraw();
    }
    std::optional<VozazaSummary> answer;
    if (QPointer<VozazaService> service = service_) {
        auto fetch = service->fetchVozazaSummary();
        answer = co_await std::move(fetch);
    }
    if (!self) co_return;
    self->summary_ = answer;
    self->loading_ = false;
    self->redraw();
}

void VozazaSummaryScreen::copy() {
    if (!summary_) return;
    QGuiApplication::clipboard()->setText(vozaza_figures::outline(*summary_));
    startTask(QStringLiteral("vozaza summary copied"), BottomToast::showSnackBar(this, QStringLiteral("Vozaza Summary copied to clipboard."), AppTokens::success(this), 4000));
}

void VozazaSummaryScreen::toggle(const QString& topic) {
    if (expanded_.contains(topic)) expanded_.remove(topic);
    else expanded_.insert(topic);
    redraw();
}

QWidget* VozazaSummaryScreen::hero(QWidget* parent) const {
    auto* box = recall_parts::card(parent, QStringLiteral("summaryHero"));
    auto* l = new QVBoxLayout(box);
    l->setContentsMargins(18, 16, 18, 16);
    l->setSpacing(8);
    auto* head = new QHBoxLayout;
    head->addWidget(new KitIconView(QStringLiteral("menu_book"), 18, &AppTokens::accent, box));
    head->addWidget(recall_parts::text(QStringLiteral("Still to master"), [](const QObject* c) { return recall_parts::tone(AppTokens::body(c), AppTokens::ink(c), 800); }, box), 1);
    l->addLayout(head);
    auto* figures = new QHBoxLayout;
    const auto figure = [box](const QString& value, const QString& label, const QString& name) {
        auto* c = new QVBoxLayout;
        c->addWidget(recall_parts::text(value, [](const QObject* o) { return recall_parts::tone(AppTokens::displayMd(o), AppTokens::accent(o), 800); }, box, name));
        c->addWidget(recall_parts::caption(label, box));
        return c;
    };
    figures->addLayout(figure(QString::number(summary_->total), QStringLiteral("items"), QStringLiteral("summaryTotal")));
    figures->addSpacing(32);
    figures->addLayout(figure(QStringLiteral("~") + QString::number(summary_->approx_minutes), QStringLiteral("min to review"), QStringLiteral("summaryMinutes")));
    figures->addStretch(1);
    l->addLayout(figures);
    auto* trend = new QHBoxLayout;
    trend->addWidget(new KitIconView(QStringLiteral("trending_down"), 16, &AppTokens::success, box));
    trend->addWidget(recall_parts::caption(QStringLiteral("This list shrinks each day as you master items. By exam day, only the tough holdouts remain."), box), 1);
    l->addLayout(trend);
    return box;
}

QWidget* VozazaSummaryScreen::groupCard(const VozazaSummaryGroup& group, QWidget* parent) {
    const bool open = expanded_.contains(group.topic);
    auto* box = recall_parts::card(parent, QStringLiteral("summaryGroup"));
    auto* l = new QVBoxLayout(box);
    l->setContentsMargins(12, 10, 12, 10);
    l->setSpacing(8);
    const QString topic = group.topic;
    auto* header = new sheet_parts::CtaButton(sheet_parts::CtaButton::Kind::ghost, QString::number(group.count) + QStringLiteral("  ·  ") + topic,
                                              open ? QStringLiteral("expand_less") : QStringLiteral("expand_more"), [this, topic] { toggle(topic); }, 40, box);
    header->setAccessibleName(topic + (open ? QStringLiteral(", collapse") : QStringLiteral(", expand")));
    header->setObjectName(QStringLiteral("summaryGroupHeader"));
    l->addWidget(header);
    if (!open) return box;
    auto* rule = new RoundedBox(&AppTokens::border, {}, 0, box);
    rule->setFixedHeight(1);
    l->addWidget(rule);
    for (const VozazaSummaryItem& item : group.items) {
        auto* row = new QVBoxLayout;
        row->setSpacing(4);
        auto* chips = new QHBoxLayout;
        if (!item.mcq_display_id.isEmpty()) chips->addWidget(recall_parts::pill(QStringLiteral("quiz"), item.mcq_display_id, box));
        if (item.consecutive_wrong > 1) chips->addWidget(recall_parts::resultChip(false, QStringLiteral("missed ") + QString::number(item.consecutive_wrong) + QStringLiteral("×"), box));
        chips->addStretch(1);
        row->addLayout(chips);
        row->addWidget(recall_parts::content(summaryCut(item.front), 13, box));
        if (!item.back.isEmpty()) {
            auto* back = new RoundedBox(&AppTokens::successSoft, &AppTokens::success, 6, box);
            auto* bl = new QVBoxLayout(back);
            bl->setContentsMargins(10, 6, 10, 6);
            bl->addWidget(recall_parts::text(summaryCut(item.back), [](const QObject* c) { return recall_parts::tone(AppTokens::caption(c), AppTokens::ink(c)); }, back));
            row->addWidget(back);
        }
        l->addLayout(row);
    }
    return box;
}

void VozazaSummaryScreen::redraw() {
    refresh_->setActive(!loading_);
    copy_->setActive(!loading_ && summary_.has_value());
    if (current_) {
        current_->hide();
        current_->deleteLater();
    }
    if (loading_) {
        auto* box = new QWidget(this);
        (new QVBoxLayout(box))->addWidget(new KitSpinner(32, 3, &AppTokens::accent, box), 0, Qt::AlignCenter);
        current_ = box;
    } else if (!summary_) {
        auto* t = recall_parts::caption(QStringLiteral("Couldn't load summary."), this);
        t->setObjectName(QStringLiteral("summaryFailed"));
        t->setAlignment(Qt::AlignCenter);
        current_ = t;
    } else if (summary_->groups.isEmpty()) {
        auto* box = new QWidget(this);
        box->setObjectName(QStringLiteral("summaryAllDone"));
        auto* l = new QVBoxLayout(box);
        l->addStretch(1);
        l->addWidget(new KitIconView(QStringLiteral("celebration"), 48, &AppTokens::success, box), 0, Qt::AlignHCenter);
        auto* t = recall_parts::text(QStringLiteral("Everything mastered."), [](const QObject* c) { return recall_parts::tone(AppTokens::titleMd(c), AppTokens::ink(c), 800); }, box);
        t->setAlignment(Qt::AlignHCenter);
        l->addWidget(t);
        auto* d = recall_parts::caption(QStringLiteral("The shrinking copy is empty. The system will queue new items as you keep practicing."), box);
        d->setAlignment(Qt::AlignHCenter);
        l->addWidget(d);
        l->addStretch(2);
        current_ = box;
    } else {
        auto* holder = new QWidget(this);
        auto* hl = new QVBoxLayout(holder);
        hl->setContentsMargins(0, 0, 0, 0);
        PageScroll page = PageScroll::make(holder, QMargins(20, 8, 20, 24), 12);
        auto* pull = new AppRefresh([this] { return load(); }, page.area, holder);
        pull->setObjectName(QStringLiteral("summaryPull"));
        hl->addWidget(pull);
        page.column->addWidget(hero(page.body));
        for (const VozazaSummaryGroup& g : summary_->groups) page.column->addWidget(groupCard(g, page.body));
        page.column->addStretch(1);
        current_ = holder;
    }
    body_->addWidget(current_, 1);
}

void VozazaSummaryScreen::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape) {
        kit_host::maybePop(this);
        return;
    }
    if (event->matches(QKeySequence::Refresh)) return reload();
    QWidget::keyPressEvent(event);
}

void VozazaSummaryScreen::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), AppTokens::scaffold(this));
}
