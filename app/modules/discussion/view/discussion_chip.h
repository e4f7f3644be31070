#pragma once
#include <functional>

#include "app/widgets/tappable.h"

// A rounded filter pill of the community home: its label in caption type, extra bold, and an
// optional count after it. Selected, it is accent-tinted with an accent border; a press runs its
// action also when it is already selected.
class DiscussionChip : public Tappable {
    Q_OBJECT
public:
    DiscussionChip(QString label, qint64 count, bool selected, std::function<void()> onTap, QWidget* parent = nullptr);
    QString label() const { return label_; }
    bool selected() const { return selected_; }
    QSize sizeHint() const override;

protected:
    void tap() override;
    void paintEvent(QPaintEvent* event) override;

private:
    QFont labelFont() const;
    QFont countFont() const;
    QString countText() const;

    QString label_;
    qint64 count_;
    bool selected_;
    std::function<void()> onTap_;
};
