/*
 * Builds a fixed card from one TopicOverview: a head row with an optional mastery text, the
 * topic's name and a row of five figures. The constructor reads the record once and keeps no copy,
 * so new numbers need a new card. The texts are made through one helper that gives them a shared
 * object name, and texts() finds them again by it.
 */
#include "app/modules/global_search/view/topic_overview_card.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>

#include "app/helpers/app_tokens.h"
#include "app/helpers/spacing.h"
#include "app/widgets/kit_icon.h"
#include "app/widgets/kit_text.h"
#include "app/widgets/sheet_parts.h"

namespace {

// Texts made without this helper would be missing from texts(). The style is a function of the
// widget, not a finished font and colour.
KitText* cardText(const QString& text, KitText::StyleFor style, QWidget* parent) {
    auto* t = new KitText(text, std::move(style), parent);
    t->setObjectName(QStringLiteral("topicText"));
    return t;
}

}  // namespace

TopicOverviewCard::TopicOverviewCard(const TopicOverview& overview, QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("topicCard"));
    setAccessibleName(QStringLiteral("TOPIC ") + overview.topicName);
    auto* col = new QVBoxLayout(this);
    col->setContentsMargins(Space::s16, Space::s12, Space::s16, Space::s12);
    col->setSpacing(Space::s4);
    auto* head = new QHBoxLayout;
    head->setSpacing(Space::s6);
    head->addWidget(new KitIconView(QStringLiteral("label"), 16, &AppTokens::accent, this));
    head->addWidget(cardText(QStringLiteral("TOPIC"), [](const QObject* o) {
        return sheet_parts::weighted(AppTokens::overline(o), 800).withColor(AppTokens::accent(o));
    }, this));
    head->addStretch(1);
    // Without an answered question no widget is made at all, so texts() holds no empty entry.
    if (const QString mastery = masteryText(overview); !mastery.isEmpty())
        head->addWidget(cardText(mastery, [](const QObject* o) {
            return sheet_parts::weighted(AppTokens::caption(o), 700).withColor(AppTokens::success(o));
        }, this));
    col->addLayout(head);
    col->addWidget(cardText(overview.topicName, [](const QObject* o) { return sheet_parts::weighted(AppTokens::titleLg(o), 800); }, this));
    col->addSpacing(Space::s8);
    addFigures(overview);
}

QString TopicOverviewCard::masteryText(const TopicOverview& overview) {
    // A total of zero or less means there is nothing to report. The percentage is taken from the
    // record as it is, not worked out from correct and total.
    if (overview.total <= 0) return {};
    return QStringLiteral("%1% mastery (%2/%3)").arg(overview.pct).arg(overview.correct).arg(overview.total);
}

void TopicOverviewCard::addFigures(const TopicOverview& overview) {
    struct Figure {
        QString icon;
        qint64 value;
        QString label;
        bool danger;
    };
    // The order here is the order on the card from left to right. A figure of zero is shown as
    // "0", not left out.
    const QList<Figure> figures{{QStringLiteral("quiz"), overview.mcq, QStringLiteral("MCQs"), false},
                                {QStringLiteral("sticky_note_2"), overview.notes, QStringLiteral("Notes"), false},
                                {QStringLiteral("play_circle"), overview.video, QStringLiteral("Videos"), false},
                                {QStringLiteral("error_outline"), overview.error, QStringLiteral("Errors"), true},
                                {QStringLiteral("bookmark"), overview.bookmark, QStringLiteral("Saved"), false}};
    auto* row = new QHBoxLayout;
    row->setSpacing(0);
    for (const Figure& f : figures) {
        auto* cell = new QVBoxLayout;
        cell->setSpacing(Space::s2);
        auto* icon = new KitIconView(f.icon, 18, f.danger ? &AppTokens::danger : &AppTokens::muted, this);
        icon->setObjectName(QStringLiteral("figure") + f.label);
        cell->addWidget(icon, 0, Qt::AlignHCenter);
        auto* value = cardText(QString::number(f.value), [](const QObject* o) { return sheet_parts::weighted(AppTokens::titleSm(o), 800); }, this);
        cell->addWidget(value, 0, Qt::AlignHCenter);
        auto* label = cardText(f.label, &AppTokens::caption, this);
        cell->addWidget(label, 0, Qt::AlignHCenter);
        row->addLayout(cell, 1);  // equal stretch: the five spread evenly over the card
    }
    // The cast relies on the constructor having installed a QVBoxLayout, so this method must run
    // after that.
    static_cast<QVBoxLayout*>(layout())->addLayout(row);
}

QStringList TopicOverviewCard::texts() const {
    QStringList out;
    // The order comes from the order of creation: head, name, then value and label of each figure
    // in turn, such as "12", "MCQs", "3", "Notes". Creating the widgets in another order changes
    // this list even if the card looks the same.
    for (const KitText* t : findChildren<KitText*>(QStringLiteral("topicText"))) out << t->text();
    return out;
}

void TopicOverviewCard::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(AppTokens::border(this), 1));
    p.setBrush(AppTokens::surface(this));
    // Inset by half the pen's width, so the one-pixel outline stays sharp and inside the widget.
    p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 14, 14);
}
