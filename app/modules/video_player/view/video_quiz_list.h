#pragma once
#include <QHash>
#include <QList>
#include <QWidget>
#include <functional>
#include <optional>

#include "app/services/enrichment/video_enrichment.h"

class QVBoxLayout;

// The quiz of a lecture: one card per question; a tap on an option answers it for good (every
// option marked correct turns green, a wrong choice red) and shows the explanation with a
// rewatch button. The answers live only while the list does; nothing is scored or sent.
class VideoQuizList : public QWidget {
    Q_OBJECT
public:
    using Rewatch = std::function<void(qint64 seconds)>;
    VideoQuizList(QList<VideoQuiz> questions, Rewatch rewatch, QWidget* parent = nullptr);

    // The chosen option of a question, none while it is unanswered.
    std::optional<int> chosen(int question) const;
    // Answers a question (what a tap on its option does); ignored once it is answered.
    void choose(int question, int option);

private:
    QWidget* buildCard(int question);
    QWidget* buildOption(QWidget* card, int question, int option);
    QWidget* buildHeader(QWidget* card, int question);

    QList<VideoQuiz> questions_;
    Rewatch rewatch_;
    QHash<int, int> chosen_;
    QList<QWidget*> cards_;
    QVBoxLayout* column_ = nullptr;
};
