#pragma once
#include "app/core/app_export.h"
// The saved address returned by the address create and update calls: the keys of a listed address
// without "email".
#include "app/models/address_record.h"

struct APP_EXPORT CreateAddressModel : AddressRecord {
    static CreateAddressModel fromJson(const Json& json) {
        CreateAddressModel m;
        static_cast<AddressRecord&>(m) = read(json, "CreateAddressModel");
        return m;
    }
    Json toJson() const { return write(); }
};
