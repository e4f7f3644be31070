/*
 * Builds the card of one paper in a series from the paper and, where there is one, its series
 * record. The constructor lays out the whole card inside a single tappable row: a status tile or
 * cover, the title and summary, then the chips and the detail block if the content helpers find
 * something to show. Later changes are limited to the chips: a toggle flips its flag, and
 * rebuildChips clears that part and fills it again from the flags and the stored data. The record
 * is optional throughout, and helpers that accept its absence receive a null pointer.
 */
#include "app/modules/mock_catalogue/view/series_test_card.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QUrl>
#include <QVBoxLayout>

#include "app/helpers/app_tokens.h"
#include "app/helpers/spacing.h"
#include "app/modules/mock_catalogue/store/series_list_content.h"
#include "app/widgets/chip_flow_layout.h"
#include "app/modules/mock_catalogue/view/mock_tone_colors.h"
#include "app/modules/mock_catalogue/view/mock_view_parts.h"
#include "app/widgets/clear_layout.h"
#include "app/widgets/image_loader.h"
#include "app/widgets/kit_icon.h"
#include "app/widgets/kit_image_painter.h"
#include "app/widgets/kit_text.h"
#include "app/widgets/rounded_box.h"

namespace {
namespace series_test_card_view {

using namespace series_list_content;
using mock_view_parts::mutedStyle;
using mock_view_parts::toneStyle;
using mock_view_parts::tokenOf;

// The leading tile of a paper with a cover: the picture (cover fit, rounded 8; nothing when it
// does not load) under a black layer at 35 %, the status icon in white on top.
class IllustratedTile : public QWidget {
public:
    IllustratedTile(QString url, QString icon, QWidget* parent) : QWidget(parent), url_(std::move(url)), icon_(std::move(icon)) {
        setObjectName(QStringLiteral("illustratedTile"));
        // Reads the member, since the parameter url has been moved from by now. As properties, the
        // address and the icon name can be read through a plain QWidget pointer, without this
        // file's own class.
        setProperty("illustrationUrl", url_);
        // The state the icon paints over the cover, readable where the picture is dark.
        setProperty("statusIcon", icon_);
        setFixedSize(40, 40);
    }
    bool loaded() const { return !image_.isNull(); }

protected:
    // Asks for the picture on the first show instead of in the constructor, so a tile that is
    // never shown loads nothing. A widget gets a show event each time it reappears, and started_
    // keeps the later ones from asking again.
    void showEvent(QShowEvent* event) override {
        QWidget::showEvent(event);
        if (started_) return;
        started_ = true;
        ImageLoader* loader = ImageLoader::of(this);
        if (!loader) return;
        // Asks for twice the tile's size, 80 by 80 for a tile of 40, which leaves pixels to spare
        // on dense screens; the painter fits the result into the box.
        loader->loadFor(this, QUrl(url_), size() * 2, [this](const QImage& image) {
            image_ = image;
            setProperty("imageLoaded", !image_.isNull());
            update();
        });
    }
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const QRectF box = rect();
        // Until a picture arrives, and when none does, only this step is skipped; the dark layer
        // still gives the white icon its contrast.
        if (!image_.isNull()) KitImagePainter::paint(p, image_, box, BoxFit::cover, QColor(), 8);
        p.setPen(Qt::NoPen);
        // The alpha comes to 89 of 255, as 89.25 is cut to a whole number.
        p.setBrush(QColor(0, 0, 0, int(255 * 0.35)));
        p.drawRoundedRect(box, 8, 8);
        KitIcon::paint(p, box, icon_, Qt::white, 20);
    }

private:
    QString url_;
    QString icon_;
    QImage image_;
    bool started_ = false;
};

QString iconName(StatusIcon icon) {
    // Without a default case, fresh and a later enumerator that has no case of its own both end at
    // the return below.
    switch (icon) {
    case StatusIcon::completed: return QStringLiteral("check_circle");
    case StatusIcon::recommended: return QStringLiteral("auto_awesome");
    case StatusIcon::incomplete: return QStringLiteral("warning_amber");
    case StatusIcon::fresh: break;
    }
    return QStringLiteral("fiber_new");
}

// A small chip: an optional icon and the text, on a fill with a faint outline.
QWidget* chip(const QString& text, const QString& icon, ColorRole ink, ColorRole fill, QWidget* parent) {
    auto* box = new RoundedBox(fill, [](const QObject* c) { return kit_color::at(AppTokens::border(c), 0.6); }, 8, parent);
    auto* row = new QHBoxLayout(box);
    row->setContentsMargins(Space::s6, Space::s2, Space::s8, Space::s2);
    row->setSpacing(Space::s4);
    // The icon is drawn in the accent whatever ink is; ink colours just the text.
    if (!icon.isEmpty()) {
        row->addWidget(new KitIconView(icon, 12, &AppTokens::accent, box));
    }
    // Copies ink into the function, so the style stays usable after this call has returned.
    auto* label = new KitText(text, [ink](const QObject* c) { return AppTokens::caption(c).withColor(ink(c)); }, box);
    label->setSingleLine();
    row->addWidget(label);
    // Fixed in both directions, so spare room in a layout doesn't stretch the chip beyond its
    // content.
    box->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    return box;
}

// "+2 more" / "Show less": a chip that is its own button inside the card.
QWidget* toggleChip(const QString& text, bool expanded, std::function<void()> onTap, QWidget* parent) {
    // Being a button of its own inside the card's button, the toggle takes its taps itself. Its
    // accessible name is the text it shows.
    auto* toggle = new TappableRow(text, std::move(onTap), parent);
    toggle->setObjectName(QStringLiteral("chipToggle"));
    auto* row = new QHBoxLayout(toggle);
    row->setContentsMargins(Space::s6, Space::s2, Space::s6, Space::s2);
    row->setSpacing(Space::s2);
    auto* label = new KitText(text, toneStyle(&AppTokens::caption, MockTone::accent), toggle);
    label->setSingleLine();
    row->addWidget(label);
    row->addWidget(new KitIconView(expanded ? QStringLiteral("expand_less") : QStringLiteral("expand_more"), 14, &AppTokens::accent, toggle));
    toggle->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    return toggle;
}

// The list of `names` as chips, the first four unless expanded, with the toggles.
void addNamed(ChipFlowLayout* flow, const QStringList& names, const QString& prefix, bool expanded, std::function<void()> flip, QWidget* parent) {
    // Six names show four chips and "+2 more" while collapsed, and all six with "Show less" once
    // expanded. With four or fewer there is no toggle in either state, since there would be
    // nothing to hide.
    const qsizetype shown = expanded ? names.size() : std::min<qsizetype>(4, names.size());
    for (qsizetype i = 0; i < shown; ++i)
        flow->addWidget(chip(prefix + names[i], {}, &AppTokens::ink2, &AppTokens::surface2, parent));
    // Adds at most one toggle, and after the names, so it comes last in the flow. The lambda
    // behind flip belongs to the caller, which decides which flag it turns.
    if (shown < names.size()) flow->addWidget(toggleChip(QStringLiteral("+%1 more").arg(names.size() - shown), false, flip, parent));
    else if (expanded && names.size() > 4) flow->addWidget(toggleChip(QStringLiteral("Show less"), true, flip, parent));
}

// Lays out one attempt in three columns with stretches 2, 3 and 2. The best attempt differs by its
// tint and outline, a stronger score style and a star at the end.
QWidget* attemptRow(const series_list::TestAttempt& a, bool best, QWidget* parent) {
    auto* row = best ? new RoundedBox(&AppTokens::successSoft, [](const QObject* c) { return kit_color::at(AppTokens::success(c), 0.3); }, 8, parent)
                     : new RoundedBox(&AppTokens::surface2, [](const QObject*) { return QColor(Qt::transparent); }, 8, parent);
    row->setObjectName(best ? QStringLiteral("bestAttempt") : QStringLiteral("attempt"));
    auto* line = new QHBoxLayout(row);
    line->setContentsMargins(Space::s8, Space::s4, Space::s8, Space::s4);
    line->addWidget(new KitText(QStringLiteral("Attempt %1").arg(a.attemptIndex), mutedStyle(&AppTokens::caption), row), 2);
    line->addWidget(new KitText(attemptScore(a), best ? KitText::StyleFor(&AppTokens::titleSm) : KitText::StyleFor(&AppTokens::body), row), 3);
    // The label is added even when there is no rank and its text is empty, so the score column
    // doesn't spread into its place.
    auto* rank = new KitText(a.rank > 0 ? QStringLiteral("Rank %1").arg(a.rank) : QString(), &AppTokens::caption, row);
    rank->setAlignment(Qt::AlignRight);
    line->addWidget(rank, 2);
    if (best) {
        auto* star = new KitIconView(QStringLiteral("star"), 14, &AppTokens::success, row);
        star->setObjectName(QStringLiteral("bestStar"));
        line->addWidget(star);
    }
    return row;
}

QWidget* topicLine(const QString& label, const series_list::TopicAccuracy& t, MockTone tone, QWidget* parent) {
    auto* row = new QWidget(parent);
    auto* line = new QHBoxLayout(row);
    line->setContentsMargins(0, 0, 0, 0);
    line->setSpacing(Space::s4);
    line->addWidget(new KitText(label, toneStyle(&AppTokens::titleSm, tone), row));
    // The last percent sign has no digit after it, so arg leaves it as text: "Algebra (62%)". The
    // text is held to one line and takes the width the label leaves.
    auto* text = new KitText(QStringLiteral("%1 (%2%)").arg(t.name).arg(t.accuracy), &AppTokens::body, row);
    text->setSingleLine();
    line->addWidget(text, 1);
    return row;
}

}  // namespace series_test_card_view
}  // namespace

using namespace series_test_card_view;

SeriesTestCard::SeriesTestCard(TestExamPaperListModel paper, std::optional<series_list::SeriesTest> record, std::function<void()> onTap,
                               QString illustrationUrl, QWidget* parent)
    : QWidget(parent), paper_(std::move(paper)), record_(std::move(record)) {
    // Points into the member, since the parameter record has been moved from. It is null for a
    // paper without a record, and the helpers below take it in that form.
    const series_list::SeriesTest* r = record_ ? &*record_ : nullptr;
    const QString title = cardTitle(paper_, r);
    const QString summary = cardSummary(paper_, r);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    // The spoken name joins title and summary with a comma, and is the title alone when the
    // summary is empty, so no comma is left hanging.
    auto* button = new TappableRow(title + (summary.isEmpty() ? QString() : QStringLiteral(", ") + summary), std::move(onTap), this);
    button->setObjectName(QStringLiteral("seriesTestCard"));
    outer->addWidget(button);
    auto* frame = new QVBoxLayout(button);
    frame->setContentsMargins(0, 0, 0, 0);
    auto* card = new RoundedBox(&AppTokens::surface, &AppTokens::border, 14, button);
    frame->addWidget(card);
    auto* column = new QVBoxLayout(card);
    column->setContentsMargins(Space::s12, Space::s12, Space::s12, Space::s12);
    column->setSpacing(Space::s8);

    // Top row: status tile, title (with the AI pick), summary, chevron.
    const MockTone tone = toneOf(paper_, r);
    auto* top = new QHBoxLayout;
    top->setSpacing(Space::s12);
    // Both kinds of tile measure 40 by 40, so titles start at the same place whether or not a
    // paper has a cover.
    if (!illustrationUrl.isEmpty()) {
        top->addWidget(new IllustratedTile(illustrationUrl, iconName(statusIconOf(r)), card), 0, Qt::AlignTop);
    } else {
        // The tone is captured by value, as the local variable is gone by the time the tile is
        // painted. The colour is worked out from the context passed in, not stored.
        auto* tile = new RoundedBox([tone](const QObject* c) { return kit_color::at(mock_tone_colors::of(tone, c), 0.12); },
                                    [](const QObject*) { return QColor(Qt::transparent); }, 8, card);
        tile->setObjectName(QStringLiteral("statusTile"));
        tile->setFixedSize(40, 40);
        auto* tileRow = new QHBoxLayout(tile);
        tileRow->setContentsMargins(0, 0, 0, 0);
        tileRow->addWidget(new KitIconView(iconName(statusIconOf(r)), 20, tokenOf(tone), tile), 0, Qt::AlignCenter);
        top->addWidget(tile, 0, Qt::AlignTop);
    }
    auto* names = new QVBoxLayout;
    names->setSpacing(Space::s2);
    auto* titleRow = new QHBoxLayout;
    titleRow->setSpacing(Space::s8);
    auto* titleText = new KitText(title, &AppTokens::titleSm, card);
    titleText->setMaxLines(2);
    titleText->setObjectName(QStringLiteral("cardTitle"));
    titleRow->addWidget(titleText, 1);
    // The mark depends on the record's status alone, so a paper without a record can't carry it.
    if (r && r->status == QLatin1String("recommended")) {
        // White on an accent wash that lightens towards the bottom right.
        auto* pick = new RoundedBox(&AppTokens::accent, [](const QObject*) { return QColor(Qt::transparent); }, 8, card);
        pick->setFillEnd([](const QObject* c) { return kit_color::at(AppTokens::accent(c), 0.7); });
        pick->setObjectName(QStringLiteral("aiPick"));
        auto* pickRow = new QHBoxLayout(pick);
        pickRow->setContentsMargins(Space::s6, Space::s2, Space::s8, Space::s2);
        pickRow->setSpacing(Space::s4);
        auto* sparkle = new KitIconView(QStringLiteral("auto_awesome"), 12, &AppTokens::accent, pick);
        // The icon's own accent would be lost on the accent fill, so it is fixed to white like the
        // text beside it.
        sparkle->setFixedColor(Qt::white);
        pickRow->addWidget(sparkle);
        pickRow->addWidget(new KitText(QStringLiteral("AI PICK"), [](const QObject* c) { return AppTokens::overline(c).withColor(Qt::white); }, pick));
        pick->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
        titleRow->addWidget(pick, 0, Qt::AlignTop);
    }
    names->addLayout(titleRow);
    if (!summary.isEmpty()) {
        auto* summaryText = new KitText(summary, mutedStyle(&AppTokens::caption), card);
        summaryText->setSingleLine();
        summaryText->setObjectName(QStringLiteral("cardSummary"));
        names->addWidget(summaryText);
    }
    top->addLayout(names, 1);
    top->addWidget(new KitIconView(QStringLiteral("chevron_right"), 22, &AppTokens::muted, card), 0, Qt::AlignVCenter);
    column->addLayout(top);

    // The container and its column have to exist before rebuildChips, which fills them. They are
    // made only in this branch; the other calls to rebuildChips come from toggles that it creates
    // itself.
    if (hasRichMeta(paper_, r)) {
        chips_ = new QWidget(card);
        chipsColumn_ = new QVBoxLayout(chips_);
        chipsColumn_->setContentsMargins(0, 0, 0, 0);
        chipsColumn_->setSpacing(Space::s4);
        column->addWidget(chips_);
        rebuildChips();
    }
    // The test of r has to come first: hasDetail is given the record itself, and detailBlock reads
    // record_ without checking it.
    if (r && hasDetail(*r)) {
        // A box of height 1 with a transparent outline serves as the line between the two parts.
        auto* divider = new RoundedBox(&AppTokens::border, [](const QObject*) { return QColor(Qt::transparent); }, 0, card);
        divider->setFixedHeight(1);
        column->addWidget(divider);
        column->addWidget(detailBlock(card));
    }
}

// Empties the column and builds every chip anew from paper_, record_ and the two expanded flags.
// The flags live in the card and not in the widgets, so they outlast the rebuild.
void SeriesTestCard::rebuildChips() {
    clearLayout(chipsColumn_);
    const series_list::SeriesTest* r = record_ ? &*record_ : nullptr;
    auto* first = new QWidget(chips_);
    auto* flow = new ChipFlowLayout(first, Space::s4);
    // The pair holds the label first and its tone second. The same tone gives the text its full
    // colour and the fill 12 % of it; a paper without a difficulty gets no such chip.
    if (const auto difficulty = difficultyOf(paper_)) {
        const MockTone tone = difficulty->second;
        flow->addWidget(chip(QStringLiteral("● ") + difficulty->first, {}, [tone](const QObject* c) { return mock_tone_colors::of(tone, c); },
                             [tone](const QObject* c) { return kit_color::at(mock_tone_colors::of(tone, c), 0.12); }, first));
    }
    // Takes the first two books and has no toggle for more; a shorter list is shown whole.
    for (const QString& book : booksOf(paper_).mid(0, 2))
        flow->addWidget(chip(book, QStringLiteral("menu_book"), &AppTokens::accent, &AppTokens::accentSoft, first));
    // Topics and tags have a flag each, so opening one list leaves the other as it was. The
    // rebuild comes after the flip because it reads the flag.
    addNamed(flow, topicsOf(paper_, r), {}, topicsExpanded_, [this] {
        topicsExpanded_ = !topicsExpanded_;
        rebuildChips();
    }, first);
    chipsColumn_->addWidget(first);
    // Tags get a flow of their own below, made only when there are some, so a paper without tags
    // leaves no empty row. The prefix turns a tag such as geometry into "#geometry".
    const QStringList tags = tagsOf(paper_);
    if (!tags.isEmpty()) {
        auto* second = new QWidget(chips_);
        auto* tagFlow = new ChipFlowLayout(second, Space::s4);
        addNamed(tagFlow, tags, QStringLiteral("#"), tagsExpanded_, [this] {
            tagsExpanded_ = !tagsExpanded_;
            rebuildChips();
        }, second);
        chipsColumn_->addWidget(second);
    }
}

// Needs record_ to hold a value; the constructor calls it only after checking that. It shows the
// description first, then either the past attempts or the readiness for a first one, never both.
QWidget* SeriesTestCard::detailBlock(QWidget* parent) {
    const series_list::SeriesTest& r = *record_;
    auto* box = new QWidget(parent);
    auto* column = new QVBoxLayout(box);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(Space::s4);
    // Trimming first means that a description of nothing but spaces adds no empty line.
    if (const QString description = r.description.trimmed(); !description.isEmpty()) {
        column->addWidget(new KitText(description, [](const QObject* c) {
            TextStyle s = AppTokens::caption(c).withColor(AppTokens::muted(c));
            s.font.setItalic(true);
            return s;
        }, box));
    }
    // A paper that doesn't say whether it was attempted counts as not attempted. One marked as
    // attempted but with an empty list of attempts matches neither block below, so it shows the
    // description at most.
    const bool attempted = paper_.isAttempt.value_or(false);
    if (attempted && !r.attempts.isEmpty()) {
        for (const auto& a : r.attempts) column->addWidget(attemptRow(a, isBest(a, r), box));
        if (const auto move = rankMovement(r)) {
            auto* line = new QHBoxLayout;
            line->setSpacing(Space::s4);
            // Only the danger tone takes the falling icon; every other tone takes the rising one.
            line->addWidget(new KitIconView(move->tone == MockTone::danger ? QStringLiteral("trending_down") : QStringLiteral("trending_up"), 16,
                                            tokenOf(move->tone), box));
            auto* text = new KitText(move->text, toneStyle(&AppTokens::caption, move->tone), box);
            text->setObjectName(QStringLiteral("rankMovement"));
            line->addWidget(text, 1);
            column->addLayout(line);
        }
        // The two topics are independent of each other and of the rank movement, so either can
        // appear alone. Both belong to the attempted block.
        if (r.weakTopic) column->addWidget(topicLine(QStringLiteral("Weak: "), *r.weakTopic, MockTone::danger, box));
        if (r.strongTopic) column->addWidget(topicLine(QStringLiteral("Strong: "), *r.strongTopic, MockTone::success, box));
    }
    if (!attempted && r.readiness) {
        // Score and weak topics are checked separately: a readiness without a score can still list
        // topics, and a score of 0 is shown because only its presence is tested.
        if (r.readiness->score) {
            auto* pill = mock_view_parts::tonePill(QStringLiteral("Readiness %1%").arg(*r.readiness->score), readinessTone(*r.readiness->score), box);
            pill->setObjectName(QStringLiteral("readiness"));
            // The alignment keeps the pill at its own width; without it the column could stretch
            // it across the card.
            column->addWidget(pill, 0, Qt::AlignLeft);
        }
        if (!r.readiness->weakTopics.isEmpty()) {
            column->addWidget(new KitText(QStringLiteral("TOPICS YOU'RE WEAK IN"), mutedStyle(&AppTokens::overline), box));
            for (const auto& t : r.readiness->weakTopics) {
                auto* line = new QHBoxLayout;
                line->setSpacing(Space::s6);
                // The dot's colour carries the severity, which the text beside it, the name and
                // the accuracy, doesn't state.
                line->addWidget(new KitIconView(QStringLiteral("circle"), 8, tokenOf(severityTone(t.severity)), box));
                line->addWidget(new KitText(QStringLiteral("%1 (%2%)").arg(t.name).arg(t.accuracy), &AppTokens::caption, box), 1);
                column->addLayout(line);
            }
        }
    }
    return box;
}
