#pragma once
#include <QWidget>
#include <QCoroTask>
#include <optional>

#include "app/services/enrichment/video_ai_lookups.h"

class QVBoxLayout;
class VideoEnrichmentService;

namespace study_session_view {
// The reason badge of a session row: its look chosen by how the server's reason begins.
QWidget* reasonBadge(const QString& reason, QWidget* parent);
}  // namespace study_session_view

// Today's study session: the lectures the server curated for the student, played back to back
// in the video player ("Play session", or from a tapped row on). Loads once when it opens and
// keeps the session only while it is open; items without an address are dropped.
class StudySessionScreen : public QWidget {
    Q_OBJECT
public:
    explicit StudySessionScreen(VideoEnrichmentService* service = nullptr, QWidget* parent = nullptr);

    bool isLoading() const { return loading_; }
    const std::optional<StudySessionToday>& session() const { return session_; }
    // Plays the rows from `index` to the last, one player page after another.
    void playFrom(int index);

protected:
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    QCoro::Task<void> load();
    QCoro::Task<void> play(int index);
    void rebuild();
    QWidget* row(const StudySessionItem& item, int index);

    VideoEnrichmentService* service_;
    bool started_ = false;
    bool loading_ = true;
    bool playing_ = false;
    std::optional<StudySessionToday> session_;
    QWidget* page_ = nullptr;
    QVBoxLayout* column_ = nullptr;
};
