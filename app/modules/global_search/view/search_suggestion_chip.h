#pragma once
#include <QString>

#include "app/widgets/tappable.h"

// One autocomplete suggestion under the search field: a hash sign in the accent for an MCQ id,
// a magnifier in the muted colour for anything else, then the value, cut with an ellipsis at
// 220 pixels.
//   ╭────────────────────╮
//   │ #  ZVK-BSP-SH-014  │
//   ╰────────────────────╯
class SearchSuggestionChip : public Tappable {
    Q_OBJECT
public:
    static constexpr int kValueWidth = 220;

    SearchSuggestionChip(QString value, QString kind, QWidget* parent = nullptr);
    QString value() const { return value_; }
    // "tag" for an MCQ id, "search" otherwise.
    QString icon() const;
    // The value as drawn: whole, or cut to 220 pixels with an ellipsis.
    QString shownValue() const;
    QSize sizeHint() const override;

signals:
    void chosen(const QString& value);

protected:
    void tap() override { emit chosen(value_); }
    void paintEvent(QPaintEvent* event) override;

private:
    QString value_;
    bool mcqId_;
};
