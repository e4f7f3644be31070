#include "app/modules/error_book/view/error_book_tree_renderer.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

#include "app/helpers/spacing.h"
#include "app/modules/error_book/view/error_book_parts.h"
#include "app/modules/error_book/view/error_preview_row.h"
#include "app/widgets/kit_text.h"
#include "app/widgets/rounded_box.h"
#include "app/modules/error_book/store/error_group_tree.h"
#include "app/widgets/kit_color.h"
#include "app/widgets/kit_icon.h"
#include "app/widgets/sheet_parts.h"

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

void ErrorBookTreeRenderer::toggleKey(const QString& key) {
    if (!expanded_.remove(key)) expanded_.insert(key);
    rebuild();
}

void ErrorBookTreeRenderer::rebuild() {
    error_book_parts::resetLayout(column_);
    if (result_.totalEntries == 0) return;
    const QString shape = error_group_tree::shapeOf(result_.groupBy);
    if (shape == QLatin1String("two")) return buildTwoLevel();
    if (shape == QLatin1String("hierarchy")) return buildHierarchy();
    buildTopicList();
}

// A group's header: its icon, name, the high and stale counts, its total and the unfold
// control; the whole header folds the group.
QWidget* ErrorBookTreeRenderer::header(const QString& icon, const QString& name, const ErrorGroupNode& node, qint64 total, const QString& key,
                                       QWidget* parent, bool chips) {
    auto* box = new QWidget(parent);
    auto* row = new QHBoxLayout(box);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(Space::s8);
    if (!icon.isEmpty()) row->addWidget(new KitIconView(icon, 18, &AppTokens::accent, box));
    auto* texts = new QVBoxLayout;
    texts->setSpacing(0);
    texts->addWidget(error_book_parts::line(name, error_book_parts::bold(&AppTokens::body), box, QStringLiteral("groupName")));
    QStringList counts;
    if (chips && node.highPriority > 0) counts << QStringLiteral("🔴 %1 high").arg(node.highPriority);
    if (chips && node.staleCount > 0) counts << QStringLiteral("⏰ %1 stale").arg(node.staleCount);
    if (!counts.isEmpty()) texts->addWidget(error_book_parts::line(counts.join(QStringLiteral("  ·  ")), error_book_parts::muted(&AppTokens::caption), box, QStringLiteral("groupChips")));
    row->addLayout(texts, 1);
    row->addWidget(error_book_parts::line(QString::number(total), error_book_parts::bold(&AppTokens::caption), box, QStringLiteral("groupTotal")));
    const bool open = expanded_.contains(key);
    auto* fold = error_book_parts::pill(open ? QStringLiteral("Hide") : QStringLiteral("Open"), open, [this, key] { toggleKey(key); }, box,
                                        QStringLiteral("toggleGroup"));
    fold->setAccessibleName((open ? QStringLiteral("Fold ") : QStringLiteral("Unfold ")) + name);
    fold->setProperty("groupKey", key);
    row->addWidget(fold);
    return box;
}

// A topic under a group: its previews, "Show all" when there are more, and practise it.
void ErrorBookTreeRenderer::addChild(QVBoxLayout* col, const ErrorGroupNode& topic, const QString& key, QWidget* parent) {
    col->addWidget(header(QString(), topic.name, topic, topic.total, key, parent, true));
    if (!expanded_.contains(key)) return;
    for (const GroupedErrorPreview& p : topic.preview)
        col->addWidget(new ErrorPreviewRow(p, true, [this, p] {
            if (actions_.onOpenEntry) actions_.onOpenEntry(p);
        }, parent));
    if (topic.preview.size() < topic.total)
        col->addWidget(error_book_parts::pill(QStringLiteral("Show all %1").arg(topic.total), false, [this, name = topic.name] {
            if (actions_.onShowAllTopic) actions_.onShowAllTopic(name);
        }, parent, QStringLiteral("showAllTopic")), 0, Qt::AlignHCenter);
    col->addWidget(error_book_parts::pill(QStringLiteral("Practice %1 in %2").arg(topic.total).arg(topic.name), true, [this, name = topic.name, n = topic.total] {
        if (actions_.onPracticeTopic) actions_.onPracticeTopic(name, n);
    }, parent, QStringLiteral("practiceTopic")));
}

QWidget* ErrorBookTreeRenderer::groupCard(const ErrorGroupNode& node) {
    const bool hot = node.highPriority >= 1;
    auto* card = new RoundedBox(&AppTokens::surface, hot ? ColorRole([](const QObject* o) { return kit_color::at(AppTokens::danger(o), 0.25); })
                                                         : ColorRole(&AppTokens::border),
                                12, this);
    card->setObjectName(QStringLiteral("groupCard"));
    return card;
}

void ErrorBookTreeRenderer::buildTwoLevel() {
    const QString g = result_.groupBy;
    for (const ErrorGroupNode& parent : error_group_tree::twoLevel(result_.tree, g)) {
        QWidget* card = groupCard(parent);
        auto* col = new QVBoxLayout(card);
        col->setContentsMargins(Space::s12, Space::s8, Space::s12, Space::s8);
        const QString key = QStringLiteral("p:") + parent.key;
        col->addWidget(header(error_group_tree::iconOf(g, parent), error_group_tree::displayName(g, parent), parent, parent.total, key, card, true));
        if (expanded_.contains(key))
            for (const ErrorGroupNode& topic : parent.children) addChild(col, topic, QStringLiteral("c:%1:%2").arg(parent.key, topic.key), card);
        column_->addWidget(card);
    }
}

void ErrorBookTreeRenderer::buildHierarchy() {
    for (const ErrorGroupNode& category : error_group_tree::hierarchy(result_.tree)) {
        QWidget* card = groupCard(category);
        auto* col = new QVBoxLayout(card);
        col->setContentsMargins(Space::s12, Space::s8, Space::s12, Space::s8);
        const QString key = QStringLiteral("cat:") + category.key;
        col->addWidget(header(QStringLiteral("account_balance"), category.name, category, category.total, key, card, false));
        if (expanded_.contains(key))
            for (const ErrorGroupNode& sub : category.children) {
                auto* inner = new QVBoxLayout;
                inner->setContentsMargins(Space::s16, 0, 0, 0);
                const QString subKey = QStringLiteral("sub:%1:%2").arg(category.key, sub.key);
                inner->addWidget(header(QStringLiteral("account_tree"), sub.name, sub, sub.total, subKey, card, false));
                if (expanded_.contains(subKey))
                    for (const ErrorGroupNode& topic : sub.children)
                        addChild(inner, topic, QStringLiteral("ht:%1:%2:%3").arg(category.key, sub.key, topic.key), card);
                col->addLayout(inner);
            }
        column_->addWidget(card);
    }
}

namespace {

// The chip colours of a topic card: the priority bands of the list cards, violet and brown.
QColor treeChipColour(error_group_tree::MiniChip::Tone tone, const QObject* context) {
    using Tone = error_group_tree::MiniChip::Tone;
    switch (tone) {
        case Tone::priorityRed: return QColor(0xE7, 0x6F, 0x51);
        case Tone::amber: return QColor(0xD9, 0x77, 0x06);
        case Tone::green: return QColor(0x05, 0x96, 0x69);
        case Tone::violet: return QColor(0x7C, 0x3A, 0xED);
        case Tone::brown: return QColor(0xB4, 0x53, 0x09);
        case Tone::muted: break;
    }
    return AppTokens::muted(context);
}

QWidget* treeMiniChip(const error_group_tree::MiniChip& chip, QWidget* parent) {
    const auto tone = chip.tone;
    auto* box = new RoundedBox([tone](const QObject* o) { return kit_color::at(treeChipColour(tone, o), 0.10); },
                               [tone](const QObject* o) { return kit_color::at(treeChipColour(tone, o), 0.35); }, 8, parent);
    box->setObjectName(QStringLiteral("topicChip"));
    auto* row = new QHBoxLayout(box);
    row->setContentsMargins(Space::s6, Space::s2, Space::s6, Space::s2);
    row->addWidget(error_book_parts::line(chip.text,
                                          [tone](const QObject* o) {
                                              TextStyle t = AppTokens::caption(o);
                                              t.font.setWeight(QFont::DemiBold);
                                              t.color = treeChipColour(tone, o);
                                              return t;
                                          },
                                          box, QStringLiteral("topicChipText")));
    return box;
}

}  // namespace

// A topic card: the topic, its count and the fold control; the count chips; unfolded, the
// previews, "Show all" when the previews are fewer than the count, and practising the topic.
void ErrorBookTreeRenderer::buildTopicList() {
    for (const TopicGroupRow& row : result_.rows) {
        auto* card = new RoundedBox(&AppTokens::surface, &AppTokens::border, 12, this);
        card->setObjectName(QStringLiteral("topicGroupCard"));
        auto* col = new QVBoxLayout(card);
        col->setContentsMargins(Space::s12, Space::s8, Space::s12, Space::s8);
        auto* head = new QHBoxLayout;
        auto* topic = error_book_parts::line(row.topic, error_book_parts::bold(&AppTokens::body), card, QStringLiteral("groupTopic"));
        topic->setMaxLines(2);
        head->addWidget(topic, 1);
        auto* count = new RoundedBox(&AppTokens::surface2, nullptr, 10, card);
        auto* countRow = new QHBoxLayout(count);
        countRow->setContentsMargins(Space::s8, Space::s2, Space::s8, Space::s2);
        countRow->addWidget(error_book_parts::line(QString::number(row.count), error_book_parts::bold(&AppTokens::caption), count, QStringLiteral("groupCount")));
        head->addWidget(count);
        const bool open = isExpanded(row.topic);
        auto* fold = error_book_parts::pill(open ? QStringLiteral("Hide") : QStringLiteral("Open"), open, [this, t = row.topic] { toggle(t); }, card,
                                            QStringLiteral("toggleGroup"));
        fold->setAccessibleName((open ? QStringLiteral("Fold ") : QStringLiteral("Unfold ")) + row.topic);
        head->addWidget(fold);
        col->addLayout(head);
        const QList<error_group_tree::MiniChip> chips = error_group_tree::topicChips(row);
        if (!chips.isEmpty()) {
            auto* chipRow = new QHBoxLayout;
            chipRow->setSpacing(Space::s6);
            for (const auto& chip : chips) chipRow->addWidget(treeMiniChip(chip, card));
            chipRow->addStretch(1);
            col->addLayout(chipRow);
        }
        if (open) {
            for (const GroupedErrorPreview& p : row.preview) {
                col->addWidget(new ErrorPreviewRow(p, false, [this, p] {
                    if (actions_.onOpenEntry) actions_.onOpenEntry(p);
                }, card));
            }
            if (row.preview.size() < row.count)
                col->addWidget(error_book_parts::pill(QStringLiteral("Show all %1").arg(row.count), false, [this, t = row.topic] {
                    if (actions_.onShowAllTopic) actions_.onShowAllTopic(t);
                }, card, QStringLiteral("showAllTopic")), 0, Qt::AlignHCenter);
            auto* practice = new sheet_parts::CtaButton(sheet_parts::CtaButton::Kind::primary, QStringLiteral("Practice %1 errors").arg(row.count),
                                                        QStringLiteral("play_arrow"), [this, t = row.topic, n = row.count] {
                                                            if (actions_.onPracticeTopic) actions_.onPracticeTopic(t, n);
                                                        }, 36, card);
            practice->setObjectName(QStringLiteral("practiceTopic"));
            col->addWidget(practice);
        }
        column_->addWidget(card);
    }
}
