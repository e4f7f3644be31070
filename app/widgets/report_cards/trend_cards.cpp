/*
 * Builds the exam trend cards, each a column with a header box and one row per exam, a row being a
 * vertical strip beside a panel of fixed height. The public card functions hand a title, a row
 * height and a content lambda to one shared builder. The topic widget reuses the same pieces but
 * keeps its exams and chosen topic, and builds its rows again when either changes. Boxes that need
 * a shade are only marked with a property; the enclosing column finds them and paints the shades
 * before its children are drawn.
 */
#include "app/widgets/report_cards/trend_cards.h"
#include "app/helpers/theme_context.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>
#include <cmath>

#include "app/helpers/app_tokens.h"
#include "app/helpers/decoration_painter.h"
#include "app/helpers/spacing.h"
#include "app/widgets/border_line.h"
#include "app/widgets/clear_layout.h"
#include "app/widgets/kit_icon.h"
#include "app/widgets/kit_text.h"
#include "app/widgets/lead_text.h"
#include "app/widgets/report_cards/dynamic_progress_bar.h"
#include "app/widgets/rounded_box.h"
#include "app/widgets/smart_asset_image.h"

namespace trend_cards {
namespace {

// Marks a box that casts the first elevation's shade (drawn by the card under it).
constexpr const char* kShadowProperty = "trendShadow";

// The fixed palette of the trend bars, the same in both themes.
const QColor kGreen = QColor::fromRgba(0xFF4CAF50);
const QColor kOrange = QColor::fromRgba(0xFFFF9800);
const QColor kRed = QColor::fromRgba(0xFFF44336);
const QColor kBlue = QColor::fromRgba(0xFF2196F3);
const QColor kPurple = QColor::fromRgba(0xFF9C27B0);

KitText* label(const QString& text, std::function<TextStyle(const QObject*)> style, QWidget* parent) {
    auto* t = new KitText(text, std::move(style), parent);
    t->setSingleLine();
    return t;
}

// Derives a style function from a token style by replacing its weight and colour. The lambda keeps
// the base function and the colour role, not their results, so both are evaluated for the asking
// object at each call; a colour resolved here would be frozen at creation.
std::function<TextStyle(const QObject*)> style(TextStyle (*base)(const QObject*), int weight, ColorRole color) {
    return [base, weight, color](const QObject* c) {
        TextStyle s = base(c);
        s.font.setWeight(QFont::Weight(weight));
        return s.withColor(color(c));
    };
}

// "Exam 3" reading upwards on a blue strip, darker at the top.
class ExamStrip : public QWidget {
public:
    // Positions count from 0 and the text from 1, so position 2 reads "Exam 3".
    ExamStrip(int position, int height, QWidget* parent) : QWidget(parent), text_(QStringLiteral("Exam %1").arg(position + 1)) {
        setFixedSize(32, height);
        setAccessibleName(text_);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        QLinearGradient g(0, 0, 0, height());
        g.setColorAt(0, QColor::fromRgba(0xFF0D47A1));
        g.setColorAt(1, QColor::fromRgba(0xFF42A5F5));
        QPainterPath path;
        const QRectF r(rect());
        // Runs counter-clockwise from the top right. Only the left corners are rounded, each by a
        // quarter of a 24 wide circle, which makes a radius of 12; the right edge stays straight
        // to meet the panel. Qt measures arc angles from three o'clock with positive sweeps going
        // counter-clockwise, so 90 plus 90 leads from the top of the circle to its left.
        path.moveTo(r.right(), r.top());
        path.lineTo(r.left() + 12, r.top());
        path.arcTo(QRectF(r.left(), r.top(), 24, 24), 90, 90);
        path.lineTo(r.left(), r.bottom() - 12);
        path.arcTo(QRectF(r.left(), r.bottom() - 24, 24, 24), 180, 90);
        path.lineTo(r.right(), r.bottom());
        path.closeSubpath();
        p.fillPath(path, g);
        // The origin has to move to the centre before the turn, so that the text rotates about the
        // middle of the strip. After the turn the long side lies along the x axis, which is why
        // the text rectangle below swaps width and height: a strip of 32 by 96 gets a rectangle of
        // 96 by 32 centred on the origin.
        p.translate(width() / 2.0, height() / 2.0);
        p.rotate(-90);
        QFont f = AppTokens::caption(this).font;
        f.setWeight(QFont::DemiBold);
        f.setLetterSpacing(QFont::AbsoluteSpacing, 0.3);
        p.setFont(f);
        p.setPen(Qt::white);
        p.drawText(QRectF(-height() / 2.0, -width() / 2.0, height(), width()), Qt::AlignCenter, text_);
    }

private:
    QString text_;
};

}  // namespace

// A shipped picture, `side` square: the header badge, the tiles' trend arrows and clocks, the
// spotlight bullet.
static QWidget* picture(const QString& assetPath, int side, QWidget* parent) {
    SmartAssetImage::Props props;
    props.assetPath = assetPath;
    props.width = side;
    props.height = side;
    props.fit = BoxFit::contain;
    auto* image = new SmartAssetImage(props, parent);
    image->setObjectName(QStringLiteral("trendPicture"));
    image->setAccessibleName(assetPath);
    return image;
}

// The title of a header box: bold, set a touch tighter than the body.
static KitText::StyleFor headerTitleStyle() {
    return [](const QObject* c) {
        TextStyle s = AppTokens::titleSm(c).withColor(AppTokens::ink(c));
        s.font.setWeight(QFont::Bold);
        s.font.setLetterSpacing(QFont::AbsoluteSpacing, -0.1);
        return s;
    };
}

// Marks `box` for the shade its card paints under it (see paintShadowsUnder).
static void castShadow(QWidget* box) { box->setProperty(kShadowProperty, true); }

// The first elevation's shade under every marked box inside `host`, painted by `host` before its
// children so the shade spills past the boxes into the gaps around them.
static void paintShadowsUnder(QWidget* host, QPainter& painter) {
    const QList<BoxShadow> shadows = AppTokens::shadow1(host);
    if (shadows.isEmpty()) return;
    // `findChildren` searches at every depth, which is needed because the panels sit inside the
    // rows and are not direct children. For the same reason, a host placed inside another would
    // have its boxes shaded by both.
    for (QWidget* w : host->findChildren<QWidget*>()) {
        // `isVisibleTo` asks whether the box would show once the host does, so a hidden box leaves
        // no shade behind.
        if (!w->property(kShadowProperty).toBool() || !w->isVisibleTo(host)) continue;
        // The box's position is converted to the host's coordinates, as its own `pos()` is
        // relative to its direct parent. The radius 12 matches the corners of the marked boxes;
        // change them together, or the shade shows a different outline.
        DecorationPainter::paintShadows(painter, QRectF(QPointF(w->mapTo(host, QPoint(0, 0))), QSizeF(w->size())), 12, shadows);
    }
}

namespace {

// The column of a card: it lays the first elevation's shade under its header box and exam
// panels, whose own rectangles could not hold the shade that spills below and beside them.
class ShadowHost : public QWidget {
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        paintShadowsUnder(this, p);
    }
};

// An exam's panel: surface fill and outline, rounded on its right only, where it meets no strip.
class ExamPanel : public QWidget {
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const QRectF r = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
        const double radius = 12;
        QPainterPath path;
        // Runs clockwise from the top left; the negative sweeps turn clockwise too and round the
        // two right corners. Closing the path adds the straight left edge, so the outline is also
        // drawn where the panel meets the strip.
        path.moveTo(r.left(), r.top());
        path.lineTo(r.right() - radius, r.top());
        path.arcTo(QRectF(r.right() - 2 * radius, r.top(), 2 * radius, 2 * radius), 90, -90);
        path.lineTo(r.right(), r.bottom() - radius);
        path.arcTo(QRectF(r.right() - 2 * radius, r.bottom() - 2 * radius, 2 * radius, 2 * radius), 0, -90);
        path.lineTo(r.left(), r.bottom());
        path.closeSubpath();
        p.fillPath(path, AppTokens::surface(this));
        p.strokePath(path, QPen(AppTokens::border(this), 1));
    }
};

// The card's header box: a badge picture and the title.
RoundedBox* headerBox(const QString& title, QWidget* parent, QVBoxLayout** column = nullptr) {
    auto* box = new RoundedBox(&AppTokens::surface, &AppTokens::border, 12, parent);
    box->setObjectName(QStringLiteral("trendHeader"));
    castShadow(box);
    auto* col = new QVBoxLayout(box);
    col->setContentsMargins(Space::s16, Space::s12, Space::s16, Space::s12);
    col->setSpacing(Space::s4);
    auto* row = new QHBoxLayout;
    row->setSpacing(Space::s8);
    row->addWidget(picture(QStringLiteral("assets/image/badge.svg"), 20, box));
    auto* t = new KitText(title, headerTitleStyle(), box);
    t->setSingleLine();
    t->setObjectName(QStringLiteral("trendTitle"));
    row->addWidget(t, 1);
    col->addLayout(row);
    if (column) *column = col;
    return box;
}

// One exam: the strip and a panel holding `content`, or "Not Attempted".
QWidget* examRow(int position, int height, bool attempted, QWidget* content, QWidget* parent) {
    auto* row = new QWidget(parent);
    row->setObjectName(QStringLiteral("trendRow"));
    auto* h = new QHBoxLayout(row);
    h->setContentsMargins(0, 0, 0, 0);
    // Strip and panel must touch to read as one block, so there is no spacing here and both get
    // the same fixed height.
    h->setSpacing(0);
    h->addWidget(new ExamStrip(position, height, row), 0, Qt::AlignTop);
    auto* panel = new ExamPanel(row);
    panel->setObjectName(QStringLiteral("trendPanel"));
    castShadow(panel);
    panel->setFixedHeight(height);
    auto* col = new QVBoxLayout(panel);
    col->setContentsMargins(Space::s12, 0, Space::s12, 0);
    // The row takes over `content` on both paths: it is either moved into the panel, which then
    // owns it, or deleted, and deleting null does nothing. The caller must not use the pointer
    // afterwards unless the exam was attempted. Null content leads to the "Not Attempted" text
    // even when `attempted` is true.
    if (attempted && content) {
        content->setParent(panel);
        col->addWidget(content, 0, Qt::AlignVCenter);
    } else {
        delete content;
        auto* none = label(QStringLiteral("Not Attempted"), style(&AppTokens::caption, 500, &AppTokens::muted), panel);
        none->setObjectName(QStringLiteral("notAttempted"));
        none->setAlignment(Qt::AlignCenter);
        col->addWidget(none);
    }
    h->addWidget(panel, 1);
    return row;
}

// A header box and one row per exam built by `content` (null: nothing to show when attempted).
QWidget* card(const QString& title, const QList<TrendAnalysisModel>& exams, int height,
              const std::function<QWidget*(const TrendAnalysisModel&)>& content, QWidget* parent) {
    auto* c = new ShadowHost(parent);
    c->setObjectName(QStringLiteral("trendCard"));
    c->setAccessibleName(title);
    auto* col = new QVBoxLayout(c);
    col->setContentsMargins(Space::s20, Space::s20, Space::s20, 0);
    col->setSpacing(Space::s16);
    col->addWidget(headerBox(title, c));
    for (int i = 0; i < exams.size(); ++i) {
        // A missing flag counts as not attempted. The content builder is called for attempted
        // exams only, so it need not check the flag itself.
        const bool attempted = exams[i].isAttempt.value_or(false);
        // The index in the list becomes the exam's number, so an exam that was not attempted still
        // takes up its number and the later ones do not move up.
        col->addWidget(examRow(i, height, attempted, attempted ? content(exams[i]) : nullptr, c));
    }
    return c;
}

// A bar with a centred total line under it.
QWidget* barWithTotal(QList<ProgressItem> items, const QString& caption, const QString& value) {
    // Made without a parent, as `examRow` moves the finished widget into its panel. Until then the
    // caller holds it; everything inside already belongs to it.
    auto* w = new QWidget;
    auto* col = new QVBoxLayout(w);
    col->setContentsMargins(0, Space::s4, 0, 0);
    col->setSpacing(Space::s8);
    col->addWidget(new DynamicProgressBar(std::move(items), w));
    auto* line = new QHBoxLayout;
    // Together with the stretch after the value, this centres caption and value as one group.
    line->addStretch(1);
    line->addWidget(label(caption, style(&AppTokens::body, 400, &AppTokens::muted), w));
    auto* v = label(value, style(&AppTokens::body, 700, &AppTokens::ink), w);
    v->setObjectName(QStringLiteral("trendTotal"));
    line->addWidget(v);
    line->addStretch(1);
    col->addLayout(line);
    return w;
}

QWidget* figureTile(const QString& title, const QString& value, const QString& icon, QWidget* parent) {
    auto* tile = new RoundedBox(&AppTokens::surface2, &AppTokens::border, 8, parent);
    tile->setObjectName(QStringLiteral("figureTile"));
    // The tile is announced as a whole, in the form "Total Time: 45", so the figure is not heard
    // without its meaning.
    tile->setAccessibleName(title + QStringLiteral(": ") + value);
    tile->setFixedHeight(60);
    auto* h = new QHBoxLayout(tile);
    h->setContentsMargins(Space::s8, Space::s8, Space::s8, Space::s8);
    h->setSpacing(Space::s4);
    h->addWidget(picture(icon, 32, tile));
    auto* texts = new QVBoxLayout;
    texts->setSpacing(Space::s2);
    auto* v = label(value, style(&AppTokens::titleSm, 700, &AppTokens::ink), tile);
    v->setObjectName(QStringLiteral("figureValue"));
    texts->addWidget(v);
    auto* name = label(title, [](const QObject* c) {
        TextStyle s = AppTokens::overline(c).withColor(AppTokens::muted(c));
        // The base size of 8 follows the text scale and is rounded to whole pixels: a scale of 1.3
        // gives 10.4 and so 10. The lower bound of 1 is there because QFont does not accept a
        // pixel size of 0.
        s.font.setPixelSize(std::max(1, int(std::lround(8 * theme_context::textScale(c)))));
        return s;
    }, tile);
    name->setObjectName(QStringLiteral("figureTitle"));
    texts->addWidget(name);
    h->addLayout(texts, 1);
    return tile;
}

QWidget* tilePair(QWidget* a, QWidget* b, int margin) {
    auto* w = new QWidget;
    // The tiles arrive without a parent and belong to the pair from here on.
    a->setParent(w);
    b->setParent(w);
    auto* h = new QHBoxLayout(w);
    // `margin` is meant from the panel's edge. The panel's own layout already insets its content
    // by `Space::s12`, so only the difference is added here: a margin of `Space::s12` adds
    // nothing. If the inset in `examRow` changes, this has to change with it.
    h->setContentsMargins(margin - Space::s12, 0, margin - Space::s12, 0);
    h->setSpacing(Space::s16);
    h->addWidget(a, 1);
    h->addWidget(b, 1);
    return w;
}

// A template because the strong and the weak topics come as two different types. An entry needs
// only the optional fields `topicName`, `correctAnswers` and `totalQuestions`. An empty list
// leaves just the headings and the line under them.
template <typename Entry>
QWidget* spotlight(const QList<Entry>& entries, const QColor& color) {
    auto* w = new QWidget;
    auto* col = new QVBoxLayout(w);
    col->setContentsMargins(0, Space::s8, 0, Space::s8);
    col->setSpacing(Space::s4);
    auto* head = new QHBoxLayout;
    auto* topicHead = label(QStringLiteral("Topic"), style(&AppTokens::overline, 700, &AppTokens::muted), w);
    auto* accuracyHead = label(QStringLiteral("Accuracy"), style(&AppTokens::overline, 700, &AppTokens::muted), w);
    topicHead->setObjectName(QStringLiteral("spotlightHead"));
    accuracyHead->setObjectName(QStringLiteral("spotlightHead"));
    head->addWidget(topicHead, 1);
    head->addWidget(accuracyHead);
    col->addLayout(head);
    col->addWidget(new BorderLine(w));
    for (const Entry& e : entries) {
        auto* line = new QHBoxLayout;
        line->setSpacing(Space::s4);
        line->addWidget(picture(QStringLiteral("assets/image/bullet_icon.svg"), 14, w));
        // The topic takes the spare width, as its heading does above, which keeps the accuracy
        // figures at the right edge under theirs.
        line->addWidget(label(e.topicName.value_or(QString()), style(&AppTokens::caption, 500, &AppTokens::ink), w), 1);
        auto* accuracy = label(spotlightAccuracy(e.correctAnswers, e.totalQuestions), [color](const QObject* c) {
            TextStyle s = AppTokens::caption(c).withColor(color);
            s.font.setWeight(QFont::Bold);
            return s;
        }, w);
        accuracy->setObjectName(QStringLiteral("spotlightAccuracy"));
        line->addWidget(accuracy);
        col->addLayout(line);
    }
    // Spare height collects below the last entry instead of spreading the lines apart.
    col->addStretch(1);
    return w;
}

}  // namespace

// Gives a percentage with two decimals: 2 of 3 becomes "66.67%". Both counts are converted to
// double first, as an integer division would cut 2 / 3 down to 0. A missing count or a total of 0
// gives a dash, whereas 0 correct answers out of 3 are a real result and give "0.00%".
QString spotlightAccuracy(std::optional<qint64> correct, std::optional<qint64> total) {
    if (!correct || !total || *total == 0) return QStringLiteral("—");
    return QString::number(double(*correct) / double(*total) * 100.0, 'f', 2) + QLatin1Char('%');
}

// Reads the 2025 prediction, or the 2024 one when the first is missing or empty, and splits it at
// the hyphen. "120 - 180" gives 120 and 180 after trimming; a single "150" serves as both ends.
// Pieces after the second are ignored. With no prediction at all both ends are empty strings, so
// callers have to cope with an empty `low`.
RankRange rankRange(const TrendAnalysisModel& exam) {
    QString text = exam.predictedRank2025.value_or(QString());
    if (text.isEmpty()) text = exam.predictedRank2024.value_or(QString());
    const QStringList pieces = text.split(QLatin1Char('-'));
    const QString low = pieces.value(0).trimmed();
    return {low, pieces.size() >= 2 ? pieces.at(1).trimmed() : low};
}

// The mark is a JSON value that may be absent or not a number; both count as 0. Integers are read
// directly, because a detour through double loses digits beyond 2^53. Fractions are cut towards
// zero, so 71.9 gives 71 and -2.5 gives -2. The finiteness test comes before the cast, since
// converting NaN or infinity to an integer is undefined.
qint64 wholeMarks(const TrendAnalysisModel& exam) {
    if (!exam.mymark || !exam.mymark->is_number()) return 0;
    if (exam.mymark->is_number_integer()) return exam.mymark->get<qint64>();
    const double v = exam.mymark->get<double>();
    return std::isfinite(v) ? qint64(std::trunc(v)) : 0;
}

// The total under the bar is the exam's own guessed count, not the sum of the two segments.
QWidget* guess(const QList<TrendAnalysisModel>& exams, QWidget* parent) {
    return card(QStringLiteral("Guess Analytics"), exams, 96, [](const TrendAnalysisModel& e) {
        return barWithTotal({{QStringLiteral("Correct"), e.correctGuessCount.value_or(0), kGreen},
                             {QStringLiteral("Incorrect"), e.wrongGuessCount.value_or(0), kRed}},
                            QStringLiteral("Guessed Answers "), QString::number(e.guessedAnswersCount.value_or(0)));
    }, parent);
}

QWidget* answerEvolve(const QList<TrendAnalysisModel>& exams, QWidget* parent) {
    return card(QStringLiteral("Answer Evolve"), exams, 96, [](const TrendAnalysisModel& e) {
        return tilePair(figureTile(QStringLiteral("Correct to Incorrect"), QString::number(e.correctIncorrect.value_or(0)), QStringLiteral("assets/image/up_trend.svg"), nullptr),
                        figureTile(QStringLiteral("Incorrect to Correct"), QString::number(e.incorrectCorrect.value_or(0)), QStringLiteral("assets/image/down_trend.svg"), nullptr),
                        Space::s16);
    }, parent);
}

// Both times are already text and are shown unchanged; a missing one leaves the figure empty.
QWidget* time(const QList<TrendAnalysisModel>& exams, QWidget* parent) {
    return card(QStringLiteral("Time Analysis"), exams, 96, [](const TrendAnalysisModel& e) {
        return tilePair(figureTile(QStringLiteral("Total Time"), e.time.value_or(QString()), QStringLiteral("assets/image/clock.svg"), nullptr),
                        figureTile(QStringLiteral("Average time per Q"), e.timeOnQuestion.value_or(QString()), QStringLiteral("assets/image/av_time.svg"), nullptr),
                        Space::s12);
    }, parent);
}

// A missing topic list is treated as an empty one, so the panel of an attempted exam then shows
// the headings alone.
QWidget* strength(const QList<TrendAnalysisModel>& exams, QWidget* parent) {
    return card(QStringLiteral("Strength Spotlight"), exams, 124, [](const TrendAnalysisModel& e) {
        return spotlight(e.topThreeCorrect.value_or(QList<TopThreeCorrect>()), kGreen);
    }, parent);
}

QWidget* weakness(const QList<TrendAnalysisModel>& exams, QWidget* parent) {
    return card(QStringLiteral("Weakness Spotlight"), exams, 124, [](const TrendAnalysisModel& e) {
        return spotlight(e.lastThreeIncorrect.value_or(QList<LastThreeIncorrect>()), kRed);
    }, parent);
}

// `progress` turns the lower rank, passed as text, into the filled fraction of the bar; without a
// function the fraction is 0. The rows come from the shared builder, and the disclaimer is
// appended to the finished card, which puts it below the last exam.
QWidget* predictiveRanking(const QList<TrendAnalysisModel>& exams, std::function<double(const QString&)> progress, QWidget* parent) {
    QWidget* c = card(QStringLiteral("Predictive NEET SS Ranking"), exams, 88, [progress](const TrendAnalysisModel& e) {
        const RankRange range = rankRange(e);
        auto* w = new QWidget;
        auto* col = new QVBoxLayout(w);
        col->setContentsMargins(0, 0, 0, 0);
        col->setSpacing(Space::s8);
        col->addWidget(label(QStringLiteral("As per NEET SS '25"), style(&AppTokens::caption, 600, &AppTokens::ink), w));
        const double fill = progress ? progress(range.low) : 0.0;
        auto* track = new RoundedBox(&AppTokens::surface3, {}, 4, w);
        track->setFixedHeight(8);
        auto* trackRow = new QHBoxLayout(track);
        trackRow->setContentsMargins(0, 0, 0, 0);
        trackRow->setSpacing(0);
        auto* bar = new RoundedBox(kit_color::fixed(kOrange), {}, 4, track);
        bar->setObjectName(QStringLiteral("rankFill"));
        // Keeps the fraction as `progress` returned it; only the drawn width below is clamped.
        bar->setProperty("fill", fill);
        // Layout stretches are whole numbers, so the track is divided into thousandths: 0.347
        // gives the bar 347 and the rest 653. The clamp keeps both stretches from becoming
        // negative when the fraction lies outside 0 … 1.
        const int permille = int(std::lround(std::clamp(fill, 0.0, 1.0) * 1000));
        trackRow->addWidget(bar, permille);
        trackRow->addStretch(1000 - permille);
        col->addWidget(track);
        auto* ends = new QHBoxLayout;
        auto* low = label(range.low, style(&AppTokens::body, 700, &AppTokens::ink), w);
        low->setObjectName(QStringLiteral("rankLow"));
        auto* high = label(range.high, style(&AppTokens::body, 700, &AppTokens::ink), w);
        high->setObjectName(QStringLiteral("rankHigh"));
        ends->addWidget(low);
        ends->addStretch(1);
        ends->addWidget(high);
        col->addLayout(ends);
        return w;
    }, parent);
    auto* box = new RoundedBox(&AppTokens::surface, &AppTokens::border, 12, c);
    box->setObjectName(QStringLiteral("trendDisclaimer"));
    // The mark works here because the box is a child of the card's column, which looks for marked
    // boxes each time it paints.
    castShadow(box);
    auto* boxCol = new QVBoxLayout(box);
    boxCol->setContentsMargins(Space::s16, Space::s16, Space::s16, Space::s16);
    boxCol->addWidget(new LeadText(QStringLiteral("Disclaimer: "),
                                   QStringLiteral("The NEET SS surgical Group Rank Predictor offers an estimated rank based on past data, with a "
                                                  "possible variation of + 100-200 ranks. it is intended for guidance and may not represent the "
                                                  "exact final rank."),
                                   [](const QObject* c) { return AppTokens::caption(c).withColor(AppTokens::muted(c)); }, box));
    // The cast is unchecked and relies on `card` giving its column a QVBoxLayout; another layout
    // type there would break this line.
    static_cast<QVBoxLayout*>(c->layout())->addWidget(box);
    return c;
}

// The mark passes through `wholeMarks`, so an absent or non-numeric one appears as 0, like the
// other missing figures.
QWidget* marks(const QList<TrendAnalysisModel>& exams, QWidget* parent) {
    return card(QStringLiteral("Marks Analysis"), exams, 130, [](const TrendAnalysisModel& e) {
        auto* w = new QWidget;
        auto* col = new QVBoxLayout(w);
        col->setContentsMargins(0, Space::s12, 0, 0);
        col->setSpacing(Space::s8);
        col->addWidget(new DynamicProgressBar({{QStringLiteral("Rank"), e.userRank.value_or(0), kBlue},
                                               {QStringLiteral("Marks"), wholeMarks(e), kPurple}}, w));
        col->addWidget(new DynamicProgressBar({{QStringLiteral("Correct"), e.correctAnswers.value_or(0), kGreen},
                                               {QStringLiteral("Skipped"), e.skippedAnswers.value_or(0), kOrange},
                                               {QStringLiteral("Incorrect"), e.incorrectAnswers.value_or(0), kRed}}, w));
        return w;
    }, parent);
}

}  // namespace trend_cards

TopicWiseTrendWidget::TopicWiseTrendWidget(QList<TrendAnalysisModel> exams, QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("topicWiseTrend"));
    setAccessibleName(QStringLiteral("Topicwise Insights"));
    auto* col = new QVBoxLayout(this);
    col->setContentsMargins(Space::s20, Space::s20, Space::s20, 0);
    col->setSpacing(Space::s16);
    auto* header = new RoundedBox(&AppTokens::surface, &AppTokens::border, 12, this);
    header->setObjectName(QStringLiteral("trendHeader"));
    // This widget is no `ShadowHost`, so its own `paintEvent` has to paint the shades for this box
    // and for the panels of the rows.
    trend_cards::castShadow(header);
    auto* hcol = new QVBoxLayout(header);
    hcol->setContentsMargins(Space::s16, Space::s12, Space::s16, Space::s12);
    hcol->setSpacing(Space::s4);
    auto* title = new QHBoxLayout;
    title->setSpacing(Space::s8);
    title->addWidget(trend_cards::picture(QStringLiteral("assets/image/badge.svg"), 20, header));
    auto* t = new KitText(QStringLiteral("Topicwise Insights"), trend_cards::headerTitleStyle(), header);
    t->setObjectName(QStringLiteral("trendTitle"));
    title->addWidget(t, 1);
    hcol->addLayout(title);
    hcol->addSpacing(Space::s8);
    auto* chooseLabel = new KitText(QStringLiteral("Choose Topic"), [](const QObject* c) { return AppTokens::overline(c).withColor(AppTokens::ink(c)); }, header);
    chooseLabel->setObjectName(QStringLiteral("chooseTopicLabel"));
    hcol->addWidget(chooseLabel);
    chooser_ = new QComboBox(header);
    chooser_->setObjectName(QStringLiteral("topicChooser"));
    chooser_->setAccessibleName(QStringLiteral("Choose Topic"));
    // The chooser sits in the header box on the soft fill, with the tighter corners of a field in a card.
    chooser_->setProperty("fill", QStringLiteral("soft"));
    hcol->addWidget(chooser_);
    col->addWidget(header);
    rows_ = new QVBoxLayout;
    rows_->setSpacing(Space::s16);
    col->addLayout(rows_);
    // `textActivated` is emitted only when the user picks an entry, not when code changes the
    // index, so the `setCurrentIndex` call in `choose` does not trigger a second round.
    connect(chooser_, &QComboBox::textActivated, this, &TopicWiseTrendWidget::choose);
    // Has to come last: it fills the chooser and the rows, which must both exist by then.
    setExams(std::move(exams));
}

void TopicWiseTrendWidget::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    trend_cards::paintShadowsUnder(this, p);
}

void TopicWiseTrendWidget::setExams(QList<TrendAnalysisModel> exams) {
    exams_ = std::move(exams);
    // The chooser offers the topics of the first exam; later exams are only searched for the
    // chosen one.
    const QList<TopicWiseReport> first = exams_.isEmpty() ? QList<TopicWiseReport>() : exams_.first().topicWiseReport.value_or(QList<TopicWiseReport>());
    // Clearing and refilling the chooser moves its current index; the blocker silences its signals
    // until this method returns.
    QSignalBlocker block(chooser_);
    chooser_->clear();
    for (const TopicWiseReport& t : first) chooser_->addItem(t.topicName.value_or(QString()));
    // The first topic is chosen at the start; a chosen topic stays chosen across lists.
    if (selected_.isEmpty() && !first.isEmpty()) selected_ = first.first().topicName.value_or(QString());
    // `findText` gives -1 for a topic that the new list lacks. The chooser then shows no
    // selection, while `selected_` keeps the topic and the rows are still built for it.
    chooser_->setCurrentIndex(chooser_->findText(selected_));
    rebuild();
}

void TopicWiseTrendWidget::choose(const QString& topic) {
    selected_ = topic;
    // After a pick by the user the index is usually in place already; if two entries share a name,
    // this moves the chooser to the first of them.
    chooser_->setCurrentIndex(chooser_->findText(topic));
    rebuild();
}

void TopicWiseTrendWidget::rebuild() {
    clearLayout(rows_);
    // Checked after the old rows are removed, so an empty selection leaves just the header box.
    if (selected_.isEmpty()) return;
    for (int i = 0; i < exams_.size(); ++i) {
        const TrendAnalysisModel& e = exams_[i];
        const bool attempted = e.isAttempt.value_or(false);
        QWidget* content = nullptr;
        if (attempted) {
            const QList<TopicWiseReport> topics = e.topicWiseReport.value_or(QList<TopicWiseReport>());
            // Topics are matched by name because their position may differ from exam to exam; the
            // first match wins. A topic without a name compares as empty and cannot match, as
            // `selected_` is not empty at this point.
            const auto it = std::find_if(topics.begin(), topics.end(), [this](const TopicWiseReport& t) { return t.topicName.value_or(QString()) == selected_; });
            // An attempted exam that lacks the topic gets a message as its content. Leaving
            // `content` null would make `examRow` show "Not Attempted" instead.
            if (it == topics.end()) {
                auto* none = new KitText(QStringLiteral("No Data Avalible "), [](const QObject* c) { return AppTokens::caption(c); });
                none->setObjectName(QStringLiteral("noTopicData"));
                none->setAlignment(Qt::AlignCenter);
                content = none;
            } else {
                content = trend_cards::barWithTotal({{QStringLiteral("Correct"), it->correctAnswers.value_or(0), trend_cards::kGreen},
                                                     {QStringLiteral("Skipped"), it->skippedAnswers.value_or(0), trend_cards::kOrange},
                                                     {QStringLiteral("Incorrect"), it->incorrectAnswers.value_or(0), trend_cards::kRed}},
                                                    QStringLiteral("Total Questions  "), QString::number(it->totalQuestions.value_or(0)));
            }
        }
        rows_->addWidget(trend_cards::examRow(i, 96, attempted, content, this));
    }
}
