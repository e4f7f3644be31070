/*
 * Builds one category card of the subject tree: a tappable header and, when open, a body with its
 * subjects or a status message. All state comes in through the input (expanded keys, fetched
 * lists, keys being loaded, filter, last toggled key), and nothing is kept here between builds.
 * Taps go back out through the toggle and open callbacks, so a change shows once the caller
 * updates that input and builds the card again.
 */
#include "app/modules/video_catalogue/view/video_subject_tree.h"

#include <QHBoxLayout>
#include <QVBoxLayout>
#include <cmath>

#include "app/helpers/app_tokens.h"
#include "app/helpers/spacing.h"
#include "app/modules/home_cards/home_cards.h"
#include "app/modules/video_catalogue/view/video_view_parts.h"
#include "app/widgets/insight_cards/count_glyph.h"
#include "app/widgets/kit_icon.h"
#include "app/widgets/kit_spinner.h"
#include "app/widgets/priority_pill.h"
#include "app/widgets/rounded_box.h"

namespace vp = video_view_parts;
namespace vf = video_home_figures;

namespace {
namespace video_subject_tree_parts {

// Completed of total with a ring, or the check once every lecture is done.
QWidget* donut(qint64 total, qint64 completed, QWidget* parent) {
    // Needing at least one lecture keeps 0 of 0 from counting as finished.
    if (total >= 1 && completed >= total) {
        auto* done = vp::iconTile(QStringLiteral("check"), &AppTokens::success, 28, parent, &AppTokens::successSoft);
        done->setObjectName(QStringLiteral("donutDone"));
        return done;
    }
    // The zero test avoids a division by zero, and the clamp holds odd counts within the ring's
    // range. For example, 7 of 20 gives 0.35, drawn in accent with the label "35"; 0 of 20 gives a
    // muted ring with a dot.
    const double ratio = total > 0 ? std::clamp(double(completed) / double(total), 0.0, 1.0) : 0.0;
    const bool started = ratio > 0;
    auto* ring = new VideoProgressRing({28, 3, &AppTokens::surface2, started ? &AppTokens::accent : &AppTokens::muted,
                                        started ? &AppTokens::accent : &AppTokens::muted, 9},
                                       ratio, started ? QString::number(std::lround(ratio * 100)) : QStringLiteral("·"), {}, parent);
    ring->setObjectName(QStringLiteral("donut"));
    return ring;
}

QWidget* subcategoryRow(const VideoSubCategoryModel& s, const QString& categoryName,
                        const std::function<void(const VideoSubCategoryModel&, const QString&)>& open, QWidget* parent) {
    // A videoCount that is set wins even when it is 0; the video field is read just when
    // videoCount is absent, and with neither the total is 0.
    const qint64 total = s.videoCount ? *s.videoCount : s.video.value_or(0);
    const qint64 completed = s.completedVideoCount.value_or(0);
    const QString name = s.subcategoryName.value_or(QString());
    // The callback holds its own copies of the model and the category name, because a tap comes
    // long after this function and the caller's list are gone.
    auto* row = new VideoTapRow(name, [open, s, categoryName] { open(s, categoryName); }, parent);
    row->setObjectName(QStringLiteral("subcategoryRow"));
    auto* line = new QHBoxLayout(row);
    line->setContentsMargins(Space::s16, Space::s12, Space::s16, Space::s12);
    line->setSpacing(Space::s12);
    line->addWidget(vp::iconTile(QStringLiteral("play_arrow"), &AppTokens::accent, 36, row), 0, Qt::AlignTop);
    auto* texts = new QVBoxLayout;
    texts->setSpacing(Space::s2);
    auto* top = new QHBoxLayout;
    top->setSpacing(Space::s6);
    auto* title = vp::text(name, &AppTokens::body, row, 3);
    title->setObjectName(QStringLiteral("subcategoryName"));
    top->addWidget(title, 1);
    // A label made of spaces alone counts as no priority, so no empty pill appears.
    if (!s.priorityLabel.value_or(QString()).trimmed().isEmpty()) top->addWidget(new PriorityPill(s.priorityLabel, s.priorityColor, row));
    texts->addLayout(top);
    if (const auto d = vf::durationSuffix(s.totalDurationSeconds)) texts->addWidget(vp::text(*d, vp::muted(&AppTokens::caption), row, 1));
    if (const qint64 saved = s.bookmarkVideoCount.value_or(0); saved > 0) {
        auto* mark = new QHBoxLayout;
        mark->setSpacing(Space::s4);
        mark->addWidget(new KitIconView(QStringLiteral("bookmark"), 12, &AppTokens::accent, row));
        mark->addWidget(vp::text(QStringLiteral("%1 bookmarked").arg(saved), vp::in(&AppTokens::caption, &AppTokens::accent), row, 1));
        mark->addStretch();
        texts->addLayout(mark);
    }
    line->addLayout(texts, 1);
    line->addWidget(new CountGlyph(QStringLiteral("play_arrow"), int(completed), int(total), row));
    // A subject without lectures gets no ring at all, rather than one at zero.
    if (total > 0) line->addWidget(donut(total, completed, row));
    line->addWidget(new KitIconView(QStringLiteral("chevron_right"), 20, &AppTokens::muted, row));
    // Icons, texts and the ring must let clicks through to the row under them. The search takes in
    // nested children too, but just those that exist by now, so widgets added to the row have to
    // come before this loop.
    for (QWidget* w : row->findChildren<QWidget*>()) w->setAttribute(Qt::WA_TransparentForMouseEvents);
    return row;
}

QWidget* header(const VideoCategoryModel& c, bool open, bool animate, std::function<void()> onTap, QWidget* parent) {
    const qint64 total = c.video.value_or(0), completed = c.completedVideoCount.value_or(0);
    const QString name = c.categoryName.value_or(QString());
    auto* row = new VideoTapRow(name, std::move(onTap), parent);
    row->setObjectName(QStringLiteral("categoryHeader"));
    row->setCheckable(true);
    // The checked state mirrors the open state passed in, which the caller derives from the
    // expanded set.
    row->setChecked(open);
    auto* line = new QHBoxLayout(row);
    line->setContentsMargins(Space::s12, Space::s12, Space::s12, Space::s12);
    line->setSpacing(Space::s12);
    // The subject's cover illustration once the illustration service has one; its plain tile until then.
    QWidget* tile = vp::iconTile(QStringLiteral("video_library"), &AppTokens::accent, 36, row, &AppTokens::accentSoft);
    QWidget* thumb = home_card_views::createTaxonomyThumbnail(IllustrationScope::category, c.sId.value_or(QString()), tile, 36, 8, row);
    thumb->setObjectName(QStringLiteral("categoryThumbnail"));
    line->addWidget(thumb, 0, Qt::AlignTop);
    auto* texts = new QVBoxLayout;
    texts->setSpacing(Space::s2);
    auto* top = new QHBoxLayout;
    top->setSpacing(Space::s6);
    auto* title = vp::text(name, &AppTokens::titleSm, row, 3);
    title->setObjectName(QStringLiteral("categoryName"));
    top->addWidget(title, 1);
    if (!c.priorityLabel.value_or(QString()).trimmed().isEmpty()) top->addWidget(new PriorityPill(c.priorityLabel, c.priorityColor, row));
    texts->addLayout(top);
    // A total below 1 reads "No lectures" whatever the completed count says; otherwise 3 of 12
    // reads "3 / 12 lectures", with the duration appended if there is one.
    QString counts = total < 1 ? QStringLiteral("No lectures") : QStringLiteral("%1 / %2 lectures").arg(completed).arg(total);
    if (const auto d = vf::durationSuffix(c.totalDurationSeconds)) counts += QStringLiteral(" · ") + *d;
    auto* sub = vp::text(counts, vp::muted(&AppTokens::caption), row, 1);
    sub->setObjectName(QStringLiteral("categoryCounts"));
    texts->addWidget(sub);
    line->addLayout(texts, 1);
    // The same completion test as the subject ring, so an empty category shows no check.
    if (total >= 1 && completed >= total) line->addWidget(new KitIconView(QStringLiteral("check_circle"), 20, &AppTokens::success, row));
    auto* chevron = new VideoChevron(QStringLiteral("chevron_right"), 90, open, animate, 22, row);
    chevron->setObjectName(QStringLiteral("categoryChevron"));
    line->addWidget(chevron);
    // As in the subject rows, this runs last so that a tap anywhere on the header reaches the row.
    for (QWidget* w : row->findChildren<QWidget*>()) w->setAttribute(Qt::WA_TransparentForMouseEvents);
    return row;
}

KitText* caption(const QString& value, QWidget* parent) {
    auto* t = vp::text(value, vp::muted(&AppTokens::caption), parent);
    t->setObjectName(QStringLiteral("treeMessage"));
    return t;
}

}  // namespace video_subject_tree_parts
}  // namespace

namespace video_subject_tree {

// An sId that is set is returned even if it is empty; subcategoryId serves just when sId is
// absent.
QString subcategoryId(const VideoSubCategoryModel& s) {
    if (s.sId) return *s.sId;
    return s.subcategoryId.value_or(QString());
}

QWidget* categoryRow(const VideoCategoryModel& c, const VideoSubjectTreeInput& in, std::function<void(const QString&)> toggle,
                     std::function<void(const VideoSubCategoryModel&, const QString&)> open, QWidget* parent) {
    using namespace video_subject_tree_parts;
    const QString key = c.sId.value_or(QString());
    const bool isOpen = in.expanded.contains(key);
    auto* card = new RoundedBox(&AppTokens::surface, &AppTokens::border, 12, parent);
    card->setObjectName(QStringLiteral("categoryRow"));
    auto* column = new QVBoxLayout(card);
    column->setContentsMargins(Space::s2, Space::s2, Space::s2, Space::s2);
    column->setSpacing(0);
    // The key must not be empty, or a category without an id would match an empty justToggled and
    // animate on each build.
    const bool animate = !key.isEmpty() && key == in.justToggled;
    // A category without an id gets an empty callback, as there is no key to toggle. The others
    // capture copies of toggle and key, which must outlive this call.
    column->addWidget(header(c, isOpen, animate, key.isEmpty() ? std::function<void()>() : [toggle, key] { toggle(key); }, card));
    // A row just closed keeps its body for the closing animation.
    if (!isOpen && !animate) return card;
    auto* bodyBox = new QWidget(card);
    bodyBox->setObjectName(QStringLiteral("categoryBody"));
    auto* bodyColumn = new QVBoxLayout(bodyBox);
    bodyColumn->setContentsMargins(0, 0, 0, 0);
    bodyColumn->setSpacing(0);
    auto* divider = new RoundedBox(&AppTokens::border, kit_color::fixed(Qt::transparent), 0, bodyBox);
    divider->setFixedHeight(1);
    bodyColumn->addWidget(divider);
    // The lookup below returns an empty list both for a missing key and for a category fetched
    // with no subjects, so presence is tested separately.
    const bool fetched = in.subcats.contains(key);
    const QList<VideoSubCategoryModel> all = in.subcats.value(key);
    QList<VideoSubCategoryModel> shown;
    for (const VideoSubCategoryModel& s : all)
        if (vf::subcategoryMatches(s, in.filter)) shown.append(s);
    auto* body = new QVBoxLayout;
    body->setContentsMargins(Space::s4, Space::s8, Space::s4, Space::s8);
    // The order of these branches matters. The spinner shows just while no list is stored, so a
    // reload over an existing list keeps its rows visible, and the emptiness tests further down
    // can rely on the list having been fetched.
    if (in.loading.contains(key) && !fetched) {
        auto* spinner = new KitSpinner(18, 2, &AppTokens::accent, bodyBox);
        spinner->setObjectName(QStringLiteral("subcatSpinner"));
        body->addWidget(spinner, 0, Qt::AlignHCenter);
    } else if (!fetched) {
        body->addWidget(caption(QStringLiteral("Tap to load subjects"), bodyBox));
    } else if (!shown.isEmpty()) {
        // Rows follow the order of the fetched list; the filter drops entries but doesn't reorder
        // them.
        for (const VideoSubCategoryModel& s : shown) body->addWidget(subcategoryRow(s, c.categoryName.value_or(QString()), open, bodyBox));
    } else if (all.isEmpty()) {
        body->addWidget(caption(QStringLiteral("No subjects in this category yet."), bodyBox));
    } else {
        // Reached when subjects exist but the filter hides them: with 5 fetched and 0 matching,
        // this message appears instead of the one for an empty category.
        body->addWidget(caption(QStringLiteral("No subjects match the active filter."), bodyBox));
    }
    bodyColumn->addLayout(body);
    column->addWidget(bodyBox);
    // Runs after the body is filled and placed in the card, so its content is there to measure.
    // isOpen gives the direction: true for a row just opened, false for one just closed. Once
    // justToggled names another key, a closed row is built without its body.
    if (animate) video_view_parts::animateHeight(bodyBox, isOpen);
    return card;
}

}  // namespace video_subject_tree
