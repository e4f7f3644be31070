#pragma once
#include "app/core/app_export.h"
// One saved delivery address of the user, as the address list gives it.
#include "app/models/address_record.h"

struct APP_EXPORT GetAddressModel : AddressRecord {
    std::optional<QString> email;

    static GetAddressModel fromJson(const Json& json) {
        GetAddressModel m;
        static_cast<AddressRecord&>(m) = read(json, "GetAddressModel", &m.email);
        return m;
    }
    Json toJson() const { return write(&email); }
};
