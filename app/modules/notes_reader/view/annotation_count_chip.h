#pragma once
#include <QColor>
#include <QWidget>
#include <functional>

// A small rounded pill tinted with its colour: an icon and a count ("3 highlights") in it.
class AnnotationCountChip : public QWidget {
public:
    using ColorFor = std::function<QColor(const QObject*)>;
    AnnotationCountChip(QString icon, QString text, ColorFor color, QWidget* parent = nullptr);
    const QString& text() const { return text_; }
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString icon_;
    QString text_;
    ColorFor color_;
};
