#pragma once
#include <QImage>
#include <QPointer>
#include <QTransform>
#include <QWidget>
#include <optional>

#include "app/widgets/smart_content/content_env.h"
#include "app/widgets/tappable.h"

class ExtractedTableService;

// A question image as the stem shows it: the table the server read out of it when there is one,
// else the picture with a zoom badge that opens the full-screen viewer.
class QuestionImageOrTable : public QWidget {
    Q_OBJECT
public:
    // `tables` may be null (then the picture always shows).
    QuestionImageOrTable(QString url, ExtractedTableService* tables, ContentEnv env, QWidget* parent = nullptr);
    bool isResolved() const { return resolved_; }
    // The table shown, when one is (trimmed Markdown).
    QString tableMarkdown() const;
    bool showsTable() const { return !tableMarkdown().isEmpty() && resolved_; }
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override {
        if (!shown_) return 0;
        return shown_->hasHeightForWidth() ? shown_->heightForWidth(width) : shown_->sizeHint().height();
    }
    QSize sizeHint() const override { return shown_ ? shown_->sizeHint() : QSize(); }

signals:
    void resolvedChanged();

private:
    void resolve();
    void settle(std::optional<QString> markdown);
    void draw();

    QString url_;
    QPointer<ExtractedTableService> tables_;
    ContentEnv env_;
    std::optional<QString> markdown_;
    bool resolved_ = false;
    QWidget* shown_ = nullptr;
};

// The picture scaled to its width with 12 px corners and a small zoom badge; a click opens it
// full screen. A picture that cannot be loaded leaves a 100 px box with a broken-image icon.
class ZoomableNetworkImage : public Tappable {
    Q_OBJECT
public:
    ZoomableNetworkImage(QString url, ContentEnv env, QWidget* parent = nullptr);
    bool failed() const { return failed_; }
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override { return {400, heightForWidth(400)}; }

protected:
    void tap() override;
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    QString url_;
    ContentEnv env_;
    QImage image_;
    bool requested_ = false;
    bool failed_ = false;
};

// The full-screen viewer: a black page with a translucent bar (back, "Image", "Reset zoom",
// "Close") over the picture, which pans and zooms (wheel or pinch, 1 … 6) and zooms to 2.5 at a
// double click, or back out. Only back, "Close" or Escape leave it.
class ZoomViewerScaffold : public QWidget {
    Q_OBJECT
public:
    ZoomViewerScaffold(QString url, ContentEnv env, QWidget* parent = nullptr);
    const QTransform& transform() const { return transform_; }
    void resetZoom();
    bool isLoading() const { return loading_; }
    bool failed() const { return failed_; }
    // Opens the viewer of `url` as a page over `context`.
    static void open(QWidget* context, const QString& url, ContentEnv env);

protected:
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void close();
    QRectF fittedRect() const;

    QString url_;
    ContentEnv env_;
    QImage image_;
    QTransform transform_;
    std::optional<QPointF> lastPress_;
    bool loading_ = true;
    bool failed_ = false;
    QWidget* bar_ = nullptr;
};
