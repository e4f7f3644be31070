#pragma once
// One book of the newer catalogue with its product showcase, and the catalogue's cart rules:
// the name, cover and price a row shows come from the showcase when it has them, else from the
// book list; search, subtotal and the hand-over to the checkout take them the same way.
#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <optional>

#include "app/models/json_kit.h"
#include "app/services/community/ui_cards_service.h"

struct CatalogueEntry {
    QString id;
    QString bookName;
    QString coverAddress;
    qint64 cataloguePrice = 0;
    std::optional<HardcopyShowcase> showcase;

    QString name() const;
    QString cover() const;
    qint64 effectivePrice() const;
    QString description() const;

    // One member of the book list: id from "_id" else "id" (none when empty), "bookName",
    // "bookImg", and "price" when it is a number.
    static std::optional<CatalogueEntry> fromListMember(const Json& member);
};

// The cart of the catalogue: book ids in the order they were added, with quantities.
struct CatalogueCart {
    QStringList ids;
    QMap<QString, qint64> quantities;

    bool contains(const QString& id) const { return ids.contains(id); }
    void toggle(const QString& id);
    qint64 quantity(const QString& id) const { return quantities.value(id, 1); }
    qint64 subtotal(const QList<CatalogueEntry>& entries) const;
    // The book objects for the checkout, in cart order (ids without an entry left out).
    QVariantList handOver(const QList<CatalogueEntry>& entries) const;
};

namespace catalogue_rules {

// Rows shown for a search text (trimmed, case-insensitive; the name or the showcase description).
QList<CatalogueEntry> filtered(const QList<CatalogueEntry>& entries, const QString& query);
// The search field shows from six books on.
inline bool showsSearch(qsizetype count) { return count > 5; }
// "2 books · ₹1,23,456"
QString cartLine(qsizetype count, qint64 subtotal);

}  // namespace catalogue_rules
