/*
 * Builds the small widgets and styles that the analysis cards are put together from. A `Tone`
 * becomes a colour function through `tokenOf`, and texts and icons receive such functions, while
 * bars and pills receive a colour worked out at once. Widgets are created under the parent passed
 * in, and the container helpers take over the widgets handed to them.
 */
#include "app/modules/test_report/view/mcq_analysis_card_parts.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

#include "app/helpers/app_tokens.h"
#include "app/widgets/chip_flow_layout.h"
#include "app/widgets/custom_button.h"
#include "app/widgets/report_cards/section_card.h"
#include "app/widgets/report_cards/segment_bar.h"
#include "app/widgets/report_cards/tint_box.h"
#include "app/widgets/report_cards/tint_pill.h"
#include "app/widgets/rounded_box.h"
#include "app/widgets/smart_asset_image.h"

namespace mcq_analysis_card_parts {

namespace {

// No purple among the semantic tokens: the third effort part takes the violet of the avatar
// palette, which follows the theme like the others.
QColor violet(const QObject* c) { return AppTokens::avatar(4, c); }

}  // namespace

// Returns a function that yields the colour for a given object, not the colour itself. `muted`
// leaves the switch and shares the final return with any value not listed.
KitIconView::ColorFor tokenOf(Tone tone) {
    switch (tone) {
        case Tone::success: return &AppTokens::success;
        case Tone::warning: return &AppTokens::warning;
        case Tone::danger: return &AppTokens::danger;
        case Tone::accent: return &AppTokens::accent;
        case Tone::purple: return &violet;
        case Tone::muted: break;
    }
    return &AppTokens::muted;
}

ColorRole roleOf(Tone tone) { return tokenOf(tone); }

// An icon in white on a filled tile.
KitIconView* whiteIcon(const QString& name, double size, QWidget* parent) {
    auto* icon = new KitIconView(name, size, &AppTokens::surface, parent);
    icon->setFixedColor(Qt::white);
    return icon;
}

// The lambda holds its own copies of both functions, so the style stays usable after the arguments
// are gone. The base style and the colour are looked up on every call, for the object passed at
// that moment.
KitText::StyleFor toned(KitText::StyleFor base, ColorRole color) {
    return [base, color](const QObject* c) { return base(c).withColor(color(c)); };
}
KitText::StyleFor muted(KitText::StyleFor base) { return toned(std::move(base), &AppTokens::muted); }
KitText::StyleFor bold() { return &AppTokens::titleSm; }

// `name` may be null, and then no object name is set.
KitText* text(const QString& value, KitText::StyleFor style, QWidget* parent, const char* name) {
    auto* t = new KitText(value, std::move(style), parent);
    if (name) t->setObjectName(QLatin1String(name));
    return t;
}

// The row has no parent yet: the caller must add it to a layout or set it on a widget, which then
// owns it.
QHBoxLayout* rowLayout(int spacing) {
    auto* row = new QHBoxLayout;
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(spacing);
    return row;
}

// Installs the column on `w`, which must not have a layout already, as Qt refuses a second one.
QVBoxLayout* columnOf(QWidget* w, int spacing, QMargins margins) {
    auto* col = new QVBoxLayout(w);
    col->setContentsMargins(margins);
    col->setSpacing(spacing);
    return col;
}

// The card frame: icon tile, bold title, then the children.
SectionCard* section(const QString& icon, const QString& title, const char* name, QWidget* parent) {
    // The card comes back with only its header set; the caller adds the content.
    auto* card = new SectionCard(icon, title, QString(), parent);
    card->setObjectName(QLatin1String(name));
    return card;
}

// A small bordered tile: the label over the value, the picture (an asset path) at the right end.
QWidget* detailTile(const QString& label, const QString& icon, const QString& value, QWidget* parent) {
    auto* tile = new RoundedBox(&AppTokens::surface2, &AppTokens::border, 12, parent);
    tile->setObjectName(QStringLiteral("detailTile"));
    // Label and value are joined so that assistive tools can announce the tile as one phrase, such
    // as "Accuracy: 80%".
    tile->setAccessibleName(label + QStringLiteral(": ") + value);
    auto* row = new QHBoxLayout(tile);
    row->setContentsMargins(Space::s12, Space::s8, Space::s12, Space::s8);
    auto* col = new QVBoxLayout;
    col->setSpacing(Space::s2);
    col->addWidget(text(label, muted(&AppTokens::caption), tile));
    col->addWidget(text(value, bold(), tile, "tileValue"));
    // The stretch gives the text column the spare width, which keeps the picture at the right end.
    row->addLayout(col, 1);
    SmartAssetImage::Props image;
    image.assetPath = icon;
    image.width = 28;
    image.height = 28;
    image.fit = BoxFit::contain;
    auto* picture = new SmartAssetImage(image, tile);
    picture->setObjectName(QStringLiteral("tileImage"));
    picture->setAccessibleName(icon);
    row->addWidget(picture, 0, Qt::AlignVCenter);
    return tile;
}

QWidget* tiles(const QList<QWidget*>& items, QWidget* parent, int spacing) {
    auto* holder = new QWidget(parent);
    auto* row = new QHBoxLayout(holder);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(spacing);
    for (QWidget* w : items) {
        // The items may have been created under another parent; from here `holder` owns and
        // deletes them. They must not be null. The equal stretch on the next line shares out the
        // width.
        w->setParent(holder);
        row->addWidget(w, 1);
    }
    return holder;
}

QWidget* segmented(const QList<QPair<qint64, ColorRole>>& parts, QWidget* parent) {
    auto* bar = new SegmentBar(8, &AppTokens::muted, parent);
    bar->setObjectName(QStringLiteral("segmentBar"));
    QList<SegmentBar::Segment> segments;
    // Counts go in as they are, not as percentages: 6, 3 and 1 are passed as 6.0, 3.0 and 1.0.
    // Each role is called here, so the bar keeps the colours of the moment it is built and has to
    // be rebuilt to take on others.
    for (const auto& [count, role] : parts) segments << SegmentBar::Segment{double(count), role(parent)};
    bar->setSegments(segments);
    return bar;
}

QWidget* summaryStat(const QString& label, const QString& value, QWidget* parent) {
    auto* w = new QWidget(parent);
    // Carries the figure together with its label, which are two separate texts inside.
    w->setAccessibleName(label + QStringLiteral(": ") + value);
    auto* col = columnOf(w, Space::s2);
    auto* v = text(value, &AppTokens::titleMd, w, "statValue");
    v->setAlignment(Qt::AlignCenter);
    col->addWidget(v);
    auto* l = text(label, muted(&AppTokens::caption), w);
    l->setAlignment(Qt::AlignCenter);
    col->addWidget(l);
    return w;
}

QWidget* vline(QWidget* parent) {
    // Only the width is fixed; the height is left to the layout the line is placed in.
    auto* line = new RoundedBox(&AppTokens::border, {}, 0, parent);
    line->setFixedWidth(1);
    return line;
}

QWidget* tintedNote(Tone tone, const QString& icon, const QString& message, const char* name, QWidget* parent) {
    auto* box = new TintBox(roleOf(tone), 0.10, 0.30, 10, parent);
    box->setObjectName(QLatin1String(name));
    box->setAccessibleName(message);
    auto* row = new QHBoxLayout(box);
    row->setContentsMargins(Space::s12, Space::s8, Space::s12, Space::s8);
    row->setSpacing(Space::s8);
    // Aligned to the top so the icon stays beside the start of a message taller than itself.
    row->addWidget(new KitIconView(icon, 18, tokenOf(tone), box), 0, Qt::AlignTop);
    auto* t = text(message, &AppTokens::body, box, "noteText");
    row->addWidget(t, 1);
    return box;
}

QWidget* pill(const QString& value, Tone tone, QWidget* parent) {
    // The tone is resolved to a colour now, against `parent`, as for the segments of the bar.
    return new TintPill(value, roleOf(tone)(parent), parent);
}

CustomButton* outlined(const QString& label, std::function<void()> onTap, QWidget* parent) {
    CustomButton::Props props;
    props.text = label;
    props.height = 32;
    props.outlined = true;
    props.borderColor = &AppTokens::accent;
    props.textColor = &AppTokens::accent;
    // The callback is moved into the button's properties, so whatever it captures must stay valid
    // for as long as the button can be tapped.
    props.onTap = std::move(onTap);
    auto* b = new CustomButton(props, parent);
    b->setAccessibleName(label);
    return b;
}

QString secs(qint64 s) { return QString::number(s) + QStringLiteral("s"); }

// Chips side by side, wrapping to a new line when the card's width runs out, 8 apart both ways.
QWidget* chipFlow(const QList<QWidget*>& chips, QWidget* parent) {
    auto* holder = new QWidget(parent);
    holder->setObjectName(QStringLiteral("chipFlow"));
    auto* flow = new ChipFlowLayout(holder, Space::s8);
    for (QWidget* chip : chips) {
        // Chips change owner here as the items in `tiles` do, but get no stretch, so the flow
        // layout decides where each one goes.
        chip->setParent(holder);
        flow->addWidget(chip);
    }
    return holder;
}

}  // namespace mcq_analysis_card_parts
