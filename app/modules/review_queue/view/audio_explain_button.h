#pragma once
#include <QCoroTask>
#include <QPointer>
#include <optional>

#include "app/models/json_kit.h"
#include "app/widgets/tappable.h"

class McqReviewService;

// "Listen": asks the AI tutor for a short spoken-style script of the question and shows it in a
// sheet with the narration's estimated length. Voice playback is not offered yet: the sheet says
// so and shows the script. A second tap while the script is on its way does nothing.
class AudioExplainButton : public Tappable {
    Q_OBJECT
public:
    AudioExplainButton(QString questionText, Json options, QString correctOption, std::optional<QString> explanation,
                       McqReviewService* service = nullptr, QWidget* parent = nullptr);
    bool busy() const { return busy_; }
    QSize sizeHint() const override;

signals:
    // The request finished: the sheet opened, or the failure was said (tests).
    void settled();

protected:
    void tap() override;
    void paintEvent(QPaintEvent* event) override;

private:
    McqReviewService* service();
    static QCoro::Task<void> go(QPointer<AudioExplainButton> self);

    QString questionText_;
    Json options_;
    QString correctOption_;
    std::optional<QString> explanation_;
    QPointer<McqReviewService> service_;
    bool busy_ = false;
};

// The sheet of one script: "Listen", "~<seconds>s", the script as formatted text in a scrolling
// area at most half the window tall, and the notice that voice playback is not available yet.
class AudioPlaybackSheet : public QWidget {
    Q_OBJECT
public:
    AudioPlaybackSheet(QString script, qint64 estimatedSeconds, QWidget* parent = nullptr);
    static QString estimateText(qint64 seconds) { return QStringLiteral("~%1s").arg(seconds); }
};
