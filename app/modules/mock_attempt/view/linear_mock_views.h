#pragma once
#include <QWidget>
#include <functional>

#include "app/widgets/smart_content/content_env.h"
#include "app/widgets/tappable.h"

class KitText;
class QVariantAnimation;

// The strip at the top of the linear mock: the exam title, the time left, how much of the time
// is left as a bar and a percentage, a "SAVED"/"MOCK" pill and the answered count. It turns to
// the danger colour in the last half minute.
class LinearMockTimerBand : public QWidget {
    Q_OBJECT
public:
    struct Values {
        QString title;
        qint64 remaining = 0;
        qint64 total = 1;  // below 1 counts as 1
        int answered = 0;
        int questions = 0;
        bool saved = false;
    };
    explicit LinearMockTimerBand(QWidget* parent = nullptr);
    void setValues(const Values& values);
    const Values& values() const { return values_; }
    QString timeText() const;
    QString percentText() const;
    // The last half minute pulses (700 ms up, 700 ms back) until the time is up.
    bool isPulsing() const;
    QSize sizeHint() const override { return {400, 56}; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    Values values_;
    QVariantAnimation* pulse_ = nullptr;
};

// One answer option of the linear mock: the option's letter, "." and its text; filled with the
// accent colour and outlined while chosen. Click, Enter or Space chooses (again: deselects).
class MockOptionCard : public Tappable {
    Q_OBJECT
public:
    // `image`: the option's picture (http or https), shown under the text; empty when none.
    MockOptionCard(QString letter, QString text, std::function<void()> onTap, QWidget* parent = nullptr, QString image = {},
                   ContentEnv env = {});
    void setSelected(bool selected);
    bool isSelected() const { return selected_; }
    QString text() const;

protected:
    void tap() override;
    void paintEvent(QPaintEvent* event) override;

private:
    std::function<void()> onTap_;
    KitText* label_ = nullptr;
    bool selected_ = false;
};

// The pill at the right of the top bar: "Timer running" with a lock (no action, a tooltip says
// why) until the time is up, then "Submit exam" in the danger colour, which opens the review.
class MockSubmitCta : public Tappable {
    Q_OBJECT
public:
    explicit MockSubmitCta(std::function<void()> onTap, QWidget* parent = nullptr);
    void setTimeUp(bool timeUp);
    bool isTimeUp() const { return timeUp_; }
    QString caption() const;
    bool tappable() const override { return timeUp_; }
    QSize sizeHint() const override;

protected:
    void tap() override;
    void paintEvent(QPaintEvent* event) override;

private:
    std::function<void()> onTap_;
    bool timeUp_ = false;
};
