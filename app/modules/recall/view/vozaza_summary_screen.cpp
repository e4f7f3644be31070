/*
 * Draws the list of recall items still to be mastered as one page that is rebuilt from state
 * rather than patched. The first show starts load(), which fetches a summary, stores it and calls
 * redraw(); redraw() then picks the spinner, the failure text, the finished page or the hero with
 * its group cards. Taps on a group header come back through toggle(), which changes the set of
 * open topics and redraws. The widgets hold no state of their own: loading_, summary_ and
 * expanded_ decide what is seen, so a change to them shows only after redraw().
 */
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
#include "app/helpers/spacing.h"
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
#include "app/widgets/kit_color.h"
#include "app/widgets/styled_text.h"
#include "app/widgets/tappable.h"

namespace {

using Tone = recall_parts::Tone;

// The button has no label, so the tip doubles as its accessible name; without it a screen reader
// would have only an icon.
sheet_parts::CtaButton* summaryAction(const QString& icon, const QString& tip, std::function<void()> tap, QWidget* parent, const QString& name) {
    auto* b = new sheet_parts::CtaButton(sheet_parts::CtaButton::Kind::ghost, QString(), icon, std::move(tap), 36, parent);
    b->setFixedWidth(40);
    b->setToolTip(tip);
    b->setAccessibleName(tip);
    b->setObjectName(name);
    return b;
}

// Up to 140 characters pass unchanged; a text of 141 or more becomes its first 140 plus the
// ellipsis, 141 in total.
QString summaryCut(const QString& text) { return text.size() > 140 ? text.left(140) + QStringLiteral("…") : text; }

// The summary's own purples, the missed chip's red and the answer bar's green. The light wash is
// a pale purple; on the dark theme the same purple shows as a faint tint, so the strip stays a
// dark card with a purple cast instead of a bright block.
QColor summaryWash(const QObject* c) { return AppTokens::isDark(c) ? QColor(0xAB, 0x47, 0xBC, 36) : QColor(0xF3, 0xE5, 0xF5); }
// On dark the border has alpha 90 of 255, about 35 %, against the wash's 36, about 14 %, so the
// edge still shows around the faint fill. Both functions are handed to RoundedBox by address, so
// they must keep the const QObject* parameter.
QColor summaryWashBorder(const QObject* c) { return AppTokens::isDark(c) ? QColor(0xAB, 0x47, 0xBC, 90) : QColor(0xE1, 0xBE, 0xE7); }
QColor summaryDeepPurple(const QObject* c) { return recall_parts::purpleDeep(c); }
QColor summaryPurple(const QObject* c) { return recall_parts::purple(c); }
// The same red serves both themes. The unused parameter lets it be called like the theme-dependent
// colours beside it.
QColor summaryMissed(const QObject*) { return QColor(0xD3, 0x2F, 0x2F); }
QColor summaryMissedSoft(const QObject* c) { return AppTokens::isDark(c) ? QColor(0xD3, 0x2F, 0x2F, 40) : QColor(0xFF, 0xEB, 0xEE); }
QColor summaryAnswerBar(const QObject*) { return QColor(0x66, 0xBB, 0x6A); }
QColor summaryItemTint(const QObject* c) { return kit_color::at(AppTokens::muted(c), 0.05); }

// A group's header: its count on an accent-soft square, the topic in bold and the arrow that
// says whether the group is open. The whole row is one button.
class SummaryGroupHeader : public Tappable {
public:
    // The open state is fixed at construction: it picks the arrow and the spoken name and isn't
    // stored. A toggle therefore shows through a new header built by redraw(), not through a
    // change to this one.
    SummaryGroupHeader(int count, const QString& topic, bool open, std::function<void()> onTap, QWidget* parent)
        : Tappable(parent), onTap_(std::move(onTap)) {
        setObjectName(QStringLiteral("summaryGroupHeader"));
        auto* row = new QHBoxLayout(this);
        row->setContentsMargins(4, 4, 4, 4);
        row->setSpacing(10);
        auto* badge = new RoundedBox(&AppTokens::accentSoft, {}, 8, this);
        badge->setObjectName(QStringLiteral("summaryGroupCount"));
        auto* bl = new QHBoxLayout(badge);
        bl->setContentsMargins(8, 4, 8, 4);
        bl->addWidget(
            namedText(QString::number(count), restyled(&AppTokens::caption, 800, &AppTokens::accent), badge, QStringLiteral("summaryGroupCountText")),
            0, Qt::AlignCenter);
        // Keeps one-digit and two-digit counts on squares of like width, so the topics of
        // neighbouring groups start at the same place.
        badge->setMinimumWidth(32);
        row->addWidget(badge);
        row->addWidget(styledText(topic, &AppTokens::body, this, 700, &AppTokens::ink), 1);
        row->addWidget(new KitIconView(open ? QStringLiteral("expand_less") : QStringLiteral("expand_more"), 20, &AppTokens::muted, this));
        // Lets clicks on the badge, the topic or the arrow fall through to the header itself.
        // findChildren() also reaches the text nested in the badge, but sees only what exists by
        // now, so a child added to the row must come before this loop.
        for (QWidget* w : findChildren<QWidget*>()) w->setAttribute(Qt::WA_TransparentForMouseEvents);
        setAccessibleName(topic + (open ? QStringLiteral(", collapse") : QStringLiteral(", expand")));
    }

protected:
    void tap() override {
        // Calling an empty std::function throws, so a header built without a handler ignores the
        // tap instead.
        if (onTap_) onTap_();
    }
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        // The half-pixel inset keeps a one-pixel outline on this box inside the widget and aligned
        // to whole pixels.
        const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
        if (hovered()) {
            p.setPen(Qt::NoPen);
            p.setBrush(AppTokens::surface2(this));
            p.drawRoundedRect(box, 8, 8);
        }
        paintFocusRing(p, box, 8);
    }

private:
    std::function<void()> onTap_;
};

// The answer under a front: a success-tinted box with a 3-wide green bar down its left edge.
class SummaryBackBox : public QWidget {
public:
    SummaryBackBox(const QString& text, QWidget* parent) : QWidget(parent) {
        setObjectName(QStringLiteral("summaryBack"));
        auto* l = new QVBoxLayout(this);
        // The left margin is the 3 of the bar plus 10, which leaves the same gap beside the text
        // as the 10 on the right.
        l->setContentsMargins(13, 6, 10, 6);
        // The style is worked out from the object passed in, taking the caption size but the
        // stronger ink colour and a looser line height for longer answers.
        auto* t = namedText(text, [](const QObject* c) {
            TextStyle s = AppTokens::caption(c).withColor(AppTokens::ink(c));
            s.height = 1.4;
            return s;
        }, this, QStringLiteral("summaryBackText"));
        l->addWidget(t);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(AppTokens::successSoft(this));
        p.drawRoundedRect(QRectF(rect()), 6, 6);
        // Painted after the rounded fill, so the bar covers its left corners and that edge ends up
        // square.
        p.setBrush(summaryAnswerBar(this));
        p.drawRect(QRectF(0, 0, 3, height()));
    }
};

}  // namespace

// A null service is allowed; showEvent() then looks one up. The bar's buttons and body_ must exist
// before the closing redraw(), which uses refresh_, copy_ and body_, and these have no value until
// set here. Since loading_ starts as true, that first redraw shows the spinner with Refresh and
// Copy inactive.
VozazaSummaryScreen::VozazaSummaryScreen(VozazaService* service, QWidget* parent) : QWidget(parent), service_(service) {
    setObjectName(QStringLiteral("VozazaSummaryScreen"));
    // The page has to be able to take focus for keyPressEvent() to receive Escape and the refresh
    // key.
    setFocusPolicy(Qt::StrongFocus);
    auto* col = new QVBoxLayout(this);
    col->setContentsMargins(0, 0, 0, 0);
    col->setSpacing(0);
    auto* bar = new QHBoxLayout;
    bar->setContentsMargins(8, 8, 12, 8);
    bar->setSpacing(Space::s8);  // its own: the page's column has none, and the title would touch the back button
    bar->addWidget(summaryAction(QStringLiteral("arrow_back"), QStringLiteral("Back"), [this] { kit_host::maybePop(this); }, this, QStringLiteral("summaryBack")));
    bar->addWidget(new KitText(QStringLiteral("Vozaza Summary"), &AppTokens::appBarTitle, this), 1);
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
    // The stretch gives the body the height left over by the bar and the banner.
    col->addLayout(body_, 1);
    redraw();
}

void VozazaSummaryScreen::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // Qt sends a show event each time the page reappears, so the flag limits the lookup, the pause
    // call and the automatic load to the first one. Later loads come from the button, the key or a
    // pull.
    if (started_) return;
    started_ = true;
    // A service given to the constructor wins. If none is found either, load() still runs and ends
    // in the failure text.
    if (!service_) service_ = AppScope::find<VozazaService>(this);
    UnifiedUpdateManager::instance().onNaturalPause();
    reload();
}

void VozazaSummaryScreen::reload() { startTask(QStringLiteral("vozaza summary load"), load()); }

// Runs as a coroutine shared by reload() and the pull indicator. Code up to co_await runs with the
// page alive; after it the page may be gone, which is why self is taken first.
QCoro::Task<void> VozazaSummaryScreen::load() {
    QPointer<VozazaSummaryScreen> self(this);
    loading_ = true;
    // A pull keeps the groups on screen under its indicator until the new ones come; the summary
    // on screen can still be copied meanwhile.
    if (summary_ && !summary_->groups.isEmpty()) {
        // Only the button changes here. A redraw() at this point would see loading_ set and swap
        // the groups, and the pull indicator with them, for the spinner.
        refresh_->setActive(false);
    } else {
        // Reached on the first load, after a failed one and from the finished page, where there
        // are no groups worth keeping; redraw() sees loading_ and shows the spinner.
        redraw();
    }
    // Stays empty when there is no service, so that case ends in the same way as a fetch that
    // brings no answer.
    std::optional<VozazaSummary> answer;
    if (QPointer<VozazaService> service = service_) {
        auto fetch = service->fetchVozazaSummary();
        answer = co_await std::move(fetch);
    }
    // The page can be closed while the fetch is suspended. Members may be touched only after this
    // check.
    if (!self) co_return;
    // An empty answer also replaces an earlier summary: the groups give way to the failure text
    // and Copy turns inactive.
    self->summary_ = answer;
    // Must be cleared before redraw(), which tests loading_ first and would otherwise draw the
    // spinner over the new answer.
    self->loading_ = false;
    self->redraw();
}

void VozazaSummaryScreen::copy() {
    // copy() is public and can be called before a summary has come, when the inactive button
    // offers no protection.
    if (!summary_) return;
    // The outline is made from the stored summary, not from the widgets, so folded groups and the
    // 140-character cut don't limit what it is given.
    QGuiApplication::clipboard()->setText(vozaza_figures::outline(*summary_));
    startTask(QStringLiteral("vozaza summary copied"), BottomToast::showSnackBar(this, QStringLiteral("Vozaza Summary copied to clipboard."), AppTokens::success(this), 4000));
}

// Open groups are remembered by topic text, not by position, so they stay open when a reload
// brings them back in another order. A topic that has left the summary may remain in the set; it
// has no effect unless that topic returns.
void VozazaSummaryScreen::toggle(const QString& topic) {
    if (expanded_.contains(topic)) expanded_.remove(topic);
    else expanded_.insert(topic);
    redraw();
}

// Reads summary_ without a check, so it may be called only while one is present; redraw() calls it
// in the branch that has groups.
QWidget* VozazaSummaryScreen::hero(QWidget* parent) const {
    auto* box = new RoundedBox(&summaryWash, &summaryWashBorder, 16, parent);
    box->setObjectName(QStringLiteral("summaryHero"));
    box->setFillEnd(&AppTokens::surface);
    auto* l = new QVBoxLayout(box);
    l->setContentsMargins(18, 16, 18, 16);
    l->setSpacing(8);
    auto* head = new QHBoxLayout;
    head->addWidget(new KitIconView(QStringLiteral("menu_book"), 18, &AppTokens::accent, box));
    head->addWidget(styledText(QStringLiteral("Still to master"), &AppTokens::body, box, 800, &AppTokens::ink), 1);
    l->addLayout(head);
    // Two equal columns: the items in the accent, the minutes in the summary's purple.
    auto* figures = new QHBoxLayout;
    // Builds one value-over-label column. The inner lambda copies colour because the parameter is
    // gone once figure returns, and the returned layout has no owner until addLayout() takes it.
    const auto figure = [box](const QString& value, const QString& label, const QString& name, Tone colour) {
        auto* c = new QVBoxLayout;
        c->addWidget(namedText(value, [colour](const QObject* o) { return recall_parts::tone(AppTokens::displayMd(o), colour(o), 800); }, box, name));
        c->addWidget(recall_parts::caption(label, box));
        return c;
    };
    figures->addLayout(figure(QString::number(summary_->total), QStringLiteral("items"), QStringLiteral("summaryTotal"), &AppTokens::accent), 1);
    // With 24 items and 12 minutes the two columns read "24 items" and "~12 min to review".
    figures->addLayout(figure(QStringLiteral("~") + QString::number(summary_->approx_minutes), QStringLiteral("min to review"), QStringLiteral("summaryMinutes"),
                              &summaryDeepPurple), 1);
    l->addLayout(figures);
    auto* note = new RoundedBox(&summaryWash, {}, 10, box);
    note->setObjectName(QStringLiteral("summaryNote"));
    auto* trend = new QHBoxLayout(note);
    trend->setContentsMargins(10, 8, 10, 8);
    // Aligned to the top so the icon stays by the first line when the text beside it takes
    // several.
    trend->addWidget(new KitIconView(QStringLiteral("trending_down"), 16, &summaryPurple, note), 0, Qt::AlignTop);
    trend->addWidget(recall_parts::caption(QStringLiteral("This list shrinks each day as you master items. By exam day, only the tough holdouts remain."), note), 1);
    l->addWidget(note);
    return box;
}

// Builds a card for the group's present state. The caller puts it in the page; the card keeps no
// link to the group, only to its topic.
QWidget* VozazaSummaryScreen::groupCard(const VozazaSummaryGroup& group, QWidget* parent) {
    const bool open = expanded_.contains(group.topic);
    auto* box = recall_parts::card(parent, QStringLiteral("summaryGroup"));
    auto* l = new QVBoxLayout(box);
    l->setContentsMargins(12, 10, 12, 10);
    l->setSpacing(8);
    // The tap handler needs its own copy: group refers into summary_, which a later load replaces.
    const QString topic = group.topic;
    l->addWidget(new SummaryGroupHeader(group.count, topic, open, [this, topic] { toggle(topic); }, box));
    // A folded group ends with its header, so its items get no widgets until it is opened.
    if (!open) return box;
    auto* rule = new RoundedBox(&AppTokens::border, {}, 0, box);
    rule->setFixedHeight(1);
    l->addWidget(rule);
    for (const VozazaSummaryItem& item : group.items) {
        auto* itemBox = new RoundedBox(&summaryItemTint, {}, 10, box);
        itemBox->setObjectName(QStringLiteral("summaryItem"));
        auto* row = new QVBoxLayout(itemBox);
        row->setContentsMargins(10, 8, 10, 8);
        row->setSpacing(6);
        auto* chips = new QHBoxLayout;
        chips->setSpacing(6);
        if (!item.mcq_display_id.isEmpty()) {
            auto* id = new RoundedBox(&AppTokens::accentSoft, {}, 6, itemBox);
            id->setObjectName(QStringLiteral("summaryDisplayId"));
            auto* il = new QHBoxLayout(id);
            il->setContentsMargins(6, 2, 6, 2);
            il->addWidget(styledText(item.mcq_display_id, &AppTokens::caption, id, 700, &AppTokens::accent));
            chips->addWidget(id);
        }
        // A single miss gets no chip; from two in a row on it shows, three reading "missed 3×".
        if (item.consecutive_wrong > 1) {
            auto* missed = new RoundedBox(&summaryMissedSoft, {}, 6, itemBox);
            missed->setObjectName(QStringLiteral("summaryMissed"));
            auto* ml = new QHBoxLayout(missed);
            ml->setContentsMargins(6, 2, 6, 2);
            ml->addWidget(namedText(
                QStringLiteral("missed ") + QString::number(item.consecutive_wrong) + QStringLiteral("×"),
                [](const QObject* c) { return recall_parts::tone(AppTokens::caption(c), summaryMissed(c), 700); }, missed,
                QStringLiteral("summaryMissedText")));
            chips->addWidget(missed);
        }
        // Holds the chips at the left at their own width. An item with neither chip keeps a row
        // with just this stretch.
        chips->addStretch(1);
        row->addLayout(chips);
        row->addWidget(recall_parts::content(summaryCut(item.front), 13, itemBox));
        // An item without a back shows its front alone, not an empty green box.
        if (!item.back.isEmpty()) row->addWidget(new SummaryBackBox(summaryCut(item.back), itemBox));
        l->addWidget(itemBox);
    }
    return box;
}

// Replaces the whole body. The order of the tests matters: loading comes first because summary_
// may still be empty then and would read as a failure, and the missing summary comes before any
// look at its groups.
void VozazaSummaryScreen::redraw() {
    refresh_->setActive(!loading_);
    // A summary with no groups still counts as present, so Copy stays active on the finished page.
    copy_->setActive(summary_.has_value());
    if (current_) {
        // A redraw can start from a tap on a header inside this very widget. Deleting it at once
        // would destroy the handler while it runs, along with the topic it passed to toggle();
        // deleteLater() waits for the event loop, and hiding first takes the old body out of the
        // layout's space.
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
        // One part of the spare height goes above and two below: with 300 to share, 100 and 200,
        // which sets the message above the middle.
        l->addStretch(1);
        l->addWidget(new KitIconView(QStringLiteral("celebration"), 48, &summaryPurple, box), 0, Qt::AlignHCenter);
        auto* t = styledText(QStringLiteral("Everything mastered."), &AppTokens::titleMd, box, 800);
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
        // The pull gets the task from load() itself instead of going through reload(), so the
        // indicator has something to wait on.
        auto* pull = new AppRefresh([this] { return load(); }, page.area, holder);
        pull->setObjectName(QStringLiteral("summaryPull"));
        hl->addWidget(pull);
        page.column->addWidget(hero(page.body));
        for (const VozazaSummaryGroup& g : summary_->groups) page.column->addWidget(groupCard(g, page.body));
        // Takes the spare height when there are few groups, so the cards keep their own size at
        // the top.
        page.column->addStretch(1);
        current_ = holder;
    }
    body_->addWidget(current_, 1);
}

void VozazaSummaryScreen::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape) {
        kit_host::maybePop(this);
        // Escape ends here and isn't passed on, so a parent widget doesn't act on the same key
        // press.
        return;
    }
    if (event->matches(QKeySequence::Refresh)) return reload();
    // The base class ignores keys it doesn't use, which lets Qt offer them to the parent widget.
    QWidget::keyPressEvent(event);
}

void VozazaSummaryScreen::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), AppTokens::scaffold(this));
}
