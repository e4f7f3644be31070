/*
 * Turns the server's watch history and this device's resume points into one list of cards, and
 * shows them as a horizontal strip. continueCards() pairs the two sources by name, builds each
 * card through cardFor() and then keeps notes and videos up to the limit. The widget takes such a
 * list in setCards(), rebuilds its row of cards and switches between spinner, strip and empty
 * message. Taps and menu choices go back out through the callbacks in actions_, each of which may
 * be unset.
 */
#include "app/modules/dashboard/view/continue_strip.h"

#include <QAction>
#include <QHBoxLayout>
#include <QPainter>
#include <QScrollArea>
#include <QVBoxLayout>

#include "app/helpers/app_tokens.h"
#include "app/helpers/clock.h"
#include "app/helpers/spacing.h"
#include "app/widgets/kit_icon.h"
#include "app/widgets/kit_spinner.h"
#include "app/widgets/sheet_parts.h"
#include "app/widgets/tappable.h"

namespace {
namespace continue_strip_detail {

// The spinner area and the scroll area share this height, so the strip does not jump when loading
// ends. Cards are 18 shorter, that is 200 high.
constexpr int kStripHeight = 218;
constexpr int kCardWidth = 240;

bool isNotesOrVideo(const QString& type) { return type == QLatin1String("video") || type == QLatin1String("pdf"); }

// A card: a tinted band with the kind's icon, the kind, the title (two lines) and the topic.
//   ┌──────────────────────┐
//   │   ▶  (tinted band)   │
//   │ VIDEO                │
//   │ Title of the lecture │
//   │ Topic                │
//   └──────────────────────┘
class ContinueCardView : public Tappable {
public:
    ContinueCardView(ContinueCard card, std::function<void()> onOpen, QWidget* parent)
        : Tappable(parent), card_(std::move(card)), onOpen_(std::move(onOpen)) {
        // Reads card_ and not the parameter, which has already been moved from.
        setAccessibleName(card_.title.isEmpty() ? card_.kindLabel : card_.title);
        setAccessibleDescription(card_.kindLabel);
        setCursor(Qt::PointingHandCursor);
        setFixedSize(kCardWidth, kStripHeight - 18);
        // Qt builds the context menu from the actions attached to the card; setCards() adds them.
        setContextMenuPolicy(Qt::ActionsContextMenu);
    }

protected:
    void tap() override { onOpen_(); }
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        if (card_.dimmed) p.setOpacity(0.62);  // untouched for two weeks
        const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
        p.setPen(QPen(AppTokens::border(this), 0.5));
        p.setBrush(hovered() ? AppTokens::surface2(this) : AppTokens::surface(this));
        p.drawRoundedRect(box, 16, 16);
        const QRectF band(box.left() + 8, box.top() + 8, box.width() - 16, 96);
        p.setPen(Qt::NoPen);
        p.setBrush(kit_color::at(AppTokens::accent(this), 0.12));
        p.drawRoundedRect(band, 12, 12);
        KitIcon::paint(p, band, card_.icon, AppTokens::accent(this), 36);
        if (!card_.freshness.isEmpty()) {
            // "NEW" in green, "PAUSED 20d" in grey, at the band's top left.
            const TextStyle chip = sheet_parts::weighted(AppTokens::overline(this), 800);
            p.setFont(chip.font);
            const QRectF chipBox(band.left() + 8, band.top() + 8, QFontMetricsF(chip.font).horizontalAdvance(card_.freshness) + 14, 20);
            // Grey belongs to the dimmed cards, which are the paused ones; the green is left for
            // the new ones.
            p.setBrush(kit_color::at(card_.dimmed ? QColor(0xFF94A3B8) : QColor(0xFF34D399), 0.95));
            p.drawRoundedRect(chipBox, 10, 10);
            p.setPen(Qt::white);
            p.drawText(chipBox, Qt::AlignCenter, card_.freshness);
            p.setPen(Qt::NoPen);
        }
        // The progress across the band's foot, then the place the student stopped at.
        const QRectF track(band.left() + 10, band.bottom() - 10, band.width() - 20, 3);
        p.setBrush(kit_color::at(AppTokens::accent(this), 0.25));
        p.drawRoundedRect(track, 1.5, 1.5);
        p.setBrush(AppTokens::accent(this));
        // progress has to lie between 0 and 1 or the bar leaves its track. On this card the track
        // is 203 wide, so the lowest value cardFor() gives, 0.04, still paints about 8 pixels.
        p.drawRoundedRect(QRectF(track.left(), track.top(), track.width() * card_.progress, 3), 1.5, 1.5);
        // From here y runs down the card, each line placed by the measured height of the one
        // above.
        double y = band.bottom() + 10;
        const TextStyle kind = sheet_parts::weighted(AppTokens::overline(this).withColor(AppTokens::accent(this)), 700);
        p.setFont(kind.font);
        p.setPen(kind.color);
        const QFontMetricsF km(kind.font);
        p.drawText(QRectF(16, y, width() - 32, km.height()), Qt::AlignLeft | Qt::AlignVCenter, card_.kindLabel.toUpper());
        y += km.height() + 4;
        const TextStyle title = sheet_parts::weighted(AppTokens::body(this), 600);
        p.setFont(title.font);
        p.setPen(title.color);
        const QFontMetricsF tm(title.font);
        const QRectF titleBox(16, y, width() - 32, tm.height() * 2 + 2);
        QString text = card_.title;
        if (tm.boundingRect(titleBox, Qt::TextWordWrap, text).height() > titleBox.height()) {
            // Cuts one character at a time, measuring with the ellipsis included, until the title
            // fits two lines; it stops at one character at the latest, so the loop ends.
            while (text.size() > 1 && tm.boundingRect(titleBox, Qt::TextWordWrap, text + QStringLiteral("…")).height() > titleBox.height())
                text.chop(1);
            text += QStringLiteral("…");
        }
        p.drawText(titleBox, Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, text);
        const TextStyle where = AppTokens::caption(this).withColor(AppTokens::muted(this));
        p.setFont(where.font);
        p.setPen(where.color);
        const QFontMetricsF wm(where.font);
        // Placed under the full two-line title box, so this line stands at the same height on
        // every card, even when a title takes one line.
        p.drawText(QRectF(16, titleBox.bottom() + 2, width() - 32, wm.height()), Qt::AlignLeft | Qt::AlignVCenter,
                   wm.elidedText(card_.position, Qt::ElideRight, width() - 32));
        if (focusRingShown(this)) paintFocusRing(p, box, 16);
    }

private:
    ContinueCard card_;
    std::function<void()> onOpen_;
};

}  // namespace continue_strip_detail
}  // namespace

using namespace continue_strip_detail;

namespace {
namespace continue_strip_merge {

// The name a row is matched by: a test's or mock's exam name, any other row's title.
QString stripName(const HomePageWatchingModel& row) {
    const QString type = row.type.value_or(QString());
    const bool examLike = type == QLatin1String("exam") || type == QLatin1String("mockExam");
    return (examLike ? row.examName : row.title).value_or(QString());
}

// A row covers a resume point when one name holds the other, whatever the letter case. A blank
// name on either side covers nothing: every name contains the empty text, so an untitled point
// would otherwise vanish behind any row.
bool covers(const HomePageWatchingModel& row, const ResumeEntry& entry) {
    const QString name = stripName(row);
    if (name.trimmed().isEmpty() || entry.title.trimmed().isEmpty()) return false;
    const QString n = name.toLower();
    const QString t = entry.title.toLower();
    // Containment is tested both ways: the row "Cell biology, part 1" covers the point "cell
    // biology", and the other way round.
    return n == t || n.contains(t) || t.contains(n);
}

// Maps a device point's kind to the type names used by server rows. Live classes fall into the
// default and come out as video, so a caller that must tell them apart has to test the kind
// itself.
QString typeFor(ResumeKind kind) {
    switch (kind) {
    case ResumeKind::mockExam: return QStringLiteral("mockExam");
    case ResumeKind::customTest: return QStringLiteral("exam");
    case ResumeKind::note: return QStringLiteral("pdf");
    default: return QStringLiteral("video");
    }
}

// Estimates the progress of a row that has no resume point. A video paused at 300 of 1200 seconds
// gives 0.25; notes at page 40 give 40/80 = 0.5, and from page 76 on they stay at 0.95. The lower
// bounds keep a visible piece of bar.
double progressFor(const HomePageWatchingModel& row) {
    const QString type = row.type.value_or(QString());
    if (type == QLatin1String("video")) {
        const qint64 position = continueDurationSeconds(row.pausedTime).value_or(0);
        // duration is a JSON value, and anything but a number counts as 0, which leads to the
        // fixed 0.08 below.
        const qint64 duration = row.duration && row.duration->is_number() ? qint64(row.duration->get<double>()) : 0;
        return duration > 0 ? qBound(0.04, double(position) / double(duration), 1.0) : 0.08;
    }
    if (type == QLatin1String("pdf")) {
        const qint64 page = row.pageNumber.value_or(0);
        return page > 0 ? qBound(0.06, double(page) / 80.0, 0.95) : 0.08;
    }
    return 0.12;
}

// Paused at 90 of 600 seconds leaves 510, which is 8.5 minutes and rounds to "9m left"; 20 seconds
// left round to 0 minutes and read "20s left". With an unknown length, or a position at or past
// the end, it tells the time watched. An unreadable position gives an empty text.
QString videoTimeLeft(const HomePageWatchingModel& row) {
    const std::optional<qint64> position = continueDurationSeconds(row.pausedTime);
    if (!position) return {};
    const qint64 duration = row.duration && row.duration->is_number() ? qint64(row.duration->get<double>()) : 0;
    if (duration > 0 && *position < duration) {
        const qint64 left = duration - *position;
        const qint64 minutes = qRound64(double(left) / 60.0);
        return minutes < 1 ? QStringLiteral("%1s left").arg(left) : QStringLiteral("%1m left").arg(minutes);
    }
    return QStringLiteral("%1m watched").arg(qRound64(double(*position) / 60.0));
}

QString breadcrumbOf(const HomePageWatchingModel& row) {
    QStringList parts;
    for (const auto* p : {&row.categoryName, &row.subcategoryName, &row.topicName})
        if (*p && !(*p)->trimmed().isEmpty()) parts << (*p)->trimmed();
    // A single level says too little to show. With three, the middle one is dropped: Biology,
    // Genetics and Cells become "Biology • Cells".
    if (parts.size() < 2) return {};
    return parts.first() + QStringLiteral(" • ") + parts.last();
}

QString positionFor(const ContinueCard& card) {
    // The device's own subtitle wins over anything worked out from the row; the row then adds just
    // its breadcrumb in front.
    if (card.resume && !card.resume->subtitle.trimmed().isEmpty()) {
        const QString crumb = card.item ? breadcrumbOf(*card.item) : QString();
        return crumb.isEmpty() ? card.resume->subtitle : crumb + QStringLiteral(" · ") + card.resume->subtitle;
    }
    if (!card.item) return QStringLiteral("Tap to resume");
    const HomePageWatchingModel& row = *card.item;
    const QString type = row.type.value_or(QString());
    if (type == QLatin1String("video")) {
        // Empty when the paused time could not be read, so the general prompt stands in.
        const QString left = videoTimeLeft(row);
        return left.isEmpty() ? QStringLiteral("Tap to resume") : left;
    }
    if (type == QLatin1String("pdf"))
        return row.pageNumber.value_or(0) > 0 ? QStringLiteral("Page %1").arg(*row.pageNumber) : QStringLiteral("Tap to resume");
    return QStringLiteral("Tap to resume");
}

// Builds the card in dependent steps: the sources are moved in first, and progress, position and
// freshness are then read from the card. A type other than video gets the notes label and icon;
// continueCards() later drops the types that are neither.
ContinueCard cardFor(const QString& type, const QString& title, std::optional<HomePageWatchingModel> item,
                     std::optional<ResumeEntry> resume, const QDateTime& now) {
    const bool video = type == QLatin1String("video");
    ContinueCard card{std::move(item), std::move(resume), title, video ? QStringLiteral("Video") : QStringLiteral("Notes"),
                      video ? QStringLiteral("play_circle") : QStringLiteral("menu_book")};
    // The device's resume point is preferred to the row's estimate. Its value is bounded because
    // the painted bar relies on the range.
    if (card.resume) card.progress = qBound(0.04, card.resume->progress, 1.0);
    else if (card.item) card.progress = progressFor(*card.item);
    card.position = positionFor(card);
    if (card.item) {
        // Freshness comes from the row's dates, so a card made from a resume point alone has no
        // chip. Less than a day gives "NEW", 1 to 13 days give nothing, and 20 days give "PAUSED
        // 20d" on a dimmed card.
        const std::optional<int> days = continueDaysSinceTouch(*card.item, now);
        if (days && *days <= 0) card.freshness = QStringLiteral("NEW");
        else if (days && *days >= 14) {
            card.freshness = QStringLiteral("PAUSED %1d").arg(*days);
            card.dimmed = true;
        }
    }
    return card;
}

}  // namespace continue_strip_merge
}  // namespace

// Reads plain seconds or clock text: "90" is 90, "12:30" is 750 and "1:02:03" is 3723. Blank text,
// a part that is not a number, or more than three parts gives no value.
std::optional<qint64> continueDurationSeconds(const std::optional<QString>& text) {
    if (!text || text->trimmed().isEmpty()) return std::nullopt;
    bool whole = false;
    const qint64 seconds = text->trimmed().toLongLong(&whole);
    if (whole) return seconds;
    const QStringList parts = text->trimmed().split(QLatin1Char(':'));
    if (parts.size() != 2 && parts.size() != 3) return std::nullopt;
    qint64 total = 0;
    for (const QString& part : parts) {
        bool ok = false;
        const qint64 n = part.toLongLong(&ok);
        if (!ok) return std::nullopt;
        // Each further part shifts the total by a factor of 60, so the same loop serves two parts
        // and three.
        total = total * 60 + n;
    }
    return total;
}

std::optional<int> continueDaysSinceTouch(const HomePageWatchingModel& row, const QDateTime& now) {
    // An updatedAt that is present but empty counts as missing, and the creation date is used.
    const QString raw = row.updatedAt && !row.updatedAt->isEmpty() ? *row.updatedAt : row.createdAt.value_or(QString());
    if (raw.isEmpty()) return std::nullopt;
    QDateTime at = QDateTime::fromString(raw, Qt::ISODateWithMs);
    // Second attempt for dates written with a space between day and time, which becomes the "T" of
    // the ISO form.
    if (!at.isValid()) at = QDateTime::fromString(QString(raw).replace(raw.indexOf(QLatin1Char(' ')), 1, QStringLiteral("T")), Qt::ISODateWithMs);
    if (!at.isValid()) return std::nullopt;
    // Whole days, cut and not rounded: 47 hours make 1. A date in the future gives 0 or less,
    // which cardFor() treats as new.
    return int(at.secsTo(now) / 86400);
}

QList<ContinueCard> continueCards(const QList<HomePageWatchingModel>& history, const QList<ResumeEntry>& resume, int limit) {
    using namespace continue_strip_merge;
    // Read once, so all the cards are dated against the same moment.
    const QDateTime now = Clock::now();
    QList<ContinueCard> all;
    // Resume points of this device that no row covers come first (live classes never show).
    for (const ResumeEntry& entry : resume) {
        if (entry.kind == ResumeKind::liveClass) continue;
        bool covered = false;
        // One matching row is enough to hold the point back here; it then appears through that row
        // in the second loop.
        for (const HomePageWatchingModel& row : history) covered = covered || covers(row, entry);
        if (!covered) all << cardFor(typeFor(entry.kind), entry.title, std::nullopt, entry, now);
    }
    // Then the rows, each with the resume point that matches it by name (of its kind when one is).
    for (const HomePageWatchingModel& row : history) {
        const QString type = row.type.value_or(QString());
        std::optional<ResumeEntry> match;
        for (const ResumeEntry& entry : resume) {
            if (!covers(row, entry)) continue;
            // The first point that matches by name is kept. A later one replaces it only if its
            // kind fits the row's type and the kept one's does not, so a note and a video with the
            // same name can each find their own point.
            const bool kindFits = typeFor(entry.kind) == type && entry.kind != ResumeKind::liveClass;
            if (!match || (kindFits && typeFor(match->kind) != type)) match = entry;
        }
        all << cardFor(type, row.title.value_or(QString()), row, match, now);
    }
    // Filtering comes after the pairing, so a test's row can still cover a point of the same name
    // before both are dropped. The order of the merged list is kept.
    QList<ContinueCard> out;
    for (const ContinueCard& card : all) {
        // Every card was made with a row, a point or both, so a card without a row has a resume
        // point to read.
        const QString type = card.item ? card.item->type.value_or(QString()) : typeFor(card.resume->kind);
        if (isNotesOrVideo(type)) out << card;
        if (out.size() >= limit) break;
    }
    return out;
}

// Puts the spinner, the strip and the empty message in one column. The closing setCards() call
// leaves a single one of them visible, so it must come after all three exist.
ContinueStrip::ContinueStrip(Actions actions, QWidget* parent) : QWidget(parent), actions_(std::move(actions)) {
    setObjectName(QStringLiteral("ContinueStrip"));
    setAccessibleName(QStringLiteral("Continue learning"));
    auto* col = new QVBoxLayout(this);
    col->setContentsMargins(0, 0, 0, 0);
    spinnerArea_ = new QWidget(this);
    spinnerArea_->setFixedHeight(kStripHeight);
    auto* centre = new QVBoxLayout(spinnerArea_);
    centre->addWidget(new KitSpinner(28, 3, &AppTokens::accent, spinnerArea_), 0, Qt::AlignCenter);
    col->addWidget(spinnerArea_);
    auto* area = new QScrollArea(this);
    area->setFrameShape(QFrame::NoFrame);
    area->setWidgetResizable(true);
    area->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    area->setFixedHeight(kStripHeight);
    area->viewport()->setAutoFillBackground(false);
    // Keeps the scroll area and the widgets inside it from painting a background over the page.
    area->setStyleSheet(QStringLiteral("QScrollArea, QScrollArea > QWidget > QWidget { background: transparent; }"));
    strip_ = new QWidget(area);
    row_ = new QHBoxLayout(strip_);
    row_->setContentsMargins(Space::s20, Space::s4, Space::s20, Space::s12);
    row_->setSpacing(Space::s12);
    area->setWidget(strip_);
    scroll_ = area;
    col->addWidget(area);
    empty_ = new QWidget(this);
    auto* emptyRow = new QVBoxLayout(empty_);
    emptyRow->setContentsMargins(Space::s20, Space::s4, Space::s20, Space::s8);
    emptyRow->addWidget(sheet_parts::text(QStringLiteral("Nothing in progress yet. Open a video or notes and it will wait for you here."),
                                          [](const QObject* c) { return AppTokens::body(c).withColor(AppTokens::muted(c)); }, empty_));
    col->addWidget(empty_);
    setCards(false, {});
}

// Replaces all cards. While a reload runs with cards at hand they stay visible; the spinner is for
// loading with nothing to show.
void ContinueStrip::setCards(bool loading, const QList<ContinueCard>& cards) {
    spinning_ = loading && cards.isEmpty();
    cards_ = cards;
    while (QLayoutItem* item = row_->takeAt(0)) {
        // A refresh may be set off by a card's own tap or menu, so the old view is deleted later,
        // once its event handler has returned. The trailing stretch is an item without a widget,
        // hence the test.
        if (item->widget()) item->widget()->deleteLater();
        delete item;
    }
    for (const ContinueCard& card : cards_) {
        // The callback keeps its own copy of the card, so it does not depend on cards_, which the
        // next call replaces. The row is preferred; the resume point is used when there is no row
        // or no handler for rows.
        auto* view = new ContinueCardView(card, [this, card] {
            if (card.item && actions_.openItem) actions_.openItem(*card.item);
            else if (card.resume && actions_.openResume) actions_.openResume(*card.resume);
        }, strip_);
        // A row offers completion and removal, while a point known only to this device has nothing
        // on the server to complete. The actions belong to the view and are deleted with it.
        if (card.item) {
            auto* complete = new QAction(QStringLiteral("Mark as completed"), view);
            connect(complete, &QAction::triggered, this, [this, item = *card.item] { if (actions_.markComplete) actions_.markComplete(item); });
            auto* remove = new QAction(QStringLiteral("Remove from Continue learning"), view);
            connect(remove, &QAction::triggered, this, [this, item = *card.item] { if (actions_.remove) actions_.remove(item); });
            view->addAction(complete);
            view->addAction(remove);
        } else if (card.resume) {
            // A point of this device only: removing it forgets that kind's point here.
            auto* remove = new QAction(QStringLiteral("Remove from Continue learning"), view);
            connect(remove, &QAction::triggered, this, [this, entry = *card.resume] {
                if (actions_.removeResume) actions_.removeResume(entry);
            });
            view->addAction(remove);
        }
        row_->addWidget(view);
    }
    // Takes up the spare width, so a few cards stay at the left.
    row_->addStretch(1);
    // These three conditions exclude one another: spinner while loading without cards, strip
    // whenever there are cards, message when loading is over and the list is empty.
    spinnerArea_->setVisible(spinning_);
    scroll_->setVisible(!spinning_ && !cards_.isEmpty());
    empty_->setVisible(!spinning_ && cards_.isEmpty());
}
