/*
 * Reads and writes an address through one shared walk over its keys. addressKeys calls the given
 * reader or writer once per key, so both directions use the same names and order.
 */
#include "app/models/address_record.h"

#include "app/models/json_field_reader.h"
#include "app/models/json_field_writer.h"

namespace {

// The keys in the server's order; `email` is visited only when the record form carries it.
template <typename Record, typename Email, typename Field>
void addressKeys(Record& record, Email* email, const Field& field) {
    field("id", record.id);
    field("_id", record.sId);
    field("__v", record.v);
    field("buildingNumber", record.buildingNumber);
    field("LandMark", record.landMark);
    field("City", record.city);
    field("State", record.state);
    // Tests the pointer, not the value: a null pointer leaves the key out, while a pointer to an
    // empty optional still visits it.
    if (email) field("email", *email);
    field("name", record.name);
    field("Pincode", record.pincode);
    field("phone", record.phone);
    field("user_id", record.userId);
    field("created_at", record.createdAt);
    field("updated_at", record.updatedAt);
}

}  // namespace

AddressRecord AddressRecord::read(const Json& json, const char* model, std::optional<QString>* email) {
    return JsonFieldReader::read<AddressRecord>(
        json, model, [email](AddressRecord& record, const JsonFieldReader& field) { addressKeys(record, email, field); });
}

// Here the record and email are const, which addressKeys accepts because their types are template
// parameters.
Json AddressRecord::write(const std::optional<QString>* email) const {
    return JsonFieldWriter::write(
        *this, [email](const AddressRecord& record, const JsonFieldWriter& field) { addressKeys(record, email, field); });
}
