#pragma once
#include <QCoroTask>
#include <QHash>
#include <QWidget>
#include <functional>
#include <optional>

#include "app/modules/quiz_of_the_day/store/trap_quiz_content.h"

class QVBoxLayout;

// Practice without stakes: questions most students miss, one at a time; once the student picks an
// option the trap is revealed (the wrong option that fooled most of those who missed it, and the
// share it fooled). Nothing is scored, the correct option is never shown, no answer leaves the
// device. The questions are asked for once, when the page opens.
class TrapQuizScreen : public QWidget {
    Q_OBJECT
public:
    using Loader = std::function<QCoro::Task<Json>(int limit)>;
    // No loader: the platform's insight service.
    explicit TrapQuizScreen(int questionLimit, Loader loader = {}, QWidget* parent = nullptr);

    enum class View { loading, empty, question, done };
    View view() const { return view_; }
    int index() const { return index_; }
    int answered() const { return int(answers_.size()); }

protected:
    void showEvent(QShowEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    QCoro::Task<void> load();
    void rebuild();
    void choose(const QString& key);
    void next();
    QWidget* questionView(QWidget* parent);
    QWidget* doneState(QWidget* parent);
    QWidget* emptyState(QWidget* parent);

    int limit_;
    Loader loader_;
    bool started_ = false;
    bool loaded_ = false;
    QList<trap_quiz_content::Question> questions_;
    int index_ = 0;
    std::optional<QString> chosen_;
    QHash<int, QString> answers_;
    View view_ = View::loading;
    QVBoxLayout* column_ = nullptr;
    QWidget* body_ = nullptr;
};
