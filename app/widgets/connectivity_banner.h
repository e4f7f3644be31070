#pragma once
#include "app/core/app_export.h"
#include <QColor>
#include <QStringList>
#include <QWidget>
#include <functional>
#include <optional>

#include "app/widgets/connectivity_sources.h"
#include "app/widgets/tappable.h"

class KitIconView;
class KitSpinner;
class KitText;
class QTimer;
class QVariantAnimation;

// The look of the connectivity strip for one state.
struct APP_EXPORT BannerTone {
    QColor background;
    QColor foreground;
    QString icon;
    QString text;
    bool spinner = false;
    bool retries = false;  // a tap replays the offline queue

    // The first matching row: celebrating, degraded, syncing, offline (by count), waiting.
    static BannerTone forState(bool celebrating, const QObject* context, bool flushing, int pending,
                               ConnectionStatus status);
    // "1 action", "3 actions".
    static QString countPhrase(int n);
    // What the student is told when the server refused `n` queued writes for good.
    static QString refusedText(int n);
};

// A thin strip above every screen telling the connection and the writes waiting in the offline
// queue: offline, slow, syncing, waiting to sync (a click retries), and "Back online" for three
// seconds after the connection returns. It takes no room while all is well, and only the offline
// strip shows during an exam. A long press opens the offline queue's inspection screen. Tab
// reaches it only while a click would retry.
class APP_EXPORT ConnectivityBanner : public Tappable {
    Q_OBJECT
public:
    static constexpr qint64 kCelebrationMs = 3000;
    static constexpr int kSizeMs = 220;
    static constexpr int kLongPressMs = 500;

    explicit ConnectivityBanner(ConnectivitySources sources = ConnectivitySources::app(), QWidget* parent = nullptr);

    ConnectionStatus status() const { return status_; }
    bool celebrating() const { return celebrating_; }
    // Whether a strip shows for the current facts, and which.
    bool showing() const { return tone_.has_value(); }
    std::optional<BannerTone> tone() const { return tone_; }
    QString text() const { return tone_ ? tone_->text : QString(); }

    // How tall the strip stands, its text wrapped, when it is `stripWidth` wide (0 with nothing
    // to say).
    int heightAt(int stripWidth) const;
    // The narrowest the strip stands with its whole text shown on its two lines (none cut with
    // an ellipsis); 0 with nothing to say.
    int wholeWidth() const;
    // Whether the text is cut at the width the strip has now.
    bool textCut() const;

    // Drawn as a tab hanging from the edge it stands over (rounded lower corners and an outline),
    // for a strip laid over a page rather than given room of its own.
    void setFloating(bool floating);
    bool floating() const { return floating_; }

    // One tap on the strip (the mouse or Enter).
    void tap() override;
    bool tappable() const override { return tone_.has_value(); }

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private slots:
    void onLinksChanged(const QStringList& kinds) { onLinks(kinds); }
    void onQueueChanged() { rebuild(); }

private:
    void onStatus(ConnectionStatus status);
    void onLinks(const QStringList& kinds);
    void kickCelebration();
    void rebuild();
    int targetHeight() const;
    // How wide the text stands in a strip `stripWidth` wide (the margins and the icon beside it).
    static int textWidthAt(int stripWidth);
    static constexpr int kBesideText = 2 * 16 + 16 + 8;  // the side margins, the icon and its gap
    static constexpr int kLeastText = 120;
    static constexpr int kMaxLines = 2;

    ConnectivitySources sources_;
    ConnectionStatus status_ = ConnectionStatus::online;
    bool celebrating_ = false;
    // The judge says offline until it has measured once, only because it knows nothing yet: its
    // first verdict is the start of the program, not a return, and is not celebrated.
    bool awaitingFirstVerdict_ = false;
    std::optional<QStringList> lastLinks_;
    std::optional<BannerTone> tone_;
    QWidget* row_;
    KitIconView* icon_;
    KitSpinner* spinner_;
    KitText* label_;
    QVariantAnimation* size_;
    QTimer* longPress_;
    bool longPressed_ = false;
    bool floating_ = false;
    int celebrationGeneration_ = 0;
    // wholeWidth() for the text and font it was measured with (placing asks several times a second).
    mutable QString wholeText_;
    mutable QFont wholeFont_;
    mutable int wholeWidth_ = 0;
};
