#include "app/modules/dashboard/view/text_scale_settings_sheet.h"

#include <QCoreApplication>
#include <QHBoxLayout>
#include <QPainter>
#include <QSlider>
#include <QStyle>
#include <QStyleOptionSlider>
#include <QVBoxLayout>
#include <cmath>

#include "app/core/app_scope.h"
#include "app/helpers/app_tokens.h"
#include "app/helpers/decoration_painter.h"
#include "app/helpers/haptics.h"
#include "app/helpers/spacing.h"
#include "app/helpers/theme_context.h"
#include "app/services/engagement/app_text_scale_pref.h"
#include "app/shell/app_style.h"
#include "app/widgets/chip_flow_layout.h"
#include "app/widgets/fit_scroll_column.h"
#include "app/widgets/kit_host.h"
#include "app/widgets/kit_icon.h"
#include "app/widgets/kit_text.h"
#include "app/widgets/sheet_parts.h"

using sheet_parts::CtaButton;

namespace {
namespace text_scale_sheet_detail {

KitText* overline(const QString& text, QWidget* parent) {
    return sheet_parts::text(text, [](const QObject* c) { return AppTokens::overline(c).withColor(AppTokens::muted(c)); }, parent);
}

// The preview: a surface2 card with an overline, a bold line and a body paragraph.
class PreviewCard : public QWidget {
public:
    explicit PreviewCard(QWidget* parent) : QWidget(parent) {
        setObjectName(QStringLiteral("textScalePreview"));
        setAccessibleName(QStringLiteral("Preview"));
        auto* col = new QVBoxLayout(this);
        col->setContentsMargins(Space::s16, Space::s16, Space::s16, Space::s16);
        col->setSpacing(Space::s8);
        col->addWidget(overline(QStringLiteral("Preview"), this));
        auto* bold = sheet_parts::text(QStringLiteral("The quick brown fox jumps over the lazy dog."),
                                       [](const QObject* c) { return sheet_parts::weighted(AppTokens::bodyLg(c), 700); }, this);
        col->addWidget(bold);
        auto* body = sheet_parts::text(QStringLiteral("Sample body text at your selected size. Practice questions, options, and "
                                                      "explanations will all render at this scale; timed exams keep their own text size."),
                                       &AppTokens::body, this);
        col->addWidget(body);
    }

    // The card shows the chosen scale alone: the device's own accessibility scale, which the
    // rest of the app multiplies in, would make the sample differ from what the percentage says.
    void showAtScale(double scale) {
        theme_context::setTextScale(this, scale);
        for (KitText* t : findChildren<KitText*>()) {
            QEvent restyle(QEvent::StyleChange);
            QCoreApplication::sendEvent(t, &restyle);
        }
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        BoxDecoration d = AppTokens::cardDecoration(this);
        d.fill = AppTokens::surface2(this);
        d.borderWidth = 0.5;
        DecorationPainter::paintBox(p, QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), d);
    }
};

// The percent labels under the slider: the lowest size at the left end, the highest at the
// right and the chosen one under the slider's handle, so each stands under its value. Where the
// chosen one reaches an end's label, that end's label gives way to it.
class SliderValueLabels : public QWidget {
public:
    SliderValueLabels(QSlider* slider, QWidget* parent) : QWidget(parent), slider_(slider) {
        const auto small = [](const QObject* c) { return AppTokens::caption(c).withColor(AppTokens::muted(c)); };
        low_ = sheet_parts::text(TextScaleSettingsSheet::percentLabel(TextScaleSettingsSheet::kMin), small, this);
        high_ = sheet_parts::text(TextScaleSettingsSheet::percentLabel(TextScaleSettingsSheet::kMax), small, this);
        value_ = sheet_parts::text(QString(), small, this);
        value_->setObjectName(QStringLiteral("textScaleMiddleLabel"));
        for (KitText* t : {low_, high_, value_}) t->setSingleLine();
        setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
        // The handle moves when the slider does, and with the slider's width.
        slider->installEventFilter(this);
        connect(slider, &QSlider::valueChanged, this, [this] { place(); });
    }

    // The chosen size's label; a new text asks this widget to place it again.
    KitText* value() const { return value_; }

    QSize sizeHint() const override {
        int h = 0;
        for (const KitText* t : {low_, high_, value_}) h = std::max(h, t->sizeHint().height());
        return QSize(low_->sizeHint().width() + high_->sizeHint().width(), h);
    }
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    bool event(QEvent* event) override {
        // A label that measures again (a new text size) asks here, having no layout above it.
        if (event->type() == QEvent::LayoutRequest) {
            updateGeometry();
            place();
        }
        if (event->type() == QEvent::Resize || event->type() == QEvent::Show) place();
        return QWidget::event(event);
    }
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == slider_ && (event->type() == QEvent::Resize || event->type() == QEvent::Move)) place();
        return QWidget::eventFilter(watched, event);
    }

private:
    // The middle of the slider's handle, in this widget's coordinates.
    int handleCentre() const {
        QStyleOptionSlider option;
        option.initFrom(slider_);
        option.orientation = slider_->orientation();
        option.minimum = slider_->minimum();
        option.maximum = slider_->maximum();
        option.sliderPosition = slider_->sliderPosition();
        option.sliderValue = slider_->value();
        option.singleStep = slider_->singleStep();
        option.pageStep = slider_->pageStep();
        option.tickPosition = slider_->tickPosition();
        option.upsideDown = slider_->invertedAppearance() != (slider_->layoutDirection() == Qt::RightToLeft);
        option.subControls = QStyle::SC_None;
        const QRect handle = slider_->style()->subControlRect(QStyle::CC_Slider, &option, QStyle::SC_SliderHandle, slider_);
        return mapFromGlobal(slider_->mapToGlobal(handle.center())).x();
    }

    void place() {
        const int h = height();
        const auto put = [h](KitText* t, int x) {
            const int w = t->sizeHint().width();
            t->setGeometry(x, 0, w, h);
        };
        put(low_, 0);
        put(high_, width() - high_->sizeHint().width());
        const int w = value_->sizeHint().width();
        const int x = std::clamp(handleCentre() - w / 2, 0, std::max(0, width() - w));
        put(value_, x);
        low_->setVisible(x >= low_->width() + Space::s4);
        high_->setVisible(x + w + Space::s4 <= high_->x());
    }

    QSlider* slider_;
    KitText* low_;
    KitText* high_;
    KitText* value_;
};

}  // namespace text_scale_sheet_detail
}  // namespace

using namespace text_scale_sheet_detail;

const QList<double>& TextScaleSettingsSheet::presets() {
    static const QList<double> all{0.75, 0.85, 1.0, 1.15, 1.3, 1.5, 1.75, 2.0};
    return all;
}

QString TextScaleSettingsSheet::percentLabel(double scale) { return QString::number(qRound(scale * 100)) + QLatin1Char('%'); }

bool TextScaleSettingsSheet::presetSelected(double preset, double scale) { return std::abs(preset - scale) < 0.005; }

TextScaleSettingsSheet::TextScaleSettingsSheet(AppTextScalePref* pref, QWidget* parent) : QWidget(parent), pref_(pref) {
    setObjectName(QStringLiteral("TextScaleSettingsSheet"));
    setAccessibleName(QStringLiteral("Text size"));
    pending_ = pref ? pref->scale() : 1.0;
    auto* col = new QVBoxLayout(this);
    col->setContentsMargins(Space::s20, Space::s8, Space::s20, Space::s20);
    col->setSpacing(Space::s12);
    col->addWidget(new sheet_parts::GrabHandle(44, this), 0, Qt::AlignHCenter);
    auto* header = new QHBoxLayout;
    auto* titles = new QVBoxLayout;
    titles->setSpacing(Space::s4);
    titles->addWidget(sheet_parts::text(QStringLiteral("Text size"), &AppTokens::titleMd, this));
    auto* caption = sheet_parts::text(QStringLiteral("Applies to every screen. Compounds with your device accessibility setting."),
                                      [](const QObject* c) { return AppTokens::caption(c).withColor(AppTokens::muted(c)); }, this);
    titles->addWidget(caption);
    header->addLayout(titles, 1);
    pill_ = sheet_parts::text(QString(), [](const QObject* c) { return sheet_parts::weighted(AppTokens::body(c), 700).withColor(AppTokens::accent(c)); }, this);
    pill_->setObjectName(QStringLiteral("textScalePill"));
    header->addWidget(pill_, 0, Qt::AlignTop);
    auto* close = new CtaButton(CtaButton::Kind::link, QString(), QStringLiteral("close"), [this] { kit_host::close(this); }, 36, this);
    close->setAccessibleName(QStringLiteral("Close"));
    close->setToolTip(QStringLiteral("Close"));
    header->addWidget(close, 0, Qt::AlignTop);
    col->addLayout(header);
    // Where the window is too low for the whole sheet (a large text size), the sheet scrolls
    // under its header rather than squeezing the preview's lines into a shorter box: the title,
    // the chosen size and the close button stay in view whatever a preset scrolls to.
    auto* scroll = new FitScrollColumn(this);
    col->addWidget(scroll, 1);
    col = scroll->column();
    col->setSpacing(Space::s12);

    col->addWidget(new PreviewCard(this));

    col->addWidget(overline(QStringLiteral("QUICK PRESETS"), this));
    auto* chipBox = new QWidget(this);
    auto* flow = new ChipFlowLayout(chipBox, Space::s8);
    for (double preset : presets()) {
        auto* chip = new CtaButton(CtaButton::Kind::ghost, percentLabel(preset), {}, [this, preset] {
            Haptics::selection();
            apply(preset);
        }, 36, chipBox);
        chip->setAccessibleName(percentLabel(preset));
        // Chosen, the chip is an accent outline on the accent's soft tint (the outline kind's fill).
        chip->setFill(&AppTokens::accentSoft);
        flow->addWidget(chip);
        chips_.append({preset, chip});
    }
    col->addWidget(chipBox);

    col->addWidget(overline(QStringLiteral("FINE TUNE"), this));
    slider_ = new QSlider(Qt::Horizontal, this);
    slider_->setObjectName(QStringLiteral("textScaleSlider"));
    slider_->setAccessibleName(QStringLiteral("Text scale"));
    slider_->setRange(0, kDivisions);
    // Drawn by the app's style wherever the sheet is shown, so its track takes the sheet's
    // theme (the window's default style would draw a light track on a dark sheet).
    slider_->setStyle(AppStyle::shared());
    connect(slider_, &QSlider::valueChanged, this, [this](int step) { apply(kMin + step * (kMax - kMin) / kDivisions); });
    col->addWidget(slider_);
    auto* labels = new SliderValueLabels(slider_, this);
    middle_ = labels->value();
    col->addWidget(labels);

    reset_ = new CtaButton(CtaButton::Kind::outline, QStringLiteral("Reset to default (100%)"), QStringLiteral("restart_alt"), [this] {
        Haptics::medium();
        apply(1.0);
    }, 44, this);
    reset_->setObjectName(QStringLiteral("textScaleReset"));
    reset_->setAccessibleName(QStringLiteral("Reset to default (100%)"));
    col->addWidget(reset_);
    sheet_parts::keepCentred(this, 560);
    refresh();
}

QCoro::Task<void> TextScaleSettingsSheet::show(QWidget* context) {
    auto* sheet = new TextScaleSettingsSheet(AppScope::find<AppTextScalePref>(context));
    auto shown = kit_host::showSheet(context, sheet, true);
    co_await std::move(shown);
}

void TextScaleSettingsSheet::apply(double value) {
    const double v = std::clamp(value, kMin, kMax);
    if (v == pending_) return;
    pending_ = v;
    if (pref_) pref_->set(v);
    refresh();
}

void TextScaleSettingsSheet::refresh() {
    pill_->setText(percentLabel(pending_));
    middle_->setText(percentLabel(pending_));
    if (auto* preview = findChild<PreviewCard*>(QStringLiteral("textScalePreview"))) preview->showAtScale(pending_);
    for (const auto& [preset, chip] : chips_) chip->setKind(presetSelected(preset, pending_) ? CtaButton::Kind::outline : CtaButton::Kind::ghost);
    const QSignalBlocker quiet(slider_);
    slider_->setValue(qRound((std::clamp(pending_, kMin, kMax) - kMin) / (kMax - kMin) * kDivisions));
    reset_->setActive(pending_ != 1.0);
}
