#pragma once
#include "app/core/app_export.h"
#include <QColor>
#include <QString>
#include <QWidget>
#include <optional>

// The AI-made picture of a notes topic at a fixed size, cropped to cover and clipped to its
// corners, loaded through the image cache. While it loads a box of the picture's main colour
// stands in; with no address, or when the picture fails, a tile of that colour with the fallback
// icon shows instead.
class APP_EXPORT AiTopicThumbnail : public QWidget {
    Q_OBJECT
public:
    struct Props {
        std::optional<QString> imageUrl;
        std::optional<QString> dominantColor;  // "#RRGGBB", "RRGGBB" or "AARRGGBB"
        double width = 64;
        double height = 64;
        double radius = 8;
        QString fallbackIcon = QStringLiteral("auto_stories");
        double iconSize = 20;
        // The tile with its icon stands in while the picture loads too (else a plain tile).
        bool iconWhileLoading = false;
    };
    explicit AiTopicThumbnail(Props props, QWidget* parent = nullptr);

    // The tile colour of a dominant-colour text; none when it does not parse (the soft accent
    // is used then).
    static std::optional<QColor> parseHex(const std::optional<QString>& text);
    // Whether the fallback tile shows now (no address, or the picture failed).
    bool showsFallback() const;
    const Props& props() const { return props_; }

private:
    Props props_;
    QWidget* image_ = nullptr;
};
