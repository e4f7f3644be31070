/*
 * Builds the bar at the bottom of a report page and the sheet its bookmark pill opens. The bar
 * fetches no data itself: it calls the hooks in `actions_` and `onRetake_`, and hands results to
 * kit_host routes or to snack bars. Review and bulk bookmark are coroutines that can outlive the
 * bar, so after each co_await they check a QPointer before touching a member. The key of a chosen
 * tile closes the sheet, comes back as the awaited result and goes on to the bookmark hook, whose
 * counts become the final message.
 */
#include "app/widgets/report_action_bar.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QPointer>
#include <QVBoxLayout>
#include <QVariantMap>
#include <exception>

#include "app/core/task_starter.h"
#include "app/widgets/column_sides.h"
#include "app/helpers/app_tokens.h"
#include "app/helpers/haptics.h"
#include "app/helpers/spacing.h"
#include "app/widgets/bottom_toast.h"
#include "app/widgets/kit_host.h"
#include "app/widgets/kit_icon.h"
#include "app/widgets/kit_log.h"
#include "app/widgets/kit_text.h"
#include "app/widgets/sheet_parts.h"
#include "app/widgets/tappable.h"

using namespace sheet_parts;

namespace report_action_bar {

namespace {

// Reads one counter leniently: a reply that is not an object, a missing key and a value that is
// not a number all give 0. The presence check runs first, so the const lookup only sees a key that
// exists.
qint64 count(const Json& counts, const char* key) {
    if (!counts.is_object() || !counts.contains(key)) return 0;
    const Json& v = counts[key];
    if (v.is_number()) return v.get<qint64>();
    return 0;
}

// Only exactly 1 takes the singular: 1 gives "1 bookmark", 0 gives "0 bookmarks".
QString bookmarks(qint64 added) {
    return QString::number(added) + QStringLiteral(" bookmark") + (added == 1 ? QString() : QStringLiteral("s"));
}

// One filter tile: icon square, title and subtitle, chevron; click, Enter or Space chooses.
class FilterTile : public Tappable {
public:
    // `onTap` must be set, because tap() calls it without a check. `filter` and `onTap` are moved
    // into members, so the body reads `filter_`, not the parameter.
    FilterTile(BookmarkFilter filter, std::function<void()> onTap, QWidget* parent)
        : Tappable(parent), filter_(std::move(filter)), onTap_(std::move(onTap)) {
        setObjectName(QStringLiteral("BookmarkFilterTile"));
        setFixedHeight(64);
        setCursor(Qt::PointingHandCursor);
        setAccessibleName(filter_.title);
    }

protected:
    void tap() override { onTap_(); }
    // Sketch: [■] Title / subtitle      › — the icon on its colour at 12 %, a hover veil in the
    // accent colour over the whole row, the kit's ring inside its edge when the keys reach it.
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        // The one-pixel inset keeps the antialiased corners of the veil and the ring within the
        // widget.
        const QRectF row = QRectF(rect()).adjusted(1, 1, -1, -1);
        if (underMouse()) {
            p.setPen(Qt::NoPen);
            p.setBrush(kit_color::at(AppTokens::accent(this), 0.05));
            p.drawRoundedRect(row, 12, 12);
        }
        paintFocusRing(p, row, 12);
        // The colour is a role called with this widget at each paint, so a token colour is looked
        // up afresh and not stored.
        const QColor color = filter_.color(this);
        // Centred in the fixed height of 64: (64 - 40) / 2 puts the square's top at 12 and its
        // bottom at 52. The title (12 to 32) and the subtitle (33 to 51) fit the same span.
        const QRectF square(12, (height() - 40) / 2.0, 40, 40);
        p.setPen(Qt::NoPen);
        p.setBrush(kit_color::at(color, 0.12));
        p.drawRoundedRect(square, 10, 10);
        KitIcon::paint(p, square, filter_.icon, color, 22);
        const double x = square.right() + 14;
        const TextStyle title = weighted(AppTokens::body(this), 700).withColor(AppTokens::ink(this));
        const TextStyle sub = AppTokens::caption(this);
        // Keeps the texts clear of the chevron. They start at x = 12 + 40 + 14 = 66, so a tile 360
        // wide leaves w = 250; they end at 316 and the chevron's box starts at 324.
        const double w = width() - x - 44;
        p.setFont(title.font);
        p.setPen(title.color);
        p.drawText(QRectF(x, 12, w, 20), Qt::AlignLeft | Qt::AlignVCenter,
                   QFontMetricsF(title.font).elidedText(filter_.title, Qt::ElideRight, w));
        p.setFont(sub.font);
        p.setPen(sub.color);
        p.drawText(QRectF(x, 33, w, 18), Qt::AlignLeft | Qt::AlignVCenter,
                   QFontMetricsF(sub.font).elidedText(filter_.subtitle, Qt::ElideRight, w));
        KitIcon::paint(p, QRectF(width() - 36, 0, 24, height()), QStringLiteral("chevron_right"), AppTokens::muted(this), 22);
    }

private:
    BookmarkFilter filter_;
    std::function<void()> onTap_;
};

}  // namespace

// The order here is the order of the tiles, and the first one takes the sheet's focus. The keys
// reach bulkBookmarkFromMock unchanged, so renaming one changes what that hook receives, while
// titles and subtitles are display text only.
QList<BookmarkFilter> bookmarkFilters() {
    return {
        {QStringLiteral("wrong"), QStringLiteral("Wrong answers"), QStringLiteral("Highest revision value"), QStringLiteral("close"),
         &AppTokens::danger},
        {QStringLiteral("guessed"), QStringLiteral("Guessed answers"), QStringLiteral("Lucky guesses — confirm or re-learn"),
         QStringLiteral("casino"), kit_color::fixed(QColor(0xE8, 0x9B, 0x20))},
        {QStringLiteral("slow"), QStringLiteral("Slow answers"), QStringLiteral("Over 90s — concept recall is fragile"),
         QStringLiteral("timer"), kit_color::fixed(QColor(0xB7, 0x84, 0x00))},
        {QStringLiteral("all"), QStringLiteral("Every attempted question"), QStringLiteral("Full mock bookmark"),
         QStringLiteral("select_all"), &AppTokens::accent},
    };
}

QString bulkResultText(const Json& counts) {
    // An updated bookmark counts as added: created 3 and updated 1 read as "4 bookmarks added".
    const qint64 added = count(counts, "created") + count(counts, "updated");
    const qint64 skipped = count(counts, "skipped");
    // Must come before the general cases, or 0 added with 5 skipped would read "0 bookmarks added
    // · 5 already saved". When all the counts are 0 this does not match, and the next line gives
    // "0 bookmarks added".
    if (added == 0 && skipped > 0) return QStringLiteral("Already bookmarked (") + QString::number(skipped) + QStringLiteral(")");
    if (skipped <= 0) return bookmarks(added) + QStringLiteral(" added");
    return bookmarks(added) + QStringLiteral(" added · ") + QString::number(skipped) + QStringLiteral(" already saved");
}

// ---- SecondaryPill ---------------------------------------------------------------------------

SecondaryPill::SecondaryPill(QString icon, QString label, ColorRole color, std::function<void()> onTap, QWidget* parent)
    : Tappable(parent), icon_(std::move(icon)), label_(std::move(label)), color_(std::move(color)), onTap_(std::move(onTap)) {
    setObjectName(QStringLiteral("SecondaryPill"));
    setFixedHeight(40);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setCursor(Qt::PointingHandCursor);
    // Reads the member because the `label` parameter has been moved from. The tooltip carries the
    // full label for when the drawn one is cut.
    setAccessibleName(label_);
    setToolTip(label_);
}

void SecondaryPill::tap() {
    // An empty callback is allowed here: the press then does nothing.
    if (onTap_) onTap_();
}

QSize SecondaryPill::sizeHint() const { return QSize(120, 40); }
// Well below the preferred 120, so the row of pills can shrink on a narrow bar; the label gives
// way, not the icon. At 56 wide, 18 pixels remain for the text.
QSize SecondaryPill::minimumSizeHint() const { return QSize(56, 40); }

// Sketch: ( ◆ Label… ) — fill at 8 %, outline at 40 % of the pill's colour, a slightly stronger
// fill on hover; icon and elided label centred; the kit's ring inside the outline when the keys
// reach it.
void SecondaryPill::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QColor color = color_(this);
    // Half of the one-pixel outline falls outside this box, so an inset of 0.75 leaves the whole
    // stroke within the widget.
    const QRectF box = QRectF(rect()).adjusted(0.75, 0.75, -0.75, -0.75);
    p.setPen(QPen(kit_color::at(color, 0.4), 1));
    p.setBrush(kit_color::at(color, underMouse() ? 0.14 : 0.08));
    p.drawRoundedRect(box, 12, 12);
    paintFocusRing(p, box, 12);
    const QFont f = AppTokens::base(this, 800, 12).font;
    const QFontMetricsF fm(f);
    // 22 is the 16-pixel icon plus a gap of 6, and the other 16 is the least side margin, 8 on
    // each side. Below a width of 38 the difference would be negative, so it is held at 0.
    const double room = std::max(0.0, width() - 16.0 - 22);
    const QString shown = fm.elidedText(label_, Qt::ElideRight, room);
    // Icon and label are centred as one block, measured on the text after cutting. With a pill 120
    // wide and a label of 50, contentW is 72, the icon starts at 24 and the text at 46.
    const double contentW = 22 + fm.horizontalAdvance(shown);
    const double x = (width() - contentW) / 2;
    KitIcon::paint(p, QRectF(x, 0, 16, height()), icon_, color, 16);
    p.setFont(f);
    p.setPen(color);
    // The extra pixel gives slack for a fractional text width.
    p.drawText(QRectF(x + 22, 0, contentW - 22 + 1, height()), Qt::AlignVCenter | Qt::AlignLeft, shown);
}

// ---- BulkBookmarkSheet -----------------------------------------------------------------------

BulkBookmarkSheet::BulkBookmarkSheet(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("BulkBookmarkSheet"));
    auto* col = new QVBoxLayout(this);
    col->setContentsMargins(0, 0, 0, 0);
    col->setSpacing(0);
    col->addWidget(new GrabHandle(40, this), 0, Qt::AlignHCenter);
    col->addSpacing(14);
    col->addWidget(text(QStringLiteral("Bookmark from this attempt"), [](const QObject* c) { return weighted(AppTokens::titleMd(c)); }, this));
    col->addSpacing(Space::s4);
    col->addWidget(text(QStringLiteral("Pick a filter — every matching question is added in one shot. Duplicates are ignored."),
                        [](const QObject* c) { return AppTokens::body(c).withColor(AppTokens::ink2(c)); }, this));
    col->addSpacing(10);
    for (const BookmarkFilter& filter : bookmarkFilters()) {
        // The lambda runs long after this loop, when `filter` no longer exists, so it captures its
        // own copy of the key.
        const QString key = filter.key;
        auto* tile = new FilterTile(filter, [this, key] { choose(key); }, this);
        tiles_ << tile;
        col->addWidget(tile);
    }
    // Focus given to the sheet lands on its first tile.
    if (!tiles_.isEmpty()) setFocusProxy(tiles_.first());
}

// This value is what the awaited showSheet in openBulkBookmark yields.
void BulkBookmarkSheet::choose(const QString& key) { kit_host::close(this, key); }

}  // namespace report_action_bar

using report_action_bar::SecondaryPill;

ReportActionBar::ReportActionBar(QString userExamId, QString examTitle, QString type, std::function<void()> onRetake,
                                 report_action_bar::ReportBarActions actions, QString filterVal, QString primaryLabel,
                                 QWidget* parent)
    : QWidget(parent), userExamId_(std::move(userExamId)), examTitle_(std::move(examTitle)), type_(std::move(type)),
      onRetake_(std::move(onRetake)), actions_(std::move(actions)), filterVal_(std::move(filterVal)),
      primaryLabel_(std::move(primaryLabel)) {
    setObjectName(QStringLiteral("ReportActionBar"));
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    auto* col = new QVBoxLayout(this);
    col->setContentsMargins(Space::s16, Space::s12, Space::s16, 14);
    col->setSpacing(10);
    // The buttons stand under the page's column; the bar's surface runs from edge to edge.
    ColumnSides::keep(this, Space::s16);
    // Uses `primaryLabel_`, since the parameter of nearly the same name was moved from in the
    // initialiser list.
    primary_ = new CtaButton(CtaButton::Kind::accent, primaryLabel_, QStringLiteral("menu_book"),
                             [this] { startTask("ReportActionBar.openReview", openReview()); }, 48, this);
    primary_->setObjectName(QStringLiteral("ReviewAnswers"));
    col->addWidget(primary_);
    auto* row = new QHBoxLayout;
    row->setSpacing(Space::s8);
    pills_ << new SecondaryPill(QStringLiteral("error_outline"), QStringLiteral("Error book"), &AppTokens::danger,
                                [this] { openErrorBook(); }, this);
    pills_ << new SecondaryPill(QStringLiteral("bookmark_add"), QStringLiteral("Bookmark"), &AppTokens::warning,
                                [this] { startTask("ReportActionBar.openBulkBookmark", openBulkBookmark()); }, this);
    pills_ << new SecondaryPill(QStringLiteral("auto_stories"), QStringLiteral("Read mode"), &AppTokens::accent,
                                [this] { openReadMode(); }, this);
    pills_ << new SecondaryPill(QStringLiteral("replay"), QStringLiteral("Retake"), &AppTokens::warning, [this] { openRetake(); }, this);
    // Equal stretch shares the row evenly between the pills, whatever the length of their labels.
    for (SecondaryPill* pill : pills_) row->addWidget(pill, 1);
    col->addLayout(row);
}

// Keeps the flag and the button's loading state in step, so change `busy_` only through here. The
// pills are left alone and stay usable during a load.
void ReportActionBar::setBusy(bool busy) {
    busy_ = busy;
    primary_->setLoading(busy);
}

QCoro::Task<void> ReportActionBar::openReview() {
    // A second press while a load runs ends here, as does a bar without the hook. The flag is set
    // before the first co_await, so no other press can slip in between.
    if (busy_ || !actions_.solutionReport) co_return;
    QPointer<ReportActionBar> self(this);
    Haptics::selection();
    setBusy(true);
    try {
        // The regular solution report of the attempt, whatever kind of test it was.
        auto load = actions_.solutionReport(userExamId_);
        // The page may close while this waits and take the bar with it. From here on members are
        // reached through `self`, not `this`.
        const QVariant rows = co_await std::move(load);
        if (self) {
            const QVariantMap args{{QStringLiteral("solutionReport"), rows},
                                   {QStringLiteral("filterVal"), self->filterVal_},
                                   {QStringLiteral("userExamId"), self->userExamId_}};
            kit_host::openRoute(self, QStringLiteral("solutionreport"), args);
        }
    } catch (const std::exception& e) {
        // A failed load opens no route and is only logged; control then falls through to the line
        // that ends the busy state, so the button can be pressed again.
        qCDebug(lcKit).noquote() << QStringLiteral("Error fetching solutionreport: ") + QString::fromUtf8(e.what());
    }
    if (self) self->setBusy(false);
}

// Error book and read mode open the same route and differ only in `mode`. `busy_` is not
// consulted, so either opens during a review load.
void ReportActionBar::openRevision(const QString& mode) {
    Haptics::selection();
    const QVariantMap args{{QStringLiteral("userExamId"), userExamId_},
                           {QStringLiteral("examTitle"), examTitle_},
                           {QStringLiteral("type"), type_},
                           {QStringLiteral("mode"), mode}};
    kit_host::openRoute(this, QStringLiteral("attemptrevision"), args);
}

void ReportActionBar::openErrorBook() { openRevision(QStringLiteral("errorBook")); }

void ReportActionBar::openReadMode() { openRevision(QStringLiteral("read")); }

void ReportActionBar::openRetake() {
    Haptics::medium();
    if (onRetake_) onRetake_();
}

QCoro::Task<void> ReportActionBar::openBulkBookmark() {
    QPointer<ReportActionBar> self(this);
    Haptics::medium();
    auto shown = kit_host::showSheet(this, new report_action_bar::BulkBookmarkSheet());
    const QVariant chosen = co_await std::move(shown);
    // `self` is tested first, as the bar may have gone while the sheet was open. A result that is
    // invalid or empty means no filter was chosen, and the flow ends without a message.
    if (!self || !chosen.isValid() || chosen.toString().isEmpty()) co_return;
    // The snack bars of this flow go to the window that was current when the filter was chosen.
    QPointer<QWidget> host(self->window());
    BottomToast::showSnackBar(host, QStringLiteral("Adding bookmarks…"), AppTokens::accent(host), 1000);
    // Stays empty when the hook is not set, so that case ends in the same failure message as a
    // request that returned nothing.
    std::optional<Json> counts;
    if (self->actions_.bulkBookmarkFromMock) {
        auto send = self->actions_.bulkBookmarkFromMock(self->userExamId_, chosen.toString());
        counts = co_await std::move(send);
    }
    // Bar and window are tracked separately, and either may have gone during the request. The
    // result is then not announced, though the request itself has already been made.
    if (!self || !host) co_return;
    if (!counts) {
        BottomToast::showSnackBar(host, QStringLiteral("Could not bookmark — please try again."), AppTokens::danger(host), 3000);
        co_return;
    }
    BottomToast::showSnackBar(host, report_action_bar::bulkResultText(*counts), AppTokens::success(host), 3000);
}

// Sketch: the bar on the surface colour with a 0.5-pixel hairline in the border colour on top.
void ReportActionBar::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), AppTokens::surface(this));
    p.setPen(QPen(AppTokens::border(this), 0.5));
    // A pen 0.5 wide centred on y = 0.25 covers 0 to 0.5, just inside the top edge.
    p.drawLine(QPointF(0, 0.25), QPointF(width(), 0.25));
}
