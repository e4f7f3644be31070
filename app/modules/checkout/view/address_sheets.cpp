#include "app/modules/checkout/checkout.h"

namespace checkout {

QCoro::Task<bool> openSaveAddressSheet(QWidget*) { co_return false; }

QCoro::Task<bool> openUpdateAddressSheet(QWidget*, GetAddressModel) { co_return false; }

}  // namespace checkout
