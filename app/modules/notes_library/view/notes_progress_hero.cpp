/*
 * Draws a reading summary from figures handed over at construction: a ring beside four tiles, and
 * a review banner below when there is text for it. The figures and callbacks are stored first, and
 * ring(), stats() and srsBanner() read them from the members. The ring and the banner are tap
 * areas whose drawn content lets the mouse through to them, while the tiles take no taps. Figures
 * with nothing to count show a dash instead of a zero.
 */
#include "app/modules/notes_library/view/notes_progress_hero.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

#include "app/helpers/app_tokens.h"
#include "app/modules/notes_library/view/notes_home_parts.h"
#include "app/modules/notes_library/view/notes_view_parts.h"
#include "app/services/engagement/reading_session_service.h"
#include "app/widgets/hover_tap_area.h"
#include "app/widgets/kit_icon.h"
#include "app/widgets/kit_text.h"
#include "app/widgets/rounded_box.h"

using notes_home_parts::countWord;
using notes_home_parts::notesRow;

namespace {

// A figure's value: bold, in tabular figures so the counts of neighbouring tiles line up.
TextStyle heroStatValueStyle(const QObject* c) {
    TextStyle style = AppTokens::titleSm(c).withTabularFigures();
    style.font.setWeight(QFont::Bold);
    return style;
}

// A figure tile of the progress card: icon, a muted label over the value, each on one line.
QWidget* heroStat(const QString& icon, const QString& label, const QString& value, bool muted, bool warning, QWidget* parent) {
    auto* tile = new RoundedBox(&AppTokens::surface2, {}, 10, parent);
    auto* row = new QHBoxLayout(tile);
    row->setContentsMargins(10, 8, 10, 8);
    row->setSpacing(8);
    // The warning flag touches the icon tile alone, while the value's colour follows the muted
    // flag, so a tile can have a warning icon beside a value in normal ink.
    row->addWidget(notes_home_parts::iconTile(icon, 28, warning ? &AppTokens::warning : &AppTokens::accent, 0.14, tile));
    auto* texts = new QVBoxLayout;
    texts->setSpacing(0);
    auto* caption = notes_view::text(label, &AppTokens::caption, &AppTokens::muted, tile);
    caption->setSingleLine();
    texts->addWidget(caption);
    auto* shown = notes_view::text(value, &heroStatValueStyle, muted ? &AppTokens::muted : &AppTokens::ink, tile);
    shown->setObjectName(QStringLiteral("heroStatValue"));
    shown->setSingleLine();
    // A dynamic property, which other code can read by name. The tile also carries note titles,
    // which can be longer than its single line.
    shown->setProperty("textMayBeCut", true);
    texts->addWidget(shown);
    row->addLayout(texts, 1);
    return tile;
}

}  // namespace

// The banner texts are asked for here just for their shown flag; srsBanner() asks again with the
// same due count. When nothing is to be shown no banner is built, so no empty gap is left under
// the figures.
NotesProgressHero::NotesProgressHero(Figures figures, Actions actions, QWidget* parent)
    : QWidget(parent), figures_(std::move(figures)), actions_(std::move(actions)) {
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(10);
    auto* row = notesRow(12);
    row->addWidget(ring());
    row->addLayout(stats(), 1);
    column->addLayout(row);
    if (notes_home::srsBannerTexts(figures_.due).shown) column->addWidget(srsBanner());
}

// The ring opens the reading statistics.
QWidget* NotesProgressHero::ring() {
    const notes_home::Progress& progress = figures_.progress;
    // The 40 is half the ring's size of 80, so the rounding of the tap area follows the circle.
    auto* ringTap = new HoverTapArea([this] { actions_.onStats(); }, 40, 0.06, this);
    ringTap->setAccessibleName(QStringLiteral("Reading statistics"));
    ringTap->setObjectName(QStringLiteral("progressRing"));
    auto* ringHolder = new QVBoxLayout(ringTap);
    ringHolder->setContentsMargins(0, 0, 0, 0);
    auto* ring = new notes_home_parts::ProgressRing(80, 7, &AppTokens::success, &AppTokens::successSoft, ringTap);
    // The ring covers its tap area completely. With this attribute Qt delivers mouse events over
    // it to the tap area underneath.
    ring->setAttribute(Qt::WA_TransparentForMouseEvents);
    // With 3 done of 12 this reads "3/12"; with a total of 0 it is a dash rather than "0/0". The
    // ratio and the percentage come ready made in the figures.
    const QString counted = progress.total < 1 ? QStringLiteral("—") : QStringLiteral("%1/%2").arg(progress.done).arg(progress.total);
    ring->setValue(progress.ratio, QStringLiteral("%1%").arg(progress.percent), counted);
    ringHolder->addWidget(ring);
    return ringTap;
}

// Two rows of two figures: read and time over streak and the last note.
QLayout* NotesProgressHero::stats() {
    const notes_home::Progress& progress = figures_.progress;
    // The grid is returned without a parent and is taken over by the constructor's addLayout().
    // The tiles have the card as their parent from the start.
    auto* grid = new QVBoxLayout;
    grid->setSpacing(8);
    auto* top = notesRow(8);
    top->addWidget(heroStat(QStringLiteral("menu_book"), QStringLiteral("Read"),
                            progress.total < 1 ? QStringLiteral("—") : QStringLiteral("%1 / %2").arg(progress.done).arg(progress.total), false,
                            false, this),
                   1);
    // Less than one second counts as no reading time: the dash is shown muted and no duration is
    // formatted.
    const bool noTime = figures_.totalReadingSeconds < 1;
    top->addWidget(heroStat(QStringLiteral("schedule"), QStringLiteral("Time"),
                            noTime ? QStringLiteral("—") : formatReadingDuration(figures_.totalReadingSeconds), noTime, false, this),
                   1);
    auto* bottom = notesRow(8);
    // One number drives the text and both flags. A streak of 0 gives a muted dash with an accent
    // icon; a streak of 5 gives the counted days in ink with the icon in the warning colour.
    const int streak = figures_.streak;
    bottom->addWidget(heroStat(QStringLiteral("local_fire_department"), QStringLiteral("Streak"),
                               streak < 1 ? QStringLiteral("—") : countWord(streak, "day", "days"), streak < 1, streak >= 1, this),
                      1);
    const QString& last = figures_.lastTitle;
    bottom->addWidget(heroStat(QStringLiteral("history"), QStringLiteral("Last"), last.isEmpty() ? QStringLiteral("—") : last, last.isEmpty(), false, this), 1);
    grid->addLayout(top);
    grid->addLayout(bottom);
    return grid;
}

// The due flag switches the whole look: accent colours and a trailing arrow while reviews are due,
// otherwise success colours, a check mark and no arrow. The tap calls onDailyReview in both cases.
QWidget* NotesProgressHero::srsBanner() {
    const notes_home::SrsBannerTexts texts = notes_home::srsBannerTexts(figures_.due);
    const bool due = texts.due;
    const QString& headline = texts.headline;
    const QString& second = texts.second;
    auto* banner = new HoverTapArea([this] { actions_.onDailyReview(); }, 12, 0.08, this);
    banner->setAccessibleName(headline);
    banner->setObjectName(QStringLiteral("srsBanner"));
    // The border colour is passed as a function of the widget, to be worked out when it is asked
    // for. The function outlives this call, so it captures the flag by value.
    auto* tint = new RoundedBox(due ? &AppTokens::accentSoft : &AppTokens::successSoft,
                                [due](const QObject* c) { return kit_color::at(due ? AppTokens::accent(c) : AppTokens::success(c), 0.3); }, 12, banner);
    auto* outer = new QVBoxLayout(banner);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(tint);
    auto* row = new QHBoxLayout(tint);
    row->setContentsMargins(12, 10, 12, 10);
    row->setSpacing(10);
    auto* tone = due ? &AppTokens::accent : &AppTokens::success;
    row->addWidget(new KitIconView(due ? QStringLiteral("psychology") : QStringLiteral("check_circle"), 22, tone, tint));
    auto* lines = new QVBoxLayout;
    lines->setSpacing(2);
    lines->addWidget(notes_view::text(headline, &AppTokens::titleSm, tone, tint));
    lines->addWidget(new KitText(second, [due](const QObject* c) {
        return AppTokens::caption(c).withColor(kit_color::at(due ? AppTokens::accent(c) : AppTokens::success(c), 0.8));
    }, tint));
    row->addLayout(lines, 1);
    if (due) row->addWidget(new KitIconView(QStringLiteral("arrow_forward"), 18, tone, tint));
    // The texts and icons sit inside the tint, and the attribute covers a widget's children too,
    // so setting it once here sends mouse events over the banner's content to the tap area.
    tint->setAttribute(Qt::WA_TransparentForMouseEvents);
    return banner;
}
