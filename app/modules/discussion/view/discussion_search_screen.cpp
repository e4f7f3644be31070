/*
 * Shows the state of one DiscussionSearch and sends user actions back to it. Typing, filter chips,
 * the sort menu, recent entries and the retry button each call the search object, and its changed
 * signal makes rebuild() draw the strip and the body afresh. The text field stays outside that
 * redraw, so typing is not interrupted. Query, filters, sort and results are read from the search
 * object each time; the screen's own state is just whether it has taken the first focus.
 */
#include "app/modules/discussion/view/discussion_search_screen.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QFontMetricsF>
#include <QMenu>
#include <QPainter>
#include <QScrollArea>
#include <QTimer>
#include <QVBoxLayout>

#include "app/core/task_starter.h"
#include "app/helpers/app_tokens.h"
#include "app/modules/discussion/store/discussion_failure_text.h"
#include "app/helpers/spacing.h"
#include "app/modules/discussion/store/discussion_records.h"
#include "app/modules/discussion/store/discussion_search.h"
#include "app/modules/discussion/view/discussion_search_result_card.h"
#include "app/modules/discussion/view/discussion_home_views.h"
#include "app/shell/routes.h"
#include "app/widgets/column_sides.h"
#include "app/widgets/chip_flow_layout.h"
#include "app/widgets/clear_layout.h"
#include "app/widgets/kit_host.h"
#include "app/widgets/kit_icon.h"
#include "app/widgets/kit_spinner.h"
#include "app/widgets/kit_text.h"
#include "app/widgets/kit_text_field.h"
#include "app/widgets/page_scroll.h"
#include "app/widgets/sheet_parts.h"
#include "app/widgets/kit_menu.h"
#include "app/widgets/tappable.h"

namespace dr = discussion_records;
using sheet_parts::CtaButton;

namespace {

// A filter of the strip ("AI", "Faculty"): its icon and label on a pill; on, in the accent on the
// soft accent with an accent border 1.5 wide; off, muted on the surface with the plain border.
class FilterChip : public Tappable {
public:
    // on_ is fixed for the chip's life: a tap only runs the callback, and the new state appears
    // when drawStrip() replaces the chip. Painting reads on_, while the checked flag carries the
    // same state on the button.
    FilterChip(const QString& label, const QString& icon, bool on, std::function<void()> onTap, QWidget* parent)
        : Tappable(parent), label_(label), icon_(icon), on_(on), onTap_(std::move(onTap)) {
        setObjectName(QStringLiteral("DiscussionSearchFilter"));
        setCheckable(true);
        setChecked(on);
        setCursor(Qt::PointingHandCursor);
        setFocusPolicy(Qt::StrongFocus);
        setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    }
    // Adds up the same parts paintEvent lays out: a label 40.3 wide gives 12 + 16 + 6 + 40.3 + 12
    // = 86.3, rounded up to 87 so the text does not lose its last fraction. The fixed size policy
    // makes this the chip's real size.
    QSize sizeHint() const override {
        const double label = QFontMetricsF(labelFont()).horizontalAdvance(label_);
        return QSize(int(std::ceil(kPad + kIcon + kGap + label + kPad)), kHeight);
    }

protected:
    void tap() override {
        if (onTap_) onTap_();
    }
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        // Insetting by half the border keeps the stroke inside the widget at either width. For an
        // active chip 32 high that is 0.75 a side, so the box is 30.5 high and its corner radius
        // 15.25.
        const double border = on_ ? 1.5 : 1.0;
        const QRectF box = QRectF(rect()).adjusted(border / 2, border / 2, -border / 2, -border / 2);
        const QColor tone = on_ ? AppTokens::accent(this) : AppTokens::muted(this);
        // The active state wins over hover, so an active chip looks the same under the pointer.
        p.setBrush(on_ ? AppTokens::accentSoft(this) : hovered() ? AppTokens::surface2(this) : AppTokens::surface(this));
        p.setPen(QPen(on_ ? AppTokens::accent(this) : AppTokens::border(this), border));
        p.drawRoundedRect(box, box.height() / 2, box.height() / 2);
        KitIcon::paint(p, QRectF(kPad, (height() - kIcon) / 2.0, kIcon, kIcon), icon_, tone, kIcon);
        p.setFont(labelFont());
        p.setPen(tone);
        // The label starts at 12 + 16 + 6 = 34, just after the icon and its gap.
        p.drawText(QRectF(kPad + kIcon + kGap, 0, width() - kPad - kIcon - kGap, height()), Qt::AlignVCenter | Qt::AlignLeft, label_);
        paintFocusRing(p, box, box.height() / 2);
    }

private:
    static constexpr double kPad = 12, kIcon = 16, kGap = 6;
    static constexpr int kHeight = 32;
    // Shared by sizeHint and paintEvent; measuring with another font than the one drawn would cut
    // the label or leave a gap.
    QFont labelFont() const { return sheet_parts::weighted(AppTokens::caption(this)).font; }

    QString label_, icon_;
    bool on_;
    std::function<void()> onTap_;
};

KitText* muted(const QString& text, QWidget* parent) {
    auto* t = new KitText(text, [](const QObject* c) { return AppTokens::body(c).withColor(AppTokens::muted(c)); }, parent);
    t->setAlignment(Qt::AlignHCenter);
    return t;
}
}  // namespace

// The search object, field, strip and column must all exist before the closing rebuild(), which
// uses the strip and column without null checks.
DiscussionSearchScreen::DiscussionSearchScreen(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("DiscussionSearchScreen"));
    search_ = new DiscussionSearch(nullptr, this);
    auto* page = new QVBoxLayout(this);
    page->setContentsMargins(0, 0, 0, 0);
    page->setSpacing(0);
    page->addLayout(discussion_home_views::backBar(QStringLiteral("Search discussions"), this));
    auto* top = new QVBoxLayout;
    top->setContentsMargins(Space::s16, 0, Space::s16, Space::s8);
    top->setSpacing(Space::s8);
    field_ = new KitTextField(QStringLiteral("Search MCQs, topics, or MCQ-ID (ZVK-BSP-WH-014)"), this);
    field_->lineEdit()->setAccessibleName(QStringLiteral("Search discussions"));
    field_->lineEdit()->setClearButtonEnabled(true);
    // textEdited fires for the user's edits but not for setText, which is what lets useRecent()
    // fill the field without starting a second search.
    connect(field_->lineEdit(), &QLineEdit::textEdited, search_, &DiscussionSearch::onQueryChanged);
    top->addWidget(field_);
    strip_ = new QHBoxLayout;
    strip_->setSpacing(Space::s8);
    top->addLayout(strip_);
    page->addWidget(ColumnSides::box(top, this, Space::s16));
    const PageScroll body = PageScroll::make(this, QMargins(Space::s16, Space::s8, Space::s16, Space::s16), Space::s12);
    column_ = body.column;
    page->addWidget(body.area, 1);
    connect(search_, &DiscussionSearch::changed, this, &DiscussionSearchScreen::rebuild);
    // The first drawing is made by hand, as later ones wait for a changed signal.
    rebuild();
}

// Focuses the field on the first show only, so returning to the screen does not pull the focus
// back to it. The zero timer waits until the event loop runs again, after this show event is
// handled, and having the line edit as its context drops the call if the edit is destroyed first.
void DiscussionSearchScreen::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (focused_) return;
    focused_ = true;
    QTimer::singleShot(0, field_->lineEdit(), [e = field_->lineEdit()] { e->setFocus(); });
}

// Escape leaves the screen when no focused child has used the key; every other key keeps the
// default handling.
void DiscussionSearchScreen::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape) {
        kit_host::maybePop(this);
        return;
    }
    QWidget::keyPressEvent(event);
}

// Both steps are needed: setText alone shows the words without searching, and runSearch alone
// would leave the field showing something else.
void DiscussionSearchScreen::useRecent(const QString& text) {
    field_->lineEdit()->setText(text);  // not an edit: no debounced search follows
    search_->runSearch(text);
}

// Draws exactly one body state, and the order of the tests sets which one. A query under two
// characters shows the recent searches even if a load or an error is still recorded; then loading
// hides an older error, and an error hides the results.
void DiscussionSearchScreen::rebuild() {
    drawStrip();
    clearLayout(column_);
    if (search_->query().size() < 2) drawRecent();
    else if (search_->loading())
        column_->addWidget(new KitSpinner(28, 3, [](const QObject* c) { return AppTokens::accent(c); }, this), 0, Qt::AlignHCenter);
    else if (!search_->error().isEmpty()) {
        column_->addWidget(new KitIconView(QStringLiteral("error_outline"), 36, [](const QObject* c) { return AppTokens::danger(c); }, this), 0, Qt::AlignHCenter);
        column_->addWidget(sheet_parts::text(QStringLiteral("Couldn't search"), [](const QObject* c) { return AppTokens::titleSm(c); }, this), 0, Qt::AlignHCenter);
        column_->addWidget(muted(discussion_failure_text::forStudent(search_->error()), this));
        // The same search again (the next edit, chip or recent entry also searches again).
        auto* retry = new CtaButton(CtaButton::Kind::outline, QStringLiteral("Try again"), QStringLiteral("refresh"),
                                    [this] { search_->runSearch(search_->query()); }, 40, this);
        retry->setAccessibleName(QStringLiteral("Try again"));
        column_->addWidget(retry, 0, Qt::AlignHCenter);
    } else {
        drawResults();
    }
    // Clearing the column removes the stretch as well, so it is added again each time to hold the
    // content at the top.
    column_->addStretch(1);
}

void DiscussionSearchScreen::drawStrip() {
    clearLayout(strip_);
    const auto chip = [this](const QString& label, const QString& icon, bool on, std::function<void()> tap) {
        auto* b = new FilterChip(label, icon, on, std::move(tap), this);
        b->setAccessibleName(label + (on ? QStringLiteral(" filter, on") : QStringLiteral(" filter")));
        strip_->addWidget(b);
    };
    // setFilter takes both flags, so each chip flips its own and passes the other on unchanged.
    // With AI on, tapping Faculty calls setFilter(true, true), so both filters can be on together.
    chip(QStringLiteral("AI"), QStringLiteral("auto_awesome"), search_->aiOnly(), [this] { search_->setFilter(!search_->aiOnly(), search_->facultyOnly()); });
    chip(QStringLiteral("Faculty"), QStringLiteral("verified"), search_->facultyOnly(), [this] { search_->setFilter(search_->aiOnly(), !search_->facultyOnly()); });
    strip_->addStretch(1);
    auto* sort = new CtaButton(CtaButton::Kind::ghost, DiscussionSearch::sortLabel(search_->sort()), QStringLiteral("sort"), {}, 32, this);
    sort->setToolTip(QStringLiteral("Sort"));
    sort->setAccessibleName(QStringLiteral("Sort: ") + DiscussionSearch::sortLabel(search_->sort()));
    // A changed signal replaces the strip and this button with it, so the callback holds a guarded
    // pointer that turns null when the button is deleted. The action is set after construction
    // because it needs that pointer.
    QPointer<CtaButton> anchor(sort);
    sort->setOnTap([this, anchor] {
        // The menu belongs to the screen rather than to the button, which the next redraw
        // replaces.
        KitMenu menu(this);
        const QList<QPair<QString, QString>> items{{QStringLiteral("relevance"), QStringLiteral("Relevance")},
                                                   {QStringLiteral("upvotes"), QStringLiteral("Most upvoted")},
                                                   {QStringLiteral("recent"), QStringLiteral("Recent")},
                                                   {QStringLiteral("posts"), QStringLiteral("Most discussed")}};
        for (const auto& [key, label] : items) menu.addAction(label, this, [this, key] { search_->setSort(key); });
        // Opens at the button's lower left corner, or at the mouse pointer if the button is gone.
        menu.exec(anchor ? anchor->mapToGlobal(QPoint(0, anchor->height())) : QCursor::pos());
    });
    strip_->addWidget(sort);
}

// With no history it shows a prompt and returns early; otherwise one chip per entry, in the order
// the search object gives them.
void DiscussionSearchScreen::drawRecent() {
    const QStringList recent = search_->recent();
    if (recent.isEmpty()) {
        column_->addSpacing(Space::s24);
        column_->addWidget(new KitIconView(QStringLiteral("search"), 48, [](const QObject* c) { return AppTokens::muted(c); }, this), 0, Qt::AlignHCenter);
        column_->addWidget(sheet_parts::text(QStringLiteral("Find existing discussions"), [](const QObject* c) { return AppTokens::titleSm(c); }, this), 0, Qt::AlignHCenter);
        column_->addWidget(muted(QStringLiteral("Search by topic, doubt, or MCQ ID like ZVK-BSP-WH-014"), this));
        return;
    }
    column_->addWidget(new KitText(QStringLiteral("Recent searches"), [](const QObject* c) { return AppTokens::caption(c).withColor(AppTokens::muted(c)); }, this));
    auto* box = new QWidget(this);
    auto* flow = new ChipFlowLayout(box, Space::s8);
    for (const QString& entry : recent) {
        // Each chip keeps its own copy of the entry, as the list is local to this call.
        auto* chip = new CtaButton(CtaButton::Kind::outline, entry, QStringLiteral("history"), [this, entry] { useRecent(entry); }, 32, box);
        chip->setAccessibleName(QStringLiteral("Recent search: ") + entry);
        flow->addWidget(chip);
    }
    column_->addWidget(box);
}

// Runs only once the query is long enough, nothing is loading and no error is set, so an empty
// list here really means no match.
void DiscussionSearchScreen::drawResults() {
    const QList<Json>& hits = search_->results();
    if (hits.isEmpty()) {
        column_->addSpacing(Space::s24);
        column_->addWidget(new KitIconView(QStringLiteral("search_off"), 44, [](const QObject* c) { return AppTokens::muted(c); }, this), 0, Qt::AlignHCenter);
        column_->addWidget(sheet_parts::text(QStringLiteral("No discussions match your search."), [](const QObject* c) { return AppTokens::titleSm(c); }, this), 0, Qt::AlignHCenter);
        const QString q = search_->query().trimmed();
        // Only a query shaped like a display id can name a question to post on, so only then is a
        // new thread offered; other words get a hint to search differently.
        if (DiscussionSearch::looksLikeDisplayId(q)) {
            column_->addWidget(muted(QStringLiteral("Nobody has posted a doubt on ") + search_->query() + QStringLiteral(" yet. Be the first."), this));
            auto* start = new CtaButton(CtaButton::Kind::accent, QStringLiteral("Start a new thread from this MCQ"), QStringLiteral("add_comment"),
                                        [this, q] {
                                            // The screen and id are passed as parameters, not
                                            // captured, because a coroutine keeps its parameters
                                            // in its own frame, while captures live in the lambda
                                            // object, which is a temporary here. The guarded
                                            // pointer lets the task end quietly if the screen has
                                            // been deleted before it starts.
                                            startTask(QStringLiteral("discussion start thread"), [](QPointer<QWidget> from, QString id) -> QCoro::Task<void> {
                                                if (!from) co_return;
                                                auto open = Routes::openDiscussion(from, {}, id);
                                                co_await std::move(open);
                                            }(this, q));
                                        }, 40, this);
            start->setAccessibleName(QStringLiteral("Start a new thread from this MCQ"));
            column_->addWidget(start, 0, Qt::AlignHCenter);
        } else {
            column_->addWidget(muted(QStringLiteral("Try a different keyword, MCQ id, or topic tag."), this));
        }
        return;
    }
    const qint64 total = search_->total();
    // The plural follows the total, not the number shown: 20 hits of 57 give "20 of 57 results", a
    // single one "1 of 1 result".
    QString header = QStringLiteral("%1 of %2 result%3").arg(hits.size()).arg(total).arg(total == 1 ? "" : "s");
    if (search_->searchType() == QLatin1String("mcq_id")) header += QStringLiteral(" · direct MCQ-ID match");
    auto* head = new KitText(header, [](const QObject* c) { return AppTokens::caption(c).withColor(AppTokens::muted(c)); }, this);
    head->setObjectName(QStringLiteral("DiscussionSearchHeader"));
    column_->addWidget(head);
    // Each card takes its hit by value, so it keeps its own copy when the search object's list
    // changes later.
    for (const Json& hit : hits) column_->addWidget(new DiscussionSearchResultCard(hit, this));
}
