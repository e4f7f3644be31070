#pragma once
#include "app/core/app_export.h"
#include <QImage>

#include "app/widgets/rounded_box.h"

// A category tile's picture (the mock categories, the leaderboard's series): the shipped category
// glyph in the accent colour on a soft accent rounded square. The shipped picture brings a light
// square of its own behind the glyph (other lists show it as drawn); here that square is left
// out, or a tint would flood it into one block and a light square would glare on the dark theme.
// The glyph's white lines stay open, so the soft square shows through them.
class APP_EXPORT CategoryTileIcon : public RoundedBox {
    Q_OBJECT
public:
    static constexpr int kSide = 44;
    static inline const QString kAsset = QStringLiteral("assets/image/noteCategory.svg");

    explicit CategoryTileIcon(QWidget* parent = nullptr);

    // The glyph as painted now (accent where drawn, transparent elsewhere); null when the
    // shipped picture is missing.
    QImage glyph() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QImage shape_;  // the glyph's coverage: alpha only, colour applied at paint
};
