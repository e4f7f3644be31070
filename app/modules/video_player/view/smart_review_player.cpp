/*
 * Plays a set of short review clips on a black full-size page with its own controls, spinner and
 * closing screen. The widgets keep almost no state: buttons, picture taps and keys call
 * SmartReviewStore, and its changed signal brings refresh(), which reads everything back and
 * updates the page. The constructor builds all widgets before the store, because the store's
 * backend draws into surface_; playback starts with the first showEvent() and the destructor
 * closes the store. place() positions the blocks by hand, after a resize and after a refresh with
 * the controls showing.
 */
#include "app/modules/video_player/view/smart_review_player.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPainter>
#include <QVBoxLayout>

#include "app/helpers/app_tokens.h"
#include "app/helpers/spacing.h"
#include "app/modules/video_player/store/video_player_backend.h"
#include "app/modules/video_player/view/player_chrome_parts.h"
#include "app/modules/video_player/view/player_full_screen_pane.h"
#include "app/shell/navigator.h"
#include "app/widgets/kit_color.h"
#include "app/widgets/kit_icon.h"
#include "app/widgets/kit_spinner.h"
#include "app/widgets/kit_text.h"
#include "app/widgets/sheet_parts.h"

using player_chrome_parts::ChromeIcon;

namespace {

// The accent shades the review's chips and bars are drawn in (the picture is dark in both
// themes, so they do not follow the theme).
constexpr QRgb kRedAccent = 0xFFFF5252;
constexpr QRgb kOrangeAccent = 0xFFFFAB40;
// Used twice: for the bars of finished clips and for the chip of any urgency other than "high" and
// "medium".
constexpr QRgb kGreenAccent = 0xFF69F0AE;
// Ties the current clip's bar to the seconds left, which are drawn in the same colour.
constexpr QRgb kAmberAccent = 0xFFFFD740;

// A box filled with one colour: corners of `radius`, or fully rounded with a negative radius.
class SmartReviewBox : public QWidget {
public:
    SmartReviewBox(QColor fill, double radius, QWidget* parent) : QWidget(parent), fill_(fill), radius_(radius) {}
    void setFill(const QColor& fill) {
        // refresh() sets the fill on every change of the store, so an equal colour returns early
        // and costs no repaint.
        if (fill == fill_) return;
        fill_ = fill;
        update();
    }
    QColor fill() const { return fill_; }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(fill_);
        // A negative radius means half the current height, so a chip 20 high gets corners of 10
        // and stays a pill when its text makes it taller.
        const double r = radius_ < 0 ? height() / 2.0 : radius_;
        p.drawRoundedRect(QRectF(rect()), r, r);
    }

private:
    QColor fill_;
    double radius_;
};

// One bar per clip: the finished ones green, the current one wider in amber, the later ones
// faint white.
//   ▬ ▬ ███ ▬ ▬
class SmartReviewBars : public QWidget {
public:
    explicit SmartReviewBars(QWidget* parent) : QWidget(parent) { setObjectName(QStringLiteral("clipBars")); }
    // `current` counts from zero, while the spoken name counts from one: set(5, 2) reads "Clip 3
    // of 5".
    void set(int count, int current) {
        if (count == count_ && current == current_) return;
        count_ = count;
        current_ = current;
        setAccessibleName(QStringLiteral("Clip %1 of %2").arg(current + 1).arg(count));
        // The preferred width depends on the count, so the layout around the bars has to be told
        // to ask again.
        updateGeometry();
        update();
    }
    // Must agree with the steps taken in paintEvent(). For five clips, four slots of 10 plus the
    // current bar of 14 and its two gaps of 2 make 58.
    QSize sizeHint() const override { return {count_ > 0 ? (count_ - 1) * kSlot + kCurrent + 2 * kGap : 0, kHeight}; }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        double x = 0;
        for (int i = 0; i < count_; ++i) {
            const int w = i == current_ ? kCurrent : kBar;
            p.setBrush(i < current_ ? QColor(kGreenAccent) : i == current_ ? QColor(kAmberAccent) : kit_color::at(Qt::white, 0.3));
            // Each bar sits one gap inside its slot. With the third of five clips current, the
            // slots begin at 0, 10, 20, 38 and 48, and the wide bar covers 22 to 36.
            p.drawRoundedRect(QRectF(x + kGap, 0, w, kHeight), kHeight / 2.0, kHeight / 2.0);
            x += w + 2 * kGap;
        }
    }

private:
    static constexpr int kBar = 6, kCurrent = 14, kHeight = 6, kGap = 2, kSlot = kBar + 2 * kGap;
    int count_ = 0;
    int current_ = 0;
};

KitText* smartReviewText(const QString& name, std::function<TextStyle(const QObject*)> style, QWidget* parent, int maxLines = 1) {
    // Starts out empty; refresh() fills in the text for the current clip.
    auto* text = new KitText(QString(), std::move(style), parent);
    text->setObjectName(name);
    text->setMaxLines(maxLines);
    text->setProperty("textMayBeCut", true);
    return text;
}

ChromeIcon* smartReviewIcon(const QString& icon, const QString& name, const QString& label, double size, std::function<void()> tap,
                            QWidget* parent) {
    auto* button = new ChromeIcon(icon, name, size, false, std::move(tap), parent);
    button->setAccessibleName(label);
    button->setToolTip(label);
    return button;
}

QWidget* smartReviewBlock(const QString& name, QWidget* pane) {
    auto* block = new QWidget(pane);
    block->setObjectName(name);
    return block;
}

}  // namespace

SmartReviewPlayer::SmartReviewPlayer(const VideoReviewDueSet& set, int clipSeconds, BackendFactory backend, QWidget* parent)
    : QWidget(parent) {
    setObjectName(QStringLiteral("smartReviewPlayer"));
    setAccessibleName(QStringLiteral("Smart Review"));
    setFocusPolicy(Qt::StrongFocus);
    // This handler and those made in the build methods reach store_ through `this` when they run.
    // The store is assigned only at the end of the constructor, so none of them may be triggered
    // before that.
    pane_ = new PlayerFullScreenPane({[this] { store_->toggleChrome(); }, {}, {}}, this);
    pane_->setAccessibleName(QStringLiteral("Review picture"));
    // The veil over the clip eases to 40 % black with the controls and away without them.
    pane_->setDimStrength(0.4);
    pane_->setDimFade(200);
    surface_ = new QWidget(pane_);
    surface_->setObjectName(QStringLiteral("reviewSurface"));
    // Clicks pass through the picture to the pane beneath, whose handler shows or hides the
    // controls; without this the surface would take them.
    surface_->setAttribute(Qt::WA_TransparentForMouseEvents);
    (new QVBoxLayout(surface_))->setContentsMargins(0, 0, 0, 0);
    pane_->holdPicture(surface_);
    spinner_ = new KitSpinner(36, 3, nullptr, this);
    spinner_->setFixedColor(Qt::white);
    spinner_->setObjectName(QStringLiteral("reviewSpinner"));
    // Built as a child of the page itself, while the three control blocks belong to the pane and
    // lie over its picture.
    endBox_ = buildEnd();
    top_ = buildTop();
    centre_ = buildCentre();
    bottom_ = buildBottom();

    QWidget* surface = surface_;
    // With no factory the store is given a null backend; refresh() allows for that and shows no
    // picture. The lambda holds a copy of the surface pointer, so the surface has to exist before
    // the store is made.
    store_ = new SmartReviewStore(set, clipSeconds, [surface, backend](QObject* owner) { return backend ? backend(surface, owner) : nullptr; }, this);
    connect(store_, &SmartReviewStore::changed, this, &SmartReviewPlayer::refresh);
    // Called once by hand, since the store may not signal before it is started and the widgets
    // would otherwise keep their empty texts.
    refresh();
}

// Runs before the base class deletes the child widgets, so the store is closed while the surface
// its backend draws into still exists.
SmartReviewPlayer::~SmartReviewPlayer() { store_->close(); }

// ✕ and the panel: counter, urgency chip, seconds left; the moment; the lecture.
QWidget* SmartReviewPlayer::buildTop() {
    QWidget* block = smartReviewBlock(QStringLiteral("reviewTopBar"), pane_);
    auto* row = new QHBoxLayout(block);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(Space::s8);
    row->addWidget(smartReviewIcon(QStringLiteral("close"), QStringLiteral("closeReviewButton"), QStringLiteral("Close"), 26,
                                   [this] { if (auto* nav = Navigator::of(this)) nav->maybePop(); }, block),
                   0, Qt::AlignTop);
    auto* panel = new SmartReviewBox(kit_color::at(Qt::black, 0.55), 12, block);
    panel->setObjectName(QStringLiteral("reviewPanel"));
    auto* col = new QVBoxLayout(panel);
    col->setContentsMargins(10, 6, 10, 6);
    col->setSpacing(0);
    auto* line = new QHBoxLayout();
    line->setSpacing(0);
    counter_ = smartReviewText(QStringLiteral("clipCounter"), [](const QObject* o) {
        return sheet_parts::weighted(AppTokens::caption(o).withColor(Qt::white), 800);
    }, panel);
    line->addWidget(counter_);
    // The negative radius makes it a pill. The green is just a starting value, which refresh()
    // replaces with the clip's urgency colour.
    chip_ = new SmartReviewBox(QColor(kGreenAccent), -1, panel);
    chip_->setObjectName(QStringLiteral("urgencyChip"));
    auto* chipRow = new QHBoxLayout(chip_);
    chipRow->setContentsMargins(6, 2, 6, 2);
    chipText_ = smartReviewText(QStringLiteral("urgencyText"), [](const QObject* o) {
        return AppTokens::base(o, 800, AppTokens::overline(o).size(), QColor(Qt::black), 1.2, 0.3);
    }, chip_);
    chipRow->addWidget(chipText_);
    line->addWidget(chip_, 0, Qt::AlignVCenter);
    // Takes up the spare width, so the counter and chip stay on the left and the seconds left
    // stand at the panel's right edge.
    line->addStretch(1);
    remaining_ = smartReviewText(QStringLiteral("clipRemaining"), [](const QObject* o) {
        TextStyle style = sheet_parts::weighted(AppTokens::caption(o).withColor(QColor(kAmberAccent)), 800);
        // Digits of equal width keep the countdown from shifting sideways as it changes.
        style = style.withTabularFigures();
        return style;
    }, panel);
    line->addWidget(remaining_);
    col->addLayout(line);
    col->addSpacing(Space::s4);
    // May wrap to a second line, which makes the panel's height depend on its width; place()
    // allows for this.
    moment_ = smartReviewText(QStringLiteral("clipMoment"), [](const QObject* o) {
        return AppTokens::base(o, 800, 13, QColor(Qt::white), 1.2);
    }, panel, 2);
    col->addWidget(moment_);
    lecture_ = smartReviewText(QStringLiteral("clipLecture"), [](const QObject* o) {
        return AppTokens::base(o, 500, AppTokens::caption(o).size(), kit_color::at(Qt::white, 0.6), 1.2);
    }, panel, 2);
    col->addWidget(lecture_);
    row->addWidget(panel, 1);
    return block;
}

// ⏮ ⟲10 ▶ 10⟳ ⏭, 12 apart.
QWidget* SmartReviewPlayer::buildCentre() {
    QWidget* block = smartReviewBlock(QStringLiteral("reviewTransport"), pane_);
    auto* row = new QHBoxLayout(block);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(Space::s12);
    // Kept in a member because refresh() disables it on the first clip. The next button is not
    // kept: it stays enabled on the last clip, and the store decides what follows.
    previous_ = smartReviewIcon(QStringLiteral("skip_previous"), QStringLiteral("previousButton"), QStringLiteral("Previous clip"), 40,
                                [this] { store_->previous(); }, block);
    row->addWidget(previous_, 0, Qt::AlignVCenter);
    // The step of ten seconds also stands in the icon, the label and the arrow keys of
    // keyPressEvent(), so all of them change together.
    row->addWidget(smartReviewIcon(QStringLiteral("replay_10"), QStringLiteral("rewindButton"), QStringLiteral("Back 10 s"), 30,
                                   [this] { store_->seekRelative(-10); }, block),
                   0, Qt::AlignVCenter);
    play_ = smartReviewIcon(QStringLiteral("play_arrow"), QStringLiteral("playButton"), QStringLiteral("Play"), 56,
                            [this] { store_->togglePlay(); }, block);
    row->addWidget(play_, 0, Qt::AlignVCenter);
    row->addWidget(smartReviewIcon(QStringLiteral("forward_10"), QStringLiteral("forwardButton"), QStringLiteral("Forward 10 s"), 30,
                                   [this] { store_->seekRelative(10); }, block),
                   0, Qt::AlignVCenter);
    row->addWidget(smartReviewIcon(QStringLiteral("skip_next"), QStringLiteral("nextButton"), QStringLiteral("Next clip"), 40,
                                   [this] { store_->next(); }, block),
                   0, Qt::AlignVCenter);
    return block;
}

QWidget* SmartReviewPlayer::buildBottom() {
    QWidget* block = smartReviewBlock(QStringLiteral("reviewProgress"), pane_);
    auto* row = new QHBoxLayout(block);
    row->setContentsMargins(0, 0, 0, 0);
    auto* pill = new SmartReviewBox(kit_color::at(Qt::black, 0.55), -1, block);
    auto* inner = new QHBoxLayout(pill);
    inner->setContentsMargins(Space::s12, 6, Space::s12, 6);
    bars_ = new SmartReviewBars(pill);
    // The pill takes its size from the bars: five clips need 58 by 6, which with the margins of 12
    // and 6 gives a pill of 82 by 18.
    inner->addWidget(bars_);
    row->addWidget(pill);
    return block;
}

// The celebration, the closing text, and "Done"; while a clip's failure shows, a danger mark
// stands in for the celebration.
QWidget* SmartReviewPlayer::buildEnd() {
    auto* box = new QWidget(this);
    box->setObjectName(QStringLiteral("reviewEnd"));
    auto* col = new QVBoxLayout(box);
    col->setContentsMargins(Space::s24, Space::s24, Space::s24, Space::s24);
    col->setSpacing(0);
    // Together with the equal stretch after the button, this keeps the icon, text and button in
    // the middle of the page's height.
    col->addStretch(1);
    endIcon_ = new KitIconView(QStringLiteral("celebration"), 56, &AppTokens::success, box);
    endIcon_->setObjectName(QStringLiteral("reviewEndIcon"));
    col->addWidget(endIcon_, 0, Qt::AlignHCenter);
    col->addSpacing(Space::s12);
    endText_ = new KitText(QString(), [](const QObject* o) { return sheet_parts::weighted(AppTokens::bodyLg(o).withColor(Qt::white), 800); }, box);
    endText_->setObjectName(QStringLiteral("reviewMessage"));
    endText_->setAlignment(Qt::AlignHCenter);
    col->addWidget(endText_);
    col->addSpacing(Space::s24);
    using sheet_parts::CtaButton;
    auto* done = new CtaButton(CtaButton::Kind::accent, QStringLiteral("Done"), QStringLiteral("check"), [this] {
        // Does nothing when the page is not inside a navigator, as with the close button.
        if (auto* nav = Navigator::of(this)) nav->maybePop();
    }, 44, box);
    done->setObjectName(QStringLiteral("doneButton"));
    done->setAccessibleName(QStringLiteral("Done"));
    col->addWidget(done, 0, Qt::AlignHCenter);
    col->addStretch(1);
    return box;
}

QColor SmartReviewPlayer::urgencyColor(const QString& urgency) {
    // The comparison is exact and in lower case. refresh() passes the clip's value as it came and
    // uses upper case only for the chip's text; an empty or unknown value ends up green.
    if (urgency == QLatin1String("high")) return QColor(kRedAccent);
    if (urgency == QLatin1String("medium")) return QColor(kOrangeAccent);
    return QColor(kGreenAccent);
}

void SmartReviewPlayer::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (started_) return;
    // Guards against a second start: hiding the page and showing it again neither restarts the
    // review nor takes the focus back.
    started_ = true;
    // Gives the page the keyboard, so that space and the arrow keys work without a click first.
    setFocus(Qt::OtherFocusReason);
    store_->start();
}

void SmartReviewPlayer::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    place();
}

void SmartReviewPlayer::paintEvent(QPaintEvent*) { QPainter(this).fillRect(rect(), Qt::black); }

void SmartReviewPlayer::keyPressEvent(QKeyEvent* event) {
    switch (event->key()) {
    case Qt::Key_Space: store_->togglePlay(); break;
    case Qt::Key_Left: store_->seekRelative(-10); break;
    case Qt::Key_Right: store_->seekRelative(10); break;
    // Returns before accept(), so keys not used here get the default handling and can still reach
    // a parent widget.
    default: return QWidget::keyPressEvent(event);
    }
    event->accept();
}

// Only one of the spinner, the end screen and the picture shows; the controls only over the
// picture.
void SmartReviewPlayer::refresh() {
    const bool loading = store_->loading();
    // A message stands for the end of the set as well as for a failed clip; failed() picks the
    // icon and its colour below. Loading comes first, so a message set during loading stays hidden
    // until it is over.
    const bool ended = !loading && store_->message().has_value();
    const VideoPlayerBackend* player = store_->player();
    // With no player, or one not yet initialised, and neither loading nor a message, none of the
    // three shows and the page stays black.
    const bool picture = !loading && !ended && player && player->value().initialized;
    const bool controls = picture && store_->chromeVisible();
    spinner_->setVisible(loading);
    endBox_->setVisible(ended);
    endText_->setText(store_->message().value_or(QString()));
    endIcon_->setName(store_->failed() ? QStringLiteral("error_outline") : QStringLiteral("celebration"));
    endIcon_->setColor(store_->failed() ? &AppTokens::danger : &AppTokens::success);
    surface_->setVisible(picture);
    // The store may signal often during playback; the veil and the stacking order are touched only
    // when the controls really appear or go.
    if (controls != controlsShown_) {
        controlsShown_ = controls;
        pane_->setDimmed(controls);
        for (QWidget* block : {top_, centre_, bottom_}) {
            block->setVisible(controls);
            if (controls) block->raise();  // above the veil
        }
    }
    // An index outside the list gives an empty clip instead of failing, so an empty set leads to
    // blank texts.
    const auto clip = store_->clips().value(store_->index());
    counter_->setText(QStringLiteral("Clip %1 of %2  ·  ").arg(store_->index() + 1).arg(store_->clips().size()));
    chipText_->setText(clip.urgency.toUpper());
    // The cast holds because buildTop() makes chip_ a SmartReviewBox; bars_ relies on
    // buildBottom() in the same way. Changing either type there means changing the cast here.
    static_cast<SmartReviewBox*>(chip_)->setFill(urgencyColor(clip.urgency));
    remaining_->setText(QString::number(store_->remainingSeconds()) + QLatin1Char('s'));
    moment_->setText(clip.momentTitle);
    lecture_->setText(clip.lectureTitle);
    static_cast<SmartReviewBars*>(bars_)->set(int(store_->clips().size()), store_->index());
    previous_->setEnabled(store_->index() > 0);
    play_->setIcon(store_->playing() ? QStringLiteral("pause") : QStringLiteral("play_arrow"));
    play_->setAccessibleName(store_->playing() ? QStringLiteral("Pause") : QStringLiteral("Play"));
    play_->setToolTip(play_->accessibleName());
    // Comes last because the new texts can change the height of the top panel, and a new count the
    // width of the bars. Hidden controls are not placed until they show again.
    if (controls) place();
}

// The top bar 12 in from the sides and 8 from the top, the transport in the centre, the bars
// 16 above the lower edge.
void SmartReviewPlayer::place() {
    const QRect area = rect();
    pane_->setGeometry(area);
    spinner_->move(area.center() - QPoint(spinner_->width() / 2, spinner_->height() / 2));
    endBox_->setGeometry(area);
    // A page narrower than the two margins gives a width of 0, not a negative one.
    const int topWidth = std::max(0, area.width() - 2 * Space::s12);
    // Wrapped titles need the height for this very width; when the layout reports none (a value of
    // 0 or less), the preferred height is used.
    top_->setGeometry(Space::s12, Space::s8, topWidth, top_->heightForWidth(topWidth) > 0 ? top_->heightForWidth(topWidth) : top_->sizeHint().height());
    const QSize c = centre_->sizeHint();
    centre_->setGeometry(QRect(QPoint(0, 0), c).translated(area.center() - QPoint(c.width() / 2, c.height() / 2)));
    const QSize b = bottom_->sizeHint();
    // On a page of 800 by 450, a pill of 82 by 18 lands at 359 from the left and 450 - 16 - 18 =
    // 416 from the top.
    bottom_->setGeometry((area.width() - b.width()) / 2, area.height() - Space::s16 - b.height(), b.width(), b.height());
}
