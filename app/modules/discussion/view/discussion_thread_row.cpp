#include "app/modules/discussion/view/discussion_thread_row.h"

#include <QPainter>
#include <QRegularExpression>
#include <QVBoxLayout>

#include "app/helpers/app_tokens.h"
#include "app/helpers/spacing.h"
#include "app/modules/discussion/store/discussion_records.h"
#include "app/widgets/kit_host.h"
#include "app/widgets/kit_text.h"
#include "app/widgets/sheet_parts.h"

namespace dr = discussion_records;

DiscussionThreadRow::DiscussionThreadRow(Json summary, QWidget* parent) : Tappable(parent), summary_(std::move(summary)) {
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(Space::s16, Space::s12, Space::s16, Space::s12);
    column->setSpacing(Space::s4);
    QString title = dr::text(summary_, "mcq_display_id");
    if (dr::isConceptThread(summary_)) title = dr::text(summary_, "concept_title");
    const QString topic = dr::text(summary_, "topic_name_cached");
    column->addWidget(sheet_parts::text(topic.isEmpty() ? title : title + QStringLiteral(" · ") + topic,
                                        [](const QObject* c) { return sheet_parts::weighted(AppTokens::caption(c).withColor(AppTokens::accent(c))); }, this));
    QString stem = dr::text(summary_, "question_text_cached");
    stem.replace(QRegularExpression(QStringLiteral("<[^>]*>")), QStringLiteral(" "));
    auto* preview = new KitText(stem.simplified(), [](const QObject* c) { return AppTokens::body(c).withColor(AppTokens::ink(c)); }, this);
    preview->setMaxLines(2);
    column->addWidget(preview);
    column->addWidget(new KitText(countsLine(summary_), [](const QObject* c) { return AppTokens::caption(c).withColor(AppTokens::muted(c)); }, this));
    for (QWidget* w : findChildren<QWidget*>()) w->setAttribute(Qt::WA_TransparentForMouseEvents);
    setAccessibleName(QStringLiteral("Open the discussion of ") + title);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Maximum);
}

QString DiscussionThreadRow::countsLine(const Json& s) {
    QStringList parts;
    const qint64 posts = dr::count(s, "post_count");
    parts << (posts == 1 ? QStringLiteral("1 post") : QStringLiteral("%1 posts").arg(posts));
    if (const qint64 up = dr::count(s, "total_upvotes"); up > 0) parts << (up == 1 ? QStringLiteral("1 upvote") : QStringLiteral("%1 upvotes").arg(up));
    if (dr::flag(s, "thread_has_faculty") || dr::flag(s, "has_faculty_answer")) parts << QStringLiteral("Faculty answered");
    else if (dr::flag(s, "has_ai_answer")) parts << QStringLiteral("AI answered");
    return parts.join(QStringLiteral(" · "));
}

QVariantMap DiscussionThreadRow::openArguments() const {
    const QString qid = dr::text(summary_, "question_id");
    if (!qid.isEmpty()) return {{QStringLiteral("questionId"), qid}};
    return {{QStringLiteral("discussionId"), dr::text(summary_, "_id")}};
}

void DiscussionThreadRow::tap() { kit_host::openRoute(this, QStringLiteral("discussionThread"), openArguments()); }

// A card on the surface with a hairline border, a faint fill while hovered.
void DiscussionThreadRow::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    p.setBrush(hovered() ? AppTokens::surface2(this) : AppTokens::surface(this));
    p.setPen(QPen(AppTokens::border(this), 1));
    p.drawRoundedRect(box, 12, 12);
    paintFocusRing(p, box, 12);
}
