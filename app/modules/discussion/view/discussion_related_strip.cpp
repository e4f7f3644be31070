/*
 * Builds a heading over a sideways-scrolling row of cards, one for each summary in the list. The
 * constructor turns each JSON summary into a small model with from(), and card() lays that model
 * out and keeps its own copy for the tap. A tap starts a task that opens the thread through
 * Routes, using the row as context. The strip is filled once, at construction; an empty list still
 * shows the heading.
 */
#include "app/modules/discussion/view/discussion_related_strip.h"

#include <QHBoxLayout>
#include <QPointer>
#include <QRegularExpression>
#include <QScrollArea>
#include <QVBoxLayout>

#include "app/core/task_starter.h"
#include "app/helpers/app_tokens.h"
#include "app/helpers/spacing.h"
#include "app/modules/discussion/store/discussion_preview_text.h"
#include "app/modules/discussion/store/discussion_records.h"
#include "app/shell/routes.h"
#include "app/widgets/hover_tap_area.h"
#include "app/widgets/kit_icon.h"
#include "app/widgets/kit_text.h"
#include "app/widgets/rounded_box.h"
#include "app/widgets/sheet_parts.h"

namespace dr = discussion_records;

namespace {

constexpr int kStripHeight = 150;
constexpr int kCardWidth = 240;

KitText* countText(qint64 n, QWidget* parent) {
    return new KitText(QString::number(n), [](const QObject* c) { return AppTokens::caption(c).withColor(AppTokens::muted(c)); }, parent);
}

// The icons and counts sit at the left, and the stretch pushes the optional mark to the right
// edge. With Mark::none nothing follows the stretch.
QWidget* footer(const DiscussionRelatedCardModel& m, QWidget* parent) {
    auto* row = new QWidget(parent);
    auto* line = new QHBoxLayout(row);
    line->setContentsMargins(0, 0, 0, 0);
    line->setSpacing(Space::s4);
    line->addWidget(new KitIconView(QStringLiteral("forum"), 14, [](const QObject* c) { return AppTokens::muted(c); }, row));
    line->addWidget(countText(m.posts, row));
    line->addSpacing(Space::s8);
    line->addWidget(new KitIconView(QStringLiteral("thumb_up"), 14, [](const QObject* c) { return AppTokens::muted(c); }, row));
    line->addWidget(countText(m.upvotes, row));
    line->addStretch(1);
    if (m.mark == DiscussionRelatedCardModel::Mark::verified) {
        auto* mark = new KitIconView(QStringLiteral("verified"), 16, [](const QObject* c) { return AppTokens::success(c); }, row);
        mark->setObjectName(QStringLiteral("RelatedVerified"));
        line->addWidget(mark);
    } else if (m.mark == DiscussionRelatedCardModel::Mark::ai) {
        auto* mark = new KitIconView(QStringLiteral("auto_awesome"), 16, [](const QObject* c) { return AppTokens::accent(c); }, row);
        mark->setObjectName(QStringLiteral("RelatedAi"));
        line->addWidget(mark);
    }
    return row;
}

QWidget* card(const DiscussionRelatedCardModel& m, QWidget* parent) {
    // The tap can come long after the strip was built, so the model is captured by value, and the
    // row through a QPointer that turns null once the row is destroyed.
    auto* tap = new HoverTapArea([m, context = QPointer<QWidget>(parent)] {
        if (m.questionId.isEmpty() || !context) return;
        // The coroutine lambda captures nothing and takes its data as parameters. Parameters are
        // copied into the coroutine frame, whereas captures would live in the temporary lambda and
        // be gone after the first suspension.
        startTask(QStringLiteral("discussion related open"), [](QWidget* context, DiscussionRelatedCardModel m) -> QCoro::Task<void> {
            auto open = Routes::openDiscussion(context, QString(), m.displayId, QString(), m.questionId);
            co_await std::move(open);
        }(context, m));
    }, 12, 0.06, parent);
    tap->setObjectName(QStringLiteral("RelatedCard"));
    // A card without a display id still gets a spoken name, since its id label is left out below.
    tap->setAccessibleName(m.displayId.isEmpty() ? QStringLiteral("Related discussion") : m.displayId);
    tap->setFixedWidth(kCardWidth);
    auto* outer = new QVBoxLayout(tap);
    outer->setContentsMargins(0, 0, 0, 0);
    auto* box = new RoundedBox([](const QObject* c) { return AppTokens::surface(c); }, [](const QObject* c) { return AppTokens::border(c); }, 12, tap);
    // The box covers the whole tap area, so it lets mouse events through; otherwise it and its
    // children would take the hover and clicks meant for the card.
    box->setAttribute(Qt::WA_TransparentForMouseEvents);
    outer->addWidget(box);
    auto* column = new QVBoxLayout(box);
    column->setContentsMargins(Space::s12, Space::s12, Space::s12, Space::s12);
    column->setSpacing(Space::s6);
    if (!m.displayId.isEmpty())
        column->addWidget(new KitText(m.displayId, [](const QObject* c) {
            auto s = AppTokens::caption(c).withColor(AppTokens::accent(c));
            s.font.setWeight(QFont::ExtraBold);
            return s;
        }, box));
    auto* question = new KitText(m.questionText, [](const QObject* c) { return AppTokens::body(c); }, box);
    question->setMaxLines(4);
    // The question takes the spare height and stays at its top, which keeps the footer at the
    // bottom of the card even when the text is one line long.
    column->addWidget(question, 1, Qt::AlignTop);
    column->addWidget(footer(m, box));
    return tap;
}

}  // namespace

DiscussionRelatedCardModel DiscussionRelatedCardModel::from(const Json& summary) {
    DiscussionRelatedCardModel m;
    m.displayId = dr::text(summary, "mcq_display_id");
    // The cached question is the stem's HTML; the card shows its plain words, as the thread list does.
    m.questionText = discussion_preview_text::plainQuestion(dr::text(summary, "question_text_cached"));
    m.posts = dr::count(summary, "post_count");
    m.upvotes = dr::count(summary, "total_upvotes");
    // The order of the tests sets the priority: a summary with both flags gets verified, one with
    // only the AI flag gets ai, and one with neither gets none.
    m.mark = dr::flag(summary, "has_faculty_answer") ? Mark::verified : dr::flag(summary, "has_ai_answer") ? Mark::ai : Mark::none;
    m.questionId = dr::text(summary, "question_id");
    return m;
}

DiscussionRelatedStrip::DiscussionRelatedStrip(const QList<Json>& related, QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("DiscussionRelatedStrip"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(Space::s8);
    auto* heading = new QHBoxLayout;
    heading->setSpacing(Space::s6);
    heading->addWidget(new KitIconView(QStringLiteral("compare_arrows"), 18, [](const QObject* c) { return AppTokens::ink2(c); }, this));
    heading->addWidget(sheet_parts::text(QStringLiteral("Related discussions"), [](const QObject* c) { return AppTokens::titleSm(c); }, this));
    heading->addStretch(1);
    column->addLayout(heading);
    auto* scroll = new QScrollArea(this);
    scroll->setFrameShape(QFrame::NoFrame);
    // The row grows to fill the viewport when the cards are few, but never shrinks below their
    // minimum width. Four cards need 4 × 240 + 3 × 8 = 984 pixels; in a narrower strip they scroll
    // sideways.
    scroll->setWidgetResizable(true);
    scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setFixedHeight(kStripHeight);
    auto* row = new QWidget(scroll);
    row->setAutoFillBackground(false);
    auto* cards = new QHBoxLayout(row);
    cards->setContentsMargins(0, 0, 0, 0);
    cards->setSpacing(Space::s8);
    for (const Json& summary : related) cards->addWidget(card(DiscussionRelatedCardModel::from(summary), row));
    // The trailing stretch takes up the leftover width, so a short list stays packed to the left.
    cards->addStretch(1);
    // The row is handed over once its layout and cards are in place, as QScrollArea expects the
    // layout to exist before setWidget. The scroll area owns the row from here on.
    scroll->setWidget(row);
    scroll->viewport()->setAutoFillBackground(false);
    column->addWidget(scroll);
}
