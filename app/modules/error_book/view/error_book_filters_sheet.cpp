/*
 * Edits a private copy of the filter draft and gives it back only through apply(). A pill writes
 * its choice into `draft_` and calls rebuild(), which draws all rows anew, so `draft_` is the one
 * place where the selection lives. Each row is made from a fixed list, and the position of a pill
 * in its row is the index used to look the choice up again. The draft leaves the sheet as a
 * QVariant, which fromResult() unpacks for the caller.
 */
#include "app/modules/error_book/view/error_book_filters_sheet.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QVBoxLayout>

#include "app/helpers/spacing.h"
#include "app/modules/error_book/view/error_book_parts.h"
#include "app/shell/overlays.h"
#include "app/widgets/chip_flow_layout.h"
#include "app/widgets/clear_layout.h"
#include "app/widgets/kit_icon.h"
#include "app/widgets/kit_text.h"

// Emits the draft's meta-type code in this translation unit. apply() and fromResult() both depend
// on that type when the draft travels inside a QVariant.
QT_IMPL_METATYPE_EXTERN(ErrorBookFilterDraft)

namespace {
// The order here is the order of the pills, and a tapped index is looked up in this same list, so
// the two cannot drift apart. The list is static, which keeps the returned reference valid.
const QList<ErrorType>& filtersSheetTypes() {
    static const QList<ErrorType> types{ErrorType::all,        ErrorType::incorrect,   ErrorType::slowWrong, ErrorType::changedToWrong,
                                        ErrorType::luckyGuess, ErrorType::slowCorrect, ErrorType::bookmarked};
    return types;
}
// Each pair is the key stored in the draft, then the label shown. The label can change freely; the
// key is compared with `draft_.source`.
const QList<QPair<QString, QString>>& filtersSheetSources() {
    static const QList<QPair<QString, QString>> sources{
        {QStringLiteral("all"), QStringLiteral("All sources")}, {QStringLiteral("mcq_bank"), QStringLiteral("MCQ Bank")},
        {QStringLiteral("mock"), QStringLiteral("Mock exams")}, {QStringLiteral("quiz"), QStringLiteral("Quiz")}};
    return sources;
}
// The empty key stands for "Any". The draft itself holds no value in that case, and rebuild()
// translates in both directions.
const QList<QPair<QString, QString>>& filtersSheetPriorities() {
    static const QList<QPair<QString, QString>> bands{{QString(), QStringLiteral("Any")},
                                                      {QStringLiteral("high"), QStringLiteral("High")},
                                                      {QStringLiteral("medium"), QStringLiteral("Medium")},
                                                      {QStringLiteral("low"), QStringLiteral("Low")}};
    return bands;
}
}  // namespace

// Both arguments are held by value, so closing the sheet without apply() leaves the caller's
// filters as they were.
ErrorBookFiltersSheet::ErrorBookFiltersSheet(ErrorBookFilterDraft draft, std::optional<ErrorBookSummary> summary, QWidget* parent)
    : QWidget(parent), draft_(std::move(draft)), summary_(std::move(summary)) {
    setObjectName(QStringLiteral("errorBookFiltersSheet"));
    auto* col = new QVBoxLayout(this);
    col->setContentsMargins(Space::s16, Space::s16, Space::s16, Space::s16);
    col->setSpacing(Space::s12);
    auto* header = new QHBoxLayout;
    header->setSpacing(Space::s8);
    header->addWidget(new KitIconView(QStringLiteral("tune"), 20, &AppTokens::accent, this));
    header->addWidget(new KitText(QStringLiteral("Filters"), error_book_parts::bold(&AppTokens::titleSm), this), 1);
    header->addWidget(error_book_parts::pill(QStringLiteral("Clear all"), false, [this] {
        // Resets the draft only; the sheet stays open, and the cleared filters take effect with
        // apply().
        draft_ = ErrorBookFilterDraft{};
        rebuild();
    }, this, QStringLiteral("clearAllFilters")));
    col->addLayout(header);
    // A layout of its own for the rows, so that rebuild() can empty it without touching the header
    // or the Apply button.
    rows_ = new QVBoxLayout;
    rows_->setSpacing(Space::s12);
    col->addLayout(rows_);
    auto* apply = new sheet_parts::CtaButton(sheet_parts::CtaButton::Kind::primary, QStringLiteral("Apply filters"), QStringLiteral("check"),
                                             [this] { this->apply(); }, 44, this);
    apply->setObjectName(QStringLiteral("applyFilters"));
    apply->setAccessibleName(QStringLiteral("Apply filters"));
    col->addWidget(apply);
    rebuild();
}

std::optional<ErrorBookFilterDraft> ErrorBookFiltersSheet::fromResult(const QVariant& result) {
    // canConvert alone would also accept a type that merely converts to a draft, so the exact type
    // is compared too. An invalid QVariant gives nullopt, which the caller can tell apart from a
    // draft applied with default values.
    if (!result.canConvert<ErrorBookFilterDraft>() || result.metaType() != QMetaType::fromType<ErrorBookFilterDraft>()) return std::nullopt;
    return result.value<ErrorBookFilterDraft>();
}

void ErrorBookFiltersSheet::apply() { Overlays::close(this, QVariant::fromValue(draft_)); }

void ErrorBookFiltersSheet::keyPressEvent(QKeyEvent* event) {
    // Qt reports the main key as Key_Return and the one on the keypad as Key_Enter. Other keys go
    // on to the base class.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        apply();
        return;
    }
    QWidget::keyPressEvent(event);
}

// Every row reads the draft; a pill changes only the draft, which the rows show again.
void ErrorBookFiltersSheet::rebuild() {
    // Deletion is put off because rebuild() runs from the tap handler of a pill that is itself
    // among the dropped widgets.
    clearLayout(rows_, DroppedWidgets::hideThenDeleteLater);
    QList<QPair<QString, bool>> types;
    for (ErrorType t : filtersSheetTypes()) {
        // Without a summary every count is 0. Otherwise "all" takes the active total and the
        // others their own entry, with 0 for a type that has none: 12 active errors and no
        // bookmarked entry give "All 12" and a bookmarked pill ending in 0.
        const qint64 count = !summary_ ? 0 : t == ErrorType::all ? summary_->active : summary_->byType.value(t, 0);
        const QString label = t == ErrorType::all ? QStringLiteral("All %1").arg(count) : QStringLiteral("%1 %2").arg(error_type::label(t)).arg(count);
        types.append({label, draft_.type == t});
    }
    // The error types carry their emoji, or the kit icon for it where the font has none.
    addRow(QStringLiteral("Error type"), types, QStringLiteral("filterType"), [this](int i) { draft_.type = filtersSheetTypes().at(i); },
           [](int i) { return filtersSheetTypes().at(i); });
    QList<QPair<QString, bool>> sources;
    for (const auto& [key, label] : filtersSheetSources()) sources.append({label, draft_.source == key});
    addRow(QStringLiteral("Source"), sources, QStringLiteral("filterSource"), [this](int i) { draft_.source = filtersSheetSources().at(i).first; });
    QList<QPair<QString, bool>> bands;
    // No priority in the draft becomes an empty string, which equals the key of "Any", so that
    // pill shows as selected.
    for (const auto& [key, label] : filtersSheetPriorities()) bands.append({label, draft_.priority.value_or(QString()) == key});
    addRow(QStringLiteral("Priority"), bands, QStringLiteral("filterPriority"), [this](int i) {
        const QString key = filtersSheetPriorities().at(i).first;
        // The way back: the empty key is stored as no value, never as an empty string, so the
        // draft has a single form for "no priority".
        draft_.priority = key.isEmpty() ? std::nullopt : std::optional<QString>(key);
    });
    // The handler relies on the order of these two pills: index 0 is priority, any other index is
    // recency.
    addRow(QStringLiteral("Sort by"), {{QStringLiteral("Priority"), draft_.sort == SortKind::priority}, {QStringLiteral("Most recent"), draft_.sort == SortKind::recency}},
           QStringLiteral("filterSort"), [this](int i) { draft_.sort = i == 0 ? SortKind::priority : SortKind::recency; });
}

// `pills` holds a label and a selected flag per pill, and `pick` receives the index of the tapped
// one. `typeOf` may be empty, which gives plain pills.
void ErrorBookFiltersSheet::addRow(const QString& title, const QList<QPair<QString, bool>>& pills, const QString& name, std::function<void(int)> pick,
                                   std::function<ErrorType(int)> typeOf) {
    auto* section = new QWidget(this);
    auto* col = new QVBoxLayout(section);
    col->setContentsMargins(0, 0, 0, 0);
    col->setSpacing(Space::s6);
    col->addWidget(new KitText(title.toUpper(), error_book_parts::muted(&AppTokens::caption), section));
    // A wrapping row, so the seven error types wrap instead of widening the sheet; each line is
    // packed from the left (a grid's columns spread the first line apart at a larger text size).
    auto* holder = new QWidget(section);
    auto* flow = new ChipFlowLayout(holder, Space::s6);
    for (int i = 0; i < pills.size(); ++i) {
        // `pick` and `i` are captured by value because the pill is tapped after addRow() has
        // returned. The draft has to change before rebuild(), which reads it to mark the selected
        // pill.
        auto onTap = [this, pick, i] {
            pick(i);
            rebuild();
        };
        // Row name and index make each pill's name distinct: the second source pill is
        // filterSource_1.
        const QString pillName = QStringLiteral("%1_%2").arg(name).arg(i);
        // `typeOf` is tested before it is called, as the other rows leave it empty. The "all"
        // entry is no single error type, so it takes the plain pill even in the type row.
        sheet_parts::CtaButton* pill = typeOf && typeOf(i) != ErrorType::all
                                           ? error_book_parts::typePill(typeOf(i), pills[i].first, pills[i].second, onTap, holder, pillName)
                                           : error_book_parts::pill(pills[i].first, pills[i].second, onTap, holder, pillName);
        flow->addWidget(pill);
    }
    col->addWidget(holder);
    // Rows appear in the order of the addRow() calls, since each section is appended at the end.
    rows_->addWidget(section);
}
