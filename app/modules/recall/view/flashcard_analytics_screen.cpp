/*
 * Loads the study figures once and shows them as a row of totals above a list of decks with
 * mastery bars. The content is drawn whole each time: redraw() discards the previous holder and
 * builds either the spinner or the finished page, depending on loaded_. The constructor draws the
 * spinner, the first show starts load(), and load() stores the answer and calls redraw() again.
 */
#include "app/modules/recall/view/flashcard_analytics_screen.h"

#include <QHBoxLayout>
#include <QScrollArea>
#include <QVBoxLayout>

#include "app/core/task_starter.h"
#include "app/helpers/app_tokens.h"
#include "app/widgets/rounded_box.h"
#include "app/modules/recall/view/recall_bar.h"
#include "app/modules/recall/view/recall_parts.h"
#include "app/widgets/kit_spinner.h"
#include "app/widgets/page_scroll.h"

FlashcardAnalyticsScreen::FlashcardAnalyticsScreen(FlashcardsService* service, QWidget* parent)
    : RecallPage(QStringLiteral("Flashcard analytics"), parent), service_(service) {
    setObjectName(QStringLiteral("FlashcardAnalyticsScreen"));
    redraw();
}

void FlashcardAnalyticsScreen::showEvent(QShowEvent* event) {
    RecallPage::showEvent(event);
    // A show event comes each time the page is shown again; the flag keeps it to one request.
    if (started_) return;
    started_ = true;
    startTask(QStringLiteral("flashcard analytics load"), load());
}

QCoro::Task<void> FlashcardAnalyticsScreen::load() {
    QPointer<FlashcardAnalyticsScreen> self(this);
    // Stays an empty object when the service is already gone, so the page still leaves its spinner
    // and draws from empty data.
    Json data = Json::object();
    if (QPointer<FlashcardsService> service = service_) {
        auto fetch = service->analytics();
        data = co_await std::move(fetch);
    }
    // The page may have been destroyed during the fetch, so none of its members may be touched
    // before this check.
    if (!self) co_return;
    self->analytics_ = data;
    // Set before redraw(), which reads it to choose between the spinner and the figures.
    self->loaded_ = true;
    self->redraw();
}

void FlashcardAnalyticsScreen::redraw() {
    if (current_) {
        // Hidden at once because deleteLater waits for the event loop; until then the old holder
        // would share the body with the new one.
        current_->hide();
        current_->deleteLater();
    }
    auto* holder = new QWidget(this);
    auto* hl = new QVBoxLayout(holder);
    hl->setContentsMargins(0, 0, 0, 0);
    current_ = holder;
    body()->addWidget(holder, 1);
    if (!loaded_) {
        hl->addWidget(new KitSpinner(32, 3, &AppTokens::accent, holder), 0, Qt::AlignCenter);
        return;
    }
    PageScroll page = PageScroll::make(holder, QMargins(0, 0, 0, 16), 10);
    hl->addWidget(page.area);
    const Json& stats = json_kit::asObject(json_kit::valueAt(analytics_, "stats"));
    const auto number = [](const Json& o, const char* key) { return QString::number(json_kit::lenientInt(json_kit::valueAt(o, key))); };
    auto* figures = new QHBoxLayout;
    // The first two figures come from the nested stats object, the other two from the top level of
    // the answer.
    const QList<QPair<QString, QString>> cells{{number(stats, "total"), QStringLiteral("Cards")},
                                               {number(stats, "mastered"), QStringLiteral("Mastered")},
                                               {number(analytics_, "total_reviews"), QStringLiteral("Reviews")},
                                               {number(analytics_, "review_days"), QStringLiteral("Days studied")}};
    for (const auto& [value, label] : cells) {
        auto* box = recall_parts::card(page.body, QStringLiteral("analyticsFigure"));
        auto* l = new QVBoxLayout(box);
        l->setContentsMargins(14, 10, 14, 10);
        l->addWidget(recall_parts::text(value, [](const QObject* c) { return recall_parts::tone(AppTokens::titleLg(c), AppTokens::accent(c), 800); }, box));
        l->addWidget(recall_parts::caption(label, box));
        figures->addWidget(box, 1);
    }
    page.column->addLayout(figures);
    page.column->addWidget(recall_parts::text(QStringLiteral("Mastery by deck"), [](const QObject* c) { return recall_parts::tone(AppTokens::titleSm(c), AppTokens::ink(c), 800); }, page.body));
    for (const Json& d : json_kit::asArray(json_kit::valueAt(analytics_, "decks"))) {
        // A mastery_pct of 45 gives "45%" in the label and a bar filled to 0.45.
        const int pct = int(json_kit::lenientInt(json_kit::valueAt(d, "mastery_pct")));
        auto* row = recall_parts::card(page.body, QStringLiteral("analyticsDeck"));
        auto* l = new QVBoxLayout(row);
        l->setContentsMargins(12, 10, 12, 10);
        l->addWidget(recall_parts::text(json_kit::textForm(json_kit::valueAt(d, "label")) + QStringLiteral(" · ") + QString::number(pct) + QStringLiteral("%"),
                                        [](const QObject* c) { return recall_parts::tone(AppTokens::body(c), AppTokens::ink(c), 600); }, row));
        auto* bar = new RecallBar(6, [](const QObject* c) { return kit_color::at(AppTokens::muted(c), 0.15); }, row);
        bar->setFraction(pct / 100.0, &AppTokens::success);
        l->addWidget(bar);
        page.column->addWidget(row);
    }
    // Takes up the spare height, so a short list of decks stays at the top instead of spreading
    // down the page.
    page.column->addStretch(1);
}
