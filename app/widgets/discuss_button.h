#pragma once
#include "app/core/app_export.h"
#include <QString>
#include <functional>
#include <optional>

#include "app/widgets/tappable.h"

// The "Discuss" pill under a question: the forum icon and "Discuss · <posts>", tinted once the
// discussion has posts. Its count comes from the discussion count cache; a tap opens the thread
// ("discussionThread"), and coming back from it counts again (a post there dropped the count).
class APP_EXPORT DiscussButton : public Tappable {
    Q_OBJECT
public:
    // The pill of one question (`mcqDisplayId` may be empty).
    static DiscussButton* pill(QString questionId, QString mcqDisplayId = {}, QWidget* parent = nullptr);

    QString questionId() const { return questionId_; }
    void setQuestionId(const QString& questionId);
    std::optional<int> count() const { return count_; }
    QString labelText() const { return label(count_.value_or(0)); }
    // "Discuss", "Discuss · 12", "Discuss · 999+".
    static QString label(int count);

    QSize sizeHint() const override;

protected:
    void tap() override;
    void showEvent(QShowEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    DiscussButton(QString questionId, QString mcqDisplayId, QWidget* parent);
    void bootstrap();
    void setCount(std::optional<int> count);

    QString questionId_;
    QString mcqDisplayId_;
    std::optional<int> count_;
    bool fetching_ = false;
    bool started_ = false;
};

// The forum icon button of an app bar with a badge of the question's post count (up to "99+");
// the embedder says what a press does. Counts once, when first shown.
class APP_EXPORT DiscussionIconButton : public Tappable {
    Q_OBJECT
public:
    DiscussionIconButton(QString questionId, std::function<void()> onPressed, QWidget* parent = nullptr);

    std::optional<int> count() const { return count_; }
    // The badge text, empty when no badge is drawn.
    QString badgeText() const;

    QSize sizeHint() const override;

protected:
    void tap() override;
    void showEvent(QShowEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    QString questionId_;
    std::function<void()> onPressed_;
    std::optional<int> count_;
    bool started_ = false;
};
