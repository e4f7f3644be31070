/*
 * Draws and assembles the widgets shown before a timed test starts: the two mode cards, the paused
 * banner, section cards, marking pills, status key rows, the agreement row and the resume prompt.
 * The parts report what the student did and leave the outcome to their owner: cards and the
 * agreement row run a callback, and the prompt emits a signal that its coroutine turns into a
 * dialog result. Boxes and share bars come from a few private painted widgets, so tints and
 * corners stay alike. Colours are fetched while painting or through style functions instead of
 * being stored. Much of the content is painted over fixed margins, so paint coordinates and layout
 * margins have to change together.
 */
#include "app/modules/timed_exam/view/test_instruction_views.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QResizeEvent>
#include <QVariantAnimation>
#include <QVBoxLayout>

#include "app/helpers/app_tokens.h"
#include "app/helpers/spacing.h"
#include "app/widgets/column_sides.h"
#include "app/widgets/attempt/section_plan.h"
#include "app/widgets/kit_color.h"
#include "app/widgets/kit_icon.h"
#include "app/widgets/kit_host.h"
#include "app/widgets/kit_text.h"
#include "app/widgets/sheet_parts.h"
#include "app/widgets/smart_asset_image.h"
#include "app/widgets/styled_text.h"

namespace {
namespace test_instruction_parts {

// The style is passed as a function that looks up the ink colour for the widget it is given. The
// size is captured by value, so the function stays valid after this call has returned.
KitText* boldText(const QString& text, QWidget* parent, double size = 15) {
    return new KitText(text, [size](const QObject* c) { return AppTokens::base(c, 700, size, AppTokens::ink(c)); }, parent);
}
// A rounded box painted from tokens read at paint time, so a theme switch repaints it right.
class TintBox : public QWidget {
public:
    using ColorFor = QColor (*)(const QObject*);
    // A null tone selects the plain card look, surface fill with the border colour, and the fill
    // opacity is then ignored, which is why such callers pass 0. With a tone, the fill uses the
    // given opacity and the outline the same tone at 0.45.
    TintBox(ColorFor tone, double fillOpacity, QWidget* parent, double radius = 14)
        : QWidget(parent), tone_(tone), fill_(fillOpacity), radius_(radius) {}

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const QColor tone = tone_ ? tone_(this) : AppTokens::border(this);
        p.setPen(QPen(tone_ ? kit_color::at(tone, 0.45) : tone, 1));
        p.setBrush(tone_ ? kit_color::at(tone, fill_) : AppTokens::surface(this));
        // The 1-pixel pen is centred on the path, so the half-pixel inset keeps the whole stroke
        // inside the widget; without it the outer half would be clipped.
        p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), radius_, radius_);
    }

private:
    // A plain function pointer, so a token function or a lambda without captures fits, but a
    // lambda that captures something does not compile.
    ColorFor tone_;
    double fill_;
    double radius_;
};

// A thin rounded bar filled to `share`.
class ShareBar : public QWidget {
public:
    // The height is fixed at 6 so that the corner radius of 3 gives fully round ends; the width is
    // left to the layout. The tone is called without a null check, so unlike in TintBox it must be
    // given.
    ShareBar(double share, QColor (*tone)(const QObject*), QWidget* parent) : QWidget(parent), share_(share), tone_(tone) { setFixedHeight(6); }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(kit_color::at(tone_(this), 0.2));
        p.drawRoundedRect(rect(), 3, 3);
        p.setBrush(tone_(this));
        // The share is clamped here, so callers may pass a raw ratio: on a bar 200 pixels wide,
        // 0.25 fills 50 pixels, 1.3 fills all 200 and a negative share fills nothing. It is drawn
        // after the pale track, which would otherwise cover it.
        p.drawRoundedRect(QRectF(0, 0, width() * std::clamp(share_, 0.0, 1.0), height()), 3, 3);
    }

private:
    double share_;
    QColor (*tone_)(const QObject*);
};

// On a desktop-wide window the bar's controls keep to the page's column above it (the owner's
// layout, set later, keeps its own sides below that width); its surface still runs from edge to
// edge.
class BottomBar : public QWidget {
public:
    explicit BottomBar(QWidget* parent) : QWidget(parent) { ColumnSides::keep(this, 0); }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.fillRect(rect(), AppTokens::surface(this));
        // A soft shadow: the border colour fading over the top few pixels.
        for (int i = 0; i < 4; ++i) p.fillRect(QRect(0, i, width(), 1), kit_color::at(AppTokens::border(this), 1.0 - i * 0.25));
    }
};

// The stand-in of a status-key row without a picture: a plain circle outline.
class StatusKeyCircle : public QWidget {
public:
    explicit StatusKeyCircle(QWidget* parent) : QWidget(parent) { setFixedSize(28, 28); }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(QPen(AppTokens::borderStrong(this), 1.5));
        p.setBrush(Qt::NoBrush);
        // Half of the 1.5-pixel pen lies outside the path, so an inset of 1 keeps the circle from
        // being cut at the widget's edges.
        p.drawEllipse(QRectF(rect()).adjusted(1, 1, -1, -1));
    }
};

}  // namespace test_instruction_parts
}  // namespace

using namespace test_instruction_parts;

// ---- mode cards ----------------------------------------------------------------------------------

ModeOptionCard::ModeOptionCard(Props props, QWidget* parent) : Tappable(parent), props_(std::move(props)) {
    setFocusPolicy(Qt::StrongFocus);
    // The selection is otherwise only painted, so the accessible name has to say it. It is
    // composed once, from the props the card was built with.
    setAccessibleName(props_.title + (props_.selected ? QStringLiteral(", selected") : QStringLiteral(", not selected")));
    setAccessibleDescription(props_.description);
    auto* row = new QHBoxLayout(this);
    // The side margins reserve room for what paintEvent draws by hand: the icon box spans x 14 to
    // 54, leaving 14 pixels before the text at 68, and the radio circle starts 36 pixels from the
    // right edge, leaving 12. Moving either one means changing these margins too.
    row->setContentsMargins(68, 14, 48, 14);
    auto* column = new QVBoxLayout;
    column->setSpacing(4);
    column->addWidget(boldText(props_.title, this));
    column->addWidget(styledText(props_.description, &AppTokens::body, this));
    if (!props_.chips.isEmpty()) {
        auto* chipRow = new QHBoxLayout;
        chipRow->setSpacing(Space::s8);
        for (const QString& chip : props_.chips) {
            auto* box = new TintBox(nullptr, 0, this, 10);
            auto* inner = new QHBoxLayout(box);
            inner->setContentsMargins(10, 3, 10, 3);
            inner->addWidget(new KitText(chip, [](const QObject* c) { return AppTokens::base(c, 600, 12, AppTokens::ink2(c)); }, box));
            chipRow->addWidget(box);
        }
        // The stretch takes up the spare width, so the chips keep their own size at the left.
        chipRow->addStretch(1);
        column->addSpacing(4);
        column->addLayout(chipRow);
    }
    row->addLayout(column, 1);
    // Presses on the texts and chips must reach the card itself, or only its bare areas would
    // respond. The search is recursive and covers the texts inside the chips, but it finds just
    // the widgets that exist by now, so it has to stay after the last one is added.
    for (QWidget* w : findChildren<QWidget*>()) w->setAttribute(Qt::WA_TransparentForMouseEvents);
}

void ModeOptionCard::tap() {
    // The tap is only reported; the selected flag is not touched here. Showing the new choice
    // takes a card built with the other value. A card without a callback ignores the tap.
    if (props_.onTap) props_.onTap();
}

void ModeOptionCard::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF box = QRectF(rect()).adjusted(1, 1, -1, -1);
    const QColor accent = AppTokens::accent(this);
    p.setPen(props_.selected ? QPen(accent, 1.5) : QPen(AppTokens::border(this), 1));
    // Selection wins over hover: a selected card keeps its accent tint under the pointer, and the
    // hover surface shows on the other card alone.
    p.setBrush(props_.selected ? kit_color::at(accent, 0.08) : (hovered() ? AppTokens::surface2(this) : AppTokens::surface(this)));
    p.drawRoundedRect(box, 14, 14);
    const QRectF iconBox(14, 14, 40, 40);
    p.setPen(Qt::NoPen);
    p.setBrush(kit_color::at(accent, 0.14));
    p.drawRoundedRect(iconBox, 10, 10);
    KitIcon::paint(p, iconBox, props_.icon, accent, 22);
    const QRectF radio(width() - 36, 22, 20, 20);
    p.setPen(QPen(props_.selected ? accent : AppTokens::borderStrong(this), 1.5));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(radio.adjusted(1, 1, -1, -1));
    if (props_.selected) {
        p.setPen(Qt::NoPen);
        p.setBrush(accent);
        // The outline is inset by 1 and the dot by 5, so a 10-pixel dot sits centred in the
        // 20-pixel circle.
        p.drawEllipse(radio.adjusted(5, 5, -5, -5));
    }
    // Inside the border, apart from it: on the edge the ring would pass for "selected".
    paintInnerFocusRing(p, box, 14, 4);
}

// Builds both cards from a single flag and its negation, so exactly one of them reads as selected.
// A tap passes true to the callback for section-wise and false for normal mode. Each card holds
// its own copy of the callback, so it does not depend on this call's argument staying alive. The
// picker belongs to the given parent.
QWidget* createModePicker(qint64 totalSeconds, int questionCount, bool sectionWise, std::function<void(bool)> choose, QWidget* parent) {
    auto* picker = new QWidget(parent);
    picker->setObjectName(QStringLiteral("ExamModePicker"));
    auto* column = new QVBoxLayout(picker);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(10);
    column->addWidget(new KitText(QStringLiteral("EXAM MODE"), [](const QObject* c) {
        TextStyle s = AppTokens::overline(c);
        s.color = AppTokens::muted(c);
        return s;
    }, picker));
    // Only the chips of the normal card are taken from here.
    const test_start_rules::ModeChips chips = test_start_rules::modeChips(totalSeconds, questionCount);
    // The section-wise card tells the split the section screens will then run (questions shared
    // with the first sections taking one more, times in proportion), not "~" a third of the
    // paper and a third of its time: those figures would disagree with the section screens
    // whenever the paper does not divide into three equal parts.
    const SectionSplitFacts split = sectionSplitFacts(int(totalSeconds), questionCount);
    // The props are filled by position: selected, icon, title, description, chips, tap handler.
    // Reordering the fields of the struct would mix up both cards.
    column->addWidget(new ModeOptionCard({!sectionWise, QStringLiteral("timer"), QStringLiteral("Normal mode"),
                                          QStringLiteral("One timer for the full exam. Move freely between any question."), chips.normal,
                                          [choose] { choose(false); }},
                                         picker));
    column->addWidget(new ModeOptionCard({sectionWise, QStringLiteral("view_module"), QStringLiteral("Section-wise"),
                                          split.description, QStringList{split.questions, split.time}, [choose] { choose(true); }},
                                         picker));
    return picker;
}

// ---- paused banner -------------------------------------------------------------------------------

PausedBanner::PausedBanner(const test_start_rules::PausedSummary& summary, QWidget* parent) : QWidget(parent), summary_(summary) {
    setObjectName(QStringLiteral("PausedBanner"));
    setAccessibleName(QStringLiteral("Paused test found: ") + summary_.line);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(Space::s16, Space::s12, Space::s16, Space::s12);
    column->setSpacing(Space::s8);
    auto* head = new QHBoxLayout;
    head->setSpacing(Space::s8);
    head->addWidget(new KitIconView(QStringLiteral("pause_circle"), 22, &AppTokens::warning, this));
    head->addWidget(boldText(QStringLiteral("Paused test found"), this), 1);
    column->addLayout(head);
    column->addWidget(styledText(summary_.line, &AppTokens::body, this));
    // Without a progress value the banner has no bar at all, since an empty one would read as
    // nothing done. A known progress of 0 still gets its bar. The bar member is assigned only in
    // this branch.
    if (summary_.progress) {
        bar_ = new ShareBar(*summary_.progress, &AppTokens::warning, this);
        column->addWidget(bar_);
    }
    column->addWidget(mutedCaption(QStringLiteral("Tap Resume Test below to pick up exactly where you left off — your timer and answers are preserved."), this));
}

void PausedBanner::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QColor warning = AppTokens::warning(this);
    p.setPen(QPen(kit_color::at(warning, 0.45), 1));
    p.setBrush(kit_color::at(warning, 0.10));
    p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 14, 14);
}

// ---- sectioned layout parts ------------------------------------------------------------------------

QWidget* createSectionCard(const QString& icon, const QString& title, QWidget* content, QWidget* parent) {
    auto* card = new TintBox(nullptr, 0, parent);
    card->setAccessibleName(title);
    auto* column = new QVBoxLayout(card);
    column->setContentsMargins(Space::s16, Space::s16, Space::s16, Space::s16);
    column->setSpacing(Space::s12);
    auto* head = new QHBoxLayout;
    head->setSpacing(Space::s12);
    head->addWidget(new sheet_parts::IconBadge(icon, [](const QObject* c) { return AppTokens::accent(c); },
                                               [](const QObject* c) { return kit_color::at(AppTokens::accent(c), 0.14); }, 32, 18, 8, card));
    head->addWidget(boldText(title, card, 16), 1);
    column->addLayout(head);
    // The card takes over the content, whatever parent it had, and deletes it along with itself.
    // The pointer must not be null.
    content->setParent(card);
    column->addWidget(content);
    return card;
}

// One colour function drives the tint, the outline and the value text, so it must not be null: the
// text style calls it unchecked, while TintBox would fall back to the plain look.
QWidget* createMarkingPill(const QString& label, const QString& value, QColor (*colour)(const QObject*), QWidget* parent) {
    auto* pill = new TintBox(colour, 0.10, parent, 12);
    pill->setAccessibleName(label + QLatin1Char(' ') + value);
    auto* row = new QHBoxLayout(pill);
    row->setContentsMargins(Space::s12, 10, Space::s12, 10);
    row->setSpacing(6);
    // Equal stretches before and after the two texts keep the pair centred however wide the pill
    // becomes.
    row->addStretch(1);
    row->addWidget(new KitText(value, [colour](const QObject* c) { return AppTokens::base(c, 800, 16, colour(c)); }, pill));
    row->addWidget(new KitText(label, [](const QObject* c) { return AppTokens::base(c, 600, 13, AppTokens::ink2(c)); }, pill));
    row->addStretch(1);
    return pill;
}

QWidget* createSectionedModeBanner(QWidget* parent) {
    auto* banner = new TintBox(&AppTokens::accent, 0.08, parent);
    auto* row = new QHBoxLayout(banner);
    row->setContentsMargins(Space::s16, Space::s12, Space::s16, Space::s12);
    row->setSpacing(Space::s12);
    // Aligned to the top, so the icon stays beside the title when the explanation wraps over
    // several lines.
    row->addWidget(new KitIconView(QStringLiteral("view_agenda"), 22, &AppTokens::accent, banner), 0, Qt::AlignTop);
    auto* column = new QVBoxLayout;
    column->setSpacing(2);
    column->addWidget(boldText(QStringLiteral("Sectioned mode is enabled"), banner));
    column->addWidget(styledText(QStringLiteral("This test runs with per-section timers. Each section must be submitted before the next becomes available."), &AppTokens::body, banner));
    row->addLayout(column, 1);
    return banner;
}

QWidget* createBulletRow(const QString& text, QWidget* parent) {
    auto* line = new QWidget(parent);
    auto* row = new QHBoxLayout(line);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(10);
    auto* dot = new KitIconView(QStringLiteral("circle"), 8, &AppTokens::accent, line);
    // The dot's widget is taller than the dot and aligned to the top, which keeps it by the first
    // line of a bullet that wraps instead of centring it on the whole paragraph.
    dot->setFixedSize(8, 20);
    row->addWidget(dot, 0, Qt::AlignTop);
    row->addWidget(styledText(text, &AppTokens::body, line), 1);
    return line;
}

const QList<StatusKeyRow>& statusKeyRows() {
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid and callers need no copy.
    static const QList<StatusKeyRow> rows{
        {QStringLiteral("Attempted"), QStringLiteral("Answered and submitted for evaluation."), QStringLiteral("assets/image/21.svg")},
        {QStringLiteral("Marked for Review"), QStringLiteral("Marked for review but unanswered."), QStringLiteral("assets/image/23.svg")},
        {QStringLiteral("Attempted & Marked for Review"), QStringLiteral("Answered but marked for review."), QStringLiteral("assets/image/32.svg")},
        {QStringLiteral("Not Visited"), QStringLiteral("Not opened yet."), QStringLiteral("assets/image/5.svg")},
        {QStringLiteral("Skipped"), QStringLiteral("Opened but not answered."), QStringLiteral("assets/image/0.svg")},
    };
    return rows;
}

QWidget* createStatusRow(const StatusKeyRow& status, QWidget* parent) {
    auto* line = new QWidget(parent);
    line->setAccessibleName(status.title + QStringLiteral(": ") + status.subtitle);
    auto* row = new QHBoxLayout(line);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(Space::s12);
    QWidget* picture = nullptr;
    // An empty path gets the circle outline at the same 28 by 28 size, so the titles of all rows
    // line up. None of the rows listed above leaves its path empty.
    if (status.picture.isEmpty()) {
        picture = new StatusKeyCircle(line);
    } else {
        SmartAssetImage::Props look;
        look.assetPath = status.picture;
        look.width = 28;
        look.height = 28;
        picture = new SmartAssetImage(look, line);
        // The look sets the size of the picture; this pins the widget too, so the layout can
        // neither stretch nor squeeze it.
        picture->setFixedSize(28, 28);
    }
    // Both kinds of picture share this name, so a lookup by object name works whichever was built.
    picture->setObjectName(QStringLiteral("StatusKeyPicture"));
    row->addWidget(picture, 0, Qt::AlignTop);
    auto* column = new QVBoxLayout;
    column->setSpacing(2);
    column->addWidget(boldText(status.title, line, 14));
    // With no subtitle the caption is left out, so no blank line remains under the title.
    if (!status.subtitle.isEmpty()) column->addWidget(mutedCaption(status.subtitle, line));
    row->addLayout(column, 1);
    return line;
}

// The bar's class is private to this source file, so callers receive a plain widget and put their
// own layout on it.
QWidget* createBottomBar(QWidget* parent) { return new BottomBar(parent); }

// ---- agreement row -------------------------------------------------------------------------------

AgreeCheckRow::AgreeCheckRow(bool ticked, std::function<void(bool)> onChange, QWidget* parent)
    : Tappable(parent), ticked_(ticked), onChange_(std::move(onChange)), tick_(new QVariantAnimation(this)) {
    setFocusPolicy(Qt::StrongFocus);
    setObjectName(QStringLiteral("AgreeCheckRow"));
    setMinimumHeight(40);
    // The label is painted by hand, so no child widget tells the layout how much room it needs.
    // These minimums reserve space for the box, the gap and the text.
    setMinimumWidth(230);
    tick_->setDuration(150);
    // Start and end are set to the same value, so the row appears in its first state without
    // animating. The end value also serves as the record of the current target, which setTicked
    // compares against.
    tick_->setStartValue(ticked ? 1.0 : 0.0);
    tick_->setEndValue(ticked ? 1.0 : 0.0);
    connect(tick_, &QVariantAnimation::valueChanged, this, [this] { update(); });
    // The target already matches here, so no animation starts; the call sets the accessible name
    // for the first state.
    setTicked(ticked);
}

void AgreeCheckRow::setTicked(bool ticked) {
    const double target = ticked ? 1.0 : 0.0;
    // A fuzzy comparison is relative and does not work against zero, so both sides are shifted by
    // 1 and the values compared are 1 and 2. Setting the same state again leaves a running
    // animation undisturbed.
    if (!qFuzzyCompare(tick_->endValue().toDouble() + 1.0, target + 1.0)) {
        // The progress must be read before stopping, because tickProgress reports the end value
        // once the animation no longer runs and the tick would jump. Unticking at 0.6 on the way
        // to 1 eases from 0.6 back to 0, again over the full 150 ms.
        const double from = tickProgress();
        tick_->stop();
        tick_->setStartValue(from);
        tick_->setEndValue(target);
        tick_->start();
    }
    ticked_ = ticked;
    setAccessibleName(QStringLiteral("I have read the instructions") + (ticked ? QStringLiteral(", ticked") : QStringLiteral(", not ticked")));
    update();
}

// While the animation runs this is its present value; before the first start and after the finish
// it is the target, so the painted state at rest is exactly 0 or 1.
double AgreeCheckRow::tickProgress() const {
    return tick_->state() == QAbstractAnimation::Running ? tick_->currentValue().toDouble() : tick_->endValue().toDouble();
}

void AgreeCheckRow::tap() {
    // Asks for the opposite state without changing it: the tick moves when the owner calls
    // setTicked, so an owner that does not follow up leaves the row as it was.
    if (onChange_) onChange_(!ticked_);
}

void AgreeCheckRow::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF box(4, height() / 2.0 - 10, 20, 20);
    // The outline gives way to the accent fill and the white tick as the change eases in.
    const double on = tickProgress();
    const QRectF face = box.adjusted(0.75, 0.75, -0.75, -0.75);
    // Midway both faces are painted: at 0.4 the outline has opacity 0.6 and the accent face 0.4.
    // At rest one of the two branches is skipped.
    if (on < 1.0) {
        p.setOpacity(1.0 - on);
        p.setPen(QPen(AppTokens::borderStrong(this), 1.5));
        p.setBrush(Qt::NoBrush);
        p.drawRoundedRect(face, 5, 5);
    }
    if (on > 0.0) {
        p.setOpacity(on);
        p.setPen(Qt::NoPen);
        p.setBrush(AppTokens::accent(this));
        p.drawRoundedRect(face, 5, 5);
        KitIcon::paint(p, box, QStringLiteral("check"), Qt::white, 16);
    }
    // Restored so that the label and the focus ring do not fade along with the box during the
    // change.
    p.setOpacity(1.0);
    const TextStyle s = AppTokens::base(this, 600, 14, AppTokens::ink(this));
    p.setFont(s.font);
    p.setPen(s.color);
    // The box ends at x 24, so starting the text at 34 leaves a gap of 10 pixels.
    p.drawText(QRectF(34, 0, width() - 34, height()), Qt::AlignVCenter | Qt::AlignLeft, QStringLiteral("I have read the instructions"));
    paintFocusRing(p, QRectF(rect()).adjusted(1, 1, -1, -1), 8);
}

// ---- sectioned resume prompt --------------------------------------------------------------------

SectionedResumePrompt::SectionedResumePrompt(const sectioned_resume::PromptTexts& texts, QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("SectionedResumePrompt"));
    setAccessibleName(QStringLiteral("Pick up where you left off?"));
    setMaximumWidth(460);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(Space::s12);
    auto* badgeRow = new QHBoxLayout;
    badgeRow->setSpacing(6);
    badgeRow->addWidget(new KitIconView(QStringLiteral("history"), 18, &AppTokens::warning, this));
    badgeRow->addWidget(new KitText(texts.badge, [](const QObject* c) { return AppTokens::base(c, 700, 12, AppTokens::warning(c)); }, this), 1);
    column->addLayout(badgeRow);
    column->addWidget(new KitText(QStringLiteral("Pick up where you left off?"), [](const QObject* c) { return AppTokens::titleMd(c); }, this));
    column->addWidget(styledText(texts.position, &AppTokens::body, this));
    // The progress goes in unchecked, since the bar limits it to the range 0 to 1 itself.
    column->addWidget(new ShareBar(texts.progress, &AppTokens::accent, this));
    column->addWidget(mutedCaption(texts.through, this));
    auto* buttons = new QHBoxLayout;
    buttons->setSpacing(Space::s12);
    // Both buttons just emit their decision, false for starting fresh and true for resuming. The
    // prompt does not close itself; that is wired up in ask.
    auto* fresh = new sheet_parts::CtaButton(sheet_parts::CtaButton::Kind::outline, QStringLiteral("Start fresh"), QString(),
                                             [this] { emit decided(false); }, 48, this);
    auto* resume = new sheet_parts::CtaButton(sheet_parts::CtaButton::Kind::accent, QStringLiteral("Resume"), QStringLiteral("play_arrow"),
                                              [this] { emit decided(true); }, 48, this);
    buttons->addWidget(fresh, 1);
    // Resume gets twice the stretch of the other button, which gives it the larger share of the
    // row.
    buttons->addWidget(resume, 2);
    column->addLayout(buttons);
    fresh_ = fresh;
    resume_ = resume;
}

// Turns the decision into an awaitable result: the button's signal closes the dialog with its
// bool, and that value comes back in the QVariant. The texts arrive by reference and are read only
// while the prompt is built, before the first suspension, so the coroutine does not use them after
// the caller may have let them go.
QCoro::Task<QVariant> SectionedResumePrompt::ask(QWidget* context, const sectioned_resume::PromptTexts& texts) {
    auto* prompt = new SectionedResumePrompt(texts);
    // Connected before the dialog is shown, so no decision can be missed. With the prompt as the
    // context object, the connection ends when the prompt is destroyed.
    QObject::connect(prompt, &SectionedResumePrompt::decided, prompt, [prompt](bool resume) { kit_host::close(prompt, resume); });
    auto shown = kit_host::showDialog(context, prompt, false);
    co_return co_await std::move(shown);
}
