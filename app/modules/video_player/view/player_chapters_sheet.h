#pragma once
#include <QCoroTask>
#include <QList>
#include <QWidget>
#include <functional>

#include "app/modules/video_player/store/video_player_rules.h"

class PlayerChapterRow;

// The "Chapters" sheet of the player: one row per chapter (its start, title and summary), the
// chapter playing now marked. A row seeks the player to its start first and closes the sheet
// once the seek is done (if the sheet is still open then).
class PlayerChaptersSheet : public QWidget {
    Q_OBJECT
public:
    using Seek = std::function<QCoro::Task<bool>(qint64 seconds)>;

    PlayerChaptersSheet(const QList<video_player_rules::Chapter>& chapters, qint64 currentSecond, Seek seek, QWidget* parent = nullptr);

    // Opens the sheet over `context`.
    static void open(QWidget* context, const QList<video_player_rules::Chapter>& chapters, qint64 currentSecond, Seek seek);
    const QList<PlayerChapterRow*>& rows() const { return rows_; }
    // The row of the chapter playing now (-1 without chapters).
    int currentRow() const { return current_; }

private:
    void jump(qint64 seconds);

    Seek seek_;
    QList<PlayerChapterRow*> rows_;
    int current_ = -1;
};
