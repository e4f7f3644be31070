/*
 * Builds the glance card of a mock from a paper and its attempt list, all within the constructor:
 * a head row, and below it a body that starts hidden. buildBody makes the body once and leaves out
 * each block the paper has no data for. From then on the state kept here is expanded_, which
 * toggle flips and passes on to the head, the chevron and the body. Colours are handed around as
 * functions that take a widget rather than as QColor values, so the paint methods look them up
 * again on each paint.
 */
#include "app/modules/mock_catalogue/view/exam_header_section.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>

#include "app/helpers/app_tokens.h"
#include "app/helpers/clock.h"
#include "app/helpers/spacing.h"
#include "app/modules/mock_catalogue/store/exam_header_content.h"
#include "app/modules/mock_catalogue/store/exam_live_status.h"
#include "app/modules/mock_catalogue/store/mock_time_text.h"
#include "app/widgets/chip_flow_layout.h"
#include "app/modules/mock_catalogue/view/live_indicator.h"
#include "app/modules/mock_catalogue/view/mock_tone_colors.h"
#include "app/modules/mock_catalogue/view/mock_view_parts.h"
#include "app/widgets/kit_color.h"
#include "app/widgets/kit_icon.h"
#include "app/widgets/kit_text.h"
#include "app/widgets/rounded_box.h"

namespace {
namespace exam_header_view {

using ColorFor = QColor (*)(const QObject*);

// An icon and a one-line text in a colour, over the colour at 10 % with an outline at 28 %.
class TintChip : public QWidget {
public:
    // `color` is a plain function pointer, which lets the icon, the text and paintEvent share one
    // source. It is stored for painting and called there, so no colour is fixed when the chip is
    // made. It must not be null.
    TintChip(const QString& icon, const QString& text, ColorFor color, QWidget* parent) : QWidget(parent), color_(color) {
        setObjectName(QStringLiteral("headerChip"));
        setAccessibleName(text);
        setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
        auto* row = new QHBoxLayout(this);
        row->setContentsMargins(Space::s8, Space::s4, Space::s8, Space::s4);
        row->setSpacing(Space::s4);
        row->addWidget(new KitIconView(icon, 13, color, this), 0, Qt::AlignVCenter);
        auto* label = new KitText(text, [color](const QObject* c) { return AppTokens::caption(c).withColor(color(c)); }, this);
        label->setSingleLine();
        // Caps the text at 200 pixels, so a long topic or book name can't widen the chip without
        // limit.
        label->setMaximumWidth(200);
        row->addWidget(label);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const QColor c = color_(this);
        p.setPen(QPen(kit_color::at(c, 0.28), 1));
        p.setBrush(kit_color::at(c, 0.10));
        // A 1-pixel pen is centred on the path, so half of it would fall outside the widget and be
        // cut off. Moving each edge in by half a pixel keeps the whole line inside: a chip 100
        // wide is outlined from 0.5 to 99.5.
        p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 8, 8);
    }

private:
    ColorFor color_;
};

// One section: its short name on an 18 × 18 accent badge, then its question count, a dot and
// its time, in a plain outlined chip.
class SectionChipView : public QWidget {
public:
    // Takes texts that are ready to show and does no formatting of its own beyond the accessible
    // name. The left margin is smaller than the right one because the badge, not text, sits at
    // that end.
    SectionChipView(const exam_header::SectionChip& chip, QWidget* parent) : QWidget(parent) {
        setObjectName(QStringLiteral("sectionChip"));
        // The three texts go into one arg call, which fills all places in a single pass, so a
        // percent sign in a badge can't be taken for a placeholder. Badge "A", count "50" and
        // duration "45 min" give "Section A: 50 · 45 min".
        setAccessibleName(QStringLiteral("Section %1: %2 · %3").arg(chip.badge, chip.count, chip.duration));
        setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
        auto* row = new QHBoxLayout(this);
        row->setContentsMargins(Space::s4, Space::s4, Space::s8, Space::s4);
        row->setSpacing(Space::s6);
        // 38 of 255 is an opacity of about 15 %, enough to tint the badge while the letter on it
        // keeps the full accent.
        auto* badge = new RoundedBox([](const QObject* c) { return kit_color::at(AppTokens::accent(c), 38.0 / 255.0); },
                                     [](const QObject*) { return QColor(Qt::transparent); }, 5, this);
        badge->setObjectName(QStringLiteral("sectionBadge"));
        badge->setFixedSize(18, 18);
        auto* letter = new KitText(chip.badge, [](const QObject* c) {
            TextStyle style = AppTokens::caption(c).withColor(AppTokens::accent(c));
            style.font.setWeight(QFont::Bold);
            return style;
        },
                                   badge);
        letter->setObjectName(QStringLiteral("sectionBadgeText"));
        letter->setAlignment(Qt::AlignCenter);
        letter->setSingleLine();
        auto* inBadge = new QHBoxLayout(badge);
        inBadge->setContentsMargins(0, 0, 0, 0);
        inBadge->addWidget(letter, 0, Qt::AlignCenter);
        row->addWidget(badge, 0, Qt::AlignVCenter);
        // The dot is a text of its own, so it gets the same style and the same row spacing on both
        // sides as the count and the time.
        for (const QString& part : {chip.count, QStringLiteral("·"), chip.duration}) {
            auto* text = new KitText(part, [](const QObject* c) { return AppTokens::caption(c).withColor(AppTokens::ink2(c)); }, this);
            text->setObjectName(QStringLiteral("sectionChipText"));
            text->setSingleLine();
            row->addWidget(text, 0, Qt::AlignVCenter);
        }
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(QPen(AppTokens::border(this), 1));
        p.setBrush(AppTokens::surface(this));
        p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 8, 8);
    }
};

// Maps a chip's kind to its icon name. A kind without a case falls through to the return below the
// switch and gets "label", the icon subjects use.
QString chipIcon(exam_header::Chip::Kind kind) {
    using K = exam_header::Chip::Kind;
    switch (kind) {
    case K::examType: return QStringLiteral("category");
    case K::difficulty: return QStringLiteral("speed");
    case K::targetYear: return QStringLiteral("calendar_today");
    case K::book: return QStringLiteral("menu_book");
    case K::subject: return QStringLiteral("label");
    case K::topic: return QStringLiteral("sell");
    }
    return QStringLiteral("label");
}

// A tone set on the chip wins over its kind. Without one, a book is drawn in ink2 and the other
// kinds in muted.
ColorFor chipColor(const exam_header::Chip& chip) {
    if (chip.tone) return mock_view_parts::tokenOf(*chip.tone);
    return chip.kind == exam_header::Chip::Kind::book ? &AppTokens::ink2 : &AppTokens::muted;
}

// Lays `widgets` out in wrapping rows.
QWidget* flow(const QList<QWidget*>& widgets, int gap, QWidget* parent, const char* name) {
    // The host takes over the chips: each is given the host as parent, whatever parent it was made
    // with, and so is deleted along with it. `name` becomes the object name and is read as
    // Latin-1.
    auto* host = new QWidget(parent);
    host->setObjectName(QLatin1String(name));
    auto* layout = new ChipFlowLayout(host, gap);
    for (QWidget* w : widgets) {
        w->setParent(host);
        layout->addWidget(w);
    }
    return host;
}

}  // namespace exam_header_view
}  // namespace

using namespace exam_header_view;

// The head comes first and the body second, as toggle needs both. `paper` and `attempts` are read
// here and in buildBody to fill the widgets, and the card keeps no member for either.
ExamHeaderSection::ExamHeaderSection(const TestExamPaperListModel& paper, const ExamAttemptsModel& attempts, std::function<void()> onRanking,
                                     QWidget* parent)
    : QWidget(parent) {
    setObjectName(QStringLiteral("examHeader"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(Space::s8, Space::s8, Space::s8, Space::s8);
    column->setSpacing(0);

    head_ = new TappableRow(QStringLiteral("Exam at a glance"), [this] { toggle(); }, this);
    head_->setObjectName(QStringLiteral("examHeaderHead"));
    head_->setCheckable(true);
    auto* headRow = new QHBoxLayout(head_);
    headRow->setContentsMargins(Space::s8, Space::s8, Space::s8, Space::s8);
    headRow->setSpacing(Space::s12);
    headRow->addWidget(new KitIconView(QStringLiteral("assignment"), 22, &AppTokens::accent, head_), 0, Qt::AlignTop);
    auto* texts = new QVBoxLayout;
    texts->setSpacing(Space::s4);
    auto* first = new QHBoxLayout;
    first->setSpacing(Space::s8);
    first->addWidget(new KitText(QStringLiteral("EXAM AT A GLANCE"), [](const QObject* c) { return AppTokens::overline(c).withColor(AppTokens::muted(c)); },
                                 head_));
    // The status is worked out once, against the clock at the moment the card is made. The
    // indicator also gets the parsed start and end, each of which is empty when its text can't be
    // read.
    const ExamLiveStatus status = ExamLiveStatus::of(attempts.fromtime, attempts.totime, Clock::now());
    live_ = new LiveIndicator(status, mock_time_text::parseAttemptTime(attempts.fromtime), mock_time_text::parseAttemptTime(attempts.totime), head_);
    first->addWidget(live_);
    first->addStretch();
    texts->addLayout(first);
    auto* summary = new KitText(exam_header::compactSummary(paper), &AppTokens::titleSm, head_);
    summary->setObjectName(QStringLiteral("examSummary"));
    summary->setSingleLine();
    texts->addWidget(summary);
    headRow->addLayout(texts, 1);
    chevron_ = new KitIconView(QStringLiteral("expand_more"), 22, &AppTokens::muted, head_);
    chevron_->setObjectName(QStringLiteral("examHeaderChevron"));
    headRow->addWidget(chevron_, 0, Qt::AlignVCenter);
    column->addWidget(head_);

    body_ = buildBody(paper, attempts, std::move(onRanking));
    // Matches expanded_, which starts false. If the body began visible, the first tap would set
    // expanded_ to true and seem to do nothing.
    body_->hide();
    column->addWidget(body_);
}

QWidget* ExamHeaderSection::head() const { return head_; }

// Fills the column from top to bottom. The gap above a block is added inside that block's own
// condition for chips, sections, declaration and ranking, so a missing block leaves no hole.
QWidget* ExamHeaderSection::buildBody(const TestExamPaperListModel& paper, const ExamAttemptsModel& attempts, std::function<void()> onRanking) {
    auto* body = new QWidget(this);
    body->setObjectName(QStringLiteral("examHeaderBody"));
    auto* column = new QVBoxLayout(body);
    column->setContentsMargins(Space::s8, 0, Space::s8, Space::s8);
    column->setSpacing(0);
    if (paper.hasMetadataChips()) {
        QList<QWidget*> chips;
        for (const auto& chip : exam_header::metadataChips(paper)) chips << new TintChip(chipIcon(chip.kind), chip.text, chipColor(chip), body);
        // The paper can report metadata and still yield no chips, so the list itself is tested
        // before a gap and an empty host are added.
        if (!chips.isEmpty()) {
            column->addSpacing(Space::s12);
            column->addWidget(flow(chips, Space::s6, body, "headerChips"));
        }
    }
    // The order matters: sectiondata is optional and is dereferenced only after it is known to be
    // set. A paper marked as sectioned but without sections shows no block.
    if (paper.isSectioned() && paper.sectiondata && !paper.sectiondata->isEmpty()) {
        QList<QWidget*> chips;
        for (const auto& s : exam_header::sectionChips(*paper.sectiondata)) chips << new SectionChipView(s, body);
        column->addSpacing(Space::s12);
        column->addWidget(flow(chips, Space::s6, body, "headerSections"));
    }
    const QList<exam_header::MarkingPill> marking = exam_header::markingPills(paper);
    column->addSpacing(Space::s8);
    if (!marking.isEmpty()) {
        auto* row = new QHBoxLayout;
        row->setSpacing(Space::s8);
        for (const auto& pill : marking) {
            QWidget* w = mock_view_parts::tonePill(pill.text, pill.tone, body);
            w->setObjectName(QStringLiteral("markingPill"));
            row->addWidget(w);
        }
        // Takes up the spare width, so the pills stay at the left at their own size.
        row->addStretch();
        column->addLayout(row);
    }
    // The time is taken from the attempt list here, while the flag comes from the paper. If the
    // text is empty or can't be parsed, the whole line is left out, gap included.
    if (paper.isDeclaration.value_or(false) && !attempts.declarationTime.isEmpty()) {
        if (const auto at = mock_time_text::parseAttemptTime(attempts.declarationTime)) {
            column->addSpacing(Space::s8);
            auto* row = new QHBoxLayout;
            row->setSpacing(Space::s6);
            row->addWidget(new KitIconView(QStringLiteral("flag"), 14, &AppTokens::muted, body));
            auto* line = new KitText(QStringLiteral("Result declaration: ") + mock_time_text::glance(*at), &AppTokens::caption, body);
            line->setObjectName(QStringLiteral("declarationLine"));
            row->addWidget(line, 1);
            column->addLayout(row);
        }
    }
    if (paper.isAttempt.value_or(false)) {
        // While a result declaration applies, the ranking row stays visible but is drawn in muted
        // and gets an empty function in place of onRanking.
        const bool inert = paper.isDeclaration.value_or(false);
        column->addSpacing(Space::s12);
        // onRanking is moved from only when the row is active, and nothing below uses it again.
        auto* rank = new TappableRow(QStringLiteral("View Ranking & Leaderboard"), inert ? std::function<void()>() : std::move(onRanking), body);
        rank->setObjectName(QStringLiteral("rankingRow"));
        auto* row = new QHBoxLayout(rank);
        row->setContentsMargins(Space::s8, Space::s8, Space::s8, Space::s8);
        row->setSpacing(Space::s8);
        const ColorFor tone = inert ? &AppTokens::muted : &AppTokens::accent;
        row->addWidget(new KitIconView(QStringLiteral("emoji_events"), 18, tone, rank));
        row->addWidget(new KitText(QStringLiteral("View Ranking & Leaderboard"), [tone](const QObject* c) { return AppTokens::titleSm(c).withColor(tone(c)); },
                                   rank),
                       1);
        row->addWidget(new KitIconView(QStringLiteral("arrow_forward"), 18, tone, rank));
        column->addWidget(rank);
    }
    return body;
}

// expanded_ is flipped first because the three calls after it read the new value. The chevron and
// the body are both given 200 as duration, so they move together; change the two as a pair.
void ExamHeaderSection::toggle() {
    expanded_ = !expanded_;
    head_->setChecked(expanded_);
    // Half a turn: the chevron points up while the body is open.
    chevron_->turnTo(expanded_ ? 180 : 0, 200);
    mock_view_parts::reveal(body_, expanded_, 200);
}

// Draws just the card's own background and outline; the children paint themselves on top. The
// half-pixel inset serves the outline as it does in the chips.
void ExamHeaderSection::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(AppTokens::border(this), 1));
    p.setBrush(AppTokens::surface(this));
    p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 16, 16);
}
