#include "app/modules/error_book/view/error_book_tree_renderer.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

#include "app/helpers/spacing.h"
#include "app/modules/error_book/view/error_book_parts.h"
#include "app/widgets/kit_text.h"
#include "app/widgets/rounded_box.h"

ErrorBookTreeRenderer::ErrorBookTreeRenderer(ErrorBookGroupedResult result, Actions actions, QWidget* parent)
    : QWidget(parent), result_(std::move(result)), actions_(std::move(actions)) {
    setObjectName(QStringLiteral("errorBookTree"));
    column_ = new QVBoxLayout(this);
    column_->setContentsMargins(0, 0, 0, 0);
    column_->setSpacing(Space::s8);
    rebuild();
}

void ErrorBookTreeRenderer::toggle(const QString& topic) {
    const QString key = QStringLiteral("topic:") + topic;
    if (!expanded_.remove(key)) expanded_.insert(key);
    rebuild();
}

void ErrorBookTreeRenderer::rebuild() {
    error_book_parts::resetLayout(column_);
    if (result_.totalEntries == 0) return;
    for (const TopicGroupRow& row : result_.rows) {
        auto* card = new RoundedBox(&AppTokens::surface, row.highPriority > 0 ? ColorRole(&AppTokens::danger) : ColorRole(&AppTokens::border), 12, this);
        card->setObjectName(QStringLiteral("topicGroupCard"));
        auto* col = new QVBoxLayout(card);
        col->setContentsMargins(Space::s12, Space::s8, Space::s12, Space::s8);
        auto* head = new QHBoxLayout;
        QString counts = QStringLiteral("%1 errors").arg(row.count);
        if (row.highPriority > 0) counts += QStringLiteral("  ·  %1 high").arg(row.highPriority);
        if (row.staleCount > 0) counts += QStringLiteral("  ·  %1 stale").arg(row.staleCount);
        if (row.almostGraduated > 0) counts += QStringLiteral("  ·  %1 close").arg(row.almostGraduated);
        auto* texts = new QVBoxLayout;
        texts->addWidget(error_book_parts::line(row.topic, error_book_parts::bold(&AppTokens::body), card, QStringLiteral("groupTopic")));
        texts->addWidget(error_book_parts::line(counts, error_book_parts::muted(&AppTokens::caption), card, QStringLiteral("groupCounts")));
        head->addLayout(texts, 1);
        const bool open = isExpanded(row.topic);
        head->addWidget(error_book_parts::pill(open ? QStringLiteral("Hide") : QStringLiteral("Open"), open, [this, topic = row.topic] { toggle(topic); }, card,
                                               QStringLiteral("toggleGroup")));
        col->addLayout(head);
        if (open) {
            for (const GroupedErrorPreview& p : row.preview) {
                auto* preview = error_book_parts::pill(error_book_parts::plain(p.questionText).left(90), false, [this, p] {
                    if (actions_.onOpenEntry) actions_.onOpenEntry(p);
                }, card, QStringLiteral("previewRow"));
                col->addWidget(preview);
            }
            auto* actions = new QHBoxLayout;
            actions->addWidget(error_book_parts::pill(QStringLiteral("Practice topic"), true, [this, topic = row.topic, n = row.count] {
                if (actions_.onPracticeTopic) actions_.onPracticeTopic(topic, n);
            }, card, QStringLiteral("practiceTopic")));
            actions->addWidget(error_book_parts::pill(QStringLiteral("Show all"), false, [this, topic = row.topic] {
                if (actions_.onShowAllTopic) actions_.onShowAllTopic(topic);
            }, card, QStringLiteral("showAllTopic")));
            actions->addStretch(1);
            col->addLayout(actions);
        }
        column_->addWidget(card);
    }
}
