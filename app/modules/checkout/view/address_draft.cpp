/*
 * Reuses the AddressDraft among an owner's direct children, or parents a new one.
 */
#include "app/modules/checkout/view/address_draft.h"

AddressDraft* AddressDraft::of(QObject* owner) {
    if (auto* kept = owner->findChild<AddressDraft*>(QString(), Qt::FindDirectChildrenOnly)) return kept;
    return new AddressDraft(owner);
}
