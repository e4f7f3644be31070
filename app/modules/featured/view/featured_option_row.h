#pragma once
#include <QString>
#include <functional>

#include "app/widgets/tappable.h"

class QHBoxLayout;
struct ContentEnv;

// One option of a featured test's question: its key in a 30 × 30 box, then its text drawn from
// the server's markup in the ink colour. The chosen option's row is outlined in green.
//   ┌──────────────────────────────────────┐
//   │ [ B ]  Inotropic support …           │
//   └──────────────────────────────────────┘
class FeaturedOptionRow : public Tappable {
    Q_OBJECT
public:
    static constexpr int kKeyBox = 30;

    FeaturedOptionRow(QString value, const QString& answerHtml, bool chosen, const ContentEnv& env, std::function<void()> onTap,
                      QWidget* parent = nullptr);
    bool chosen() const { return chosen_; }
    QString value() const { return value_; }
    // The outline now: green for the chosen option, the border colour otherwise.
    QColor outline() const;

    QSize sizeHint() const override;
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;

protected:
    void tap() override;
    void paintEvent(QPaintEvent* event) override;

private:
    QString value_;
    bool chosen_;
    std::function<void()> onTap_;
    QHBoxLayout* row_;
};
