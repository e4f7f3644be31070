/*
 * Offers up to two scopes as tiles and answers with the map of the tapped one. The input may come
 * from a loose string map; empty fields decide which tiles appear. Each tile carries its
 * ready-made answer, and a tap closes the overlay with it, so the sheet keeps no selection of its
 * own.
 */
#include "app/modules/error_book/view/scope_picker_sheet.h"

#include <QVBoxLayout>

#include "app/helpers/spacing.h"
#include "app/helpers/haptics.h"
#include "app/modules/error_book/view/error_book_parts.h"
#include "app/modules/error_book/view/scope_option_tile.h"
#include "app/shell/overlays.h"
#include "app/widgets/kit_text.h"
#include "app/widgets/styled_text.h"

ScopePickerSheet::Input ScopePickerSheet::Input::fromMap(const QVariantMap& m) {
    // A missing key yields an empty string, which hasSeries and hasCurrent treat as unknown, so an
    // incomplete map hides an option instead of failing.
    const auto t = [&m](const char* key) { return m.value(QString::fromLatin1(key)).toString(); };
    // The values are matched to the fields by position. All five are strings, so reordering the
    // fields of Input without reordering this list would still compile and mix them up.
    return Input{t("title"), t("categoryId"), t("categoryName"), t("currentMockTitle"), t("currentMockUserExamId")};
}

QVariantMap ScopePickerSheet::seriesChoice(const Input& in) {
    // The keys and the two scope words are what the code that opened the sheet receives, so
    // renaming one means changing its readers too.
    return {{QStringLiteral("scope"), QStringLiteral("series")},
            {QStringLiteral("scopeId"), in.categoryId},
            {QStringLiteral("title"), in.categoryName.isEmpty() ? QStringLiteral("This series") : in.categoryName}};
}

QVariantMap ScopePickerSheet::mockChoice(const Input& in) {
    return {{QStringLiteral("scope"), QStringLiteral("mock")}, {QStringLiteral("scopeId"), in.currentMockUserExamId}, {QStringLiteral("title"), in.currentMockTitle}};
}

ScopePickerSheet::ScopePickerSheet(Input in, QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("scopePickerSheet"));
    auto* col = new QVBoxLayout(this);
    col->setContentsMargins(Space::s16, Space::s12, Space::s16, Space::s16);
    col->setSpacing(Space::s8);
    auto* handle = new sheet_parts::GrabHandle(40, this);
    handle->setObjectName(QStringLiteral("pickerGrabHandle"));
    col->addWidget(handle, 0, Qt::AlignHCenter);
    col->addSpacing(Space::s4);
    col->addWidget(namedText(in.title, error_book_parts::bold(&AppTokens::titleSm), this, QStringLiteral("pickerTitle")));
    col->addWidget(new KitText(QStringLiteral("Choose a scope:"), error_book_parts::muted(&AppTokens::caption), this));
    const auto option = [this, col](const QString& label, const QString& subtitle, const QString& icon, QVariantMap choice, const QString& name,
                                    bool highlighted) {
        // The choice is captured by value because the tap comes long after the constructor and its
        // input are gone.
        auto* tile = new ScopeOptionTile(label, subtitle, icon, highlighted, [this, choice] {
            Haptics::light();
            Overlays::close(this, choice);
        }, this);
        tile->setObjectName(name);
        col->addWidget(tile);
    };
    // The two options are tested separately, so both, one or neither can appear; the series comes
    // first and is the highlighted one.
    if (hasSeries(in))
        option(QStringLiteral("All mocks in this series"), in.categoryName.isEmpty() ? QStringLiteral("Series-wide scope") : in.categoryName,
               QStringLiteral("menu_book"), seriesChoice(in), QStringLiteral("pickSeries"), true);
    if (hasCurrent(in)) option(QStringLiteral("This mock only"), in.currentMockTitle, QStringLiteral("assignment"), mockChoice(in), QStringLiteral("pickMock"), false);
    // Shown when neither test above passed, so the sheet is not left with a title and no content.
    if (!hasSeries(in) && !hasCurrent(in))
        col->addWidget(namedText(QStringLiteral("No mocks attempted yet. Once you finish a mock the Error Book builds itself."),
                                 error_book_parts::muted(&AppTokens::body), this, QStringLiteral("pickerNothing")), 0, Qt::AlignHCenter);
}
