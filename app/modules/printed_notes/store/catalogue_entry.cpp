/*
 * Reads members of the book list into entries, and searches, prices and packs the books a buyer
 * puts in the cart. Search, subtotal and hand-over take an entry's name and price through its
 * accessors, so what is found and charged matches the row on display. The cart holds ids and
 * quantities alone and looks the entries up again on each call, in the list the caller passes.
 */
#include "app/modules/printed_notes/store/catalogue_entry.h"

#include <cmath>

#include "app/modules/printed_notes/store/shop_format.h"

using namespace json_kit;

QString CatalogueEntry::name() const {
    return showcase && !showcase->book.name.isEmpty() ? showcase->book.name : bookName;
}

QString CatalogueEntry::cover() const {
    return showcase && !showcase->book.coverImageUrl.isEmpty() ? showcase->book.coverImageUrl : coverAddress;
}

qint64 CatalogueEntry::effectivePrice() const {
    // A showcase price below 1 counts as missing: with 0 there and 499 in the list, the result is
    // 499.
    return showcase && showcase->book.price >= 1 ? showcase->book.price : cataloguePrice;
}

QString CatalogueEntry::description() const { return showcase ? showcase->book.description : QString(); }

std::optional<CatalogueEntry> CatalogueEntry::fromListMember(const Json& m) {
    CatalogueEntry e;
    const Json& id = !valueAt(m, "_id").is_null() ? valueAt(m, "_id") : valueAt(m, "id");
    e.id = id.is_null() ? QString() : textForm(id);
    if (e.id.isEmpty()) return std::nullopt;
    const Json& name = valueAt(m, "bookName");
    e.bookName = name.is_null() ? QString() : textForm(name);
    const Json& img = valueAt(m, "bookImg");
    e.coverAddress = img.is_null() ? QString() : textForm(img);
    const Json& price = valueAt(m, "price");
    // The fraction is cut off, so 499.9 becomes 499; a price sent as text gives 0.
    e.cataloguePrice = price.is_number() ? qint64(std::trunc(price.get<double>())) : 0;
    return e;
}

void CatalogueCart::toggle(const QString& id) {
    if (ids.contains(id)) {
        ids.removeAll(id);
        quantities.remove(id);
        return;
    }
    // A book added again after removal goes to the end of the order and starts at one copy.
    ids.append(id);
    quantities.insert(id, 1);
}

namespace {

// The pointer leads into the caller's list and holds only while that list is left unchanged; with
// duplicate ids the first entry wins.
const CatalogueEntry* firstWith(const QList<CatalogueEntry>& entries, const QString& id) {
    for (const CatalogueEntry& e : entries)
        if (e.id == id) return &e;
    return nullptr;
}

}  // namespace

// Two copies at 300 and one at 450 give 1050; an id without an entry adds nothing.
qint64 CatalogueCart::subtotal(const QList<CatalogueEntry>& entries) const {
    qint64 sum = 0;
    for (const QString& id : ids)
        if (const CatalogueEntry* e = firstWith(entries, id)) sum += e->effectivePrice() * quantity(id);
    return sum;
}

QVariantList CatalogueCart::handOver(const QList<CatalogueEntry>& entries) const {
    QVariantList books;
    for (const QString& id : ids) {
        const CatalogueEntry* e = firstWith(entries, id);
        if (!e) continue;
        // HardcopyCartItem::fromBookMap reads these keys and throws on a count that is not a
        // number, so a book without a showcase sends 0.
        books << QVariantMap{{QStringLiteral("id"), id},
                             {QStringLiteral("name"), e->name()},
                             {QStringLiteral("price"), e->effectivePrice()},
                             {QStringLiteral("imageUrl"), e->cover()},
                             {QStringLiteral("qty"), quantity(id)},
                             {QStringLiteral("volumeCount"), e->showcase ? qint64(e->showcase->volumes.size()) : qint64(0)},
                             {QStringLiteral("pageCount"), e->showcase ? e->showcase->book.totalPage : qint64(0)}};
    }
    return books;
}

namespace catalogue_rules {

QList<CatalogueEntry> filtered(const QList<CatalogueEntry>& entries, const QString& query) {
    const QString q = query.trimmed().toLower();
    if (q.isEmpty()) return entries;
    QList<CatalogueEntry> out;
    for (const CatalogueEntry& e : entries)
        if (e.name().toLower().contains(q) || (e.showcase && e.showcase->book.description.toLower().contains(q))) out << e;
    return out;
}

QString cartLine(qsizetype count, qint64 subtotal) {
    return QStringLiteral("%1 %2 · ₹%3").arg(count).arg(count == 1 ? QStringLiteral("book") : QStringLiteral("books"),
                                              shop_format::formatInr(subtotal));
}

}  // namespace catalogue_rules
