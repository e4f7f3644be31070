/*
 * Builds the widget trees of a lecture list from models and flags: topic_list_rules answers what a
 * lecture is (completed, started, its picture and texts), and video_view_parts supplies the shared
 * looks. Card and header follow one pattern, in which a VideoTapRow is the single tap target and
 * everything inside it is made transparent to the mouse as the last step. Neither can be updated
 * here, so a new state means a new widget; the filter chips can be switched in place through the
 * "filter" property they carry. Nothing here loads data or changes a selection: taps go out
 * through the callbacks passed in.
 */
#include "app/modules/video_catalogue/view/video_topic_card.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

#include "app/helpers/app_tokens.h"
#include "app/helpers/spacing.h"
#include "app/widgets/chip_flow_layout.h"
#include "app/widgets/custom_button.h"
#include "app/widgets/kit_icon.h"
#include "app/widgets/morventa_image.h"
#include "app/widgets/priority_pill.h"
#include "app/widgets/rounded_box.h"
#include "app/widgets/sideways_row.h"
#include "app/widgets/time_left_pill.h"

namespace vp = video_view_parts;
namespace tr = topic_list_rules;

namespace {
namespace video_topic_card_parts {

// 96 × 64: the picture over the AI colour or a soft accent wash, a dark play mark in the middle,
// a check in the corner once completed.
QWidget* thumbnail(const VideoTopicModel& v, QWidget* parent) {
    // No value means the lecture brings no usable colour. The box then takes the accent at 0.15,
    // as a function of the object, so the accent is looked up for a widget instead of being fixed
    // here.
    const std::optional<QColor> background = tr::thumbBackground(tr::aiDominantColor(v));
    ColorRole fill = background ? kit_color::fixed(*background)
                                : ColorRole([](const QObject* o) { return kit_color::at(AppTokens::accent(o), 0.15); });
    auto* box = new RoundedBox(fill, kit_color::fixed(Qt::transparent), 10, parent);
    // Without the picture's own colour, a soft accent wash fades from the top left.
    if (!background) box->setFillEnd([](const QObject* o) { return kit_color::at(AppTokens::accent(o), 0.05); });
    box->setObjectName(QStringLiteral("lectureThumb"));
    box->setFixedSize(96, 64);
    // Without a URL no image widget is made and the fill alone stays behind the play mark. The
    // placeholder and error widgets are bare, so a picture that is loading or has failed puts
    // nothing of its own over the fill.
    if (const QString url = tr::pickThumbUrl(v); !url.isEmpty()) {
        auto* image = new MorventaImage({.url = url, .width = 96.0, .height = 64.0, .borderRadius = 10.0,
                                         .placeholder = new QWidget, .errorWidget = new QWidget},
                                        box);
        image->setObjectName(QStringLiteral("thumbImage"));
        image->setGeometry(0, 0, 96, 64);
    }
    // Siblings made later lie on top, so the mark and the check must be created after the image.
    // The numbers centre the disc in the 96 × 64 box: (96 - 26) / 2 = 35 and (64 - 26) / 2 = 19,
    // and its radius of 13 is half its side, which makes it round. The 18 px glyph sits at (26 -
    // 18) / 2 = 4.
    auto* mark = new RoundedBox(kit_color::fixed(QColor(0, 0, 0, 140)), kit_color::fixed(Qt::transparent), 13, box);
    mark->setGeometry(35, 19, 26, 26);
    auto* play = new KitIconView(QStringLiteral("play_arrow"), 18, &AppTokens::ink, mark);
    // The disc has one dark colour whatever the theme, so the glyph gets a fixed white in place of
    // the ink role.
    play->setFixedColor(Qt::white);
    play->setGeometry(4, 4, 18, 18);
    if (tr::isCompleted(v)) {
        auto* done = new RoundedBox(&AppTokens::success, kit_color::fixed(Qt::transparent), 8, box);
        // Keeps 4 px to the top and right edges: 96 - 16 - 4 = 76. The position depends on the box
        // size set above, so the two change together.
        done->setGeometry(76, 4, 16, 16);
        auto* check = new KitIconView(QStringLiteral("check"), 12, &AppTokens::ink, done);
        check->setFixedColor(Qt::white);
        check->setGeometry(2, 2, 12, 12);
    }
    return box;
}

// Completed is tested before started, so a lecture that counts as both reads "Completed". "Not
// started" is whatever remains, which means a pill is returned in every case.
QWidget* statusPill(const VideoTopicModel& v, QWidget* parent) {
    constexpr vp::PillLabel bold = vp::PillLabel::bold;
    if (tr::isCompleted(v)) return vp::tonePill(QStringLiteral("check_circle"), QStringLiteral("Completed"), &AppTokens::success, parent, bold);
    if (tr::isStarted(v)) return vp::tonePill(QStringLiteral("timelapse"), QStringLiteral("In progress"), &AppTokens::warning, parent, bold);
    return vp::tonePill(QStringLiteral("play_arrow"), QStringLiteral("Not started"), &AppTokens::muted, parent, bold);
}

}  // namespace video_topic_card_parts
}  // namespace

using namespace video_topic_card_parts;

namespace video_topic_views {

// Builds one lecture card from the outside in: tap row, frame, then a line with the optional
// selection mark, the thumbnail and the column of texts. The card does not change its own
// selection; the caller changes its state and builds a new card.
VideoTapRow* card(const CardInput& in, std::function<void()> onTap, std::function<void()> onLongPress, QWidget* parent) {
    const VideoTopicModel& v = in.lecture;
    // A missing title and an empty one are treated alike: both fall back to the topic. The same
    // text goes to the tap row and to the visible title.
    QString title = v.title.value_or(QString());
    if (title.isEmpty()) title = v.topic.value_or(QString());
    auto* row = new VideoTapRow(title, std::move(onTap), parent);
    row->setObjectName(QStringLiteral("lectureCard"));
    row->setCheckable(in.selectMode);
    row->setChecked(in.selected);
    // An empty onLongPress is allowed and ignored. With the row as context object, the connection
    // ends when the row is destroyed.
    QObject::connect(row, &VideoTapRow::longPressed, row, [onLongPress] { if (onLongPress) onLongPress(); });
    auto* stack = new QVBoxLayout(row);
    stack->setContentsMargins(0, 0, 0, 0);
    auto* frame = in.selected ? vp::tintedBox(&AppTokens::accent, 0.08, 0.5, 12, row)
                              : new RoundedBox(&AppTokens::surface, &AppTokens::border, 12, row);
    if (in.selected) frame->setOutlineWidth(1.4);
    stack->addWidget(frame);
    auto* line = new QHBoxLayout(frame);
    line->setContentsMargins(Space::s12, Space::s12, Space::s12, Space::s12);
    line->setSpacing(Space::s12);
    if (in.selectMode) {
        // Both marks are held to 22 × 22, so selecting a lecture does not shift the thumbnail and
        // texts beside it. The unselected one is an outlined circle, its radius of 11 being half
        // the side.
        auto* mark = in.selected ? vp::iconTile(QStringLiteral("check"), &AppTokens::onAccent, 22, frame, &AppTokens::accent)
                                 : static_cast<QWidget*>(new RoundedBox(kit_color::fixed(Qt::transparent), &AppTokens::border, 11, frame));
        mark->setFixedSize(22, 22);
        mark->setObjectName(in.selected ? QStringLiteral("selectedMark") : QStringLiteral("unselectedMark"));
        line->addWidget(mark, 0, Qt::AlignVCenter);
    }
    line->addWidget(thumbnail(v, frame), 0, Qt::AlignTop);
    auto* texts = new QVBoxLayout;
    texts->setSpacing(Space::s6);
    auto* top = new QHBoxLayout;
    top->setSpacing(Space::s6);
    auto* t = vp::text(title, &AppTokens::titleSm, frame, 4);
    t->setObjectName(QStringLiteral("lectureTitle"));
    top->addWidget(t, 1);
    if (tr::isBookmarked(v)) {
        auto* mark = new KitIconView(QStringLiteral("bookmark"), 18, &AppTokens::accent, frame);
        mark->setObjectName(QStringLiteral("bookmarkMark"));
        top->addWidget(mark, 0, Qt::AlignTop);
    }
    // The chip is left out in select mode, where a tap on the card selects. Two empty cases are
    // allowed: no factory at all, and a factory that returns null for this lecture.
    if (!in.selectMode && in.downloadChip)
        if (QWidget* chip = in.downloadChip(frame)) top->addWidget(chip, 0, Qt::AlignTop);
    texts->addLayout(top);
    // The pills wrap onto a second line on a narrow card rather than being cut.
    auto* pillRow = new QWidget(frame);
    pillRow->setObjectName(QStringLiteral("lecturePills"));
    auto* pills = new ChipFlowLayout(pillRow, Space::s6);
    pills->setContentsMargins(0, 0, 0, 0);
    QWidget* status = statusPill(v, frame);
    status->setObjectName(QStringLiteral("statusPill"));
    pills->addWidget(status);
    // A lecture without a duration counts as 0 here, which rules out the time-left pill below, as
    // that needs a total to count from.
    const qint64 duration = v.duration.value_or(0);
    const qint64 paused = tr::pausedSeconds(v);
    const QString durationText = tr::cardDuration(v.duration);
    // One time pill at most. A started, unfinished lecture of 600 s paused at 150 s gets the
    // time-left pill with (600, 150); the same lecture completed or not yet started shows its full
    // duration instead. If the duration text is empty too, the status pill stands alone.
    if (!tr::isCompleted(v) && tr::isStarted(v) && duration > 0) {
        auto* left = new TimeLeftPill(duration, paused, false, frame);
        left->setObjectName(QStringLiteral("timeLeftPill"));
        pills->addWidget(left);
    } else if (!durationText.isEmpty()) {
        QWidget* d = vp::tonePill(QStringLiteral("schedule"), durationText, &AppTokens::muted, frame, vp::PillLabel::bold);
        d->setObjectName(QStringLiteral("durationPill"));
        pills->addWidget(d);
    }
    texts->addWidget(pillRow);
    // Needs a pause position but not a duration. A lecture that counts as started with a position
    // of 0 therefore reads "In progress" without a resume line.
    if (tr::isStarted(v) && !tr::isCompleted(v) && paused > 0) {
        auto* resume = new QHBoxLayout;
        resume->setSpacing(Space::s4);
        resume->addWidget(new KitIconView(QStringLiteral("replay"), 12, &AppTokens::warning, frame));
        auto* rt = vp::text(tr::resumeFromText(paused, durationText), vp::in(&AppTokens::caption, &AppTokens::warning), frame, 1);
        rt->setObjectName(QStringLiteral("resumeFrom"));
        resume->addWidget(rt, 1);
        texts->addLayout(resume);
    }
    line->addLayout(texts, 1);
    // Has to run after the last widget is added: findChildren goes through all levels, but sees
    // only what exists now. A child added later would lie under the pointer as a target of its own
    // and could keep the press from the row.
    for (QWidget* w : row->findChildren<QWidget*>()) w->setAttribute(Qt::WA_TransparentForMouseEvents);
    return row;
}

// `shown` and `shownSeconds` are the count and total length of the lectures passing the current
// filter, as summed by the list screen. `expanded` only sets the checked state and the chevron;
// the folding itself is done by the caller, who leaves the cards out.
VideoTapRow* header(const VideoTopicCategoryModel& c, int shown, qint64 shownSeconds, bool expanded, std::function<void()> onTap,
                    QWidget* parent) {
    const tr::HeaderTexts texts = tr::headerTexts(c, shown, shownSeconds);
    const QString name = c.topicName.value_or(QString());
    auto* row = new VideoTapRow(name, std::move(onTap), parent);
    row->setObjectName(QStringLiteral("topicHeader"));
    row->setCheckable(true);
    row->setChecked(expanded);
    auto* line = new QHBoxLayout(row);
    line->setContentsMargins(Space::s12, Space::s12, Space::s12, Space::s12);
    line->setSpacing(Space::s12);
    line->addWidget(vp::iconTile(QStringLiteral("video_library"), &AppTokens::accent, 36, row, &AppTokens::accentSoft));
    auto* column = new QVBoxLayout;
    column->setSpacing(Space::s2);
    auto* top = new QHBoxLayout;
    top->setSpacing(Space::s6);
    auto* title = vp::text(name, &AppTokens::titleSm, row, 2);
    title->setObjectName(QStringLiteral("topicName"));
    top->addWidget(title, 1);
    // A label made only of spaces counts as none, so no blank pill appears beside the name.
    if (!c.priorityLabel.value_or(QString()).trimmed().isEmpty()) top->addWidget(new PriorityPill(c.priorityLabel, c.priorityColor, row));
    column->addLayout(top);
    auto* sub = vp::text(texts.line, vp::muted(&AppTokens::caption), row, 1);
    sub->setObjectName(QStringLiteral("topicLine"));
    sub->setProperty("textMayBeCut", true);
    column->addWidget(sub);
    line->addLayout(column, 1);
    // A topic with no videos gets no progress pill, which avoids "0 / 0". With 3 completed of 5
    // and a percentage below 100 the pill reads "3 / 5"; from 100 on it reads "Complete".
    if (texts.videoCount >= 1) {
        const bool complete = texts.percent >= 100;
        QWidget* pill = complete ? vp::tonePill({}, QStringLiteral("Complete"), &AppTokens::success, row)
                                 : vp::tonePill({}, QStringLiteral("%1 / %2").arg(texts.completedCount).arg(texts.videoCount), &AppTokens::accent, row);
        pill->setObjectName(QStringLiteral("topicProgress"));
        line->addWidget(pill);
    }
    line->addWidget(new KitIconView(expanded ? QStringLiteral("expand_less") : QStringLiteral("expand_more"), 22, &AppTokens::muted, row));
    for (QWidget* w : row->findChildren<QWidget*>()) w->setAttribute(Qt::WA_TransparentForMouseEvents);
    return row;
}

QWidget* filterChips(tr::VFilter active, std::function<void(tr::VFilter)> choose, QWidget* parent) {
    struct Look {
        tr::VFilter filter;
        const char* label;
        const char* icon;
        VideoTone color;
    };
    // The order of this table is the order on screen. Colours are stored as token functions, not
    // as values, so a table built once does not freeze the colours of one theme.
    static const Look looks[] = {{tr::VFilter::all, "All", "grid_view", &AppTokens::accent},
                                 {tr::VFilter::inProgress, "In progress", "timelapse", &AppTokens::warning},
                                 {tr::VFilter::completed, "Completed", "check_circle", &AppTokens::success},
                                 {tr::VFilter::bookmarked, "Bookmarked", "bookmark", &AppTokens::accent},
                                 {tr::VFilter::offline, "Offline", "download_done", &AppTokens::muted}};
    auto* chips = new SidewaysRow(parent, QStringLiteral("topicFilterChips"), QMargins(Space::s16, Space::s4, Space::s16, Space::s8), Space::s6);
    for (const Look& s : looks) {
        const tr::VFilter f = s.filter;
        // Each chip holds its own copy of `choose` and its filter, so the callback does not depend
        // on this function's locals.
        auto* chip = new VideoFilterChip(QString::fromUtf8(s.label), QString::fromLatin1(s.icon), s.color, f == active,
                                         [choose, f] { choose(f); }, chips);
        // The label goes into the object name unchanged, as in "chip_In progress", so rewording a
        // label also renames its chip.
        chip->setObjectName(QStringLiteral("chip_") + QString::fromUtf8(s.label));
        // The list screen's setFilter compares this number with its current filter to restyle the
        // chips in place. The property name and the int form must stay the same on both sides.
        chip->setProperty("filter", int(f));
        chips->row()->addWidget(chip);
    }
    chips->fit();
    return chips;
}

QWidget* errorState(const QString& message, std::function<void()> retry, QWidget* parent) {
    QWidget* box = vp::emptyState(QStringLiteral("error_outline"), &AppTokens::danger, QStringLiteral("Couldn't load videos"), message, parent);
    box->setObjectName(QStringLiteral("errorState"));
    auto* button = new CustomButton({.onTap = std::move(retry), .text = QStringLiteral("Retry"), .outlined = true, .height = 40,
                                     .width = 140.0, .textColor = &AppTokens::accent},
                                    box);
    button->setObjectName(QStringLiteral("retryButton"));
    // The cast is unchecked: it relies on vp::emptyState laying its box out with a QVBoxLayout.
    // The box layout type is needed because plain QLayout::addWidget takes no alignment.
    static_cast<QVBoxLayout*>(box->layout())->addWidget(button, 0, Qt::AlignHCenter);
    return box;
}

}  // namespace video_topic_views
