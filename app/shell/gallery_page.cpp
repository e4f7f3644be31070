/*
 * Shows the design tokens and standard controls twice, in a light and a dark panel, under a skin
 * chosen from a combo box. The two token tables and the add helpers fill the column of a panel
 * that buildPanel has already themed, with that panel as the context for resolving tokens. A skin
 * choice goes through previewSkin, which sets the shared skin first and then rebuilds both panels,
 * because labels and style sheets keep the colours they were built with. The shared skin outlives
 * the page, so the destructor puts back the value read at construction.
 */
#include "app/shell/gallery_page.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QPainter>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QTabBar>
#include <QVBoxLayout>

#include "app/helpers/app_style_sheet.h"
#include "app/helpers/app_tokens.h"
#include "app/helpers/decoration_painter.h"
#include "app/helpers/theme_context.h"
#include "app/shell/card_frame.h"
#include "app/shell/decorated_field.h"
#include "app/shell/kit_gallery_page.h"
#include "app/shell/navigator.h"
#include "app/shell/renderer_gallery_opener.h"
#include "app/widgets/themed_panel.h"

namespace {

using ColourToken = QColor (*)(AppTokens::Context);
using StyleToken = TextStyle (*)(AppTokens::Context);

// The tables hold functions, not colours, so one entry gives a different value for each panel and
// skin. Table order is grid order, and the name is plain text that must be kept in step with its
// function by hand.
const QList<QPair<const char*, ColourToken>> kColours = {
    {"accent", &AppTokens::accent},           {"accentSoft", &AppTokens::accentSoft},
    {"surface", &AppTokens::surface},         {"surface2", &AppTokens::surface2},
    {"surface3", &AppTokens::surface3},       {"scaffold", &AppTokens::scaffold},
    {"border", &AppTokens::border},           {"borderStrong", &AppTokens::borderStrong},
    {"ink", &AppTokens::ink},                 {"ink2", &AppTokens::ink2},
    {"muted", &AppTokens::muted},             {"success", &AppTokens::success},
    {"successSoft", &AppTokens::successSoft}, {"warning", &AppTokens::warning},
    {"warningSoft", &AppTokens::warningSoft}, {"warningYellow", &AppTokens::warningYellow},
    {"danger", &AppTokens::danger},           {"dangerSoft", &AppTokens::dangerSoft},
};

// A style belongs here when its function takes the context alone. numeric also needs a size, so
// addTextStyles gives it a row of its own.
const QList<QPair<const char*, StyleToken>> kStyles = {
    {"displayLg", &AppTokens::displayLg},     {"displayMd", &AppTokens::displayMd},
    {"titleLg", &AppTokens::titleLg},         {"titleMd", &AppTokens::titleMd},
    {"titleSm", &AppTokens::titleSm},         {"appBarTitle", &AppTokens::appBarTitle},
    {"appBarSubtitle", &AppTokens::appBarSubtitle}, {"bodyLg", &AppTokens::bodyLg},
    {"body", &AppTokens::body},               {"caption", &AppTokens::caption},
    {"overline", &AppTokens::overline},
};

// Alpha comes first and zeros are padded to eight digits: opaque red gives 0xFFFF0000.
// Upper-casing also turns the prefix into 0X, which the last replace undoes; X is no hex digit, so
// nothing else can match.
QString hex(const QColor& c) { return QStringLiteral("0x%1").arg(c.rgba(), 8, 16, QLatin1Char('0')).toUpper().replace(QLatin1String("0X"), QLatin1String("0x")); }

// The colour is written into the label's own style sheet as #AARRGGBB, so it keeps any
// transparency but stays fixed until the label is rebuilt. The transparent background lets the
// panel or card behind show through. The parent owns the label.
QLabel* styled(const QString& text, const TextStyle& style, QWidget* parent) {
    auto* l = new QLabel(text, parent);
    l->setFont(style.font);
    l->setStyleSheet(QStringLiteral("color: %1; background: transparent;").arg(style.color.name(QColor::HexArgb)));
    return l;
}

// A colour swatch: the token's colour in a rounded box with its name and value beside it.
class Swatch : public QWidget {
public:
    // The token is kept unresolved and called on each paint with the swatch as context, so the
    // swatch takes its colours from where it sits. The minimum height of 44 leaves room for the
    // box, whose outline ends near 41.
    Swatch(QString name, ColourToken token, QWidget* parent) : QWidget(parent), name_(std::move(name)), token_(token) {
        setMinimumHeight(44);
        setMinimumWidth(170);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const QColor c = token_(this);
        p.setPen(QPen(AppTokens::borderStrong(this), 1));
        p.setBrush(c);
        // The half-pixel offset puts the 1 px outline on whole pixels, from 0.5 to 36.5 across.
        // Text starts at 46, clear of the box.
        p.drawRoundedRect(QRectF(0.5, 4.5, 36, 36), 10, 10);
        const TextStyle nameStyle = AppTokens::titleSm(this);
        p.setFont(nameStyle.font);
        p.setPen(nameStyle.color);
        p.drawText(QRectF(46, 4, width() - 46, 20), Qt::AlignLeft | Qt::AlignVCenter, name_);
        const TextStyle valueStyle = AppTokens::caption(this);
        p.setFont(valueStyle.font);
        p.setPen(valueStyle.color);
        p.drawText(QRectF(46, 22, width() - 46, 18), Qt::AlignLeft | Qt::AlignVCenter, hex(c));
    }

private:
    QString name_;
    ColourToken token_;
};

// The three shadow levels side by side in one widget, so the wide blurs overlap freely.
class ShadowRow : public QWidget {
public:
    // The boxes end at 112 (16 + 96), so a height of 190 leaves 78 px below them for the blur,
    // which would otherwise be cut off at the widget's edge.
    explicit ShadowRow(QWidget* parent) : QWidget(parent) { setMinimumHeight(190); }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        const double gap = 56, side = 40;
        // Three equal boxes share what the side margins and two gaps leave. At a width of 792 that
        // is (792 - 80 - 112) / 3 = 200, so the boxes start at 40, 296 and 552 and the last ends
        // at 752, 40 short of the edge.
        const double w = (width() - 2 * side - 2 * gap) / 3;
        for (int level = 1; level <= 3; ++level) {
            BoxDecoration d = AppTokens::cardDecoration(this);
            // Everything but the shadow comes from the card decoration, so the boxes differ in
            // shadow alone. A level may be empty, and its label then says so.
            d.shadows = level == 1 ? AppTokens::shadow1(this) : level == 2 ? AppTokens::shadow2(this) : AppTokens::shadow3(this);
            const QRectF box(side + (level - 1) * (w + gap), 16, w, 96);
            DecorationPainter::paintBox(p, box, d);
            const TextStyle s = AppTokens::caption(this);
            p.setFont(s.font);
            p.setPen(s.color);
            const QString name = QStringLiteral("shadow%1").arg(level);
            p.drawText(box, Qt::AlignCenter, d.shadows.isEmpty() ? name + QStringLiteral(" (off)") : name);
        }
    }
};

// The field outline in its focused state (a live field can show focus in one panel only).
class FocusedFrame : public QWidget {
public:
    FocusedFrame(bool error, QWidget* parent) : QWidget(parent), error_(error) { setFixedHeight(48); }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        const InputDecoration d = AppTokens::inputDecoration(this, QStringLiteral("Focused"));
        // The focused state is passed in as a constant, so the frame looks the same wherever the
        // keyboard focus is.
        DecorationPainter::paintInputFrame(p, rect(), d, true, error_);
        const TextStyle s = AppTokens::bodyLg(this);
        p.setFont(s.font);
        p.setPen(s.color);
        p.drawText(rect().adjusted(d.contentPadding.left(), 0, 0, 0), Qt::AlignVCenter,
                   error_ ? QStringLiteral("focused with error") : QStringLiteral("focused"));
    }

private:
    bool error_;
};

// Used for its constructor alone: callers create an unnamed temporary that adds the heading to the
// column and is gone at once. The label stays, owned by the panel.
class Section {
public:
    Section(QVBoxLayout* column, const QString& title, QWidget* panel) {
        column->addSpacing(12);
        column->addWidget(styled(title.toUpper(), AppTokens::overline(panel), panel));
        column->addSpacing(8);
    }
};

void addColours(QVBoxLayout* column, QWidget* panel) {
    Section(column, QStringLiteral("Colour tokens"), panel);
    auto* grid = new QGridLayout;
    grid->setHorizontalSpacing(12);
    grid->setVerticalSpacing(6);
    // Filled row by row, three to a row: index 7, borderStrong, lands in row 2, column 1. Adding
    // an entry to the table needs no change here.
    for (int i = 0; i < kColours.size(); ++i) grid->addWidget(new Swatch(QString::fromLatin1(kColours[i].first), kColours[i].second, panel), i / 3, i % 3);
    column->addLayout(grid);
}

void addTextStyles(QVBoxLayout* column, QWidget* panel) {
    Section(column, QStringLiteral("Text styles"), panel);
    for (const auto& [name, token] : kStyles) {
        const TextStyle style = token(panel);
        auto* row = new QHBoxLayout;
        auto* tag = styled(QString::fromLatin1(name), AppTokens::caption(panel), panel);
        // The fixed width lines the samples up in one column, as each row is a separate layout
        // that knows nothing of the others.
        tag->setFixedWidth(110);
        row->addWidget(tag);
        // pixelSize() gives -1 for a font sized in points, so the figure shown is meaningful just
        // for styles sized in pixels.
        row->addWidget(styled(QStringLiteral("Cardiology mock · %1 px").arg(style.font.pixelSize()), style, panel), 1);
        column->addLayout(row);
    }
    auto* row = new QHBoxLayout;
    auto* tag = styled(QStringLiteral("numeric(24)"), AppTokens::caption(panel), panel);
    tag->setFixedWidth(110);
    row->addWidget(tag);
    row->addWidget(styled(QStringLiteral("1,284 / 2,000  ·  87.5%"), AppTokens::numeric(panel, 24), panel), 1);
    column->addLayout(row);
}

void addShadowsAndCards(QVBoxLayout* column, QWidget* panel) {
    Section(column, QStringLiteral("Shadows"), panel);
    column->addWidget(new ShadowRow(panel));

    Section(column, QStringLiteral("Decorations"), panel);
    auto* cards = new QHBoxLayout;
    auto* card = new CardFrame(CardFrame::Kind::card, panel);
    auto* cardCol = new QVBoxLayout(card);
    cardCol->setContentsMargins(card->contentsMargins());
    cardCol->addWidget(styled(QStringLiteral("cardDecoration"), AppTokens::titleSm(panel), card));
    // This description and the one on the soft card are plain text, not read from the decoration,
    // so they have to be edited by hand when the decoration changes.
    cardCol->addWidget(styled(QStringLiteral("Surface, 1 px border, radius 16, shadow1."), AppTokens::body(panel), card));
    auto* soft = new CardFrame(CardFrame::Kind::soft, panel);
    auto* softCol = new QVBoxLayout(soft);
    softCol->setContentsMargins(soft->contentsMargins());
    softCol->addWidget(styled(QStringLiteral("softCard"), AppTokens::titleSm(panel), soft));
    softCol->addWidget(styled(QStringLiteral("Surface 2, 1 px border, radius 12."), AppTokens::body(panel), soft));
    // Equal stretch gives both cards the same share of the width, whatever their text lengths.
    cards->addWidget(card, 1);
    cards->addWidget(soft, 1);
    column->addLayout(cards);
}

void addFields(QVBoxLayout* column, QWidget* panel) {
    Section(column, QStringLiteral("Input decoration"), panel);
    auto* grid = new QGridLayout;
    grid->setHorizontalSpacing(12);
    grid->setVerticalSpacing(10);
    grid->addWidget(new DecoratedField(QStringLiteral("Search tests, videos, notes"), {}, QStringLiteral("search"), {}, panel), 0, 0);
    auto* email = new DecoratedField(QStringLiteral("name@example.com"), QStringLiteral("Email"), QStringLiteral("mail"), {}, panel);
    email->setText(QStringLiteral("dr.asha@example.com"));
    // The email field spans rows 0 and 1 on the right, and the field with the error spans rows 1
    // and 2 on the left. The staggered spans let these two be taller than a single row, and the
    // focused frames follow in rows 2 and 3 on the right. Moving one field means checking the
    // others for overlap.
    grid->addWidget(email, 0, 1, 2, 1);
    auto* wrong = new DecoratedField(QStringLiteral("Mobile number"), {}, QStringLiteral("phone"), QStringLiteral("error"), panel);
    wrong->setText(QStringLiteral("98765"));
    wrong->setError(QStringLiteral("Enter a 10-digit mobile number"));
    grid->addWidget(wrong, 1, 0, 2, 1);
    grid->addWidget(new FocusedFrame(false, panel), 2, 1);
    grid->addWidget(new FocusedFrame(true, panel), 3, 1);
    column->addLayout(grid);
}

void addStandardWidgets(QVBoxLayout* column, QWidget* panel) {
    Section(column, QStringLiteral("Standard widgets"), panel);
    auto* buttons = new QHBoxLayout;
    // A null variant leaves the property unset, which shows the button's default look. The
    // property is set before the button is first shown, so style sheet rules that select on it
    // apply without polishing the button again.
    auto add = [&](const QString& text, const char* variant, bool enabled = true) {
        auto* b = new QPushButton(text, panel);
        if (variant) b->setProperty("variant", QString::fromLatin1(variant));
        b->setEnabled(enabled);
        buttons->addWidget(b);
    };
    add(QStringLiteral("Start test"), nullptr);
    add(QStringLiteral("Review"), "secondary");
    add(QStringLiteral("Skip"), "text");
    add(QStringLiteral("Delete"), "danger");
    add(QStringLiteral("Locked"), nullptr, false);
    buttons->addStretch();
    column->addLayout(buttons);

    auto* checks = new QHBoxLayout;
    auto* c1 = new QCheckBox(QStringLiteral("Bookmarked"), panel);
    c1->setChecked(true);
    checks->addWidget(c1);
    checks->addWidget(new QCheckBox(QStringLiteral("Guess"), panel));
    auto* r1 = new QRadioButton(QStringLiteral("Option A"), panel);
    r1->setChecked(true);
    checks->addWidget(r1);
    // Radio buttons with the same parent exclude one another, so each panel's pair forms its own
    // group and a choice in one panel leaves the other alone. Another radio button added directly
    // to the panel would join this group.
    checks->addWidget(new QRadioButton(QStringLiteral("Option B"), panel));
    auto* combo = new QComboBox(panel);
    combo->addItems({QStringLiteral("Anatomy"), QStringLiteral("Physiology")});
    checks->addWidget(combo);
    checks->addStretch();
    column->addLayout(checks);

    auto* tabs = new QTabBar(panel);
    tabs->addTab(QStringLiteral("Overview"));
    tabs->addTab(QStringLiteral("Attempts"));
    tabs->addTab(QStringLiteral("Solutions"));
    tabs->setDrawBase(false);
    column->addWidget(tabs);
    auto* progress = new QProgressBar(panel);
    // The range is left at Qt's default of 0 to 100, so 62 fills 62% of the bar.
    progress->setValue(62);
    progress->setMaximumHeight(8);
    column->addWidget(progress);
}

}  // namespace

// The skin is read before anything can preview another one, as this is the value the destructor
// restores.
GalleryPage::GalleryPage(QWidget* parent) : QWidget(parent), previousSkin_(AppSkinService::skinNotifier().value()) {
    setObjectName(QStringLiteral("GalleryPage"));
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);

    auto* bar = new QHBoxLayout;
    bar->setContentsMargins(16, 10, 16, 10);
    auto* back = new QPushButton(QStringLiteral("←  Back"), this);
    back->setProperty("variant", QStringLiteral("text"));
    connect(back, &QPushButton::clicked, this, [this] {
        // The navigator is looked up at the click, not at construction, when the page may not yet
        // be placed inside one. Without a navigator the click does nothing.
        if (auto* nav = Navigator::of(this)) nav->pop();
    });
    bar->addWidget(back);
    bar->addWidget(styled(QStringLiteral("Design gallery"), AppTokens::appBarTitle(this), this));
    bar->addStretch();
    auto* kit = new QPushButton(QStringLiteral("UI kit"), this);
    kit->setProperty("variant", QStringLiteral("secondary"));
    connect(kit, &QPushButton::clicked, this, [this] {
        Navigator* nav = Navigator::of(this);
        if (!nav) return;
        // The route's builder and the kit page's callback capture the navigator and not this page,
        // so neither relies on the gallery still being there when it runs.
        nav->push(std::make_shared<PageRoute>(RouteTransition::platform, std::nullopt, [nav] {
            return new KitGalleryPage([nav] { nav->pop(); });
        }));
    });
    bar->addWidget(kit);
    auto* renderer = new QPushButton(QStringLiteral("Renderer"), this);
    renderer->setProperty("variant", QStringLiteral("secondary"));
    renderer->setAccessibleName(QStringLiteral("Renderer gallery"));
    connect(renderer, &QPushButton::clicked, this, [this] { openRendererGallery(this); });
    bar->addWidget(renderer);
    skins_ = new QComboBox(this);
    // Relies on the skins being numbered from 0 without gaps up to mockDay, so that a row's index
    // equals the skin's value; the lines below and previewSkin convert between the two directly. A
    // skin numbered after mockDay would not be listed.
    for (int i = 0; i <= int(AppSkin::mockDay); ++i) skins_->addItem(appSkinText(AppSkin(i)), i);
    // Set before the signal is connected: otherwise choosing the first row would call previewSkin
    // and rebuild while panels_ is still null.
    skins_->setCurrentIndex(int(previousSkin_));
    connect(skins_, &QComboBox::currentIndexChanged, this, [this](int i) { previewSkin(AppSkin(i)); });
    bar->addWidget(skins_);
    outer->addLayout(bar);

    auto* scroll = new QScrollArea(this);
    // The body widens with the view, so both panels share the full width; when the view is smaller
    // than their minimum size, the area scrolls. The bar lies outside the area and stays in place.
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    auto* body = new QWidget(scroll);
    panels_ = new QHBoxLayout(body);
    panels_->setContentsMargins(0, 0, 0, 0);
    panels_->setSpacing(0);
    scroll->setWidget(body);
    outer->addWidget(scroll, 1);
    // Comes last because rebuild needs panels_.
    rebuild();
}

// Runs while the child widgets still exist, as the QWidget base deletes them afterwards. With no
// preview made, it writes back the same value.
GalleryPage::~GalleryPage() { AppSkinService::skinNotifier().setValue(previousSkin_); }

void GalleryPage::previewSkin(AppSkin skin) {
    // The skin must be set before rebuild, which reads it for the tokens and the "Skin" label.
    AppSkinService::skinNotifier().setValue(skin);
    // Keeps the combo box in step when the call comes from code. Changing the index emits the
    // signal and enters this method once more; the index then matches, so it goes no deeper.
    if (skins_->currentIndex() != int(skin)) skins_->setCurrentIndex(int(skin));
    rebuild();
}

void GalleryPage::rebuild() {
    // Deleting a panel also takes it out of the layout and removes its controls. On the first call
    // both pointers are null, which delete accepts. The combo box that starts a rebuild sits in
    // the bar, outside the panels, so it survives its own signal.
    delete light_;
    delete dark_;
    light_ = buildPanel(false);
    dark_ = buildPanel(true);
    // The layout moves the panel from the page to the scrolled body as its parent. Light goes in
    // first and so stands first, and equal stretch keeps the two the same width.
    panels_->addWidget(light_, 1);
    panels_->addWidget(dark_, 1);
}

QWidget* GalleryPage::buildPanel(bool dark) {
    auto* panel = new ThemedPanel(dark, this);
    // The panel paints its own scaffold; its style sheet styles the controls, not the panel.
    panel->setAttribute(Qt::WA_StyledBackground, false);
    // Tokens are resolved against the new panel, not the page, so the dark panel gets dark values
    // whatever the app's own theme is. Child controls inherit this font.
    panel->setFont(AppTokens::body(panel).font);
    panel->setStyleSheet(AppStyleSheet::build(panel));
    auto* column = new QVBoxLayout(panel);
    column->setContentsMargins(24, 16, 24, 32);
    column->setSpacing(4);
    column->addWidget(styled(dark ? QStringLiteral("Dark") : QStringLiteral("Light"), AppTokens::displayMd(panel), panel));
    column->addWidget(styled(QStringLiteral("Skin %1").arg(appSkinText(AppSkinService::skinNotifier().value())),
                             AppTokens::caption(panel), panel));
    addColours(column, panel);
    addTextStyles(column, panel);
    addShadowsAndCards(column, panel);
    addFields(column, panel);
    addStandardWidgets(column, panel);
    // Takes up spare height at the bottom, so the sections keep together at the top.
    column->addStretch();
    return panel;
}

void GalleryPage::paintEvent(QPaintEvent*) {
    QPainter p(this);
    // Uses the page itself as context, so the ground behind the bar follows the app's theme and
    // not that of either panel.
    p.fillRect(rect(), AppTokens::scaffold(this));
}
