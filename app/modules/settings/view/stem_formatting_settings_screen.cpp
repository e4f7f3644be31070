/*
 * Shows one card per stem formatting level and keeps the checked card equal to the level held by
 * StemFormattingService. Control runs in a loop: a tap on a card calls setLevel(), the service
 * emits levelChanged, and refresh() moves the check mark, so a tap never marks a card directly.
 * The cards are built in the constructor, but the service is looked up on the first show; until
 * then no card is checked and a tap has no effect.
 */
#include "app/modules/settings/view/stem_formatting_settings_screen.h"

#include <QHBoxLayout>
#include <QScrollArea>
#include <QPainter>
#include <QVBoxLayout>

#include "app/core/app_scope.h"
#include "app/helpers/app_tokens.h"
#include "app/helpers/decoration_painter.h"
#include "app/helpers/spacing.h"
#include "app/modules/dashboard/dashboard.h"
#include "app/modules/settings/view/settings_parts.h"
#include "app/widgets/page_scroll.h"
#include "app/widgets/smart_content/mcq_stem_renderer.h"
#include "app/widgets/styled_text.h"
#include "app/widgets/tappable.h"

namespace {
namespace stem_screen_detail {

// (o) Title
//     description
//     [ sample stem at this level ]
class LevelCard : public Tappable {
public:
    // Builds the card's texts and sample once for a fixed level. The checked state, set from
    // outside by refresh(), is the only part that changes later.
    LevelCard(StemFormattingLevel level, std::function<void()> onTap, QWidget* parent)
        : Tappable(parent), level_(level), onTap_(std::move(onTap)) {
        setObjectName(QStringLiteral("stemLevel_") + stemFormattingLevelName(level));
        setAccessibleName(StemFormattingSettingsScreen::cardTitle(level));
        setAccessibleDescription(StemFormattingSettingsScreen::cardDescription(level));
        setCheckable(true);
        setCursor(Qt::PointingHandCursor);
        auto* col = new QVBoxLayout(this);
        // The left margin leaves room for the ring drawn in paintEvent(): it starts at s16 and is
        // 20 wide, so the extra 28 puts the text 8 to its right. Change the two together.
        col->setContentsMargins(Space::s16 + 28, Space::s16, Space::s16, Space::s16);
        col->setSpacing(Space::s8);
        col->addWidget(boldBody(StemFormattingSettingsScreen::cardTitle(level), this));
        col->addWidget(mutedCaption(StemFormattingSettingsScreen::cardDescription(level), this));
        auto* panel = new settings_parts::Card(this, &AppTokens::surface, &AppTokens::border, 0.5);
        auto* inner = new QVBoxLayout(panel);
        inner->setContentsMargins(Space::s12, Space::s12, Space::s12, Space::s12);
        preview_ = new McqStemPreview(level, panel);
        inner->addWidget(preview_);
        col->addWidget(panel);
        // Labels and the sample would otherwise take the clicks that land on them; passing them
        // through makes the whole card one target. This must run after all the children have been
        // added, as it only reaches those that exist.
        for (QWidget* child : findChildren<QWidget*>()) child->setAttribute(Qt::WA_TransparentForMouseEvents);
        fade_ = new settings_parts::SelectionFade(this, kFadeMs);
    }
    static constexpr int kFadeMs = 160;
    StemFormattingLevel level() const { return level_; }
    McqStemPreview* preview() const { return preview_; }

protected:
    void tap() override { onTap_(); }
    // The page sets the selection from the service; a tap alone does not turn it.
    void nextCheckState() override {}
    // Border, fill and dot move with the selection fade.
    void paintEvent(QPaintEvent*) override {
        // Frame and ring are drawn from the same fade value, so they stay in step. The frame's
        // rectangle is reused for the focus ring, which then follows its outline.
        QPainter p(this);
        const double t = fade_->value();
        const QRectF box = settings_parts::paintChoiceFrame(p, this, t);
        settings_parts::paintChoiceRing(p, this, QRectF(Space::s16, Space::s16, 20, 20), t);
        if (focusRingShown(this)) paintFocusRing(p, box, 16);
    }

private:
    StemFormattingLevel level_;
    std::function<void()> onTap_;
    // Owned by the panel, itself a child of this card, so the pointer is good for as long as the
    // card lives.
    McqStemPreview* preview_;
    settings_parts::SelectionFade* fade_ = nullptr;
};

}  // namespace stem_screen_detail
}  // namespace

using namespace stem_screen_detail;

// Serves as both the visible heading and the accessible name of a card. Every listed level returns
// inside the switch; the empty string after it is for a value outside these four.
QString StemFormattingSettingsScreen::cardTitle(StemFormattingLevel level) {
    switch (level) {
    case StemFormattingLevel::full: return QStringLiteral("Full — 7-color signals");
    case StemFormattingLevel::simplified: return QStringLiteral("Simplified — bold + alerts");
    case StemFormattingLevel::minimal: return QStringLiteral("Minimal — alerts only");
    case StemFormattingLevel::off: return QStringLiteral("Off — plain text");
    }
    return {};
}

// Also used twice, as the caption and as the accessible description, so a change of wording
// reaches both. A value outside the four levels gives an empty string.
QString StemFormattingSettingsScreen::cardDescription(StemFormattingLevel level) {
    switch (level) {
    case StemFormattingLevel::full:
        return QStringLiteral("Patient (blue), findings (bold), numbers (amber), time (green), tests (purple), Rx (brown), alerts (red).");
    case StemFormattingLevel::simplified: return QStringLiteral("Bold for findings + red badges for NOT/EXCEPT/MOST modifiers. Skip color categories.");
    case StemFormattingLevel::minimal: return QStringLiteral("Only the red alert badge for trap modifiers. Stem reads as plain prose otherwise.");
    case StemFormattingLevel::off: return QStringLiteral("No formatting at all. Stem reads as your textbook would present it.");
    }
    return {};
}

StemFormattingSettingsScreen::StemFormattingSettingsScreen(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("StemFormattingSettingsScreen"));
    auto* col = new QVBoxLayout(this);
    col->setContentsMargins(0, 0, 0, 0);
    col->setSpacing(0);
    col->addWidget(new PageAppBar(QStringLiteral("Stem formatting"), this));
    const PageScroll page = PageScroll::make(this, QMargins(Space::s20, Space::s16, Space::s20, Space::s24), Space::s12);
    // The stretch gives the scroll area all the height left under the app bar.
    col->addWidget(page.area, 1);

    auto* intro = new settings_parts::Card(page.body, &AppTokens::accentSoft, &AppTokens::accentSoft, 0);
    auto* introRow = new QHBoxLayout(intro);
    introRow->setContentsMargins(Space::s16, Space::s16, Space::s16, Space::s16);
    introRow->setSpacing(Space::s12);
    introRow->addWidget(new KitIconView(QStringLiteral("auto_awesome"), 24, &AppTokens::accent, intro), 0, Qt::AlignTop);
    auto* introText = new QVBoxLayout;
    introText->addWidget(boldBody(QStringLiteral("Pick a reading style"), intro));
    introText->addWidget(mutedCaption(QStringLiteral("Each option highlights different signals on a question stem. Pick whichever "
                                                              "helps you scan fastest — you can change this anytime."), intro));
    introRow->addLayout(introText, 1);
    page.column->addWidget(intro);

    // Goes from the most formatting to the least; this order is the order on the page and the
    // order in which selectedLevel() searches. A level missing from this list would have no card,
    // and while it was current no card would be checked.
    for (StemFormattingLevel level : {StemFormattingLevel::full, StemFormattingLevel::simplified, StemFormattingLevel::minimal, StemFormattingLevel::off}) {
        auto* card = new LevelCard(level, [this, level] {
            // service_ is read at the moment of the tap, not when the card is made, since
            // showEvent() fills it in later. With no service, or once it has been destroyed, the
            // QPointer is null and the tap changes nothing.
            if (service_) service_->setLevel(level);
        }, page.body);
        // The header can only hold the cards as QWidget, because LevelCard is private to this
        // source; refresh() and selectedLevel() cast them back.
        cards_ << card;
        page.column->addWidget(card);
    }

    auto* notice = new settings_parts::Card(page.body, &AppTokens::surface2, &AppTokens::border, 0.5);
    auto* noticeRow = new QHBoxLayout(notice);
    noticeRow->setContentsMargins(Space::s12, Space::s12, Space::s12, Space::s12);
    noticeRow->setSpacing(Space::s8);
    noticeRow->addWidget(new KitIconView(QStringLiteral("info"), 18, &AppTokens::muted, notice), 0, Qt::AlignTop);
    noticeRow->addWidget(mutedCaption(QStringLiteral("The colour system is based on evidence-based reading research (Von Restorff isolation, Cognitive Load Theory, Dual "
                       "Coding). Each colour maps to a meaning category — blue for patient, amber for numbers, etc. Off mode shows the "
                       "original textbook prose."), notice), 1);
    page.column->addWidget(notice);
    // Takes up the spare height on a tall window, so the cards stay together at the top instead of
    // spreading out.
    page.column->addStretch(1);
}

// Qt repeats the show event each time the page reappears; started_ keeps the signal from being
// connected again, which would run refresh() several times per change.
void StemFormattingSettingsScreen::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (started_) return;
    started_ = true;
    service_ = AppScope::find<StemFormattingService>(this);
    if (service_) {
        // Connected before load() is called, so a change of level announced while loading is not
        // missed.
        connect(service_, &StemFormattingService::levelChanged, this, &StemFormattingSettingsScreen::refresh);
        if (!service_->isLoaded()) service_->load();
    }
    // Checks a card straight away, without waiting for a signal; this also covers a service that
    // is already loaded and may have nothing more to announce.
    refresh();
}

// With no service the full level counts as current. The levels of the cards differ, so exactly one
// card ends up checked for each of the four levels.
void StemFormattingSettingsScreen::refresh() {
    const StemFormattingLevel current = service_ ? service_->level() : StemFormattingLevel::full;
    for (QWidget* w : cards_) {
        // The cast is valid because the constructor alone fills cards_, and only with LevelCard
        // objects; adding another kind of widget to the list would break it.
        auto* card = static_cast<LevelCard*>(w);
        card->setChecked(card->level() == current);
        card->update();
    }
}

// Reads the check marks, not the service, so it reports what the page shows. Before the first
// refresh() no card is checked and the result is empty.
std::optional<StemFormattingLevel> StemFormattingSettingsScreen::selectedLevel() const {
    for (QWidget* w : cards_)
        if (static_cast<LevelCard*>(w)->isChecked()) return static_cast<LevelCard*>(w)->level();
    return std::nullopt;
}
