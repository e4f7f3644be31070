/*
 * Shows the questions of one exam attempt as cards in three modes. The first show event fetches
 * them: reload sets the loading state and starts load, whose reply fills questions_ or error_.
 * Changes of mode and of load state go through refresh, which updates the mode tiles and builds a
 * new body from mode_, loading_, error_ and questions_. Changing the mode only filters what is
 * already loaded. run_ numbers the loads, so that only the newest one may write its result.
 */
#include "app/modules/report_lists/view/attempt_revision_screen.h"

#include <QFontMetricsF>
#include <QHBoxLayout>
#include <QPainter>
#include <QScrollArea>
#include <QVBoxLayout>
#include <QVariantAnimation>
#include <algorithm>
#include <cmath>

#include "app/api_service/api_service.h"
#include "app/core/app_scope.h"
#include "app/core/task_starter.h"
#include "app/helpers/haptics.h"
#include "app/modules/report_lists/view/report_list_parts.h"
#include "app/services/annotations/solution_annotation_service.h"
#include "app/services/handoff/handoff_registry.h"
#include "app/widgets/column_sides.h"
#include "app/widgets/ink_annotation_layer.h"
#include "app/widgets/kit_host.h"
#include "app/widgets/kit_icon.h"
#include "app/widgets/kit_text.h"
#include "app/widgets/rounded_box.h"
#include "app/widgets/page_scroll.h"
#include "app/widgets/shared_views/app_skeleton.h"
#include "app/widgets/shared_views/empty_state.h"
#include "app/widgets/sheet_parts.h"
#include "app/widgets/smart_content/smart_content.h"
#include "app/widgets/styled_text.h"

using attempt_revision::Mode;

namespace {

// Takes only a value stored as a QString: a number under the key, like a missing key, gives the
// fallback. An empty string that is present comes back as it is, without the fallback.
QString revisionArg(const QVariantMap& args, const char* key, const QString& fallback = QString()) {
    const QVariant v = args.value(QString::fromLatin1(key));
    return v.metaType() == QMetaType::fromType<QString>() ? v.toString() : fallback;
}

QString revisionModeIcon(Mode m) {
    switch (m) {
    case Mode::errorBook: return QStringLiteral("error_outline");
    case Mode::read: return QStringLiteral("menu_book");
    case Mode::review: return QStringLiteral("fact_check");
    }
    return {};
}

// The page's small type: a weight, a size and a letter spacing of its own, in a colour role.
KitText::StyleFor revisionType(int weight, double size, ColorRole colour, double letter = 0) {
    // Captures by value, since the returned function is called after this one has ended. The
    // colour is worked out at each call for the widget passed in.
    return [=](const QObject* c) { return AppTokens::base(c, weight, size, colour(c), 1.3, letter); };
}

// The page's list of cards (the placeholders while loading, the questions once loaded): 16 at the
// sides, 8 above, 24 below, cards 12 apart.
QWidget* revisionList(const QList<QWidget*>& cards, QWidget* parent) {
    const PageScroll page = PageScroll::make(parent, QMargins(16, 8, 16, 24), 12);
    for (QWidget* card : cards) page.column->addWidget(card);
    // Takes up the spare height, so that a short list stays at the top.
    page.column->addStretch(1);
    return page.area;
}

// A tile of the mode bar: icon and label; the current one on the surface with its count pill.
class RevisionModeTile : public Tappable {
public:
    RevisionModeTile(Mode mode, std::function<void()> onTap, QWidget* parent)
        : Tappable(parent), mode_(mode), onTap_(std::move(onTap)), fade_(new QVariantAnimation(this)) {
        setCursor(Qt::PointingHandCursor);
        setMinimumHeight(30);
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        setAccessibleName(attempt_revision::modeLabel(mode));
        // The surface behind the current tile comes and goes over 180 ms, easing out.
        fade_->setDuration(180);
        fade_->setEasingCurve(QEasingCurve::OutCubic);
        connect(fade_, &QVariantAnimation::valueChanged, this, [this](const QVariant& v) { setFill(v.toDouble()); });
        setFill(0);
    }
    // Hides QWidget::show(), so a caller needs this exact type to reach it. refresh calls it after
    // each change of state; the fade therefore starts only when current differs from the last
    // call, and a repeat with the same value just updates the count.
    void show(bool current, int count) {
        if (!placed_) {
            // The mode the page opens in stands at once.
            placed_ = true;
            setFill(current ? 1 : 0);
        } else if (current != current_) {
            fade_->stop();
            // Starts from the fill now on screen: a tile at 0.4 of its fade-in goes back from 0.4,
            // without a jump to 1 first.
            fade_->setStartValue(fill_);
            fade_->setEndValue(current ? 1.0 : 0.0);
            fade_->start();
        }
        // The text colour and the pill follow current_ at once; only the surface behind them
        // fades.
        current_ = current;
        count_ = count;
        setAccessibleName(attempt_revision::modeLabel(mode_) + (current ? QStringLiteral(", selected") : QString()) +
                          (current && count > 0 ? QStringLiteral(", %1").arg(count) : QString()));
        update();
    }

protected:
    void tap() override {
        if (onTap_) onTap_();
    }
    // Sketch: [ (icon) Label (count pill when current) ], surface behind the current tile.
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        // Half a pixel in on each side keeps a one-pixel outline within the widget.
        const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
        if (fill_ > 0) {
            QColor surface = AppTokens::surface(this);
            surface.setAlphaF(surface.alphaF() * fill_);
            p.setPen(Qt::NoPen);
            p.setBrush(surface);
            p.drawRoundedRect(box, 8, 8);
        }
        const QColor ink = current_ ? AppTokens::ink(this) : AppTokens::muted(this);
        p.setFont(AppTokens::base(this, 700, 11.5, ink, 1.3, -0.1).font);
        const QString label = attempt_revision::modeLabel(mode_);
        const QString pill = current_ && count_ > 0 ? QString::number(count_) : QString();
        // Measured with the font set just above; measuring before setFont would use another font
        // and put the label and the pill in the wrong place.
        const int labelW = p.fontMetrics().horizontalAdvance(label);
        // The count pill holds its number 6 in from each side and 1 from top and bottom.
        const QFont pillFont = AppTokens::base(this, 800, 9.5).font;
        const QFontMetricsF pillMetrics(pillFont);
        const double pillH = std::ceil(pillMetrics.height()) + 2;
        // At least as wide as it is high, so the rounded ends stay half circles. A number 5.6 wide
        // gives 6 + 12 = 18.
        const double pillW = pill.isEmpty() ? 0 : std::max(std::ceil(pillMetrics.horizontalAdvance(pill)) + 12, pillH);
        // Icon 13, gap 5, label, then gap 4 and the pill if there is one. In a tile 120 wide with
        // a label of 60 and a pill of 20 the total is 102: x starts at 9, the label at 27 and the
        // pill at 91, which ends 9 from the right edge.
        const double total = 13 + 5 + labelW + (pillW > 0 ? 4 + pillW : 0);
        // Content too wide for the tile starts 4 from the left and runs over on the right only.
        double x = std::max(4.0, (width() - total) / 2);
        KitIcon::paint(p, QRectF(x, 0, 13, height()), revisionModeIcon(mode_), ink, 13);
        x += 18;
        p.setPen(ink);
        p.drawText(QRectF(x, 0, labelW + 1, height()), Qt::AlignVCenter | Qt::AlignLeft, label);
        x += labelW + 4;
        if (pillW > 0) {
            const QRectF pr(x, (height() - pillH) / 2.0, pillW, pillH);
            p.setPen(Qt::NoPen);
            p.setBrush(AppTokens::accent(this));
            p.drawRoundedRect(pr, pillH / 2, pillH / 2);
            p.setPen(Qt::white);
            p.setFont(pillFont);
            p.drawText(pr, Qt::AlignCenter, pill);
        }
        paintFocusRing(p, box, 8);
    }

private:
    // How much of the current tile's surface shows, 0 to 1 (read by the checks as "fill").
    void setFill(double fill) {
        fill_ = fill;
        setProperty("fill", fill);
        update();
    }

    Mode mode_;
    std::function<void()> onTap_;
    QVariantAnimation* fade_;
    bool placed_ = false;
    bool current_ = false;
    int count_ = 0;
    double fill_ = 0;
};

// The status chip of a card: the status colour at 15 % behind its icon and text.
QWidget* revisionChip(attempt_revision::Status status, QWidget* parent) {
    using attempt_revision::Status;
    // Holds the colour function, not a colour, so the background, the icon and the text each look
    // up the same role for their own widget.
    KitIconView::ColorFor colour = status == Status::correct ? &AppTokens::success : status == Status::incorrect ? &AppTokens::danger : &AppTokens::muted;
    auto* chip = new RoundedBox([colour](const QObject* c) {
        QColor k = colour(c);
        k.setAlphaF(0.15);
        return k;
    }, ColorRole(), 6, parent);
    chip->setObjectName(QStringLiteral("revisionStatusChip"));
    auto* row = new QHBoxLayout(chip);
    row->setContentsMargins(8, 3, 8, 3);
    row->setSpacing(4);
    const QString icon = status == Status::correct ? QStringLiteral("check_circle") : status == Status::incorrect ? QStringLiteral("cancel") : QStringLiteral("skip_next");
    row->addWidget(new KitIconView(icon, 12, colour, chip));
    auto* t = new KitText(attempt_revision::statusText(status), revisionType(800, 10.5, colour, 0.2), chip);
    t->setObjectName(QStringLiteral("revisionStatusText"));
    row->addWidget(t);
    // Keeps the chip from growing past its content, so the stretch in the card's header takes the
    // spare width.
    chip->setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Fixed);
    return chip;
}

}  // namespace

// Builds only the fixed parts: the title bar, the mode tiles and a stretch in the place of the
// body. Nothing is fetched here; the first showEvent does that. A missing or unknown "mode"
// argument opens the error book, through modeFrom.
AttemptRevisionScreen::AttemptRevisionScreen(const QVariantMap& args, QWidget* parent)
    : QWidget(parent),
      userExamId_(revisionArg(args, "userExamId")),
      title_(revisionArg(args, "examTitle", QStringLiteral("Attempt revision"))),
      type_(revisionArg(args, "type")),
      mode_(attempt_revision::modeFrom(revisionArg(args, "mode"))) {
    setObjectName(QStringLiteral("AttemptRevisionScreen"));
    column_ = new QVBoxLayout(this);
    column_->setContentsMargins(0, 0, 0, 0);
    column_->setSpacing(0);
    auto* bar = new QHBoxLayout;
    bar->setContentsMargins(8, 8, 8, 4);
    bar->setSpacing(8);
    auto* back = new sheet_parts::CtaButton(sheet_parts::CtaButton::Kind::ghost, QString(), QStringLiteral("arrow_back"), [this] {
        Haptics::selection();
        kit_host::maybePop(this);
    }, 36, this);
    back->setAccessibleName(QStringLiteral("Back"));
    back->setFixedWidth(40);
    bar->addWidget(back);
    auto* titles = new QVBoxLayout;
    titles->setSpacing(0);
    modeTitle_ = new KitText(attempt_revision::modeLabel(mode_), [](const QObject* c) {
        TextStyle s = AppTokens::base(c, 800, 16, AppTokens::ink(c), 1.3, -0.3);
        return s;
    }, this);
    modeTitle_->setObjectName(QStringLiteral("revisionModeTitle"));
    titles->addWidget(modeTitle_);
    auto* examLine = new KitText(title_, revisionType(500, 11, &AppTokens::muted), this);
    examLine->setSingleLine();
    examLine->setObjectName(QStringLiteral("revisionExamTitle"));
    titles->addWidget(examLine);
    bar->addLayout(titles, 1);
    auto* refresh = new sheet_parts::CtaButton(sheet_parts::CtaButton::Kind::ghost, QString(), QStringLiteral("refresh"), [this] { reload(); }, 36, this);
    refresh->setAccessibleName(QStringLiteral("Refresh"));
    refresh->setToolTip(QStringLiteral("Refresh"));
    refresh->setIconSize(20);
    refresh->setFixedWidth(40);
    bar->addWidget(refresh);
    column_->addLayout(bar);

    auto* track = new RoundedBox([](const QObject* c) { return AppTokens::surface2(c); }, ColorRole(), 12, this);
    track->setFixedHeight(38);
    auto* tiles = new QHBoxLayout(track);
    tiles->setContentsMargins(4, 4, 4, 4);
    tiles->setSpacing(4);
    // The tiles must be added in the order of the enum, because refresh takes tile i to stand for
    // Mode(i).
    for (Mode m : {Mode::errorBook, Mode::read, Mode::review}) {
        auto* tile = new RevisionModeTile(m, [this, m] {
            Haptics::selection();
            setMode(m);
        }, track);
        tiles_ << tile;
        tiles->addWidget(tile, 1);
    }
    auto* trackBox = new QWidget(this);
    auto* trackCol = new QVBoxLayout(trackBox);
    trackCol->setContentsMargins(16, 4, 16, 12);
    ColumnSides::keep(trackBox, 16);
    trackCol->addWidget(track);
    column_->addWidget(trackBox);
    // This stretch is item 2 of the column, after the bar and the tile track. The first refresh
    // removes it by that index and puts the body there, so adding an item above it means changing
    // the index in refresh too.
    column_->addStretch(1);
}

// Leaves the registry joined in showEvent; a screen that was never shown has joined none.
AttemptRevisionScreen::~AttemptRevisionScreen() {
    if (handoff_) handoff_->pop(this);
}

// Qt sends a show event each time the page appears again, so started_ limits the registration and
// the automatic load to the first one.
void AttemptRevisionScreen::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (started_) return;
    started_ = true;
    handoff_ = AppScope::find<HandoffRegistry>(this);
    if (handoff_) handoff_->push(this);
    reload();
}

void AttemptRevisionScreen::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), AppTokens::scaffold(this));
}

// Sends no request: refresh filters the questions already held. During a load the placeholders
// stay, and the reply is then shown in whichever mode is current when it arrives.
void AttemptRevisionScreen::setMode(Mode mode) {
    mode_ = mode;
    modeTitle_->setText(attempt_revision::modeLabel(mode));
    refresh();
}

// error_ has to be cleared here: load sets it on failure but doesn't clear it on success, and
// refresh would go on showing the old error. questions_ is kept, so the tiles count the last
// loaded questions until the reply comes.
void AttemptRevisionScreen::reload() {
    loading_ = true;
    error_.reset();
    refresh();
    startTask(QStringLiteral("attempt revision load"), load(this, userExamId_, type_));
}

// Works through a QPointer and its own copies of the strings, since the screen can be deleted
// while the request is pending. self must point to a live screen at the start, because run_ is
// used before the first wait.
QCoro::Task<void> AttemptRevisionScreen::load(QPointer<AttemptRevisionScreen> self, QString userExamId, QString type) {
    // If the first load takes number 1 and a refresh takes 2, the reply to load 1 finds run_ at 2
    // and is dropped, even when it arrives last.
    const quint64 run = ++self->run_;
    // The outcome is gathered in locals and reaches the screen only after the check that follows
    // the wait.
    QList<attempt_revision::Question> rows;
    std::optional<QString> error;
    try {
        ApiService api;
        auto get = api.solutionReportByExam(userExamId, type);
        rows = co_await std::move(get);
    } catch (const std::exception& e) {
        error = QString::fromUtf8(e.what());
    } catch (...) {
        error = QStringLiteral("Exception: Failed to fetch users");
    }
    // A newer load (refresh pressed again) or a closed screen drops this reply.
    if (!self || self->run_ != run) co_return;
    // On failure questions_ keeps the rows of the last good load. refresh shows the error in their
    // place, while the tiles still count them.
    if (error) self->error_ = error;
    else self->questions_ = std::move(rows);
    // A dropped reply doesn't get this far, so the placeholders stay until the newest load ends.
    self->loading_ = false;
    self->refresh();
}

// The exam id doubles as the session id, so without one there is no state to give. The total
// counts all loaded questions, not just those the mode lists, and is 0 until a load succeeds. The
// mode goes out under its wire name, the form modeFrom reads.
std::optional<HandoffState> AttemptRevisionScreen::buildHandoffState() const {
    if (userExamId_.isEmpty()) return std::nullopt;
    HandoffState s;
    s.type = HandoffType::solutionReview;
    s.data = Json{{"user_exam_id", json_kit::toStd(userExamId_)},
                  {"exam_title", json_kit::toStd(title_)},
                  {"type", json_kit::toStd(type_)},
                  {"mode", json_kit::toStd(attempt_revision::modeName(mode_))},
                  {"total_questions", int(questions_.size())}};
    s.sessionId = userExamId_;
    s.previewText = title_ + QStringLiteral(" \u00B7 ") + attempt_revision::modeName(mode_);
    return s;
}

QWidget* AttemptRevisionScreen::emptyState(const QString& icon, const QString& title, const QString& message, bool retry) {
    sheet_parts::CtaButton* action = nullptr;
    if (retry) {
        // A tap leads through reload to refresh, which replaces the body this button sits in.
        action = new sheet_parts::CtaButton(sheet_parts::CtaButton::Kind::link, QStringLiteral("Retry"), QStringLiteral("refresh"), [this] { reload(); }, 40);
        action->setObjectName(QStringLiteral("revisionRetry"));
    }
    auto* box = new EmptyState(icon, title, message, action, this);
    box->setObjectName(QStringLiteral("revisionEmpty"));
    return box;
}

// number is the place in the list shown, not in the attempt: if the error book keeps only the
// third and the seventh question, they read Q1 and Q2. The card is built without a parent and gets
// one when revisionList adds it to its column.
QWidget* AttemptRevisionScreen::card(const attempt_revision::Question& q, int number) {
    auto* box = new report_list_parts::CardFrame;
    box->setObjectName(QStringLiteral("revisionCard"));
    auto* col = new QVBoxLayout(box);
    // Header 8 above the stem, the options 8 under it and 4 apart, the explanation 10 under
    // them; 12 closes the card.
    col->setContentsMargins(12, 12, 12, 12);
    col->setSpacing(0);
    auto* head = new QHBoxLayout;
    head->setSpacing(8);
    auto* num = new RoundedBox([](const QObject* c) { return AppTokens::accentSoft(c); }, ColorRole(), 6, box);
    auto* numRow = new QHBoxLayout(num);
    numRow->setContentsMargins(8, 3, 8, 3);
    auto* numText = new KitText(QStringLiteral("Q%1").arg(number), revisionType(800, 11, &AppTokens::accent, 0.2), num);
    numText->setObjectName(QStringLiteral("revisionNumber"));
    numRow->addWidget(numText);
    num->setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Fixed);
    head->addWidget(num);
    head->addWidget(revisionChip(attempt_revision::statusOf(q), box));
    head->addStretch(1);
    // An absent topic and an empty one alike leave only the number and the status in the header.
    if (!q.topicName.value_or(QString()).isEmpty()) {
        auto* topic = new KitText(*q.topicName, revisionType(600, 10.5, &AppTokens::muted), box);
        topic->setSingleLine();
        topic->setProperty("textMayBeCut", true);
        head->addWidget(topic);
    }
    col->addLayout(head);
    col->addSpacing(8);
    auto* annotations = AppScope::find<solution_annotation::AnnotationService>(this);
    const QString qid = q.questionId.value_or(QString());
    // Saved ink shows over the stem and the explanation, read-only here (no pen, no dock).
    auto inked = [&](QWidget* content, const char* surface) -> QWidget* {
        // Without a question id there is no key to look ink up by, so the content goes in bare.
        if (qid.isEmpty()) return content;
        // The key joins the question id and the surface name, so the stem and the explanation of
        // one question have separate ink. Changing either surface name changes the key.
        auto* layer = new InkAnnotationLayer(annotations, {QStringLiteral("question"), qid, QString::fromLatin1(surface)}, content, false, box);
        layer->setHideFloatingDock(true);
        layer->setObjectName(QStringLiteral("revisionInk_") + QString::fromLatin1(surface));
        return layer;
    };
    SmartContent::Props stem;
    stem.text = q.questionText.value_or(QString());
    stem.fontSize = 13.5;
    stem.primaryInk = true;
    stem.prose.lineHeight = 1.45;
    col->addWidget(inked(new SmartContent(stem, ContentEnv{}), "question_stem"));
    // These 4 and the 4 at the top of the loop make the 8 under the stem; between two options only
    // the loop's 4 remain.
    col->addSpacing(4);
    // mode_ is passed on because a wrong pick is marked only in review. A row is never both the
    // key and the wrong pick, so the tests below can ask for o.correct first.
    for (const auto& o : attempt_revision::optionMarks(q, mode_)) {
        col->addSpacing(4);
        // Each lambda has a type of its own, so all three are wrapped in ColorRole to give the
        // conditional one common type.
        ColorRole fill = o.correct ? ColorRole([](const QObject* c) {
            QColor k = AppTokens::success(c);
            k.setAlphaF(0.10);
            return k;
        }) : o.wrongPick ? ColorRole([](const QObject* c) {
            QColor k = AppTokens::danger(c);
            k.setAlphaF(0.08);
            return k;
        }) : ColorRole([](const QObject* c) { return AppTokens::surface(c); });
        ColorRole outline = o.correct ? ColorRole([](const QObject* c) { return AppTokens::success(c); })
                            : o.wrongPick ? ColorRole([](const QObject* c) { return AppTokens::danger(c); })
                                          : ColorRole([](const QObject* c) { return AppTokens::border(c); });
        auto* row = new RoundedBox(fill, outline, 8, box);
        // The key stands out with the heaviest edge; the wrong pick and the rest keep a hairline.
        row->setOutlineWidth(o.correct ? 1.4 : 0.8);
        row->setObjectName(o.correct ? QStringLiteral("revisionOptionCorrect") : o.wrongPick ? QStringLiteral("revisionOptionWrong") : QStringLiteral("revisionOption"));
        row->setAccessibleName(QStringLiteral("Option ") + o.letter + (o.correct ? QStringLiteral(", correct answer") : QString()) +
                               (o.wrongPick ? QStringLiteral(", your answer") : QString()));
        auto* line = new QHBoxLayout(row);
        line->setContentsMargins(10, 9, 10, 9);
        line->setSpacing(10);
        // The letter badge: filled in the mark's colour with a white letter, else a faint muted tile.
        const bool marked = o.correct || o.wrongPick;
        // A marked badge takes the row's outline colour, so the two stay alike if that colour is
        // changed.
        auto* badge = new RoundedBox(marked ? outline : ColorRole([](const QObject* c) {
            QColor k = AppTokens::muted(c);
            k.setAlphaF(0.15);
            return k;
        }), ColorRole(), 6, row);
        badge->setFixedSize(22, 22);
        auto* badgeRow = new QHBoxLayout(badge);
        badgeRow->setContentsMargins(0, 0, 0, 0);
        // marked is captured by value, because the style function can run after this pass of the
        // loop has ended.
        auto* letter = new KitText(o.letter, [marked](const QObject* c) {
            return AppTokens::base(c, 800, 11, marked ? QColor(Qt::white) : AppTokens::ink(c));
        }, badge);
        letter->setAlignment(Qt::AlignCenter);
        badgeRow->addWidget(letter);
        // Keeps the badge beside the first line when the option's text wraps over several.
        line->addWidget(badge, 0, Qt::AlignTop);
        SmartContent::Props text;
        text.text = o.text;
        text.fontSize = 12.5;
        text.primaryInk = true;
        text.prose.lineHeight = 1.4;
        // The key's words stand heavier than the other options'.
        text.prose.bodyWeight = o.correct ? 700 : 500;
        line->addWidget(new SmartContent(text, ContentEnv{}, row), 1);
        // An unmarked option gets no icon, which leaves its text the full width of the row.
        if (o.correct || o.wrongPick)
            line->addWidget(new KitIconView(o.correct ? QStringLiteral("check_circle") : QStringLiteral("cancel"), 18,
                                            o.correct ? &AppTokens::success : &AppTokens::danger, row));
        col->addWidget(row);
    }
    if (!q.explanation.value_or(QString()).isEmpty()) {
        auto* ex = new RoundedBox([](const QObject* c) { return AppTokens::scaffold(c); }, [](const QObject* c) { return AppTokens::border(c); }, 10, box);
        ex->setObjectName(QStringLiteral("revisionExplanation"));
        ex->setOutlineWidth(0.5);
        auto* exCol = new QVBoxLayout(ex);
        exCol->setContentsMargins(12, 12, 12, 12);
        exCol->setSpacing(6);
        auto* heading = new KitText(QStringLiteral("EXPLANATION"), revisionType(800, 9.5, &AppTokens::muted, 0.6), ex);
        heading->setObjectName(QStringLiteral("revisionExplanationHeading"));
        exCol->addWidget(heading);
        SmartContent::Props text;
        // Can be dereferenced because the test above passes only when an explanation is present
        // and not empty.
        text.text = *q.explanation;
        text.fontSize = 12.5;
        text.primaryInk = true;
        text.prose.lineHeight = 1.5;
        exCol->addWidget(inked(new SmartContent(text, ContentEnv{}), "explanation"));
        col->addSpacing(10);
        col->addWidget(ex);
    }
    return box;
}

// Turns the current state into widgets. Loading comes before an error and an error before the
// questions, so a failed reload hides the older questions. The body is built anew on each call, so
// whatever only its widgets hold is lost; state that must last belongs in the screen's fields.
void AttemptRevisionScreen::refresh() {
    // The cast in the loop holds because the constructor puts only RevisionModeTile objects in
    // tiles_. Each count runs that mode's own filter: 10 questions with 3 answered wrongly give 3
    // for the error book and 10 for each of the others.
    for (int i = 0; i < tiles_.size(); ++i)
        static_cast<RevisionModeTile*>(tiles_[i])->show(Mode(i) == mode_, attempt_revision::count(questions_, Mode(i)));
    // Stays 0 while loading, on an error and when the mode lists nothing; only the branch that
    // builds question cards raises it.
    cards_ = 0;
    QWidget* body = nullptr;
    if (loading_) {
        QList<QWidget*> placeholders;
        for (int i = 0; i < 5; ++i) {
            auto* ph = new report_list_parts::CardFrame(nullptr, 12);
            ph->setObjectName(QStringLiteral("revisionPlaceholder"));
            auto* c = new QVBoxLayout(ph);
            c->setContentsMargins(12, 12, 12, 12);
            c->setSpacing(0);
            // A label, two stem lines and two option rows, with the gaps of a real card.
            const int heights[] = {11, 14, 14, 32, 32};
            const int gaps[] = {8, 6, 12, 6};
            // gaps[b - 1] is the space above bar b, so the first bar has none and four gaps serve
            // five bars. The bars add up to 103 and the gaps to 32, which with the margins of 12
            // above and below makes 159.
            for (int b = 0; b < 5; ++b) {
                if (b > 0) c->addSpacing(gaps[b - 1]);
                // The first bar, the label, is 60 wide and keeps to the left; the other four fill
                // the width.
                auto* bar = new SkeletonLine(heights[b], b == 0 ? 60 : SkeletonLine::kInfinite, 6, ph);
                bar->setObjectName(QStringLiteral("revisionSkeletonBar"));
                c->addWidget(bar, 0, b == 0 ? Qt::AlignLeft : Qt::Alignment());
            }
            placeholders << ph;
        }
        body = revisionList(placeholders, this);
        body->setObjectName(QStringLiteral("revisionLoading"));
    } else if (error_) {
        body = emptyState(QStringLiteral("cloud_off"), QStringLiteral("Couldn't load attempt"), *error_, true);
    } else {
        const QList<attempt_revision::Question> shown = attempt_revision::filtered(questions_, mode_);
        // The message depends on the mode because filtered drops questions only for the error
        // book. In read and review an empty list means that the reply itself held no questions.
        if (shown.isEmpty()) {
            switch (mode_) {
            case Mode::errorBook:
                body = emptyState(QStringLiteral("celebration"), QStringLiteral("No errors to revise"),
                                  QStringLiteral("You got every question on this attempt right \u2014 switch to Read mode to refresh anyway."), false);
                break;
            case Mode::read:
                body = emptyState(QStringLiteral("menu_book"), QStringLiteral("Nothing to read here"),
                                  QStringLiteral("This attempt didn't save any questions to revise."), false);
                break;
            case Mode::review:
                body = emptyState(QStringLiteral("fact_check"), QStringLiteral("Nothing to review"),
                                  QStringLiteral("This attempt has no review-eligible questions yet."), false);
                break;
            }
        } else {
            QList<QWidget*> views;
            for (int i = 0; i < shown.size(); ++i) views << card(shown[i], i + 1);
            cards_ = int(views.size());
            body = revisionList(views, this);
        }
    }
    // From the second refresh on, the new body takes the old one's place in the column, so it
    // stays at index 2.
    if (body_) {
        column_->replaceWidget(body_, body);
        // Deleted later and not at once, because this call may come from the Retry button inside
        // the old body, whose click is still being handled.
        body_->deleteLater();
    } else {
        // On the first refresh the constructor's stretch gives way to the body, which takes the
        // same stretch factor of 1 and so fills the space under the tiles.
        delete column_->takeAt(2);
        column_->insertWidget(2, body, 1);
    }
    body_ = body;
}
