/*
 * Loads the section data when the view is first shown and builds the page from it. showEvent calls
 * load, which puts up a spinner and starts run; run waits for the service, stores the payload,
 * picks the first section and calls render. Choosing a chip goes through select to render again,
 * and Retry goes back to load. body_ is the page currently in the column, either the spinner or a
 * scroll area, and is replaced as a whole rather than updated. loading_ keeps two loads from
 * overlapping.
 */
#include "app/modules/exam_report/view/section_analytics_view.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QScrollBar>
#include <QScrollArea>
#include <QVBoxLayout>

#include "app/core/task_starter.h"
#include "app/helpers/spacing.h"
#include "app/modules/exam_report/store/section_view_content.h"
#include "app/modules/exam_report/view/report_view_parts.h"
#include "app/services/report_services/report_services.h"
#include "app/widgets/custom_button.h"
#include "app/widgets/kit_icon.h"
#include "app/widgets/kit_spinner.h"
#include "app/widgets/kit_text.h"
#include "app/widgets/page_scroll.h"
#include "app/widgets/report_cards/choice_chip.h"
#include "app/widgets/report_cards/section_card.h"
#include "app/widgets/report_cards/segment_bar.h"
#include "app/widgets/report_cards/tint_pill.h"
#include "app/widgets/rounded_box.h"

using namespace report_view_parts;
using SectionC = SectionViewContent;

namespace {

KitText* sectionsCaption(const QString& text, QWidget* parent, int weight = 500, ColorRole color = &AppTokens::muted) {
    // Not set to a single line, unlike the texts made with line(), so a longer message can wrap.
    return new KitText(text, textStyle(weight, 12, color), parent);
}

QWidget* sectionsRow(const SectionC::Row& r, QWidget* parent) {
    auto* box = new RoundedBox(&AppTokens::surface2, &AppTokens::border, 12, parent);
    box->setObjectName(QStringLiteral("sectionRow"));
    // The row is announced as one phrase: name, score and accuracy.
    box->setAccessibleName(QStringLiteral("%1: %2, %3").arg(r.name, r.score, r.accuracy));
    auto* v = new QVBoxLayout(box);
    v->setContentsMargins(Space::s12, Space::s8, Space::s12, Space::s8);
    v->setSpacing(Space::s6);
    auto* h = new QHBoxLayout;
    h->setSpacing(Space::s8);
    h->addWidget(line(r.name, textStyle(700, 13.5, &AppTokens::ink), box), 1);
    h->addWidget(line(r.score, textStyle(700, 12, &AppTokens::ink), box));
    h->addWidget(new TintPill(r.accuracy, r.color, TintPill::Style{11, 800, 0.12, 0.0}, box));
    v->addLayout(h);
    const QColor color = r.color;
    // Filled part and track come from the row's own colour, the track at 0.12 strength, so bar and
    // accuracy pill match in both themes.
    auto* bar = new RatioBar(5, kit_color::fixed(color), kit_color::fixed(kit_color::at(color, 0.12)), box);
    bar->setValue(r.fill);
    v->addWidget(bar);
    return box;
}

QWidget* sectionsComparisonBar(const SectionC::Bar& b, QWidget* parent) {
    auto* row = new QWidget(parent);
    row->setObjectName(QStringLiteral("comparisonBar"));
    auto* h = new QHBoxLayout(row);
    h->setContentsMargins(0, 3, 0, 3);
    h->setSpacing(Space::s6);
    auto* label = line(b.label, textStyle(500, 12, &AppTokens::muted), row);
    // Every comparison row has its own layout, so the fixed widths of label and value are what
    // line the bars up. In a row 400 wide the bar gets 240 less the two gaps; with widths taken
    // from the texts, bars of equal fill would differ in length.
    label->setFixedWidth(110);
    h->addWidget(label);
    auto* bar = new RatioBar(5, &AppTokens::accent, [](const QObject* o) { return kit_color::at(AppTokens::accent(o), 0.10); }, row);
    bar->setValue(b.fill);
    h->addWidget(bar, 1);
    auto* value = line(b.value, textStyle(700, 10.5, &AppTokens::ink), row);
    value->setFixedWidth(50);
    value->setAlignment(Qt::AlignRight);
    h->addWidget(value);
    return row;
}

// Stands in for the whole page when there is nothing to analyse. The callback is used only when
// retry is true; otherwise it is dropped and the box offers no button.
QWidget* sectionsEmptyState(const QString& text, bool retry, std::function<void()> onRetry, QWidget* parent) {
    auto* box = new RoundedBox(&AppTokens::surface, &AppTokens::border, 16, parent);
    box->setObjectName(QStringLiteral("sectionsEmpty"));
    auto* v = new QVBoxLayout(box);
    v->setContentsMargins(Space::s20, Space::s20, Space::s20, Space::s20);
    v->setSpacing(Space::s8);
    v->addWidget(new KitIconView(QStringLiteral("view_module"), 32, &AppTokens::muted, box), 0, Qt::AlignHCenter);
    auto* title = line(QStringLiteral("Section Analytics"), textStyle(700, 15, &AppTokens::ink), box);
    title->setAlignment(Qt::AlignHCenter);
    v->addWidget(title);
    auto* message = sectionsCaption(text, box);
    message->setObjectName(QStringLiteral("sectionsEmptyText"));
    message->setAlignment(Qt::AlignHCenter);
    v->addWidget(message);
    if (retry) {
        CustomButton::Props props;
        props.text = QStringLiteral("Retry");
        props.icon = QStringLiteral("refresh");
        props.width = 140;
        props.backgroundColor = &AppTokens::accent;
        props.textColor = kit_color::fixed(Qt::white);
        props.onTap = std::move(onRetry);
        auto* button = new CustomButton(props, box);
        button->setObjectName(QStringLiteral("sectionsRetry"));
        button->setAccessibleName(QStringLiteral("Retry"));
        v->addWidget(button, 0, Qt::AlignHCenter);
    }
    return box;
}

}  // namespace

SectionAnalyticsView::SectionAnalyticsView(QString userExamId, ReportServices* services, QWidget* parent)
    : QWidget(parent), userExamId_(std::move(userExamId)), services_(services) {
    setObjectName(QStringLiteral("sectionsView"));
    column_ = new QVBoxLayout(this);
    column_->setContentsMargins(0, 0, 0, 0);
}

void SectionAnalyticsView::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // Qt sends a show event each time the view appears, for instance on coming back to its tab.
    // The flag limits this path to one load; after that, loading again is up to Retry.
    if (!started_) {
        started_ = true;
        load();
    }
}

void SectionAnalyticsView::load() {
    // A call during a running load is ignored. run clears the flag when its answer is in.
    if (loading_) return;
    loading_ = true;
    auto* page = new QWidget(this);
    auto* v = new QVBoxLayout(page);
    auto* spinner = new KitSpinner(28, 3, &AppTokens::accent, page);
    spinner->setAccessibleName(QStringLiteral("Loading section analytics"));
    v->addWidget(spinner, 0, Qt::AlignCenter);
    // deleteLater rather than delete: when Retry was pressed, the old page holds the button whose
    // tap handler is still on the stack.
    if (body_) body_->deleteLater();
    body_ = page;
    column_->addWidget(page);
    // This must come last. A QCoro task runs at once up to its first suspension, so without
    // services run reaches render before this call returns. render then expects body_ to be the
    // spinner page, and loading_ must not be set again afterwards.
    startTask(QStringLiteral("SectionAnalyticsView.load"), run());
}

QCoro::Task<void> SectionAnalyticsView::run() {
    // The view may be destroyed while the request is under way, for example when the report is
    // closed. The weak pointer is a local of the coroutine, so it can still be read then.
    QPointer<SectionAnalyticsView> self(this);
    std::optional<section_analytics::SectionAnalyticsPayload> payload;
    if (services_) {
        auto task = services_->sections().get(userExamId_);
        payload = co_await std::move(task);
        // Must precede any use of a member: after the wait, this may point to a destroyed view.
        if (!self) co_return;
    }
    // Cleared before render, so that a Retry button on the new page finds load ready to run.
    loading_ = false;
    payload_ = std::move(payload);
    // Each finished load goes back to the first section. With no payload or an empty section list
    // the id is empty, and first() isn't called on an empty list.
    selectedId_ = payload_ && !payload_->sections.isEmpty() ? payload_->sections.first().sectionId : QString();
    render();
}

void SectionAnalyticsView::select(const QString& sectionId) {
    // Pressing the chip that is already chosen changes nothing, so the page isn't rebuilt for it.
    if (selectedId_ == sectionId) return;
    selectedId_ = sectionId;
    render();
}

void SectionAnalyticsView::render() {
    QWidget* focused = QApplication::focusWidget();
    // Noted before the rebuild, since the focused chip goes away with the old page. The ancestor
    // test leaves out a widget of the same name outside this view.
    const bool chipFocused = focused && isAncestorOf(focused) && focused->objectName() == QLatin1String("sectionChip");
    // Texts, fills and colours are worked out in one go from the payload and the chosen id; the
    // code below only turns them into widgets.
    const SectionC c = SectionC::from(payload_, selectedId_);
    auto scroll = PageScroll::make(this, QMargins(Space::s16, Space::s12, Space::s16, Space::s24), Space::s12);
    if (c.state != SectionC::State::ready) {
        // Covers every state other than ready, but Retry is offered only after a failure. The
        // lambda may hold this because the button is a descendant of the view.
        scroll.column->addWidget(sectionsEmptyState(c.emptyText, c.state == SectionC::State::failed, [this] { load(); }, scroll.body));
    } else {
        auto* glance = new SectionCard(QStringLiteral("view_module"), QStringLiteral("All Sections at a Glance"), c.glanceSubtitle, scroll.body);
        glance->setObjectName(QStringLiteral("sectionsGlance"));
        for (const auto& r : c.rows) glance->body()->addWidget(sectionsRow(r, glance));
        // With no summary lines the box is left out, so no empty strip shows under the rows.
        if (!c.summary.isEmpty()) {
            auto* box = new RoundedBox(&AppTokens::surface2, {}, 8, glance);
            auto* v = new QVBoxLayout(box);
            v->setContentsMargins(Space::s8, Space::s8, Space::s8, Space::s8);
            v->setSpacing(Space::s4);
            for (const auto& l : c.summary) {
                auto* h = new QHBoxLayout;
                h->setSpacing(Space::s6);
                // Best in green, worst in red, costliest in orange.
                const QColor tone = QColor::fromRgba(l.label.contains(QStringLiteral("Best"))    ? 0xFF4CAF50
                                                     : l.label.contains(QStringLiteral("Worst")) ? 0xFFF44336
                                                                                                 : 0xFFFF9800);
                // The tone colours the pictograph alone; the words of the label stay muted. A
                // label without a pictograph therefore shows no tone.
                auto* label = glyphText(l.label, textStyle(700, 12, &AppTokens::muted), kit_color::fixed(tone), box);
                // Maximum stops the label at its preferred width, so the spare room goes to the
                // text beside it.
                label->setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Preferred);
                h->addWidget(label);
                auto* text = line(l.text, textStyle(500, 12, &AppTokens::ink), box);
                text->setObjectName(QStringLiteral("summaryLine"));
                h->addWidget(text, 1);
                v->addLayout(h);
            }
            glance->body()->addWidget(box);
        }
        scroll.column->addWidget(glance);

        auto* chips = new QHBoxLayout;
        chips->setSpacing(Space::s6);
        QWidget* previous = nullptr;
        for (const auto& r : c.rows) {
            auto* chip = new ChoiceChip(ChoiceChip::Kind::filter, r.name, r.id, scroll.body);
            chip->setObjectName(QStringLiteral("sectionChip"));
            chip->setSelected(r.id == selectedId_);
            // A press leads through select to render while the chip is still emitting its signal.
            // That is why render releases the old page with deleteLater.
            connect(chip, &ChoiceChip::picked, this, [this](const QString& id) { select(id); });
            chips->addWidget(chip);
            // Links each chip to the one before it, so Tab moves through them in the order on
            // screen. The chips are new on every render, so the chain is built anew as well.
            if (previous) setTabOrder(previous, chip);
            previous = chip;
        }
        chips->addStretch(1);
        scroll.column->addLayout(chips);

        auto* deep = new SectionCard(QStringLiteral("fact_check"), c.deepTitle, c.deepSubtitle, scroll.body);
        deep->setObjectName(QStringLiteral("sectionDeepDive"));
        deep->body()->addWidget(line(QStringLiteral("Topic split"), textStyle(800, 12, &AppTokens::muted), deep));
        for (const auto& t : c.topics) {
            auto* h = new QHBoxLayout;
            h->addWidget(line(t.topic, textStyle(500, 12, &AppTokens::ink), deep), 1);
            // The figure's colour comes with the topic and is the same in both themes, while the
            // topic's name follows the ink colour.
            auto* figure = line(t.figure, fixedStyle(700, 12, t.color), deep);
            figure->setObjectName(QStringLiteral("deepTopic"));
            h->addWidget(figure);
            deep->body()->addLayout(h);
        }
        auto* footer = new RoundedBox(&AppTokens::surface2, {}, 8, deep);
        auto* fv = new QVBoxLayout(footer);
        fv->setContentsMargins(Space::s8, Space::s8, Space::s8, Space::s8);
        fv->addWidget(glyphText(c.deepFooter, textStyle(500, 12, &AppTokens::muted), &AppTokens::muted, footer, QStringLiteral("deepFooter")));
        deep->body()->addWidget(footer);
        scroll.column->addWidget(deep);

        auto* compare = new SectionCard(QStringLiteral("bar_chart"), QStringLiteral("Section Comparison"), QString(), scroll.body);
        compare->setObjectName(QStringLiteral("sectionComparison"));
        compare->body()->addWidget(line(QStringLiteral("Accuracy"), textStyle(800, 12, &AppTokens::muted), compare));
        for (const auto& b : c.accuracyBars) compare->body()->addWidget(sectionsComparisonBar(b, compare));
        compare->body()->addWidget(line(QStringLiteral("Avg time / Q"), textStyle(800, 12, &AppTokens::muted), compare));
        for (const auto& b : c.timeBars) compare->body()->addWidget(sectionsComparisonBar(b, compare));
        scroll.column->addWidget(compare);
        QWidget* trends = comingNextCard(QStringLiteral("Section Trends (across the series)"),
                                         QStringLiteral("Wave cq — joins the section data with the series payload to surface which section "
                                                        "consistently underperforms across mocks. Until then, compare sections within this "
                                                        "attempt above."),
                                         scroll.body);
        trends->setObjectName(QStringLiteral("sectionTrends"));
        scroll.column->addWidget(trends);
    }
    // Takes up the height left over, so that a short page stays at the top instead of spreading
    // out.
    scroll.column->addStretch(1);
    // Keep the reading position when another section is chosen.
    const int offset = body_ ? (qobject_cast<QScrollArea*>(body_) ? qobject_cast<QScrollArea*>(body_)->verticalScrollBar()->value() : 0) : 0;
    // The offset had to be read before this, while body_ is still the old page. After a load the
    // old page is the spinner, which is no scroll area, so the new page starts at the top.
    if (body_) body_->deleteLater();
    body_ = scroll.area;
    column_->addWidget(scroll.area);
    // Hands the focus to the selected chip of the new page, so that someone working by keyboard
    // can go on from the same place. If the focus was elsewhere, it isn't moved.
    if (chipFocused)
        for (auto* chip : scroll.area->findChildren<ChoiceChip*>(QStringLiteral("sectionChip")))
            if (chip->selected()) {
                chip->setFocus(Qt::TabFocusReason);
                break;
            }
    // Queued because the new area hasn't been laid out yet and setValue clamps to the current
    // range: an offset of 480 would be cut to whatever maximum the bar has now.
    if (offset > 0) QMetaObject::invokeMethod(scroll.area, [area = QPointer<QScrollArea>(scroll.area), offset] {
        // The area may have been replaced by another render before this runs. If the new page is
        // shorter, the value is clamped: 480 with a maximum of 300 ends at 300.
        if (area) area->verticalScrollBar()->setValue(offset);
    }, Qt::QueuedConnection);
}
