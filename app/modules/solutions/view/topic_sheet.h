#pragma once
#include <QCoroTask>
#include <QWidget>
#include <optional>

#include "app/modules/solutions/store/solution_review_bundle.h"

class Tappable;

// "Jump to topic": every question of the review grouped by topic and subtopic, with each topic's
// right and wrong counts, a chip per question that jumps to it, and a button per topic that
// narrows the review to that topic (or clears the narrowing on the topic already shown).
class TopicSheet : public QWidget {
    Q_OBJECT
public:
    // What the student chose: a question to jump to, or a topic filter (none clears it).
    struct Choice {
        std::optional<int> jumpTo;
        bool setsTopic = false;
        std::optional<QString> topic;
    };
    TopicSheet(const QList<SolutionQuestion>& questions, int currentIndex, const std::optional<QString>& activeTopic,
               QWidget* parent = nullptr);
    QList<Tappable*> questionChips() const { return chips_; }
    QList<Tappable*> showOnlyButtons() const { return showOnly_; }
    // "12 Qs · 7 / 3" per topic, in order (tests, accessible descriptions).
    QStringList topicSummaries() const { return summaries_; }

    static QCoro::Task<std::optional<Choice>> show(QWidget* context, QList<SolutionQuestion> questions, int currentIndex,
                                                   std::optional<QString> activeTopic);

private:
    QList<Tappable*> chips_;
    QList<Tappable*> showOnly_;
    QStringList summaries_;
};

// The floating chip naming the topic of the question on screen; a tap opens the topic sheet, a
// drag moves it (it snaps to the nearer side when dropped; the place lasts while the screen does).
class TopicButton : public QWidget {
    Q_OBJECT
public:
    TopicButton(std::function<void()> onOpen, QWidget* screen);
    void setLabel(const QString& label);
    QString label() const { return label_; }
    // Places the chip inside the screen (its stored place, else the default one).
    void place();
    // A free slot of the screen's control band (screen coordinates): until the student drags
    // the chip, it rests centred in the slot when it fits there, so it covers no content.
    void setDock(std::optional<QRectF> slot) { dock_ = slot; }
    // Moves by `delta` as a drag would, then drops (tests).
    void dragBy(QPointF delta);
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    QPointF current() const;
    void drop();

    QString label_;
    std::function<void()> onOpen_;
    std::optional<QPointF> stored_;
    std::optional<QRectF> dock_;
    bool pressed_ = false;
    bool dragging_ = false;
    QPointF pressGlobal_, pressPos_;
};
