#pragma once
#include <QColor>
#include <QWidget>
#include <functional>
#include <optional>

#include "app/widgets/smart_content/content_env.h"
#include "app/widgets/tappable.h"

class ImageLoader;
class KitText;
class QVariantAnimation;

// The linear mock's Guess while it is set: brown, a lighter brown on the dark skin.
QColor linearMockGuessColor(const QObject* context);

// The strip at the top of the linear mock, in three parts (4 : 3 : 3): the exam title over the
// time left; a bar of the share of time left over "NN% left"; the "SAVED" pill (or "MOCK") over
// the answered count. While answers wait on the device for the server the pill reads
// "SAVED OFFLINE" in the warning colour: "SAVED" alone would promise a copy the server lacks. The time turns amber under five minutes and red under two, and pulses in
// the last half minute.
class LinearMockTimerBand : public QWidget {
    Q_OBJECT
public:
    struct Values {
        QString title;
        qint64 remaining = 0;
        qint64 total = 1;  // below 1 counts as 1
        int answered = 0;
        int questions = 0;
        bool saved = false;
        // Answers wait on the device for the server: the pill reads "SAVED OFFLINE".
        bool held = false;
    };
    // The colour roles the band draws with.
    enum class Tone { ink, accent, warning, danger };
    // What one set of values shows: pure, so the rules can be checked without painting.
    struct Look {
        qint64 total = 1;      // at least 1
        qint64 remaining = 0;  // clamped to 0 … total
        double fraction = 0;   // remaining / total
        int percent = 0;
        bool pulsing = false;  // 1 … 29 s left
        Tone timeTone = Tone::ink;
        Tone barTone = Tone::accent;
        QString timeText;
        QString percentLine;   // "62% left"
        QString answeredLine;  // "12 / 50 answered"
        QString pillText;      // "SAVED", "SAVED OFFLINE", or empty ("MOCK" shows instead)
    };
    static Look lookOf(const Values& values);
    // "MM:SS" under an hour, else "HH:MM:SS"; a negative value counts as 0.
    static QString fmt(qint64 seconds);

    explicit LinearMockTimerBand(QWidget* parent = nullptr);
    void setValues(const Values& values);
    const Values& values() const { return values_; }
    Look look() const { return lookOf(values_); }
    QString timeText() const { return look().timeText; }
    QString percentText() const { return look().percentLine; }
    // The pulse (700 ms up, 700 ms back): started by an update that finds 1 … 29 s left, stopped
    // by one outside that range; the band's first values never start it.
    bool isPulsing() const;
    QSize sizeHint() const override { return {400, 56}; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QColor toneColor(Tone tone) const;

    Values values_;
    bool hasValues_ = false;
    QVariantAnimation* pulse_ = nullptr;
    // The bar's fill eases from one colour to the next over 300 ms.
    QVariantAnimation* barFade_ = nullptr;
    std::optional<Tone> barTone_;
};

// An option's picture: fitted into its box (60 % of the card's width, 250 high) and zoomed in
// place from 1x to 3x with Ctrl and the mouse wheel, around the pointer;
// a click passes through to the option, so choosing still works on the picture.
class MockOptionPicture : public QWidget {
    Q_OBJECT
public:
    static constexpr double kMinZoom = 1.0;
    static constexpr double kMaxZoom = 3.0;
    MockOptionPicture(QString url, ImageLoader* loader, QWidget* parent = nullptr);
    double zoom() const { return zoom_; }
    // Zooms by `factor` around `focus` (widget coordinates), kept within 1x … 3x.
    void zoomBy(double factor, QPointF focus);
    bool hasImage() const { return !image_.isNull(); }
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    QRectF fitted() const;

    QString url_;
    ImageLoader* loader_;
    QImage image_;
    bool requested_ = false;
    double zoom_ = kMinZoom;
    QPointF focus_;  // the point of the picture (widget coordinates) that stays put while zooming
};

// One answer option of the linear mock: the option's letter, "." and its text; filled with the
// accent colour and outlined while chosen. Click, Enter or Space chooses (again: deselects).
class MockOptionCard : public Tappable {
    Q_OBJECT
public:
    // `image`: the option's picture (http or https), shown under the text; empty when none.
    MockOptionCard(QString letter, QString text, std::function<void()> onTap, QWidget* parent = nullptr, QString image = {},
                   ContentEnv env = {});
    void setSelected(bool selected);
    bool isSelected() const { return selected_; }
    QString text() const;
    // The option's picture (null without one).
    MockOptionPicture* picture() const { return picture_; }

protected:
    void tap() override;
    void paintEvent(QPaintEvent* event) override;

private:
    std::function<void()> onTap_;
    KitText* label_ = nullptr;
    MockOptionPicture* picture_ = nullptr;
    bool selected_ = false;
};

// The pill at the right of the top bar: "Timer running" with a lock (no action, a tooltip says
// why) until the time is up, then "Submit exam" in the danger colour, which opens the review.
class MockSubmitCta : public Tappable {
    Q_OBJECT
public:
    explicit MockSubmitCta(std::function<void()> onTap, QWidget* parent = nullptr);
    void setTimeUp(bool timeUp);
    bool isTimeUp() const { return timeUp_; }
    QString caption() const;
    bool tappable() const override { return timeUp_; }
    QSize sizeHint() const override;

protected:
    void tap() override;
    void paintEvent(QPaintEvent* event) override;

private:
    std::function<void()> onTap_;
    bool timeUp_ = false;
};
