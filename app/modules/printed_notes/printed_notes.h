#pragma once
// The printed-notes shop: the one header other modules include. Every page opens by route name:
//     kit_host::pushNamed(this, printed_notes::catalogueRoute());          // the newer shop
//     kit_host::pushNamed(this, printed_notes::trackOrderRoute(), QVariantMap{{"orderId", id}});
// "myOrders" lists the book orders (its empty state leads to the catalogue).
#include <QString>

namespace printed_notes {

inline QString catalogueRoute() { return QStringLiteral("hardcopyCatalogue"); }
inline QString showcaseRoute() { return QStringLiteral("hardcopyShowcase"); }
inline QString checkoutRoute() { return QStringLiteral("hardcopyCheckout"); }
inline QString myOrdersRoute() { return QStringLiteral("myOrders"); }
inline QString trackOrderRoute() { return QStringLiteral("trackorder"); }
inline QString olderCatalogueRoute() { return QStringLiteral("purchasehardcopy"); }
inline QString bookDetailsRoute() { return QStringLiteral("hardcopydetails"); }
inline QString volumeIndexRoute() { return QStringLiteral("volumeindex"); }
inline QString chapterRoute() { return QStringLiteral("/chapter-details"); }
inline QString bookListRoute() { return QStringLiteral("booklistscreen"); }
inline QString olderBookDetailsRoute() { return QStringLiteral("viewhardcopynotedetails"); }
inline QString addressStepRoute() { return QStringLiteral("hardcopyaddressscreen"); }

}  // namespace printed_notes
