#pragma once
#include <QCoroTask>
#include <QPointer>
#include <QWidget>
#include <functional>

class KitText;
class QVBoxLayout;

// The frame every AI sheet of a lecture shares: the grab handle, the title row (a 36 px
// accent-soft square with the icon, then the title at weight 800), and a scrolling body below.
// It opens at `share` of the window's height and is dragged by its top edge between `minShare`
// and `maxShare` (or down, to put it away); `setLoading` puts an accent spinner in the body.
//        ────
//   [★] Summary
//   ┌───────────────────────┐
//   │ body                  │
//   └───────────────────────┘
class VideoAiSheetFrame : public QWidget {
    Q_OBJECT
public:
    static constexpr double kCornerRadius = 24.0;
    // Moves the player to `seconds`; the task ends when the player is there.
    using Seek = std::function<QCoro::Task<void>(qint64 seconds)>;
    // How long a tap that closes the sheet waits for its seek before closing it anyway.
    static constexpr int kSeekWaitMs = 3000;

    VideoAiSheetFrame(const QString& name, const QString& icon, const QString& title, double share, QWidget* parent = nullptr,
                      double minShare = 0.4, double maxShare = 0.95);

    QVBoxLayout* column() const { return column_; }
    QWidget* body() const { return body_; }
    KitText* title() const { return title_; }
    // A control at the right end of the title row ("Refresh").
    void addTitleTrailing(QWidget* widget);
    // A widget between the title row and the scrolling body (a search field), not scrolled away.
    void addUnderTitle(QWidget* widget);
    // An accent spinner at the top of the body (24 px above and below) while on.
    void setLoading(bool loading);
    bool loading() const { return spinner_ != nullptr; }

    // A tap that takes the student back to the lecture: seeks there and closes the sheet once
    // the player has moved (or after `kSeekWaitMs`, for a player that never says it has).
    // Taps while it waits seek nothing more; without a seek the sheet closes at once.
    void closeAfterSeek(const Seek& seek, qint64 seconds);
    // A closing tap's seek has not ended yet: the sheet is still up.
    bool seeking() const { return seeking_; }

    // The time chip of a row: bold overline text on an accent pill.
    static QWidget* timeChip(const QString& text, QWidget* parent);

private:
    class QHBoxLayout* titleRow_ = nullptr;
    QVBoxLayout* outer_ = nullptr;
    KitText* title_ = nullptr;
    QWidget* body_ = nullptr;
    QVBoxLayout* column_ = nullptr;
    QPointer<QWidget> spinner_;
    bool seeking_ = false;
};
