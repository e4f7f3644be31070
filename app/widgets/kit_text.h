#pragma once
#include "app/core/app_export.h"
#include <QFont>
#include <QStaticText>
#include <QStringList>
#include <QWidget>
#include <array>
#include <functional>

#include "app/helpers/app_tokens.h"

// A run of text drawn in a token text style read at every paint and measure, so it follows the
// theme and the text scale without being rebuilt. Wraps to the width (up to `maxLines`, the last
// one cut with an ellipsis; 0 means no limit) and reports its height for a width to layouts.
// The lines it breaks at a width are kept for the next measure and paint (layouts ask for the
// same few widths over and over); they are made again when the text, the settings or the
// resolved font change.
class APP_EXPORT KitText : public QWidget {
    Q_OBJECT
public:
    using StyleFor = std::function<TextStyle(const QObject* context)>;

    KitText(QString text, StyleFor style, QWidget* parent = nullptr);

    QString text() const { return text_; }
    void setText(const QString& text);
    void setStyleFor(StyleFor style);
    // The style it draws with now (its colour follows the theme).
    TextStyle textStyle() const { return style_(this); }
    void setAlignment(Qt::Alignment alignment);
    Qt::Alignment alignment() const { return alignment_; }
    void setMaxLines(int lines);
    // One line only, cut with an ellipsis (the width no longer grows with the text).
    void setSingleLine();

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    // Whether the text, `width` wide, is cut with an ellipsis (more lines than it may take, or
    // one line too long); elided() at the width it has.
    bool elidedAt(int width) const;
    bool elided() const { return elidedAt(width()); }

    // How many times the text was broken into lines (tests: a measure answered from the kept
    // lines does not count).
    int shapingCount() const { return shapings_; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;
    bool event(QEvent* event) override;

private:
    struct Lines {
        QStringList texts;
        double lineHeight = 0;
        bool elided = false;
        // The lines as laid-out glyphs, made at the first paint: a list scrolled past repaints
        // the same texts every frame, and shaping them again each time was most of its paint.
        mutable std::vector<QStaticText> glyphs;
    };
    // Lines kept for one width; `width` < 0 marks a free slot.
    struct KeptLines {
        int width = -1;
        Lines lines;
    };

    // The lines at `width` in `style` (the style read at this measure), kept or made now.
    const Lines& linesFor(const TextStyle& style, int width) const;
    Lines breakLines(const TextStyle& style, double lineHeight, int width) const;
    // Drops the kept lines when the resolved font differs from the one they were made with.
    void checkFont(const TextStyle& style) const;
    void forgetLines();
    void fontMayHaveChanged();
    void textChanged();

    QString text_;
    StyleFor style_;
    Qt::Alignment alignment_ = Qt::AlignLeft | Qt::AlignVCenter;
    int maxLines_ = 0;
    bool singleLine_ = false;
    int laidOutWidth_ = 0;
    int laidOutHeight_ = -1;

    // What the kept lines were made with, and the widths layouts asked for last. Four slots
    // hold the widths a layout pass asks for (hint, minimum, the real width and the unbounded one).
    mutable QFont keptFont_;
    mutable double keptHeightFactor_ = -1;  // the style's line height as a share of its size
    mutable double keptLineHeight_ = 0;
    mutable double keptWidest_ = -1;  // the widest paragraph unwrapped (the size hint)
    mutable std::array<KeptLines, 4> kept_;
    mutable int nextSlot_ = 0;
    mutable int shapings_ = 0;
};
