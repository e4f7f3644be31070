/*
 * Builds the controls that the hand-logging sheets place in their column, and runs a sheet from
 * opening to answer. The builders append to a layout given by the caller, parent their widgets to
 * the sheet and report edits through callbacks, so no draft is kept here. show() waits for the
 * value that storeAndClose() passes to kit_host::close(), which is how a save's result gets back
 * to the opener.
 */
#include "app/modules/coach/view/lite/lite_log_parts.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QSlider>
#include <QVBoxLayout>

#include "app/helpers/app_tokens.h"
#include "app/helpers/spacing.h"
#include "app/widgets/kit_host.h"
#include "app/widgets/kit_text_field.h"
#include "app/widgets/sheet_parts.h"
#include "app/widgets/styled_text.h"

namespace lite_log_parts {

KitText* caption(const QString& value, QWidget* parent) { return styledText(value, &AppTokens::caption, parent, 700, &AppTokens::ink2); }

QVBoxLayout* sheetColumn(QWidget* sheet, const QString& title, const QString& titleName) {
    auto* col = new QVBoxLayout(sheet);
    col->setContentsMargins(20, 12, 20, 20);
    col->setSpacing(10);
    col->addWidget(new sheet_parts::GrabHandle(44, sheet), 0, Qt::AlignHCenter);
    col->addWidget(namedText(title, restyled(&AppTokens::titleMd, 800, &AppTokens::ink), sheet, titleName));
    return col;
}

// Changes the texts alone and leaves the slider where it stands. The minutes also become the
// slider's accessible description, because its own value counts steps: at 45 minutes it holds 9.
void MinutesSlider::show(const QString& lead, int minutes) const {
    caption->setText(QStringLiteral("%1 \u00b7 %2 min").arg(lead).arg(minutes));
    label->setText(QStringLiteral("%1 min").arg(minutes));
    slider->setAccessibleDescription(label->text());
}

MinutesSlider addMinutesSlider(QVBoxLayout* column, QWidget* sheet, const QString& names, const QString& accessibleName, int min,
                               int max, int minutes, std::function<void(int)> onMinutes) {
    MinutesSlider m;
    m.caption = caption(QString(), sheet);
    m.caption->setObjectName(names + QStringLiteral("Minutes"));
    column->addWidget(m.caption);
    m.slider = new QSlider(Qt::Horizontal, sheet);
    m.slider->setObjectName(names + QStringLiteral("Slider"));
    m.slider->setAccessibleName(accessibleName);
    // One step is five minutes, so the slider's range is the minutes' range over five.
    m.slider->setRange(min / 5, max / 5);
    m.slider->setPageStep(3);
    // Integer division drops a remainder, so 47 minutes would start the slider at step 9, which
    // stands for 45. The value is set before the connection below, so onMinutes isn't called while
    // the sheet is still being built.
    m.slider->setValue(minutes / 5);
    QObject::connect(m.slider, &QSlider::valueChanged, sheet, [onMinutes = std::move(onMinutes)](int v) { onMinutes(v * 5); });
    // The slider's value label: the minutes it stands at.
    m.label = namedText(QString(), restyled(&AppTokens::caption, 800, &AppTokens::accent), sheet, names + QStringLiteral("SliderLabel"));
    auto* sliderRow = new QHBoxLayout;
    sliderRow->setContentsMargins(0, 0, 0, 0);
    sliderRow->setSpacing(Space::s8);
    sliderRow->addWidget(m.slider, 1);
    sliderRow->addWidget(m.label);
    column->addLayout(sliderRow);
    return m;
}

KitTextField* addSourceField(QVBoxLayout* column, QWidget* sheet, const QString& name, const QString& hint,
                             std::function<void(const QString&)> onText) {
    const QString label = QStringLiteral("Source (optional)");
    column->addWidget(caption(label, sheet));
    auto* source = new KitTextField(hint, sheet);
    source->setObjectName(name);
    source->lineEdit()->setAccessibleName(label);
    // The sheet is the context object, so Qt drops the connection when the sheet is destroyed and
    // a callback that captures it isn't called afterwards.
    QObject::connect(source->lineEdit(), &QLineEdit::textChanged, sheet, std::move(onText));
    source->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    column->addWidget(source);
    return source;
}

QCoro::Task<std::optional<bool>> show(QWidget* context, QWidget* sheet) {
    auto shown = kit_host::showSheet(context, sheet);
    const QVariant result = co_await std::move(shown);
    // An invalid variant means the sheet ended without a result, which is kept apart from a false
    // one.
    if (!result.isValid()) co_return std::nullopt;
    co_return result.toBool();
}

QCoro::Task<void> storeAndClose(QWidget* sheet, QPointer<BrainService> service, StudyLogEntry entry) {
    // The sheet can be destroyed while the save is awaited, so it is reached through a guarded
    // pointer from here on. With no service nothing is awaited and the sheet closes with false.
    QPointer<QWidget> self(sheet);
    bool ok = false;
    if (service) {
        auto call = service->appendStudyLog(std::move(entry));
        ok = co_await std::move(call);
    }
    // Dismissed meanwhile: the opener has had its answer. Otherwise the sheet ends with the
    // result; saving stays set, as nothing follows on it.
    if (self) kit_host::close(self, ok);
}

}  // namespace lite_log_parts
