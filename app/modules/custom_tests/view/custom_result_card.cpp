/*
 * Draws a result card whose header folds and unfolds the figures below it. The constructor builds
 * the two parts as separate widgets, so that toggle() can hide the body in one step while the
 * header stays in place. The marks and percentage labels are kept as members, so the text getters
 * report what is on screen. The card paints its own rounded background and the children lie on top
 * of it.
 */
#include "app/modules/custom_tests/view/custom_result_card.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>

#include "app/helpers/spacing.h"
#include "app/modules/custom_tests/view/custom_view_parts.h"
#include "app/widgets/border_line.h"
#include "app/widgets/kit_icon.h"
#include "app/widgets/kit_text.h"
#include "app/widgets/sheet_parts.h"
#include "app/widgets/smart_asset_image.h"

namespace {

// The header is one button: Tab reaches it and Enter folds the card like a click.
class ResultCardHeader : public Tappable {
public:
    // The callback is called without a test, so it must not be empty; the card passes its own
    // toggle().
    ResultCardHeader(std::function<void()> onTap, QWidget* parent) : Tappable(parent), onTap_(std::move(onTap)) {}

protected:
    void tap() override { onTap_(); }
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        paintFocusRing(p, QRectF(rect()).adjusted(2, 2, -2, -2), 12);
    }
    // The height comes from the layout the card installs after construction, so the button grows
    // with the title and attempt line inside it. Before a layout exists the hint is an invalid
    // size, which Qt reads as no preference.
    QSize sizeHint() const override { return layout() ? layout()->sizeHint() : QSize(); }

private:
    std::function<void()> onTap_;
};

QWidget* resultPicture(const QString& asset, const QString& fallback, int side, QWidget* parent) {
    SmartAssetImage::Props props;
    props.assetPath = asset;
    props.width = side;
    props.height = side;
    // Builds a badge of the same side in place of a picture that can't be shown, so the row keeps
    // its measure. The captures are copies because the builder may run after this function has
    // returned. Its two inner sizes follow the side: for 40 they come to 22.4 and 10.
    props.errorBuilder = [fallback, side](QWidget* context, const QString&) -> QWidget* {
        return new sheet_parts::IconBadge(fallback, [](const QObject* c) { return AppTokens::accent(c); },
                                          [](const QObject* c) { return AppTokens::accentSoft(c); }, side, side * 0.56, side / 4.0, context);
    };
    return new SmartAssetImage(props, parent);
}

// One figure: its picture, the caption above the value.
KitText* resultFigure(QVBoxLayout* into, const QString& asset, const QString& fallback, const QString& caption, const QString& value,
                      QWidget* parent) {
    auto* row = new QWidget(parent);
    // Joins caption and value into one name, so the figure can be read out as a whole, such as "My
    // Marks 12". The returned label is the value's, which lets the caller name it and read it
    // back.
    row->setAccessibleName(caption + QLatin1Char(' ') + value);
    auto* line = new QHBoxLayout(row);
    line->setContentsMargins(0, 0, 0, 0);
    line->setSpacing(Space::s12);
    line->addWidget(resultPicture(asset, fallback, 40, row));
    auto* texts = new QVBoxLayout;
    texts->setSpacing(Space::s2);
    texts->addWidget(custom_view_parts::text(caption, custom_view_parts::captionRole(), row));
    auto* shown = custom_view_parts::text(value, custom_view_parts::boldRole(16), row);
    shown->setAccessibleName(value);
    texts->addWidget(shown);
    line->addLayout(texts, 1);
    into->addWidget(row);
    return shown;
}

}  // namespace

// Copies the texts into labels and doesn't keep the struct, so a different result needs a new
// card. The card is left unfolded, with "expand_less" on the chevron: the same picture toggle()
// draws when expanded_ is true.
CustomResultCard::CustomResultCard(const Texts& texts, QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("CustomResultCard"));
    auto* col = new QVBoxLayout(this);
    col->setContentsMargins(Space::s16, Space::s12, Space::s16, Space::s12);
    col->setSpacing(Space::s12);
    header_ = new ResultCardHeader([this] { toggle(); }, this);
    header_->setObjectName(QStringLiteral("CustomResultHeader"));
    header_->setAccessibleName(texts.title);
    auto* top = new QHBoxLayout(header_);
    top->setContentsMargins(0, 0, 0, 0);
    top->setSpacing(Space::s12);
    top->addWidget(resultPicture(QStringLiteral("assets/image/award.svg"), QStringLiteral("workspace_premium"), 40, header_), 0, Qt::AlignTop);
    auto* heading = new QVBoxLayout;
    heading->setSpacing(Space::s2);
    heading->addWidget(custom_view_parts::text(texts.title, custom_view_parts::titleRole(), header_));
    heading->addWidget(custom_view_parts::text(texts.attemptLine, custom_view_parts::captionRole(), header_));
    top->addLayout(heading, 1);
    chevron_ = new KitIconView(QStringLiteral("expand_less"), 22, &AppTokens::muted, header_);
    top->addWidget(chevron_, 0, Qt::AlignVCenter);
    col->addWidget(header_);

    // Holds the rules and both figures, so that hiding this one widget folds them together.
    body_ = new QWidget(this);
    auto* figures = new QVBoxLayout(body_);
    figures->setContentsMargins(0, 0, 0, 0);
    figures->setSpacing(Space::s12);
    figures->addWidget(new BorderLine(body_));
    marks_ = resultFigure(figures, QStringLiteral("assets/image/myMark.png"), QStringLiteral("grade"), QStringLiteral("My Marks"), texts.marks, body_);
    marks_->setObjectName(QStringLiteral("CustomReportMarks"));
    figures->addWidget(new BorderLine(body_));
    percentage_ = resultFigure(figures, QStringLiteral("assets/image/myPercantage.png"), QStringLiteral("percent"), QStringLiteral("My Percentage"),
                               texts.percentage, body_);
    percentage_->setObjectName(QStringLiteral("CustomReportPercentage"));
    col->addWidget(body_);
}

QString CustomResultCard::marksText() const { return marks_->text(); }
QString CustomResultCard::percentageText() const { return percentage_->text(); }

// Flips the flag first and sets body and chevron from it, which keeps the two in step. A hidden
// widget takes no room in a Qt layout, so the column closes up to the header.
void CustomResultCard::toggle() {
    expanded_ = !expanded_;
    body_->setVisible(expanded_);
    chevron_->setName(expanded_ ? QStringLiteral("expand_less") : QStringLiteral("expand_more"));
}

void CustomResultCard::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(AppTokens::border(this), 1));
    p.setBrush(AppTokens::surface(this));
    // The half-pixel inset puts the middle of the 1 px line on pixel centres, so the border is
    // crisp and its outer half isn't cut off at the widget's edge.
    p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 16, 16);
}
