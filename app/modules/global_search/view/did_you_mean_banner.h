#pragma once
#include <QString>

#include "app/widgets/tappable.h"

// The search page's proposal of a corrected query, on a faint warning tint with a warning
// border; a press searches the proposal.
//   ┌──────────────────────────────────────────────┐
//   │ 💡  Did you mean "myocardial"?            →  │
//   └──────────────────────────────────────────────┘
class DidYouMeanBanner : public Tappable {
    Q_OBJECT
public:
    explicit DidYouMeanBanner(QString suggestion, QWidget* parent = nullptr);
    QString suggestion() const { return suggestion_; }
    // The whole line as read: Did you mean "…"?
    QString text() const;
    QSize sizeHint() const override;

signals:
    void chosen(const QString& suggestion);

protected:
    void tap() override { emit chosen(suggestion_); }
    void paintEvent(QPaintEvent* event) override;

private:
    QString suggestion_;
};
