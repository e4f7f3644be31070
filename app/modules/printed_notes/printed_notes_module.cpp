/*
 * Builds the shop's route table and hands it to the registry in one call. Each row ties a route
 * name to the argument shape it accepts, a builder that makes the screen and, where arguments have
 * to be of certain types, a check that reads them without making a widget. A builder and its check
 * read the same keys, and the check for order tracking reads some more, so a changed argument has
 * to be edited in both lambdas. Model arguments go through a helper that throws RouteTypeError on
 * a mismatch.
 */
#include <QWidget>

#include "app/core/module_registry.h"
#include "app/core/route_row.h"
#include "app/core/route_types.h"
#include "app/modules/printed_notes/printed_notes.h"
#include "app/modules/printed_notes/store/hardcopy_cart_item.h"
#include "app/modules/printed_notes/store/hardcopy_store.h"
#include "app/modules/printed_notes/store/order_store.h"
#include "app/modules/printed_notes/store/shop_metatypes.h"
#include "app/modules/printed_notes/view/book_list_screen.h"
#include "app/modules/printed_notes/view/hard_copy_address_detail_screen.h"
#include "app/modules/printed_notes/view/hardcopy_catalogue_screen.h"
#include "app/modules/printed_notes/view/hardcopy_checkout_screen.h"
#include "app/modules/printed_notes/view/hardcopy_details_screen.h"
#include "app/modules/printed_notes/view/hardcopy_showcase_screen.h"
#include "app/modules/printed_notes/view/my_orders_screen.h"
#include "app/modules/printed_notes/view/purchase_hardcopy_screen.h"
#include "app/modules/printed_notes/view/track_order_screen.h"
#include "app/modules/printed_notes/view/view_hard_copy_note_details_screen.h"
#include "app/modules/printed_notes/view/volume_pages.h"

namespace printed_notes_module {

namespace {

// The defaults suit a page that slides in and takes nothing to check. As the transition comes
// last, a row that changes only the transition still has to pass {} for validate, as the older
// catalogue does. That leaves an empty std::function, which throws std::bad_function_call if
// called, so it has to be tested before use.
RouteRow row(const QString& name, ArgumentShape shape, bool named, std::function<QWidget*(const RouteArgs&)> build,
             std::function<void(const RouteArgs&)> validate = {}, RouteTransition transition = RouteTransition::slide) {
    return RouteRow{name, shape, transition, named, std::move(build), std::move(validate)};
}

template <typename T>
T modelValue(const QVariant& v, const char* what) {
    // The types must match exactly. QVariant::value() alone would return a default-constructed T
    // for a value it can't convert, and the page would open on an empty model. With this test a
    // QVariantMap given to the book details route throws "type 'QVariantMap' is not a subtype of
    // type 'BookModel'", and an invalid QVariant, as from a missing key, throws too.
    if (v.metaType() != QMetaType::fromType<T>())
        throw RouteTypeError(QStringLiteral("type '%1' is not a subtype of type '%2'").arg(QString::fromLatin1(v.typeName()), QLatin1String(what)));
    return v.value<T>();
}

}  // namespace

void registerModule(ModuleRegistry& registry) {
    using namespace printed_notes;
    // The lambdas capture nothing, so the rows can outlive this call. No screen or store is made
    // here, only when a row's builder runs.
    registry.addRoutes({
        // Each opening gets its own store, which the screen owns.
        row(olderCatalogueRoute(), ArgumentShape::none, false, [](const RouteArgs&) -> QWidget* { return new PurchaseHardcopyScreen(new HardcopyStore()); },
            {}, RouteTransition::platform),
        row(catalogueRoute(), ArgumentShape::none, true, [](const RouteArgs&) -> QWidget* { return new HardcopyCatalogueScreen(); }),
        row(showcaseRoute(), ArgumentShape::mapOrNone, true, [](const RouteArgs& a) -> QWidget* {
            // A map without "book_id" is accepted: the lookup then gives asText an invalid
            // QVariant.
            return new HardcopyShowcaseScreen(RouteArgs::asText(a.map().value(QStringLiteral("book_id"))));
        }),
        row(bookDetailsRoute(), ArgumentShape::any, false,
            [](const RouteArgs& a) -> QWidget* { return new HardcopyDetailsScreen(modelValue<BookModel>(a.value(), "BookModel")); },
            [](const RouteArgs& a) { modelValue<BookModel>(a.value(), "BookModel"); }, RouteTransition::platform),
        // The lines are read when the route is made: a count of the wrong kind fails the call.
        row(checkoutRoute(), ArgumentShape::any, true,
            [](const RouteArgs& a) -> QWidget* { return new HardcopyCheckoutScreen(HardcopyCartItem::fromRouteArguments(a.value())); },
            [](const RouteArgs& a) { HardcopyCartItem::fromRouteArguments(a.value()); }),
        row(myOrdersRoute(), ArgumentShape::none, true, [](const RouteArgs&) -> QWidget* { return new MyOrdersScreen(); }),
        row(trackOrderRoute(), ArgumentShape::map, false,
            [](const RouteArgs& a) -> QWidget* { return new TrackOrderScreen(a.optText(QStringLiteral("orderId")).value_or(QString()), new OrderStore()); },
            [](const RouteArgs& a) {
                // Only "orderId" reaches the screen. The five keys read here are the ones
                // BookOrderRow::trackArguments fills, so a key renamed there has to be renamed
                // here as well.
                a.optText(QStringLiteral("orderId"));
                a.optText(QStringLiteral("productName"));
                a.optText(QStringLiteral("productImage"));
                a.optText(QStringLiteral("bookType"));
                a.optInteger(QStringLiteral("quantity"));
            }),
        row(volumeIndexRoute(), ArgumentShape::map, false,
            [](const RouteArgs& a) -> QWidget* {
                return new VolumeIndexScreen(a.text(QStringLiteral("volumeName")), a.integer(QStringLiteral("volumeNumber")), a.list(QStringLiteral("chapters")));
            },
            [](const RouteArgs& a) {
                a.text(QStringLiteral("volumeName"));
                a.integer(QStringLiteral("volumeNumber"));
                // The list is passed on whole, so its elements are looked at here, one by one. An
                // empty list passes.
                for (const QVariant& c : a.list(QStringLiteral("chapters")))
                    if (!RouteArgs::isMap(c)) throw RouteTypeError(QStringLiteral("\"chapters\" must be a list of maps"));
            },
            RouteTransition::platform),
        row(chapterRoute(), ArgumentShape::map, false,
            [](const RouteArgs& a) -> QWidget* {
                return new ChapterDetailsScreen(a.text(QStringLiteral("chapterName")), a.text(QStringLiteral("chapterFile")), a.integer(QStringLiteral("chapterNumber")));
            },
            [](const RouteArgs& a) {
                a.text(QStringLiteral("chapterName"));
                a.text(QStringLiteral("chapterFile"));
                a.integer(QStringLiteral("chapterNumber"));
            },
            RouteTransition::platform),
        row(bookListRoute(), ArgumentShape::none, false, [](const RouteArgs&) -> QWidget* { return new BookListScreen(); }),
        row(olderBookDetailsRoute(), ArgumentShape::map, false,
            [](const RouteArgs& a) -> QWidget* {
                // The model travels inside a map here, not as the argument itself as on the newer
                // details route. Without "bookDetails" the lookup gives an invalid QVariant, which
                // modelValue refuses.
                return new ViewHardCopyNoteDetailsScreen(modelValue<GetAllBookModel>(a.map().value(QStringLiteral("bookDetails")), "GetAllBookModel"));
            },
            [](const RouteArgs& a) { modelValue<GetAllBookModel>(a.map().value(QStringLiteral("bookDetails")), "GetAllBookModel"); }),
        row(addressStepRoute(), ArgumentShape::map, false,
            [](const RouteArgs& a) -> QWidget* {
                return new HardCopyAddressDetailScreen(a.number(QStringLiteral("totalAmount")), a.list(QStringLiteral("selectedBooks")));
            },
            [](const RouteArgs& a) {
                a.number(QStringLiteral("totalAmount"));
                // Code that reads such a list with toMap(), as OrderLine::group does, gets an
                // empty map for an element of another type and would take it for a book without an
                // id. The check stops such a list earlier.
                for (const QVariant& b : a.list(QStringLiteral("selectedBooks")))
                    if (!RouteArgs::isMap(b)) throw RouteTypeError(QStringLiteral("\"selectedBooks\" must be a list of maps"));
            }),
    });
}

}  // namespace printed_notes_module
