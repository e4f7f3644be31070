#pragma once
#include <QWidget>
#include <functional>

#include "app/helpers/app_tokens.h"

// A run of text drawn in a token text style read at every paint and measure, so it follows the
// theme and the text scale without being rebuilt. Wraps to the width (up to `maxLines`, the last
// one cut with an ellipsis; 0 means no limit) and reports its height for a width to layouts.
class KitText : public QWidget {
    Q_OBJECT
public:
    using StyleFor = std::function<TextStyle(const QObject* context)>;

    KitText(QString text, StyleFor style, QWidget* parent = nullptr);

    QString text() const { return text_; }
    void setText(const QString& text);
    void setStyleFor(StyleFor style);
    void setAlignment(Qt::Alignment alignment);
    void setMaxLines(int lines);
    // One line only, cut with an ellipsis (the width no longer grows with the text).
    void setSingleLine();

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    struct Lines {
        QStringList texts;
        double lineHeight = 0;
    };
    Lines linesFor(double width) const;

    QString text_;
    StyleFor style_;
    Qt::Alignment alignment_ = Qt::AlignLeft | Qt::AlignVCenter;
    int maxLines_ = 0;
    bool singleLine_ = false;
    int laidOutWidth_ = 0;
    int laidOutHeight_ = -1;
};
