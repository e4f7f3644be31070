#pragma once
#include <QColor>
#include <QList>
#include <QString>
#include <QWidget>
#include <functional>

#include "app/modules/review_queue/store/review_figures.h"

class KitText;
class QVBoxLayout;

// The small pieces the review screens share.
namespace review_view_parts {

// Back arrow, title and the trailing controls of a review page.
QWidget* appBar(QWidget* page, const QString& title, const QList<QWidget*>& trailing = {});
// A short bold line over a group of rows.
KitText* sectionLabel(const QString& text, QWidget* parent);
// Small bold text in `tone` on a light wash of it.
QWidget* chip(const QString& text, review_figures::Tone tone, QWidget* parent);

// A thin rounded bar filled to `value` (0-1) in a colour.
class LinearBar : public QWidget {
    Q_OBJECT
public:
    LinearBar(std::function<QColor(const QObject*)> color, int height, QWidget* parent = nullptr);
    void setValue(double value);
    double value() const { return value_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    std::function<QColor(const QObject*)> color_;
    double value_ = 0;
};

// A rounded panel washed with a colour, with an optional outline of it.
class TintPanel : public QWidget {
    Q_OBJECT
public:
    TintPanel(std::function<QColor(const QObject*)> color, bool outlined, QWidget* parent = nullptr);
    void setColor(std::function<QColor(const QObject*)> color);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    std::function<QColor(const QObject*)> color_;
    bool outlined_;
};

// A short message near the bottom of the window (transport errors, thanks).
void toast(QWidget* context, const QString& message, int durationMs = 3000);
// Opens a bottom sheet holding `content` without waiting for it.
void openSheet(QWidget* context, QWidget* content);

}  // namespace review_view_parts
