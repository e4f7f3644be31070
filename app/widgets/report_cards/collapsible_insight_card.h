#pragma once
#include "app/core/app_export.h"
#include <QColor>
#include <QPainterPath>
#include <QWidget>

#include "app/helpers/app_tokens.h"

class FoldBox;
class KitText;
class QAbstractButton;
class FoldChevron;

// The folding shell of the exam insight cards: a header (accent-tinted icon or picture tile, an upper-case
// eyebrow when one is given, the title, an optional subtitle, an optional trailing view, a chevron) that opens and
// closes the body. The open flag is kept in the preferences under the card's storage key, one
// flag per kind of card for the whole app; until it has been read the card uses
// `initiallyExpanded`. A card without a storage key keeps its flag only while it lives. A tap
// folds the body in or out over 220 ms (anchored at the top) while the chevron turns.
class APP_EXPORT CollapsibleInsightCard : public QWidget {
    Q_OBJECT
public:
    struct Config {
        QString icon;
        QString title;
        QString eyebrow;
        QString subtitle;
        QString storageKey;
        bool initiallyExpanded = false;
        QColor accent;  // invalid: the accent token
        // Sets the card apart: a diagonal wash from the soft accent to the surface and an
        // accent border at 25 % instead of the plain surface and border.
        bool accentWash = false;
        // A border in this colour at 40 % instead of the border token (invalid: none).
        QColor outline;
        // A shipped picture ("assets/image/award.svg") in the tile instead of `icon`, which
        // stands in when the picture cannot be read; `pictureSide` high and wide.
        QString picture;
        int pictureSide = 0;  // 0: half the tile
        // The picture drawn in the accent (a one-colour glyph such as the award), read when it
        // paints so that it follows the theme.
        bool tintPicture = false;
        // The tile's side.
        int tileSide = 36;
    };
    static constexpr int kFoldMs = 220;
    // Takes `body` (shown only while open) and `trailing` (may be null) as children.
    CollapsibleInsightCard(Config config, QWidget* body, QWidget* trailing = nullptr, QWidget* parent = nullptr);

    bool expanded() const { return expanded_; }
    QAbstractButton* header() const { return header_; }
    QWidget* body() const { return body_; }
    // Flips the open flag and saves it.
    void toggle();
    // Whether the saved flag has been read (the body stays hidden until then).
    bool hydrated() const { return hydrated_; }
    // Whether the body is folding or the chevron turning now (a photograph waits for the end).
    bool folding() const;
    FoldBox* fold() const { return fold_; }
    FoldChevron* chevron() const { return chevron_; }
    // The card's fill, border, corner and shadow: the standard card decoration, its border
    // swapped for the outline or the accent wash's border where the card asks for one.
    BoxDecoration decoration() const;
    // The rounded outline the card draws, in its own coordinates (its content is clipped to it).
    QPainterPath shape() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void hydrate();
    void apply(bool animate);

    Config config_;
    QAbstractButton* header_;
    QWidget* body_;
    FoldBox* fold_ = nullptr;
    FoldChevron* chevron_ = nullptr;
    bool expanded_;
    bool hydrated_ = false;
};
