/*
 * Builds the widgets that the bookmark test pages share, and takes up a paused attempt for them. A
 * page derives from BookmarkPage, which paints its background, and puts a HeaderBand on top whose
 * back button ends in closePage unless the caller gives another handler. Colours are passed around
 * as functions of a widget and looked up at paint time, so nothing here stores a theme colour.
 * Pages redraw through followSelection, which ties a refresh callback to the store's signals.
 * resumePausedTest runs apart from the widgets, as a coroutine that may outlive the page that
 * started it.
 */
#include "app/modules/bookmark_tests/view/bookmark_test_parts.h"

#include <QHBoxLayout>
#include <QScrollArea>
#include <QLayout>
#include <QLinearGradient>
#include <QPainter>
#include <QVBoxLayout>

#include "app/core/app_scope.h"
#include "app/modules/attempt_engine/attempt_engine.h"
#include "app/helpers/spacing.h"
#include "app/modules/bookmark_tests/store/bookmark_new_store.h"
#include "app/shell/navigator.h"
#include "app/widgets/accent_button.h"
#include "app/widgets/custom_button.h"
#include "app/widgets/kit_color.h"
#include "app/widgets/kit_host.h"
#include "app/widgets/kit_icon.h"
#include "app/widgets/kit_spinner.h"
#include "app/widgets/rounded_box.h"
#include "app/widgets/styled_text.h"

namespace bookmark_test_parts {

namespace {

// A round icon button drawn by hand (the header's back button, close chips, delete chips).
class RoundIconButton : public Tappable {
public:
    RoundIconButton(QString icon, std::function<void()> onTap, bool band, TokenColor fill, QWidget* parent)
        : Tappable(parent), icon_(std::move(icon)), onTap_(std::move(onTap)), band_(band), fill_(fill) {
        setFixedSize(36, 36);
        setCursor(Qt::PointingHandCursor);
    }

protected:
    void tap() override {
        if (onTap_) onTap_();
    }
    // Sketch: a filled circle (white at 20 % on the band, else the fill token) with the icon.
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        if (!isEnabled()) p.setOpacity(0.4);  // a step that cannot go further
        const QRectF box = QRectF(rect()).adjusted(1, 1, -1, -1);
        // The band flag wins over the fill token, so a fill passed along with band set is not
        // used; 51 of 255 is the 20 % white. A null token falls back to surface2.
        QColor bg = band_ ? QColor(255, 255, 255, 51) : (fill_ ? fill_(this) : AppTokens::surface2(this));
        if (hovered()) bg = bg.lighter(110);
        p.setPen(Qt::NoPen);
        p.setBrush(bg);
        p.drawEllipse(box);
        // The token is compared by function address, not by the colour it yields: only the danger
        // and accent functions themselves get a white icon. Another function returning the same
        // red would get the ink colour.
        const QColor fg = band_ ? QColor(Qt::white) : fill_ == &AppTokens::danger || fill_ == &AppTokens::accent ? QColor(Qt::white)
                                                                                                                 : AppTokens::ink(this);
        KitIcon::paint(p, box, icon_, fg, 20);
        paintFocusRing(p, box, box.height() / 2);
    }

private:
    QString icon_;
    std::function<void()> onTap_;
    bool band_;
    TokenColor fill_;
};

}  // namespace

// The given style is evaluated first and then its colour is overwritten with white, so only its
// font survives. A weight of 0 keeps the style's own weight. The lambda captures by value because
// the text calls it long after this function has returned.
KitText* onBand(const QString& value, KitText::StyleFor style, QWidget* parent, int weight) {
    return new KitText(value, [style, weight](const QObject* c) {
        TextStyle s = style(c);
        if (weight > 0) s.font.setWeight(QFont::Weight(weight));
        s.color = Qt::white;
        return s;
    }, parent);
}

QWidget* spinnerView(QWidget* parent) {
    auto* holder = new QWidget(parent);
    auto* row = new QHBoxLayout(holder);
    row->setContentsMargins(0, Space::s24, 0, Space::s24);
    row->addStretch();
    auto* spinner = new KitSpinner(32, 3, &AppTokens::accent, holder);
    spinner->setObjectName(QStringLiteral("bookmarkSpinner"));
    row->addWidget(spinner);
    row->addStretch();
    return holder;
}

namespace {

// The measures that differ between the two empty states: circle and icon sides in pixels, and the
// title's style.
struct EmptyScale {
    int circle;
    int icon;
    TextStyle (*title)(const QObject*);
};

QWidget* scaledEmptyState(const QString& icon, const QString& title, const QString& line, QWidget* parent, const QString& asset, EmptyScale scale) {
    auto* box = new QWidget(parent);
    box->setObjectName(QStringLiteral("bookmarkEmptyState"));
    auto* col = new QVBoxLayout(box);
    col->setContentsMargins(Space::s24, Space::s24, Space::s24, Space::s24);
    col->setSpacing(Space::s8);
    // A corner radius of half the side turns the box into a circle: 64 gives 32, 84 gives 42.
    auto* tile = new RoundedBox(&AppTokens::accentSoft, {}, scale.circle / 2.0, box);
    tile->setObjectName(QStringLiteral("emptyCircle"));
    tile->setFixedSize(scale.circle, scale.circle);
    auto* tileRow = new QHBoxLayout(tile);
    tileRow->setContentsMargins(0, 0, 0, 0);
    // The kit icon is drawn only when no asset path is given; with a path, the icon name still
    // goes along to AssetIcon.
    if (asset.isEmpty()) tileRow->addWidget(new KitIconView(icon, scale.icon, &AppTokens::accent, tile), 0, Qt::AlignCenter);
    else tileRow->addWidget(new AssetIcon(asset, icon, scale.icon, &AppTokens::accent, tile), 0, Qt::AlignCenter);
    col->addWidget(tile, 0, Qt::AlignHCenter);
    auto* t = styledText(title, scale.title, box, 700);
    t->setObjectName(QStringLiteral("emptyTitle"));
    t->setAlignment(Qt::AlignCenter);
    col->addWidget(t);
    // Without a line no label is added at all, so the column keeps no empty gap under the title.
    if (!line.isEmpty()) {
        auto* l = styledText(line, &AppTokens::body, box, 0, &AppTokens::ink2);
        l->setAlignment(Qt::AlignCenter);
        col->addWidget(l);
    }
    return box;
}

}  // namespace

QWidget* emptyState(const QString& icon, const QString& title, const QString& line, QWidget* parent, const QString& asset) {
    return scaledEmptyState(icon, title, line, parent, asset, {64, 30, &AppTokens::titleMd});
}

QWidget* largeEmptyState(const QString& icon, const QString& title, const QString& line, QWidget* parent) {
    return scaledEmptyState(icon, title, line, parent, {}, {84, 38, &AppTokens::titleLg});
}

Tappable* roundButton(const QString& icon, const QString& name, std::function<void()> onTap, QWidget* parent, bool band, TokenColor fill) {
    auto* b = new RoundIconButton(icon, std::move(onTap), band, fill, parent);
    // The button draws nothing but an icon, so the same name serves screen readers and the hover
    // tip.
    b->setAccessibleName(name);
    b->setToolTip(name);
    return b;
}

HeaderBand::HeaderBand(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("bookmarkHeaderBand"));
    column_ = new QVBoxLayout(this);
    column_->setContentsMargins(Space::s16, Space::s12, Space::s16, Space::s16);
    column_->setSpacing(Space::s8);
}

// The overline takes the spare width, which pushes the trailing widget to the right edge. That
// widget is reparented to the band, which then owns it. The row is returned so that a caller can
// add to it.
QBoxLayout* HeaderBand::backRow(QWidget* page, const QString& overline, QWidget* trailing, std::function<void()> onBack) {
    auto* row = new QHBoxLayout;
    row->setSpacing(Space::s12);
    // The default handler keeps the bare page pointer, so the page has to live as long as this
    // band; a band that is a child of its page meets that.
    if (!onBack) onBack = [page] { closePage(page); };
    row->addWidget(roundButton(QStringLiteral("arrow_back"), QStringLiteral("Back"), std::move(onBack), this, true));
    auto* over = onBand(overline, &AppTokens::overline, this, 700);
    over->setObjectName(QStringLiteral("bandOverline"));
    row->addWidget(over, 1);
    if (trailing) {
        trailing->setParent(this);
        row->addWidget(trailing);
    }
    column_->addLayout(row);
    return row;
}

void HeaderBand::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // The brand's blue in both themes: the band's text is white, which the theme's accent would
    // not carry in the dark.
    QLinearGradient g(0, 0, width(), 0);
    g.setColorAt(0, brandDeep(this));
    g.setColorAt(1, brandLight(this));
    p.setPen(Qt::NoPen);
    p.setBrush(g);
    // The rectangle starts 20 above the widget, as much as the corner radius, so the upper rounded
    // corners are clipped away and only the lower two show. A band 100 high is drawn from -20 to
    // 100.
    p.drawRoundedRect(QRectF(rect()).adjusted(0, -20, 0, 0), 20, 20);
}

TapCard::TapCard(QString accessibleName, std::function<void()> onTap, QWidget* parent) : Tappable(parent), onTap_(std::move(onTap)) {
    setAccessibleName(accessibleName);
    setCursor(Qt::PointingHandCursor);
}

void TapCard::setSelected(bool selected) {
    if (selected_ == selected) return;
    selected_ = selected;
    update();
}

// The card takes its size from the layout placed inside it; the fixed sizes apply only while it
// has none. Height for width is forwarded too, so that wrapped text in a narrow card makes the
// card taller, and -1 is Qt's answer for no such dependence.
QSize TapCard::sizeHint() const { return layout() ? layout()->sizeHint() : QSize(200, 60); }
QSize TapCard::minimumSizeHint() const { return layout() ? layout()->minimumSize() : QSize(100, 40); }
bool TapCard::hasHeightForWidth() const { return layout() && layout()->hasHeightForWidth(); }
int TapCard::heightForWidth(int w) const { return layout() ? layout()->totalHeightForWidth(w) : -1; }

void TapCard::tap() {
    if (onTap_) onTap_();
}

// Sketch: a rounded card; selected, the soft accent fill with a 1.5 accent border, else the
// surface with a thin border and a faint wash while hovered.
void TapCard::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF box = QRectF(rect()).adjusted(1, 1, -1, -1);
    p.setPen(QPen(selected_ ? AppTokens::accent(this) : AppTokens::border(this), selected_ ? 1.6 : 1));
    p.setBrush(selected_ ? AppTokens::accentSoft(this) : hovered() ? AppTokens::surface2(this) : AppTokens::surface(this));
    p.drawRoundedRect(box, 14, 14);
    paintFocusRing(p, box, 14);
}

void BookmarkPage::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), AppTokens::scaffold(this));
}

// The button is created with an empty tap handler and returned, so the caller attaches the action.
// The bar goes to the end of the page's column, so call this after the page's other content has
// been added.
CustomButton* BookmarkPage::addFooterButton(QVBoxLayout* page, const QString& label, const QString& icon, const QString& objectName) {
    auto* bar = new QWidget(this);
    auto* row = new QHBoxLayout(bar);
    row->setContentsMargins(Space::s16, Space::s8, Space::s16, Space::s12);
    CustomButton* action = accentButton(label, icon, {}, bar);
    action->setObjectName(objectName);
    // The builder's primary action on the brand gradient (the disabled look covers it).
    CustomButton::Props p = action->props();
    // The props are read, changed and set back as a whole, which keeps the label and icon that
    // accentButton put there. The colours are passed as functions, not as values.
    p.backgroundColor = &brandDeep;
    p.backgroundGradientEnd = &brandLight;
    action->setProps(p);
    row->addWidget(action);
    page->addWidget(bar);
    return action;
}

// Both connections have the page as context, so they end when it is destroyed. The refresh is not
// run here: the first fill is up to the caller. With no store in scope nothing is connected and
// null is returned.
BookmarkNewStore* BookmarkPage::followSelection(std::function<void()> refresh) {
    auto* store = AppScope::find<BookmarkNewStore>(this);
    if (store) {
        connect(store, &BookmarkNewStore::selectionChanged, this, refresh);
        connect(store, &BookmarkNewStore::isLoadingChanged, this, refresh);
    }
    return store;
}

void BookmarkPage::keepOnOutsideBack() {
    // The guard opens the dashboard route itself and returns false every time.
    Navigator::setBackGuard(this, [this] {
        kit_host::openRoute(this, QStringLiteral("dashboard"));
        return false;
    });
}

void closePage(QWidget* page) {
    // Does nothing when the page has no navigator or when there is no page to go back to, so the
    // last page stays open.
    if (Navigator* nav = Navigator::of(page); nav && nav->canPop()) nav->pop();
}

QColor whiteInDarkElseAccent(const QObject* c) { return AppTokens::isDark(c) ? QColor(Qt::white) : AppTokens::accent(c); }

QColor white(const QObject*) { return Qt::white; }

QColor onBandTranslucent(const QObject*) { return kit_color::at(Qt::white, 0.2); }

// QColor ignores the alpha byte of a plain QRgb, so the colour is opaque. The widget argument is
// unused and exists to fit the token signature.
QColor brandDeep(const QObject*) { return QColor(0xFF0048D0); }

QColor brandLight(const QObject*) { return QColor(0xFF497BDC); }

// In the light theme this yields an invalid colour, not a visible one, so the receiver has to
// check isValid() before painting with it.
QColor whiteInDark(const QObject* c) { return AppTokens::isDark(c) ? QColor(Qt::white) : QColor(); }

// The session is taken by value because the coroutine suspends: the instruction screen, for one,
// resets the optional it came from each time it is shown. True means that a route was opened.
// False covers every other end, including missing services, where the student is told nothing. The
// say callback must not be empty.
QCoro::Task<bool> resumePausedTest(QWidget* page, McqSessionState session, std::function<void(const QString&)> say) {
    QPointer<QWidget> self(page);
    AppScope* scope = AppScope::of(page);
    AttemptEngineServices* services = scope ? scope->get<AttemptEngineServices>() : nullptr;
    if (!services) co_return false;
    // A question store registered in the page's scope takes precedence over the one the services
    // carry.
    ResumeQuestionStore* questions = scope->get<ResumeQuestionStore>();
    if (!questions) questions = &services->questionStore();
    auto steps = services->resumer().resume(session, questions);
    const ResumeOutcome outcome = co_await std::move(steps);
    // The page may have been destroyed during the wait, so it must be checked before anything
    // below uses it; scope and services are not used again after this point.
    if (!self) co_return false;
    // This outcome shows its own notice and leaves say uncalled, so the student gets one message,
    // not two.
    if (outcome.kind == ResumeOutcome::Kind::openElsewhere) {
        attempt_engine::sayOpenElsewhere(self);
        co_return false;
    }
    if (outcome.kind != ResumeOutcome::Kind::route) {
        say(SessionResumeService::noRouteMessage(session));
        co_return false;
    }
    kit_host::openRoute(self, outcome.routeName, outcome.arguments);
    co_return true;
}

}  // namespace bookmark_test_parts
