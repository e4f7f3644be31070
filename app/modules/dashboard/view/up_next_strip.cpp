/*
 * Turns watch-history rows and this device's resume points into cards, and shows them as a strip
 * that scrolls sideways. continueCards does the data half: it matches points to rows by name,
 * builds plain ContinueCard values through the text rules at the top, then filters and cuts the
 * list. UpNextStrip::setCards is the widget half: it rebuilds one view per card and shows either
 * the spinner, the cards or nothing. Opening, completing and removing go out through the Actions
 * callbacks; the strip keeps showing the cards of the last setCards call until it gets another.
 */
#include "app/modules/dashboard/view/up_next_strip.h"

#include <QContextMenuEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QScrollArea>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

#include <QEvent>
#include <QFontMetricsF>
#include <QResizeEvent>

#include "app/core/task_starter.h"
#include "app/helpers/app_tokens.h"
#include "app/helpers/clock.h"
#include "app/helpers/spacing.h"
#include "app/helpers/theme_context.h"
#include "app/widgets/border_line.h"
#include "app/widgets/clear_layout.h"
#include "app/widgets/image_loader.h"
#include "app/widgets/sheet_tile.h"
#include "app/widgets/kit_color.h"
#include "app/widgets/kit_host.h"
#include "app/widgets/kit_icon.h"
#include "app/widgets/kit_spinner.h"
#include "app/widgets/sheet_parts.h"
#include "app/widgets/tappable.h"

namespace {
namespace up_next_rules {

// Sizes at normal text scale. The 64 px between the two heights hold the title and the state word;
// upNextCardText lays them out from kPictureHeight down.
constexpr int kStripHeight = 244;
constexpr int kCardWidth = 288;
constexpr int kPictureHeight = 180;

// At a larger text size the card grows with it, so its breadcrumb and title keep their room:
// as wide as the text has grown, and tall enough for two lines of title over the state word.
double growth(const QObject* c) { return std::max(1.0, theme_context::textScale(c)); }
int cardWidth(const QObject* c) { return int(std::lround(kCardWidth * growth(c))); }
// Only the part under the picture grows, the picture keeps its 180 px. At scale 1.5 the height is
// 180 + 96 = 276 and the width 432; a scale below 1 keeps the base sizes, since growth() does not
// go under 1.
int stripHeight(const QObject* c) { return kPictureHeight + int(std::lround((kStripHeight - kPictureHeight) * growth(c))); }

// The order of the list is the order of preference, and the winner comes back trimmed. The
// pointers must not be null; an unset or blank optional is passed over, and an empty string means
// none had text.
QString nonBlank(std::initializer_list<const std::optional<QString>*> texts) {
    for (const auto* t : texts)
        if (*t && !(*t)->trimmed().isEmpty()) return (*t)->trimmed();
    return {};
}

// These two types carry their name in examName instead of title. Matching, titling and
// synthesizeFromResume all ask here, so a new test type has to be added here to be named the same
// way in each.
bool examLike(const QString& type) { return type == QLatin1String("exam") || type == QLatin1String("mockExam"); }

// The name a row is matched by: a test's or mock's exam name, any other row's title.
QString stripName(const HomePageWatchingModel& row) {
    return (examLike(row.type.value_or(QString())) ? row.examName : row.title).value_or(QString());
}

// A row covers a resume point when one name holds the other, whatever the letter case. A blank
// name on either side covers nothing: every name contains the empty text, so an untitled point
// would otherwise vanish behind any row.
bool covers(const HomePageWatchingModel& row, const ResumeEntry& entry) {
    // The name is matched whole and untrimmed; trimming serves only the blank test. A row "Liver
    // Anatomy" covers a point "liver", and a row "Liver" covers a point "Liver Anatomy".
    const QString name = stripName(row);
    if (name.trimmed().isEmpty() || entry.title.trimmed().isEmpty()) return false;
    const QString n = name.toLower();
    const QString t = entry.title.toLower();
    return n == t || n.contains(t) || t.contains(n);
}

// Gives a resume kind the type string that rows use, so both sources share one set of rules. A
// custom test becomes "exam" and a note becomes "pdf".
QString typeFor(ResumeKind kind) {
    switch (kind) {
    case ResumeKind::mockExam: return QStringLiteral("mockExam");
    case ResumeKind::customTest: return QStringLiteral("exam");
    case ResumeKind::note: return QStringLiteral("pdf");
    case ResumeKind::video:
    case ResumeKind::liveClass: return QStringLiteral("video");
    }
    // Reached only if the value is none of the listed kinds.
    return QStringLiteral("video");
}

// The way back from typeFor, except that "video" yields the video kind and not liveClass. An
// unknown type gives no kind, and continueCards then settles for the first point that matches by
// name.
std::optional<ResumeKind> kindForType(const QString& type) {
    if (type == QLatin1String("mockExam")) return ResumeKind::mockExam;
    if (type == QLatin1String("exam")) return ResumeKind::customTest;
    if (type == QLatin1String("video")) return ResumeKind::video;
    if (type == QLatin1String("pdf")) return ResumeKind::note;
    return std::nullopt;
}

// Exam, mock and unknown types fail this filter, so their cards are built but do not leave
// continueCards. A new filter value needs its own case, or it admits nothing.
bool admits(UpNextFilter filter, const QString& type) {
    switch (filter) {
    case UpNextFilter::notesVideos: return type == QLatin1String("video") || type == QLatin1String("pdf");
    }
    return false;
}

// The result is not empty, so the painted title and the accessible name have text even for a row
// with no names at all.
QString titleFor(const HomePageWatchingModel& row) {
    if (examLike(row.type.value_or(QString()))) {
        const QString t = nonBlank({&row.examName, &row.topicName});
        return t.isEmpty() ? QStringLiteral("Untitled test") : t;
    }
    const QString t = nonBlank({&row.title, &row.topicName, &row.subcategoryName, &row.categoryName});
    return t.isEmpty() ? QStringLiteral("Untitled") : t;
}

// The field holds JSON, so its type is checked before it is read. A missing or non-numeric
// duration gives 0, which the callers treat as unknown; a fraction is cut, 905.7 to 905.
qint64 durationOf(const HomePageWatchingModel& row) { return row.duration && row.duration->is_number() ? qint64(row.duration->get<double>()) : 0; }

// Played to its length: the position stands at the end, whatever the completion flag says.
bool playedToEnd(const HomePageWatchingModel& row) {
    // Both figures must be known: without a duration or a readable position the row does not count
    // as finished.
    const qint64 duration = durationOf(row);
    const std::optional<qint64> position = continueDurationSeconds(row.pausedTime);
    return duration > 0 && position && *position >= duration;
}

// A lecture's bar and label are where the student stopped, as the Videos library shows the same
// lecture ("0:26 / 15:05 · 14:39 left"): a completion flag the row carries does not fill the bar.
double progressFor(const HomePageWatchingModel& row) {
    const QString type = row.type.value_or(QString());
    if (type == QLatin1String("video")) {
        // An unreadable position counts as the start. 26 s of 905 s is about 0.029 and is lifted
        // to 0.04 so that a sliver shows; with no known duration the bar stands at 0.08.
        const qint64 position = continueDurationSeconds(row.pausedTime).value_or(0);
        const qint64 duration = durationOf(row);
        return duration > 0 ? qBound(0.04, double(position) / double(duration), 1.0) : 0.08;
    }
    if (type == QLatin1String("pdf")) {
        // Pages are measured against a fixed 80, not the document's own length. Page 1 is lifted
        // to 0.06, page 20 gives 0.25, and from page 76 on the bar stays at 0.95, so it does not
        // claim the end was reached.
        const qint64 page = row.pageNumber.value_or(0);
        return page > 0 ? qBound(0.06, double(page) / 80.0, 0.95) : 0.08;
    }
    return 0.12;
}

// Whole minutes, or seconds while the minutes would round to none: a short lecture watched to
// its end is not "0m watched".
QString minutesOrSeconds(qint64 seconds) {
    // 29 s stays "29s", 30 s rounds up to "1m", and 879 s gives "15m".
    const qint64 minutes = qRound64(double(seconds) / 60.0);
    return minutes < 1 ? QStringLiteral("%1s").arg(seconds) : QStringLiteral("%1m").arg(minutes);
}

// Empty text means the position could not be read, and positionFor then falls back to its prompt.
// At 26 s of 905 s the result is "15m left"; at or past the end, or with no known duration, it
// tells the time watched instead.
QString videoTimeLeft(const HomePageWatchingModel& row) {
    const std::optional<qint64> position = continueDurationSeconds(row.pausedTime);
    const qint64 duration = durationOf(row);
    if (!position) return {};
    if (duration > 0 && *position < duration) return minutesOrSeconds(duration - *position) + QStringLiteral(" left");
    return minutesOrSeconds(*position) + QStringLiteral(" watched");
}

// Gives the non-blank names from broad to narrow. A single name gives an empty list, so callers
// see either no breadcrumb or at least two parts and may take first and last without checking
// further.
QStringList crumbsOf(const HomePageWatchingModel& row) {
    QStringList parts;
    for (const auto* p : {&row.categoryName, &row.subcategoryName, &row.topicName})
        if (*p && !(*p)->trimmed().isEmpty()) parts << (*p)->trimmed();
    return parts.size() < 2 ? QStringList() : parts;
}

// Keeps just the ends to stay short: Surgery, GI, Liver becomes "Surgery • Liver". The painted
// breadcrumb uses the full list from crumbsOf.
QString breadcrumbOf(const HomePageWatchingModel& row) {
    const QStringList parts = crumbsOf(row);
    return parts.isEmpty() ? QString() : parts.first() + QStringLiteral(" \u2022 ") + parts.last();
}

QString positionFor(const HomePageWatchingModel& row, const std::optional<ResumeEntry>& resume) {
    // A resume point's own subtitle goes before anything worked out from the row. Only this branch
    // puts the breadcrumb in front of the text.
    if (resume && !resume->subtitle.trimmed().isEmpty()) {
        const QString crumb = breadcrumbOf(row);
        return crumb.isEmpty() ? resume->subtitle : crumb + QStringLiteral(" \u00B7 ") + resume->subtitle;
    }
    const QString type = row.type.value_or(QString());
    // A missing count reads as 0, and the test types then show the prompt, not "0 questions".
    const qint64 questions = row.totalQuestions.value_or(0);
    if (type == QLatin1String("video")) {
        const QString left = videoTimeLeft(row);
        return left.isEmpty() ? QStringLiteral("Tap to resume") : left;
    }
    // The value_or test passes only when the page number is set, which is what makes the
    // dereference beside it valid.
    if (type == QLatin1String("pdf"))
        return row.pageNumber.value_or(0) > 0 ? QStringLiteral("Page %1").arg(*row.pageNumber) : QStringLiteral("Tap to resume");
    if (type == QLatin1String("mockExam")) return questions > 0 ? QStringLiteral("Mock \u00B7 %1 Qs").arg(questions) : QStringLiteral("Tap to resume");
    if (type == QLatin1String("exam")) return questions > 0 ? QStringLiteral("%1 questions").arg(questions) : QStringLiteral("Tap to resume");
    return QStringLiteral("Tap to resume");
}

// Reads card.type, so cardFor must fill the type before calling it.
void setLooks(ContinueCard& card) {
    struct Look {
        const char* type;
        const char* chip;
        const char* word;
        const char* icon;
    };
    static const Look looks[] = {{"video", "VIDEO", "CONTINUE", "play_circle"},
                                 {"pdf", "NOTES", "CONTINUE", "menu_book"},
                                 {"exam", "MCQ BANK", "RESUME", "checklist"},
                                 {"mockExam", "MOCK EXAM", "RESUME", "timer"}};
    // Defaults for a type the table does not list; a matching entry overwrites all three.
    card.kindLabel = QStringLiteral("CONTINUE");
    card.stateWord = QStringLiteral("CONTINUE");
    card.icon = QStringLiteral("bookmark_border");
    for (const Look& l : looks)
        if (card.type == QLatin1String(l.type)) {
            card.kindLabel = QString::fromLatin1(l.chip);
            card.stateWord = QString::fromLatin1(l.word);
            card.icon = QString::fromLatin1(l.icon);
        }
}

// The theme colours are looked up at each call, so a repaint picks up the current theme. "exam"
// and unknown types share the plain accent.
QColor accentFor(const QString& type, const QObject* c) {
    if (type == QLatin1String("video")) return QColor(0xFF7B70F1);
    if (type == QLatin1String("pdf")) return AppTokens::warning(c);
    if (type == QLatin1String("mockExam")) return AppTokens::danger(c);
    return AppTokens::accent(c);
}

ContinueCard cardFor(const HomePageWatchingModel& row, std::optional<ResumeEntry> resume, bool isVirtual, const QDateTime& now) {
    ContinueCard card;
    card.item = row;
    // The argument is moved from here on; the code below must read card.resume.
    card.resume = std::move(resume);
    card.isVirtual = isVirtual;
    card.type = row.type.value_or(QString());
    card.title = titleFor(row);
    setLooks(card);
    card.crumbs = crumbsOf(row);
    // A device entry left short of a lecture's end does not hold back a bar the server puts there.
    const bool finished = card.type == QLatin1String("video") && playedToEnd(row);
    // The point's progress wins over the row's unless the row is a lecture played to its length.
    // With a point at 0.6 and a row paused at 905 of 905 s, the bar shows 1.0.
    card.progress = card.resume && !finished ? qBound(0.04, card.resume->progress, 1.0) : progressFor(row);
    card.position = positionFor(row, card.resume);
    // Day 0, or a date ahead of the clock, is "NEW"; days 1 to 13 get no chip; from day 14 the
    // card says "PAUSED 14d" and is drawn faded. Without a readable date there is neither chip nor
    // fading, as with rows from synthesizeFromResume, which sets no timestamp.
    const std::optional<int> days = continueDaysSinceTouch(row, now);
    if (days && *days <= 0) card.freshness = QStringLiteral("NEW");
    else if (days && *days >= 14) {
        card.freshness = QStringLiteral("PAUSED %1d").arg(*days);
        card.dimmed = true;
    }
    return card;
}

}  // namespace up_next_rules
}  // namespace

using namespace up_next_rules;

// Reads plain seconds or a clock text: "90" is 90, "15:05" is 905 and "1:02:03" is 3723. Nothing
// is returned for unset, blank or unreadable text, so callers can tell an unknown position from
// position 0.
std::optional<qint64> continueDurationSeconds(const std::optional<QString>& text) {
    if (!text || text->trimmed().isEmpty()) return std::nullopt;
    bool whole = false;
    const qint64 seconds = text->trimmed().toLongLong(&whole);
    if (whole) return seconds;
    const QStringList parts = text->trimmed().split(QLatin1Char(':'));
    // One part has already failed as a whole number above, and more than three have no meaning
    // here.
    if (parts.size() != 2 && parts.size() != 3) return std::nullopt;
    qint64 total = 0;
    for (const QString& part : parts) {
        bool ok = false;
        const qint64 n = part.toLongLong(&ok);
        if (!ok) return std::nullopt;
        // Each further part shifts the sum up by one unit of sixty: for "1:02:03" it runs 1, 62,
        // 3723. One unreadable part, even an empty one, rejects the whole text.
        total = total * 60 + n;
    }
    return total;
}

std::optional<int> continueDaysSinceTouch(const HomePageWatchingModel& row, const QDateTime& now) {
    // createdAt stands in only when updatedAt is unset or empty.
    const QString raw = row.updatedAt && !row.updatedAt->isEmpty() ? *row.updatedAt : row.createdAt.value_or(QString());
    if (raw.isEmpty()) return std::nullopt;
    QDateTime at = QDateTime::fromString(raw, Qt::ISODateWithMs);
    // The second try puts a T in place of the first space, for stamps written as date, space,
    // time.
    if (!at.isValid()) at = QDateTime::fromString(QString(raw).replace(raw.indexOf(QLatin1Char(' ')), 1, QStringLiteral("T")), Qt::ISODateWithMs);
    if (!at.isValid()) return std::nullopt;
    // Counts full spans of 24 hours, not calendar days: 20 hours ago is day 0 even if that was
    // yesterday, and 47 hours ago is day 1.
    return int(at.secsTo(now) / 86400);
}

// Works out the text layout without painting. The fonts and the card size must be the ones
// paintEvent draws with, or the cut would not match what is seen.
UpNextCardText upNextCardText(const QString& title, const QFont& titleFont, const QFont& wordFont, QSizeF card) {
    UpNextCardText out;
    const QFontMetricsF tm(titleFont), wm(wordFont);
    // The state word sits on the card's bottom edge; the title fills what is left under the
    // picture, in whole lines: a second line that would reach the word is not drawn.
    out.wordBox = QRectF(2, card.height() - wm.height(), card.width() - 4, wm.height());
    // In a card 244 high with a word 14 high, the word starts at 230 and the room is 230 - 1 - 184
    // = 45. A line spacing of 20 then gives two lines, one of 24 gives a single line.
    const double top = kPictureHeight + 4, room = out.wordBox.top() - 1 - top;
    // The lower bound keeps one line even when the room is less than a line high.
    const int lines = qBound(1, int(std::floor(room / tm.lineSpacing())), 2);
    // Whole lines, with the pixel or two a line's ink may take past its spacing.
    const QRectF box(2, top, card.width() - 4, std::min(room, tm.lineSpacing() * lines + 2));
    // Word wrap does not break inside a word, so the width is tested too: one very long word can
    // stay within the height and still run out at the side.
    const auto fits = [&](const QString& t) {
        const QRectF needs = tm.boundingRect(box, Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, t);
        return needs.height() <= box.height() && needs.width() <= box.width();
    };
    out.title = title;
    // The title loses one character at a time until it fits with the ellipsis added. The loop
    // stops at one character, so it ends even in a box too small for any text. Trimming afterwards
    // keeps a space from standing before the ellipsis.
    if (!fits(out.title)) {
        while (out.title.size() > 1 && !fits(out.title + QStringLiteral("\u2026"))) out.title.chop(1);
        out.title = out.title.trimmed() + QStringLiteral("\u2026");
    }
    out.titleBox = box;
    return out;
}

// Gives a device point the shape of a history row, so that cardFor can treat both alike. Extras
// that are missing or of the wrong JSON type become empty text or 0 and do not raise an error.
HomePageWatchingModel synthesizeFromResume(const ResumeEntry& entry) {
    auto extraText = [&](const char* key) -> QString {
        const auto it = entry.extras.find(key);
        return it != entry.extras.end() && it->is_string() ? QString::fromStdString(it->get<std::string>()) : QString();
    };
    auto extraInt = [&](const char* key) -> std::optional<qint64> {
        const auto it = entry.extras.find(key);
        if (it == entry.extras.end() || !it->is_number()) return std::nullopt;
        // Fractions are rounded here, so a position of 25.6 s becomes 26.
        return qint64(std::llround(it->get<double>()));
    };
    HomePageWatchingModel row;
    row.type = typeFor(entry.kind);
    row.sId = entry.primaryId;
    // The title must go into the field that titleFor reads for this type, or the card would be
    // called "Untitled".
    if (examLike(*row.type)) row.examName = entry.title;
    else row.title = entry.title;
    row.topicName = extraText("topicName");
    row.categoryName = extraText("subjectName");
    // With no subcategory, the breadcrumb of such a card is subject and topic, or nothing if
    // either is blank.
    row.subcategoryName = QString();
    const std::optional<qint64> position = extraInt("positionSeconds");
    // A missing position becomes empty text and not "0", so it still reads as unknown later on;
    // "0" with no duration would be labelled "0s watched".
    row.pausedTime = position ? QString::number(*position) : QString();
    row.totalQuestions = extraInt("totalQuestions").value_or(0);
    row.duration = Json(extraInt("durationSeconds").value_or(0));
    row.pageNumber = extraInt("currentPage").value_or(0);
    return row;
}

QList<ContinueCard> continueCards(const QList<HomePageWatchingModel>& history, const QList<ResumeEntry>& resume, int limit, UpNextFilter filter) {
    // Read once, so that the age of every card is measured from the same moment.
    const QDateTime now = Clock::now();
    QList<ContinueCard> all;
    // Resume points of this device that no row covers come first (live classes never show).
    for (const ResumeEntry& entry : resume) {
        if (entry.kind == ResumeKind::liveClass) continue;
        bool covered = false;
        for (const HomePageWatchingModel& row : history) covered = covered || covers(row, entry);
        if (!covered) all << cardFor(synthesizeFromResume(entry), entry, true, now);
    }
    // Then the rows, each with the first resume point that matches it by name, of its kind when
    // one matching point is.
    for (const HomePageWatchingModel& row : history) {
        const std::optional<ResumeKind> expected = kindForType(row.type.value_or(QString()));
        // Among the matching points, the first of the row's own kind beats the first of any kind.
        // A "pdf" row named "Liver" takes the note "Liver" even if a video point "Liver" comes
        // earlier in the list.
        std::optional<ResumeEntry> first, ofKind;
        for (const ResumeEntry& entry : resume) {
            if (!covers(row, entry)) continue;
            if (!first) first = entry;
            if (!ofKind && expected && entry.kind == *expected) ofKind = entry;
        }
        all << cardFor(row, ofKind ? ofKind : first, false, now);
    }
    QList<ContinueCard> out;
    for (const ContinueCard& card : all) {
        // The limit counts only cards that passed the filter, so rejected ones use up no places. A
        // limit of 0 or less gives an empty list.
        if (out.size() >= limit) break;
        if (admits(filter, card.type)) out << card;
    }
    return out;
}

namespace {
namespace up_next_views {

// The small round "more" button over the picture: three white dots on dark glass.
class MoreButton : public Tappable {
public:
    MoreButton(std::function<void()> onTap, QWidget* parent) : Tappable(parent), onTap_(std::move(onTap)) {
        setFixedSize(28, 28);
        setAccessibleName(QStringLiteral("More actions"));
        setToolTip(QStringLiteral("More actions"));
        setCursor(Qt::PointingHandCursor);
        setObjectName(QStringLiteral("upNextMore"));
    }

protected:
    // Called without a check, so the button must be given a callable function.
    void tap() override { onTap_(); }
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0, 0, 0, 102));
        p.drawEllipse(QRectF(rect()));
        p.setBrush(Qt::white);
        // The dots sit 6 px apart around the centre, at x = 8, 14 and 20 in the 28 px button.
        for (int i = -1; i <= 1; ++i) p.drawEllipse(QPointF(width() / 2.0 + i * 6, height() / 2.0), 1.7, 1.7);
        if (focusRingShown(this)) paintFocusRing(p, QRectF(rect()), 14);
    }

private:
    std::function<void()> onTap_;
};

// One card.
//   ┌──────────────────────────┐
//   │ VIDEO  NEW          (…)  │  picture: thumbnail or the type's gradient with its icon
//   │           ▶              │
//   │ Surgery › GI  Liver      │  breadcrumb over the scrim
//   │ (▶) 18m left  ━━━━━───── │  the type's overlay
//   └──────────────────────────┘
//     Title, up to two lines
//     CONTINUE
class UpNextCardView : public Tappable {
public:
    // Both callbacks must be callable; they are run without a check. The card is kept by value, so
    // the view does not depend on the strip's list.
    UpNextCardView(ContinueCard card, std::function<void()> onOpen, std::function<void()> onActions, QWidget* parent)
        : Tappable(parent), card_(std::move(card)), onOpen_(std::move(onOpen)), onActions_(std::move(onActions)) {
        setObjectName(QStringLiteral("upNextCard"));
        setAccessibleName(card_.title);
        setAccessibleDescription(card_.kindLabel + QStringLiteral(", ") + card_.position);
        setCursor(Qt::PointingHandCursor);
        setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
        more_ = new MoreButton(onActions_, this);
        more_->move(cardWidth(this) - 28 - 10, 10);
        hold_.setSingleShot(true);
        hold_.setInterval(500);
        // held_ is set before anything else, so that a tap coming from the same press is swallowed
        // by tap() and does not open the card as well.
        QObject::connect(&hold_, &QTimer::timeout, this, [this] {
            held_ = true;
            setDown(false);
            onActions_();
        });
        loadThumbnail();
    }
    const ContinueCard& card() const { return card_; }
    QSize sizeHint() const override { return {cardWidth(this), stripHeight(this)}; }
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void changeEvent(QEvent* event) override {
        Tappable::changeEvent(event);
        // The size hint depends on the text scale, and the fixed size policy makes the hint the
        // actual size. The layout has to be told to ask for it again.
        if (event->type() == QEvent::StyleChange || event->type() == QEvent::FontChange) updateGeometry();
    }
    void resizeEvent(QResizeEvent* event) override {
        Tappable::resizeEvent(event);
        // Keeps the button 10 px from the right edge when the card widens with the text.
        more_->move(width() - 28 - 10, 10);
    }
    void tap() override {
        // After a long press the tap opens nothing. The flag is cleared here as well as on press,
        // because a tap from the keyboard has no mouse press before it to clear it.
        if (!held_) onOpen_();
        held_ = false;
    }
    void mousePressEvent(QMouseEvent* event) override {
        // Clears what an earlier hold may have left behind if no tap followed it.
        held_ = false;
        hold_.start();
        Tappable::mousePressEvent(event);
    }
    void mouseReleaseEvent(QMouseEvent* event) override {
        // Stopped before the base class handles the release; otherwise the timer of a short tap
        // would still run out and bring up the actions after the card had opened.
        hold_.stop();
        Tappable::mouseReleaseEvent(event);
    }
    void contextMenuEvent(QContextMenuEvent* event) override {
        // Accepted so that the event does not go on to the parent widgets.
        event->accept();
        onActions_();
    }
    void keyPressEvent(QKeyEvent* event) override {
        // The usual keyboard ways to a context menu. F10 counts only with Shift as its sole
        // modifier.
        if (event->key() == Qt::Key_Menu || (event->key() == Qt::Key_F10 && event->modifiers() == Qt::ShiftModifier)) {
            onActions_();
            return;
        }
        Tappable::keyPressEvent(event);
    }
    void paintEvent(QPaintEvent*) override;

private:
    void loadThumbnail() {
        const QString url = card_.item ? card_.item->thumbnail.value_or(QString()).trimmed() : QString();
        const bool pictured = card_.type == QLatin1String("video") || card_.type == QLatin1String("pdf");
        // Leaving here, or below for want of a loader, keeps thumbPending_ false, so the gradient
        // gets its icon at once.
        if (!pictured || !url.startsWith(QLatin1String("http"))) return;
        ImageLoader* loader = ImageLoader::of(this);
        if (!loader) return;
        // Set before the request: if the answer came during the call, setting it afterwards would
        // leave the card waiting for good.
        thumbPending_ = true;
        // Asks for twice the base card size, 576 by 360, whatever the text scale. A null image in
        // the answer leaves thumb_ null, and the card then paints its icon.
        loader->loadFor(this, QUrl(url), QSize(kCardWidth * 2, kPictureHeight * 2), [this](const QImage& image) {
            thumbPending_ = false;
            thumb_ = image;
            update();
        });
    }
    void paintPicture(QPainter& p, const QRectF& box);
    void paintOverlay(QPainter& p, const QRectF& box);

    ContinueCard card_;
    std::function<void()> onOpen_, onActions_;
    QWidget* more_ = nullptr;
    QTimer hold_;
    // True from the moment a hold fires until the next press or tap.
    bool held_ = false;
    // Separates "still loading" from "no picture", which thumb_ alone cannot tell, as it is null
    // in both cases.
    bool thumbPending_ = false;
    QImage thumb_;
};

void UpNextCardView::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // Set before any drawing, so picture, title and state word fade together.
    if (card_.dimmed) p.setOpacity(0.62);  // untouched for two weeks
    const QRectF picture(0, 0, width(), kPictureHeight);
    paintPicture(p, picture);
    // Under the picture: the title (two lines, cut) and the state word in the type's colour.
    const TextStyle title = sheet_parts::weighted(AppTokens::body(this), 700);
    const TextStyle word = sheet_parts::weighted(AppTokens::overline(this).withColor(accentFor(card_.type, this)), 800);
    // Laid out again at each paint from the current fonts and size, so no cached cut can go stale
    // when the text scale changes.
    const UpNextCardText texts = upNextCardText(card_.title, title.font, word.font, size());
    p.setFont(title.font);
    p.setPen(title.color);
    p.drawText(texts.titleBox, Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, texts.title);
    p.setFont(word.font);
    p.setPen(word.color);
    p.drawText(texts.wordBox, Qt::AlignLeft, card_.stateWord);
    // The ring goes round the picture only and is painted last, so that nothing covers it.
    if (focusRingShown(this)) paintFocusRing(p, picture, 16);
}

// Paints from back to front: image or gradient, scrim, chips, overlay.
void UpNextCardView::paintPicture(QPainter& p, const QRectF& box) {
    QPainterPath clip;
    clip.addRoundedRect(box, 16, 16);
    // The clip rounds the corners of everything painted here, the overlay included. It must be
    // undone at the end, or the title and state word below the picture would be clipped away.
    p.save();
    p.setClipPath(clip);
    if (!thumb_.isNull()) {
        // Cropped to fill the box.
        const QSizeF scaled = QSizeF(thumb_.size()).scaled(box.size(), Qt::KeepAspectRatioByExpanding);
        // Centred, so that the surplus is cut evenly: a square image in a 288 by 180 box is drawn
        // 288 by 288 and loses 54 px at the top and at the bottom.
        p.drawImage(QRectF(box.center().x() - scaled.width() / 2, box.center().y() - scaled.height() / 2, scaled.width(), scaled.height()), thumb_);
    } else {
        const QColor accent = accentFor(card_.type, this);
        QLinearGradient g(box.topLeft(), box.bottomRight());
        g.setColorAt(0, kit_color::at(accent, 0.85));
        g.setColorAt(1, kit_color::at(accent, 0.55));
        p.fillRect(box, g);
        // While a thumbnail loads the gradient stands alone; without one (or when it failed) it
        // carries the type's icon.
        if (!thumbPending_) KitIcon::paint(p, box, card_.icon, QColor(255, 255, 255, 235), 46);
    }
    // Clear over the top 35 % and about 72 % black at the bottom edge, so the white label and
    // breadcrumb stay readable on a bright picture.
    QLinearGradient scrim(box.topLeft(), box.bottomLeft());
    scrim.setColorAt(0.35, QColor(0, 0, 0, 0));
    scrim.setColorAt(0.7, QColor(0, 0, 0, 89));
    scrim.setColorAt(1.0, QColor(0, 0, 0, 184));
    p.fillRect(box, scrim);
    // Chips at the top left: the type, then the freshness.
    const TextStyle chip = sheet_parts::weighted(AppTokens::overline(this), 800);
    p.setFont(chip.font);
    const QFontMetricsF cm(chip.font);
    double x = box.left() + 10;
    // Each call moves x past the chip it drew, 6 px on, so the order of the calls is the order on
    // screen.
    auto drawChip = [&](const QString& label, const QColor& fill, bool glow) {
        const QRectF r(x, box.top() + 10, cm.horizontalAdvance(label) + 14, 20);
        p.setPen(Qt::NoPen);
        if (glow) {
            p.setBrush(kit_color::at(fill, 0.30));
            p.drawRoundedRect(r.adjusted(-2, -2, 2, 2), 12, 12);
        }
        p.setBrush(fill);
        p.drawRoundedRect(r, 10, 10);
        p.setPen(Qt::white);
        p.drawText(r, Qt::AlignCenter, label);
        x = r.right() + 6;
    };
    drawChip(card_.kindLabel, QColor(0, 0, 0, 140), false);
    if (!card_.freshness.isEmpty())
        drawChip(card_.freshness, kit_color::at(card_.freshness == QLatin1String("NEW") ? QColor(0xFF34D399) : QColor(0xFF94A3B8), 0.95),
                 card_.freshness == QLatin1String("NEW"));
    paintOverlay(p, box);
    p.restore();
}

void UpNextCardView::paintOverlay(QPainter& p, const QRectF& box) {
    const double left = box.left() + 12, right = box.right() - 12;
    // The overlay is built upwards from here. Each kind of bar lowers this value's distance to the
    // top by its own height, and the badge, label and breadcrumb are then placed from it.
    double bottom = box.bottom() - 10;
    const QColor dim(255, 255, 255, 82);
    // The progress under the label, by type.
    p.setPen(Qt::NoPen);
    if (card_.type == QLatin1String("pdf")) {
        // Fourteen segments with thirteen gaps fill the width exactly: at 264 px each is (264 -
        // 39) / 14, about 16 px.
        const double gap = 3, w = (right - left - gap * 13) / 14;
        for (int i = 0; i < 14; ++i) {
            // A segment lights as soon as progress passes its start, so 0.25 (3.5 segments) lights
            // four.
            p.setBrush(card_.progress > i / 14.0 ? QColor(Qt::white) : dim);
            p.drawRoundedRect(QRectF(left + i * (w + gap), bottom - 4, w, 4), 2, 2);
        }
        bottom -= 10;
    } else if (card_.type == QLatin1String("exam")) {
        for (int i = 0; i < 10; ++i) {
            // The same rule over ten dots: the fixed 0.12 of progressFor lights two.
            p.setBrush(card_.progress > i / 10.0 ? QColor(Qt::white) : dim);
            p.drawEllipse(QPointF(left + 4 + i * 12, bottom - 3), 3, 3);
        }
        // A mock has no bar and reserves no height for one, since its ring below shows the
        // progress. Unknown types get the plain bar, as videos do.
        bottom -= 10;
    } else if (card_.type != QLatin1String("mockExam")) {
        const QRectF track(left, bottom - 3, right - left, 3);
        p.setBrush(dim);
        p.drawRoundedRect(track, 1.5, 1.5);
        p.setBrush(Qt::white);
        p.drawRoundedRect(QRectF(track.left(), track.top(), track.width() * qBound(0.04, card_.progress, 1.0), 3), 1.5, 1.5);
        bottom -= 9;
    }
    // The badge (or the mock's ring) beside the position label.
    const QRectF badge(left, bottom - 24, 24, 24);
    if (card_.type == QLatin1String("mockExam")) {
        const QRectF ring(left, bottom - 28, 28, 28);
        p.setBrush(Qt::NoBrush);
        p.setPen(QPen(dim, 2.5));
        // The inset of 2 px leaves room for half of the 2.5 px pen, so the stroke stays inside the
        // ring's square.
        p.drawEllipse(ring.adjusted(2, 2, -2, -2));
        p.setPen(QPen(Qt::white, 2.5, Qt::SolidLine, Qt::RoundCap));
        // Qt counts arcs in sixteenths of a degree: 90 * 16 starts at twelve o'clock and a
        // negative span runs clockwise. A progress of 0.25 gives -1440, a quarter turn; the floor
        // of 0.05 keeps a short arc visible.
        p.drawArc(ring.adjusted(2, 2, -2, -2), 90 * 16, -int(360 * 16 * qBound(0.05, card_.progress, 1.0)));
        KitIcon::paint(p, ring, QStringLiteral("timer"), Qt::white, 14);
    } else {
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(255, 255, 255, 56));
        p.drawEllipse(badge);
        const QString icon = card_.type == QLatin1String("pdf") ? QStringLiteral("menu_book")
                             : card_.type == QLatin1String("exam") ? QStringLiteral("check") : QStringLiteral("play_arrow");
        KitIcon::paint(p, badge, icon, Qt::white, 15);
    }
    const TextStyle label = sheet_parts::weighted(AppTokens::caption(this), 700);
    p.setFont(label.font);
    p.setPen(Qt::white);
    const QFontMetricsF lm(label.font);
    // Starts 32 px in, which clears both the 24 px badge and the 28 px ring.
    const QRectF labelBox(left + 32, bottom - 26, right - left - 32, 26);
    p.drawText(labelBox, Qt::AlignLeft | Qt::AlignVCenter, lm.elidedText(card_.position, Qt::ElideRight, labelBox.width()));
    // The breadcrumb above: the last part alone at the right in white, the rest in 70 % white.
    if (card_.crumbs.size() >= 2) {
        const TextStyle crumb = sheet_parts::weighted(AppTokens::caption(this), 600);
        p.setFont(crumb.font);
        const QFontMetricsF fm(crumb.font);
        const double top = bottom - 26 - fm.height() - 4;
        const double width = right - left;
        // The leading parts get a third of the width, less 12 px for the chevron, and the last
        // part two thirds. At 264 px that is 76 px, the chevron, then 176 px from x = 88, each
        // text elided in its own share.
        const QRectF head(left, top, width / 3 - 12, fm.height());
        const QRectF last(left + width / 3, top, width * 2 / 3, fm.height());
        p.setPen(QColor(255, 255, 255, 179));
        p.drawText(head, Qt::AlignLeft | Qt::AlignVCenter, fm.elidedText(card_.crumbs.mid(0, card_.crumbs.size() - 1).join(QStringLiteral(" \u203A ")), Qt::ElideRight, head.width()));
        KitIcon::paint(p, QRectF(head.right(), top, 12, fm.height()), QStringLiteral("chevron_right"), QColor(255, 255, 255, 179), 12);
        p.setPen(Qt::white);
        p.drawText(last, Qt::AlignLeft | Qt::AlignVCenter, fm.elidedText(card_.crumbs.last(), Qt::ElideRight, last.width()));
    }
}

// The card's action sheet: a handle, the card's header, a divider and the actions; it closes
// with the chosen action's key ("complete" or "remove").
class UpNextActionSheet : public QWidget {
public:
    UpNextActionSheet(const ContinueCard& card, bool offersComplete, QWidget* parent = nullptr) : QWidget(parent) {
        setObjectName(QStringLiteral("upNextActionSheet"));
        auto* col = new QVBoxLayout(this);
        col->setContentsMargins(Space::s8, Space::s8, Space::s8, Space::s16);
        col->setSpacing(Space::s8);
        auto* handle = new QWidget(this);
        handle->setFixedSize(40, 4);
        handle->setObjectName(QStringLiteral("upNextSheetHandle"));
        handle->setStyleSheet(QStringLiteral("background: %1; border-radius: 2px;").arg(AppTokens::border(this).name()));
        col->addWidget(handle, 0, Qt::AlignHCenter);
        auto* head = new QHBoxLayout;
        head->setContentsMargins(Space::s12, Space::s4, Space::s12, Space::s4);
        head->setSpacing(Space::s12);
        // Taken once and copied into the lambdas below, so they hold no reference to the card,
        // which is only borrowed for the constructor.
        const QColor accent = accentFor(card.type, this);
        head->addWidget(new sheet_parts::IconBadge(card.icon, [accent](const QObject*) { return accent; },
                                                   [accent](const QObject*) { return kit_color::at(accent, 0.14); }, 40, 22, 10, this));
        auto* texts = new QVBoxLayout;
        texts->setSpacing(2);
        auto* title = sheet_parts::text(card.title, [](const QObject* c) { return sheet_parts::weighted(AppTokens::body(c), 700); }, this);
        title->setSingleLine();
        texts->addWidget(title);
        texts->addWidget(sheet_parts::text(card.kindLabel, [accent](const QObject* c) { return sheet_parts::weighted(AppTokens::overline(c).withColor(accent), 800); }, this));
        head->addLayout(texts, 1);
        col->addLayout(head);
        col->addWidget(new BorderLine(this));
        // The caller decides whether completing makes sense for this card; the sheet only leaves
        // the tile out.
        if (offersComplete)
            col->addWidget(new SheetTile(QStringLiteral("check_circle"), QStringLiteral("Mark as completed"),
                                         QStringLiteral("Removes from Continue learning and marks this ") + card.type + QStringLiteral(" as completed across the app."),
                                         false, [this] { kit_host::close(this, QStringLiteral("complete")); }, this));
        // The closing keys are compared as plain text in showActions, so a renamed key or a new
        // action needs a matching change there.
        col->addWidget(new SheetTile(QStringLiteral("remove_circle"), QStringLiteral("Remove from Continue learning"),
                                     QStringLiteral("Hide this from the home strip without changing your progress."), true,
                                     [this] { kit_host::close(this, QStringLiteral("remove")); }, this));
    }
};

}  // namespace up_next_views
}  // namespace

using namespace up_next_views;

UpNextStrip::UpNextStrip(Actions actions, QWidget* parent) : QWidget(parent), actions_(std::move(actions)) {
    setObjectName(QStringLiteral("UpNextStrip"));
    setAccessibleName(QStringLiteral("Continue learning"));
    auto* col = new QVBoxLayout(this);
    col->setContentsMargins(0, 0, 0, 0);
    spinnerArea_ = new QWidget(this);
    auto* centre = new QVBoxLayout(spinnerArea_);
    centre->addWidget(new KitSpinner(28, 3, &AppTokens::accent, spinnerArea_), 0, Qt::AlignCenter);
    col->addWidget(spinnerArea_);
    auto* area = new QScrollArea(this);
    area->setFrameShape(QFrame::NoFrame);
    // Lets the scroll area size strip_ by its layout, so the content follows when cards are added
    // or grow.
    area->setWidgetResizable(true);
    area->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    area->viewport()->setAutoFillBackground(false);
    // The horizontal bar is given no height instead of being switched off; the area can still
    // scroll sideways.
    area->setStyleSheet(QStringLiteral("QScrollArea, QScrollArea > QWidget > QWidget { background: transparent; } QScrollBar:horizontal { height: 0px; }"));
    strip_ = new QWidget(area);
    row_ = new QHBoxLayout(strip_);
    row_->setContentsMargins(Space::s20, 0, Space::s20, 0);
    row_->setSpacing(Space::s12);
    area->setWidget(strip_);
    scroll_ = area;
    col->addWidget(area);
    fitHeight();
    // Starts hidden with no cards. This needs the row, the scroll area and the spinner area, so it
    // comes after all three are built.
    setCards(false, {});
}

// The row is as tall as its cards at the text size in force.
void UpNextStrip::fitHeight() {
    spinnerArea_->setFixedHeight(stripHeight(this));
    // Runs whenever the scale may have changed. The scroll area gets a little more height than the
    // cards themselves.
    scroll_->setFixedHeight(stripHeight(this) + Space::s8);
}

void UpNextStrip::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    if (event->type() == QEvent::StyleChange || event->type() == QEvent::FontChange) fitHeight();
}

void UpNextStrip::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // Measured again at each show, so the height fits the scale of that moment even if no style or
    // font event reached the strip while it was hidden.
    fitHeight();
}

void UpNextStrip::setCards(bool loading, const QList<ContinueCard>& cards) {
    // The spinner is only for a load with nothing to show yet; during a reload that still has
    // cards, the cards stay on screen.
    spinning_ = loading && cards.isEmpty();
    cards_ = cards;
    // The old views and the trailing stretch go before new ones are added, or each call would
    // append a second set.
    clearLayout(row_);
    for (int i = 0; i < cards_.size(); ++i) {
        const ContinueCard& card = cards_[i];
        // The open callback holds its own copy of the card, while the actions callback holds only
        // the index. That index fits cards_ because the views are rebuilt each time the list is
        // replaced.
        row_->addWidget(new UpNextCardView(card, [this, card] {
            // A point of this device opens by its own kind; every row opens as a row, even one a
            // point of this device matched.
            if (card.isVirtual && card.resume) {
                if (actions_.openResume) actions_.openResume(*card.resume);
            } else if (card.item && actions_.openItem) {
                actions_.openItem(*card.item);
            }
        }, [this, i] { showActions(i); }, strip_));
    }
    // Takes up the spare width, so that a few cards stay at the left.
    row_->addStretch(1);
    fitHeight();
    spinnerArea_->setVisible(spinning_);
    // Nothing to continue: the strip takes no space.
    scroll_->setVisible(!spinning_ && !cards_.isEmpty());
    setVisible(spinning_ || !cards_.isEmpty());
}

void UpNextStrip::showActions(int index) {
    // Guards against an index that no longer lies in the list.
    if (index < 0 || index >= cards_.size()) return;
    // A copy, because setCards may replace the list while the sheet is open, and the choice must
    // still apply to the card it was made for.
    const ContinueCard card = cards_[index];
    // Completing is offered only for a history row of a video or note, and only if the owner
    // supplied a handler; a device point has no row to mark.
    const bool complete = !card.isVirtual && (card.type == QLatin1String("video") || card.type == QLatin1String("pdf")) && actions_.markComplete;
    // The lambda captures nothing and takes its data as parameters. A coroutine keeps copies of
    // its parameters, but captures would live in the temporary lambda and be gone once it resumed
    // after the sheet closed.
    startTask(QStringLiteral("up next actions"), [](QPointer<UpNextStrip> self, ContinueCard card, bool complete) -> QCoro::Task<void> {
        auto shown = kit_host::showSheet(self, new UpNextActionSheet(card, complete));
        const QVariant chosen = co_await std::move(shown);
        // The strip may have been destroyed while the sheet was open, so the pointer is tested
        // before any member is used.
        if (!self) co_return;
        // Any other result, such as an empty one, matches neither key and changes nothing.
        if (chosen.toString() == QLatin1String("complete")) {
            if (card.item && self->actions_.markComplete) self->actions_.markComplete(*card.item);
        } else if (chosen.toString() == QLatin1String("remove")) {
            // A device point is removed as a resume point. A row is removed as a row even if a
            // point was matched to it, and that point is not passed on.
            if (card.isVirtual && card.resume) {
                if (self->actions_.removeResume) self->actions_.removeResume(*card.resume);
            } else if (card.item && self->actions_.remove) {
                self->actions_.remove(*card.item);
            }
        }
    }(this, card, complete));
}
