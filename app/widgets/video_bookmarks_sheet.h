#pragma once
#include "app/core/app_export.h"
#include <QColor>
#include <QCoroTask>
#include <QRectF>
#include <QWidget>
#include <functional>
#include <optional>

#include "app/models/json_kit.h"
#include "app/widgets/tappable.h"

class KitText;
class QPainter;
class QVBoxLayout;

namespace video_bookmarks {

// "02:05", "1:02:05".
APP_EXPORT QString timeText(qint64 seconds);

// What the bookmarks sheet and the bookmark button ask of the screen that shows them. A missing
// action sends nothing: the list stays empty and a save or delete reads as failed.
struct APP_EXPORT VideoBookmarkActions {
    // The video's bookmarks (empty on any failure).
    std::function<QCoro::Task<QList<Json>>(QString contentId)> list;
    // The video's concept enrichment, when the server has one.
    std::function<QCoro::Task<std::optional<Json>>(QString videoUrl, QString contentId)> enrichment;
    // Deletes a bookmark; true when it was deleted.
    std::function<QCoro::Task<bool>(QString bookmarkId)> remove;
    // Saves a bookmark at a position with an optional label; the created record, else nothing.
    std::function<QCoro::Task<std::optional<Json>>(QString contentId, std::optional<QString> label, qint64 positionSeconds)>
        create;
};

// What one row of the sheet shows, read from a bookmark and the video's enrichment.
struct APP_EXPORT BookmarkRow {
    QString id;
    qint64 positionSeconds = 0;
    QString label;  // "__whole_video__" reads as empty
    bool wholeVideo = false;
    std::optional<QColor> color;  // none: the warning token
    QString title;
    QString conceptName;  // empty when no concept runs at the position
    QString conceptTag;   // the source tag in capitals, or "AI"
    QString oneLiner;
    bool deletable = true;

    static BookmarkRow from(const Json& bookmark, const std::optional<Json>& enrichment);
};

// The sheet: the video's bookmarks (loaded when it opens), their concepts when the enrichment
// arrives, a click on a row seeks (position bookmarks) and closes, the bin deletes at once.
class APP_EXPORT VideoBookmarksSheet : public QWidget {
    Q_OBJECT
public:
    VideoBookmarksSheet(QString contentId, QString videoUrl, std::function<void(qint64)> onSeek,
                        VideoBookmarkActions actions, QWidget* parent = nullptr);

    bool loading() const { return loading_; }
    QList<Json> bookmarks() const { return bookmarks_; }
    bool hasEnrichment() const { return enrichment_.has_value(); }
    int countShown() const { return loading_ ? 0 : int(bookmarks_.size()); }
    QList<BookmarkRow> rows() const;
    // The list's row views in order (tests click them).
    QList<QWidget*> rowViews() const { return rowViews_; }

    void tapRow(int index);
    // Shows the given bookmarks and enrichment as if they had arrived (previews).
    void showLoaded(QList<Json> bookmarks, std::optional<Json> enrichment);
    QCoro::Task<void> deleteRow(QString id);

    // The sheet's height as a fraction of the area it opens over: half at first, and the handle
    // at its top drags it between half and 90 %.
    static constexpr double kInitialFraction = 0.5;
    static constexpr double kMinFraction = 0.5;
    static constexpr double kMaxFraction = 0.9;
    double heightFraction() const { return fraction_; }
    void setHeightFraction(double fraction);
    QWidget* dragHandle() const { return handle_; }

    QSize sizeHint() const override;
    // Its height is the dragged fraction, whatever the rows would need.
    bool hasHeightForWidth() const override { return false; }

signals:
    void closedWith();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QCoro::Task<void> loadBookmarks();
    QCoro::Task<void> loadEnrichment();
    void rebuild();
    QWidget* overlayCard() const;
    int areaHeight() const;
    void refit();

    QString contentId_;
    QString videoUrl_;
    std::function<void(qint64)> onSeek_;
    VideoBookmarkActions actions_;
    QList<Json> bookmarks_;
    bool loading_ = true;
    std::optional<Json> enrichment_;
    KitText* count_ = nullptr;
    QVBoxLayout* body_ = nullptr;
    QWidget* content_ = nullptr;
    QList<QWidget*> rowViews_;
    bool previewed_ = false;
    QWidget* handle_ = nullptr;
    double fraction_ = kInitialFraction;
    double dragStartFraction_ = kInitialFraction;
};

}  // namespace video_bookmarks

// Opens the bookmarks sheet of a video; completes when it closes.
APP_EXPORT QCoro::Task<void> showVideoBookmarksSheet(QString contentId, QString videoUrl, QWidget* context,
                                          std::function<void(qint64 seconds)> onSeek,
                                          video_bookmarks::VideoBookmarkActions actions);

// The player's "Bookmark" button: reads the position when pressed, asks for an optional label
// and saves a bookmark at that position, then says whether it was saved.
class APP_EXPORT VideoBookmarkFab : public Tappable {
    Q_OBJECT
public:
    VideoBookmarkFab(QString contentId, std::function<double()> position, video_bookmarks::VideoBookmarkActions actions,
                     QWidget* parent = nullptr);

    QString heroTag() const { return QStringLiteral("video_bookmark_fab_") + contentId_; }
    // The press: position, dialog, save, message.
    QCoro::Task<void> press();
    // The label dialog's content for a position (Enter saves, Escape cancels).
    static QWidget* makeLabelDialog(qint64 positionSeconds);
    // The surface of a floating button painted on `button`: a pill (a circle when it is square)
    // of `fill`, inset from the widget's edges by the room its shadow takes, with the shadow and,
    // under the pointer, a lighter veil. The pill's box, for what is drawn on it.
    static QRectF paintFloatingSurface(QPainter& painter, const Tappable* button, const QColor& fill);

    QSize sizeHint() const override;

protected:
    // Starts the press (the position, the dialog, the save).
    void tap() override;
    void paintEvent(QPaintEvent* event) override;

private:
    QString contentId_;
    std::function<double()> position_;
    video_bookmarks::VideoBookmarkActions actions_;
};
