/*
 * Builds the collapsible cards of the video home page, each from one VideoHomeCardInput, with taps
 * going out through the callbacks in VideoHomeCardActions. The plan, review and recommendation
 * cards take the server's set when it has items and otherwise work out a local one through
 * video_home_figures. A card with nothing to show comes back as nullptr in some builders, so the
 * caller has to test the result before adding it to a layout. Nothing is kept between calls:
 * whether a card is open is read from the input, and new data is shown by building the card again.
 */
#include "app/modules/video_catalogue/view/video_home_cards.h"

#include <QHBoxLayout>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

#include "app/helpers/app_tokens.h"
#include "app/helpers/spacing.h"
#include "app/helpers/wording.h"
#include "app/modules/video_catalogue/store/player_arguments.h"
#include "app/modules/video_catalogue/view/video_view_parts.h"
#include "app/widgets/custom_button.h"
#include "app/widgets/kit_icon.h"
#include "app/widgets/morventa_image.h"
#include "app/widgets/rounded_box.h"
#include "app/widgets/time_left_pill.h"

namespace vp = video_view_parts;
namespace vf = video_home_figures;

namespace {
namespace video_home_card_parts {

// Wraps a card's heading and open state into the collapsible shell whose body() the builders fill.
// The key is the card's identity: it is looked up among the expanded cards and compared with the
// last toggled one, so it has to stay the same from one build to the next.
VideoCollapsibleCard* frame(const VideoHomeCardInput& in, const VideoHomeCardActions& act, QString key, QString icon,
                            QString title, QString subtitle, VideoTone color, QWidget* parent) {
    // Both flags are worked out before the return statement because that statement moves key away;
    // reading key after it would see a moved-from string.
    const bool open = in.expandedCards.contains(key);
    // Just the card whose key matches justToggled gets the animate flag. When the page is rebuilt
    // for another reason justToggled is expected to be empty, and then no card gets it.
    const bool animate = !in.justToggled.isEmpty() && in.justToggled == key;
    return new VideoCollapsibleCard({std::move(key), std::move(icon), std::move(title), std::move(subtitle), color}, open,
                                    act.toggleCard, parent, animate);
}

// How a step tile differs from the plain one: a longer title, a line in the tile's colour (the
// review rows say how far a lecture has faded), or a soft token fill with the tone at 30 % as its
// edge in place of the tint (the local pick).
struct TileLook {
    // Upper limit of lines for the title. Server plan steps and server recommendations raise it to
    // 2; the other tiles keep one line.
    int titleLines = 1;
    bool subtitleInTone = false;
    // Null is the switch: it selects the tinted box, while a token selects the soft fill.
    VideoTone softFill = nullptr;
};

// A tile tinted with its tone: a numbered or icon lead, a bold title over a muted line, a trailing
// icon; the whole tile is one button.
QWidget* stepTile(const QString& name, const QString& lead, const QString& leadIcon, const QString& title,
                  const QString& subtitle, const QString& trailingIcon, VideoTone tone, std::function<void()> onTap,
                  QWidget* parent, TileLook look = {}) {
    // The tap action belongs to the row, not to the box drawn inside it, and the title doubles as
    // the row's name.
    auto* row = new VideoTapRow(title, std::move(onTap), parent);
    row->setObjectName(name);
    auto* stack = new QVBoxLayout(row);
    stack->setContentsMargins(0, 0, 0, 0);
    auto* box = look.softFill ? new RoundedBox(look.softFill, [tone](const QObject* o) { return kit_color::at(tone(o), 0.30); }, 12, row)
                              : vp::tintedBox(tone, 0.06, 0.20, 12, row);
    box->setObjectName(QStringLiteral("stepBox"));
    // The box and its children cover the row completely. This attribute makes Qt pass them over
    // when delivering mouse events, so presses land on the row that holds onTap.
    box->setAttribute(Qt::WA_TransparentForMouseEvents);
    stack->addWidget(box);
    auto* line = new QHBoxLayout(box);
    line->setContentsMargins(Space::s12, Space::s8, Space::s12, Space::s8);
    line->setSpacing(Space::s12);
    // A lead text wins over a lead icon, and with both empty the texts start at the left padding.
    // Plan steps pass a number and no icon; review and recommendation tiles pass an icon and no
    // number.
    if (!lead.isEmpty()) {
        auto* circle = new RoundedBox([tone](const QObject* o) { return kit_color::at(tone(o), 0.14); }, kit_color::fixed(Qt::transparent),
                                      12, box);
        circle->setFixedSize(24, 24);
        auto* c = new QHBoxLayout(circle);
        c->setContentsMargins(0, 0, 0, 0);
        auto* number = vp::text(lead, vp::in(&AppTokens::caption, tone), circle, 1);
        number->setAlignment(Qt::AlignCenter);
        c->addWidget(number);
        line->addWidget(circle);
    } else if (!leadIcon.isEmpty()) {
        line->addWidget(new KitIconView(leadIcon, 20, tone, box));
    }
    auto* texts = new QVBoxLayout;
    texts->setSpacing(Space::s2);
    auto* t = vp::text(title, &AppTokens::titleSm, box, look.titleLines);
    t->setObjectName(QStringLiteral("stepTitle"));
    t->setProperty("textMayBeCut", true);
    texts->addWidget(t);
    // An empty subtitle gets no label at all, so the title does not sit above a blank line. This
    // can happen with a server recommendation that carries no reason.
    if (!subtitle.isEmpty()) {
        // The subtitle may take two lines whatever titleLines says, and it uses the tile's tone
        // instead of muted only when the look asks for it.
        auto* s = vp::text(subtitle, vp::in(&AppTokens::caption, look.subtitleInTone ? tone : &AppTokens::muted), box, 2);
        s->setObjectName(QStringLiteral("stepSubtitle"));
        s->setProperty("textMayBeCut", true);
        texts->addWidget(s);
    }
    // The stretch of 1 gives the texts all spare width, which keeps the trailing icon at the right
    // edge however short the title is.
    line->addLayout(texts, 1);
    if (!trailingIcon.isEmpty()) line->addWidget(new KitIconView(trailingIcon, 20, tone, box));
    return row;
}

// The style is a function of the widget, not a finished value, because the caption and muted
// tokens are looked up for a given object. Italic is set on the local copy, so the shared caption
// style is left as it is.
KitText* note(const QString& value, QWidget* parent) {
    auto* t = vp::text(value, [](const QObject* o) {
        TextStyle s = AppTokens::caption(o).withColor(AppTokens::muted(o));
        s.font.setItalic(true);
        return s;
    }, parent);
    t->setObjectName(QStringLiteral("cardNote"));
    return t;
}

// An information box on the second surface: icon, optional heading, text.
QWidget* infoBox(const QString& icon, const QString& heading, const QString& body, QWidget* parent,
                 VideoTone fill = &AppTokens::surface2, VideoTone ink = &AppTokens::muted) {
    auto* box = new RoundedBox(fill, kit_color::fixed(Qt::transparent), 12, parent);
    box->setObjectName(QStringLiteral("infoBox"));
    auto* line = new QHBoxLayout(box);
    line->setContentsMargins(Space::s12, Space::s12, Space::s12, Space::s12);
    line->setSpacing(Space::s12);
    // The default muted ink is for the text alone: the icon then takes the accent. Any other ink
    // colours both, as with the success box of the correlation card. Top alignment keeps the icon
    // beside the first line when the body wraps.
    line->addWidget(new KitIconView(icon, 20, ink == &AppTokens::muted ? &AppTokens::accent : ink, box), 0, Qt::AlignTop);
    auto* texts = new QVBoxLayout;
    texts->setSpacing(Space::s4);
    // The heading keeps the plain small title style whatever the ink, and no empty label is added
    // when there is none.
    if (!heading.isEmpty()) texts->addWidget(vp::text(heading, &AppTokens::titleSm, box));
    auto* t = vp::text(body, vp::in(&AppTokens::caption, ink), box);
    t->setObjectName(QStringLiteral("infoText"));
    texts->addWidget(t);
    line->addLayout(texts, 1);
    return box;
}

// The cohort's lift: on the accent's soft fill with a thin accent edge, the lift with its icon and
// a small outlined "cohort" chip at the end of that line, the explanation under them.
QWidget* cohortBox(qint64 pct, QWidget* parent) {
    auto* box = new RoundedBox(&AppTokens::accentSoft, [](const QObject* o) { return kit_color::at(AppTokens::accent(o), 0.25); }, 12, parent);
    box->setObjectName(QStringLiteral("cohortBox"));
    auto* column = new QVBoxLayout(box);
    column->setContentsMargins(Space::s12, Space::s12, Space::s12, Space::s12);
    column->setSpacing(Space::s6);
    auto* head = new QHBoxLayout;
    head->setSpacing(Space::s8);
    head->addWidget(new KitIconView(QStringLiteral("trending_up"), 20, &AppTokens::accent, box));
    // In the pattern %1 is the place marker and the second percent sign stays as text, so a pct of
    // 12 reads "+12% accuracy lift". The stretch lets this text take the spare width and moves the
    // chip to the end of the line.
    head->addWidget(vp::text(QStringLiteral("+%1% accuracy lift").arg(pct), vp::in(&AppTokens::titleSm, &AppTokens::accent), box, 1), 1);
    auto* chip = new RoundedBox(kit_color::fixed(Qt::transparent), &AppTokens::accent, 8, box);
    chip->setObjectName(QStringLiteral("cohortChip"));
    // The fixed policy holds the chip at its size hint; otherwise the layout could stretch its
    // outline along with the row.
    chip->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    auto* chipLine = new QHBoxLayout(chip);
    chipLine->setContentsMargins(Space::s6, Space::s2, Space::s6, Space::s2);
    chipLine->addWidget(vp::text(QStringLiteral("cohort"), vp::in(&AppTokens::caption, &AppTokens::accent), chip, 1));
    head->addWidget(chip);
    column->addLayout(head);
    auto* t = vp::text(QStringLiteral("Across all Morventa students, those who finish lectures on a topic score ~%1% higher on MCQs from that topic. "
                                      "Your personal delta will replace this once you have enough MCQ activity on watched topics.").arg(pct),
                       vp::muted(&AppTokens::caption), box);
    t->setObjectName(QStringLiteral("infoText"));
    column->addWidget(t);
    return box;
}

// Lays the parts over each other by fixed geometry, without a layout: picture, then play badge,
// then progress bar. Qt stacks later children above earlier ones, so the order of creation
// matters; a picture made last would cover the badge and the bar.
QWidget* thumb(const QString& url, int w, int h, double ratio, QWidget* parent) {
    // Behind the picture (and in its place when it is missing or fails) an accent wash fades
    // from the top left.
    auto* box = new RoundedBox([](const QObject* o) { return kit_color::at(AppTokens::accent(o), 0.20); }, kit_color::fixed(Qt::transparent),
                               8, parent);
    box->setFillEnd([](const QObject* o) { return kit_color::at(AppTokens::accent(o), 0.06); });
    box->setFixedSize(w, h);
    // With an empty url no image widget is made and the wash stays visible under the badge.
    if (!url.isEmpty()) {
        auto* image = new MorventaImage({.url = url, .width = double(w), .height = double(h), .borderRadius = 8.0}, box);
        image->setGeometry(0, 0, w, h);
    }
    auto* badge = new RoundedBox(kit_color::fixed(QColor(0, 0, 0, 130)), kit_color::fixed(Qt::transparent), w > 70 ? 14 : 10, box);
    // The radius chosen above is half of this size in both cases, which makes the badge a circle.
    // For the 96 by 56 picture it is 28 wide and sits at (34, 14); for the 64 by 40 one it is 20
    // wide and sits at (22, 10).
    const int b = w > 70 ? 28 : 20;
    badge->setGeometry((w - b) / 2, (h - b) / 2, b, b);
    auto* icon = new KitIconView(QStringLiteral("play_arrow"), b * 0.6, &AppTokens::ink, badge);
    // The badge is translucent black in every theme, so the icon is pinned to white in place of
    // the ink token given to the constructor, which follows the theme.
    icon->setFixedColor(Qt::white);
    // The products are cut to whole pixels: a badge of 28 gives an inset of 5 and an icon of 16, a
    // badge of 20 an inset of 4 and an icon of 12.
    icon->setGeometry(b * 0.2, b * 0.2, b * 0.6, b * 0.6);
    // A ratio of 0 means no bar, which covers both a lecture not yet begun and one of unknown
    // length, since the caller passes 0 for each.
    if (ratio > 0) {
        auto* bar = new RoundedBox(&AppTokens::accent, kit_color::fixed(Qt::transparent), 1, box);
        bar->setObjectName(QStringLiteral("resumeProgress"));
        // The cap at 1.0 keeps the bar inside the picture. Half of a 96 wide picture gives a bar
        // 48 wide in the bottom three pixels.
        bar->setGeometry(0, h - 3, int(w * std::min(ratio, 1.0)), 3);
    }
    return box;
}

// Draws one recent lecture, either large as the main offer of the continue card or small in the
// list below it. The two sizes differ in colours, picture size and title style but share the same
// position logic.
QWidget* resumeRow(const RecentVideoEntry& e, bool large, const VideoHomeCardActions& act, QWidget* parent) {
    // The callback runs long after this function has returned, so it holds its own copies of the
    // actions and the entry instead of references to the caller's data. The resume rows pass true
    // to openRecent, where the local plan and review tiles pass false.
    auto* row = new VideoTapRow(e.title, [act, e] { act.openRecent(e, true); }, parent);
    row->setObjectName(large ? QStringLiteral("resumeRowLarge") : QStringLiteral("resumeRow"));
    auto* stack = new QVBoxLayout(row);
    stack->setContentsMargins(0, 0, 0, 0);
    auto* box = large ? new RoundedBox(&AppTokens::accentSoft, [](const QObject* o) { return kit_color::at(AppTokens::accent(o), 0.3); }, 12, row)
                      : new RoundedBox(&AppTokens::surface2, &AppTokens::border, 12, row);
    // As in stepTile, the box fills the row and has to let the mouse through for the row's tap to
    // work.
    box->setAttribute(Qt::WA_TransparentForMouseEvents);
    stack->addWidget(box);
    auto* line = new QHBoxLayout(box);
    line->setContentsMargins(Space::s8, Space::s8, Space::s8, Space::s8);
    line->setSpacing(Space::s12);
    // A missing length counts as 0, and each test below for at least 1 second treats that as
    // unknown.
    const qint64 duration = e.durationSeconds.value_or(0);
    // A finished lecture back at its start (an older save) was left at its end.
    const qint64 position = e.isCompleted && e.positionSeconds.value_or(0) == 0 ? duration : e.positionSeconds.value_or(0);
    // Without a length there is nothing to measure the position against, finished or not: the
    // thumbnail then carries no bar rather than a guessed one.
    const double played = duration >= 1 ? std::clamp(double(position) / double(duration), 0.0, 1.0) : 0.0;
    // For example 300 s of a 1200 s lecture gives 0.25, a bar 24 wide on the large picture and 16
    // wide on the small one. A completed entry saved at 0 was moved to its full length above, so
    // it gets a full bar.
    line->addWidget(thumb(e.thumbnail.value_or(QString()), large ? 96 : 64, large ? 56 : 40, played, box));
    auto* texts = new QVBoxLayout;
    texts->setSpacing(Space::s4);
    auto* title = vp::text(e.title, large ? &AppTokens::titleSm : &AppTokens::body, box, 2);
    title->setObjectName(QStringLiteral("resumeTitle"));
    texts->addWidget(title);
    // Position, pill and badge all need a length, so without one the row holds just the picture,
    // the title and the arrow.
    if (duration >= 1) {
        auto* pos = new QHBoxLayout;
        pos->setSpacing(Space::s6);
        auto* at = vp::text(vf::positionText(position, duration), vp::muted(&AppTokens::caption), box, 1);
        at->setObjectName(QStringLiteral("resumePosition"));
        pos->addWidget(at);
        // A finished lecture stays listed and says so, in place of the time left.
        if (e.isCompleted) {
            auto* done = vp::tonePill(QStringLiteral("check_circle"), QStringLiteral("Completed"), &AppTokens::success, box);
            done->setObjectName(QStringLiteral("resumeCompleted"));
            pos->addWidget(done);
        } else if (position > 0 && position < duration) {
            // The pill needs a position strictly between start and end. At 0, or at or past the
            // end without being marked completed, the position text stands alone.
            pos->addWidget(new TimeLeftPill(duration, position, !large, box));
        }
        pos->addStretch();
        texts->addLayout(pos);
    }
    line->addLayout(texts, 1);
    line->addWidget(new KitIconView(QStringLiteral("chevron_right"), 20, &AppTokens::muted, box));
    return row;
}

// Shows one figure of the hero strip, with a stretch on both sides of icon and value to keep the
// pair centred over its label.
QWidget* statTile(const QString& icon, VideoTone tone, const QString& value, const QString& label, QWidget* parent) {
    auto* tile = new QWidget(parent);
    // The object name is made from the visible label, so rewording a label such as "Streak" also
    // changes the name that a style sheet or a child lookup would use.
    tile->setObjectName(QStringLiteral("stat_") + label);
    // Icon, value and label are separate widgets; the accessible name joins them into one phrase
    // such as "Streak: 0".
    tile->setAccessibleName(label + QStringLiteral(": ") + value);
    auto* column = new QVBoxLayout(tile);
    column->setContentsMargins(Space::s4, Space::s8, Space::s4, Space::s8);
    column->setSpacing(Space::s2);
    auto* top = new QHBoxLayout;
    top->setSpacing(Space::s4);
    top->addStretch();
    top->addWidget(new KitIconView(icon, 16, tone, tile));
    auto* v = vp::text(value, &AppTokens::titleSm, tile, 1);
    v->setObjectName(QStringLiteral("statValue"));
    top->addWidget(v);
    top->addStretch();
    column->addLayout(top);
    auto* l = vp::text(label, vp::muted(&AppTokens::caption), tile, 1);
    l->setAlignment(Qt::AlignHCenter);
    column->addWidget(l);
    return tile;
}

// Only the width is fixed. The height is left to the strip's layout, so the line follows the tiles
// beside it.
QWidget* rule(QWidget* parent) {
    auto* line = new RoundedBox(&AppTokens::border, kit_color::fixed(Qt::transparent), 0, parent);
    line->setFixedWidth(1);
    return line;
}

}  // namespace video_home_card_parts
}  // namespace

using namespace video_home_card_parts;

namespace video_home_cards {

// Percentage texts come from in.ratio while the counts and pills come from in.done and in.total,
// so the caller has to fill all three from the same data. A total below 1 switches each text to
// its empty wording.
QWidget* heroCard(const VideoHomeCardInput& in, const VideoHomeCardActions& act, QWidget* parent) {
    // Rounded to the nearest whole number: 0.376 reads 38%, and 0.996 already reads 100%. This is
    // why the pills further down compare the counts and not the percentage.
    const int pct = int(std::lround(in.ratio * 100));
    const QString subtitle = in.total < 1 ? QStringLiteral("No lectures yet")
                                          : QStringLiteral("%1% · %2 / %3 lectures").arg(pct).arg(in.done).arg(in.total);
    auto* card = frame(in, act, QStringLiteral("hero"), QStringLiteral("donut_large"), QStringLiteral("Your progress"), subtitle,
                       &AppTokens::accent, parent);
    auto* first = new QHBoxLayout;
    first->setSpacing(Space::s16);
    auto* ring = new VideoProgressRing({76, 6, &AppTokens::accentSoft, &AppTokens::accent, &AppTokens::ink, 16}, in.ratio,
                                       QString::number(pct) + QLatin1Char('%'),
                                       in.total < 1 ? QStringLiteral("—") : QStringLiteral("%1/%2").arg(in.done).arg(in.total), card);
    ring->setObjectName(QStringLiteral("heroRing"));
    first->addWidget(ring);
    auto* side = new QVBoxLayout;
    side->setSpacing(Space::s6);
    auto* line = vp::text(in.total < 1 ? QStringLiteral("No videos in your library yet")
                                       : QStringLiteral("%1 of %2 lectures complete").arg(in.done).arg(in.total),
                          &AppTokens::body, card);
    line->setObjectName(QStringLiteral("heroLine"));
    side->addWidget(line);
    auto* pills = new QHBoxLayout;
    pills->setSpacing(Space::s6);
    // The saved pill is independent of progress. The two after it exclude each other, and with no
    // lectures neither appears: 31 done of 40 gives "9 to go", 40 of 40 gives "All done".
    if (in.saved > 0) pills->addWidget(vp::tonePill(QStringLiteral("bookmark"), QStringLiteral("%1 saved").arg(in.saved), &AppTokens::accent, card));
    if (in.total >= 1 && in.done < in.total)
        pills->addWidget(vp::tonePill(QStringLiteral("timelapse"), QStringLiteral("%1 to go").arg(in.total - in.done), &AppTokens::warning, card));
    if (in.total >= 1 && in.done >= in.total)
        pills->addWidget(vp::tonePill(QStringLiteral("celebration"), QStringLiteral("All done"), &AppTokens::success, card));
    pills->addStretch();
    side->addLayout(pills);
    first->addLayout(side, 1);
    card->body()->addLayout(first);
    const vf::WatchStats& st = in.stats;
    // One figure above zero is enough to show the whole strip, so somebody without any activity
    // does not see a row of zeros. Once it is shown, empty figures get a quiet form: a muted "0"
    // for the streak and a dash for the week.
    if (st.totalSeconds > 0 || st.streakDays > 0 || st.completedLast7Days > 0) {
        auto* strip = new QHBoxLayout;
        // The tiles share the width equally through their stretch of 1, and the one pixel rules
        // alone separate them.
        strip->setSpacing(0);
        strip->addWidget(statTile(QStringLiteral("timer"), &AppTokens::accent, st.timeInvestedLabel(), QStringLiteral("Watched"), card), 1);
        strip->addWidget(rule(card));
        const QString streak = st.streakDays < 1 ? QStringLiteral("0") : vf::counted(st.streakDays, QStringLiteral("day"));
        strip->addWidget(statTile(QStringLiteral("local_fire_department"), st.streakDays < 1 ? &AppTokens::muted : &AppTokens::warning,
                                  streak, QStringLiteral("Streak"), card), 1);
        strip->addWidget(rule(card));
        strip->addWidget(statTile(QStringLiteral("trending_up"), &AppTokens::success,
                                  st.completedLast7Days == 0 ? QStringLiteral("—") : QString::number(st.completedLast7Days),
                                  QStringLiteral("This week"), card), 1);
        card->body()->addLayout(strip);
    }
    const double pace = st.weeklyPace();
    // An estimate makes sense only while lectures remain and the weekly pace is at least 0.5.
    // etaLine can still return nothing, and then no row is added.
    if (in.total >= 1 && in.done < in.total && pace >= 0.5)
        if (const auto eta = vf::etaLine(in.total, in.done, pace, in.now)) {
            auto* row = new QHBoxLayout;
            row->setSpacing(Space::s6);
            row->addWidget(new KitIconView(QStringLiteral("flag"), 14, &AppTokens::accent, card));
            auto* t = vp::text(*eta, vp::muted(&AppTokens::caption), card);
            t->setObjectName(QStringLiteral("heroEta"));
            row->addWidget(t, 1);
            card->body()->addLayout(row);
        }
    return card;
}

// Takes the order of in.recents as given: the first entry supplies both the card's subtitle and
// the large row. Returns nullptr when there are no recents.
QWidget* continueCard(const VideoHomeCardInput& in, const VideoHomeCardActions& act, QWidget* parent) {
    if (in.recents.isEmpty()) return nullptr;
    auto* card = frame(in, act, QStringLiteral("continue"), QStringLiteral("play_circle"), QStringLiteral("Continue Watching"),
                       in.recents.first().title, &AppTokens::accent, parent);
    card->body()->addWidget(resumeRow(in.recents.first(), true, act, card));
    if (in.recents.size() >= 2) {
        auto* label = vp::text(QStringLiteral("OR PICK UP"), vp::muted(&AppTokens::overline), card, 1);
        label->setObjectName(QStringLiteral("orPickUp"));
        card->body()->addWidget(label);
        // Starts at 1 because entry 0 is already the large row, and stops before 4, so at most
        // three small rows follow. Two recents give one small row, ten give three.
        for (int i = 1; i < std::min<int>(4, in.recents.size()); ++i) card->body()->addWidget(resumeRow(in.recents[i], false, act, card));
    }
    return card;
}

namespace {
// Fallback plan made from the recents and visible categories, with at most two steps: a lecture to
// resume and a category to start. Returns nullptr when localPlan finds no plan.
QWidget* localPlanCard(const VideoHomeCardInput& in, const VideoHomeCardActions& act, QWidget* parent) {
    const auto plan = vf::localPlan(in.recents, in.visible);
    if (!plan) return nullptr;
    auto* card = frame(in, act, QStringLiteral("plan"), QStringLiteral("auto_awesome"), QStringLiteral("Today's plan"), plan->subtitle,
                       &AppTokens::accent, parent);
    // The count goes up only when a step is added, so the category step is number 2 after a resume
    // step and number 1 without one.
    int number = 1;
    if (plan->resume) {
        // plan is a local value that ends with this function, so the tap callback needs an entry
        // of its own to capture.
        const RecentVideoEntry e = *plan->resume;
        const auto left = vf::minutesLeft(e);
        // Three cases in order: an unknown length gives the general wording, a value from
        // minutesLeft gives for example "12m remaining", and a known length without such a value
        // counts as almost done.
        const QString sub = e.durationSeconds.value_or(0) < 1 ? QStringLiteral("Resume from where you left off")
                            : left                            ? QStringLiteral("%1m remaining").arg(*left)
                                                              : QStringLiteral("Almost done — finish it off");
        card->body()->addWidget(stepTile(QStringLiteral("planStep"), QString::number(number++), {}, QStringLiteral("Resume: ") + e.title, sub,
                                         QStringLiteral("play_circle"), &AppTokens::warning, [act, e] { act.openRecent(e, false); }, card));
    }
    if (plan->gap) {
        const VideoCategoryModel c = *plan->gap;
        const QString id = c.sId.value_or(QString());
        // Tapping this step toggles the category and opens no lecture. The number is not increased
        // here because this is the last step; another step added after it would need number++
        // first.
        card->body()->addWidget(stepTile(QStringLiteral("planStep"), QString::number(number), {},
                                         QStringLiteral("Start: ") + c.categoryName.value_or(QString()),
                                         vf::counted(plan->unwatched, QStringLiteral("lecture")) + QStringLiteral(" unwatched · biggest gap"),
                                         QStringLiteral("lightbulb"), &AppTokens::success,
                                         [act, id] { act.toggleCategory(id); }, card));
    }
    return card;
}

QWidget* playAllButton(const VideoHomeCardActions& act, QWidget* parent) {
    // Made without a parent because it has to be passed as an option to the button's constructor,
    // before the button exists.
    auto* content = new QWidget;
    auto* line = new QHBoxLayout(content);
    line->setContentsMargins(Space::s12, Space::s8, Space::s12, Space::s8);
    line->setSpacing(Space::s12);
    auto* icon = new KitIconView(QStringLiteral("playlist_play"), 22, &AppTokens::onAccent, content);
    line->addWidget(icon);
    auto* texts = new QVBoxLayout;
    texts->setSpacing(0);
    texts->addWidget(vp::text(QStringLiteral("Play all back-to-back"), vp::in(&AppTokens::titleSm, &AppTokens::onAccent), content, 1));
    auto* sub = vp::text(QStringLiteral("Curated 60–90 min chain  ·  resume → fresh → review"),
                         [](const QObject* o) { return AppTokens::caption(o).withColor(kit_color::at(AppTokens::onAccent(o), 0.7)); }, content, 1);
    sub->setProperty("textMayBeCut", true);
    texts->addWidget(sub);
    line->addLayout(texts, 1);
    line->addWidget(new KitIconView(QStringLiteral("arrow_forward"), 20, &AppTokens::onAccent, content));
    // C++ wants designated initialisers in the order the fields are declared, so an option added
    // here has to go in its proper place.
    auto* button = new CustomButton({.onTap = act.playAll, .height = 56, .backgroundColor = &AppTokens::accent,
                                     .backgroundGradientEnd = [](const QObject* o) { return kit_color::at(AppTokens::accent(o), 0.78); },
                                     .child = content},
                                    parent);
    button->setObjectName(QStringLiteral("playAllButton"));
    // The label lives in the child widget and no text option is set, so the name for assistive
    // tools is given separately.
    button->setAccessibleName(QStringLiteral("Play all back-to-back"));
    return button;
}

// Expects in.serverPlan to be set, as it is dereferenced without a test; planCard checks this
// before calling.
QWidget* serverPlanCard(const VideoHomeCardInput& in, const VideoHomeCardActions& act, QWidget* parent) {
    const VideoStudyPlan& plan = *in.serverPlan;
    // The key "plan" is the same as the local card's, so the open or closed state carries over
    // when the server's plan takes the local one's place.
    auto* card = frame(in, act, QStringLiteral("plan"), QStringLiteral("auto_awesome"), QStringLiteral("Today's plan"),
                       vf::serverPlanSubtitle(plan), &AppTokens::accent, parent);
    int number = 1;
    for (const VideoStudyPlanItem& item : plan.items) {
        // These defaults hold for every kind other than "resume" and "review", so a kind not known
        // here is shown as a "Start: " step.
        VideoTone tone = &AppTokens::success;
        QString icon = QStringLiteral("lightbulb"), prefix = QStringLiteral("Start: ");
        if (item.kind == QLatin1String("resume")) tone = &AppTokens::warning, icon = QStringLiteral("play_circle"), prefix = QStringLiteral("Resume: ");
        if (item.kind == QLatin1String("review")) tone = &AppTokens::danger, icon = QStringLiteral("refresh"), prefix = QStringLiteral("Review: ");
        // arg() is applied to the minutes part before the two strings are joined, so a percent
        // sign inside item.why is left alone. With a reason the line ends in " · 12m", without one
        // it reads "12 min".
        const QString sub = item.why.isEmpty() ? QStringLiteral("%1 min").arg(item.estMinutes)
                                               : item.why + QStringLiteral(" · %1m").arg(item.estMinutes);
        // Stays an empty function when the item has no content id. The step is still listed and
        // numbered, but with no action attached.
        std::function<void()> onTap;
        if (item.contentId && !item.contentId->isEmpty()) {
            // The player arguments are built now and captured by value, so the callback does not
            // depend on the plan outliving the card. A missing start position becomes 0.
            const QVariantMap args = player_arguments::fromServer(*item.contentId, item.title, item.contentUrl, item.startSeconds.value_or(0));
            onTap = [act, args] { act.openServer(args, true); };
        }
        card->body()->addWidget(stepTile(QStringLiteral("serverPlanStep"), QString::number(number++), {}, prefix + item.title, sub, icon, tone,
                                         onTap, card, {.titleLines = 2}));
    }
    if (!plan.summary.isEmpty()) card->body()->addWidget(note(plan.summary, card));
    // The play-all button comes only with the server's plan; the local plan card has none.
    card->body()->addWidget(playAllButton(act, card));
    return card;
}
}  // namespace

// A server plan without items counts as no plan, so an empty answer does not hide the local one.
// The local builder may still return nullptr, which is passed on.
QWidget* planCard(const VideoHomeCardInput& in, const VideoHomeCardActions& act, QWidget* parent) {
    if (in.serverPlan && !in.serverPlan->items.isEmpty()) return serverPlanCard(in, act, parent);
    return localPlanCard(in, act, parent);
}

namespace {
QWidget* smartReviewButton(const VideoHomeCardActions& act, QWidget* parent) {
    auto* button = new CustomButton({.onTap = act.smartReview, .text = QStringLiteral("Start Smart Review"), .height = 44,
                                     .icon = QStringLiteral("bolt"), .backgroundColor = &AppTokens::accent, .textColor = &AppTokens::onAccent},
                                    parent);
    button->setObjectName(QStringLiteral("smartReviewButton"));
    return button;
}
}  // namespace

// Uses the server's due set when it has items, otherwise the recents that dueForReview picks.
// Returns nullptr when both are empty. The smart review button is offered only with the server's
// set.
QWidget* reviewCard(const VideoHomeCardInput& in, const VideoHomeCardActions& act, QWidget* parent) {
    if (in.serverReviewDue && !in.serverReviewDue->items.isEmpty()) {
        const VideoReviewDueSet& set = *in.serverReviewDue;
        auto* card = frame(in, act, QStringLiteral("review"), QStringLiteral("refresh"), QStringLiteral("Review due"),
                           vf::serverReviewSubtitle(set), &AppTokens::warning, parent);
        for (const VideoReviewDueItem& item : set.items) {
            // Urgency sets tone and icon together: "high" gives danger with the priority icon,
            // "medium" gives warning and keeps the history icon, and any other value stays muted.
            VideoTone tone = &AppTokens::muted;
            QString icon = QStringLiteral("history");
            if (item.urgency == QLatin1String("high")) tone = &AppTokens::danger, icon = QStringLiteral("priority_high");
            else if (item.urgency == QLatin1String("medium")) tone = &AppTokens::warning;
            // Adding 59 before the whole-number division rounds the clip length up to full
            // minutes: 60 s gives 1m and 90 s gives 2m.
            const QString sub = QStringLiteral("%1d ago · %2 key moments · %3m clip")
                                    .arg(item.ageDays).arg(item.keyMoments.size()).arg((item.smartReviewSeconds + 59) / 60);
            // Playback starts at the first key moment in the list's own order, or at 0 when there
            // are none.
            const qint64 start = item.keyMoments.isEmpty() ? 0 : item.keyMoments.first().seconds;
            const QVariantMap args = player_arguments::fromServer(item.contentId, item.title, item.contentUrl, start);
            card->body()->addWidget(stepTile(QStringLiteral("reviewRow"), {}, icon, item.title, sub, QStringLiteral("play_circle"), tone,
                                             [act, args] { act.openServer(args, false); }, card, {.subtitleInTone = true}));
        }
        // The smart review player plays the key moments of every lecture due, 30 s each.
        if (in.smartReviewAvailable) card->body()->addWidget(smartReviewButton(act, card));
        return card;
    }
    // The current time comes in with the input instead of being read from the clock, so the same
    // input gives the same list.
    const QList<vf::DueEntry> due = vf::dueForReview(in.recents, in.now);
    if (due.isEmpty()) return nullptr;
    auto* card = frame(in, act, QStringLiteral("review"), QStringLiteral("refresh"), QStringLiteral("Review due"),
                       vf::counted(due.size(), QStringLiteral("lecture")) + QStringLiteral(" · decay starting"), &AppTokens::warning, parent);
    for (const vf::DueEntry& d : due) {
        const bool high = d.highDecay();
        // due ends with this function, so the callback captures a copy of the entry, not a
        // reference into the list.
        const RecentVideoEntry e = d.entry;
        card->body()->addWidget(stepTile(QStringLiteral("reviewRow"), {}, high ? QStringLiteral("priority_high") : QStringLiteral("history"),
                                         e.title,
                                         QStringLiteral("%1d ago · ").arg(d.days) + (high ? QStringLiteral("high decay") : QStringLiteral("starting to fade")),
                                         QStringLiteral("play_circle"), high ? &AppTokens::danger : &AppTokens::warning,
                                         [act, e] { act.openRecent(e, false); }, card, {.subtitleInTone = true}));
    }
    return card;
}

// Unlike the plan and review cards, this one is always built. With no server picks and no local
// pick it still shows a general subtitle and the explaining box.
QWidget* recommendCard(const VideoHomeCardInput& in, const VideoHomeCardActions& act, QWidget* parent) {
    if (in.serverRecs && !in.serverRecs->items.isEmpty()) {
        const VideoRecommendationSet& set = *in.serverRecs;
        // Decides the wording of the whole card: title, subtitle and closing note. The look of a
        // row depends on its own source instead, so both kinds of row can appear in one card.
        const bool mcq = set.hasMcqData;
        auto* card = frame(in, act, QStringLiteral("recommend"), QStringLiteral("psychology"),
                           mcq ? QStringLiteral("Weak topics — for you") : QStringLiteral("For you"),
                           vf::counted(set.items.size(), QStringLiteral("pick")) +
                               (mcq ? QStringLiteral(" · matched to your MCQ weak areas") : QStringLiteral(" · suggested next subject")),
                           &AppTokens::success, parent);
        for (const VideoRecommendation& r : set.items) {
            const bool weak = r.source == QLatin1String("mcq_weakest");
            // Recommendations start at the beginning of the lecture, hence the 0.
            const QVariantMap args = player_arguments::fromServer(r.contentId, r.title, r.contentUrl, 0);
            card->body()->addWidget(stepTile(QStringLiteral("recRow"), {}, weak ? QStringLiteral("priority_high") : QStringLiteral("lightbulb"),
                                             r.title, r.reason, QStringLiteral("chevron_right"), weak ? &AppTokens::danger : &AppTokens::success,
                                             [act, args] { act.openServer(args, false); }, card, {.titleLines = 2}));
        }
        card->body()->addWidget(note(mcq ? QStringLiteral("These specifically target the topics where your MCQ accuracy is lowest — fastest way to bump your score.")
                                         : QStringLiteral("Foundational pick from a subject you haven't started yet. The MCQ-driven version of this card unlocks once you've attempted ~5 questions."),
                                     card));
        return card;
    }
    const auto pick = vf::localPick(in.visible);
    auto* card = frame(in, act, QStringLiteral("recommend"), QStringLiteral("psychology"), QStringLiteral("For you"),
                       pick ? pick->categoryName.value_or(QString()) : QStringLiteral("Personalized lecture pick"), &AppTokens::success, parent);
    if (pick) {
        // The local pick is a category, not a lecture, so its tap toggles that category by id
        // instead of opening the player.
        const QString id = pick->sId.value_or(QString());
        card->body()->addWidget(stepTile(QStringLiteral("localPick"), {}, QStringLiteral("lightbulb"),
                                         QStringLiteral("Start with ") + pick->categoryName.value_or(QString()),
                                         QStringLiteral("%1 lectures · foundation for the syllabus").arg(pick->video.value_or(0)),
                                         QStringLiteral("chevron_right"), &AppTokens::success,
                                         [act, id] { act.toggleCategory(id); }, card,
                                         {.softFill = &AppTokens::successSoft}));
    }
    card->body()->addWidget(infoBox(QStringLiteral("auto_awesome"), {},
                                    QStringLiteral("Smarter picks land once your MCQ accuracy starts feeding back into the recommender — e.g. \"Trauma MCQ at 41% → watch Hemorrhagic Shock Lecture\"."),
                                    card));
    return card;
}

QWidget* coverageCard(const VideoHomeCardInput& in, const VideoHomeCardActions& act, QWidget* parent) {
    if (in.visible.isEmpty()) return nullptr;
    // The cast makes this a real division: 3 of 8 gives 37.5 and reads 38%, where whole numbers
    // would give 0. The test for a total below 1 prevents a division by zero.
    const int pct = in.total < 1 ? 0 : int(std::lround(double(in.done) / in.total * 100));
    auto* card = frame(in, act, QStringLiteral("coverage"), QStringLiteral("data_usage"), QStringLiteral("Coverage by Subject"),
                       QStringLiteral("%1% across ").arg(pct) + vf::counted(in.visible.size(), QStringLiteral("subject")), &AppTokens::warning,
                       parent);
    // Only the first eight subjects get a row, while the subtitle counts them all: with twelve
    // visible subjects it speaks of twelve above eight rows.
    for (int i = 0; i < std::min<int>(8, in.visible.size()); ++i) {
        const VideoCategoryModel& c = in.visible[i];
        const double ratio = vf::coverageRatio(c);
        auto* row = new QWidget(card);
        row->setObjectName(QStringLiteral("coverageRow"));
        auto* line = new QHBoxLayout(row);
        line->setContentsMargins(0, Space::s2, 0, Space::s2);
        line->setSpacing(Space::s8);
        auto* name = vp::text(c.categoryName.value_or(QString()), &AppTokens::caption, row, 1);
        name->setProperty("textMayBeCut", true);
        // Name and track share the remaining width 2 to 3, with the value column fixed, so the
        // tracks start and end at the same place in each row.
        line->addWidget(name, 2);
        auto* track = new RoundedBox(&AppTokens::surface2, kit_color::fixed(Qt::transparent), 2, row);
        track->setFixedHeight(4);
        auto* fillLine = new QHBoxLayout(track);
        fillLine->setContentsMargins(0, 0, 0, 0);
        fillLine->setSpacing(0);
        // The success tone needs the full ratio, not the rounded figure: 0.997 prints as 100% but
        // keeps the accent.
        auto* fill = new RoundedBox(ratio >= 1 ? &AppTokens::success : &AppTokens::accent, kit_color::fixed(Qt::transparent), 2, track);
        // The ratio in thousandths serves as a layout stretch, so the bar follows the card's width
        // without any pixel sums: 0.25 gives 250 for the fill against 750 for the gap.
        const int filled = int(std::lround(ratio * 1000));
        fillLine->addWidget(fill, filled);
        if (filled < 1000) fillLine->addStretch(1000 - filled);
        // A stretch of 0 does not by itself stop a widget from getting some width. Hidden widgets
        // take no room in a Qt layout, so the track is left empty.
        if (filled == 0) fill->hide();
        line->addWidget(track, 3);
        auto* value = vp::text(QStringLiteral("%1%").arg(std::lround(ratio * 100)), vp::muted(&AppTokens::caption), row, 1);
        // A fixed width with right alignment lines up short and long figures such as 9% and 100%.
        value->setFixedWidth(36);
        value->setAlignment(Qt::AlignRight);
        line->addWidget(value);
        card->body()->addWidget(row);
    }
    return card;
}

// vf::correlationCard picks one of three states. The placeholder and cohort cases return from
// inside the switch; the personal case breaks out of it and is built below.
QWidget* correlationCard(const VideoHomeCardInput& in, const VideoHomeCardActions& act, QWidget* parent) {
    const QString key = QStringLiteral("correlation"), icon = QStringLiteral("compare_arrows"), title = QStringLiteral("Watch ↔ MCQ correlation");
    switch (vf::correlationCard(in.serverCorrelation)) {
    case vf::CorrelationCard::placeholder: {
        auto* card = frame(in, act, key, icon, title, QStringLiteral("See how watching lifts your scores"), &AppTokens::accent, parent);
        card->body()->addWidget(infoBox(QStringLiteral("insights"), QStringLiteral("Coming with your MCQ data"),
                                        QStringLiteral("Once you complete a few MCQ tests, this card will show your accuracy on watched topics vs unwatched topics — proof that the lectures you finish lift your scores. Expected delta is +20–30%."),
                                        card));
        return card;
    }
    case vf::CorrelationCard::cohort: {
        // Both dereferences rely on the cohort state being chosen only when the server's answer
        // and its population figure are there. A change to that choice has to keep to this.
        const qint64 p = *in.serverCorrelation->populationDeltaPct;
        auto* card = frame(in, act, key, icon, title, QStringLiteral("Cohort proof — students who watch score higher"), &AppTokens::accent, parent);
        card->body()->addWidget(cohortBox(p, card));
        return card;
    }
    case vf::CorrelationCard::personal:
        break;
    }
    // The personal state carries the same condition: the answer has to be present, as it is not
    // tested again here.
    const VideoMcqCorrelation& c = *in.serverCorrelation;
    // Accuracies and delta arrive as fractions and become percentages here, so 0.62 turns into 62;
    // a missing one counts as 0. The delta is the server's own figure, not w minus u, so it need
    // not match the difference of the two rows.
    const double w = c.watchedAccuracy.value_or(0) * 100, u = c.unwatchedAccuracy.value_or(0) * 100, d = c.delta.value_or(0) * 100;
    // Zero, negative and missing deltas all take the neutral wording, so a lower score on watched
    // topics is not presented as a loss.
    const bool lift = d > 0;
    auto* card = frame(in, act, key, icon, title,
                       lift ? QStringLiteral("Watching lifts you by ~%1%").arg(std::lround(d)) : QStringLiteral("No clear delta yet"),
                       lift ? &AppTokens::success : &AppTokens::muted, parent);
    // Each call appends a line to the card's body at once, so the order of the calls below is the
    // order on screen. value is already a percentage and is only rounded here.
    const auto row = [card](VideoTone dot, const QString& label, double value, qint64 attempts) {
        auto* line = new QHBoxLayout;
        line->setSpacing(Space::s8);
        auto* mark = new RoundedBox(dot, kit_color::fixed(Qt::transparent), 4, card);
        mark->setFixedSize(8, 8);
        line->addWidget(mark);
        line->addWidget(vp::text(label, &AppTokens::caption, card, 1));
        auto* v = vp::text(QStringLiteral("%1%").arg(std::lround(value)), &AppTokens::titleSm, card, 1);
        v->setObjectName(QStringLiteral("correlationValue"));
        line->addWidget(v);
        line->addWidget(vp::text(QStringLiteral("· %1 Qs").arg(attempts), vp::muted(&AppTokens::caption), card, 1));
        line->addStretch();
        card->body()->addLayout(line);
    };
    row(&AppTokens::success, QStringLiteral("Watched topics"), w, c.watchedAttempted);
    row(&AppTokens::muted, QStringLiteral("Unwatched topics"), u, c.unwatchedAttempted);
    // The neutral box relies on infoBox's defaults, a muted text with an accent icon, while the
    // lift passes the success pair to colour fill, icon and text alike.
    card->body()->addWidget(lift ? infoBox(QStringLiteral("trending_up"), {},
                                           QStringLiteral("Finishing lectures lifts your MCQ score by %1% — keep going.").arg(std::lround(d)), card,
                                           &AppTokens::successSoft, &AppTokens::success)
                                 : infoBox(QStringLiteral("trending_flat"), {},
                                           QStringLiteral("Need more attempts before we can call a real delta — keep practicing."), card));
    return card;
}

}  // namespace video_home_cards
