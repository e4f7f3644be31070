/*
 * Builds the widgets of the clean-up list from plain values and callbacks; the only state is what
 * the widgets themselves hold. groupLook turns a reason into a heading, an icon and a tint, which
 * fit the arguments of groupHeader and row, so a group and its rows can share one colour. Both lay
 * out a passive box and hand it to tapAround, which makes the whole box a single press target. The
 * selection is fixed at building time: a press just runs the callback, and a changed selection
 * needs new widgets.
 */
#include "app/modules/unified_bookmarks/view/cleanup_views.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>

#include "app/helpers/app_tokens.h"
#include "app/helpers/spacing.h"
#include "app/widgets/hover_tap_area.h"
#include "app/widgets/kit_icon.h"
#include "app/widgets/kit_text.h"
#include "app/widgets/rounded_box.h"
#include "app/widgets/sheet_parts.h"
#include "app/modules/unified_bookmarks/view/bookmark_view_text.h"

namespace cleanup_views {

namespace {
// An empty result matters to row: it leaves out the id badge or the question, but adds the reason
// label whatever it holds.
QString cleanupItemText(const Json& j, const char* key) { return json_kit::textForm(json_kit::valueAt(j, key)); }

// A function pointer carries no default arguments, so each call through this name has to spell out
// the whole list, down to the line with the 0 and the parent.
constexpr auto cleanupLabel = &bookmark_view_text::named;

// Returns a function instead of a finished style: the font and the muted colour are looked up from
// the object passed in at each call, so no colour is fixed here.
KitText::StyleFor mutedCaption() {
    return [](const QObject* c) { return AppTokens::caption(c).withColor(AppTokens::muted(c)); };
}

// A tappable area that shows its children: the box it wraps takes no clicks of its own.
HoverTapArea* tapAround(QWidget* box, std::function<void()> onTap, double radius, QWidget* parent) {
    auto* tap = new HoverTapArea(std::move(onTap), radius, 0.05, parent);
    auto* outer = new QVBoxLayout(tap);
    outer->setContentsMargins(0, 0, 0, 0);
    // The callers build the box without a parent; from here the tap area owns it and deletes it
    // along with itself.
    box->setParent(tap);
    // The attribute covers the box's children too. Without it the labels and badges would lie
    // under the pointer first, and the tap area could miss the press.
    box->setAttribute(Qt::WA_TransparentForMouseEvents);
    outer->addWidget(box);
    return tap;
}

// (✓) filled with the tint while selected; a hollow ring with a thin border otherwise.
class CheckMark : public QWidget {
public:
    CheckMark(bool on, ColorRole tint, QWidget* parent) : QWidget(parent), on_(on), tint_(std::move(tint)) {
        setFixedSize(22, 22);
        // Mirrors on_ so that the state can be read from outside, as the member is private.
        setProperty("checked", on);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        // Pulling in each side by 1 leaves a 20 by 20 circle in the 22 by 22 widget. The ring's
        // pen of 1.5 reaches 0.75 beyond that outline, so it still fits without being cut at the
        // edge.
        const QRectF box = QRectF(rect()).adjusted(1, 1, -1, -1);
        if (on_) {
            p.setPen(Qt::NoPen);
            // The tint is looked up at each paint, with this widget as the context, so the role
            // passed in must hold a colour function.
            p.setBrush(tint_(this));
            p.drawEllipse(box);
            KitIcon::paint(p, box, QStringLiteral("check"), Qt::white, 14);
        } else {
            p.setPen(QPen(AppTokens::borderStrong(this), 1.5));
            p.setBrush(Qt::NoBrush);
            p.drawEllipse(box);
        }
    }

private:
    bool on_;
    ColorRole tint_;
};
}  // namespace

// The match is exact, capitals included. An unknown type such as "stale" falls through to the last
// line and gets the label "stale", so a new reason still shows up, if only under its raw name. The
// first two tints are fixed colours; the others are token functions that are asked again when
// used.
GroupLook groupLook(const QString& type) {
    if (type == QLatin1String("duplicate")) return {QStringLiteral("Duplicates"), QStringLiteral("content_copy"), kit_color::fixed(QColor::fromRgba(0xFF8E44AD))};
    if (type == QLatin1String("graduated"))
        return {QStringLiteral("Graduated from Error Book"), QStringLiteral("workspace_premium"), kit_color::fixed(QColor::fromRgba(0xFF14A38B))};
    if (type == QLatin1String("mastered")) return {QStringLiteral("Probably mastered"), QStringLiteral("check_circle"), &AppTokens::accent};
    if (type == QLatin1String("ancient_unreviewed")) return {QStringLiteral("Old & never reviewed"), QStringLiteral("hourglass_bottom"), &AppTokens::warning};
    return {type, QStringLiteral("lightbulb"), &AppTokens::muted};
}

// allSelected chooses the wording and nothing else; the callback itself has to decide whether to
// select or deselect. With "Duplicates", 3 and false, the row reads "Duplicates · 3" and "Select
// all".
QWidget* groupHeader(const QString& label, int count, const QString& icon, ColorRole tint, bool allSelected, std::function<void()> onTap,
                     QWidget* parent) {
    auto* inner = new QWidget;
    auto* h = new QHBoxLayout(inner);
    h->setContentsMargins(Space::s4, Space::s8, Space::s4, Space::s4);
    h->setSpacing(Space::s8);
    auto* glyph = new KitIconView(icon, 18, nullptr, inner);
    // The icon's colour is worked out once, from the parent passed in, as inner has no parent yet.
    // The labels below take a function instead and can look up their colour later.
    glyph->setFixedColor(tint(parent));
    h->addWidget(glyph);
    // The stretch of 1 gives the title the spare width and so pushes the toggle text to the right
    // edge.
    h->addWidget(cleanupLabel(label + QStringLiteral(" · ") + QString::number(count),
                              [](const QObject* c) { return AppTokens::base(c, 700, 14, AppTokens::ink(c)); }, QStringLiteral("groupTitle"), 0, inner),
                 1);
    h->addWidget(cleanupLabel(allSelected ? QStringLiteral("Deselect all") : QStringLiteral("Select all"),
                              [tint](const QObject* c) { return AppTokens::base(c, 700, 12, tint(c)); }, QStringLiteral("groupToggleText"), 0, inner));
    auto* tap = tapAround(inner, std::move(onTap), 8, parent);
    tap->setObjectName(QStringLiteral("groupHeader"));
    // The whole header is one target, so its accessible name joins title and action, as in
    // "Duplicates · 3, Select all".
    tap->setAccessibleName(label + QStringLiteral(" · ") + QString::number(count) + QStringLiteral(", ") +
                           (allSelected ? QStringLiteral("Deselect all") : QStringLiteral("Select all")));
    return tap;
}

// The selected state shows in three places that have to agree: the fill, the border and the check
// mark. All take the same tint, at 8 % for the fill and in full for the other two.
QWidget* row(const Json& item, ColorRole tint, bool selected, std::function<void()> onTap, QWidget* parent) {
    // Both arms are wrapped in ColorRole because a capturing lambda and a function pointer have no
    // common type for the conditional. The box starts without a parent, since tapAround adopts it
    // at the end.
    auto* box = new RoundedBox(selected ? ColorRole([tint](const QObject* c) { return kit_color::at(tint(c), 0.08); }) : ColorRole(&AppTokens::surface),
                               selected ? tint : ColorRole(&AppTokens::border), 10, nullptr);
    auto* h = new QHBoxLayout(box);
    h->setContentsMargins(Space::s12, Space::s8, Space::s12, Space::s8);
    h->setSpacing(Space::s12);
    // Aligned to the top, the mark stays beside the id and reason when the question makes the card
    // taller.
    h->addWidget(new CheckMark(selected, tint, box), 0, Qt::AlignTop);
    auto* texts = new QVBoxLayout;
    texts->setSpacing(Space::s4);
    auto* first = new QHBoxLayout;
    first->setSpacing(Space::s6);
    const QString displayId = cleanupItemText(item, "mcq_display_id");
    // Without an id there is no badge at all, so the reason moves to the left edge instead of
    // following an empty pill.
    if (!displayId.isEmpty()) {
        auto* badge = new RoundedBox([tint](const QObject* c) { return kit_color::at(tint(c), 0.14); }, ColorRole(), 6, box);
        auto* b = new QHBoxLayout(badge);
        b->setContentsMargins(Space::s6, Space::s2, Space::s6, Space::s2);
        b->addWidget(cleanupLabel(displayId, [tint](const QObject* c) { return AppTokens::base(c, 700, 11, tint(c)); }, QStringLiteral("rowId"), 0, badge));
        first->addWidget(badge, 0, Qt::AlignTop);
    }
    first->addWidget(cleanupLabel(cleanupItemText(item, "reason"), [tint](const QObject* c) { return AppTokens::base(c, 700, 12, tint(c)); },
                                  QStringLiteral("rowReason"), 2, box),
                     1);
    texts->addLayout(first);
    const QString question = cleanupItemText(item, "question_text");
    if (!question.isEmpty()) texts->addWidget(cleanupLabel(question, &AppTokens::caption, QStringLiteral("rowQuestion"), 2, box));
    h->addLayout(texts, 1);
    auto* tap = tapAround(box, std::move(onTap), 10, parent);
    tap->setObjectName(QStringLiteral("candidateRow"));
    tap->setProperty("selected", selected);
    tap->setAccessibleName(cleanupItemText(item, "reason"));
    return tap;
}

// The count goes in as it comes, so 0 would read "0 can probably go"; the message for a list with
// no candidates is built by empty.
QWidget* summary(int count, QWidget* parent) {
    auto* box = new RoundedBox(&AppTokens::surface2, &AppTokens::border, 12, parent);
    box->setObjectName(QStringLiteral("cleanupSummary"));
    auto* h = new QHBoxLayout(box);
    h->setContentsMargins(Space::s12, Space::s12, Space::s12, Space::s12);
    h->setSpacing(Space::s12);
    h->addWidget(new KitIconView(QStringLiteral("cleaning_services"), 24, &AppTokens::accent, box), 0, Qt::AlignTop);
    auto* col = new QVBoxLayout;
    col->addWidget(cleanupLabel(QString::number(count) + QStringLiteral(" can probably go"), &AppTokens::titleSm, QStringLiteral("summaryTitle"), 0, box));
    col->addWidget(cleanupLabel(QStringLiteral("Pre-selected for you — deselect anything you want to keep, then tap Remove below."), mutedCaption(),
                                QStringLiteral("summaryHint"), 0, box));
    h->addLayout(col, 1);
    return box;
}

// The pull to refresh named in the caption has to come from the page around this card; here the
// button is the one thing that runs onRetry.
QWidget* loadFailure(std::function<void()> onRetry, QWidget* parent) {
    auto* box = new RoundedBox(&AppTokens::surface, &AppTokens::danger, 14, parent);
    box->setObjectName(QStringLiteral("cleanupFailed"));
    auto* col = new QVBoxLayout(box);
    col->setContentsMargins(Space::s20, Space::s20, Space::s20, Space::s20);
    col->setSpacing(Space::s8);
    col->addWidget(new KitIconView(QStringLiteral("cloud_off"), 36, &AppTokens::danger, box), 0, Qt::AlignHCenter);
    auto* title = cleanupLabel(QStringLiteral("Couldn't load cleanup candidates"), &AppTokens::titleSm, QStringLiteral("failureTitle"), 0, box);
    // The label may span the column, so its text is centred inside it, while the icon above is
    // centred as a widget.
    title->setAlignment(Qt::AlignHCenter);
    col->addWidget(title);
    auto* caption = cleanupLabel(QStringLiteral("Network hiccup or temporary backend issue. Pull down to refresh, or tap retry."), mutedCaption(),
                                 QStringLiteral("failureCaption"), 0, box);
    caption->setAlignment(Qt::AlignHCenter);
    col->addWidget(caption);
    auto* retry = new sheet_parts::CtaButton(sheet_parts::CtaButton::Kind::accent, QStringLiteral("Retry"), QStringLiteral("refresh"), std::move(onRetry), 40, box);
    retry->setObjectName(QStringLiteral("retryButton"));
    retry->setAccessibleName(QStringLiteral("Retry"));
    retry->setFixedWidth(140);
    col->addWidget(retry, 0, Qt::AlignHCenter);
    return box;
}

// A plain widget without fill or border, unlike the failure card. The top margin is twice the
// others, which sets the message lower on the page.
QWidget* empty(QWidget* parent) {
    auto* box = new QWidget(parent);
    box->setObjectName(QStringLiteral("cleanupEmpty"));
    auto* col = new QVBoxLayout(box);
    col->setContentsMargins(Space::s24, Space::s24 * 2, Space::s24, Space::s24);
    col->setSpacing(Space::s8);
    col->addWidget(new KitIconView(QStringLiteral("sentiment_satisfied"), 48, &AppTokens::muted, box), 0, Qt::AlignHCenter);
    auto* title = cleanupLabel(QStringLiteral("Nothing to clean up"), &AppTokens::titleMd, QStringLiteral("emptyTitle"), 0, box);
    title->setAlignment(Qt::AlignHCenter);
    col->addWidget(title);
    auto* caption = cleanupLabel(
        QStringLiteral("Your bookmark library looks healthy. We didn't find any graduated, duplicate, or stale-and-mastered candidates worth removing."),
        mutedCaption(), QStringLiteral("emptyCaption"), 0, box);
    caption->setAlignment(Qt::AlignHCenter);
    col->addWidget(caption);
    return box;
}

}  // namespace cleanup_views
