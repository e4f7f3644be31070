/*
 * Shows a review of due clips in one column: app bar, header line, picture, end message, titles
 * and a row of buttons. The store holds the state: the buttons call into it, it emits changed, and
 * refresh() rewrites the widgets from it, so no tap handler touches a label itself. The
 * constructor builds the widgets first and the store after them, because the store's backend
 * factory is handed surface_. Playback begins with the first show and is closed in the destructor.
 */
#include "app/modules/video_player/view/smart_review_screen.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

#include "app/helpers/app_tokens.h"
#include "app/helpers/spacing.h"
#include "app/modules/video_catalogue/video_catalogue.h"
#include "app/modules/video_player/store/video_player_backend.h"
#include "app/shell/navigator.h"
#include "app/widgets/kit_text.h"
#include "app/widgets/sheet_parts.h"

namespace {

namespace vvp = video_view_parts;

// Returns the darker of the two theme colours, so the picture's frame is dark in a light theme
// too. With ink at lightness 0.1 and the page at 0.95 it gives ink; with ink at 0.9 and the page
// at 0.07 it gives the page.
QColor smartReviewFrameTone(const QObject* context) {
    const QColor ink = AppTokens::ink(context), page = AppTokens::scaffold(context);
    return ink.lightnessF() < page.lightnessF() ? ink : page;
}

}  // namespace

SmartReviewScreen::SmartReviewScreen(const VideoReviewDueSet& set, int clipSeconds, BackendFactory backend, QWidget* parent)
    : QWidget(parent) {
    using sheet_parts::CtaButton;
    setObjectName(QStringLiteral("smartReviewScreen"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(vvp::appBar(this, QStringLiteral("Smart Review"), {}, {}));
    auto* body = new QVBoxLayout();
    body->setContentsMargins(Space::s16, Space::s8, Space::s16, Space::s16);
    body->setSpacing(Space::s8);
    column->addLayout(body, 1);

    header_ = vvp::text({}, vvp::in(&AppTokens::caption, &AppTokens::accent), this);
    header_->setObjectName(QStringLiteral("clipHeader"));
    body->addWidget(header_);
    surface_ = vvp::tintedBox(&smartReviewFrameTone, 1.0, 0.0, 12, this);
    surface_->setObjectName(QStringLiteral("reviewSurface"));
    surface_->setMinimumSize(320, 180);
    // The layout starts empty and has no margins, so a widget added to it can reach the edges of
    // the box.
    new QVBoxLayout(surface_);
    surface_->layout()->setContentsMargins(0, 0, 0, 0);
    body->addWidget(surface_, 1);

    endBox_ = new QWidget(this);
    auto* end = new QVBoxLayout(endBox_);
    endText_ = vvp::text({}, &AppTokens::titleSm, endBox_);
    endText_->setObjectName(QStringLiteral("reviewMessage"));
    endText_->setAlignment(Qt::AlignHCenter);
    end->addWidget(endText_);
    // The navigator is looked up when the button is pressed, not while the screen is being built;
    // if there is none, the press does nothing.
    auto* done = new CtaButton(CtaButton::Kind::accent, QStringLiteral("Done"), QStringLiteral("check"), [this] {
        if (auto* nav = Navigator::of(this)) nav->maybePop();
    }, 44, endBox_);
    done->setObjectName(QStringLiteral("doneButton"));
    done->setAccessibleName(QStringLiteral("Done"));
    end->addWidget(done, 0, Qt::AlignHCenter);
    body->addWidget(endBox_);

    moment_ = vvp::text({}, &AppTokens::titleSm, this, 2);
    moment_->setObjectName(QStringLiteral("clipMoment"));
    body->addWidget(moment_);
    lecture_ = vvp::text({}, vvp::muted(&AppTokens::caption), this, 1);
    body->addWidget(lecture_);

    auto* row = new QHBoxLayout();
    auto add = [&](CtaButton::Kind kind, const QString& label, const QString& icon, const QString& name, std::function<void()> tap) {
        auto* b = new CtaButton(kind, label, icon, std::move(tap), 40, this);
        b->setObjectName(name);
        b->setAccessibleName(label);
        row->addWidget(b);
        return b;
    };
    // store_ is still null while the buttons are made. The handlers capture this and read store_
    // only on a tap, when the constructor has long set it.
    add(CtaButton::Kind::ghost, QStringLiteral("Previous clip"), QStringLiteral("skip_previous"), QStringLiteral("previousButton"),
        [this] { store_->previous(); });
    // The one button that is kept, because refresh() changes its label and icon; the texts given
    // here last only until the constructor's own refresh().
    play_ = add(CtaButton::Kind::primary, QStringLiteral("Pause"), QStringLiteral("pause"), QStringLiteral("playButton"),
                [this] { store_->togglePlay(); });
    add(CtaButton::Kind::ghost, QStringLiteral("Next clip"), QStringLiteral("skip_next"), QStringLiteral("nextButton"), [this] { store_->next(); });
    row->addStretch(1);
    body->addLayout(row);

    // The factory captures the surface pointer and a copy of backend. With an empty backend it
    // returns null, since calling an empty std::function would throw.
    QWidget* surface = surface_;
    store_ = new SmartReviewStore(set, clipSeconds, [surface, backend](QObject* owner) { return backend ? backend(surface, owner) : nullptr; }, this);
    connect(store_, &SmartReviewStore::changed, this, &SmartReviewScreen::refresh);
    // Must stay last: refresh() reads store_ and writes to the labels and play_.
    refresh();
}

// The store is closed while surface_ still exists; the child widgets are deleted later, by the
// QWidget destructor.
SmartReviewScreen::~SmartReviewScreen() { store_->close(); }

void SmartReviewScreen::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // Qt sends a show event each time the widget is shown again, and the flag keeps a later one
    // from calling start() twice.
    if (started_) return;
    started_ = true;
    store_->start();
}

void SmartReviewScreen::refresh() {
    // A message in the store marks the end. The end box then appears and the titles go blank,
    // while the header, picture and buttons stay in place.
    const bool ended = store_->message().has_value();
    endBox_->setVisible(ended);
    endText_->setText(store_->message().value_or(QString()));
    // value() gives a default clip when the index is outside the list, so an empty set leads to
    // blank titles and not to an out-of-range read.
    const auto clip = store_->clips().value(store_->index());
    // The index counts from 0 and the text from 1: index 2 of 5 clips with urgency "high" and 18
    // seconds left reads "Clip 3 of 5  ·  HIGH  ·  18s".
    header_->setText(store_->clips().isEmpty() ? QString()
                                               : QStringLiteral("Clip %1 of %2  ·  %3  ·  %4s")
                                                     .arg(store_->index() + 1)
                                                     .arg(store_->clips().size())
                                                     .arg(clip.urgency.toUpper())
                                                     .arg(store_->remainingSeconds()));
    moment_->setText(ended ? QString() : clip.momentTitle);
    lecture_->setText(ended ? QString() : clip.lectureTitle);
    play_->setLabel(store_->playing() ? QStringLiteral("Pause") : QStringLiteral("Play"));
    play_->setIcon(store_->playing() ? QStringLiteral("pause") : QStringLiteral("play_arrow"));
    play_->setAccessibleName(play_->label());
}
