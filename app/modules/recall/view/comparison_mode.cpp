#include "app/modules/recall/view/comparison_mode.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QScrollArea>
#include <QVBoxLayout>

#include "app/helpers/app_tokens.h"
#include "app/modules/recall/store/recall_answer.h"
#include "app/modules/recall/view/recall_parts.h"
#include "app/widgets/clear_layout.h"
#include "app/widgets/kit_text_field.h"
#include "app/widgets/rounded_box.h"
#include "app/widgets/sheet_parts.h"

ComparisonMode::ComparisonMode(VozazaItem item, RecallRate rate, QWidget* parent) : RecallModeView(std::move(item), std::move(rate), nullptr, parent) {
    const QString title = !item_.front.isEmpty() ? item_.front : !item_.topic.isEmpty() ? item_.topic : QStringLiteral("Comparison");
    column()->addWidget(recall_parts::pill(QStringLiteral("grid_view"), title, this, QStringLiteral("recallChip")), 0, Qt::AlignLeft);
    auto* card = recall_parts::card(this, QStringLiteral("recallCard"));
    auto* col = new QVBoxLayout(card);
    col->setContentsMargins(14, 14, 14, 14);
    col->setSpacing(8);
    auto* head = new QHBoxLayout;
    auto* corner = new QWidget(card);
    corner->setFixedWidth(60);
    head->addWidget(corner);
    for (const QString& h : item_.headers) {
        auto* t = recall_parts::text(h, [](const QObject* c) { return recall_parts::tone(AppTokens::caption(c), AppTokens::accent(c), 700); }, card);
        t->setAlignment(Qt::AlignHCenter);
        head->addWidget(t, 1);
    }
    col->addLayout(head);
    auto* rule = new RoundedBox([](const QObject* c) { return AppTokens::border(c); }, {}, 0, card);
    rule->setFixedHeight(1);
    col->addWidget(rule);
    for (const VozazaComparisonRow& row : item_.rows) {
        auto* line = new QHBoxLayout;
        line->setSpacing(6);
        auto* label = recall_parts::text(row.label, [](const QObject* c) { return recall_parts::tone(AppTokens::caption(c), AppTokens::ink(c), 700); }, card);
        label->setFixedWidth(60);
        line->addWidget(label);
        for (const QString& expected : row.cells) {
            auto* holder = new QWidget(card);
            auto* hl = new QVBoxLayout(holder);
            hl->setContentsMargins(0, 0, 0, 0);
            auto* f = recall_parts::field(QStringLiteral("—"), holder);
            f->lineEdit()->setAccessibleName(row.label + QStringLiteral(" cell"));
            f->lineEdit()->setAlignment(Qt::AlignCenter);
            hl->addWidget(f);
            fields_.append(f);
            cellSlots_.append({holder, expected});
            line->addWidget(holder, 1);
        }
        col->addLayout(line);
    }
    col->addStretch(1);
    column()->addWidget(card, 1);
    actions_ = new QWidget(this);
    auto* al = new QVBoxLayout(actions_);
    al->setContentsMargins(0, 0, 0, 0);
    al->addWidget(recall_parts::primary(QStringLiteral("Check All"), QString(), [this] { checkAll(); }, actions_, QStringLiteral("comparisonCheck")));
    column()->addWidget(actions_);
}

void ComparisonMode::checkAll() {
    if (checked_) return;
    checked_ = true;
    int right = 0;
    for (int i = 0; i < fields_.size(); ++i) {
        const QString typed = fields_[i]->text();
        const QString expected = cellSlots_[i].second;
        const bool passed = recall_answer::cellMatches(typed, expected);
        right += passed ? 1 : 0;
        QWidget* holder = cellSlots_[i].first;
        clearLayout(holder->layout());
        holder->layout()->addWidget(recall_parts::resultChip(passed, passed && !typed.trimmed().isEmpty() ? typed : expected, holder, QStringLiteral("comparisonResult")));
    }
    fields_.clear();
    const int total = int(cellSlots_.size());
    clearLayout(actions_->layout());
    auto* score = recall_parts::text(QString::number(right) + QStringLiteral(" / ") + QString::number(total) + QStringLiteral(" correct"),
                                     [](const QObject* c) { return recall_parts::tone(AppTokens::titleSm(c), AppTokens::accent(c), 800); }, actions_,
                                     QStringLiteral("comparisonScore"));
    score->setAlignment(Qt::AlignHCenter);
    actions_->layout()->addWidget(score);
    const recall_answer::Verdict v = recall_answer::fromPercent(recall_answer::percentOf(right, total));
    report(v.rating, v.correct);
}
