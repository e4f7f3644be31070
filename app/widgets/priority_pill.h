#pragma once
#include "app/core/app_export.h"
#include <QColor>
#include <QWidget>
#include <optional>

// "#1E88E5", "1e88e5" (opaque) or "801E88E5" (alpha first) as a colour; nothing for an empty
// text, another length or digits that do not read.
APP_EXPORT std::optional<QColor> parsePillHex(const std::optional<QString>& text);

// A priority tag authored on the server ("High Yield"): the trimmed label in 9-point heavy
// caption text in its colour, on a fully rounded pill of the colour at 10 % with a 30 % outline.
// The colour is `parsePillHex` of the colour text, the warning token when that reads nothing.
// Takes no space without a label.
class APP_EXPORT PriorityPill : public QWidget {
    Q_OBJECT
public:
    PriorityPill(const std::optional<QString>& label, const std::optional<QString>& colorHex, QWidget* parent = nullptr);

    QString label() const { return label_; }
    QColor color() const;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }
    // The label's font: the caption face at 9 logical pixels, weight 800.
    QFont pillFont() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString label_;
    std::optional<QColor> parsed_;
};
